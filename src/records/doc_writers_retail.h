#pragma once
// Record writers of the retail documents: retail sale and retail return.  Insert
// writers return the new row's id and raise on a failure; update writers return true
// once the row is stored and false after the failure has been reported.
#include <QDateTime>
#include <QString>

// ---- retail sale ----
double TLsxsd_Addnew(const QString& LsxsdNum, const QString& LsxsdShdz, long LsxsdKhId, long LsxsdCkId, long LsxsdYhfsId,
                     long LsxsdZffsId, const QDateTime& LsxsdDate, const QDateTime& LsxsdZfrq, long LsxsdYwyid,
                     const QString& LsxsdBz, long LsxsdJls, double LsxsdSlh, double LsxsdJeh, double LsxsdQtfy,
                     double LsxsdYs, double LsxsdSd, double LsxsdZl, double LsxsdCbhj, double LsxsdLrhj, double LsxsdZlr);
[[nodiscard]] bool TLsxsd_Update(const QString& LsxsdNum, const QString& LsxsdShdz, long LsxsdKhId, long LsxsdCkId,
                                 long LsxsdYhfsId, long LsxsdZffsId, const QDateTime& LsxsdDate, const QDateTime& LsxsdZfrq,
                                 long LsxsdYwyid, const QString& LsxsdBz, long LsxsdJls, double LsxsdSlh, double LsxsdJeh,
                                 double LsxsdQtfy, double LsxsdYs, double LsxsdSd, double LsxsdZl, double LsxsdCbhj,
                                 double LsxsdLrhj, double LsxsdZlr, double LsxsdId);
// The line index is the eleventh argument.
double TLsxsdMx_Addnew(double LsxsdMxLsxsdId, long LsxsdMxSpId, double LsxsdMxLsj, double LsxsdMxSl, double LsxsdMxJe,
                       double LsxsdMxCbj, double LsxsdMxCb, double LsxsdMxLr, const QString& LsxsdMxPackage,
                       const QString& LsxsdMxPackageNote, long LsxsdMxIndex, const QString& LsxsdMxPackageLeftNote,
                       const QString& LsxsdMxPackageRightNote);
// The row id is the twelfth argument, before the short and conversion notes.
[[nodiscard]] bool TLsxsdMx_Update(double LsxsdMxLsxsdId, long LsxsdMxSpId, double LsxsdMxLsj, double LsxsdMxSl,
                                   double LsxsdMxJe, double LsxsdMxCbj, double LsxsdMxCb, double LsxsdMxLr,
                                   const QString& LsxsdMxPackage, const QString& LsxsdMxPackageNote, long LsxsdMxIndex,
                                   double LsxsdMxId, const QString& LsxsdMxPackageLeftNote,
                                   const QString& LsxsdMxPackageRightNote);

// ---- retail return ----
double TLsthd_Addnew(const QString& LsthdNum, long LsthdKhId, long LsthdCkId, long LsthdYhfsId, long LsthdZffsId,
                     const QDateTime& LsthdDate, const QDateTime& LsthdZfrq, long LsthdYwyid, const QString& LsthdBz,
                     long LsthdJls, double LsthdSlh, double LsthdJeh, double LsthdQtfy, double LsthdZje);
[[nodiscard]] bool TLsthd_Update(const QString& LsthdNum, long LsthdKhId, long LsthdCkId, long LsthdYhfsId,
                                 long LsthdZffsId, const QDateTime& LsthdDate, const QDateTime& LsthdZfrq, long LsthdYwyid,
                                 const QString& LsthdBz, long LsthdJls, double LsthdSlh, double LsthdJeh, double LsthdQtfy,
                                 double LsthdZje, double LsthdId);
// The line index is the eighth argument.
double TLsthdMx_Addnew(double LsthdMxLsthdId, long LsthdMxSpId, double LsthdMxLsj, double LsthdMxSl, double LsthdMxJe,
                       const QString& LsthdMxPackage, const QString& LsthdMxPackageNote, long LsthdMxIndex,
                       const QString& LsthdMxPackageLeftNote, const QString& LsthdMxPackageRightNote);
// The row id is the ninth argument, before the short and conversion notes.
[[nodiscard]] bool TLsthdMx_Update(double LsthdMxLsthdId, long LsthdMxSpId, double LsthdMxLsj, double LsthdMxSl,
                                   double LsthdMxJe, const QString& LsthdMxPackage, const QString& LsthdMxPackageNote,
                                   long LsthdMxIndex, double LsthdMxId, const QString& LsthdMxPackageLeftNote,
                                   const QString& LsthdMxPackageRightNote);
