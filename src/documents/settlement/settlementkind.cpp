#include "settlementkind.h"
#include "settlementlistrow.h"
#include "records/dockinds.h"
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
    registryfaults::Note(QStringLiteral("settlement kind \"") + Code() +
                         QStringLiteral("\": no document kind names it as its settlement (DocKind::settlement, src/records/dockinds.cpp)."));
    return BlankDocKind();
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

const SettlementKind* FindSettlementKind(const QString& code) { return settlekind::rows().value(code.trimmed().toLower()); }

bool DeclareSettlementKind(const SettlementKind& row, const QString& place)
{
    // A second kind of a code is refused with its form row, which notes the clash.
    const QString code = QString::fromLatin1(row.code).toLower();
    if (!settlekind::rows().contains(code)) settlekind::rows().insert(code, &row);
    return RegisterDocFormRow(&row.FormRow(), place);
}
