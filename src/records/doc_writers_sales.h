#pragma once
// Record writers of the sales-side documents: wholesale sale, sales order, wholesale
// return and sales quotation.  Insert writers return the new row's id and raise on a
// failure; update writers return true once the row is stored and false after the
// failure has been reported, and their callers roll the save back on false.
#include <QDateTime>
#include <QString>

// ---- wholesale sale ----
double TPfxsd_Addnew(const QString& PfxsdNum, const QString& PfxsdShdz, long PfxsdKhId, long PfxsdCkId, long PfxsdYhfsId,
                     long PfxsdJsfsId, const QDateTime& PfxsdDate, const QDateTime& PfxsdJsqx, long PfxsdYwyid,
                     const QString& PfxsdBz, const QString& PfxsdJsbz, long PfxsdJls, double PfxsdSlh, double PfxsdJeh,
                     double PfxsdQtfy, double PfxsdZje, double PfxsdCbhj, double PfxsdLrhj, double PfxsdZlr);
[[nodiscard]] bool TPfxsd_Update(const QString& PfxsdNum, const QString& PfxsdShdz, long PfxsdKhId, long PfxsdCkId,
                                 long PfxsdYhfsId, long PfxsdJsfsId, const QDateTime& PfxsdDate, const QDateTime& PfxsdJsqx,
                                 long PfxsdYwyid, const QString& PfxsdBz, const QString& PfxsdJsbz, long PfxsdJls,
                                 double PfxsdSlh, double PfxsdJeh, double PfxsdQtfy, double PfxsdZje, double PfxsdCbhj,
                                 double PfxsdLrhj, double PfxsdZlr, double PfxsdId);
// The line index is the eleventh argument.
double TPfxsdMx_Addnew(double PfxsdMxPfxsdId, long PfxsdMxSpId, double PfxsdMxPfj, double PfxsdMxSl, double PfxsdMxJe,
                       double PfxsdMxCbj, double PfxsdMxCb, double PfxsdMxLr, const QString& PfxsdMxPackage,
                       const QString& PfxsdMxPackageNote, long PfxsdMxIndex, const QString& PfxsdMxPackageLeftNote,
                       const QString& PfxsdMxPackageRightNote);
// The row id is the twelfth argument, before the short and conversion notes.
[[nodiscard]] bool TPfxsdMx_Update(double PfxsdMxPfxsdId, long PfxsdMxSpId, double PfxsdMxPfj, double PfxsdMxSl,
                                   double PfxsdMxJe, double PfxsdMxCbj, double PfxsdMxCb, double PfxsdMxLr,
                                   const QString& PfxsdMxPackage, const QString& PfxsdMxPackageNote, long PfxsdMxIndex,
                                   double PfxsdMxId, const QString& PfxsdMxPackageLeftNote,
                                   const QString& PfxsdMxPackageRightNote);

// ---- sales order ----
double TXsdd_Addnew(const QString& XsddNum, long XsddKhId, long XsddYhfsId, long XsddDdztId, const QDateTime& XsddDate,
                    const QDateTime& XsddJhrq, long XsddYwyid, const QString& XsddBz, const QString& XsddJhdz, long XsddJls,
                    double XsddSlh, double XsddJeh, double XsddQtfy, double XsddZje, double XsddCbhj, double XsddLrhj,
                    double XsddZlr);
[[nodiscard]] bool TXsdd_Update(const QString& XsddNum, long XsddKhId, long XsddYhfsId, long XsddDdztId,
                                const QDateTime& XsddDate, const QDateTime& XsddJhrq, long XsddYwyid, const QString& XsddBz,
                                const QString& XsddJhdz, long XsddJls, double XsddSlh, double XsddJeh, double XsddQtfy,
                                double XsddZje, double XsddCbhj, double XsddLrhj, double XsddZlr, double XsddId);
// The line index is the eleventh argument.
double TXsddMx_Addnew(double XsddMxXsddId, long XsddMxSpId, double XsddMxDj, double XsddMxSl, double XsddMxJe,
                      double XsddMxCbj, double XsddMxCb, double XsddMxLr, const QString& XsddMxPackage,
                      const QString& XsddMxPackageNote, long XsddMxIndex, const QString& XsddMxPackageLeftNote,
                      const QString& XsddMxPackageRightNote);
// The line index is the eleventh argument, the row id the last.
[[nodiscard]] bool TXsddMx_Update(double XsddMxXsddId, long XsddMxSpId, double XsddMxDj, double XsddMxSl, double XsddMxJe,
                                  double XsddMxCbj, double XsddMxCb, double XsddMxLr, const QString& XsddMxPackage,
                                  const QString& XsddMxPackageNote, long XsddMxIndex,
                                  const QString& XsddMxPackageLeftNote, const QString& XsddMxPackageRightNote,
                                  double XsddMxId);

// ---- wholesale return ----
double TPfthd_Addnew(const QString& PfthdNum, long PfthdKhId, long PfthdCkId, long PfthdYhfsId, long PfthdJsfsId,
                     const QDateTime& PfthdDate, const QDateTime& PfthdJsqx, long PfthdYwyid, const QString& PfthdBz,
                     const QString& PfthdJsbz, long PfthdJls, double PfthdSlh, double PfthdJeh, double PfthdQtfy,
                     double PfthdZje);
[[nodiscard]] bool TPfthd_Update(const QString& PfthdNum, long PfthdKhId, long PfthdCkId, long PfthdYhfsId,
                                 long PfthdJsfsId, const QDateTime& PfthdDate, const QDateTime& PfthdJsqx, long PfthdYwyid,
                                 const QString& PfthdBz, const QString& PfthdJsbz, long PfthdJls, double PfthdSlh,
                                 double PfthdJeh, double PfthdQtfy, double PfthdZje, double PfthdId);
// The line index is the eighth argument.
double TPfthdMx_Addnew(double PfthdMxPfthdId, long PfthdMxSpId, double PfthdMxPfj, double PfthdMxSl, double PfthdMxJe,
                       const QString& PfthdMxPackage, const QString& PfthdMxPackageNote, long PfthdMxIndex,
                       const QString& PfthdMxPackageLeftNote, const QString& PfthdMxPackageRightNote);
// The row id is the ninth argument, before the short and conversion notes.
[[nodiscard]] bool TPfthdMx_Update(double PfthdMxPfthdId, long PfthdMxSpId, double PfthdMxPfj, double PfthdMxSl,
                                   double PfthdMxJe, const QString& PfthdMxPackage, const QString& PfthdMxPackageNote,
                                   long PfthdMxIndex, double PfthdMxId, const QString& PfthdMxPackageLeftNote,
                                   const QString& PfthdMxPackageRightNote);

// ---- sales quotation ----
double TXsbjd_Addnew(const QString& XsbjdNum, long XsbjdKhId, const QDateTime& XsbjdDate, long XsbjdYwyid,
                     const QString& XsbjdBz, long XsbjdJls);
[[nodiscard]] bool TXsbjd_Update(const QString& XsbjdNum, long XsbjdKhId, const QDateTime& XsbjdDate, long XsbjdYwyid,
                                 const QString& XsbjdBz, long XsbjdJls, double XsbjdId);
double TXsbjdMx_Addnew(double XsbjdMxXsbjdId, long XsbjdMxSpId, double XsbjdMxDj, long XsbjdMxIndex);
[[nodiscard]] bool TXsbjdMx_Update(double XsbjdMxXsbjdId, long XsbjdMxSpId, double XsbjdMxDj, long XsbjdMxIndex,
                                   double XsbjdMxId);
