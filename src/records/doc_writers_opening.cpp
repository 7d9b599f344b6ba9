/*
 * Stores a period opening as one header row in TSzqc with stock rows in TSzqcMx and money items in
 * TSzqcCw. The header is inserted first, because the child writers take the id it returns. For
 * each child table the single and the batch writer build their columns through one shared helper,
 * so both store the same set.
 */
#include "doc_writers_opening.h"
#include "data/dialect.h"
#include "writer.h"

// SzqcLast has no parameter to take its name from, so its column is spelled out instead of going
// through WRITER_COL.
long TSzqc_Addnew(const QDateTime& SzqcDate, double SzqcPreId)
{
    // The table's id is a short id, so the new id is a whole 32-bit number.
    return static_cast<long>(
        InsertRecord(QStringLiteral("TSzqc"),
                     {WRITER_COL(SzqcDate), WriterCol{QStringLiteral("SzqcLast"), WriterArg(GetBolAsInt(true)), {}},
                      WRITER_COL(SzqcPreId)}));
}

namespace {
// The parameter names are the column names, so renaming one here changes the column written.
WriterCols szqcMxCols(double SzqcMxSzqcId, long SzqcMxCkId, long SzqcMxSpId, double SzqcMxSl, double SzqcMxCbj, double SzqcMxJe)
{
    return {WRITER_COL(SzqcMxSzqcId), WRITER_COL(SzqcMxCkId), WRITER_COL(SzqcMxSpId), WRITER_COL(SzqcMxSl),
            WRITER_COL(SzqcMxCbj),    WRITER_COL(SzqcMxJe)};
}
WriterCols szqcCwCols(double SzqcCwSzqcId, const QString& SzqcCwItemNum, const QString& SzqcCwItemName, double SzqcCwItemValue)
{
    return {WRITER_COL(SzqcCwSzqcId), WRITER_COL(SzqcCwItemNum), WRITER_COL(SzqcCwItemName), WRITER_COL(SzqcCwItemValue)};
}
} // namespace

double TSzqcMx_Addnew(double SzqcMxSzqcId, long SzqcMxCkId, long SzqcMxSpId, double SzqcMxSl, double SzqcMxCbj,
                      double SzqcMxJe)
{
    return InsertRecord(QStringLiteral("TSzqcMx"), szqcMxCols(SzqcMxSzqcId, SzqcMxCkId, SzqcMxSpId, SzqcMxSl, SzqcMxCbj, SzqcMxJe));
}

std::vector<double> TSzqcMxs_Addnew(double SzqcMxSzqcId, const std::vector<SzqcMxRow>& rows)
{
    std::vector<WriterCols> cols;
    cols.reserve(rows.size());
    // Each row gets the same header id: three rows under opening 7 give three column sets, all
    // with SzqcMxSzqcId 7.
    for (const SzqcMxRow& r : rows) cols.push_back(szqcMxCols(SzqcMxSzqcId, r.ckId, r.spId, r.sl, r.cbj, r.je));
    return InsertRecords(QStringLiteral("TSzqcMx"), cols);
}

double TSzqcCw_Addnew(double SzqcCwSzqcId, const QString& SzqcCwItemNum, const QString& SzqcCwItemName,
                      double SzqcCwItemValue)
{
    return InsertRecord(QStringLiteral("TSzqcCw"), szqcCwCols(SzqcCwSzqcId, SzqcCwItemNum, SzqcCwItemName, SzqcCwItemValue));
}

std::vector<double> TSzqcCws_Addnew(double SzqcCwSzqcId, const std::vector<SzqcCwRow>& rows)
{
    std::vector<WriterCols> cols;
    cols.reserve(rows.size());
    // The number and the name are both QString, so swapping them would still compile.
    for (const SzqcCwRow& r : rows) cols.push_back(szqcCwCols(SzqcCwSzqcId, r.num, r.name, r.value));
    return InsertRecords(QStringLiteral("TSzqcCw"), cols);
}
