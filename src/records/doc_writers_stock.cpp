#include "doc_writers_stock.h"
#include "docwriter.h"

// Columns in the order they are set (the table's column order); the writers'
// arguments carry the column names.
#define DKD_COLS                                                                                                           \
    DOC_COL(DkdNum), DOC_COL(DkdOutCkId), DOC_COL(DkdInCkId), DOC_COL(DkdDate), DOC_COL(DkdYwyid), DOC_COL(DkdBz),         \
        DOC_COL(DkdJls), DOC_COL(DkdSlh)
#define DKDMX_COLS                                                                                                         \
    DOC_COL(DkdMxDkdId), DOC_COL(DkdMxSpId), DOC_COL(DkdMxSl), DOC_COL(DkdMxPackage), DOC_COL(DkdMxPackageNote),           \
        DOC_COL(DkdMxPackageLeftNote), DOC_COL(DkdMxPackageRightNote), DOC_COL(DkdMxIndex)
#define TJD_COLS                                                                                                           \
    DOC_COL(TjdNum), DOC_COL(TjdTjyyId), DOC_COL(TjdDate), DOC_COL(TjdYwyid), DOC_COL(TjdBz), DOC_COL(TjdJls),             \
        DOC_COL(TjdYkcjehj), DOC_COL(TjdXkcjehj), DOC_COL(TjdTzjehj)
// Other stock-out and stock-in are twins under their own stems.
#define QTD_COLS(S, Reason)                                                                                                \
    DOC_COL(S##Num), DOC_COL(S##CkId), DOC_COL(S##Reason), DOC_COL(S##Date), DOC_COL(S##Ywyid), DOC_COL(S##Bz),            \
        DOC_COL(S##Jls), DOC_COL(S##Slh), DOC_COL(S##Jeh)
// Lines priced at cost: other stock-out and stock-in, assembly and splitting parts.
#define CBJMX_COLS(S)                                                                                                      \
    DOC_COL(S##Mx##S##Id), DOC_COL(S##MxSpId), DOC_COL(S##MxCbj), DOC_COL(S##MxSl), DOC_COL(S##MxJe),                      \
        DOC_COL(S##MxPackage), DOC_COL(S##MxPackageNote), DOC_COL(S##MxPackageLeftNote), DOC_COL(S##MxPackageRightNote),   \
        DOC_COL(S##MxIndex)
// Assembly and splitting headers, with the one whole goods item.
#define ZZCL_COLS(S)                                                                                                       \
    DOC_COL(S##Num), DOC_COL(S##CkId), DOC_COL(S##Date), DOC_COL(S##Ywyid), DOC_COL(S##Bz), DOC_COL(S##Jls),               \
        DOC_COL(S##Slh), DOC_COL(S##Jeh), DOC_COL(S##Jec), DOC_COL(S##SpId), DOC_COL(S##Cbj), DOC_COL(S##Sl),              \
        DOC_COL(S##Je), DOC_COL(S##Package), DOC_COL(S##PackageNote), DOC_COL(S##PackageLeftNote),                         \
        DOC_COL(S##PackageRightNote)

double TDkd_Addnew(const QString& DkdNum, long DkdOutCkId, long DkdInCkId, const QDateTime& DkdDate, long DkdYwyid,
                   const QString& DkdBz, long DkdJls, double DkdSlh)
{
    return DocAddnew(QStringLiteral("TDkd"), {DKD_COLS});
}

bool TDkd_Update(const QString& DkdNum, long DkdOutCkId, long DkdInCkId, const QDateTime& DkdDate, long DkdYwyid,
                 const QString& DkdBz, long DkdJls, double DkdSlh, double DkdId)
{
    return DocUpdate(QStringLiteral("TDkd"), QStringLiteral("TDkd_Update"), DkdId, {DKD_COLS});
}

double TDkdMx_Addnew(double DkdMxDkdId, long DkdMxSpId, double DkdMxSl, const QString& DkdMxPackage,
                     const QString& DkdMxPackageNote, long DkdMxIndex, const QString& DkdMxPackageLeftNote,
                     const QString& DkdMxPackageRightNote)
{
    return DocAddnew(QStringLiteral("TDkdMx"), {DKDMX_COLS});
}

bool TDkdMx_Update(double DkdMxDkdId, long DkdMxSpId, double DkdMxSl, const QString& DkdMxPackage,
                   const QString& DkdMxPackageNote, long DkdMxIndex, const QString& DkdMxPackageLeftNote,
                   const QString& DkdMxPackageRightNote, double DkdMxId)
{
    return DocUpdate(QStringLiteral("TDkdMx"), QStringLiteral("TDkdMx_Update"), DkdMxId, {DKDMX_COLS});
}

double TTjd_Addnew(const QString& TjdNum, long TjdTjyyId, const QDateTime& TjdDate, long TjdYwyid, const QString& TjdBz,
                   long TjdJls, double TjdYkcjehj, double TjdXkcjehj, double TjdTzjehj)
{
    return DocAddnew(QStringLiteral("TTjd"), {TJD_COLS});
}

bool TTjd_Update(const QString& TjdNum, long TjdTjyyId, const QDateTime& TjdDate, long TjdYwyid, const QString& TjdBz,
                 long TjdJls, double TjdYkcjehj, double TjdXkcjehj, double TjdTzjehj, double TjdId)
{
    return DocUpdate(QStringLiteral("TTjd"), QStringLiteral("TTjd_Update"), TjdId, {TJD_COLS});
}

double TTjdMx_Addnew(double TjdMxTjdId, long TjdMxSpId, double TjdMxSpPfjOld, double TjdMxSpPfjNew, double TjdMxSpPfj2Old,
                     double TjdMxSpPfj2New, double TjdMxSpPfj3Old, double TjdMxSpPfj3New, double TjdMxSpPfj4Old,
                     double TjdMxSpPfj4New, double TjdMxSpPfj5Old, double TjdMxSpPfj5New, double TjdMxSpLsjOld,
                     double TjdMxSpLsjNew, double TjdMxSpJhjOld, double TjdMxSpJhjNew, double TjdMxSpKc,
                     double TjdMxSpCbjOld, double TjdMxSpCbjNew, double TjdMxSpJeOld, double TjdMxSpJeNew,
                     double TjdMxTzje, long TjdMxIndex, const QDateTime& TjdMxSpTjDateOld)
{
    return DocAddnew(QStringLiteral("TTjdMx"),
                     {DOC_COL(TjdMxTjdId), DOC_COL(TjdMxSpId), DOC_COL(TjdMxSpPfjOld), DOC_COL(TjdMxSpPfjNew),
                      DOC_COL(TjdMxSpPfj2Old), DOC_COL(TjdMxSpPfj2New), DOC_COL(TjdMxSpPfj3Old), DOC_COL(TjdMxSpPfj3New),
                      DOC_COL(TjdMxSpPfj4Old), DOC_COL(TjdMxSpPfj4New), DOC_COL(TjdMxSpPfj5Old), DOC_COL(TjdMxSpPfj5New),
                      DOC_COL(TjdMxSpLsjOld), DOC_COL(TjdMxSpLsjNew), DOC_COL(TjdMxSpJhjOld), DOC_COL(TjdMxSpJhjNew),
                      DOC_COL(TjdMxSpKc), DOC_COL(TjdMxSpCbjOld), DOC_COL(TjdMxSpCbjNew), DOC_COL(TjdMxSpJeOld),
                      DOC_COL(TjdMxSpJeNew), DOC_COL(TjdMxTzje), DOC_COL(TjdMxSpTjDateOld), DOC_COL(TjdMxIndex)});
}

double TQtccd_Addnew(const QString& QtccdNum, long QtccdCkId, long QtccdQtccyyId, const QDateTime& QtccdDate,
                     long QtccdYwyid, const QString& QtccdBz, long QtccdJls, double QtccdSlh, double QtccdJeh)
{
    return DocAddnew(QStringLiteral("TQtccd"), {QTD_COLS(Qtccd, QtccyyId)});
}

bool TQtccd_Update(const QString& QtccdNum, long QtccdCkId, long QtccdQtccyyId, const QDateTime& QtccdDate,
                   long QtccdYwyid, const QString& QtccdBz, long QtccdJls, double QtccdSlh, double QtccdJeh,
                   double QtccdId)
{
    return DocUpdate(QStringLiteral("TQtccd"), QStringLiteral("TQtccd_Update"), QtccdId, {QTD_COLS(Qtccd, QtccyyId)});
}

double TQtccdMx_Addnew(double QtccdMxQtccdId, long QtccdMxSpId, double QtccdMxCbj, double QtccdMxSl, double QtccdMxJe,
                       const QString& QtccdMxPackage, const QString& QtccdMxPackageNote, long QtccdMxIndex,
                       const QString& QtccdMxPackageLeftNote, const QString& QtccdMxPackageRightNote)
{
    return DocAddnew(QStringLiteral("TQtccdMx"), {CBJMX_COLS(Qtccd)});
}

bool TQtccdMx_Update(double QtccdMxQtccdId, long QtccdMxSpId, double QtccdMxCbj, double QtccdMxSl, double QtccdMxJe,
                     const QString& QtccdMxPackage, const QString& QtccdMxPackageNote, long QtccdMxIndex,
                     const QString& QtccdMxPackageLeftNote, const QString& QtccdMxPackageRightNote, double QtccdMxId)
{
    return DocUpdate(QStringLiteral("TQtccdMx"), QStringLiteral("TQtccdMx_Update"), QtccdMxId, {CBJMX_COLS(Qtccd)});
}

double TQtjcd_Addnew(const QString& QtjcdNum, long QtjcdCkId, long QtjcdQtjcyyId, const QDateTime& QtjcdDate,
                     long QtjcdYwyid, const QString& QtjcdBz, long QtjcdJls, double QtjcdSlh, double QtjcdJeh)
{
    return DocAddnew(QStringLiteral("TQtjcd"), {QTD_COLS(Qtjcd, QtjcyyId)});
}

bool TQtjcd_Update(const QString& QtjcdNum, long QtjcdCkId, long QtjcdQtjcyyId, const QDateTime& QtjcdDate,
                   long QtjcdYwyid, const QString& QtjcdBz, long QtjcdJls, double QtjcdSlh, double QtjcdJeh,
                   double QtjcdId)
{
    return DocUpdate(QStringLiteral("TQtjcd"), QStringLiteral("TQtjcd_Update"), QtjcdId, {QTD_COLS(Qtjcd, QtjcyyId)});
}

double TQtjcdMx_Addnew(double QtjcdMxQtjcdId, long QtjcdMxSpId, double QtjcdMxCbj, double QtjcdMxSl, double QtjcdMxJe,
                       const QString& QtjcdMxPackage, const QString& QtjcdMxPackageNote, long QtjcdMxIndex,
                       const QString& QtjcdMxPackageLeftNote, const QString& QtjcdMxPackageRightNote)
{
    return DocAddnew(QStringLiteral("TQtjcdMx"), {CBJMX_COLS(Qtjcd)});
}

bool TQtjcdMx_Update(double QtjcdMxQtjcdId, long QtjcdMxSpId, double QtjcdMxCbj, double QtjcdMxSl, double QtjcdMxJe,
                     const QString& QtjcdMxPackage, const QString& QtjcdMxPackageNote, long QtjcdMxIndex,
                     const QString& QtjcdMxPackageLeftNote, const QString& QtjcdMxPackageRightNote, double QtjcdMxId)
{
    return DocUpdate(QStringLiteral("TQtjcdMx"), QStringLiteral("TQtjcdMx_Update"), QtjcdMxId, {CBJMX_COLS(Qtjcd)});
}

double TSpzzd_Addnew(const QString& SpzzdNum, long SpzzdCkId, const QDateTime& SpzzdDate, long SpzzdYwyid,
                     const QString& SpzzdBz, long SpzzdJls, double SpzzdSlh, double SpzzdJeh, double SpzzdJec,
                     long SpzzdSpId, double SpzzdCbj, double SpzzdSl, double SpzzdJe, const QString& SpzzdPackage,
                     const QString& SpzzdPackageNote, const QString& SpzzdPackageLeftNote,
                     const QString& SpzzdPackageRightNote)
{
    return DocAddnew(QStringLiteral("TSpzzd"), {ZZCL_COLS(Spzzd)});
}

bool TSpzzd_Update(const QString& SpzzdNum, long SpzzdCkId, const QDateTime& SpzzdDate, long SpzzdYwyid,
                   const QString& SpzzdBz, long SpzzdJls, double SpzzdSlh, double SpzzdJeh, double SpzzdJec,
                   long SpzzdSpId, double SpzzdCbj, double SpzzdSl, double SpzzdJe, const QString& SpzzdPackage,
                   const QString& SpzzdPackageNote, const QString& SpzzdPackageLeftNote,
                   const QString& SpzzdPackageRightNote, double SpzzdId)
{
    return DocUpdate(QStringLiteral("TSpzzd"), QStringLiteral("TSpzzd_Update"), SpzzdId, {ZZCL_COLS(Spzzd)});
}

double TSpzzdMx_Addnew(double SpzzdMxSpzzdId, long SpzzdMxSpId, double SpzzdMxCbj, double SpzzdMxSl, double SpzzdMxJe,
                       const QString& SpzzdMxPackage, const QString& SpzzdMxPackageNote, long SpzzdMxIndex,
                       const QString& SpzzdMxPackageLeftNote, const QString& SpzzdMxPackageRightNote)
{
    return DocAddnew(QStringLiteral("TSpzzdMx"), {CBJMX_COLS(Spzzd)});
}

bool TSpzzdMx_Update(double SpzzdMxSpzzdId, long SpzzdMxSpId, double SpzzdMxCbj, double SpzzdMxSl, double SpzzdMxJe,
                     const QString& SpzzdMxPackage, const QString& SpzzdMxPackageNote, long SpzzdMxIndex,
                     const QString& SpzzdMxPackageLeftNote, const QString& SpzzdMxPackageRightNote, double SpzzdMxId)
{
    return DocUpdate(QStringLiteral("TSpzzdMx"), QStringLiteral("TSpzzdMx_Update"), SpzzdMxId, {CBJMX_COLS(Spzzd)});
}

double TSpcld_Addnew(const QString& SpcldNum, long SpcldCkId, const QDateTime& SpcldDate, long SpcldYwyid,
                     const QString& SpcldBz, long SpcldJls, double SpcldSlh, double SpcldJeh, double SpcldJec,
                     long SpcldSpId, double SpcldCbj, double SpcldSl, double SpcldJe, const QString& SpcldPackage,
                     const QString& SpcldPackageNote, const QString& SpcldPackageLeftNote,
                     const QString& SpcldPackageRightNote)
{
    return DocAddnew(QStringLiteral("TSpcld"), {ZZCL_COLS(Spcld)});
}

bool TSpcld_Update(const QString& SpcldNum, long SpcldCkId, const QDateTime& SpcldDate, long SpcldYwyid,
                   const QString& SpcldBz, long SpcldJls, double SpcldSlh, double SpcldJeh, double SpcldJec,
                   long SpcldSpId, double SpcldCbj, double SpcldSl, double SpcldJe, const QString& SpcldPackage,
                   const QString& SpcldPackageNote, const QString& SpcldPackageLeftNote,
                   const QString& SpcldPackageRightNote, double SpcldId)
{
    return DocUpdate(QStringLiteral("TSpcld"), QStringLiteral("TSpcld_Update"), SpcldId, {ZZCL_COLS(Spcld)});
}

double TSpcldMx_Addnew(double SpcldMxSpcldId, long SpcldMxSpId, double SpcldMxCbj, double SpcldMxSl, double SpcldMxJe,
                       const QString& SpcldMxPackage, const QString& SpcldMxPackageNote, long SpcldMxIndex,
                       const QString& SpcldMxPackageLeftNote, const QString& SpcldMxPackageRightNote)
{
    return DocAddnew(QStringLiteral("TSpcldMx"), {CBJMX_COLS(Spcld)});
}

bool TSpcldMx_Update(double SpcldMxSpcldId, long SpcldMxSpId, double SpcldMxCbj, double SpcldMxSl, double SpcldMxJe,
                     const QString& SpcldMxPackage, const QString& SpcldMxPackageNote, long SpcldMxIndex,
                     const QString& SpcldMxPackageLeftNote, const QString& SpcldMxPackageRightNote, double SpcldMxId)
{
    return DocUpdate(QStringLiteral("TSpcldMx"), QStringLiteral("TSpcldMx_Update"), SpcldMxId, {CBJMX_COLS(Spcld)});
}
