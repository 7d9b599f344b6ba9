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

// A header's values in the table's order (build above): the partner before the
// payment way, as every settlement's writers take them the other way round.
QVariantList headValues(const QString& num, long zffsId, long partnerId, const QDateTime& date, long ywyId, const QString& bz,
                        long jls, double bcjshj)
{
    return {WriterArg(num), WriterArg(partnerId), WriterArg(zffsId), WriterArg(ywyId), WriterArg(date), WriterArg(bz),
            WriterArg(jls), WriterArg(bcjshj)};
}

// A line's values: the settlement, the settled document, the amount, the line's place.
QVariantList lineValues(double settlementId, double settledId, double jsje, long index)
{
    return {WriterArg(settlementId), WriterArg(settledId), WriterArg(jsje), WriterArg(index)};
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
    return InsertRecord(def("TCgjhjsd_Addnew"), headValues(CgjhjsdNum, CgjhjsdZffsId, CgjhjsdGysId, CgjhjsdDate, CgjhjsdYwyId, CgjhjsdBz, CgjhjsdJls, CgjhjsdBcjshj));
}

bool TCgjhjsd_Update(const QString& CgjhjsdNum, long CgjhjsdZffsId, long CgjhjsdGysId, const QDateTime& CgjhjsdDate,
                     long CgjhjsdYwyId, const QString& CgjhjsdBz, long CgjhjsdJls, double CgjhjsdBcjshj, double CgjhjsdId)
{
    return UpdateRecord(def("TCgjhjsd_Update"), CgjhjsdId, headValues(CgjhjsdNum, CgjhjsdZffsId, CgjhjsdGysId, CgjhjsdDate, CgjhjsdYwyId, CgjhjsdBz, CgjhjsdJls, CgjhjsdBcjshj));
}

double TCgjhjsdMx_Addnew(double CgjhjsdMxCgjhjsdId, double CgjhjsdMxCgjhdId, double CgjhjsdMxJsje, long CgjhjsdMxIndex)
{
    return InsertRecord(def("TCgjhjsdMx_Addnew"), lineValues(CgjhjsdMxCgjhjsdId, CgjhjsdMxCgjhdId, CgjhjsdMxJsje, CgjhjsdMxIndex));
}

bool TCgjhjsdMx_Update(double CgjhjsdMxCgjhjsdId, double CgjhjsdMxCgjhdId, double CgjhjsdMxJsje, long CgjhjsdMxIndex,
                       double CgjhjsdMxId)
{
    return UpdateRecord(def("TCgjhjsdMx_Update"), CgjhjsdMxId, lineValues(CgjhjsdMxCgjhjsdId, CgjhjsdMxCgjhdId, CgjhjsdMxJsje, CgjhjsdMxIndex));
}

double TCgthjsd_Addnew(const QString& CgthjsdNum, long CgthjsdZffsId, long CgthjsdGysId, const QDateTime& CgthjsdDate,
                       long CgthjsdYwyId, const QString& CgthjsdBz, long CgthjsdJls, double CgthjsdBcjshj)
{
    return InsertRecord(def("TCgthjsd_Addnew"), headValues(CgthjsdNum, CgthjsdZffsId, CgthjsdGysId, CgthjsdDate, CgthjsdYwyId, CgthjsdBz, CgthjsdJls, CgthjsdBcjshj));
}

bool TCgthjsd_Update(const QString& CgthjsdNum, long CgthjsdZffsId, long CgthjsdGysId, const QDateTime& CgthjsdDate,
                     long CgthjsdYwyId, const QString& CgthjsdBz, long CgthjsdJls, double CgthjsdBcjshj, double CgthjsdId)
{
    return UpdateRecord(def("TCgthjsd_Update"), CgthjsdId, headValues(CgthjsdNum, CgthjsdZffsId, CgthjsdGysId, CgthjsdDate, CgthjsdYwyId, CgthjsdBz, CgthjsdJls, CgthjsdBcjshj));
}

double TCgthjsdMx_Addnew(double CgthjsdMxCgthjsdId, double CgthjsdMxCgthdId, double CgthjsdMxJsje, long CgthjsdMxIndex)
{
    return InsertRecord(def("TCgthjsdMx_Addnew"), lineValues(CgthjsdMxCgthjsdId, CgthjsdMxCgthdId, CgthjsdMxJsje, CgthjsdMxIndex));
}

bool TCgthjsdMx_Update(double CgthjsdMxCgthjsdId, double CgthjsdMxCgthdId, double CgthjsdMxJsje, long CgthjsdMxIndex,
                       double CgthjsdMxId)
{
    return UpdateRecord(def("TCgthjsdMx_Update"), CgthjsdMxId, lineValues(CgthjsdMxCgthjsdId, CgthjsdMxCgthdId, CgthjsdMxJsje, CgthjsdMxIndex));
}

double TPfxsjsd_Addnew(const QString& PfxsjsdNum, long PfxsjsdZffsId, long PfxsjsdKhId, const QDateTime& PfxsjsdDate,
                       long PfxsjsdYwyId, const QString& PfxsjsdBz, long PfxsjsdJls, double PfxsjsdBcjshj)
{
    return InsertRecord(def("TPfxsjsd_Addnew"), headValues(PfxsjsdNum, PfxsjsdZffsId, PfxsjsdKhId, PfxsjsdDate, PfxsjsdYwyId, PfxsjsdBz, PfxsjsdJls, PfxsjsdBcjshj));
}

bool TPfxsjsd_Update(const QString& PfxsjsdNum, long PfxsjsdZffsId, long PfxsjsdKhId, const QDateTime& PfxsjsdDate,
                     long PfxsjsdYwyId, const QString& PfxsjsdBz, long PfxsjsdJls, double PfxsjsdBcjshj, double PfxsjsdId)
{
    return UpdateRecord(def("TPfxsjsd_Update"), PfxsjsdId, headValues(PfxsjsdNum, PfxsjsdZffsId, PfxsjsdKhId, PfxsjsdDate, PfxsjsdYwyId, PfxsjsdBz, PfxsjsdJls, PfxsjsdBcjshj));
}

double TPfxsjsdMx_Addnew(double PfxsjsdMxPfxsjsdId, double PfxsjsdMxPfxsdId, double PfxsjsdMxJsje, long PfxsjsdMxIndex)
{
    return InsertRecord(def("TPfxsjsdMx_Addnew"), lineValues(PfxsjsdMxPfxsjsdId, PfxsjsdMxPfxsdId, PfxsjsdMxJsje, PfxsjsdMxIndex));
}

bool TPfxsjsdMx_Update(double PfxsjsdMxPfxsjsdId, double PfxsjsdMxPfxsdId, double PfxsjsdMxJsje, long PfxsjsdMxIndex,
                       double PfxsjsdMxId)
{
    return UpdateRecord(def("TPfxsjsdMx_Update"), PfxsjsdMxId, lineValues(PfxsjsdMxPfxsjsdId, PfxsjsdMxPfxsdId, PfxsjsdMxJsje, PfxsjsdMxIndex));
}

double TPfthjsd_Addnew(const QString& PfthjsdNum, long PfthjsdZffsId, long PfthjsdKhId, const QDateTime& PfthjsdDate,
                       long PfthjsdYwyId, const QString& PfthjsdBz, long PfthjsdJls, double PfthjsdBcjshj)
{
    return InsertRecord(def("TPfthjsd_Addnew"), headValues(PfthjsdNum, PfthjsdZffsId, PfthjsdKhId, PfthjsdDate, PfthjsdYwyId, PfthjsdBz, PfthjsdJls, PfthjsdBcjshj));
}

bool TPfthjsd_Update(const QString& PfthjsdNum, long PfthjsdZffsId, long PfthjsdKhId, const QDateTime& PfthjsdDate,
                     long PfthjsdYwyId, const QString& PfthjsdBz, long PfthjsdJls, double PfthjsdBcjshj, double PfthjsdId)
{
    return UpdateRecord(def("TPfthjsd_Update"), PfthjsdId, headValues(PfthjsdNum, PfthjsdZffsId, PfthjsdKhId, PfthjsdDate, PfthjsdYwyId, PfthjsdBz, PfthjsdJls, PfthjsdBcjshj));
}

double TPfthjsdMx_Addnew(double PfthjsdMxPfthjsdId, double PfthjsdMxPfthdId, double PfthjsdMxJsje, long PfthjsdMxIndex)
{
    return InsertRecord(def("TPfthjsdMx_Addnew"), lineValues(PfthjsdMxPfthjsdId, PfthjsdMxPfthdId, PfthjsdMxJsje, PfthjsdMxIndex));
}

bool TPfthjsdMx_Update(double PfthjsdMxPfthjsdId, double PfthjsdMxPfthdId, double PfthjsdMxJsje, long PfthjsdMxIndex,
                       double PfthjsdMxId)
{
    return UpdateRecord(def("TPfthjsdMx_Update"), PfthjsdMxId, lineValues(PfthjsdMxPfthjsdId, PfthjsdMxPfthdId, PfthjsdMxJsje, PfthjsdMxIndex));
}
