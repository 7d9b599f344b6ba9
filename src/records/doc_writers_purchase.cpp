#include "doc_writers_purchase.h"
#include "docwriter.h"

// Columns in the order they are set; the writers' arguments carry the column names.
#define CGJHD_COLS                                                                                                         \
    DOC_COL(CgjhdNum), DOC_COL(CgjhdLhdh), DOC_COL(CgjhdGysId), DOC_COL(CgjhdCkId), DOC_COL(CgjhdYhfsId),                  \
        DOC_COL(CgjhdJsfsId), DOC_COL(CgjhdDate), DOC_COL(CgjhdJsqx), DOC_COL(CgjhdYwyid), DOC_COL(CgjhdBz),               \
        DOC_COL(CgjhdJsbz), DOC_COL(CgjhdJls), DOC_COL(CgjhdSlh), DOC_COL(CgjhdJeh), DOC_COL(CgjhdQtfy), DOC_COL(CgjhdZje)
#define CGJHDMX_COLS                                                                                                       \
    DOC_COL(CgjhdMxCgjhdId), DOC_COL(CgjhdMxSpId), DOC_COL(CgjhdMxJhj), DOC_COL(CgjhdMxSl), DOC_COL(CgjhdMxJe),            \
        DOC_COL(CgjhdMxPackage), DOC_COL(CgjhdMxPackageNote), DOC_COL(CgjhdMxPackageLeftNote),                             \
        DOC_COL(CgjhdMxPackageRightNote), DOC_COL(CgjhdMxIndex)
#define CGDD_COLS                                                                                                          \
    DOC_COL(CgddNum), DOC_COL(CgddGysId), DOC_COL(CgddYhfsId), DOC_COL(CgddDdztId), DOC_COL(CgddDate), DOC_COL(CgddJhrq),  \
        DOC_COL(CgddYwyid), DOC_COL(CgddBz), DOC_COL(CgddJhdz), DOC_COL(CgddJls), DOC_COL(CgddSlh), DOC_COL(CgddJeh),      \
        DOC_COL(CgddQtfy), DOC_COL(CgddZje)
#define CGDDMX_COLS                                                                                                        \
    DOC_COL(CgddMxCgddId), DOC_COL(CgddMxSpId), DOC_COL(CgddMxDj), DOC_COL(CgddMxSl), DOC_COL(CgddMxJe),                   \
        DOC_COL(CgddMxPackage), DOC_COL(CgddMxPackageNote), DOC_COL(CgddMxPackageLeftNote),                                \
        DOC_COL(CgddMxPackageRightNote), DOC_COL(CgddMxIndex)
#define CGTHD_COLS                                                                                                         \
    DOC_COL(CgthdNum), DOC_COL(CgthdGysId), DOC_COL(CgthdCkId), DOC_COL(CgthdYhfsId), DOC_COL(CgthdJsfsId),                \
        DOC_COL(CgthdDate), DOC_COL(CgthdJsqx), DOC_COL(CgthdYwyid), DOC_COL(CgthdBz), DOC_COL(CgthdJsbz),                 \
        DOC_COL(CgthdJls), DOC_COL(CgthdSlh), DOC_COL(CgthdJeh), DOC_COL(CgthdQtfy), DOC_COL(CgthdZje)
#define CGTHDMX_COLS                                                                                                       \
    DOC_COL(CgthdMxCgthdId), DOC_COL(CgthdMxSpId), DOC_COL(CgthdMxJhj), DOC_COL(CgthdMxSl), DOC_COL(CgthdMxJe),            \
        DOC_COL(CgthdMxPackage), DOC_COL(CgthdMxPackageNote), DOC_COL(CgthdMxPackageLeftNote),                             \
        DOC_COL(CgthdMxPackageRightNote), DOC_COL(CgthdMxIndex)

double TCgjhd_Addnew(const QString& CgjhdNum, const QString& CgjhdLhdh, long CgjhdGysId, long CgjhdCkId, long CgjhdYhfsId,
                     long CgjhdJsfsId, const QDateTime& CgjhdDate, const QDateTime& CgjhdJsqx, long CgjhdYwyid,
                     const QString& CgjhdBz, const QString& CgjhdJsbz, long CgjhdJls, double CgjhdSlh, double CgjhdJeh,
                     double CgjhdQtfy, double CgjhdZje)
{
    // A new receipt is fully owed: nothing paid, the total open as passed.
    return DocAddnew(QStringLiteral("TCgjhd"), {CGJHD_COLS, DocCol{QStringLiteral("CgjhdYf"), 0.0, {}},
                                                DocCol{QStringLiteral("CgjhdQf"), CgjhdZje, {}}});
}

bool TCgjhd_Update(const QString& CgjhdNum, const QString& CgjhdLhdh, long CgjhdGysId, long CgjhdCkId, long CgjhdYhfsId,
                   long CgjhdJsfsId, const QDateTime& CgjhdDate, const QDateTime& CgjhdJsqx, long CgjhdYwyid,
                   const QString& CgjhdBz, const QString& CgjhdJsbz, long CgjhdJls, double CgjhdSlh, double CgjhdJeh,
                   double CgjhdQtfy, double CgjhdZje, double CgjhdId)
{
    return DocUpdate(QStringLiteral("TCgjhd"), QStringLiteral("TCgjhd_Update"), CgjhdId,
                     {CGJHD_COLS, DocCol::Owed(QStringLiteral("CgjhdQf"), CgjhdZje, QStringLiteral("CgjhdYf"))});
}

double TCgjhdMx_Addnew(double CgjhdMxCgjhdId, long CgjhdMxSpId, double CgjhdMxJhj, double CgjhdMxSl, double CgjhdMxJe,
                       const QString& CgjhdMxPackage, const QString& CgjhdMxPackageNote, long CgjhdMxIndex,
                       const QString& CgjhdMxPackageLeftNote, const QString& CgjhdMxPackageRightNote)
{
    return DocAddnew(QStringLiteral("TCgjhdMx"), {CGJHDMX_COLS});
}

bool TCgjhdMx_Update(double CgjhdMxCgjhdId, long CgjhdMxSpId, double CgjhdMxJhj, double CgjhdMxSl, double CgjhdMxJe,
                     const QString& CgjhdMxPackage, const QString& CgjhdMxPackageNote, long CgjhdMxIndex, double CgjhdMxId,
                     const QString& CgjhdMxPackageLeftNote, const QString& CgjhdMxPackageRightNote)
{
    return DocUpdate(QStringLiteral("TCgjhdMx"), QStringLiteral("TCgjhdMx_Update"), CgjhdMxId, {CGJHDMX_COLS});
}

double TCgdd_Addnew(const QString& CgddNum, long CgddGysId, long CgddYhfsId, long CgddDdztId, const QDateTime& CgddDate,
                    const QDateTime& CgddJhrq, long CgddYwyid, const QString& CgddBz, const QString& CgddJhdz, long CgddJls,
                    double CgddSlh, double CgddJeh, double CgddQtfy, double CgddZje)
{
    return DocAddnew(QStringLiteral("TCgdd"), {CGDD_COLS});
}

bool TCgdd_Update(const QString& CgddNum, long CgddGysId, long CgddYhfsId, long CgddDdztId, const QDateTime& CgddDate,
                  const QDateTime& CgddJhrq, long CgddYwyid, const QString& CgddBz, const QString& CgddJhdz, long CgddJls,
                  double CgddSlh, double CgddJeh, double CgddQtfy, double CgddZje, double CgddId)
{
    return DocUpdate(QStringLiteral("TCgdd"), QStringLiteral("TCgdd_Update"), CgddId, {CGDD_COLS});
}

double TCgddMx_Addnew(double CgddMxCgddId, long CgddMxSpId, double CgddMxDj, double CgddMxSl, double CgddMxJe,
                      const QString& CgddMxPackage, const QString& CgddMxPackageNote, long CgddMxIndex,
                      const QString& CgddMxPackageLeftNote, const QString& CgddMxPackageRightNote)
{
    return DocAddnew(QStringLiteral("TCgddMx"), {CGDDMX_COLS});
}

bool TCgddMx_Update(double CgddMxCgddId, long CgddMxSpId, double CgddMxDj, double CgddMxSl, double CgddMxJe,
                    const QString& CgddMxPackage, const QString& CgddMxPackageNote, long CgddMxIndex,
                    const QString& CgddMxPackageLeftNote, const QString& CgddMxPackageRightNote, double CgddMxId)
{
    return DocUpdate(QStringLiteral("TCgddMx"), QStringLiteral("TCgddMx_Update"), CgddMxId, {CGDDMX_COLS});
}

double TCgthd_Addnew(const QString& CgthdNum, long CgthdGysId, long CgthdCkId, long CgthdYhfsId, long CgthdJsfsId,
                     const QDateTime& CgthdDate, const QDateTime& CgthdJsqx, long CgthdYwyid, const QString& CgthdBz,
                     const QString& CgthdJsbz, long CgthdJls, double CgthdSlh, double CgthdJeh, double CgthdQtfy,
                     double CgthdZje)
{
    // A new return has its whole value still to receive.
    return DocAddnew(QStringLiteral("TCgthd"), {CGTHD_COLS, DocCol{QStringLiteral("CgthdYs"), 0.0, {}},
                                                DocCol{QStringLiteral("CgthdQs"), CgthdZje, {}}});
}

bool TCgthd_Update(const QString& CgthdNum, long CgthdGysId, long CgthdCkId, long CgthdYhfsId, long CgthdJsfsId,
                   const QDateTime& CgthdDate, const QDateTime& CgthdJsqx, long CgthdYwyid, const QString& CgthdBz,
                   const QString& CgthdJsbz, long CgthdJls, double CgthdSlh, double CgthdJeh, double CgthdQtfy,
                   double CgthdZje, double CgthdId)
{
    return DocUpdate(QStringLiteral("TCgthd"), QStringLiteral("TCgthd_Update"), CgthdId,
                     {CGTHD_COLS, DocCol::Owed(QStringLiteral("CgthdQs"), CgthdZje, QStringLiteral("CgthdYs"))});
}

double TCgthdMx_Addnew(double CgthdMxCgthdId, long CgthdMxSpId, double CgthdMxJhj, double CgthdMxSl, double CgthdMxJe,
                       const QString& CgthdMxPackage, const QString& CgthdMxPackageNote, long CgthdMxIndex,
                       const QString& CgthdMxPackageLeftNote, const QString& CgthdMxPackageRightNote)
{
    return DocAddnew(QStringLiteral("TCgthdMx"), {CGTHDMX_COLS});
}

bool TCgthdMx_Update(double CgthdMxCgthdId, long CgthdMxSpId, double CgthdMxJhj, double CgthdMxSl, double CgthdMxJe,
                     const QString& CgthdMxPackage, const QString& CgthdMxPackageNote, long CgthdMxIndex, double CgthdMxId,
                     const QString& CgthdMxPackageLeftNote, const QString& CgthdMxPackageRightNote)
{
    return DocUpdate(QStringLiteral("TCgthdMx"), QStringLiteral("TCgthdMx_Update"), CgthdMxId, {CGTHDMX_COLS});
}
