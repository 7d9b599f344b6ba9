#include "settlementkind.h"
#include "settlementlistrow.h"
#include "records/dockinds.h"
#include "records/tabledef.h"
#include "platform/registryfaults.h"
#include <map>
#include <memory>
#include <QHash>

namespace settlekind {
namespace {
QHash<QString, const SettlementKind*>& rows()
{
    static QHash<QString, const SettlementKind*> r;  // lower-case code
    return r;
}
// The form rows derived from the declared rows, each built once and kept for the life
// of the program (the engine's registry holds their addresses).
std::map<const SettlementKind*, std::unique_ptr<const DocFormRow>>& formRows()
{
    static std::map<const SettlementKind*, std::unique_ptr<const DocFormRow>> r;
    return r;
}
} // namespace
} // namespace settlekind

// A code no kind has, or a kind that settles none, is a registration fault the start
// reports; the row is still made of a blank kind.
const DocKind& SettlementKind::Kind() const { return RowDocKind(code); }

const DocKind& SettlementKind::Settled() const
{
    if (const DocKind* d = SettledKindOf(Kind())) return *d;
    registryfaults::Note(registryfaults::Cause::Settlements, QStringLiteral("settlement kind \"") + Code() +
                         QStringLiteral("\": no document kind names it as its settlement (DocKind::settlement, src/records/dockinds.cpp)."));
    return BlankDocKind();
}

SettlementPays SettlementPaysOf(const DocKind& settlement)
{
    const DocKind* d = SettledKindOf(settlement);
    return d && d->Receives() ? SettlementPays::Receive : SettlementPays::Pay;
}

bool SettlementKind::Customer() const { return Kind().partner == DocPartner::Customer; }
QString SettlementKind::PartnerStem() const { return Customer() ? QStringLiteral("Kh") : QStringLiteral("Gys"); }
QString SettlementKind::PartnerLabel() const { return Customer() ? QStringLiteral("客户") : QStringLiteral("供应商"); }
QString SettlementKind::PartnerNotFound() const
{
    return QStringLiteral("未找到该") + PartnerLabel() + QStringLiteral("，请在下拉列表中选择一个") + PartnerLabel() + QStringLiteral("。");
}
QString SettlementKind::Caption(const char* verb) const
{
    return QString::fromUtf8(verb) + QStringLiteral("《") + Kind().CnName() + QStringLiteral("》");
}
QString SettlementKind::AlreadyLine() const { return QStringLiteral("该") + Settled().CnName() + QStringLiteral("已经在结算明细列表中了。"); }
const DocFormRow& SettlementKind::FormRow() const
{
    std::unique_ptr<const DocFormRow>& row = settlekind::formRows()[this];
    if (!row) row = std::make_unique<const DocFormRow>(SettlementListRow(*this));
    return *row;
}
QString SettlementKind::Remembered(const char* master) const { return QStringLiteral("cbo") + Code() + QString::fromLatin1(master); }
QString SettlementKind::Doc(const char* suffix) const { return QString::fromLatin1(Settled().headStem) + QString::fromLatin1(suffix); }
QString SettlementKind::Line(const char* suffix) const { return Kind().LineStem() + QString::fromLatin1(suffix); }
QString SettlementKind::LineDocId() const { return Line("") + Doc("Id"); }
QString SettlementKind::CandidateGrid() const { return QStringLiteral("grd") + QString::fromLatin1(Settled().headStem); }
QString SettlementKind::CandidatePanel() const { return QStringLiteral("pic") + QString::fromLatin1(Settled().headStem); }

QStringList SettlementKindFaults(const SettlementKind& row)
{
    // The grids are built of a kind given apart from the row's code (RowDocKind): each
    // column is of the settled kind's header or of the row's own lines, or made by the
    // forms (the marker, the row state, what is still owed, a loaded amount).
    const DocKind& d = row.Settled();
    const TableDef* head = FindMainTable(QString::fromLatin1(d.headTable));
    const TableDef* lines = FindMainTable(QString::fromLatin1(row.Kind().lineTable));
    if (!head || !lines) return {};  // told by the kinds' own check
    const QString newOpen = QStringLiteral("Y") + QString::fromLatin1(d.owed).toLower();
    QStringList faults;
    const QString at = QStringLiteral("the settlement row \"") + row.Code() + QStringLiteral("\" at ") + registryfaults::Place(row.where) +
                       QStringLiteral(": ");
    // The Read grid's heading of the settled documents' amounts speaks of the kind's side
    // (应付 paid to the partner, 应收 received from it): one copied from a kind of the
    // other side heads a receipt's amounts as a payment's.  Left out, the grid heads them
    // with the row's own totals' word ("单据总应收").
    const bool pays = SettlementPaysOf(row.Kind()) == SettlementPays::Pay;
    const QString header = QString::fromUtf8(row.list.docTotalHeader), own = pays ? QStringLiteral("付") : QStringLiteral("收"),
                  other = pays ? QStringLiteral("收") : QStringLiteral("付");
    if (header.contains(other) && !header.contains(own))
        faults << at + QStringLiteral("its list's docTotalHeader \"") + header + QStringLiteral("\" speaks of the other side (") + other +
                      QStringLiteral("), and the kind ") + (pays ? QStringLiteral("pays") : QStringLiteral("receives")) + QStringLiteral(" (") + own +
                      QStringLiteral("); leave it out, so that the Read grid heads the amounts \"单据总") +
                      QString::fromUtf8(row.totals.whole.label).chopped(2) + QStringLiteral("\" by the row's own totals.");
    // A heading of its own is a kind's quirk: the same one in the row of a kind before it
    // (in the kinds' order) was copied from there.
    else if (!header.isEmpty())
        for (const DocKind& k : DocKinds()) {
            if (qstricmp(k.code, row.code) == 0) break;
            const SettlementKind* o = FindSettlementKind(k.Code());
            if (o && o != &row && header == QString::fromUtf8(o->list.docTotalHeader)) {
                faults << at + QStringLiteral("its list's docTotalHeader \"") + header + QStringLiteral("\" is the heading of the settlement row \"") +
                              o->Code() + QStringLiteral("\" at ") + registryfaults::Place(o->where) +
                              QStringLiteral(" too, that kind's own; leave it out, so that the Read grid heads the amounts \"单据总") +
                              QString::fromUtf8(row.totals.whole.label).chopped(2) + QStringLiteral("\" by the row's own totals.");
                break;
            }
        }
    const struct {
        const char* name;
        const std::vector<DocLineColumn>& grid;
    } grids[] = {{"newCandidates", row.newCandidates}, {"newLines", row.newLines}, {"editCandidates", row.editCandidates},
                 {"editLines", row.editLines}};
    for (const auto& g : grids)
        for (const DocLineColumn& c : g.grid) {
            QString key = QString::fromLatin1(c.key);
            if (key.endsWith(QStringLiteral("_Old"))) key.chop(4);
            if (key == QLatin1String("Fix") || key == QLatin1String("RowState") || key == QLatin1String("Sq") || key == newOpen ||
                head->Column(key) || lines->Column(key))
                continue;
            faults << at + QStringLiteral("its ") + QLatin1String(g.name) + QStringLiteral(" column \"") + QLatin1String(c.key) +
                          QStringLiteral("\" is neither of the settled ") + head->name + QStringLiteral(" nor of its lines ") + lines->name +
                          QStringLiteral(", so the grid was built for another kind; build it of RowDocKind(\"") + row.Code() +
                          QStringLiteral("\"), the row's own code.");
            return faults;  // one grid tells it for all four
        }
    return faults;
}

namespace {
[[maybe_unused]] const bool kSettlementRowsChecked = registryfaults::AddCheck(registryfaults::Cause::Settlements, [] {
    QStringList faults;
    for (const SettlementKind* r : settlekind::rows()) faults << SettlementKindFaults(*r);
    faults.sort();  // the rows by code, whatever the hash's order
    return faults;
});
} // namespace

const SettlementKind* FindSettlementKind(const QString& code) { return settlekind::rows().value(code.trimmed().toLower()); }

bool DeclareSettlementKind(const SettlementKind& row, const QString& place)
{
    // A second kind of a code is refused with its form row, which notes the clash.
    const QString code = QString::fromLatin1(row.code).toLower();
    if (!settlekind::rows().contains(code)) settlekind::rows().insert(code, &row);
    return RegisterDocFormRow(&row.FormRow(), place);
}
