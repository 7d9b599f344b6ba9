#include "reports/summary/summaryforms.h"
#include "platform/formregistry.h"
#include "platform/vsgrid.h"
#include "printing/deftemplates.h"
#include "records/dockinds.h"
#include "reports/engine/rptcolumns.h"

namespace {

using namespace flex;

// The document kinds the family sums.
enum class SumDocs { Pfxsd, Lsxsd, PfLs, Cgjhd, Cgthd, Cgsj, Qtszd };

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

const QString kSumCostRight = QStringLiteral("SpCbj_Gl");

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

SummaryDef sumRow(const char* form, SumDocs docs, const char* masterStem, std::vector<long> zdxxs = {})
{
    SummaryDef d;
    const SumMasterWords& mw = sumMasterOf(masterStem);
    const QString m = QString::fromLatin1(mw.stem);
    const QString word = sumMasterWord(m);
    d.formName = QString::fromLatin1(form);
    d.master = m;
    d.zdxxs = std::move(zdxxs);
    d.titleLabel = QStringLiteral("lblCaption");
    d.reset = RptResetRule::KeepTotals;
    d.headJeTotal = QStringLiteral("txtJehj");
    d.ownTemplates = true;

    bool windowBrackets = false;
    switch (docs) {
    case SumDocs::Pfxsd:
        d.tjBill = enmTjBill_Pfxsd;
        d.sources = {sumSource("Pfxsd", "Zje")};
        break;
    case SumDocs::Lsxsd:
        d.tjBill = enmTjBill_Lsxsd;
        d.sources = {sumSource("Lsxsd", "Ys")};
        windowBrackets = true;
        break;
    case SumDocs::PfLs:
        d.tjBill = enmTjBill_PfLs;
        d.sources = {sumSource("Pfxsd", "Zje"), sumSource("Lsxsd", "Ys")};
        windowBrackets = true;
        break;
    case SumDocs::Cgjhd:
        d.tjBill = enmTjBill_Cgjhd;
        d.sources = {sumSource("Cgjhd", "Zje")};
        break;
    case SumDocs::Cgthd:
        d.tjBill = enmTjBill_Cgthd;
        d.sources = {sumSource("Cgthd", "Zje")};
        break;
    case SumDocs::Cgsj:
        d.tjBill = enmTjBill_Cgsj;
        d.sources = {sumSource("Cgjhd", "Zje"), sumSource("Cgthd", "Zje", -1)};
        break;
    case SumDocs::Qtszd:
        d.sources = {sumSource("Qtszd", "Je")};
        windowBrackets = true;
        break;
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
        d.columns.push_back(RptCol(QStringLiteral("CbSum"), QStringLiteral("成本合计"), 1830, R, flexDTDouble, kSumCostRight));
        d.columns.push_back(RptCol(QStringLiteral("LrSum"), QStringLiteral("利润合计"), 1785, R, flexDTDouble, kSumCostRight));
        // Ordering by a hidden figure would still tell it: the sort items follow the right.
        d.sorts.push_back({QStringLiteral("成本合计"), QStringLiteral("CbSum"), {}, kSumCostRight});
        d.sorts.push_back({QStringLiteral("利润合计"), QStringLiteral("LrSum"), {}, kSumCostRight});
        d.totals.push_back({QStringLiteral("txtCbhj"), QStringLiteral("成本合计"), QStringLiteral("CbSum"), kSumCostRight});
        d.totals.push_back({QStringLiteral("txtLrhj"), QStringLiteral("利润合计"), QStringLiteral("LrSum"), kSumCostRight});
    }
    for (const RptColumn& c : RptIdStateCols(m + QStringLiteral("Id"), 1170)) d.columns.push_back(c);
    return d;
}

// The contexts of each chosen-master group of forms.
const std::vector<long> kSumPfxsdZdxx = {enmTjZdxx_Zdck, enmTjZdxx_Zdkh, enmTjZdxx_Zdywy, enmTjZdxx_Zdjsfs, enmTjZdxx_Zdyhfs};
const std::vector<long> kSumLsxsdZdxx = {enmTjZdxx_Zdck, enmTjZdxx_Zdkh, enmTjZdxx_Zdywy, enmTjZdxx_Zdyhfs, enmTjZdxx_Zdzffs};
const std::vector<long> kSumFourZdxx = {enmTjZdxx_Zdck, enmTjZdxx_Zdkh, enmTjZdxx_Zdywy, enmTjZdxx_Zdyhfs};

const std::vector<SummaryDef>& sumAllRows()
{
    static const std::vector<SummaryDef> rows = {
        sumRow("frmtj_Pfxsd_ZdsdAckHz", SumDocs::Pfxsd, "Ck"),
        sumRow("frmtj_Pfxsd_ZdsdAjsfsHz", SumDocs::Pfxsd, "Jsfs"),
        sumRow("frmtj_Pfxsd_ZdsdAkhHz", SumDocs::Pfxsd, "Kh"),
        sumRow("frmtj_Pfxsd_ZdsdAyhfsHz", SumDocs::Pfxsd, "Yhfs"),
        sumRow("frmtj_Pfxsd_ZdsdAywyHz", SumDocs::Pfxsd, "Ywy"),
        sumRow("frmtj_Pfxsd_ZdsdZdxxAckHz", SumDocs::Pfxsd, "Ck", kSumPfxsdZdxx),
        sumRow("frmtj_Pfxsd_ZdsdZdxxAjsfsHz", SumDocs::Pfxsd, "Jsfs", kSumPfxsdZdxx),
        sumRow("frmtj_Pfxsd_ZdsdZdxxAkhHz", SumDocs::Pfxsd, "Kh", kSumPfxsdZdxx),
        sumRow("frmtj_Pfxsd_ZdsdZdxxAyhfsHz", SumDocs::Pfxsd, "Yhfs", kSumPfxsdZdxx),
        sumRow("frmtj_Pfxsd_ZdsdZdxxAywyHz", SumDocs::Pfxsd, "Ywy", kSumPfxsdZdxx),
        sumRow("frmtj_Lsxsd_ZdsdAckHz", SumDocs::Lsxsd, "Ck"),
        sumRow("frmtj_Lsxsd_ZdsdAkhHz", SumDocs::Lsxsd, "Kh"),
        sumRow("frmtj_Lsxsd_ZdsdAyhfsHz", SumDocs::Lsxsd, "Yhfs"),
        sumRow("frmtj_Lsxsd_ZdsdAywyHz", SumDocs::Lsxsd, "Ywy"),
        sumRow("frmtj_Lsxsd_ZdsdAzffsHz", SumDocs::Lsxsd, "Zffs"),
        sumRow("frmtj_Lsxsd_ZdsdZdxxAckHz", SumDocs::Lsxsd, "Ck", kSumLsxsdZdxx),
        sumRow("frmtj_Lsxsd_ZdsdZdxxAkhHz", SumDocs::Lsxsd, "Kh", kSumLsxsdZdxx),
        sumRow("frmtj_Lsxsd_ZdsdZdxxAyhfsHz", SumDocs::Lsxsd, "Yhfs", kSumLsxsdZdxx),
        sumRow("frmtj_Lsxsd_ZdsdZdxxAywyHz", SumDocs::Lsxsd, "Ywy", kSumLsxsdZdxx),
        sumRow("frmtj_Lsxsd_ZdsdZdxxAzffsHz", SumDocs::Lsxsd, "Zffs", kSumFourZdxx),
        sumRow("frmtj_PfLs_ZdsdAckHz", SumDocs::PfLs, "Ck"),
        sumRow("frmtj_PfLs_ZdsdAkhHz", SumDocs::PfLs, "Kh"),
        sumRow("frmtj_PfLs_ZdsdAyhfsHz", SumDocs::PfLs, "Yhfs"),
        sumRow("frmtj_PfLs_ZdsdAywyHz", SumDocs::PfLs, "Ywy"),
        sumRow("frmtj_PfLs_ZdsdZdxxAckHz", SumDocs::PfLs, "Ck", kSumFourZdxx),
        sumRow("frmtj_PfLs_ZdsdZdxxAkhHz", SumDocs::PfLs, "Kh", kSumFourZdxx),
        sumRow("frmtj_PfLs_ZdsdZdxxAyhfsHz", SumDocs::PfLs, "Yhfs", kSumFourZdxx),
        sumRow("frmtj_PfLs_ZdsdZdxxAywyHz", SumDocs::PfLs, "Ywy", kSumFourZdxx),
        sumRow("frmtj_Cgjhd_ZdsdAckHz", SumDocs::Cgjhd, "Ck"),
        sumRow("frmtj_Cgthd_ZdsdAckHz", SumDocs::Cgthd, "Ck"),
        sumRow("frmtj_Cgsj_ZdsdAckHz", SumDocs::Cgsj, "Ck"),
        sumRow("frmtj_Qtszd_ZdsdAszxmHz", SumDocs::Qtszd, "Szxm"),
    };
    return rows;
}

DefTemplateField sumTplField(const QString& caption, const QString& name, int width = 0, Qt::Alignment a = Qt::AlignLeft,
                          const QString& format = QString())
{
    DefTemplateField f;
    f.caption = caption;
    f.name = name;
    f.width = width;
    f.align = a;
    f.format = format;
    return f;
}

// The default template of one report name a row prints under.
DefTemplate summaryTemplate(const SummaryDef& d, const TjReportName& report)
{
    DefTemplate t;
    t.name = report.name;
    t.title = report.caption;
    const QString time = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    t.header = {sumTplField(QStringLiteral("起始时间:"), QStringLiteral("BeginTime"), 0, Qt::AlignLeft, time),
                sumTplField(QStringLiteral("终止时间:"), QStringLiteral("EndTime"), 0, Qt::AlignLeft, time)};
    if (d.Chosen()) {
        t.header.push_back(sumTplField(QStringLiteral("指定类别:"), QStringLiteral("CaptionOfZdxx")));
        t.header.push_back(sumTplField(QStringLiteral("指定名称:"), QStringLiteral("NameOfZdxx")));
    }
    t.header.push_back(sumTplField(QStringLiteral("显示:"), QStringLiteral("ShowNote")));
    t.header.push_back(sumTplField(QStringLiteral("排序依据:"), QStringLiteral("SortNote")));
    t.header.push_back(sumTplField(QStringLiteral("排序方向:"), QStringLiteral("OrderNote")));
    for (const RptColumn& c : d.columns) {
        if (c.hidden || c.indent >= 30) continue;
        t.columns.push_back(sumTplField(c.caption, c.key, c.width,
                                     flex::IsNumericDataType(c.dataType) ? Qt::AlignRight : Qt::AlignLeft));
    }
    t.totals = {sumTplField(QStringLiteral("记录数:"), QStringLiteral("Jls")),
                sumTplField(QStringLiteral("金额合计:"), QStringLiteral("Jehj")),
                sumTplField(QStringLiteral("金额合计(大写):"), QStringLiteral("JehjCnMoney"))};
    if (d.costProfit) {
        t.totals.push_back(sumTplField(QStringLiteral("成本合计:"), QStringLiteral("Cbhj")));
        t.totals.push_back(sumTplField(QStringLiteral("成本合计(大写):"), QStringLiteral("CbhjCnMoney")));
        t.totals.push_back(sumTplField(QStringLiteral("利润合计:"), QStringLiteral("Lrhj")));
        t.totals.push_back(sumTplField(QStringLiteral("利润合计(大写):"), QStringLiteral("LrhjCnMoney")));
    }
    return t;
}

[[maybe_unused]] const bool kSumRows = [] {
    for (const SummaryDef* d : SummaryDefs()) RegisterReportDef(d);
    return true;
}();

[[maybe_unused]] const bool kSumTemplates = AddDefTemplateSource([](std::vector<DefTemplate>& all) {
    for (const SummaryDef* d : SummaryDefs())
        for (const TjReportName& r : SummaryReportNames(*d)) all.push_back(summaryTemplate(*d, r));
});

#define TVRN_SUMMARY_REGISTER(cls) [[maybe_unused]] const bool kForm_##cls = TVRN_REGISTER_FORM(cls);
TVRN_SUMMARY_FORMS(TVRN_SUMMARY_REGISTER)
#undef TVRN_SUMMARY_REGISTER

} // namespace

const std::vector<const SummaryDef*>& SummaryDefs()
{
    static const std::vector<const SummaryDef*> all = [] {
        std::vector<const SummaryDef*> v;
        for (const SummaryDef& d : sumAllRows()) v.push_back(&d);
        return v;
    }();
    return all;
}

const SummaryDef* FindSummaryDef(const QString& strFormName)
{
    for (const SummaryDef* d : SummaryDefs())
        if (d->formName.compare(strFormName, Qt::CaseInsensitive) == 0) return d;
    return nullptr;
}

#define TVRN_SUMMARY_CTOR(cls) \
    cls::cls(QWidget* parent) : SummaryRptFrame(*FindSummaryDef(QStringLiteral(#cls)), parent) {}
TVRN_SUMMARY_FORMS(TVRN_SUMMARY_CTOR)
#undef TVRN_SUMMARY_CTOR
