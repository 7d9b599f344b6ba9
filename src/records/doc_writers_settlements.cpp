#include "doc_writers_settlements.h"
#include "writer.h"
#include <QHash>

namespace {

// The four settlements share one shape under their own stems: a header naming the
// supplier or customer, and lines naming the settled document.
struct SettlementShape {
    const char* stem;
    const char* partner;  // the header's supplier or customer column
    const char* settled;  // the line's settled document column
};
constexpr SettlementShape kShapes[] = {
    {"Cgjhjsd", "GysId", "CgjhdId"},
    {"Cgthjsd", "GysId", "CgthdId"},
    {"Pfxsjsd", "KhId", "PfxsdId"},
    {"Pfthjsd", "KhId", "PfthdId"},
};

std::vector<WriterDef> build()
{
    std::vector<WriterDef> v;
    for (const SettlementShape& k : kShapes) {
        const QString s = QLatin1String(k.stem);
        // Columns in the table's order; the header writers take the payment way before
        // the partner and the date before the salesman.
        const QStringList head{s + "Num", s + QLatin1String(k.partner), s + "ZffsId", s + "YwyId",
                               s + "Date", s + "Bz", s + "Jls", s + "Bcjshj"};
        const QStringList line{s + "Mx" + s + "Id", s + "Mx" + QLatin1String(k.settled), s + "MxJsje", s + "MxIndex"};
        v.push_back({"T" + s + "_Addnew", "T" + s, false, head});
        v.push_back({"T" + s + "_Update", "T" + s, true, head});
        v.push_back({"T" + s + "Mx_Addnew", "T" + s + "Mx", false, line});
        v.push_back({"T" + s + "Mx_Update", "T" + s + "Mx", true, line});
    }
    return v;
}

const WriterDef& def(const char* routine)
{
    return WriterIn(SettlementWriterDefs(), QLatin1String(routine));
}

} // namespace

const std::vector<WriterDef>& SettlementWriterDefs()
{
    static const std::vector<WriterDef> defs = build();
    return defs;
}

const WriterDef* FindSettlementWriter(const QString& routine)
{
    return FindWriterIn(SettlementWriterDefs(), routine);
}

double TCgjhjsd_Addnew(const QString& CgjhjsdNum, long CgjhjsdZffsId, long CgjhjsdGysId, const QDateTime& CgjhjsdDate,
                       long CgjhjsdYwyId, const QString& CgjhjsdBz, long CgjhjsdJls, double CgjhjsdBcjshj)
{
    return InsertRecord(def("TCgjhjsd_Addnew"), {WriterArg(CgjhjsdNum), WriterArg(CgjhjsdGysId), WriterArg(CgjhjsdZffsId), WriterArg(CgjhjsdYwyId), WriterArg(CgjhjsdDate), WriterArg(CgjhjsdBz), WriterArg(CgjhjsdJls), WriterArg(CgjhjsdBcjshj)});
}

bool TCgjhjsd_Update(const QString& CgjhjsdNum, long CgjhjsdZffsId, long CgjhjsdGysId, const QDateTime& CgjhjsdDate,
                     long CgjhjsdYwyId, const QString& CgjhjsdBz, long CgjhjsdJls, double CgjhjsdBcjshj, double CgjhjsdId)
{
    return UpdateRecord(def("TCgjhjsd_Update"), CgjhjsdId, {WriterArg(CgjhjsdNum), WriterArg(CgjhjsdGysId), WriterArg(CgjhjsdZffsId), WriterArg(CgjhjsdYwyId), WriterArg(CgjhjsdDate), WriterArg(CgjhjsdBz), WriterArg(CgjhjsdJls), WriterArg(CgjhjsdBcjshj)});
}

double TCgjhjsdMx_Addnew(double CgjhjsdMxCgjhjsdId, double CgjhjsdMxCgjhdId, double CgjhjsdMxJsje, long CgjhjsdMxIndex)
{
    return InsertRecord(def("TCgjhjsdMx_Addnew"), {WriterArg(CgjhjsdMxCgjhjsdId), WriterArg(CgjhjsdMxCgjhdId), WriterArg(CgjhjsdMxJsje), WriterArg(CgjhjsdMxIndex)});
}

bool TCgjhjsdMx_Update(double CgjhjsdMxCgjhjsdId, double CgjhjsdMxCgjhdId, double CgjhjsdMxJsje, long CgjhjsdMxIndex,
                       double CgjhjsdMxId)
{
    return UpdateRecord(def("TCgjhjsdMx_Update"), CgjhjsdMxId, {WriterArg(CgjhjsdMxCgjhjsdId), WriterArg(CgjhjsdMxCgjhdId), WriterArg(CgjhjsdMxJsje), WriterArg(CgjhjsdMxIndex)});
}

double TCgthjsd_Addnew(const QString& CgthjsdNum, long CgthjsdZffsId, long CgthjsdGysId, const QDateTime& CgthjsdDate,
                       long CgthjsdYwyId, const QString& CgthjsdBz, long CgthjsdJls, double CgthjsdBcjshj)
{
    return InsertRecord(def("TCgthjsd_Addnew"), {WriterArg(CgthjsdNum), WriterArg(CgthjsdGysId), WriterArg(CgthjsdZffsId), WriterArg(CgthjsdYwyId), WriterArg(CgthjsdDate), WriterArg(CgthjsdBz), WriterArg(CgthjsdJls), WriterArg(CgthjsdBcjshj)});
}

bool TCgthjsd_Update(const QString& CgthjsdNum, long CgthjsdZffsId, long CgthjsdGysId, const QDateTime& CgthjsdDate,
                     long CgthjsdYwyId, const QString& CgthjsdBz, long CgthjsdJls, double CgthjsdBcjshj, double CgthjsdId)
{
    return UpdateRecord(def("TCgthjsd_Update"), CgthjsdId, {WriterArg(CgthjsdNum), WriterArg(CgthjsdGysId), WriterArg(CgthjsdZffsId), WriterArg(CgthjsdYwyId), WriterArg(CgthjsdDate), WriterArg(CgthjsdBz), WriterArg(CgthjsdJls), WriterArg(CgthjsdBcjshj)});
}

double TCgthjsdMx_Addnew(double CgthjsdMxCgthjsdId, double CgthjsdMxCgthdId, double CgthjsdMxJsje, long CgthjsdMxIndex)
{
    return InsertRecord(def("TCgthjsdMx_Addnew"), {WriterArg(CgthjsdMxCgthjsdId), WriterArg(CgthjsdMxCgthdId), WriterArg(CgthjsdMxJsje), WriterArg(CgthjsdMxIndex)});
}

bool TCgthjsdMx_Update(double CgthjsdMxCgthjsdId, double CgthjsdMxCgthdId, double CgthjsdMxJsje, long CgthjsdMxIndex,
                       double CgthjsdMxId)
{
    return UpdateRecord(def("TCgthjsdMx_Update"), CgthjsdMxId, {WriterArg(CgthjsdMxCgthjsdId), WriterArg(CgthjsdMxCgthdId), WriterArg(CgthjsdMxJsje), WriterArg(CgthjsdMxIndex)});
}

double TPfxsjsd_Addnew(const QString& PfxsjsdNum, long PfxsjsdZffsId, long PfxsjsdKhId, const QDateTime& PfxsjsdDate,
                       long PfxsjsdYwyId, const QString& PfxsjsdBz, long PfxsjsdJls, double PfxsjsdBcjshj)
{
    return InsertRecord(def("TPfxsjsd_Addnew"), {WriterArg(PfxsjsdNum), WriterArg(PfxsjsdKhId), WriterArg(PfxsjsdZffsId), WriterArg(PfxsjsdYwyId), WriterArg(PfxsjsdDate), WriterArg(PfxsjsdBz), WriterArg(PfxsjsdJls), WriterArg(PfxsjsdBcjshj)});
}

bool TPfxsjsd_Update(const QString& PfxsjsdNum, long PfxsjsdZffsId, long PfxsjsdKhId, const QDateTime& PfxsjsdDate,
                     long PfxsjsdYwyId, const QString& PfxsjsdBz, long PfxsjsdJls, double PfxsjsdBcjshj, double PfxsjsdId)
{
    return UpdateRecord(def("TPfxsjsd_Update"), PfxsjsdId, {WriterArg(PfxsjsdNum), WriterArg(PfxsjsdKhId), WriterArg(PfxsjsdZffsId), WriterArg(PfxsjsdYwyId), WriterArg(PfxsjsdDate), WriterArg(PfxsjsdBz), WriterArg(PfxsjsdJls), WriterArg(PfxsjsdBcjshj)});
}

double TPfxsjsdMx_Addnew(double PfxsjsdMxPfxsjsdId, double PfxsjsdMxPfxsdId, double PfxsjsdMxJsje, long PfxsjsdMxIndex)
{
    return InsertRecord(def("TPfxsjsdMx_Addnew"), {WriterArg(PfxsjsdMxPfxsjsdId), WriterArg(PfxsjsdMxPfxsdId), WriterArg(PfxsjsdMxJsje), WriterArg(PfxsjsdMxIndex)});
}

bool TPfxsjsdMx_Update(double PfxsjsdMxPfxsjsdId, double PfxsjsdMxPfxsdId, double PfxsjsdMxJsje, long PfxsjsdMxIndex,
                       double PfxsjsdMxId)
{
    return UpdateRecord(def("TPfxsjsdMx_Update"), PfxsjsdMxId, {WriterArg(PfxsjsdMxPfxsjsdId), WriterArg(PfxsjsdMxPfxsdId), WriterArg(PfxsjsdMxJsje), WriterArg(PfxsjsdMxIndex)});
}

double TPfthjsd_Addnew(const QString& PfthjsdNum, long PfthjsdZffsId, long PfthjsdKhId, const QDateTime& PfthjsdDate,
                       long PfthjsdYwyId, const QString& PfthjsdBz, long PfthjsdJls, double PfthjsdBcjshj)
{
    return InsertRecord(def("TPfthjsd_Addnew"), {WriterArg(PfthjsdNum), WriterArg(PfthjsdKhId), WriterArg(PfthjsdZffsId), WriterArg(PfthjsdYwyId), WriterArg(PfthjsdDate), WriterArg(PfthjsdBz), WriterArg(PfthjsdJls), WriterArg(PfthjsdBcjshj)});
}

bool TPfthjsd_Update(const QString& PfthjsdNum, long PfthjsdZffsId, long PfthjsdKhId, const QDateTime& PfthjsdDate,
                     long PfthjsdYwyId, const QString& PfthjsdBz, long PfthjsdJls, double PfthjsdBcjshj, double PfthjsdId)
{
    return UpdateRecord(def("TPfthjsd_Update"), PfthjsdId, {WriterArg(PfthjsdNum), WriterArg(PfthjsdKhId), WriterArg(PfthjsdZffsId), WriterArg(PfthjsdYwyId), WriterArg(PfthjsdDate), WriterArg(PfthjsdBz), WriterArg(PfthjsdJls), WriterArg(PfthjsdBcjshj)});
}

double TPfthjsdMx_Addnew(double PfthjsdMxPfthjsdId, double PfthjsdMxPfthdId, double PfthjsdMxJsje, long PfthjsdMxIndex)
{
    return InsertRecord(def("TPfthjsdMx_Addnew"), {WriterArg(PfthjsdMxPfthjsdId), WriterArg(PfthjsdMxPfthdId), WriterArg(PfthjsdMxJsje), WriterArg(PfthjsdMxIndex)});
}

bool TPfthjsdMx_Update(double PfthjsdMxPfthjsdId, double PfthjsdMxPfthdId, double PfthjsdMxJsje, long PfthjsdMxIndex,
                       double PfthjsdMxId)
{
    return UpdateRecord(def("TPfthjsdMx_Update"), PfthjsdMxId, {WriterArg(PfthjsdMxPfthjsdId), WriterArg(PfthjsdMxPfthdId), WriterArg(PfthjsdMxJsje), WriterArg(PfthjsdMxIndex)});
}
