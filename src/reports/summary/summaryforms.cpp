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

// The document kinds the family sums.
enum class SumDocs { Pfxsd, Lsxsd, PfLs, Cgjhd, Cgthd, Cgsj, Qtszd };

// The documents of a grouping and the report-tree folder of its forms; the forms for
// one chosen record lie in the folders named after it ("…_ZdsdZdkh" for a customer).
struct SumDocsOf {
    const char* stem;
    SumDocs docs;
    const char* folder;
};
const SumDocsOf kSumDocs[] = {{"Pfxsd", SumDocs::Pfxsd, "Knd_Xsbb_Pfxsdtj_Zdsd"}, {"Lsxsd", SumDocs::Lsxsd, "Knd_Xsbb_Lsxsdtj_Zdsd"},
                              {"PfLs", SumDocs::PfLs, "Knd_Xsbb_Pflstj_Zdsd"},    {"Cgjhd", SumDocs::Cgjhd, "Knd_Cgbb_Cgjhdtj_Zdsd"},
                              {"Cgthd", SumDocs::Cgthd, "Knd_Cgbb_Cgthdtj_Zdsd"}, {"Cgsj", SumDocs::Cgsj, "Knd_Cgbb_Cgsjtj_Zdsd"},
                              {"Qtszd", SumDocs::Qtszd, "Knd_Cwbb_Qtszd"}};

const SumDocsOf& sumDocsRow(const SumGrouping& g)
{
    for (const SumDocsOf& k : kSumDocs)
        if (qstrcmp(k.stem, g.stem) == 0) return k;
    Q_ASSERT_X(false, "sumDocsRow", g.stem);
    return kSumDocs[0];
}
SumDocs sumDocsOf(const SumGrouping& g) { return sumDocsRow(g).docs; }

// The grouping masters: stem and grouping code.  Their words ("客户": "客户编号",
// "客户名称") are the kind words of the statistics print's table.
struct SumMasterWords {
    const char* stem;
    long kind;  // enmTjKind; 0 for the income and expense item
};
const SumMasterWords kSumMasters[] = {{"Ck", enmTjKind_AckHz},   {"Kh", enmTjKind_AkhHz},   {"Jsfs", enmTjKind_AjsfsHz},
                                      {"Yhfs", enmTjKind_AyhfsHz}, {"Ywy", enmTjKind_AywyHz}, {"Zffs", enmTjKind_AzffsHz},
                                      {"Szxm", 0}};

const SumMasterWords& sumMasterOf(const char* stem)
{
    for (const SumMasterWords& m : kSumMasters)
        if (qstrcmp(m.stem, stem) == 0) return m;
    return kSumMasters[0];
}

QString sumMasterWord(const QString& stem)
{
    for (long z = enmTjZdxx_Zdck; z <= enmTjZdxx_Zdgys; ++z)
        if (TjZdxxPart(z).stem == stem) return TjZdxxPart(z).caption;
    return QStringLiteral("收支项目");  // the income and expense item is never a chosen kind
}


// A kind's headers summed by their amount column (a suffix of the kind's stem); a kind
// that keeps cost sums its cost and profit totals too.
SumSource sumSource(const char* code, const char* amount, int sign = 1)
{
    SumSource s;
    s.kind = FindDocKind(QString::fromLatin1(code));
    s.amount = QString::fromLatin1(amount);
    if (s.kind && s.kind->KeepsCost()) {
        s.cost = QStringLiteral("Cbhj");
        s.profit = QStringLiteral("Zlr");
    }
    s.sign = sign;
    return s;
}

SummaryDef sumRow(const SumGrouping& g, const QString& form, const char* masterStem, std::vector<long> zdxxs = {})
{
    const SumDocs docs = sumDocsOf(g);
    SummaryDef d;
    const SumMasterWords& mw = sumMasterOf(masterStem);
    const QString m = QString::fromLatin1(mw.stem);
    const QString word = sumMasterWord(m);
    d.formName = form;
    d.master = m;
    d.zdxxs = std::move(zdxxs);
    d.titleLabel = QStringLiteral("lblCaption");
    d.reset = RptResetRule::KeepTotals;
    d.headJeTotal = QStringLiteral("txtJehj");
    d.ownTemplates = true;

    for (const SumGroupingSource& s : g.sources) d.sources.push_back(sumSource(s.kind, s.amount, s.sign));
    // The window captions of the retail sales, of both sales together and of the other
    // income and expense keep their brackets.
    bool windowBrackets = false;
    switch (docs) {
    case SumDocs::Pfxsd: d.tjBill = enmTjBill_Pfxsd; break;
    case SumDocs::Lsxsd: d.tjBill = enmTjBill_Lsxsd; windowBrackets = true; break;
    case SumDocs::PfLs: d.tjBill = enmTjBill_PfLs; windowBrackets = true; break;
    case SumDocs::Cgjhd: d.tjBill = enmTjBill_Cgjhd; break;
    case SumDocs::Cgthd: d.tjBill = enmTjBill_Cgthd; break;
    case SumDocs::Cgsj: d.tjBill = enmTjBill_Cgsj; break;
    case SumDocs::Qtszd: windowBrackets = true; break;
    }
    d.costProfit = !d.sources.front().cost.isEmpty();
    d.tjKind = mw.kind;
    if (docs == SumDocs::Qtszd) {
        d.tjKind = 0;  // prints its own parameter set
    } else if (docs == SumDocs::Cgjhd || docs == SumDocs::Cgthd || docs == SumDocs::Cgsj) {
        d.builder = QStringLiteral("PrintCgZdsdTj");
    } else {
        d.builder = d.Chosen() ? QStringLiteral("PrintPfLsZdsdZdxxTj") : QStringLiteral("PrintPfLsZdsdTj");
    }

    const QString bill = docs == SumDocs::Qtszd ? d.sources.front().kind->CnName() : TjBillPart(d.tjBill).caption;
    const QString group = docs == SumDocs::Qtszd ? QStringLiteral("按收支项目汇总") : TjKindPart(d.tjKind).caption;
    if (d.Chosen()) {
        d.titleHead = QStringLiteral("《") + bill + QStringLiteral("统计-指定时段指定");
        d.titleTail = group + QStringLiteral("》");
        d.caption = SummaryChosenTitle(d, QStringLiteral("xx"));
    } else {
        const QString text = bill + QStringLiteral("统计-指定时段") + group;
        d.caption = QStringLiteral("《") + text + QStringLiteral("》");
        if (!windowBrackets) d.windowCaption = text;
        d.printCaption = text;
    }

    const int L = flexAlignLeftCenter, R = flexAlignRightCenter;
    d.columns = {RptFixCol(),
                 RptCol(m + QStringLiteral("Num"), word + QStringLiteral("编号"), 1665, L, flexDTString),
                 RptCol(m + QStringLiteral("Name"), word + QStringLiteral("名称"), 2865, L, flexDTString),
                 RptCol(QStringLiteral("JeSum"), QStringLiteral("金额合计"), 1875, R, flexDTDouble)};
    d.sorts = RptSorts{{word + QStringLiteral("编号"), m + QStringLiteral("Num")},
                       {word + QStringLiteral("名称"), m + QStringLiteral("Name")},
                       {QStringLiteral("金额合计"), QStringLiteral("JeSum")}};
    d.totals = {{QStringLiteral("txtJehj"), QStringLiteral("金额合计"), QStringLiteral("JeSum"), QString()}};
    if (d.costProfit) {
        // Cost and profit tell the cost prices: hidden without their right.
        d.columns.push_back(RptCol(QStringLiteral("CbSum"), QStringLiteral("成本合计"), 1830, R, flexDTDouble, CostPriceRight()));
        d.columns.push_back(RptCol(QStringLiteral("LrSum"), QStringLiteral("利润合计"), 1785, R, flexDTDouble, CostPriceRight()));
        // Ordering by a hidden figure would still tell it: the sort items follow the right.
        d.sorts.push_back({QStringLiteral("成本合计"), QStringLiteral("CbSum"), {}, CostPriceRight()});
        d.sorts.push_back({QStringLiteral("利润合计"), QStringLiteral("LrSum"), {}, CostPriceRight()});
        d.totals.push_back({QStringLiteral("txtCbhj"), QStringLiteral("成本合计"), QStringLiteral("CbSum"), CostPriceRight()});
        d.totals.push_back({QStringLiteral("txtLrhj"), QStringLiteral("利润合计"), QStringLiteral("LrSum"), CostPriceRight()});
    }
    for (const RptColumn& c : RptIdStateCols(m + QStringLiteral("Id"), 1170)) d.columns.push_back(c);

    // Its leaves: the plain form in the grouping's folder; a chosen-master form in the
    // folder of each context but its own master's (by warehouses for one warehouse
    // would be one line).
    d.tree = RptTreePlaces(d, QString::fromLatin1(sumDocsRow(g).folder));
    return d;
}

// The contexts of a grouping's chosen-record forms.
std::vector<long> sumContexts(const std::vector<const char*>& stems)
{
    std::vector<long> out;
    for (const char* stem : stems)
        for (long z = enmTjZdxx_Zdck; z <= enmTjZdxx_Zdgys; ++z)
            if (TjZdxxPart(z).stem == QLatin1String(stem)) out.push_back(z);
    return out;
}

const std::vector<SummaryDef>& sumAllRows()
{
    static const std::vector<SummaryDef> rows = [] {
        std::vector<SummaryDef> v;
        auto name = [](const SumGrouping& g, const char* master, bool chosen) {
            return QStringLiteral("frmtj_") + QLatin1String(g.stem) + QStringLiteral("_Zdsd") +
                   (chosen ? QStringLiteral("ZdxxA") : QStringLiteral("A")) + QString::fromLatin1(master).toLower() +
                   QStringLiteral("Hz");
        };
        // One form by each master ("frmtj_<stem>_ZdsdA<master>Hz") and, where the
        // documents take a chosen record, one by each master for it
        // ("frmtj_<stem>_ZdsdZdxxA<master>Hz") with the grouping's contexts.
        for (const SumGrouping& g : SumGroupings()) {
            for (const char* m : g.masters) v.push_back(sumRow(g, name(g, m, false), m));
            if (g.chosen.empty()) continue;
            const std::vector<long> contexts = sumContexts(g.chosen);
            for (const char* m : g.masters) {
                // The retail sales by payment way take no payment way as the chosen record.
                std::vector<long> own = contexts;
                if (sumDocsOf(g) == SumDocs::Lsxsd && qstrcmp(m, "Zffs") == 0) std::erase(own, long(enmTjZdxx_Zdzffs));
                v.push_back(sumRow(g, name(g, m, true), m, own));
            }
        }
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

TVRN_RPT_FORMS(SummaryRptFrame, SummaryDef, SummaryDefs)
