#include "reports/goodssum/goodssumforms.h"
#include <algorithm>
#include "data/functiontree.h"
#include "platform/vsgrid.h"
#include "printing/deftemplates.h"
#include "records/dockinds.h"
#include "reports/engine/rptcolumns.h"

namespace {

using namespace flex;
using V = GoodsSumValue;


// The grid and sort words of each value, and its design width.
struct GsValueWords {
    V value;
    const char* caption;
    int width;
    // Where the words are written: the sort entry made of them names this line.
    registryfaults::Where where = {};
};
constexpr GsValueWords gsWords(V value, const char* caption, int width, registryfaults::Where where = registryfaults::Where::Here())
{
    return {value, caption, width, where};
}
const GsValueWords kGsValueWords[] = {gsWords(V::Je, "金额合计", 960),
                                      gsWords(V::Sl, "数量合计", 960),
                                      gsWords(V::Pj, "平均单价", 900),
                                      gsWords(V::Cb, "成本合计", 960),
                                      gsWords(V::PjCb, "平均成本价", 1140),
                                      gsWords(V::Lr, "利润合计", 1230),
                                      gsWords(V::PjLr, "平均单位利润", 1410)};

bool gsCost(V v) { return v == V::Cb || v == V::PjCb || v == V::Lr || v == V::PjLr; }

// The result names of a row, in the order of its values: the sums first and then the
// averages, or each sum beside its average (the Parts fix the order per form).
std::vector<GoodsSumColumn> gsSumsThenAverages(const char* je, const char* sl, const char* pj, const char* cb = nullptr,
                                               const char* lr = nullptr, const char* pjcb = nullptr,
                                               const char* pjlr = nullptr)
{
    std::vector<GoodsSumColumn> v = {{V::Je, QString::fromLatin1(je)}, {V::Sl, QString::fromLatin1(sl)}};
    if (cb) v.insert(v.end(), {{V::Cb, QString::fromLatin1(cb)}, {V::Lr, QString::fromLatin1(lr)}});
    v.push_back({V::Pj, QString::fromLatin1(pj)});
    if (cb) v.insert(v.end(), {{V::PjCb, QString::fromLatin1(pjcb)}, {V::PjLr, QString::fromLatin1(pjlr)}});
    return v;
}

// The sales-together forms: quantity first, each sum beside its average.
std::vector<GoodsSumColumn> gsPfLsValues()
{
    return {{V::Sl, QStringLiteral("SlSum")}, {V::Je, QStringLiteral("JeSum")},  {V::Pj, QStringLiteral("PjDj")},
            {V::Cb, QStringLiteral("CbSum")}, {V::PjCb, QStringLiteral("PjCbj")}, {V::Lr, QStringLiteral("LrSum")},
            {V::PjLr, QStringLiteral("PjDwlr")}};
}

// A kind a row sums, by its code, under a sign; the row's builder looks it up.
struct GsSourceCode {
    const char* code;
    int sign = 1;
};
GsSourceCode gsSource(const char* code, int sign = 1) { return {code, sign}; }

// The union sources of a row's codes; false, with the fault noted, for a code no kind has.
bool gsSources(GoodsSumDef& d, const std::vector<GsSourceCode>& codes, const QString& place)
{
    for (const GsSourceCode& c : codes) {
        RptUnionSource u;
        u.kind = RptRowKind(c.code, d.formName, place);
        if (!u.kind) return false;
        u.sign = c.sign;
        d.sources.push_back(u);
    }
    return true;
}

struct GsRowSpec {
    const char* form;
    // The report tree's period folder of its leaf; for a chosen-master row the key its
    // leaves' folders begin with, one per context it offers (RptTreePlaces).
    const char* folder;
    std::vector<GsSourceCode> sources;
    std::vector<GoodsSumColumn> values;
    // The statistics bill (enmTjBill) and the builder; by default the bill of the one
    // kind summed (a row of several kinds names its own: enmTjBill_PfLs) and the builder
    // that takes it with the grouping by goods and the contexts (TjBuilderFor).
    long bill = 0;
    const char* builder = nullptr;
    std::vector<long> zdxxs = {};    // chosen rows only
    std::vector<long> offered = {};  // the contexts with a leaf where not every accepted one
    bool windowBrackets = false;
    bool unitRight = false;     // the unit column right-aligned
    bool ggxh = false;
    bool prices = false;
    bool qtyTotal = false;      // txtSlhj beside the amount total
    GoodsSumShape shape = GoodsSumShape::Sum;
};

GoodsSumDef gsRow(const GsRowSpec& s, registryfaults::Where where = registryfaults::Where::Here())
{
    GoodsSumDef d;
    d.formName = QString::fromLatin1(s.form);
    d.place = registryfaults::Place(where);
    if (!gsSources(d, s.sources, d.place)) return {};
    d.values = s.values;
    // Cost and profit only where every kind summed keeps them on its lines: the lines
    // of a kind that keeps none have no cost column to read.
    if (!std::all_of(d.sources.begin(), d.sources.end(), [](const RptUnionSource& u) { return u.kind->KeepsCost(); }))
        d.values.erase(std::remove_if(d.values.begin(), d.values.end(), [](const GoodsSumColumn& c) { return gsCost(c.value); }),
                       d.values.end());
    d.shape = s.shape;
    d.ggxh = s.ggxh;
    d.prices = s.prices;
    d.zdxxs = s.zdxxs;
    d.tree = RptTreePlaces(d, QString::fromLatin1(s.folder), s.offered);
    d.titleLabel = QStringLiteral("lblCaption");
    d.reset = RptResetRule::KeepTotals;
    d.headJeTotal = QStringLiteral("txtJehj");
    if (s.qtyTotal) d.headQtyTotal = QStringLiteral("txtSlhj");
    d.ownTemplates = true;
    d.tjKind = enmTjKind_AspHz;
    d.tjBill = s.bill;
    // A row of several kinds names its bill.
    if (!d.tjBill) d.tjBill = RptRowBill(d, d.sources.size() == 1 ? d.sources.front().kind->Code() : QStringLiteral("(several kinds)"));
    if (!d.tjBill) return {};
    if (s.builder) d.builder = QString::fromLatin1(s.builder);
    else if (!RptRowBuilder(d)) return {};

    const QString bill = TjBillPart(d.tjBill).caption;
    const QString group = TjKindPart(enmTjKind_AspHz).caption;
    if (d.Chosen()) {
        d.titleHead = QStringLiteral("《") + bill + QStringLiteral("统计-指定时段指定");
        d.titleTail = group + QStringLiteral("》");
        d.caption = GoodsSumChosenTitle(d, QStringLiteral("xx"));
    } else {
        const QString text = bill + QStringLiteral("统计-指定时段") + group;
        d.caption = QStringLiteral("《") + text + QStringLiteral("》");
        if (!s.windowBrackets) d.windowCaption = text;
        d.printCaption = text;
    }

    const int R = flexAlignRightCenter;
    d.columns = {RptFixCol()};
    for (RptColumn c : RptGoodsCols()) {
        if (c.key == QLatin1String("SpGgxh")) {
            if (!s.ggxh) continue;
            c.width = 960;
        }
        if (c.key == QLatin1String("SpNum")) c.width = 1320;
        if (c.key == QLatin1String("SpJldw")) {
            c.width = 1020;
            if (s.unitRight) c.align = R;
        }
        d.columns.push_back(c);
    }
    d.sorts = RptSorts{RptSortItem(QStringLiteral("商品类别码"), QStringLiteral("SpCode")),
                       RptSortItem(QStringLiteral("商品自编号"), QStringLiteral("SpNum")),
                       RptSortItem(QStringLiteral("商品条码"), QStringLiteral("SpTm")),
                       RptSortItem(QStringLiteral("商品名称"), QStringLiteral("SpName"))};
    if (s.ggxh) d.sorts.push_back(RptSortRow({QStringLiteral("规格型号"), QStringLiteral("SpGgxh"), {}}));
    d.sorts.push_back(RptSortRow({QStringLiteral("单位"), QStringLiteral("SpJldw"), {}}));
    d.sortsFollowRights = true;
    // The grid and the sort list show the values in one order whatever the result's.
    for (const GsValueWords& w : kGsValueWords) {
        const QString name = d.NameOf(w.value);
        if (name.isEmpty()) continue;
        // Cost and profit tell the cost prices: hidden, not offered to sort by and
        // printed as Null without their right.
        const QString right = gsCost(w.value) ? CostPriceRight() : QString();
        d.columns.push_back(RptCol(name, QString::fromUtf8(w.caption), w.width, R, flexDTDouble, right));
        d.sorts.push_back({QString::fromUtf8(w.caption), name, {}, {}, w.where});
    }
    if (s.qtyTotal)
        d.totals.push_back(RptTotalRow({QStringLiteral("txtSlhj"), QStringLiteral("数量合计"), d.NameOf(V::Sl), QString()}));
    d.totals.push_back(RptTotalRow({QStringLiteral("txtJehj"), QStringLiteral("金额合计"), d.NameOf(V::Je), QString()}));
    if (d.CostProfit()) {
        d.totals.push_back(RptTotalRow({QStringLiteral("txtCbhj"), QStringLiteral("成本合计"), d.NameOf(V::Cb), CostPriceRight()}));
        d.totals.push_back(RptTotalRow({QStringLiteral("txtLrhj"), QStringLiteral("利润合计"), d.NameOf(V::Lr), CostPriceRight()}));
    }
    for (const RptColumn& c : RptIdStateCols(QStringLiteral("SpId"), 1170)) d.columns.push_back(c);
    return d;
}

// The variety form: wholesale sale lines under the document and goods filters, its
// goods columns named "…Min", no period, row limit or sort, its criteria kept open.
GoodsSumDef gsVarietyRow()
{
    GoodsSumDef d;
    d.formName = QStringLiteral("frmtj_Sphz_Pfxsd");
    d.place = registryfaults::Place(registryfaults::Where::Here());
    if (!gsSources(d, {gsSource("Pfxsd")}, d.place)) return {};
    d.ownForm = true;  // frmtj_Sphz_Pfxsd (goodssumfilter.h) adds the filters
    d.tree = {{QStringLiteral("Knd_Xsbb_Pfxsdtj"), 0, 1}};  // after the wholesale folder's subfolders
    d.caption = QStringLiteral("《批发销售单》品种汇总统计");
    d.printCaption = QStringLiteral("批发销售单品种汇总统计");
    d.values = {{V::Je, QStringLiteral("PfxsdMxJeSum")}, {V::Sl, QStringLiteral("PfxsdMxSlSum")},
                {V::Pj, QStringLiteral("Pjpfj")},        {V::Cb, QStringLiteral("PfxsdMxCbSum")},
                {V::PjCb, QStringLiteral("Pjcbj")},      {V::Lr, QStringLiteral("PfxsdMxLrSum")},
                {V::PjLr, QStringLiteral("Pjdwlr")}};
    d.goodsSuffix = QStringLiteral("Min");
    d.filter = true;
    d.mainMenu = false;
    d.rowLimit = false;
    d.sortList = false;
    d.keepCriteriaOpen = true;
    d.reset = RptResetRule::ClearCriteria;
    d.qryCaption = QStringLiteral("统计");
    d.resetCaption = QStringLiteral("重置");
    d.resultCaption = QStringLiteral("汇总统计结果：");
    d.countBox = QStringLiteral("txtResultJls");
    d.headJeTotal = QStringLiteral("txtResultJehj");
    d.ownTemplates = true;
    const int L = flexAlignLeftCenter, R = flexAlignRightCenter;
    d.columns = {RptFixCol(),
                 RptCol(QStringLiteral("SpCodeMin"), QStringLiteral("类别码"), 1005, L, flexDTString),
                 RptCol(QStringLiteral("SpTmMin"), QStringLiteral("条形码"), 1620, L, flexDTString),
                 RptCol(QStringLiteral("SpNumMin"), QStringLiteral("自编号"), 1320, L, flexDTString),
                 RptCol(QStringLiteral("SpNameMin"), QStringLiteral("名称"), 2535, L, flexDTString),
                 RptCol(QStringLiteral("SpJldwMin"), QStringLiteral("单位"), 1020, L, flexDTString)};
    for (const GsValueWords& w : kGsValueWords)
        d.columns.push_back(RptCol(d.NameOf(w.value), QString::fromUtf8(w.caption), w.width, R, flexDTDouble,
                                   gsCost(w.value) ? CostPriceRight() : QString()));
    for (const RptColumn& c : RptIdStateCols(QStringLiteral("SpIdMin"), 1170)) d.columns.push_back(c);
    d.totals = {RptTotalRow({QStringLiteral("txtResultJehj"), QStringLiteral("金额合计"), QStringLiteral("PfxsdMxJeSum"), QString()}),
                RptTotalRow({QStringLiteral("txtResultCbhj"), QStringLiteral("成本合计"), QStringLiteral("PfxsdMxCbSum"), CostPriceRight()}),
                RptTotalRow({QStringLiteral("txtResultLrhj"), QStringLiteral("利润合计"), QStringLiteral("PfxsdMxLrSum"), CostPriceRight()})};
    using P = RptParaSource;
    d.paras = {{QStringLiteral("Cbhj"), QStringLiteral("报表.成本合计"), 5, P::Total, QStringLiteral("txtResultCbhj"), {}},
               {QStringLiteral("CbhjCnMoney"), QStringLiteral("报表.成本合计(中文大写)"), 202, P::TotalCapital,
                QStringLiteral("txtResultCbhj"), {}},
               {QStringLiteral("Lrhj"), QStringLiteral("报表.利润合计"), 5, P::Total, QStringLiteral("txtResultLrhj"), {}},
               {QStringLiteral("LrhjCnMoney"), QStringLiteral("报表.利润合计(中文大写)"), 202, P::TotalCapital,
                QStringLiteral("txtResultLrhj"), {}}};
    return d;
}

const std::vector<long> kGsPfxsdZdxx = {enmTjZdxx_Zdck, enmTjZdxx_Zdkh, enmTjZdxx_Zdywy, enmTjZdxx_Zdjsfs, enmTjZdxx_Zdyhfs};
const std::vector<long> kGsCgjhdZdxx = {enmTjZdxx_Zdck, enmTjZdxx_Zdywy, enmTjZdxx_Zdjsfs, enmTjZdxx_Zdyhfs, enmTjZdxx_Zdgys};
const std::vector<long> kGsPfLsZdxx = {enmTjZdxx_Zdck, enmTjZdxx_Zdkh, enmTjZdxx_Zdywy, enmTjZdxx_Zdyhfs};
const std::vector<long> kGsRetailZdxx = {enmTjZdxx_Zdck, enmTjZdxx_Zdkh, enmTjZdxx_Zdywy,
                                         enmTjZdxx_Zdyhfs, enmTjZdxx_Zdzffs, enmTjZdxx_Zdgys};

const std::vector<GoodsSumDef>& gsAllRows()
{
    static const std::vector<GoodsSumDef> rows = [] {
        const auto pfxsd = gsSumsThenAverages("PfxsdMxJeSum", "PfxsdMxSlSum", "Pjpfj", "PfxsdMxCbSum", "PfxsdMxLrSum",
                                              "Pjcbj", "Pjdwlr");
        const auto cgjhd = gsSumsThenAverages("CgjhdMxJeSum", "CgjhdMxSlSum", "Pjjhj");
        std::vector<GoodsSumDef> v;
        v.push_back(gsRow({.form = "frmtj_Pfxsd_ZdsdAspHz", .folder = "Knd_Xsbb_Pfxsdtj_Zdsd", .sources = {gsSource("Pfxsd")}, .values = pfxsd}));
        v.push_back(gsRow({.form = "frmtj_Pfthd_ZdsdAspHz", .folder = "Knd_Xsbb_Pfthdtj_Zdsd", .sources = {gsSource("Pfthd")},
                           .values = gsSumsThenAverages("JeSum", "SlSum", "Pjdj")}));
        v.push_back(gsRow({.form = "frmtj_Cgjhd_ZdsdAspHz", .folder = "Knd_Cgbb_Cgjhdtj_Zdsd", .sources = {gsSource("Cgjhd")}, .values = cgjhd}));
        v.push_back(gsRow({.form = "frmtj_Lsxsd_ZdsdAspHz", .folder = "Knd_Xsbb_Lsxsdtj_Zdsd", .sources = {gsSource("Lsxsd")},
                           .values = gsSumsThenAverages("JeSum", "SlSum", "PjDj", "CbSum", "LrSum", "PjCbj", "PjDwlr"),
                           .windowBrackets = true, .unitRight = true}));
        v.push_back(gsRow({.form = "frmtj_Lsthd_ZdsdAspHz", .folder = "Knd_Xsbb_Lsthdtj_Zdsd", .sources = {gsSource("Lsthd")},
                           .values = gsSumsThenAverages("JeSum", "SlSum", "PjDj"), .windowBrackets = true, .unitRight = true}));
        v.push_back(gsRow({.form = "frmtj_PfLs_ZdsdAspHz", .folder = "Knd_Xsbb_Pflstj_Zdsd", .sources = {gsSource("Pfxsd"), gsSource("Lsxsd")},
                           .values = gsPfLsValues(), .bill = enmTjBill_PfLs, .windowBrackets = true}));
        v.push_back(gsRow({.form = "frmtj_Pfxsd_ZdsdZdxxAspHz", .folder = "Knd_Xsbb_Pfxsdtj_Zdsd", .sources = {gsSource("Pfxsd")}, .values = pfxsd,
                           .zdxxs = kGsPfxsdZdxx, .ggxh = true}));
        v.push_back(gsRow({.form = "frmtj_Cgjhd_ZdsdZdxxAspHz", .folder = "Knd_Cgbb_Cgjhdtj_Zdsd", .sources = {gsSource("Cgjhd")}, .values = cgjhd,
                           .zdxxs = kGsCgjhdZdxx, .offered = {enmTjZdxx_Zdgys}, .qtyTotal = true}));
        v.push_back(gsRow({.form = "frmtj_PfLs_ZdsdZdxxAspHz", .folder = "Knd_Xsbb_Pflstj_Zdsd", .sources = {gsSource("Pfxsd"), gsSource("Lsxsd")},
                           .values = gsPfLsValues(), .bill = enmTjBill_PfLs, .zdxxs = kGsPfLsZdxx}));
        v.push_back(gsRow({.form = "frmtj_Lsxsd_ZdsdZdxxAspHz", .folder = "Knd_Xsbb_Lsxsdtj_Zdsd", .sources = {gsSource("Lsxsd")},
                           .values = gsSumsThenAverages("LsxsdMxJeSum", "LsxsdMxSlSum", "PjDj", "LsxsdMxCbSum",
                                                        "LsxsdMxLrSum", "PjCbj", "PjDwlr"),
                           .zdxxs = kGsRetailZdxx, .prices = true}));
        v.push_back(gsRow({.form = "frmtj_Lsthd_ZdsdZdxxAspHz", .folder = "Knd_Xsbb_Lsthdtj_Zdsd", .sources = {gsSource("Lsthd")},
                           .values = gsSumsThenAverages("LsthdMxJeSum", "LsthdMxSlSum", "PjDj"), .zdxxs = kGsRetailZdxx,
                           .unitRight = true, .prices = true}));
        v.push_back(gsRow({.form = "frmtj_Lssx_ZdsdZdxxAspHz", .folder = "Knd_Xsbb_Lssxtj_Zdsd", .sources = {gsSource("Lsxsd"), gsSource("Lsthd", -1)},
                           .values = {{V::Je, QStringLiteral("JeSum")}, {V::Sl, QStringLiteral("SlSum")},
                                      {V::Pj, QStringLiteral("PjDj")}},
                           .bill = enmTjBill_Lssx, .zdxxs = {enmTjZdxx_Zdgys}, .unitRight = true, .shape = GoodsSumShape::Net}));
        v.push_back(gsVarietyRow());
        return v;
    }();
    return rows;
}

// The default templates of a row, one a report name it prints under: the period and
// the chosen record above, the grid's data columns, and the print's totals below.
void gsTemplates(const GoodsSumDef& d, std::vector<DefTemplate>& all)
{
    for (const TjReportName& report : GoodsSumReportNames(d)) {
        DefTemplate t;
        t.name = report.name;
        t.title = report.caption;
        if (!d.filter) {
            RptTplPeriod(t.header);
            if (d.Chosen()) RptTplChosen(t.header);
            RptTplNotes(t.header);
        }
        RptTplColumns(t.columns, d.columns);
        t.totals = {RptTplField(QStringLiteral("记录数:"), QStringLiteral("Jls"))};
        if (!d.headQtyTotal.isEmpty()) t.totals.push_back(RptTplField(QStringLiteral("数量合计:"), QStringLiteral("Slhj")));
        RptTplMoneyTotals(t.totals, d.CostProfit());
        all.push_back(t);
    }
}

} // namespace

TVRN_RPT_ROWS(GoodsSumDef, GoodsSumDefs, FindGoodsSumDef, gsAllRows, gsTemplates)

TVRN_RPT_PERIOD_STATEMENTS(GoodsSumDef, GoodsSumDefs, GoodsSumCriteria, BuildGoodsSumQuery)

TVRN_RPT_FORMS(GoodsSumRptFrame, GoodsSumDef, GoodsSumDefs)
