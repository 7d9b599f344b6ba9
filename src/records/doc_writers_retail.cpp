/*
 * Stores retail sales and retail returns, each as a header row in one table and line rows in
 * another, by handing a table name and a column list to DocAddnew or DocUpdate. The column lists
 * are macros expanded inside the writer bodies, where they pick up the arguments by name, so
 * insert and update of one table set the same columns. Header inserts return the new id as a
 * double, the type in which the line writers take their first argument. Each call stores a single
 * row and computes no amounts.
 */
#include "doc_writers_retail.h"
#include "docwriter.h"

// Columns in the order they are set; the writers' arguments carry the column names.
// A retail document is settled when it is saved: its amounts are stored as passed.
#define LSXSD_COLS                                                                                                         \
    DOC_COL(LsxsdNum), DOC_COL(LsxsdShdz), DOC_COL(LsxsdKhId), DOC_COL(LsxsdCkId), DOC_COL(LsxsdYhfsId),                   \
        DOC_COL(LsxsdZffsId), DOC_COL(LsxsdDate), DOC_COL(LsxsdZfrq), DOC_COL(LsxsdYwyid), DOC_COL(LsxsdBz),               \
        DOC_COL(LsxsdJls), DOC_COL(LsxsdSlh), DOC_COL(LsxsdJeh), DOC_COL(LsxsdQtfy), DOC_COL(LsxsdYs), DOC_COL(LsxsdSd),   \
        DOC_COL(LsxsdZl), DOC_COL(LsxsdCbhj), DOC_COL(LsxsdLrhj), DOC_COL(LsxsdZlr)
// Lists thirteen columns, with the index after the two side notes although the writers take it
// before them. That is harmless because each entry finds its argument by name, not by position. A
// new column needs an entry here and a parameter of the same name in both line writers, or the
// expansion does not compile.
#define LSXSDMX_COLS                                                                                                       \
    DOC_COL(LsxsdMxLsxsdId), DOC_COL(LsxsdMxSpId), DOC_COL(LsxsdMxLsj), DOC_COL(LsxsdMxSl), DOC_COL(LsxsdMxJe),            \
        DOC_COL(LsxsdMxCbj), DOC_COL(LsxsdMxCb), DOC_COL(LsxsdMxLr), DOC_COL(LsxsdMxPackage), DOC_COL(LsxsdMxPackageNote), \
        DOC_COL(LsxsdMxPackageLeftNote), DOC_COL(LsxsdMxPackageRightNote), DOC_COL(LsxsdMxIndex)
// Unlike the sale header, this list carries a single total, LsthdZje, and has no cost or profit
// columns such as LsxsdCbhj and LsxsdLrhj.
#define LSTHD_COLS                                                                                                         \
    DOC_COL(LsthdNum), DOC_COL(LsthdKhId), DOC_COL(LsthdCkId), DOC_COL(LsthdYhfsId), DOC_COL(LsthdZffsId),                 \
        DOC_COL(LsthdDate), DOC_COL(LsthdZfrq), DOC_COL(LsthdYwyid), DOC_COL(LsthdBz), DOC_COL(LsthdJls),                  \
        DOC_COL(LsthdSlh), DOC_COL(LsthdJeh), DOC_COL(LsthdQtfy), DOC_COL(LsthdZje)
// The row id LsthdMxId is left out on purpose of the list: the insert has no such argument, and
// the update passes it separately to pick the row.
#define LSTHDMX_COLS                                                                                                       \
    DOC_COL(LsthdMxLsthdId), DOC_COL(LsthdMxSpId), DOC_COL(LsthdMxLsj), DOC_COL(LsthdMxSl), DOC_COL(LsthdMxJe),            \
        DOC_COL(LsthdMxPackage), DOC_COL(LsthdMxPackageNote), DOC_COL(LsthdMxPackageLeftNote),                             \
        DOC_COL(LsthdMxPackageRightNote), DOC_COL(LsthdMxIndex)

double TLsxsd_Addnew(const QString& LsxsdNum, const QString& LsxsdShdz, long LsxsdKhId, long LsxsdCkId, long LsxsdYhfsId,
                     long LsxsdZffsId, const QDateTime& LsxsdDate, const QDateTime& LsxsdZfrq, long LsxsdYwyid,
                     const QString& LsxsdBz, long LsxsdJls, double LsxsdSlh, double LsxsdJeh, double LsxsdQtfy,
                     double LsxsdYs, double LsxsdSd, double LsxsdZl, double LsxsdCbhj, double LsxsdLrhj, double LsxsdZlr)
{
    return DocAddnew(QStringLiteral("TLsxsd"), {LSXSD_COLS});
}

// Takes the twenty insert arguments in the same order and then the row id. The last ten arguments
// are all doubles, so a swapped or shifted amount compiles without complaint.
bool TLsxsd_Update(const QString& LsxsdNum, const QString& LsxsdShdz, long LsxsdKhId, long LsxsdCkId, long LsxsdYhfsId,
                   long LsxsdZffsId, const QDateTime& LsxsdDate, const QDateTime& LsxsdZfrq, long LsxsdYwyid,
                   const QString& LsxsdBz, long LsxsdJls, double LsxsdSlh, double LsxsdJeh, double LsxsdQtfy,
                   double LsxsdYs, double LsxsdSd, double LsxsdZl, double LsxsdCbhj, double LsxsdLrhj, double LsxsdZlr,
                   double LsxsdId)
{
    // The second string repeats this function's own name; keep the two equal when renaming or
    // copying a writer.
    return DocUpdate(QStringLiteral("TLsxsd"), QStringLiteral("TLsxsd_Update"), LsxsdId, {LSXSD_COLS});
}

double TLsxsdMx_Addnew(double LsxsdMxLsxsdId, long LsxsdMxSpId, double LsxsdMxLsj, double LsxsdMxSl, double LsxsdMxJe,
                       double LsxsdMxCbj, double LsxsdMxCb, double LsxsdMxLr, const QString& LsxsdMxPackage,
                       const QString& LsxsdMxPackageNote, long LsxsdMxIndex, const QString& LsxsdMxPackageLeftNote,
                       const QString& LsxsdMxPackageRightNote)
{
    return DocAddnew(QStringLiteral("TLsxsdMx"), {LSXSDMX_COLS});
}

// The index (long) and the row id (double) stand side by side as arguments eleven and twelve. They
// convert to each other implicitly, so swapping them compiles and would address the wrong row.
bool TLsxsdMx_Update(double LsxsdMxLsxsdId, long LsxsdMxSpId, double LsxsdMxLsj, double LsxsdMxSl, double LsxsdMxJe,
                     double LsxsdMxCbj, double LsxsdMxCb, double LsxsdMxLr, const QString& LsxsdMxPackage,
                     const QString& LsxsdMxPackageNote, long LsxsdMxIndex, double LsxsdMxId,
                     const QString& LsxsdMxPackageLeftNote, const QString& LsxsdMxPackageRightNote)
{
    return DocUpdate(QStringLiteral("TLsxsdMx"), QStringLiteral("TLsxsdMx_Update"), LsxsdMxId, {LSXSDMX_COLS});
}

double TLsthd_Addnew(const QString& LsthdNum, long LsthdKhId, long LsthdCkId, long LsthdYhfsId, long LsthdZffsId,
                     const QDateTime& LsthdDate, const QDateTime& LsthdZfrq, long LsthdYwyid, const QString& LsthdBz,
                     long LsthdJls, double LsthdSlh, double LsthdJeh, double LsthdQtfy, double LsthdZje)
{
    return DocAddnew(QStringLiteral("TLsthd"), {LSTHD_COLS});
}

// Sets the full column list again, not just what changed, so a caller must pass the current value
// of every field it wants kept.
bool TLsthd_Update(const QString& LsthdNum, long LsthdKhId, long LsthdCkId, long LsthdYhfsId, long LsthdZffsId,
                   const QDateTime& LsthdDate, const QDateTime& LsthdZfrq, long LsthdYwyid, const QString& LsthdBz,
                   long LsthdJls, double LsthdSlh, double LsthdJeh, double LsthdQtfy, double LsthdZje, double LsthdId)
{
    return DocUpdate(QStringLiteral("TLsthd"), QStringLiteral("TLsthd_Update"), LsthdId, {LSTHD_COLS});
}

double TLsthdMx_Addnew(double LsthdMxLsthdId, long LsthdMxSpId, double LsthdMxLsj, double LsthdMxSl, double LsthdMxJe,
                       const QString& LsthdMxPackage, const QString& LsthdMxPackageNote, long LsthdMxIndex,
                       const QString& LsthdMxPackageLeftNote, const QString& LsthdMxPackageRightNote)
{
    return DocAddnew(QStringLiteral("TLsthdMx"), {LSTHDMX_COLS});
}

// The row id comes ninth here, while the header update TLsthd_Update takes it last, so argument
// lists cannot be copied from one to the other.
bool TLsthdMx_Update(double LsthdMxLsthdId, long LsthdMxSpId, double LsthdMxLsj, double LsthdMxSl, double LsthdMxJe,
                     const QString& LsthdMxPackage, const QString& LsthdMxPackageNote, long LsthdMxIndex, double LsthdMxId,
                     const QString& LsthdMxPackageLeftNote, const QString& LsthdMxPackageRightNote)
{
    return DocUpdate(QStringLiteral("TLsthdMx"), QStringLiteral("TLsthdMx_Update"), LsthdMxId, {LSTHDMX_COLS});
}
