/*
 * Stores settlement headers and their lines for four document kinds, building table, routine and
 * column names from one small shape per kind. The shapes are expanded once into a shared, constant
 * list of writer definitions. A public writer finds its definition by routine name, puts its
 * arguments into column order through a common helper, and hands both to InsertRecord or
 * UpdateRecord. Values and columns are matched by position, so the helpers and the column lists
 * must change together. A registered check compares the shapes with the document kinds and the
 * definitions with the schema.
 */
#include "doc_writers_settlements.h"
#include "writer.h"
#include "dockinds.h"
#include "platform/registryfaults.h"
#include <QHash>

namespace {

// A shape with the line it is written on, which the shapes' check names.
constexpr SettlementWriterShape ShapeRow(SettlementWriterShape s, registryfaults::Where where = registryfaults::Where::Here())
{
    // The place is a default argument, so it is evaluated anew for each call and belongs to the
    // row being written. Taken inside this body it could not tell one row from another.
    return registryfaults::Placed(s, where);
}

// The four settlements share one shape under their own stems: a header naming the
// supplier or customer, and lines naming the settled document.
constexpr SettlementWriterShape kShapes[] = {
    ShapeRow({"Cgjhjsd", "GysId", "CgjhdId"}),
    ShapeRow({"Cgthjsd", "GysId", "CgthdId"}),
    ShapeRow({"Pfxsjsd", "KhId", "PfxsdId"}),
    ShapeRow({"Pfthjsd", "KhId", "PfthdId"}),
};

// Expands each shape into four definitions, an insert and an update for the header and the same
// for the lines, so four shapes give sixteen. The names made here are the ones the public writers
// look up, for example "TCgjhjsdMx_Update" for the table "TCgjhjsdMx".
std::vector<WriterDef> build()
{
    std::vector<WriterDef> v;
    for (const SettlementWriterShape& k : kShapes) {
        const QString s = QLatin1String(k.stem);
        // Columns in the table's order; the header writers take the payment way before
        // the partner and the date before the salesman.
        const QStringList head{s + "Num", s + QLatin1String(k.partner), s + "ZffsId", s + "YwyId",
                               s + "Date", s + "Bz", s + "Jls", s + "Bcjshj"};
        // The stem appears twice in the first name because a line's columns carry the prefix of
        // their own table. For "Cgjhjsd" the list is CgjhjsdMxCgjhjsdId, CgjhjsdMxCgjhdId,
        // CgjhjsdMxJsje, CgjhjsdMxIndex.
        const QStringList line{s + "Mx" + s + "Id", s + "Mx" + QLatin1String(k.settled), s + "MxJsje", s + "MxIndex"};
        // The flag is false for an insert and true for an update. Both use the same column list,
        // which leaves out the row's own id: an insert returns it, and an update is given it apart
        // from the values.
        v.push_back({"T" + s + "_Addnew", "T" + s, false, head});
        v.push_back({"T" + s + "_Update", "T" + s, true, head});
        v.push_back({"T" + s + "Mx_Addnew", "T" + s + "Mx", false, line});
        v.push_back({"T" + s + "Mx_Update", "T" + s + "Mx", true, line});
    }
    return v;
}

// Looks a writer up by the name the public function spells out. That text must agree with what
// build() composes, which the compiler cannot check, so a renamed stem has to be renamed in the
// functions below as well.
const WriterDef& def(const char* routine)
{
    return WriterIn(SettlementWriterDefs(), QLatin1String(routine));
}

// A header's values in the table's order (build above): the partner before the
// payment way, as every settlement's writers take them the other way round.
QVariantList headValues(const QString& num, long zffsId, long partnerId, const QDateTime& date, long ywyId, const QString& bz,
                        long jls, double bcjshj)
{
    // The partner and the payment way are both long, so a swap compiles and fills the wrong
    // columns. With zffsId 2 and partnerId 7 the list runs num, 7, 2, ywyId, date and so on,
    // matching head in build().
    return {WriterArg(num), WriterArg(partnerId), WriterArg(zffsId), WriterArg(ywyId), WriterArg(date), WriterArg(bz),
            WriterArg(jls), WriterArg(bcjshj)};
}

// A line's values: the settlement, the settled document, the amount, the line's place.
QVariantList lineValues(double settlementId, double settledId, double jsje, long index)
{
    return {WriterArg(settlementId), WriterArg(settledId), WriterArg(jsje), WriterArg(index)};
}

} // namespace

// Built on the first call and constant from then on, so references into the list stay valid while
// the program runs. The function-local static also lets another static initialiser ask for the
// list without depending on initialisation order.
const std::vector<WriterDef>& SettlementWriterDefs()
{
    static const std::vector<WriterDef> defs = build();
    return defs;
}

// The span is a view of a constant array with static lifetime, so callers may keep it and have
// nothing to free.
std::span<const SettlementWriterShape> SettlementWriterShapes() { return kShapes; }

// Works on the shapes it is given, not on kShapes directly, so other shapes can be checked too. An
// empty result means agreement; one shape can add two faults, one for each column.
QStringList SettlementWriterShapeFaults(std::span<const SettlementWriterShape> shapes)
{
    // Each shape is its settlement kind's: the partner column of the kind's partner, the
    // settled column of the kind it settles (DocKinds()), so that a shape copied from
    // its neighbour is told at its line with the column it should name, before a save
    // reaches a column the table lacks.
    QStringList faults;
    for (const SettlementWriterShape& k : shapes) {
        const QString at = QStringLiteral("the settlement writers' shape \"") + QLatin1String(k.stem) + QStringLiteral("\" at ") +
                           registryfaults::Place(k.where) + QStringLiteral(": ");
        const QString mend = QStringLiteral(" (the shapes of SettlementWriterDefs(), src/records/doc_writers_settlements.cpp).");
        const DocKind* kind = FindDocKind(QString::fromLatin1(k.stem));
        // An unknown stem and a kind that settles nothing both end in a null here, and so share
        // the one fault below.
        const DocKind* settled = kind ? SettledKindOf(*kind) : nullptr;
        if (!settled) {
            faults << at + QStringLiteral("its stem is no settlement kind's (DocKinds(), src/records/dockinds.cpp); name a settlement "
                                          "kind's code") +
                          mend;
            // Without a settled kind there is nothing to compare the columns with, and the lines
            // below would dereference a null pointer.
            continue;
        }
        // Any partner other than Customer is taken as the supplier's column. The comparison
        // ignores case, so a difference in capitals alone is no fault.
        const QString partner = kind->partner == DocPartner::Customer ? QStringLiteral("KhId") : QStringLiteral("GysId");
        if (partner.compare(QLatin1String(k.partner), Qt::CaseInsensitive) != 0)
            faults << at + QStringLiteral("its partner \"%1\" is not the column of the kind's partner; name \"%2\"")
                               .arg(QLatin1String(k.partner), partner) +
                          mend;
        // The expected column is the settled kind's head stem with "Id" added: a head stem "Cgjhd"
        // asks for "CgjhdId".
        const QString doc = QString::fromLatin1(settled->headStem) + QStringLiteral("Id");
        if (doc.compare(QLatin1String(k.settled), Qt::CaseInsensitive) != 0)
            faults << at + QStringLiteral("its settled \"%1\" is not the document of the kind it settles, \"%2\"; name \"%3\"")
                               .arg(QLatin1String(k.settled), settled->Code(), doc) +
                          mend;
    }
    return faults;
}

namespace {
// The shapes first: a shape's slip is told at its line, and then again by the writers'
// columns (its consequence), which go when it is mended.
[[maybe_unused]] const bool kShapesChecked = registryfaults::AddCheck(registryfaults::Cause::Schema, [] {
    return SettlementWriterShapeFaults(SettlementWriterShapes()) +
           WriterDefFaults(SettlementWriterDefs(), QStringLiteral("SettlementWriterDefs(), src/records/doc_writers_settlements.cpp"));
});
} // namespace

const WriterDef* FindSettlementWriter(const QString& routine)
{
    return FindWriterIn(SettlementWriterDefs(), routine);
}

// Arguments go to headValues in the order they arrive here; the reordering into columns happens
// only there.
double TCgjhjsd_Addnew(const QString& CgjhjsdNum, long CgjhjsdZffsId, long CgjhjsdGysId, const QDateTime& CgjhjsdDate,
                       long CgjhjsdYwyId, const QString& CgjhjsdBz, long CgjhjsdJls, double CgjhjsdBcjshj)
{
    return InsertRecord(def("TCgjhjsd_Addnew"), headValues(CgjhjsdNum, CgjhjsdZffsId, CgjhjsdGysId, CgjhjsdDate, CgjhjsdYwyId, CgjhjsdBz, CgjhjsdJls, CgjhjsdBcjshj));
}

// The row's id comes last among the parameters but goes to UpdateRecord ahead of the values. The
// whole column list is supplied, so a caller changing one field must pass the current values of
// the others.
bool TCgjhjsd_Update(const QString& CgjhjsdNum, long CgjhjsdZffsId, long CgjhjsdGysId, const QDateTime& CgjhjsdDate,
                     long CgjhjsdYwyId, const QString& CgjhjsdBz, long CgjhjsdJls, double CgjhjsdBcjshj, double CgjhjsdId)
{
    return UpdateRecord(def("TCgjhjsd_Update"), CgjhjsdId, headValues(CgjhjsdNum, CgjhjsdZffsId, CgjhjsdGysId, CgjhjsdDate, CgjhjsdYwyId, CgjhjsdBz, CgjhjsdJls, CgjhjsdBcjshj));
}

// The first argument is the id of the settlement's header, so the header must be inserted first
// and its returned id passed on here.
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

// The two ids and the amount are all double, so the compiler does not notice if they change
// places; their order is that of lineValues.
double TCgthjsdMx_Addnew(double CgthjsdMxCgthjsdId, double CgthjsdMxCgthdId, double CgthjsdMxJsje, long CgthjsdMxIndex)
{
    return InsertRecord(def("TCgthjsdMx_Addnew"), lineValues(CgthjsdMxCgthjsdId, CgthjsdMxCgthdId, CgthjsdMxJsje, CgthjsdMxIndex));
}

bool TCgthjsdMx_Update(double CgthjsdMxCgthjsdId, double CgthjsdMxCgthdId, double CgthjsdMxJsje, long CgthjsdMxIndex,
                       double CgthjsdMxId)
{
    return UpdateRecord(def("TCgthjsdMx_Update"), CgthjsdMxId, lineValues(CgthjsdMxCgthjsdId, CgthjsdMxCgthdId, CgthjsdMxJsje, CgthjsdMxIndex));
}

// The customer stands where the purchase settlements take the supplier, which lets both go through
// the same headValues.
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

// The line's own id selects the row, while PfxsjsdMxPfxsjsdId is a stored value naming the
// settlement it belongs to.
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

// The settlement and document ids are written again along with the amount, so they must be passed
// even when only the amount changes.
bool TPfthjsdMx_Update(double PfthjsdMxPfthjsdId, double PfthjsdMxPfthdId, double PfthjsdMxJsje, long PfthjsdMxIndex,
                       double PfthjsdMxId)
{
    return UpdateRecord(def("TPfthjsdMx_Update"), PfthjsdMxId, lineValues(PfthjsdMxPfthjsdId, PfthjsdMxPfthdId, PfthjsdMxJsje, PfthjsdMxIndex));
}
