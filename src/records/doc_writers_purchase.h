#pragma once
// Record writers of the purchase documents: purchase receipt, purchase order and
// purchase return.  Insert writers return the new row's id and raise on a failure;
// update writers return true once the row is stored and false after the failure has
// been reported.
#include <QDateTime>
#include <QString>

// ---- purchase receipt ----
double TCgjhd_Addnew(const QString& CgjhdNum, const QString& CgjhdLhdh, long CgjhdGysId, long CgjhdCkId, long CgjhdYhfsId,
                     long CgjhdJsfsId, const QDateTime& CgjhdDate, const QDateTime& CgjhdJsqx, long CgjhdYwyid,
                     const QString& CgjhdBz, const QString& CgjhdJsbz, long CgjhdJls, double CgjhdSlh, double CgjhdJeh,
                     double CgjhdQtfy, double CgjhdZje);
[[nodiscard]] bool TCgjhd_Update(const QString& CgjhdNum, const QString& CgjhdLhdh, long CgjhdGysId, long CgjhdCkId,
                                 long CgjhdYhfsId, long CgjhdJsfsId, const QDateTime& CgjhdDate, const QDateTime& CgjhdJsqx,
                                 long CgjhdYwyid, const QString& CgjhdBz, const QString& CgjhdJsbz, long CgjhdJls,
                                 double CgjhdSlh, double CgjhdJeh, double CgjhdQtfy, double CgjhdZje, double CgjhdId);
// The line index is the eighth argument.
double TCgjhdMx_Addnew(double CgjhdMxCgjhdId, long CgjhdMxSpId, double CgjhdMxJhj, double CgjhdMxSl, double CgjhdMxJe,
                       const QString& CgjhdMxPackage, const QString& CgjhdMxPackageNote, long CgjhdMxIndex,
                       const QString& CgjhdMxPackageLeftNote, const QString& CgjhdMxPackageRightNote);
// The row id is the ninth argument, before the short and conversion notes.
[[nodiscard]] bool TCgjhdMx_Update(double CgjhdMxCgjhdId, long CgjhdMxSpId, double CgjhdMxJhj, double CgjhdMxSl,
                                   double CgjhdMxJe, const QString& CgjhdMxPackage, const QString& CgjhdMxPackageNote,
                                   long CgjhdMxIndex, double CgjhdMxId, const QString& CgjhdMxPackageLeftNote,
                                   const QString& CgjhdMxPackageRightNote);

// ---- purchase order ----
double TCgdd_Addnew(const QString& CgddNum, long CgddGysId, long CgddYhfsId, long CgddDdztId, const QDateTime& CgddDate,
                    const QDateTime& CgddJhrq, long CgddYwyid, const QString& CgddBz, const QString& CgddJhdz, long CgddJls,
                    double CgddSlh, double CgddJeh, double CgddQtfy, double CgddZje);
[[nodiscard]] bool TCgdd_Update(const QString& CgddNum, long CgddGysId, long CgddYhfsId, long CgddDdztId,
                                const QDateTime& CgddDate, const QDateTime& CgddJhrq, long CgddYwyid, const QString& CgddBz,
                                const QString& CgddJhdz, long CgddJls, double CgddSlh, double CgddJeh, double CgddQtfy,
                                double CgddZje, double CgddId);
// The line index is the eighth argument.
double TCgddMx_Addnew(double CgddMxCgddId, long CgddMxSpId, double CgddMxDj, double CgddMxSl, double CgddMxJe,
                      const QString& CgddMxPackage, const QString& CgddMxPackageNote, long CgddMxIndex,
                      const QString& CgddMxPackageLeftNote, const QString& CgddMxPackageRightNote);
// The line index is the eighth argument, the row id the last.
[[nodiscard]] bool TCgddMx_Update(double CgddMxCgddId, long CgddMxSpId, double CgddMxDj, double CgddMxSl, double CgddMxJe,
                                  const QString& CgddMxPackage, const QString& CgddMxPackageNote, long CgddMxIndex,
                                  const QString& CgddMxPackageLeftNote, const QString& CgddMxPackageRightNote,
                                  double CgddMxId);

// ---- purchase return ----
double TCgthd_Addnew(const QString& CgthdNum, long CgthdGysId, long CgthdCkId, long CgthdYhfsId, long CgthdJsfsId,
                     const QDateTime& CgthdDate, const QDateTime& CgthdJsqx, long CgthdYwyid, const QString& CgthdBz,
                     const QString& CgthdJsbz, long CgthdJls, double CgthdSlh, double CgthdJeh, double CgthdQtfy,
                     double CgthdZje);
[[nodiscard]] bool TCgthd_Update(const QString& CgthdNum, long CgthdGysId, long CgthdCkId, long CgthdYhfsId,
                                 long CgthdJsfsId, const QDateTime& CgthdDate, const QDateTime& CgthdJsqx, long CgthdYwyid,
                                 const QString& CgthdBz, const QString& CgthdJsbz, long CgthdJls, double CgthdSlh,
                                 double CgthdJeh, double CgthdQtfy, double CgthdZje, double CgthdId);
// The line index is the eighth argument.
double TCgthdMx_Addnew(double CgthdMxCgthdId, long CgthdMxSpId, double CgthdMxJhj, double CgthdMxSl, double CgthdMxJe,
                       const QString& CgthdMxPackage, const QString& CgthdMxPackageNote, long CgthdMxIndex,
                       const QString& CgthdMxPackageLeftNote, const QString& CgthdMxPackageRightNote);
// The row id is the ninth argument, before the short and conversion notes.
[[nodiscard]] bool TCgthdMx_Update(double CgthdMxCgthdId, long CgthdMxSpId, double CgthdMxJhj, double CgthdMxSl,
                                   double CgthdMxJe, const QString& CgthdMxPackage, const QString& CgthdMxPackageNote,
                                   long CgthdMxIndex, double CgthdMxId, const QString& CgthdMxPackageLeftNote,
                                   const QString& CgthdMxPackageRightNote);
