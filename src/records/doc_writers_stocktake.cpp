#include "doc_writers_stocktake.h"
#include "docwriter.h"

// Columns in the order they are set (the table's column order); the writers'
// arguments carry the column names.
#define FQPDD_COLS                                                                                                         \
    DOC_COL(FqpddNum), DOC_COL(FqpddCkId), DOC_COL(FqpddYwyId), DOC_COL(FqpddDate), DOC_COL(FqpddBz), DOC_COL(FqpddJls),   \
        DOC_COL(FqpddSlh), DOC_COL(FqpddFqpddztId)
// Counted lines: zone stock-take lines and the missed goods of a summary.
#define COUNTMX_COLS(S, Head)                                                                                              \
    DOC_COL(S##Head), DOC_COL(S##SpId), DOC_COL(S##Sl), DOC_COL(S##Package), DOC_COL(S##PackageNote),                      \
        DOC_COL(S##PackageLeftNote), DOC_COL(S##PackageRightNote), DOC_COL(S##Index)

double TFqpdd_Addnew(const QString& FqpddNum, long FqpddCkId, long FqpddYwyId, const QDateTime& FqpddDate,
                     const QString& FqpddBz, long FqpddJls, double FqpddSlh, long FqpddFqpddztId)
{
    return DocAddnew(QStringLiteral("TFqpdd"), {FQPDD_COLS});
}

bool TFqpdd_Update(const QString& FqpddNum, long FqpddCkId, long FqpddYwyId, const QDateTime& FqpddDate,
                   const QString& FqpddBz, long FqpddJls, double FqpddSlh, long FqpddFqpddztId, double FqpddId)
{
    return DocUpdate(QStringLiteral("TFqpdd"), QStringLiteral("TFqpdd_Update"), FqpddId, {FQPDD_COLS});
}

double TFqpddMx_Addnew(double FqpddMxFqpddId, long FqpddMxSpId, double FqpddMxSl, const QString& FqpddMxPackage,
                       const QString& FqpddMxPackageNote, const QString& FqpddMxPackageLeftNote,
                       const QString& FqpddMxPackageRightNote, long FqpddMxIndex)
{
    return DocAddnew(QStringLiteral("TFqpddMx"), {COUNTMX_COLS(FqpddMx, FqpddId)});
}

bool TFqpddMx_Update(double FqpddMxFqpddId, long FqpddMxSpId, double FqpddMxSl, const QString& FqpddMxPackage,
                     const QString& FqpddMxPackageNote, const QString& FqpddMxPackageLeftNote,
                     const QString& FqpddMxPackageRightNote, long FqpddMxIndex, double FqpddMxId)
{
    return DocUpdate(QStringLiteral("TFqpddMx"), QStringLiteral("TFqpddMx_Update"), FqpddMxId,
                     {COUNTMX_COLS(FqpddMx, FqpddId)});
}

double TPdhzd_Addnew(const QString& PdhzdNum, long PdhzdCkId, long PdhzdYwyid, const QDateTime& PdhzdDate,
                     const QString& PdhzdBz, long PdhzdFqpddJls, long PdhzdFqpddMxSumJls, double PdhzdFqpddMxSumSlh,
                     long PdhzdMissJls, double PdhzdMissSlh, long PdhzdJls, double PdhzdZmslh, double PdhzdPdslh,
                     double PdhzdYkslh, double PdhzdZmjeh, double PdhzdPdjeh, double PdhzdYkjeh)
{
    return DocAddnew(QStringLiteral("TPdhzd"),
                     {DOC_COL(PdhzdNum), DOC_COL(PdhzdCkId), DOC_COL(PdhzdYwyid), DOC_COL(PdhzdDate), DOC_COL(PdhzdBz),
                      DOC_COL(PdhzdJls), DOC_COL(PdhzdFqpddJls), DOC_COL(PdhzdFqpddMxSumJls), DOC_COL(PdhzdFqpddMxSumSlh),
                      DOC_COL(PdhzdMissJls), DOC_COL(PdhzdMissSlh), DOC_COL(PdhzdZmslh), DOC_COL(PdhzdPdslh),
                      DOC_COL(PdhzdYkslh), DOC_COL(PdhzdZmjeh), DOC_COL(PdhzdPdjeh), DOC_COL(PdhzdYkjeh)});
}

bool TPdhzd_Update(const QString& PdhzdNum, long PdhzdYwyid, const QString& PdhzdBz, double PdhzdId)
{
    // A saved summary keeps its warehouse, date, counts and totals.
    return DocUpdate(QStringLiteral("TPdhzd"), QStringLiteral("TPdhzd_Update"), PdhzdId,
                     {DOC_COL(PdhzdNum), DOC_COL(PdhzdYwyid), DOC_COL(PdhzdBz)});
}

double TPdhzdFqpddList_Addnew(double PdhzdFqpddListPdhzdId, double PdhzdFqpddListFqpddId, long PdhzdFqpddListIndex)
{
    return DocAddnew(QStringLiteral("TPdhzdFqpddList"),
                     {DOC_COL(PdhzdFqpddListPdhzdId), DOC_COL(PdhzdFqpddListFqpddId), DOC_COL(PdhzdFqpddListIndex)});
}

double TPdhzdMissMx_Addnew(double PdhzdMissMxPdhzdId, long PdhzdMissMxSpId, double PdhzdMissMxSl,
                           const QString& PdhzdMissMxPackage, const QString& PdhzdMissMxPackageNote,
                           const QString& PdhzdMissMxPackageLeftNote, const QString& PdhzdMissMxPackageRightNote,
                           long PdhzdMissMxIndex)
{
    return DocAddnew(QStringLiteral("TPdhzdMissMx"), {COUNTMX_COLS(PdhzdMissMx, PdhzdId)});
}

double TPdhzdMx_Addnew(double PdhzdMxPdhzdId, long PdhzdMxSpId, double PdhzdMxCbj, double PdhzdMxZmsl, double PdhzdMxPdsl,
                       double PdhzdMxYksl, double PdhzdMxZmje, double PdhzdMxPdje, double PdhzdMxYkje, long PdhzdMxIndex)
{
    return DocAddnew(QStringLiteral("TPdhzdMx"),
                     {DOC_COL(PdhzdMxPdhzdId), DOC_COL(PdhzdMxSpId), DOC_COL(PdhzdMxCbj), DOC_COL(PdhzdMxZmsl),
                      DOC_COL(PdhzdMxPdsl), DOC_COL(PdhzdMxYksl), DOC_COL(PdhzdMxZmje), DOC_COL(PdhzdMxPdje),
                      DOC_COL(PdhzdMxYkje), DOC_COL(PdhzdMxIndex)});
}
