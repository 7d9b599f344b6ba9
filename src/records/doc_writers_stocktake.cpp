/*
 * Stores the rows of zone stock-takes and of stock-take summaries by turning each writer's
 * arguments into a column list and handing it, with the table name, to the shared insert and
 * update functions. The parameter names serve as column names, so renaming a parameter changes
 * what is written. A summary's header goes in first, because its id is the first argument of the
 * writers of its three child tables. Two of those tables also have a batch writer that numbers the
 * rows itself.
 */
#include "doc_writers_stocktake.h"
#include "master_writers.h"
#include "writer.h"

// Columns in the order they are set (the table's column order); the writers'
// arguments carry the column names.
#define FQPDD_COLS                                                                                                         \
    WRITER_COL(FqpddNum), WRITER_COL(FqpddCkId), WRITER_COL(FqpddYwyId), WRITER_COL(FqpddDate), WRITER_COL(FqpddBz),       \
        WRITER_COL(FqpddJls), WRITER_COL(FqpddSlh), WRITER_COL(FqpddFqpddztId)
// Counted lines: zone stock-take lines and the missed goods of a summary.
#define COUNTMX_COLS(S, Head)                                                                                              \
    WRITER_COL(S##Head), WRITER_COL(S##SpId), WRITER_COL(S##Sl), WRITER_COL(S##Package), WRITER_COL(S##PackageNote),       \
        WRITER_COL(S##PackageLeftNote), WRITER_COL(S##PackageRightNote), WRITER_COL(S##Index)

double TFqpdd_Addnew(const QString& FqpddNum, long FqpddCkId, long FqpddYwyId, const QDateTime& FqpddDate,
                     const QString& FqpddBz, long FqpddJls, double FqpddSlh, long FqpddFqpddztId)
{
    // FQPDD_COLS finds the eight parameters by name, so this function and TFqpdd_Update must spell
    // them alike. The row id is not in the list: it is the result here.
    return InsertRecord(QStringLiteral("TFqpdd"), {FQPDD_COLS});
}

bool TFqpdd_Update(const QString& FqpddNum, long FqpddCkId, long FqpddYwyId, const QDateTime& FqpddDate,
                   const QString& FqpddBz, long FqpddJls, double FqpddSlh, long FqpddFqpddztId, double FqpddId)
{
    // FqpddId goes in beside the column list, as the key of the row and not as a value to store.
    return UpdateRecord(QStringLiteral("TFqpdd"), QStringLiteral("TFqpdd_Update"), FqpddId, {FQPDD_COLS});
}

double TFqpddMx_Addnew(double FqpddMxFqpddId, long FqpddMxSpId, double FqpddMxSl, const QString& FqpddMxPackage,
                       const QString& FqpddMxPackageNote, const QString& FqpddMxPackageLeftNote,
                       const QString& FqpddMxPackageRightNote, long FqpddMxIndex)
{
    // The macro joins the prefix to each ending: FqpddMx with FqpddId gives FqpddMxFqpddId, then
    // FqpddMxSpId, and so on to FqpddMxIndex.
    return InsertRecord(QStringLiteral("TFqpddMx"), {COUNTMX_COLS(FqpddMx, FqpddId)});
}

bool TFqpddMx_Update(double FqpddMxFqpddId, long FqpddMxSpId, double FqpddMxSl, const QString& FqpddMxPackage,
                     const QString& FqpddMxPackageNote, const QString& FqpddMxPackageLeftNote,
                     const QString& FqpddMxPackageRightNote, long FqpddMxIndex, double FqpddMxId)
{
    // The owning document's id is among the columns set, so passing another stock-take's id would
    // move the line there.
    return UpdateRecord(QStringLiteral("TFqpddMx"), QStringLiteral("TFqpddMx_Update"), FqpddMxId,
                        {COUNTMX_COLS(FqpddMx, FqpddId)});
}

double TPdhzd_Addnew(const QString& PdhzdNum, long PdhzdCkId, long PdhzdYwyid, const QDateTime& PdhzdDate,
                     const QString& PdhzdBz, long PdhzdFqpddJls, long PdhzdFqpddMxSumJls, double PdhzdFqpddMxSumSlh,
                     long PdhzdMissJls, double PdhzdMissSlh, long PdhzdJls, double PdhzdZmslh, double PdhzdPdslh,
                     double PdhzdYkslh, double PdhzdZmjeh, double PdhzdPdjeh, double PdhzdYkjeh)
{
    // PdhzdJls is the eleventh argument but the sixth column. That does no harm, as each value is
    // taken by name and not by position. Totals are stored as given; none is worked out from the
    // others.
    return InsertRecord(QStringLiteral("TPdhzd"),
                        {WRITER_COL(PdhzdNum), WRITER_COL(PdhzdCkId), WRITER_COL(PdhzdYwyid), WRITER_COL(PdhzdDate),
                         WRITER_COL(PdhzdBz), WRITER_COL(PdhzdJls), WRITER_COL(PdhzdFqpddJls),
                         WRITER_COL(PdhzdFqpddMxSumJls), WRITER_COL(PdhzdFqpddMxSumSlh), WRITER_COL(PdhzdMissJls),
                         WRITER_COL(PdhzdMissSlh), WRITER_COL(PdhzdZmslh), WRITER_COL(PdhzdPdslh), WRITER_COL(PdhzdYkslh),
                         WRITER_COL(PdhzdZmjeh), WRITER_COL(PdhzdPdjeh), WRITER_COL(PdhzdYkjeh)});
}

bool TPdhzd_Update(const QString& PdhzdNum, long PdhzdYwyid, const QString& PdhzdBz, double PdhzdId)
{
    // A saved summary keeps its warehouse, date, counts and totals.
    return UpdateRecord(QStringLiteral("TPdhzd"), QStringLiteral("TPdhzd_Update"), PdhzdId,
                        {WRITER_COL(PdhzdNum), WRITER_COL(PdhzdYwyid), WRITER_COL(PdhzdBz)});
}

namespace {
// The parameters exist to carry the column names, so that the batch writer can build a row from
// plain values. The single and the batch insert share this list and so set the same columns.
WriterCols fqpddListCols(double PdhzdFqpddListPdhzdId, double PdhzdFqpddListFqpddId, long PdhzdFqpddListIndex)
{
    return {WRITER_COL(PdhzdFqpddListPdhzdId), WRITER_COL(PdhzdFqpddListFqpddId), WRITER_COL(PdhzdFqpddListIndex)};
}
WriterCols missMxCols(double PdhzdMissMxPdhzdId, long PdhzdMissMxSpId, double PdhzdMissMxSl, const QString& PdhzdMissMxPackage,
                      const QString& PdhzdMissMxPackageNote, const QString& PdhzdMissMxPackageLeftNote,
                      const QString& PdhzdMissMxPackageRightNote, long PdhzdMissMxIndex)
{
    // Expands with PdhzdId as the head, so the first column is PdhzdMissMxPdhzdId.
    return {COUNTMX_COLS(PdhzdMissMx, PdhzdId)};
}
} // namespace

double TPdhzdFqpddList_Addnew(double PdhzdFqpddListPdhzdId, double PdhzdFqpddListFqpddId, long PdhzdFqpddListIndex)
{
    return InsertRecord(QStringLiteral("TPdhzdFqpddList"), fqpddListCols(PdhzdFqpddListPdhzdId, PdhzdFqpddListFqpddId, PdhzdFqpddListIndex));
}

std::vector<double> TPdhzdFqpddLists_Addnew(double PdhzdFqpddListPdhzdId, const std::vector<double>& fqpddIds)
{
    std::vector<WriterCols> rows;
    // Places start at 1 and follow the caller's order: ids 31 and 18 get places 1 and 2. A
    // repeated id gives a second row, and an empty list goes on to InsertRecords as zero rows.
    for (size_t i = 0; i < fqpddIds.size(); ++i) rows.push_back(fqpddListCols(PdhzdFqpddListPdhzdId, fqpddIds[i], long(i + 1)));
    return InsertRecords(QStringLiteral("TPdhzdFqpddList"), rows);
}

double TPdhzdMissMx_Addnew(double PdhzdMissMxPdhzdId, long PdhzdMissMxSpId, double PdhzdMissMxSl,
                           const QString& PdhzdMissMxPackage, const QString& PdhzdMissMxPackageNote,
                           const QString& PdhzdMissMxPackageLeftNote, const QString& PdhzdMissMxPackageRightNote,
                           long PdhzdMissMxIndex)
{
    // Stores the row at the place the caller gives. The HoldNamedRows call is made in the batch
    // writer below, not here.
    return InsertRecord(QStringLiteral("TPdhzdMissMx"),
                        missMxCols(PdhzdMissMxPdhzdId, PdhzdMissMxSpId, PdhzdMissMxSl, PdhzdMissMxPackage, PdhzdMissMxPackageNote,
                                   PdhzdMissMxPackageLeftNote, PdhzdMissMxPackageRightNote, PdhzdMissMxIndex));
}

std::vector<double> TPdhzdMissMxs_Addnew(double PdhzdMissMxPdhzdId, const std::vector<PdhzdMissRow>& rows)
{
    std::vector<WriterCols> cols;
    cols.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const PdhzdMissRow& r = rows[i];
        // The four package texts are passed by position and share one type, so their order must
        // match missMxCols. The place is counted from 1, as for the zone stock-takes.
        cols.push_back(missMxCols(PdhzdMissMxPdhzdId, r.spId, r.sl, r.package, r.packageNote, r.packageLeftNote, r.packageRightNote, long(i + 1)));
    }
    // The ids are kept in a local because the hold must follow the insert and reads the same
    // column lists. If the hold raises, the caller gets no ids although the insert has already
    // run.
    const std::vector<double> ids = InsertRecords(QStringLiteral("TPdhzdMissMx"), cols);
    // The summary's save holds the masters of its header and main lines only: the
    // missed goods and their packages are held here, in one read after the rows.
    HoldNamedRows(QStringLiteral("TPdhzdMissMx"), cols);
    return ids;
}

double TPdhzdMx_Addnew(double PdhzdMxPdhzdId, long PdhzdMxSpId, double PdhzdMxCbj, double PdhzdMxZmsl, double PdhzdMxPdsl,
                       double PdhzdMxYksl, double PdhzdMxZmje, double PdhzdMxPdje, double PdhzdMxYkje, long PdhzdMxIndex)
{
    // These lines have no package texts, so COUNTMX_COLS does not fit and the columns are spelled
    // out. PdhzdMxYksl and PdhzdMxYkje are not calculated here: passing 10, 8 and 5 for the three
    // quantities stores 5 as the third.
    return InsertRecord(QStringLiteral("TPdhzdMx"),
                        {WRITER_COL(PdhzdMxPdhzdId), WRITER_COL(PdhzdMxSpId), WRITER_COL(PdhzdMxCbj),
                         WRITER_COL(PdhzdMxZmsl), WRITER_COL(PdhzdMxPdsl), WRITER_COL(PdhzdMxYksl), WRITER_COL(PdhzdMxZmje),
                         WRITER_COL(PdhzdMxPdje), WRITER_COL(PdhzdMxYkje), WRITER_COL(PdhzdMxIndex)});
}
