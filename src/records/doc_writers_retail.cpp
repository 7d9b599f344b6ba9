#include "doc_writers_retail.h"
#include "writer.h"

// Columns in the order they are set; the writers' arguments carry the column names.
// A retail document is settled when it is saved: its amounts are stored as passed.
#define LSXSD_COLS                                                                                                         \
    WRITER_COL(LsxsdNum), WRITER_COL(LsxsdShdz), WRITER_COL(LsxsdKhId), WRITER_COL(LsxsdCkId), WRITER_COL(LsxsdYhfsId),    \
        WRITER_COL(LsxsdZffsId), WRITER_COL(LsxsdDate), WRITER_COL(LsxsdZfrq), WRITER_COL(LsxsdYwyid),                     \
        WRITER_COL(LsxsdBz), WRITER_COL(LsxsdJls), WRITER_COL(LsxsdSlh), WRITER_COL(LsxsdJeh), WRITER_COL(LsxsdQtfy),      \
        WRITER_COL(LsxsdYs), WRITER_COL(LsxsdSd), WRITER_COL(LsxsdZl), WRITER_COL(LsxsdCbhj), WRITER_COL(LsxsdLrhj),       \
        WRITER_COL(LsxsdZlr)
#define LSXSDMX_COLS                                                                                                       \
    WRITER_COL(LsxsdMxLsxsdId), WRITER_COL(LsxsdMxSpId), WRITER_COL(LsxsdMxLsj), WRITER_COL(LsxsdMxSl),                    \
        WRITER_COL(LsxsdMxJe), WRITER_COL(LsxsdMxCbj), WRITER_COL(LsxsdMxCb), WRITER_COL(LsxsdMxLr),                       \
        WRITER_COL(LsxsdMxPackage), WRITER_COL(LsxsdMxPackageNote), WRITER_COL(LsxsdMxPackageLeftNote),                    \
        WRITER_COL(LsxsdMxPackageRightNote), WRITER_COL(LsxsdMxIndex)
#define LSTHD_COLS                                                                                                         \
    WRITER_COL(LsthdNum), WRITER_COL(LsthdKhId), WRITER_COL(LsthdCkId), WRITER_COL(LsthdYhfsId), WRITER_COL(LsthdZffsId),  \
        WRITER_COL(LsthdDate), WRITER_COL(LsthdZfrq), WRITER_COL(LsthdYwyid), WRITER_COL(LsthdBz), WRITER_COL(LsthdJls),   \
        WRITER_COL(LsthdSlh), WRITER_COL(LsthdJeh), WRITER_COL(LsthdQtfy), WRITER_COL(LsthdZje)
#define LSTHDMX_COLS                                                                                                       \
    WRITER_COL(LsthdMxLsthdId), WRITER_COL(LsthdMxSpId), WRITER_COL(LsthdMxLsj), WRITER_COL(LsthdMxSl),                    \
        WRITER_COL(LsthdMxJe), WRITER_COL(LsthdMxPackage), WRITER_COL(LsthdMxPackageNote),                                 \
        WRITER_COL(LsthdMxPackageLeftNote), WRITER_COL(LsthdMxPackageRightNote), WRITER_COL(LsthdMxIndex)

double TLsxsd_Addnew(const QString& LsxsdNum, const QString& LsxsdShdz, long LsxsdKhId, long LsxsdCkId, long LsxsdYhfsId,
                     long LsxsdZffsId, const QDateTime& LsxsdDate, const QDateTime& LsxsdZfrq, long LsxsdYwyid,
                     const QString& LsxsdBz, long LsxsdJls, double LsxsdSlh, double LsxsdJeh, double LsxsdQtfy,
                     double LsxsdYs, double LsxsdSd, double LsxsdZl, double LsxsdCbhj, double LsxsdLrhj, double LsxsdZlr)
{
    return InsertRecord(QStringLiteral("TLsxsd"), {LSXSD_COLS});
}

bool TLsxsd_Update(const QString& LsxsdNum, const QString& LsxsdShdz, long LsxsdKhId, long LsxsdCkId, long LsxsdYhfsId,
                   long LsxsdZffsId, const QDateTime& LsxsdDate, const QDateTime& LsxsdZfrq, long LsxsdYwyid,
                   const QString& LsxsdBz, long LsxsdJls, double LsxsdSlh, double LsxsdJeh, double LsxsdQtfy,
                   double LsxsdYs, double LsxsdSd, double LsxsdZl, double LsxsdCbhj, double LsxsdLrhj, double LsxsdZlr,
                   double LsxsdId)
{
    return UpdateRecord(QStringLiteral("TLsxsd"), QStringLiteral("TLsxsd_Update"), LsxsdId, {LSXSD_COLS});
}

double TLsxsdMx_Addnew(double LsxsdMxLsxsdId, long LsxsdMxSpId, double LsxsdMxLsj, double LsxsdMxSl, double LsxsdMxJe,
                       double LsxsdMxCbj, double LsxsdMxCb, double LsxsdMxLr, const QString& LsxsdMxPackage,
                       const QString& LsxsdMxPackageNote, long LsxsdMxIndex, const QString& LsxsdMxPackageLeftNote,
                       const QString& LsxsdMxPackageRightNote)
{
    return InsertRecord(QStringLiteral("TLsxsdMx"), {LSXSDMX_COLS});
}

bool TLsxsdMx_Update(double LsxsdMxLsxsdId, long LsxsdMxSpId, double LsxsdMxLsj, double LsxsdMxSl, double LsxsdMxJe,
                     double LsxsdMxCbj, double LsxsdMxCb, double LsxsdMxLr, const QString& LsxsdMxPackage,
                     const QString& LsxsdMxPackageNote, long LsxsdMxIndex, double LsxsdMxId,
                     const QString& LsxsdMxPackageLeftNote, const QString& LsxsdMxPackageRightNote)
{
    return UpdateRecord(QStringLiteral("TLsxsdMx"), QStringLiteral("TLsxsdMx_Update"), LsxsdMxId, {LSXSDMX_COLS});
}

double TLsthd_Addnew(const QString& LsthdNum, long LsthdKhId, long LsthdCkId, long LsthdYhfsId, long LsthdZffsId,
                     const QDateTime& LsthdDate, const QDateTime& LsthdZfrq, long LsthdYwyid, const QString& LsthdBz,
                     long LsthdJls, double LsthdSlh, double LsthdJeh, double LsthdQtfy, double LsthdZje)
{
    return InsertRecord(QStringLiteral("TLsthd"), {LSTHD_COLS});
}

bool TLsthd_Update(const QString& LsthdNum, long LsthdKhId, long LsthdCkId, long LsthdYhfsId, long LsthdZffsId,
                   const QDateTime& LsthdDate, const QDateTime& LsthdZfrq, long LsthdYwyid, const QString& LsthdBz,
                   long LsthdJls, double LsthdSlh, double LsthdJeh, double LsthdQtfy, double LsthdZje, double LsthdId)
{
    return UpdateRecord(QStringLiteral("TLsthd"), QStringLiteral("TLsthd_Update"), LsthdId, {LSTHD_COLS});
}

double TLsthdMx_Addnew(double LsthdMxLsthdId, long LsthdMxSpId, double LsthdMxLsj, double LsthdMxSl, double LsthdMxJe,
                       const QString& LsthdMxPackage, const QString& LsthdMxPackageNote, long LsthdMxIndex,
                       const QString& LsthdMxPackageLeftNote, const QString& LsthdMxPackageRightNote)
{
    return InsertRecord(QStringLiteral("TLsthdMx"), {LSTHDMX_COLS});
}

bool TLsthdMx_Update(double LsthdMxLsthdId, long LsthdMxSpId, double LsthdMxLsj, double LsthdMxSl, double LsthdMxJe,
                     const QString& LsthdMxPackage, const QString& LsthdMxPackageNote, long LsthdMxIndex, double LsthdMxId,
                     const QString& LsthdMxPackageLeftNote, const QString& LsthdMxPackageRightNote)
{
    return UpdateRecord(QStringLiteral("TLsthdMx"), QStringLiteral("TLsthdMx_Update"), LsthdMxId, {LSTHDMX_COLS});
}
