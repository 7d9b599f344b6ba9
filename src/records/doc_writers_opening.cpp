#include "doc_writers_opening.h"
#include "data/dialect.h"
#include "writer.h"

long TSzqc_Addnew(const QDateTime& SzqcDate, double SzqcPreId)
{
    // The table's id is a short id, so the new id is a whole 32-bit number.
    return static_cast<long>(
        InsertRecord(QStringLiteral("TSzqc"),
                     {WRITER_COL(SzqcDate), WriterCol{QStringLiteral("SzqcLast"), WriterArg(GetBolAsInt(true)), {}},
                      WRITER_COL(SzqcPreId)}));
}

double TSzqcMx_Addnew(double SzqcMxSzqcId, long SzqcMxCkId, long SzqcMxSpId, double SzqcMxSl, double SzqcMxCbj,
                      double SzqcMxJe)
{
    return InsertRecord(QStringLiteral("TSzqcMx"),
                        {WRITER_COL(SzqcMxSzqcId), WRITER_COL(SzqcMxCkId), WRITER_COL(SzqcMxSpId), WRITER_COL(SzqcMxSl),
                         WRITER_COL(SzqcMxCbj), WRITER_COL(SzqcMxJe)});
}

double TSzqcCw_Addnew(double SzqcCwSzqcId, const QString& SzqcCwItemNum, const QString& SzqcCwItemName,
                      double SzqcCwItemValue)
{
    return InsertRecord(QStringLiteral("TSzqcCw"), {WRITER_COL(SzqcCwSzqcId), WRITER_COL(SzqcCwItemNum),
                                                    WRITER_COL(SzqcCwItemName), WRITER_COL(SzqcCwItemValue)});
}
