#include "reports/summary/summaryforms.h"
#include "data/functiontree.h"
#include "platform/vsgrid.h"
#include "printing/deftemplates.h"
#include "records/dockinds.h"
#include "records/summarygroupings.h"
#include "reports/engine/rptcolumns.h"
#include "reports/engine/rptforms.h"

namespace {

using namespace flex;

// The report-tree folder of a grouping's forms (the forms for one chosen record lie in
// the folders named after it, "…_ZdsdZdkh" for a customer), and whether their window
// captions keep their brackets.
struct SumDocsOf {
    const char* stem;
    const char* folder;
    bool windowBrackets = false;
};
const SumDocsOf kSumDocs[] = {{"Pfxsd", "Knd_Xsbb_Pfxsdtj_Zdsd"},        {"Lsxsd", "Knd_Xsbb_Lsxsdtj_Zdsd", true},
                              {"PfLs", "Knd_Xsbb_Pflstj_Zdsd", true},    {"Cgjhd", "Knd_Cgbb_Cgjhdtj_Zdsd"},
                              {"Cgthd", "Knd_Cgbb_Cgthdtj_Zdsd"},        {"Cgsj", "Knd_Cgbb_Cgsjtj_Zdsd"},
                              {"Qtszd", "Knd_Cwbb_Qtszd", true}};

QString sumGroupingAt(const SumGrouping& g)
{
    return QStringLiteral("the grouping \"") + QLatin1String(g.stem) + QStringLiteral("\" at ") + registryfaults::Place(g.where);
}

// The folder row of a grouping; nullptr, with the fault noted, when kSumDocs has none.
const SumDocsOf* sumDocsRow(const SumGrouping& g)
{
    for (const SumDocsOf& k : kSumDocs)
        if (qstricmp(k.stem, g.stem) == 0) return &k;
    registryfaults::Note(registryfaults::Cause::Reports, sumGroupingAt(g) + QStringLiteral(" has no report-tree folder (kSumDocs, src/reports/summary/summaryforms.cpp): "
                                                           "its forms are left out. Add its stem and folder there."));
    return nullptr;
}

// The grouping masters: stem and grouping code.  Their words ("客户": "客户编号",
// "客户名称") are the kind words of the statistics print's table.
struct SumMasterWords {
    const char* stem;
    long kind;  // enmTjKind; 0 for the income and expense item
};
const SumMasterWords kSumMasters[] = {{"Ck", enmTjKind_AckHz},   {"Kh", enmTjKind_AkhHz},   {"Jsfs", enmTjKind_AjsfsHz},
                                      {"Yhfs", enmTjKind_AyhfsHz}, {"Ywy", enmTjKind_AywyHz}, {"Zffs", enmTjKind_AzffsHz},
                                      {"Szxm", 0}};

// The words of a grouping master; nullptr, with the fault noted, for a stem without.
const SumMasterWords* sumMasterOf(const SumGrouping& g, const char* stem)
{
    for (const SumMasterWords& m : kSumMasters)
        if (qstrcmp(m.stem, stem) == 0) return &m;
    registryfaults::Note(registryfaults::Cause::Reports, sumGroupingAt(g) + QStringLiteral(": no grouping master has the stem \"") + QLatin1String(stem) +
                         QStringLiteral("\" (kSumMasters, src/reports/summary/summaryforms.cpp): its forms are left out."));
    return nullptr;
}

QString sumMasterWord(const QString& stem)
{
    for (long z = enmTjZdxx_Zdck; z <= enmTjZdxx_Zdgys; ++z)
        if (TjZdxxPart(z).stem == stem) return TjZdxxPart(z).caption;
    return QStringLiteral("收支项目");  // the income and expense item is never a chosen kind
}


// A kind's headers summed by their amount column (a suffix of the kind's stem); a kind
// that keeps cost sums its cost and profit totals too.  False, with the fault noted, for
// a code no kind has.
bool sumSource(SummaryDef& d, const SumGroupingSource& g)
{
    SumSource s;
    s.kind = RptRowKind(g.kind, d.formName, d.place);
    if (!s.kind) return false;
    s.amount = QString::fromLatin1(g.amount);
    if (s.kind->KeepsCost()) {
        s.cost = QStringLiteral("Cbhj");
        s.profit = QStringLiteral("Zlr");
    }
    s.sign = g.sign;
    d.sources.push_back(s);
    return true;
}

// A form of a grouping by one master.  Its print: the statistics bill of the grouping's
// stem and the builder that takes it with the master's grouping and the contexts; a
// master without a statistics grouping (the income and expense item) prints the row's
// own parameter set.  A row that cannot be built comes back without a form name, its
// fault noted with the grouping's line.
SummaryDef sumRow(const SumGrouping& g, const SumDocsOf& docs, const QString& form, const SumMasterWords& mw,
                  std::vector<long> zdxxs = {})
{
    SummaryDef d;
    const QString m = QString::fromLatin1(mw.stem);
    const QString word = sumMasterWord(m);
    d.formName = form;
    d.place = registryfaults::Place(g.where);
    d.master = m;
    d.zdxxs = std::move(zdxxs);
    d.titleLabel = QStringLiteral("lblCaption");
    d.reset = RptResetRule::KeepTotals;
    d.headJeTotal = QStringLiteral("txtJehj");
    d.ownTemplates = true;

    for (const SumGroupingSource& s : g.sources)
        if (!sumSource(d, s)) return {};
    d.costProfit = !d.sources.front().cost.isEmpty();
    d.tjKind = mw.kind;
    if (mw.kind) {
        d.tjBill = RptRowBill(d, QString::fromLatin1(g.stem));
        if (!d.tjBill || !RptRowBuilder(d)) return {};
    }

    const QString bill = mw.kind ? TjBillPart(d.tjBill).caption : d.sources.front().kind->CnName();
    const QString group = mw.kind ? TjKindPart(d.tjKind).caption : QStringLiteral("按") + word + QStringLiteral("汇总");
    if (d.Chosen()) {
        d.titleHead = QStringLiteral("《") + bill + QStringLiteral("统计-指定时段指定");
        d.titleTail = group + QStringLiteral("》");
        d.caption = SummaryChosenTitle(d, QStringLiteral("xx"));
    } else {
        const QString text = bill + QStringLiteral("统计-指定时段") + group;
        d.caption = QStringLiteral("《") + text + QStringLiteral("》");
        if (!docs.windowBrackets) d.windowCaption = text;
        d.printCaption = text;
    }

    const int L = flexAlignLeftCenter, R = flexAlignRightCenter;
    d.columns = {RptFixCol(),
                 RptCol(m + QStringLiteral("Num"), word + QStringLiteral("编号"), 1665, L, flexDTString),
                 RptCol(m + QStringLiteral("Name"), word + QStringLiteral("名称"), 2865, L, flexDTString),
                 RptCol(QStringLiteral("JeSum"), QStringLiteral("金额合计"), 1875, R, flexDTDouble)};
    d.sorts = RptSorts{RptSortItem(word + QStringLiteral("编号"), m + QStringLiteral("Num")),
                       RptSortItem(word + QStringLiteral("名称"), m + QStringLiteral("Name")),
                       RptSortItem(QStringLiteral("金额合计"), QStringLiteral("JeSum"))};
    d.totals = {RptTotalRow({QStringLiteral("txtJehj"), QStringLiteral("金额合计"), QStringLiteral("JeSum"), QString()})};
    if (d.costProfit) {
        // Cost and profit tell the cost prices: hidden without their right.
        d.columns.push_back(RptCol(QStringLiteral("CbSum"), QStringLiteral("成本合计"), 1830, R, flexDTDouble, CostPriceRight()));
        d.columns.push_back(RptCol(QStringLiteral("LrSum"), QStringLiteral("利润合计"), 1785, R, flexDTDouble, CostPriceRight()));
        // Ordering by a hidden figure would still tell it: the sort items follow the right.
        d.sorts.push_back(RptSortRow({QStringLiteral("成本合计"), QStringLiteral("CbSum"), {}, CostPriceRight()}));
        d.sorts.push_back(RptSortRow({QStringLiteral("利润合计"), QStringLiteral("LrSum"), {}, CostPriceRight()}));
        d.totals.push_back(RptTotalRow({QStringLiteral("txtCbhj"), QStringLiteral("成本合计"), QStringLiteral("CbSum"), CostPriceRight()}));
        d.totals.push_back(RptTotalRow({QStringLiteral("txtLrhj"), QStringLiteral("利润合计"), QStringLiteral("LrSum"), CostPriceRight()}));
    }
    for (const RptColumn& c : RptIdStateCols(m + QStringLiteral("Id"), 1170)) d.columns.push_back(c);

    // Its leaves: the plain form in the grouping's folder; a chosen-master form in the
    // folder of each context but its own master's (by warehouses for one warehouse
    // would be one line).
    d.tree = RptTreePlaces(d, QString::fromLatin1(docs.folder));
    return d;
}

// The contexts of a grouping's chosen-record forms; a stem that is no context is noted.
std::vector<long> sumContexts(const SumGrouping& g)
{
    std::vector<long> out;
    for (const char* stem : g.chosen) {
        const size_t before = out.size();
        for (long z = enmTjZdxx_Zdck; z <= enmTjZdxx_Zdgys; ++z)
            if (TjZdxxPart(z).stem == QLatin1String(stem)) out.push_back(z);
        if (out.size() == before)
            registryfaults::Note(registryfaults::Cause::Reports, sumGroupingAt(g) + QStringLiteral(": no chosen-record context has the stem \"") + QLatin1String(stem) +
                                 QStringLiteral("\" (TjZdxxPart, src/printing/statbuild.cpp)."));
    }
    return out;
}

} // namespace

bool SummaryHasFolder(const QString& stem)
{
    for (const SumDocsOf& k : kSumDocs)
        if (stem.compare(QLatin1String(k.stem), Qt::CaseInsensitive) == 0) return true;
    return false;
}

std::vector<SummaryDef> SummaryRowsOf(const SumGrouping& g)
{
    std::vector<SummaryDef> v;
    auto name = [&g](const char* master, bool chosen) {
        return QStringLiteral("frmtj_") + QLatin1String(g.stem) + QStringLiteral("_Zdsd") +
               (chosen ? QStringLiteral("ZdxxA") : QStringLiteral("A")) + QString::fromLatin1(master).toLower() + QStringLiteral("Hz");
    };
    const SumDocsOf* docs = sumDocsRow(g);
    if (!docs) return v;
    std::vector<const SumMasterWords*> masters;
    for (const char* m : g.masters) masters.push_back(sumMasterOf(g, m));
    if (std::find(masters.begin(), masters.end(), nullptr) != masters.end()) return v;
    for (size_t i = 0; i < masters.size(); ++i) v.push_back(sumRow(g, *docs, name(g.masters[i], false), *masters[i]));
    if (g.chosen.empty()) return v;
    const std::vector<long> contexts = sumContexts(g);
    for (size_t i = 0; i < masters.size(); ++i) {
        // The retail sales by payment way take no payment way as the chosen record.
        std::vector<long> own = contexts;
        if (qstricmp(g.stem, "Lsxsd") == 0 && qstrcmp(g.masters[i], "Zffs") == 0) std::erase(own, long(enmTjZdxx_Zdzffs));
        v.push_back(sumRow(g, *docs, name(g.masters[i], true), *masters[i], own));
    }
    return v;
}

namespace {

const std::vector<SummaryDef>& sumAllRows()
{
    static const std::vector<SummaryDef> rows = [] {
        std::vector<SummaryDef> v;
        for (const SumGrouping& g : SumGroupings())
            for (SummaryDef& d : SummaryRowsOf(g)) v.push_back(std::move(d));
        return v;
    }();
    return rows;
}

// The default template of one report name a row prints under.
DefTemplate summaryTemplate(const SummaryDef& d, const TjReportName& report)
{
    DefTemplate t;
    t.name = report.name;
    t.title = report.caption;
    RptTplPeriod(t.header);
    if (d.Chosen()) RptTplChosen(t.header);
    RptTplNotes(t.header);
    RptTplColumns(t.columns, d.columns);
    t.totals = {RptTplField(QStringLiteral("记录数:"), QStringLiteral("Jls"))};
    RptTplMoneyTotals(t.totals, d.costProfit);
    return t;
}

void summaryTemplates(const SummaryDef& d, std::vector<DefTemplate>& all)
{
    for (const TjReportName& r : SummaryReportNames(d)) all.push_back(summaryTemplate(d, r));
}

} // namespace

TVRN_RPT_ROWS(SummaryDef, SummaryDefs, FindSummaryDef, sumAllRows, summaryTemplates)

TVRN_RPT_PERIOD_STATEMENTS(SummaryDef, SummaryDefs, SummaryCriteria, BuildSummaryQuery)

TVRN_RPT_FORMS(SummaryRptFrame, SummaryDef, SummaryDefs)
