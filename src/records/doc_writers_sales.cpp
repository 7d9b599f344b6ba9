/*
 * Stores wholesale sales, sales orders, wholesale returns and quotations, each as a header row
 * plus line rows, by handing a table name and a column list to InsertRecord or UpdateRecord. The
 * list macros expand inside the writer bodies and bind to the arguments by name, so insert and
 * update of a table cannot drift apart in the columns they list. Wholesale sale and return headers
 * also pass their list through WithDocMoneyPair, which adds the settled and open amounts; orders,
 * quotations and all line rows are stored just as passed. A header insert returns the id as a
 * double, the type the line writers take first.
 */
#include "doc_writers_sales.h"
#include "writer.h"
#include "docdraft.h"

// Columns in the order they are set; the writers' arguments carry the column names.
#define PFXSD_FIRST                                                                                                        \
    WRITER_COL(PfxsdNum), WRITER_COL(PfxsdShdz), WRITER_COL(PfxsdKhId), WRITER_COL(PfxsdCkId), WRITER_COL(PfxsdYhfsId),    \
        WRITER_COL(PfxsdJsfsId), WRITER_COL(PfxsdDate), WRITER_COL(PfxsdJsqx), WRITER_COL(PfxsdYwyid),                     \
        WRITER_COL(PfxsdBz), WRITER_COL(PfxsdJsbz), WRITER_COL(PfxsdJls), WRITER_COL(PfxsdSlh), WRITER_COL(PfxsdJeh),      \
        WRITER_COL(PfxsdQtfy), WRITER_COL(PfxsdZje)
// Used together with PFXSD_FIRST in both header writers, which supply the comma between them:
// sixteen columns and then these three. Neither macro may end in a comma of its own, or the joined
// list would hold an empty entry and fail to compile.
#define PFXSD_LAST WRITER_COL(PfxsdCbhj), WRITER_COL(PfxsdLrhj), WRITER_COL(PfxsdZlr)
// The index closes this list but comes before the side notes in the writers' arguments. Binding by
// name keeps each value in its own column, so the two orders may differ.
#define PFXSDMX_COLS                                                                                                       \
    WRITER_COL(PfxsdMxPfxsdId), WRITER_COL(PfxsdMxSpId), WRITER_COL(PfxsdMxPfj), WRITER_COL(PfxsdMxSl),                    \
        WRITER_COL(PfxsdMxJe), WRITER_COL(PfxsdMxCbj), WRITER_COL(PfxsdMxCb), WRITER_COL(PfxsdMxLr),                       \
        WRITER_COL(PfxsdMxPackage), WRITER_COL(PfxsdMxPackageNote), WRITER_COL(PfxsdMxPackageLeftNote),                    \
        WRITER_COL(PfxsdMxPackageRightNote), WRITER_COL(PfxsdMxIndex)


// Besides the nineteen arguments, the row gets its opening money state from PfxsdZje. A sale
// passed with a total of 500 starts with 0 received and 500 owed, whatever the other amounts say.
// The final false marks the row as new.
double TPfxsd_Addnew(const QString& PfxsdNum, const QString& PfxsdShdz, long PfxsdKhId, long PfxsdCkId, long PfxsdYhfsId,
                     long PfxsdJsfsId, const QDateTime& PfxsdDate, const QDateTime& PfxsdJsqx, long PfxsdYwyid,
                     const QString& PfxsdBz, const QString& PfxsdJsbz, long PfxsdJls, double PfxsdSlh, double PfxsdJeh,
                     double PfxsdQtfy, double PfxsdZje, double PfxsdCbhj, double PfxsdLrhj, double PfxsdZlr)
{
    // A new sale is fully owed: nothing received, the grand total open as passed.
    return InsertRecord(QStringLiteral("TPfxsd"), WithDocMoneyPair({PFXSD_FIRST, PFXSD_LAST}, "Pfxsd", PfxsdZje, false));
}

// The final true is what separates this from the insert. With false, an edit of a partly paid sale
// would reset it to nothing received and the whole total owed.
bool TPfxsd_Update(const QString& PfxsdNum, const QString& PfxsdShdz, long PfxsdKhId, long PfxsdCkId, long PfxsdYhfsId,
                   long PfxsdJsfsId, const QDateTime& PfxsdDate, const QDateTime& PfxsdJsqx, long PfxsdYwyid,
                   const QString& PfxsdBz, const QString& PfxsdJsbz, long PfxsdJls, double PfxsdSlh, double PfxsdJeh,
                   double PfxsdQtfy, double PfxsdZje, double PfxsdCbhj, double PfxsdLrhj, double PfxsdZlr, double PfxsdId)
{
    // The received amount stays; the owed amount follows the new grand total.
    return UpdateRecord(QStringLiteral("TPfxsd"), QStringLiteral("TPfxsd_Update"), PfxsdId,
                        WithDocMoneyPair({PFXSD_FIRST, PFXSD_LAST}, "Pfxsd", PfxsdZje, true));
}

double TPfxsdMx_Addnew(double PfxsdMxPfxsdId, long PfxsdMxSpId, double PfxsdMxPfj, double PfxsdMxSl, double PfxsdMxJe,
                       double PfxsdMxCbj, double PfxsdMxCb, double PfxsdMxLr, const QString& PfxsdMxPackage,
                       const QString& PfxsdMxPackageNote, long PfxsdMxIndex, const QString& PfxsdMxPackageLeftNote,
                       const QString& PfxsdMxPackageRightNote)
{
    return InsertRecord(QStringLiteral("TPfxsdMx"), {PFXSDMX_COLS});
}

// The row id is argument twelve, between the index and the side notes. Index and id convert to
// each other implicitly, so a call with the two swapped still compiles and targets another row.
bool TPfxsdMx_Update(double PfxsdMxPfxsdId, long PfxsdMxSpId, double PfxsdMxPfj, double PfxsdMxSl, double PfxsdMxJe,
                     double PfxsdMxCbj, double PfxsdMxCb, double PfxsdMxLr, const QString& PfxsdMxPackage,
                     const QString& PfxsdMxPackageNote, long PfxsdMxIndex, double PfxsdMxId,
                     const QString& PfxsdMxPackageLeftNote, const QString& PfxsdMxPackageRightNote)
{
    return UpdateRecord(QStringLiteral("TPfxsdMx"), QStringLiteral("TPfxsdMx_Update"), PfxsdMxId, {PFXSDMX_COLS});
}

// Holds the grand total XsddZje, yet the order writers do not call WithDocMoneyPair, so saving an
// order sets no received or owed amount.
#define XSDD_COLS                                                                                                          \
    WRITER_COL(XsddNum), WRITER_COL(XsddKhId), WRITER_COL(XsddYhfsId), WRITER_COL(XsddDdztId), WRITER_COL(XsddDate),       \
        WRITER_COL(XsddJhrq), WRITER_COL(XsddYwyid), WRITER_COL(XsddBz), WRITER_COL(XsddJhdz), WRITER_COL(XsddJls),        \
        WRITER_COL(XsddSlh), WRITER_COL(XsddJeh), WRITER_COL(XsddQtfy), WRITER_COL(XsddZje), WRITER_COL(XsddCbhj),         \
        WRITER_COL(XsddLrhj), WRITER_COL(XsddZlr)
// Same thirteen-column layout as the wholesale sale lines, with the unit price in XsddMxDj instead
// of PfxsdMxPfj.
#define XSDDMX_COLS                                                                                                        \
    WRITER_COL(XsddMxXsddId), WRITER_COL(XsddMxSpId), WRITER_COL(XsddMxDj), WRITER_COL(XsddMxSl), WRITER_COL(XsddMxJe),    \
        WRITER_COL(XsddMxCbj), WRITER_COL(XsddMxCb), WRITER_COL(XsddMxLr), WRITER_COL(XsddMxPackage),                      \
        WRITER_COL(XsddMxPackageNote), WRITER_COL(XsddMxPackageLeftNote), WRITER_COL(XsddMxPackageRightNote),              \
        WRITER_COL(XsddMxIndex)

double TXsdd_Addnew(const QString& XsddNum, long XsddKhId, long XsddYhfsId, long XsddDdztId, const QDateTime& XsddDate,
                    const QDateTime& XsddJhrq, long XsddYwyid, const QString& XsddBz, const QString& XsddJhdz, long XsddJls,
                    double XsddSlh, double XsddJeh, double XsddQtfy, double XsddZje, double XsddCbhj, double XsddLrhj,
                    double XsddZlr)
{
    return InsertRecord(QStringLiteral("TXsdd"), {XSDD_COLS});
}

// All seventeen columns are set again on each update, so values the user did not touch must be
// passed along too, or they are overwritten.
bool TXsdd_Update(const QString& XsddNum, long XsddKhId, long XsddYhfsId, long XsddDdztId, const QDateTime& XsddDate,
                  const QDateTime& XsddJhrq, long XsddYwyid, const QString& XsddBz, const QString& XsddJhdz, long XsddJls,
                  double XsddSlh, double XsddJeh, double XsddQtfy, double XsddZje, double XsddCbhj, double XsddLrhj,
                  double XsddZlr, double XsddId)
{
    return UpdateRecord(QStringLiteral("TXsdd"), QStringLiteral("TXsdd_Update"), XsddId, {XSDD_COLS});
}

double TXsddMx_Addnew(double XsddMxXsddId, long XsddMxSpId, double XsddMxDj, double XsddMxSl, double XsddMxJe,
                      double XsddMxCbj, double XsddMxCb, double XsddMxLr, const QString& XsddMxPackage,
                      const QString& XsddMxPackageNote, long XsddMxIndex, const QString& XsddMxPackageLeftNote,
                      const QString& XsddMxPackageRightNote)
{
    return InsertRecord(QStringLiteral("TXsddMx"), {XSDDMX_COLS});
}

// The row id comes last, as argument fourteen, unlike TPfxsdMx_Update, where it is the twelfth. A
// call copied from the sale lines does not compile unchanged, since a double would land where a
// note string is expected.
bool TXsddMx_Update(double XsddMxXsddId, long XsddMxSpId, double XsddMxDj, double XsddMxSl, double XsddMxJe,
                    double XsddMxCbj, double XsddMxCb, double XsddMxLr, const QString& XsddMxPackage,
                    const QString& XsddMxPackageNote, long XsddMxIndex, const QString& XsddMxPackageLeftNote,
                    const QString& XsddMxPackageRightNote, double XsddMxId)
{
    return UpdateRecord(QStringLiteral("TXsddMx"), QStringLiteral("TXsddMx_Update"), XsddMxId, {XSDDMX_COLS});
}

// Fifteen columns, ending in the total PfthdZje; unlike the sale header there are no cost or
// profit columns here. The settled and open amounts are not listed either, because
// WithDocMoneyPair supplies them in both header writers.
#define PFTHD_COLS                                                                                                         \
    WRITER_COL(PfthdNum), WRITER_COL(PfthdKhId), WRITER_COL(PfthdCkId), WRITER_COL(PfthdYhfsId), WRITER_COL(PfthdJsfsId),  \
        WRITER_COL(PfthdDate), WRITER_COL(PfthdJsqx), WRITER_COL(PfthdYwyid), WRITER_COL(PfthdBz), WRITER_COL(PfthdJsbz),  \
        WRITER_COL(PfthdJls), WRITER_COL(PfthdSlh), WRITER_COL(PfthdJeh), WRITER_COL(PfthdQtfy), WRITER_COL(PfthdZje)
// PfthdMxId is absent because it selects the row in the update and does not exist yet at insert
// time.
#define PFTHDMX_COLS                                                                                                       \
    WRITER_COL(PfthdMxPfthdId), WRITER_COL(PfthdMxSpId), WRITER_COL(PfthdMxPfj), WRITER_COL(PfthdMxSl),                    \
        WRITER_COL(PfthdMxJe), WRITER_COL(PfthdMxPackage), WRITER_COL(PfthdMxPackageNote),                                 \
        WRITER_COL(PfthdMxPackageLeftNote), WRITER_COL(PfthdMxPackageRightNote), WRITER_COL(PfthdMxIndex)

double TPfthd_Addnew(const QString& PfthdNum, long PfthdKhId, long PfthdCkId, long PfthdYhfsId, long PfthdJsfsId,
                     const QDateTime& PfthdDate, const QDateTime& PfthdJsqx, long PfthdYwyid, const QString& PfthdBz,
                     const QString& PfthdJsbz, long PfthdJls, double PfthdSlh, double PfthdJeh, double PfthdQtfy,
                     double PfthdZje)
{
    // A new return owes its whole refund.
    return InsertRecord(QStringLiteral("TPfthd"), WithDocMoneyPair({PFTHD_COLS}, "Pfthd", PfthdZje, false));
}

// Takes the fifteen insert arguments in the same order, then the row id. The last five arguments
// are doubles, so an id passed too early is not caught by the compiler.
bool TPfthd_Update(const QString& PfthdNum, long PfthdKhId, long PfthdCkId, long PfthdYhfsId, long PfthdJsfsId,
                   const QDateTime& PfthdDate, const QDateTime& PfthdJsqx, long PfthdYwyid, const QString& PfthdBz,
                   const QString& PfthdJsbz, long PfthdJls, double PfthdSlh, double PfthdJeh, double PfthdQtfy,
                   double PfthdZje, double PfthdId)
{
    // The true flag keeps what has already been settled on this return and moves only the open
    // amount with the new PfthdZje. The prefix "Pfthd" must stay the stem of this table's column
    // names; "Pfxsd" would belong to the sale.
    return UpdateRecord(QStringLiteral("TPfthd"), QStringLiteral("TPfthd_Update"), PfthdId,
                        WithDocMoneyPair({PFTHD_COLS}, "Pfthd", PfthdZje, true));
}

double TPfthdMx_Addnew(double PfthdMxPfthdId, long PfthdMxSpId, double PfthdMxPfj, double PfthdMxSl, double PfthdMxJe,
                       const QString& PfthdMxPackage, const QString& PfthdMxPackageNote, long PfthdMxIndex,
                       const QString& PfthdMxPackageLeftNote, const QString& PfthdMxPackageRightNote)
{
    return InsertRecord(QStringLiteral("TPfthdMx"), {PFTHDMX_COLS});
}

// Here the row id is argument nine, right after the index and before the side notes, the same
// pattern as in the wholesale sale lines but three places earlier, since return lines carry no
// cost or profit.
bool TPfthdMx_Update(double PfthdMxPfthdId, long PfthdMxSpId, double PfthdMxPfj, double PfthdMxSl, double PfthdMxJe,
                     const QString& PfthdMxPackage, const QString& PfthdMxPackageNote, long PfthdMxIndex, double PfthdMxId,
                     const QString& PfthdMxPackageLeftNote, const QString& PfthdMxPackageRightNote)
{
    return UpdateRecord(QStringLiteral("TPfthdMx"), QStringLiteral("TPfthdMx_Update"), PfthdMxId, {PFTHDMX_COLS});
}

// A quotation header holds no amounts at all, only six descriptive columns, so there is nothing
// for WithDocMoneyPair to work on.
#define XSBJD_COLS                                                                                                         \
    WRITER_COL(XsbjdNum), WRITER_COL(XsbjdKhId), WRITER_COL(XsbjdDate), WRITER_COL(XsbjdYwyid), WRITER_COL(XsbjdBz),       \
        WRITER_COL(XsbjdJls)
// Quotation lines carry a price but no quantity, amount or package notes.
#define XSBJDMX_COLS WRITER_COL(XsbjdMxXsbjdId), WRITER_COL(XsbjdMxSpId), WRITER_COL(XsbjdMxDj), WRITER_COL(XsbjdMxIndex)

double TXsbjd_Addnew(const QString& XsbjdNum, long XsbjdKhId, const QDateTime& XsbjdDate, long XsbjdYwyid,
                     const QString& XsbjdBz, long XsbjdJls)
{
    return InsertRecord(QStringLiteral("TXsbjd"), {XSBJD_COLS});
}

bool TXsbjd_Update(const QString& XsbjdNum, long XsbjdKhId, const QDateTime& XsbjdDate, long XsbjdYwyid,
                   const QString& XsbjdBz, long XsbjdJls, double XsbjdId)
{
    return UpdateRecord(QStringLiteral("TXsbjd"), QStringLiteral("TXsbjd_Update"), XsbjdId, {XSBJD_COLS});
}

double TXsbjdMx_Addnew(double XsbjdMxXsbjdId, long XsbjdMxSpId, double XsbjdMxDj, long XsbjdMxIndex)
{
    return InsertRecord(QStringLiteral("TXsbjdMx"), {XSBJDMX_COLS});
}

// The index and the row id are the last two arguments, a long followed by a double. Swapped, they
// still compile, and the update would then look for a row whose id is the line index.
bool TXsbjdMx_Update(double XsbjdMxXsbjdId, long XsbjdMxSpId, double XsbjdMxDj, long XsbjdMxIndex, double XsbjdMxId)
{
    return UpdateRecord(QStringLiteral("TXsbjdMx"), QStringLiteral("TXsbjdMx_Update"), XsbjdMxId, {XSBJDMX_COLS});
}
