#pragma once
#include <vector>
// Record writers of the stock-takes: zone stock-take and stock-take summary with its
// three child tables.  Insert writers return the new row's id and raise on a failure;
// update writers return true once the row is stored and false after the failure has
// been reported.
#include <QDateTime>
#include <QString>

// ---- zone stock-take ----
double TFqpdd_Addnew(const QString& FqpddNum, long FqpddCkId, long FqpddYwyId, const QDateTime& FqpddDate,
                     const QString& FqpddBz, long FqpddJls, double FqpddSlh, long FqpddFqpddztId);
[[nodiscard]] bool TFqpdd_Update(const QString& FqpddNum, long FqpddCkId, long FqpddYwyId, const QDateTime& FqpddDate,
                                 const QString& FqpddBz, long FqpddJls, double FqpddSlh, long FqpddFqpddztId,
                                 double FqpddId);
// The line index is the last argument, after the four package texts.
double TFqpddMx_Addnew(double FqpddMxFqpddId, long FqpddMxSpId, double FqpddMxSl, const QString& FqpddMxPackage,
                       const QString& FqpddMxPackageNote, const QString& FqpddMxPackageLeftNote,
                       const QString& FqpddMxPackageRightNote, long FqpddMxIndex);
[[nodiscard]] bool TFqpddMx_Update(double FqpddMxFqpddId, long FqpddMxSpId, double FqpddMxSl,
                                   const QString& FqpddMxPackage, const QString& FqpddMxPackageNote,
                                   const QString& FqpddMxPackageLeftNote, const QString& FqpddMxPackageRightNote,
                                   long FqpddMxIndex, double FqpddMxId);

// ---- stock-take summary ----
// The number of final lines (PdhzdJls) is the eleventh argument.
double TPdhzd_Addnew(const QString& PdhzdNum, long PdhzdCkId, long PdhzdYwyid, const QDateTime& PdhzdDate,
                     const QString& PdhzdBz, long PdhzdFqpddJls, long PdhzdFqpddMxSumJls, double PdhzdFqpddMxSumSlh,
                     long PdhzdMissJls, double PdhzdMissSlh, long PdhzdJls, double PdhzdZmslh, double PdhzdPdslh,
                     double PdhzdYkslh, double PdhzdZmjeh, double PdhzdPdjeh, double PdhzdYkjeh);
// Rewrites the number, the salesman and the remark only.
[[nodiscard]] bool TPdhzd_Update(const QString& PdhzdNum, long PdhzdYwyid, const QString& PdhzdBz, double PdhzdId);
double TPdhzdFqpddList_Addnew(double PdhzdFqpddListPdhzdId, double PdhzdFqpddListFqpddId, long PdhzdFqpddListIndex);
// The line index is the last argument, after the four package texts.
double TPdhzdMissMx_Addnew(double PdhzdMissMxPdhzdId, long PdhzdMissMxSpId, double PdhzdMissMxSl,
                           const QString& PdhzdMissMxPackage, const QString& PdhzdMissMxPackageNote,
                           const QString& PdhzdMissMxPackageLeftNote, const QString& PdhzdMissMxPackageRightNote,
                           long PdhzdMissMxIndex);
// The same rows of one summary, all in one statement (records/writer.h: InsertRecords),
// at places 1, 2 …: its zone stock-takes, and its missed goods lines.
std::vector<double> TPdhzdFqpddLists_Addnew(double PdhzdFqpddListPdhzdId, const std::vector<double>& fqpddIds);
struct PdhzdMissRow {
    long spId = 0;
    double sl = 0;
    QString package, packageNote, packageLeftNote, packageRightNote;
};
std::vector<double> TPdhzdMissMxs_Addnew(double PdhzdMissMxPdhzdId, const std::vector<PdhzdMissRow>& rows);
double TPdhzdMx_Addnew(double PdhzdMxPdhzdId, long PdhzdMxSpId, double PdhzdMxCbj, double PdhzdMxZmsl, double PdhzdMxPdsl,
                       double PdhzdMxYksl, double PdhzdMxZmje, double PdhzdMxPdje, double PdhzdMxYkje, long PdhzdMxIndex);
