/*
 * Stores three kinds of purchase document, each as a header row and line rows that carry the
 * header's id: receipts in TCgjhd, returns in TCgthd and the third kind in TCgdd. A header has to
 * be inserted before its lines, since the id its insert returns is the first argument of the line
 * writer. Each table has one column list that its insert and its update both expand, so the two
 * set the same columns. Receipt and return headers pass that list through WithDocMoneyPair for
 * their paid and open amounts; the TCgdd header is stored without them.
 */
#include "doc_writers_purchase.h"
#include "writer.h"
#include "docdraft.h"

// Columns in the order they are set; the writers' arguments carry the column names.
#define CGJHD_COLS                                                                                                         \
    WRITER_COL(CgjhdNum), WRITER_COL(CgjhdLhdh), WRITER_COL(CgjhdGysId), WRITER_COL(CgjhdCkId), WRITER_COL(CgjhdYhfsId),   \
        WRITER_COL(CgjhdJsfsId), WRITER_COL(CgjhdDate), WRITER_COL(CgjhdJsqx), WRITER_COL(CgjhdYwyid),                     \
        WRITER_COL(CgjhdBz), WRITER_COL(CgjhdJsbz), WRITER_COL(CgjhdJls), WRITER_COL(CgjhdSlh), WRITER_COL(CgjhdJeh),      \
        WRITER_COL(CgjhdQtfy), WRITER_COL(CgjhdZje)
// The header id is part of the list, so an update writes it again and a wrong one would move the
// line to another receipt. CgjhdMxIndex comes last here but before the left and right notes in the
// writers' parameters; that does no harm, as each value is paired with its column by name, not by
// position.
#define CGJHDMX_COLS                                                                                                       \
    WRITER_COL(CgjhdMxCgjhdId), WRITER_COL(CgjhdMxSpId), WRITER_COL(CgjhdMxJhj), WRITER_COL(CgjhdMxSl),                    \
        WRITER_COL(CgjhdMxJe), WRITER_COL(CgjhdMxPackage), WRITER_COL(CgjhdMxPackageNote),                                 \
        WRITER_COL(CgjhdMxPackageLeftNote), WRITER_COL(CgjhdMxPackageRightNote), WRITER_COL(CgjhdMxIndex)
// Unlike the receipt and the return, this header has no CkId, JsfsId, Jsqx or Jsbz column, and it
// has CgddDdztId, CgddJhrq and CgddJhdz of its own.
#define CGDD_COLS                                                                                                          \
    WRITER_COL(CgddNum), WRITER_COL(CgddGysId), WRITER_COL(CgddYhfsId), WRITER_COL(CgddDdztId), WRITER_COL(CgddDate),      \
        WRITER_COL(CgddJhrq), WRITER_COL(CgddYwyid), WRITER_COL(CgddBz), WRITER_COL(CgddJhdz), WRITER_COL(CgddJls),        \
        WRITER_COL(CgddSlh), WRITER_COL(CgddJeh), WRITER_COL(CgddQtfy), WRITER_COL(CgddZje)
// CgddMxDj stands where the receipt and return lines have a Jhj column, so the three line lists
// differ in more than their prefix.
#define CGDDMX_COLS                                                                                                        \
    WRITER_COL(CgddMxCgddId), WRITER_COL(CgddMxSpId), WRITER_COL(CgddMxDj), WRITER_COL(CgddMxSl), WRITER_COL(CgddMxJe),    \
        WRITER_COL(CgddMxPackage), WRITER_COL(CgddMxPackageNote), WRITER_COL(CgddMxPackageLeftNote),                       \
        WRITER_COL(CgddMxPackageRightNote), WRITER_COL(CgddMxIndex)
// The same columns as the receipt header under another prefix, except that there is no counterpart
// of CgjhdLhdh.
#define CGTHD_COLS                                                                                                         \
    WRITER_COL(CgthdNum), WRITER_COL(CgthdGysId), WRITER_COL(CgthdCkId), WRITER_COL(CgthdYhfsId), WRITER_COL(CgthdJsfsId), \
        WRITER_COL(CgthdDate), WRITER_COL(CgthdJsqx), WRITER_COL(CgthdYwyid), WRITER_COL(CgthdBz), WRITER_COL(CgthdJsbz),  \
        WRITER_COL(CgthdJls), WRITER_COL(CgthdSlh), WRITER_COL(CgthdJeh), WRITER_COL(CgthdQtfy), WRITER_COL(CgthdZje)
// Column for column the receipt's line list under the return's prefix.
#define CGTHDMX_COLS                                                                                                       \
    WRITER_COL(CgthdMxCgthdId), WRITER_COL(CgthdMxSpId), WRITER_COL(CgthdMxJhj), WRITER_COL(CgthdMxSl),                    \
        WRITER_COL(CgthdMxJe), WRITER_COL(CgthdMxPackage), WRITER_COL(CgthdMxPackageNote),                                 \
        WRITER_COL(CgthdMxPackageLeftNote), WRITER_COL(CgthdMxPackageRightNote), WRITER_COL(CgthdMxIndex)


// The four ids from CgjhdGysId to CgjhdJsfsId are neighbouring longs, so a call that swaps two of
// them compiles and stores the wrong references. The prefix given to WithDocMoneyPair is plain
// text beside the column list, and the compiler cannot tell when it does not fit the table.
double TCgjhd_Addnew(const QString& CgjhdNum, const QString& CgjhdLhdh, long CgjhdGysId, long CgjhdCkId, long CgjhdYhfsId,
                     long CgjhdJsfsId, const QDateTime& CgjhdDate, const QDateTime& CgjhdJsqx, long CgjhdYwyid,
                     const QString& CgjhdBz, const QString& CgjhdJsbz, long CgjhdJls, double CgjhdSlh, double CgjhdJeh,
                     double CgjhdQtfy, double CgjhdZje)
{
    // A new receipt is fully owed: nothing paid, the total open as passed.
    return InsertRecord(QStringLiteral("TCgjhd"), WithDocMoneyPair({CGJHD_COLS}, "Cgjhd", CgjhdZje, false));
}

bool TCgjhd_Update(const QString& CgjhdNum, const QString& CgjhdLhdh, long CgjhdGysId, long CgjhdCkId, long CgjhdYhfsId,
                   long CgjhdJsfsId, const QDateTime& CgjhdDate, const QDateTime& CgjhdJsqx, long CgjhdYwyid,
                   const QString& CgjhdBz, const QString& CgjhdJsbz, long CgjhdJls, double CgjhdSlh, double CgjhdJeh,
                   double CgjhdQtfy, double CgjhdZje, double CgjhdId)
{
    // The last argument is true because the receipt is already stored. With false it would be
    // written like a new one: a receipt of 500 with 200 already paid would show the whole 500 open
    // again.
    return UpdateRecord(QStringLiteral("TCgjhd"), QStringLiteral("TCgjhd_Update"), CgjhdId,
                        WithDocMoneyPair({CGJHD_COLS}, "Cgjhd", CgjhdZje, true));
}

double TCgjhdMx_Addnew(double CgjhdMxCgjhdId, long CgjhdMxSpId, double CgjhdMxJhj, double CgjhdMxSl, double CgjhdMxJe,
                       const QString& CgjhdMxPackage, const QString& CgjhdMxPackageNote, long CgjhdMxIndex,
                       const QString& CgjhdMxPackageLeftNote, const QString& CgjhdMxPackageRightNote)
{
    return InsertRecord(QStringLiteral("TCgjhdMx"), {CGJHDMX_COLS});
}

// CgjhdMxId stands between the index and the two side notes, as in the return's line update, while
// TCgddMx_Update takes its id last. A call copied from one to the other needs its arguments
// reordered.
bool TCgjhdMx_Update(double CgjhdMxCgjhdId, long CgjhdMxSpId, double CgjhdMxJhj, double CgjhdMxSl, double CgjhdMxJe,
                     const QString& CgjhdMxPackage, const QString& CgjhdMxPackageNote, long CgjhdMxIndex, double CgjhdMxId,
                     const QString& CgjhdMxPackageLeftNote, const QString& CgjhdMxPackageRightNote)
{
    // The id is passed beside the column list and is not in it, so it picks the row and is not
    // itself rewritten.
    return UpdateRecord(QStringLiteral("TCgjhdMx"), QStringLiteral("TCgjhdMx_Update"), CgjhdMxId, {CGJHDMX_COLS});
}

double TCgdd_Addnew(const QString& CgddNum, long CgddGysId, long CgddYhfsId, long CgddDdztId, const QDateTime& CgddDate,
                    const QDateTime& CgddJhrq, long CgddYwyid, const QString& CgddBz, const QString& CgddJhdz, long CgddJls,
                    double CgddSlh, double CgddJeh, double CgddQtfy, double CgddZje)
{
    // The column list goes in as it stands, so CgddZje is stored as a total with no paid or open
    // amount derived from it.
    return InsertRecord(QStringLiteral("TCgdd"), {CGDD_COLS});
}

bool TCgdd_Update(const QString& CgddNum, long CgddGysId, long CgddYhfsId, long CgddDdztId, const QDateTime& CgddDate,
                  const QDateTime& CgddJhrq, long CgddYwyid, const QString& CgddBz, const QString& CgddJhdz, long CgddJls,
                  double CgddSlh, double CgddJeh, double CgddQtfy, double CgddZje, double CgddId)
{
    // The second argument repeats this function's own name, so a writer copied from this one needs
    // both that text and the table name changed.
    return UpdateRecord(QStringLiteral("TCgdd"), QStringLiteral("TCgdd_Update"), CgddId, {CGDD_COLS});
}

// CgddMxDj, CgddMxSl and CgddMxJe are three doubles in a row and are stored as passed; CgddMxJe is
// not worked out from the other two here, so the caller has to keep them in agreement.
double TCgddMx_Addnew(double CgddMxCgddId, long CgddMxSpId, double CgddMxDj, double CgddMxSl, double CgddMxJe,
                      const QString& CgddMxPackage, const QString& CgddMxPackageNote, long CgddMxIndex,
                      const QString& CgddMxPackageLeftNote, const QString& CgddMxPackageRightNote)
{
    return InsertRecord(QStringLiteral("TCgddMx"), {CGDDMX_COLS});
}

bool TCgddMx_Update(double CgddMxCgddId, long CgddMxSpId, double CgddMxDj, double CgddMxSl, double CgddMxJe,
                    const QString& CgddMxPackage, const QString& CgddMxPackageNote, long CgddMxIndex,
                    const QString& CgddMxPackageLeftNote, const QString& CgddMxPackageRightNote, double CgddMxId)
{
    return UpdateRecord(QStringLiteral("TCgddMx"), QStringLiteral("TCgddMx_Update"), CgddMxId, {CGDDMX_COLS});
}

double TCgthd_Addnew(const QString& CgthdNum, long CgthdGysId, long CgthdCkId, long CgthdYhfsId, long CgthdJsfsId,
                     const QDateTime& CgthdDate, const QDateTime& CgthdJsqx, long CgthdYwyid, const QString& CgthdBz,
                     const QString& CgthdJsbz, long CgthdJls, double CgthdSlh, double CgthdJeh, double CgthdQtfy,
                     double CgthdZje)
{
    // A new return has its whole value still to receive.
    return InsertRecord(QStringLiteral("TCgthd"), WithDocMoneyPair({CGTHD_COLS}, "Cgthd", CgthdZje, false));
}

bool TCgthd_Update(const QString& CgthdNum, long CgthdGysId, long CgthdCkId, long CgthdYhfsId, long CgthdJsfsId,
                   const QDateTime& CgthdDate, const QDateTime& CgthdJsqx, long CgthdYwyid, const QString& CgthdBz,
                   const QString& CgthdJsbz, long CgthdJls, double CgthdSlh, double CgthdJeh, double CgthdQtfy,
                   double CgthdZje, double CgthdId)
{
    // As for the receipt, true keeps a change to a stored return from resetting it to the state of
    // a new one, with its whole value still to receive.
    return UpdateRecord(QStringLiteral("TCgthd"), QStringLiteral("TCgthd_Update"), CgthdId,
                        WithDocMoneyPair({CGTHD_COLS}, "Cgthd", CgthdZje, true));
}

double TCgthdMx_Addnew(double CgthdMxCgthdId, long CgthdMxSpId, double CgthdMxJhj, double CgthdMxSl, double CgthdMxJe,
                       const QString& CgthdMxPackage, const QString& CgthdMxPackageNote, long CgthdMxIndex,
                       const QString& CgthdMxPackageLeftNote, const QString& CgthdMxPackageRightNote)
{
    // The line is written alone and the totals in the TCgthd header are not touched, so a caller
    // that adds or changes lines has to store matching header totals itself.
    return InsertRecord(QStringLiteral("TCgthdMx"), {CGTHDMX_COLS});
}

bool TCgthdMx_Update(double CgthdMxCgthdId, long CgthdMxSpId, double CgthdMxJhj, double CgthdMxSl, double CgthdMxJe,
                     const QString& CgthdMxPackage, const QString& CgthdMxPackageNote, long CgthdMxIndex, double CgthdMxId,
                     const QString& CgthdMxPackageLeftNote, const QString& CgthdMxPackageRightNote)
{
    return UpdateRecord(QStringLiteral("TCgthdMx"), QStringLiteral("TCgthdMx_Update"), CgthdMxId, {CGTHDMX_COLS});
}
