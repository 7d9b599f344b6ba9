#pragma once
// Record writers of the settlements: purchase receipt and purchase return settlements,
// wholesale sale and wholesale return settlements.  They record a settlement only; the
// settled documents' paid and owed amounts are moved by the callers.  Insert writers
// return the new row's id and raise on a failure; update writers return true once the
// row is stored and false after the failure has been reported.
//
// The header writers take the payment way before the supplier or customer and the
// date before the salesman, unlike the column order.
#include "records/writer.h"
#include "platform/registryfaults.h"
#include <QStringList>
#include <span>
#include <QDateTime>
#include <QString>
#include <vector>

// The one shape the four settlements' writers are built of, under each one's stem.
struct SettlementWriterShape {
    const char* stem;     // the settlement's stem ("Cgjhjsd")
    const char* partner;  // the header's supplier or customer column ("GysId")
    const char* settled;  // the line's settled document column ("CgjhdId")
    registryfaults::Where where = {};
};
// The shapes as written, each with its line.
std::span<const SettlementWriterShape> SettlementWriterShapes();
// What of the shapes disagrees with the kinds (DocKinds()): a partner column not of the
// settlement's partner, a settled column not of the kind it settles; one text a fault,
// naming the shape's line and the column it should name.  The build, the start and
// every test program run it.
QStringList SettlementWriterShapeFaults(std::span<const SettlementWriterShape> shapes);

// Every settlement writer: routine, table, columns in the order it sets them.
const std::vector<WriterDef>& SettlementWriterDefs();
const WriterDef* FindSettlementWriter(const QString& routine);  // without regard to case

// ---- purchase receipt settlement ----
double TCgjhjsd_Addnew(const QString& CgjhjsdNum, long CgjhjsdZffsId, long CgjhjsdGysId, const QDateTime& CgjhjsdDate,
                       long CgjhjsdYwyId, const QString& CgjhjsdBz, long CgjhjsdJls, double CgjhjsdBcjshj);
[[nodiscard]] bool TCgjhjsd_Update(const QString& CgjhjsdNum, long CgjhjsdZffsId, long CgjhjsdGysId,
                                   const QDateTime& CgjhjsdDate, long CgjhjsdYwyId, const QString& CgjhjsdBz,
                                   long CgjhjsdJls, double CgjhjsdBcjshj, double CgjhjsdId);
double TCgjhjsdMx_Addnew(double CgjhjsdMxCgjhjsdId, double CgjhjsdMxCgjhdId, double CgjhjsdMxJsje, long CgjhjsdMxIndex);
[[nodiscard]] bool TCgjhjsdMx_Update(double CgjhjsdMxCgjhjsdId, double CgjhjsdMxCgjhdId, double CgjhjsdMxJsje,
                                     long CgjhjsdMxIndex, double CgjhjsdMxId);

// ---- purchase return settlement ----
double TCgthjsd_Addnew(const QString& CgthjsdNum, long CgthjsdZffsId, long CgthjsdGysId, const QDateTime& CgthjsdDate,
                       long CgthjsdYwyId, const QString& CgthjsdBz, long CgthjsdJls, double CgthjsdBcjshj);
[[nodiscard]] bool TCgthjsd_Update(const QString& CgthjsdNum, long CgthjsdZffsId, long CgthjsdGysId,
                                   const QDateTime& CgthjsdDate, long CgthjsdYwyId, const QString& CgthjsdBz,
                                   long CgthjsdJls, double CgthjsdBcjshj, double CgthjsdId);
double TCgthjsdMx_Addnew(double CgthjsdMxCgthjsdId, double CgthjsdMxCgthdId, double CgthjsdMxJsje, long CgthjsdMxIndex);
[[nodiscard]] bool TCgthjsdMx_Update(double CgthjsdMxCgthjsdId, double CgthjsdMxCgthdId, double CgthjsdMxJsje,
                                     long CgthjsdMxIndex, double CgthjsdMxId);

// ---- wholesale sale settlement ----
double TPfxsjsd_Addnew(const QString& PfxsjsdNum, long PfxsjsdZffsId, long PfxsjsdKhId, const QDateTime& PfxsjsdDate,
                       long PfxsjsdYwyId, const QString& PfxsjsdBz, long PfxsjsdJls, double PfxsjsdBcjshj);
[[nodiscard]] bool TPfxsjsd_Update(const QString& PfxsjsdNum, long PfxsjsdZffsId, long PfxsjsdKhId,
                                   const QDateTime& PfxsjsdDate, long PfxsjsdYwyId, const QString& PfxsjsdBz,
                                   long PfxsjsdJls, double PfxsjsdBcjshj, double PfxsjsdId);
double TPfxsjsdMx_Addnew(double PfxsjsdMxPfxsjsdId, double PfxsjsdMxPfxsdId, double PfxsjsdMxJsje, long PfxsjsdMxIndex);
[[nodiscard]] bool TPfxsjsdMx_Update(double PfxsjsdMxPfxsjsdId, double PfxsjsdMxPfxsdId, double PfxsjsdMxJsje,
                                     long PfxsjsdMxIndex, double PfxsjsdMxId);

// ---- wholesale return settlement ----
double TPfthjsd_Addnew(const QString& PfthjsdNum, long PfthjsdZffsId, long PfthjsdKhId, const QDateTime& PfthjsdDate,
                       long PfthjsdYwyId, const QString& PfthjsdBz, long PfthjsdJls, double PfthjsdBcjshj);
[[nodiscard]] bool TPfthjsd_Update(const QString& PfthjsdNum, long PfthjsdZffsId, long PfthjsdKhId,
                                   const QDateTime& PfthjsdDate, long PfthjsdYwyId, const QString& PfthjsdBz,
                                   long PfthjsdJls, double PfthjsdBcjshj, double PfthjsdId);
double TPfthjsdMx_Addnew(double PfthjsdMxPfthjsdId, double PfthjsdMxPfthdId, double PfthjsdMxJsje, long PfthjsdMxIndex);
[[nodiscard]] bool TPfthjsdMx_Update(double PfthjsdMxPfthjsdId, double PfthjsdMxPfthdId, double PfthjsdMxJsje,
                                     long PfthjsdMxIndex, double PfthjsdMxId);
