#include "doc_writers_stock.h"
#include "writer.h"

// Columns in the order they are set (the table's column order); the writers'
// arguments carry the column names.
#define DKD_COLS                                                                                                           \
    WRITER_COL(DkdNum), WRITER_COL(DkdOutCkId), WRITER_COL(DkdInCkId), WRITER_COL(DkdDate), WRITER_COL(DkdYwyid),          \
        WRITER_COL(DkdBz), WRITER_COL(DkdJls), WRITER_COL(DkdSlh)
#define DKDMX_COLS                                                                                                         \
    WRITER_COL(DkdMxDkdId), WRITER_COL(DkdMxSpId), WRITER_COL(DkdMxSl), WRITER_COL(DkdMxPackage),                          \
        WRITER_COL(DkdMxPackageNote), WRITER_COL(DkdMxPackageLeftNote), WRITER_COL(DkdMxPackageRightNote),                 \
        WRITER_COL(DkdMxIndex)
#define TJD_COLS                                                                                                           \
    WRITER_COL(TjdNum), WRITER_COL(TjdTjyyId), WRITER_COL(TjdDate), WRITER_COL(TjdYwyid), WRITER_COL(TjdBz),               \
        WRITER_COL(TjdJls), WRITER_COL(TjdYkcjehj), WRITER_COL(TjdXkcjehj), WRITER_COL(TjdTzjehj)
// Other stock-out and stock-in are twins under their own stems.
#define QTD_COLS(S, Reason)                                                                                                \
    WRITER_COL(S##Num), WRITER_COL(S##CkId), WRITER_COL(S##Reason), WRITER_COL(S##Date), WRITER_COL(S##Ywyid),             \
        WRITER_COL(S##Bz), WRITER_COL(S##Jls), WRITER_COL(S##Slh), WRITER_COL(S##Jeh)
// Lines priced at cost: other stock-out and stock-in, assembly and splitting parts.
#define CBJMX_COLS(S)                                                                                                      \
    WRITER_COL(S##Mx##S##Id), WRITER_COL(S##MxSpId), WRITER_COL(S##MxCbj), WRITER_COL(S##MxSl), WRITER_COL(S##MxJe),       \
        WRITER_COL(S##MxPackage), WRITER_COL(S##MxPackageNote), WRITER_COL(S##MxPackageLeftNote),                          \
        WRITER_COL(S##MxPackageRightNote), WRITER_COL(S##MxIndex)
// Assembly and splitting headers, with the one whole goods item.
#define ZZCL_COLS(S)                                                                                                       \
    WRITER_COL(S##Num), WRITER_COL(S##CkId), WRITER_COL(S##Date), WRITER_COL(S##Ywyid), WRITER_COL(S##Bz),                 \
        WRITER_COL(S##Jls), WRITER_COL(S##Slh), WRITER_COL(S##Jeh), WRITER_COL(S##Jec), WRITER_COL(S##SpId),               \
        WRITER_COL(S##Cbj), WRITER_COL(S##Sl), WRITER_COL(S##Je), WRITER_COL(S##Package), WRITER_COL(S##PackageNote),      \
        WRITER_COL(S##PackageLeftNote), WRITER_COL(S##PackageRightNote)

double TDkd_Addnew(const QString& DkdNum, long DkdOutCkId, long DkdInCkId, const QDateTime& DkdDate, long DkdYwyid,
                   const QString& DkdBz, long DkdJls, double DkdSlh)
{
    return InsertRecord(QStringLiteral("TDkd"), {DKD_COLS});
}

bool TDkd_Update(const QString& DkdNum, long DkdOutCkId, long DkdInCkId, const QDateTime& DkdDate, long DkdYwyid,
                 const QString& DkdBz, long DkdJls, double DkdSlh, double DkdId)
{
    return UpdateRecord(QStringLiteral("TDkd"), QStringLiteral("TDkd_Update"), DkdId, {DKD_COLS});
}

double TDkdMx_Addnew(double DkdMxDkdId, long DkdMxSpId, double DkdMxSl, const QString& DkdMxPackage,
                     const QString& DkdMxPackageNote, long DkdMxIndex, const QString& DkdMxPackageLeftNote,
                     const QString& DkdMxPackageRightNote)
{
    return InsertRecord(QStringLiteral("TDkdMx"), {DKDMX_COLS});
}

bool TDkdMx_Update(double DkdMxDkdId, long DkdMxSpId, double DkdMxSl, const QString& DkdMxPackage,
                   const QString& DkdMxPackageNote, long DkdMxIndex, const QString& DkdMxPackageLeftNote,
                   const QString& DkdMxPackageRightNote, double DkdMxId)
{
    return UpdateRecord(QStringLiteral("TDkdMx"), QStringLiteral("TDkdMx_Update"), DkdMxId, {DKDMX_COLS});
}

double TTjd_Addnew(const QString& TjdNum, long TjdTjyyId, const QDateTime& TjdDate, long TjdYwyid, const QString& TjdBz,
                   long TjdJls, double TjdYkcjehj, double TjdXkcjehj, double TjdTzjehj)
{
    return InsertRecord(QStringLiteral("TTjd"), {TJD_COLS});
}

bool TTjd_Update(const QString& TjdNum, long TjdTjyyId, const QDateTime& TjdDate, long TjdYwyid, const QString& TjdBz,
                 long TjdJls, double TjdYkcjehj, double TjdXkcjehj, double TjdTzjehj, double TjdId)
{
    return UpdateRecord(QStringLiteral("TTjd"), QStringLiteral("TTjd_Update"), TjdId, {TJD_COLS});
}

double TTjdMx_Addnew(double TjdMxTjdId, long TjdMxSpId, double TjdMxSpPfjOld, double TjdMxSpPfjNew, double TjdMxSpPfj2Old,
                     double TjdMxSpPfj2New, double TjdMxSpPfj3Old, double TjdMxSpPfj3New, double TjdMxSpPfj4Old,
                     double TjdMxSpPfj4New, double TjdMxSpPfj5Old, double TjdMxSpPfj5New, double TjdMxSpLsjOld,
                     double TjdMxSpLsjNew, double TjdMxSpJhjOld, double TjdMxSpJhjNew, double TjdMxSpKc,
                     double TjdMxSpCbjOld, double TjdMxSpCbjNew, double TjdMxSpJeOld, double TjdMxSpJeNew, double TjdMxTzje,
                     long TjdMxIndex, const QDateTime& TjdMxSpTjDateOld)
{
    return InsertRecord(
        QStringLiteral("TTjdMx"),
        {WRITER_COL(TjdMxTjdId),     WRITER_COL(TjdMxSpId),      WRITER_COL(TjdMxSpPfjOld),    WRITER_COL(TjdMxSpPfjNew),
         WRITER_COL(TjdMxSpPfj2Old), WRITER_COL(TjdMxSpPfj2New), WRITER_COL(TjdMxSpPfj3Old),   WRITER_COL(TjdMxSpPfj3New),
         WRITER_COL(TjdMxSpPfj4Old), WRITER_COL(TjdMxSpPfj4New), WRITER_COL(TjdMxSpPfj5Old),   WRITER_COL(TjdMxSpPfj5New),
         WRITER_COL(TjdMxSpLsjOld),  WRITER_COL(TjdMxSpLsjNew),  WRITER_COL(TjdMxSpJhjOld),    WRITER_COL(TjdMxSpJhjNew),
         WRITER_COL(TjdMxSpKc),      WRITER_COL(TjdMxSpCbjOld),  WRITER_COL(TjdMxSpCbjNew),    WRITER_COL(TjdMxSpJeOld),
         WRITER_COL(TjdMxSpJeNew),   WRITER_COL(TjdMxTzje),      WRITER_COL(TjdMxSpTjDateOld), WRITER_COL(TjdMxIndex)});
}

double TQtccd_Addnew(const QString& QtccdNum, long QtccdCkId, long QtccdQtccyyId, const QDateTime& QtccdDate,
                     long QtccdYwyid, const QString& QtccdBz, long QtccdJls, double QtccdSlh, double QtccdJeh)
{
    return InsertRecord(QStringLiteral("TQtccd"), {QTD_COLS(Qtccd, QtccyyId)});
}

bool TQtccd_Update(const QString& QtccdNum, long QtccdCkId, long QtccdQtccyyId, const QDateTime& QtccdDate, long QtccdYwyid,
                   const QString& QtccdBz, long QtccdJls, double QtccdSlh, double QtccdJeh, double QtccdId)
{
    return UpdateRecord(QStringLiteral("TQtccd"), QStringLiteral("TQtccd_Update"), QtccdId, {QTD_COLS(Qtccd, QtccyyId)});
}

double TQtccdMx_Addnew(double QtccdMxQtccdId, long QtccdMxSpId, double QtccdMxCbj, double QtccdMxSl, double QtccdMxJe,
                       const QString& QtccdMxPackage, const QString& QtccdMxPackageNote, long QtccdMxIndex,
                       const QString& QtccdMxPackageLeftNote, const QString& QtccdMxPackageRightNote)
{
    return InsertRecord(QStringLiteral("TQtccdMx"), {CBJMX_COLS(Qtccd)});
}

bool TQtccdMx_Update(double QtccdMxQtccdId, long QtccdMxSpId, double QtccdMxCbj, double QtccdMxSl, double QtccdMxJe,
                     const QString& QtccdMxPackage, const QString& QtccdMxPackageNote, long QtccdMxIndex,
                     const QString& QtccdMxPackageLeftNote, const QString& QtccdMxPackageRightNote, double QtccdMxId)
{
    return UpdateRecord(QStringLiteral("TQtccdMx"), QStringLiteral("TQtccdMx_Update"), QtccdMxId, {CBJMX_COLS(Qtccd)});
}

double TQtjcd_Addnew(const QString& QtjcdNum, long QtjcdCkId, long QtjcdQtjcyyId, const QDateTime& QtjcdDate,
                     long QtjcdYwyid, const QString& QtjcdBz, long QtjcdJls, double QtjcdSlh, double QtjcdJeh)
{
    return InsertRecord(QStringLiteral("TQtjcd"), {QTD_COLS(Qtjcd, QtjcyyId)});
}

bool TQtjcd_Update(const QString& QtjcdNum, long QtjcdCkId, long QtjcdQtjcyyId, const QDateTime& QtjcdDate, long QtjcdYwyid,
                   const QString& QtjcdBz, long QtjcdJls, double QtjcdSlh, double QtjcdJeh, double QtjcdId)
{
    return UpdateRecord(QStringLiteral("TQtjcd"), QStringLiteral("TQtjcd_Update"), QtjcdId, {QTD_COLS(Qtjcd, QtjcyyId)});
}

double TQtjcdMx_Addnew(double QtjcdMxQtjcdId, long QtjcdMxSpId, double QtjcdMxCbj, double QtjcdMxSl, double QtjcdMxJe,
                       const QString& QtjcdMxPackage, const QString& QtjcdMxPackageNote, long QtjcdMxIndex,
                       const QString& QtjcdMxPackageLeftNote, const QString& QtjcdMxPackageRightNote)
{
    return InsertRecord(QStringLiteral("TQtjcdMx"), {CBJMX_COLS(Qtjcd)});
}

bool TQtjcdMx_Update(double QtjcdMxQtjcdId, long QtjcdMxSpId, double QtjcdMxCbj, double QtjcdMxSl, double QtjcdMxJe,
                     const QString& QtjcdMxPackage, const QString& QtjcdMxPackageNote, long QtjcdMxIndex,
                     const QString& QtjcdMxPackageLeftNote, const QString& QtjcdMxPackageRightNote, double QtjcdMxId)
{
    return UpdateRecord(QStringLiteral("TQtjcdMx"), QStringLiteral("TQtjcdMx_Update"), QtjcdMxId, {CBJMX_COLS(Qtjcd)});
}

double TSpzzd_Addnew(const QString& SpzzdNum, long SpzzdCkId, const QDateTime& SpzzdDate, long SpzzdYwyid,
                     const QString& SpzzdBz, long SpzzdJls, double SpzzdSlh, double SpzzdJeh, double SpzzdJec,
                     long SpzzdSpId, double SpzzdCbj, double SpzzdSl, double SpzzdJe, const QString& SpzzdPackage,
                     const QString& SpzzdPackageNote, const QString& SpzzdPackageLeftNote,
                     const QString& SpzzdPackageRightNote)
{
    return InsertRecord(QStringLiteral("TSpzzd"), {ZZCL_COLS(Spzzd)});
}

bool TSpzzd_Update(const QString& SpzzdNum, long SpzzdCkId, const QDateTime& SpzzdDate, long SpzzdYwyid,
                   const QString& SpzzdBz, long SpzzdJls, double SpzzdSlh, double SpzzdJeh, double SpzzdJec, long SpzzdSpId,
                   double SpzzdCbj, double SpzzdSl, double SpzzdJe, const QString& SpzzdPackage,
                   const QString& SpzzdPackageNote, const QString& SpzzdPackageLeftNote,
                   const QString& SpzzdPackageRightNote, double SpzzdId)
{
    return UpdateRecord(QStringLiteral("TSpzzd"), QStringLiteral("TSpzzd_Update"), SpzzdId, {ZZCL_COLS(Spzzd)});
}

double TSpzzdMx_Addnew(double SpzzdMxSpzzdId, long SpzzdMxSpId, double SpzzdMxCbj, double SpzzdMxSl, double SpzzdMxJe,
                       const QString& SpzzdMxPackage, const QString& SpzzdMxPackageNote, long SpzzdMxIndex,
                       const QString& SpzzdMxPackageLeftNote, const QString& SpzzdMxPackageRightNote)
{
    return InsertRecord(QStringLiteral("TSpzzdMx"), {CBJMX_COLS(Spzzd)});
}

bool TSpzzdMx_Update(double SpzzdMxSpzzdId, long SpzzdMxSpId, double SpzzdMxCbj, double SpzzdMxSl, double SpzzdMxJe,
                     const QString& SpzzdMxPackage, const QString& SpzzdMxPackageNote, long SpzzdMxIndex,
                     const QString& SpzzdMxPackageLeftNote, const QString& SpzzdMxPackageRightNote, double SpzzdMxId)
{
    return UpdateRecord(QStringLiteral("TSpzzdMx"), QStringLiteral("TSpzzdMx_Update"), SpzzdMxId, {CBJMX_COLS(Spzzd)});
}

double TSpcld_Addnew(const QString& SpcldNum, long SpcldCkId, const QDateTime& SpcldDate, long SpcldYwyid,
                     const QString& SpcldBz, long SpcldJls, double SpcldSlh, double SpcldJeh, double SpcldJec,
                     long SpcldSpId, double SpcldCbj, double SpcldSl, double SpcldJe, const QString& SpcldPackage,
                     const QString& SpcldPackageNote, const QString& SpcldPackageLeftNote,
                     const QString& SpcldPackageRightNote)
{
    return InsertRecord(QStringLiteral("TSpcld"), {ZZCL_COLS(Spcld)});
}

bool TSpcld_Update(const QString& SpcldNum, long SpcldCkId, const QDateTime& SpcldDate, long SpcldYwyid,
                   const QString& SpcldBz, long SpcldJls, double SpcldSlh, double SpcldJeh, double SpcldJec, long SpcldSpId,
                   double SpcldCbj, double SpcldSl, double SpcldJe, const QString& SpcldPackage,
                   const QString& SpcldPackageNote, const QString& SpcldPackageLeftNote,
                   const QString& SpcldPackageRightNote, double SpcldId)
{
    return UpdateRecord(QStringLiteral("TSpcld"), QStringLiteral("TSpcld_Update"), SpcldId, {ZZCL_COLS(Spcld)});
}

double TSpcldMx_Addnew(double SpcldMxSpcldId, long SpcldMxSpId, double SpcldMxCbj, double SpcldMxSl, double SpcldMxJe,
                       const QString& SpcldMxPackage, const QString& SpcldMxPackageNote, long SpcldMxIndex,
                       const QString& SpcldMxPackageLeftNote, const QString& SpcldMxPackageRightNote)
{
    return InsertRecord(QStringLiteral("TSpcldMx"), {CBJMX_COLS(Spcld)});
}

bool TSpcldMx_Update(double SpcldMxSpcldId, long SpcldMxSpId, double SpcldMxCbj, double SpcldMxSl, double SpcldMxJe,
                     const QString& SpcldMxPackage, const QString& SpcldMxPackageNote, long SpcldMxIndex,
                     const QString& SpcldMxPackageLeftNote, const QString& SpcldMxPackageRightNote, double SpcldMxId)
{
    return UpdateRecord(QStringLiteral("TSpcldMx"), QStringLiteral("TSpcldMx_Update"), SpcldMxId, {CBJMX_COLS(Spcld)});
}
