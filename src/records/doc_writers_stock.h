/*
 * Declares the functions that write single rows of six stock documents, each kept as a header row
 * plus line rows. A document is stored by inserting its header first and passing the returned id
 * as the first argument of every line insert, which ties the lines to it. An update takes the
 * insert's arguments again, with the id of the row to change added at the end. Ids travel as
 * double, like quantities and amounts, so the compiler can't tell them apart and argument order
 * needs care. The two functions at the top give access to the list that describes these writers.
 */
#pragma once
// Record writers of the stock documents: warehouse transfer, price adjustment, other
// stock-out and stock-in, goods assembly and goods splitting.  They store what they
// are given and move no stock.  Insert writers return the new row's id and raise on a
// failure; update writers return true once the row is stored and false after the
// failure has been reported.
#include "records/writer.h"
#include <QDateTime>
#include <QString>
#include <vector>

// Every stock document writer: routine, table, columns in the order it sets them.
const std::vector<WriterDef>& StockDocWriterDefs();
// Gives a pointer where the list above gives a reference, so test the result before reading
// through it.
const WriterDef* FindStockDocWriter(const QString& routine);  // without regard to case

// ---- warehouse transfer ----
double TDkd_Addnew(const QString& DkdNum, long DkdOutCkId, long DkdInCkId, const QDateTime& DkdDate, long DkdYwyid,
                   const QString& DkdBz, long DkdJls, double DkdSlh);
// DkdOutCkId comes before DkdInCkId and both are long: swapped ids still compile and would store
// the transfer in the opposite direction. DkdId only picks the row.
[[nodiscard]] bool TDkd_Update(const QString& DkdNum, long DkdOutCkId, long DkdInCkId, const QDateTime& DkdDate,
                               long DkdYwyid, const QString& DkdBz, long DkdJls, double DkdSlh, double DkdId);
// The line index is the sixth argument.
double TDkdMx_Addnew(double DkdMxDkdId, long DkdMxSpId, double DkdMxSl, const QString& DkdMxPackage,
                     const QString& DkdMxPackageNote, long DkdMxIndex, const QString& DkdMxPackageLeftNote,
                     const QString& DkdMxPackageRightNote);
// The line index is the sixth argument, the row id the last.
[[nodiscard]] bool TDkdMx_Update(double DkdMxDkdId, long DkdMxSpId, double DkdMxSl, const QString& DkdMxPackage,
                                 const QString& DkdMxPackageNote, long DkdMxIndex, const QString& DkdMxPackageLeftNote,
                                 const QString& DkdMxPackageRightNote, double DkdMxId);

// ---- price adjustment (its lines are never rewritten) ----
double TTjd_Addnew(const QString& TjdNum, long TjdTjyyId, const QDateTime& TjdDate, long TjdYwyid, const QString& TjdBz,
                   long TjdJls, double TjdYkcjehj, double TjdXkcjehj, double TjdTzjehj);
// Writes the header row only. The three totals and TjdId are four doubles in a row, so a swapped
// pair compiles without a warning. The totals are stored as passed; the caller has to keep them in
// step with the lines already saved.
[[nodiscard]] bool TTjd_Update(const QString& TjdNum, long TjdTjyyId, const QDateTime& TjdDate, long TjdYwyid,
                               const QString& TjdBz, long TjdJls, double TjdYkcjehj, double TjdXkcjehj, double TjdTzjehj,
                               double TjdId);
// The line index is the twenty-third argument, before the old price date.
double TTjdMx_Addnew(double TjdMxTjdId, long TjdMxSpId, double TjdMxSpPfjOld, double TjdMxSpPfjNew, double TjdMxSpPfj2Old,
                     double TjdMxSpPfj2New, double TjdMxSpPfj3Old, double TjdMxSpPfj3New, double TjdMxSpPfj4Old,
                     double TjdMxSpPfj4New, double TjdMxSpPfj5Old, double TjdMxSpPfj5New, double TjdMxSpLsjOld,
                     double TjdMxSpLsjNew, double TjdMxSpJhjOld, double TjdMxSpJhjNew, double TjdMxSpKc,
                     double TjdMxSpCbjOld, double TjdMxSpCbjNew, double TjdMxSpJeOld, double TjdMxSpJeNew,
                     double TjdMxTzje, long TjdMxIndex, const QDateTime& TjdMxSpTjDateOld);

// ---- other stock-out ----
double TQtccd_Addnew(const QString& QtccdNum, long QtccdCkId, long QtccdQtccyyId, const QDateTime& QtccdDate,
                     long QtccdYwyid, const QString& QtccdBz, long QtccdJls, double QtccdSlh, double QtccdJeh);
// QtccdCkId and QtccdQtccyyId are neighbouring longs, and QtccdSlh, QtccdJeh and QtccdId are
// neighbouring doubles, so check their order at each call. Lines are not touched here: they go
// through the TQtccdMx writers.
[[nodiscard]] bool TQtccd_Update(const QString& QtccdNum, long QtccdCkId, long QtccdQtccyyId, const QDateTime& QtccdDate,
                                 long QtccdYwyid, const QString& QtccdBz, long QtccdJls, double QtccdSlh, double QtccdJeh,
                                 double QtccdId);
// The line index is the eighth argument.
double TQtccdMx_Addnew(double QtccdMxQtccdId, long QtccdMxSpId, double QtccdMxCbj, double QtccdMxSl, double QtccdMxJe,
                       const QString& QtccdMxPackage, const QString& QtccdMxPackageNote, long QtccdMxIndex,
                       const QString& QtccdMxPackageLeftNote, const QString& QtccdMxPackageRightNote);
// The line index is the eighth argument, the row id the last.
[[nodiscard]] bool TQtccdMx_Update(double QtccdMxQtccdId, long QtccdMxSpId, double QtccdMxCbj, double QtccdMxSl,
                                   double QtccdMxJe, const QString& QtccdMxPackage, const QString& QtccdMxPackageNote,
                                   long QtccdMxIndex, const QString& QtccdMxPackageLeftNote,
                                   const QString& QtccdMxPackageRightNote, double QtccdMxId);

// ---- other stock-in ----
double TQtjcd_Addnew(const QString& QtjcdNum, long QtjcdCkId, long QtjcdQtjcyyId, const QDateTime& QtjcdDate,
                     long QtjcdYwyid, const QString& QtjcdBz, long QtjcdJls, double QtjcdSlh, double QtjcdJeh);
// Has the same parameter types in the same order as TQtccd_Update. Calling the wrong one of the
// two compiles, and only the function name decides which document table is written.
[[nodiscard]] bool TQtjcd_Update(const QString& QtjcdNum, long QtjcdCkId, long QtjcdQtjcyyId, const QDateTime& QtjcdDate,
                                 long QtjcdYwyid, const QString& QtjcdBz, long QtjcdJls, double QtjcdSlh, double QtjcdJeh,
                                 double QtjcdId);
// QtjcdMxQtjcdId is the id that TQtjcd_Addnew returned, so the header has to be stored first. The
// index sits between the two pairs of package texts, unlike the stock-take lines, where it comes
// after all four.
double TQtjcdMx_Addnew(double QtjcdMxQtjcdId, long QtjcdMxSpId, double QtjcdMxCbj, double QtjcdMxSl, double QtjcdMxJe,
                       const QString& QtjcdMxPackage, const QString& QtjcdMxPackageNote, long QtjcdMxIndex,
                       const QString& QtjcdMxPackageLeftNote, const QString& QtjcdMxPackageRightNote);
// Two ids of type double frame the call: the owning document first, the line's own row last. For
// line row 512 of document 40 the call begins with 40 and ends with 512. No argument has a
// default, so unchanged values must be passed again as well.
[[nodiscard]] bool TQtjcdMx_Update(double QtjcdMxQtjcdId, long QtjcdMxSpId, double QtjcdMxCbj, double QtjcdMxSl,
                                   double QtjcdMxJe, const QString& QtjcdMxPackage, const QString& QtjcdMxPackageNote,
                                   long QtjcdMxIndex, const QString& QtjcdMxPackageLeftNote,
                                   const QString& QtjcdMxPackageRightNote, double QtjcdMxId);

// ---- goods assembly ----
double TSpzzd_Addnew(const QString& SpzzdNum, long SpzzdCkId, const QDateTime& SpzzdDate, long SpzzdYwyid,
                     const QString& SpzzdBz, long SpzzdJls, double SpzzdSlh, double SpzzdJeh, double SpzzdJec,
                     long SpzzdSpId, double SpzzdCbj, double SpzzdSl, double SpzzdJe, const QString& SpzzdPackage,
                     const QString& SpzzdPackageNote, const QString& SpzzdPackageLeftNote,
                     const QString& SpzzdPackageRightNote);
// This header carries a goods entry of its own, from SpzzdSpId to the four package texts, besides
// the document figures before it. Keep SpzzdSlh and SpzzdJeh apart from SpzzdSl and SpzzdJe: all
// are doubles and differ by one letter. The insert's seventeen arguments are followed by SpzzdId
// as the eighteenth.
[[nodiscard]] bool TSpzzd_Update(const QString& SpzzdNum, long SpzzdCkId, const QDateTime& SpzzdDate, long SpzzdYwyid,
                                 const QString& SpzzdBz, long SpzzdJls, double SpzzdSlh, double SpzzdJeh, double SpzzdJec,
                                 long SpzzdSpId, double SpzzdCbj, double SpzzdSl, double SpzzdJe,
                                 const QString& SpzzdPackage, const QString& SpzzdPackageNote,
                                 const QString& SpzzdPackageLeftNote, const QString& SpzzdPackageRightNote,
                                 double SpzzdId);
// Stores one line; the goods entry held in the header is not passed here. A failure raises, so in
// a caller's loop an error at the third line skips the fourth and later ones unless the caller
// catches it.
double TSpzzdMx_Addnew(double SpzzdMxSpzzdId, long SpzzdMxSpId, double SpzzdMxCbj, double SpzzdMxSl, double SpzzdMxJe,
                       const QString& SpzzdMxPackage, const QString& SpzzdMxPackageNote, long SpzzdMxIndex,
                       const QString& SpzzdMxPackageLeftNote, const QString& SpzzdMxPackageRightNote);
// Reports failure by its result and not by raising, so a loop over lines runs on after a failed
// row unless each result is tested. That is what [[nodiscard]] guards: a dropped result draws a
// compiler warning.
[[nodiscard]] bool TSpzzdMx_Update(double SpzzdMxSpzzdId, long SpzzdMxSpId, double SpzzdMxCbj, double SpzzdMxSl,
                                   double SpzzdMxJe, const QString& SpzzdMxPackage, const QString& SpzzdMxPackageNote,
                                   long SpzzdMxIndex, const QString& SpzzdMxPackageLeftNote,
                                   const QString& SpzzdMxPackageRightNote, double SpzzdMxId);

// ---- goods splitting ----
double TSpcld_Addnew(const QString& SpcldNum, long SpcldCkId, const QDateTime& SpcldDate, long SpcldYwyid,
                     const QString& SpcldBz, long SpcldJls, double SpcldSlh, double SpcldJeh, double SpcldJec,
                     long SpcldSpId, double SpcldCbj, double SpcldSl, double SpcldJe, const QString& SpcldPackage,
                     const QString& SpcldPackageNote, const QString& SpcldPackageLeftNote,
                     const QString& SpcldPackageRightNote);
// Matches TSpzzd_Update type for type, so a mix-up of assembly and splitting is not caught at
// compile time. As there, the header's own goods entry and the document figures are separate
// arguments, and both have to be supplied on every update.
[[nodiscard]] bool TSpcld_Update(const QString& SpcldNum, long SpcldCkId, const QDateTime& SpcldDate, long SpcldYwyid,
                                 const QString& SpcldBz, long SpcldJls, double SpcldSlh, double SpcldJeh, double SpcldJec,
                                 long SpcldSpId, double SpcldCbj, double SpcldSl, double SpcldJe,
                                 const QString& SpcldPackage, const QString& SpcldPackageNote,
                                 const QString& SpcldPackageLeftNote, const QString& SpcldPackageRightNote,
                                 double SpcldId);
// The returned id is the only handle on the new row that this call gives; keep it if the line may
// be changed later, since TSpcldMx_Update needs it as its last argument.
double TSpcldMx_Addnew(double SpcldMxSpcldId, long SpcldMxSpId, double SpcldMxCbj, double SpcldMxSl, double SpcldMxJe,
                       const QString& SpcldMxPackage, const QString& SpcldMxPackageNote, long SpcldMxIndex,
                       const QString& SpcldMxPackageLeftNote, const QString& SpcldMxPackageRightNote);
// SpcldMxSpcldId is among the values given for the row, while SpcldMxId says which row. Mixing
// them up compiles, as both are doubles.
[[nodiscard]] bool TSpcldMx_Update(double SpcldMxSpcldId, long SpcldMxSpId, double SpcldMxCbj, double SpcldMxSl,
                                   double SpcldMxJe, const QString& SpcldMxPackage, const QString& SpcldMxPackageNote,
                                   long SpcldMxIndex, const QString& SpcldMxPackageLeftNote,
                                   const QString& SpcldMxPackageRightNote, double SpcldMxId);
