#include "doc_writers_opening.h"
#include "data/dialect.h"
#include "docwriter.h"

long TSzqc_Addnew(const QDateTime& SzqcDate, double SzqcPreId)
{
    // The table's id is a short id, so the new id is a whole 32-bit number.
    return static_cast<long>(DocAddnew(QStringLiteral("TSzqc"),
                                       {DOC_COL(SzqcDate), DocCol{QStringLiteral("SzqcLast"), DocValue(GetBolAsInt(true)), {}},
                                        DOC_COL(SzqcPreId)}));
}

double TSzqcMx_Addnew(double SzqcMxSzqcId, long SzqcMxCkId, long SzqcMxSpId, double SzqcMxSl, double SzqcMxCbj,
                      double SzqcMxJe)
{
    return DocAddnew(QStringLiteral("TSzqcMx"), {DOC_COL(SzqcMxSzqcId), DOC_COL(SzqcMxCkId), DOC_COL(SzqcMxSpId),
                                                 DOC_COL(SzqcMxSl), DOC_COL(SzqcMxCbj), DOC_COL(SzqcMxJe)});
}

double TSzqcCw_Addnew(double SzqcCwSzqcId, const QString& SzqcCwItemNum, const QString& SzqcCwItemName,
                      double SzqcCwItemValue)
{
    return DocAddnew(QStringLiteral("TSzqcCw"), {DOC_COL(SzqcCwSzqcId), DOC_COL(SzqcCwItemNum), DOC_COL(SzqcCwItemName),
                                                 DOC_COL(SzqcCwItemValue)});
}
