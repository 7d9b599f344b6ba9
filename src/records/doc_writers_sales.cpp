#include "doc_writers_sales.h"
#include "docwriter.h"

// Columns in the order they are set; the writers' arguments carry the column names.
#define PFXSD_FIRST                                                                                                        \
    DOC_COL(PfxsdNum), DOC_COL(PfxsdShdz), DOC_COL(PfxsdKhId), DOC_COL(PfxsdCkId), DOC_COL(PfxsdYhfsId),                   \
        DOC_COL(PfxsdJsfsId), DOC_COL(PfxsdDate), DOC_COL(PfxsdJsqx), DOC_COL(PfxsdYwyid), DOC_COL(PfxsdBz),               \
        DOC_COL(PfxsdJsbz), DOC_COL(PfxsdJls), DOC_COL(PfxsdSlh), DOC_COL(PfxsdJeh), DOC_COL(PfxsdQtfy), DOC_COL(PfxsdZje)
#define PFXSD_LAST DOC_COL(PfxsdCbhj), DOC_COL(PfxsdLrhj), DOC_COL(PfxsdZlr)
#define PFXSDMX_COLS                                                                                                       \
    DOC_COL(PfxsdMxPfxsdId), DOC_COL(PfxsdMxSpId), DOC_COL(PfxsdMxPfj), DOC_COL(PfxsdMxSl), DOC_COL(PfxsdMxJe),            \
        DOC_COL(PfxsdMxCbj), DOC_COL(PfxsdMxCb), DOC_COL(PfxsdMxLr), DOC_COL(PfxsdMxPackage), DOC_COL(PfxsdMxPackageNote), \
        DOC_COL(PfxsdMxPackageLeftNote), DOC_COL(PfxsdMxPackageRightNote), DOC_COL(PfxsdMxIndex)

double TPfxsd_Addnew(const QString& PfxsdNum, const QString& PfxsdShdz, long PfxsdKhId, long PfxsdCkId, long PfxsdYhfsId,
                     long PfxsdJsfsId, const QDateTime& PfxsdDate, const QDateTime& PfxsdJsqx, long PfxsdYwyid,
                     const QString& PfxsdBz, const QString& PfxsdJsbz, long PfxsdJls, double PfxsdSlh, double PfxsdJeh,
                     double PfxsdQtfy, double PfxsdZje, double PfxsdCbhj, double PfxsdLrhj, double PfxsdZlr)
{
    // A new sale is fully owed: nothing received, the grand total open as passed.
    return DocAddnew(QStringLiteral("TPfxsd"), {PFXSD_FIRST, DocCol{QStringLiteral("PfxsdYs"), 0.0, {}},
                                                DocCol{QStringLiteral("PfxsdQs"), PfxsdZje, {}}, PFXSD_LAST});
}

bool TPfxsd_Update(const QString& PfxsdNum, const QString& PfxsdShdz, long PfxsdKhId, long PfxsdCkId, long PfxsdYhfsId,
                   long PfxsdJsfsId, const QDateTime& PfxsdDate, const QDateTime& PfxsdJsqx, long PfxsdYwyid,
                   const QString& PfxsdBz, const QString& PfxsdJsbz, long PfxsdJls, double PfxsdSlh, double PfxsdJeh,
                   double PfxsdQtfy, double PfxsdZje, double PfxsdCbhj, double PfxsdLrhj, double PfxsdZlr, double PfxsdId)
{
    // The received amount stays; the owed amount follows the new grand total.
    return DocUpdate(QStringLiteral("TPfxsd"), QStringLiteral("TPfxsd_Update"), PfxsdId,
                     {PFXSD_FIRST, DocCol::Owed(QStringLiteral("PfxsdQs"), PfxsdZje, QStringLiteral("PfxsdYs")), PFXSD_LAST});
}

double TPfxsdMx_Addnew(double PfxsdMxPfxsdId, long PfxsdMxSpId, double PfxsdMxPfj, double PfxsdMxSl, double PfxsdMxJe,
                       double PfxsdMxCbj, double PfxsdMxCb, double PfxsdMxLr, const QString& PfxsdMxPackage,
                       const QString& PfxsdMxPackageNote, long PfxsdMxIndex, const QString& PfxsdMxPackageLeftNote,
                       const QString& PfxsdMxPackageRightNote)
{
    return DocAddnew(QStringLiteral("TPfxsdMx"), {PFXSDMX_COLS});
}

bool TPfxsdMx_Update(double PfxsdMxPfxsdId, long PfxsdMxSpId, double PfxsdMxPfj, double PfxsdMxSl, double PfxsdMxJe,
                     double PfxsdMxCbj, double PfxsdMxCb, double PfxsdMxLr, const QString& PfxsdMxPackage,
                     const QString& PfxsdMxPackageNote, long PfxsdMxIndex, double PfxsdMxId,
                     const QString& PfxsdMxPackageLeftNote, const QString& PfxsdMxPackageRightNote)
{
    return DocUpdate(QStringLiteral("TPfxsdMx"), QStringLiteral("TPfxsdMx_Update"), PfxsdMxId, {PFXSDMX_COLS});
}

#define XSDD_COLS                                                                                                          \
    DOC_COL(XsddNum), DOC_COL(XsddKhId), DOC_COL(XsddYhfsId), DOC_COL(XsddDdztId), DOC_COL(XsddDate), DOC_COL(XsddJhrq),   \
        DOC_COL(XsddYwyid), DOC_COL(XsddBz), DOC_COL(XsddJhdz), DOC_COL(XsddJls), DOC_COL(XsddSlh), DOC_COL(XsddJeh),      \
        DOC_COL(XsddQtfy), DOC_COL(XsddZje), DOC_COL(XsddCbhj), DOC_COL(XsddLrhj), DOC_COL(XsddZlr)
#define XSDDMX_COLS                                                                                                        \
    DOC_COL(XsddMxXsddId), DOC_COL(XsddMxSpId), DOC_COL(XsddMxDj), DOC_COL(XsddMxSl), DOC_COL(XsddMxJe),                   \
        DOC_COL(XsddMxCbj), DOC_COL(XsddMxCb), DOC_COL(XsddMxLr), DOC_COL(XsddMxPackage), DOC_COL(XsddMxPackageNote),      \
        DOC_COL(XsddMxPackageLeftNote), DOC_COL(XsddMxPackageRightNote), DOC_COL(XsddMxIndex)

double TXsdd_Addnew(const QString& XsddNum, long XsddKhId, long XsddYhfsId, long XsddDdztId, const QDateTime& XsddDate,
                    const QDateTime& XsddJhrq, long XsddYwyid, const QString& XsddBz, const QString& XsddJhdz, long XsddJls,
                    double XsddSlh, double XsddJeh, double XsddQtfy, double XsddZje, double XsddCbhj, double XsddLrhj,
                    double XsddZlr)
{
    return DocAddnew(QStringLiteral("TXsdd"), {XSDD_COLS});
}

bool TXsdd_Update(const QString& XsddNum, long XsddKhId, long XsddYhfsId, long XsddDdztId, const QDateTime& XsddDate,
                  const QDateTime& XsddJhrq, long XsddYwyid, const QString& XsddBz, const QString& XsddJhdz, long XsddJls,
                  double XsddSlh, double XsddJeh, double XsddQtfy, double XsddZje, double XsddCbhj, double XsddLrhj,
                  double XsddZlr, double XsddId)
{
    return DocUpdate(QStringLiteral("TXsdd"), QStringLiteral("TXsdd_Update"), XsddId, {XSDD_COLS});
}

double TXsddMx_Addnew(double XsddMxXsddId, long XsddMxSpId, double XsddMxDj, double XsddMxSl, double XsddMxJe,
                      double XsddMxCbj, double XsddMxCb, double XsddMxLr, const QString& XsddMxPackage,
                      const QString& XsddMxPackageNote, long XsddMxIndex, const QString& XsddMxPackageLeftNote,
                      const QString& XsddMxPackageRightNote)
{
    return DocAddnew(QStringLiteral("TXsddMx"), {XSDDMX_COLS});
}

bool TXsddMx_Update(double XsddMxXsddId, long XsddMxSpId, double XsddMxDj, double XsddMxSl, double XsddMxJe,
                    double XsddMxCbj, double XsddMxCb, double XsddMxLr, const QString& XsddMxPackage,
                    const QString& XsddMxPackageNote, long XsddMxIndex, const QString& XsddMxPackageLeftNote,
                    const QString& XsddMxPackageRightNote, double XsddMxId)
{
    return DocUpdate(QStringLiteral("TXsddMx"), QStringLiteral("TXsddMx_Update"), XsddMxId, {XSDDMX_COLS});
}

#define PFTHD_COLS                                                                                                         \
    DOC_COL(PfthdNum), DOC_COL(PfthdKhId), DOC_COL(PfthdCkId), DOC_COL(PfthdYhfsId), DOC_COL(PfthdJsfsId),                 \
        DOC_COL(PfthdDate), DOC_COL(PfthdJsqx), DOC_COL(PfthdYwyid), DOC_COL(PfthdBz), DOC_COL(PfthdJsbz),                 \
        DOC_COL(PfthdJls), DOC_COL(PfthdSlh), DOC_COL(PfthdJeh), DOC_COL(PfthdQtfy), DOC_COL(PfthdZje)
#define PFTHDMX_COLS                                                                                                       \
    DOC_COL(PfthdMxPfthdId), DOC_COL(PfthdMxSpId), DOC_COL(PfthdMxPfj), DOC_COL(PfthdMxSl), DOC_COL(PfthdMxJe),            \
        DOC_COL(PfthdMxPackage), DOC_COL(PfthdMxPackageNote), DOC_COL(PfthdMxPackageLeftNote),                             \
        DOC_COL(PfthdMxPackageRightNote), DOC_COL(PfthdMxIndex)

double TPfthd_Addnew(const QString& PfthdNum, long PfthdKhId, long PfthdCkId, long PfthdYhfsId, long PfthdJsfsId,
                     const QDateTime& PfthdDate, const QDateTime& PfthdJsqx, long PfthdYwyid, const QString& PfthdBz,
                     const QString& PfthdJsbz, long PfthdJls, double PfthdSlh, double PfthdJeh, double PfthdQtfy,
                     double PfthdZje)
{
    // A new return owes its whole refund.
    return DocAddnew(QStringLiteral("TPfthd"), {PFTHD_COLS, DocCol{QStringLiteral("PfthdYf"), 0.0, {}},
                                                DocCol{QStringLiteral("PfthdQf"), PfthdZje, {}}});
}

bool TPfthd_Update(const QString& PfthdNum, long PfthdKhId, long PfthdCkId, long PfthdYhfsId, long PfthdJsfsId,
                   const QDateTime& PfthdDate, const QDateTime& PfthdJsqx, long PfthdYwyid, const QString& PfthdBz,
                   const QString& PfthdJsbz, long PfthdJls, double PfthdSlh, double PfthdJeh, double PfthdQtfy,
                   double PfthdZje, double PfthdId)
{
    return DocUpdate(QStringLiteral("TPfthd"), QStringLiteral("TPfthd_Update"), PfthdId,
                     {PFTHD_COLS, DocCol::Owed(QStringLiteral("PfthdQf"), PfthdZje, QStringLiteral("PfthdYf"))});
}

double TPfthdMx_Addnew(double PfthdMxPfthdId, long PfthdMxSpId, double PfthdMxPfj, double PfthdMxSl, double PfthdMxJe,
                       const QString& PfthdMxPackage, const QString& PfthdMxPackageNote, long PfthdMxIndex,
                       const QString& PfthdMxPackageLeftNote, const QString& PfthdMxPackageRightNote)
{
    return DocAddnew(QStringLiteral("TPfthdMx"), {PFTHDMX_COLS});
}

bool TPfthdMx_Update(double PfthdMxPfthdId, long PfthdMxSpId, double PfthdMxPfj, double PfthdMxSl, double PfthdMxJe,
                     const QString& PfthdMxPackage, const QString& PfthdMxPackageNote, long PfthdMxIndex, double PfthdMxId,
                     const QString& PfthdMxPackageLeftNote, const QString& PfthdMxPackageRightNote)
{
    return DocUpdate(QStringLiteral("TPfthdMx"), QStringLiteral("TPfthdMx_Update"), PfthdMxId, {PFTHDMX_COLS});
}

#define XSBJD_COLS                                                                                                         \
    DOC_COL(XsbjdNum), DOC_COL(XsbjdKhId), DOC_COL(XsbjdDate), DOC_COL(XsbjdYwyid), DOC_COL(XsbjdBz), DOC_COL(XsbjdJls)
#define XSBJDMX_COLS DOC_COL(XsbjdMxXsbjdId), DOC_COL(XsbjdMxSpId), DOC_COL(XsbjdMxDj), DOC_COL(XsbjdMxIndex)

double TXsbjd_Addnew(const QString& XsbjdNum, long XsbjdKhId, const QDateTime& XsbjdDate, long XsbjdYwyid,
                     const QString& XsbjdBz, long XsbjdJls)
{
    return DocAddnew(QStringLiteral("TXsbjd"), {XSBJD_COLS});
}

bool TXsbjd_Update(const QString& XsbjdNum, long XsbjdKhId, const QDateTime& XsbjdDate, long XsbjdYwyid,
                   const QString& XsbjdBz, long XsbjdJls, double XsbjdId)
{
    return DocUpdate(QStringLiteral("TXsbjd"), QStringLiteral("TXsbjd_Update"), XsbjdId, {XSBJD_COLS});
}

double TXsbjdMx_Addnew(double XsbjdMxXsbjdId, long XsbjdMxSpId, double XsbjdMxDj, long XsbjdMxIndex)
{
    return DocAddnew(QStringLiteral("TXsbjdMx"), {XSBJDMX_COLS});
}

bool TXsbjdMx_Update(double XsbjdMxXsbjdId, long XsbjdMxSpId, double XsbjdMxDj, long XsbjdMxIndex, double XsbjdMxId)
{
    return DocUpdate(QStringLiteral("TXsbjdMx"), QStringLiteral("TXsbjdMx_Update"), XsbjdMxId, {XSBJDMX_COLS});
}
