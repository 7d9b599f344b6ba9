/*
 * Builds the table of period list rows that the macros at the end take up. The row builders
 * resolve the document kind and its statistics bill, let listBase fill in the tree places, titles
 * and print settings, and then add the columns, sorts and totals. Column keys must be names that
 * BuildPeriodListQuery's result carries, and the total names are those
 * PeriodListRptFrame::PrintArgs asks for. A builder that meets a fault returns a default row,
 * recognisable by its empty formName. The default print templates are derived last, from the
 * finished rows.
 */
#include "reports/lists/listforms.h"
#include "data/functiontree.h"
#include "platform/vsgrid.h"
#include "printing/deftemplates.h"
#include "records/dockinds.h"
#include "records/summarygroupings.h"
#include "reports/engine/rptcolumns.h"
#include "reports/engine/rptforms.h"
#include <algorithm>

namespace {

using namespace flex;

// General alignment lets the grid place text left and numbers right, so it serves columns of
// either type.
constexpr int kListL = flexAlignLeftCenter, kListR = flexAlignRightCenter, kListG = flexAlignGeneral;

// For captions held as plain char literals: Chinese text is multi-byte UTF-8, which fromLatin1
// would turn into garbage.
QString listU8(const char* s) { return QString::fromUtf8(s); }

// The contexts of each group of chosen-master forms, in the order of their tree leaves' kinds.
const std::vector<long> kListPfxsdZdxx = {enmTjZdxx_Zdck, enmTjZdxx_Zdkh, enmTjZdxx_Zdywy, enmTjZdxx_Zdjsfs, enmTjZdxx_Zdyhfs};
// Unlike wholesale, retail offers enmTjZdxx_Zdzffs and not enmTjZdxx_Zdjsfs.
const std::vector<long> kListLsxsdZdxx = {enmTjZdxx_Zdck, enmTjZdxx_Zdkh, enmTjZdxx_Zdywy, enmTjZdxx_Zdyhfs, enmTjZdxx_Zdzffs};
// Purchases have a supplier as partner, so enmTjZdxx_Zdgys stands here in place of enmTjZdxx_Zdkh.
const std::vector<long> kListCgjhdZdxx = {enmTjZdxx_Zdck, enmTjZdxx_Zdywy, enmTjZdxx_Zdjsfs, enmTjZdxx_Zdyhfs, enmTjZdxx_Zdgys};
// The picked record restricts both halves of the union, so this list holds just the contexts that
// the wholesale and retail lists share: Zdjsfs is missing from the retail list and Zdzffs from the
// wholesale one.
const std::vector<long> kListPfLsZdxx = {enmTjZdxx_Zdck, enmTjZdxx_Zdkh, enmTjZdxx_Zdywy, enmTjZdxx_Zdyhfs};

// What every row of the family shares; the caption follows from the kind word, the
// print from the statistics bill, the grouping and the builder that takes them with the
// row's contexts (TjBuilderFor).  `folder` is the report tree's folder of its leaf, for
// a chosen-master row the key its contexts' folders begin with (RptTreePlaces).  A row
// whose print no builder takes is refused: it would print under a name of empty parts.
// False, with the fault noted, when the row cannot be built.
bool listBase(PeriodListDef& d, const char* form, const char* folder, const QString& place, const QString& bill, long tjBill,
              long tjKind, std::vector<long> zdxxs, const QString& tail)
{
    // The form name, place and contexts are set first because RptTreePlaces and RptRowBuilder are
    // handed the row itself. After the move below, the contexts must be read from d.zdxxs and no
    // longer from the parameter.
    d.formName = QString::fromLatin1(form);
    d.place = place;
    d.zdxxs = std::move(zdxxs);
    d.tree = RptTreePlaces(d, QString::fromLatin1(folder));
    d.reset = RptResetRule::KeepTotals;
    d.ownTemplates = true;
    d.tjBill = tjBill;
    d.tjKind = tjKind;
    // Names an entry of d.totals, so every row builder has to add a total called txtJehj.
    d.headJeTotal = QStringLiteral("txtJehj");
    // A kind of 0 skips the builder lookup; the income and expense row uses this because it prints
    // its own parameter set.
    if (tjKind) {
        const TjBuilder* b = RptRowBuilder(d);
        if (!b) return false;
        // Cleared only after the lookup, which needs the kind to find the builder.
        if (b->scheme == TjNameScheme::Fixed) d.tjKind = 0;  // the builder's fixed name
    }
    // The caption of a chosen-master row is only provisional: "xx" holds the place of the kind
    // word, as in 《批发销售单统计-指定时段指定xx罗列商品明细》. PeriodListRptFrame::ChosenTitle later joins the same
    // head and tail around the real word, so both parts must carry their half of the brackets.
    if (d.Chosen()) {
        d.titleLabel = QStringLiteral("lblCaption");
        d.titleHead = QStringLiteral("《") + bill + QStringLiteral("统计-指定时段指定");
        d.titleTail = tail + QStringLiteral("》");
        d.caption = PeriodListChosenTitle(d, QStringLiteral("xx"));
    } else {
        // The print caption has no brackets, the window caption is the same text inside them:
        // 批发销售单统计-指定时段罗列商品明细 prints under the window title 《批发销售单统计-指定时段罗列商品明细》.
        d.printCaption = bill + QStringLiteral("统计-指定时段") + tail;
        d.caption = QStringLiteral("《") + d.printCaption + QStringLiteral("》");
    }
    return true;
}

// The statistics bill of the code, or 0 with the fault noted: without one the row has
// no report name to print under.
long listBill(const QString& code, const QString& form, const QString& place)
{
    // A scratch row with just the name and place for the fault note: the bill is needed before
    // listBase fills the real row.
    PeriodListDef d;
    d.formName = form;
    d.place = place;
    return RptRowBill(d, code);
}

} // namespace

// Builds the row of a goods line list from a kind's code. The kind decides three things
// independently: its partner picks supplier or customer, its stems make the column names, and
// KeepsCost adds the cost columns. Any fault gives back a default row, so callers must check
// formName before relying on the rest.
PeriodListDef ListLinesRow(const char* form, const char* folder, const char* code, std::vector<long> zdxxs, registryfaults::Where where)
{
    const QString place = registryfaults::Place(where), name = QString::fromLatin1(form);
    const DocKind* kind = RptRowKind(code, name, place);
    if (!kind) return {};
    const DocKind& k = *kind;
    // Both fields are C strings tested by their first character: they must not be null, and an
    // empty one means that the kind has no such table or price.
    if (!*k.lineTable || !*k.linePriceField) {
        RptRowFault(name, place, QStringLiteral("the kind \"") + k.Code() + QStringLiteral("\" has no priced goods lines to list; the row is left out."));
        return {};
    }
    const long bill = listBill(k.Code(), name, place);
    if (!bill) return {};
    const bool cost = k.KeepsCost();
    const bool purchase = k.partner == DocPartner::Supplier;
    PeriodListDef d;
    if (!listBase(d, form, folder, place, k.CnName(), bill, enmTjKind_Llspmx, std::move(zdxxs), QStringLiteral("罗列商品明细")))
        return {};
    d.source = ListSource::Lines;
    d.kinds = {&k};
    // Header columns are built on the head stem and goods columns on the line stem, matching the
    // joins of listLinesInner. With the head stem Pfxsd, the date column becomes PfxsdDate.
    const QString hs = QString::fromLatin1(k.headStem), ls = k.LineStem();
    const QString price = ls + QString::fromLatin1(k.linePriceField);
    d.dateColumn = hs + QStringLiteral("Date");
    // The quantity total goes to a builder that prints one.
    if (const TjBuilder* b = FindTjBuilder(d.builder); b && b->quantity) d.headQtyTotal = QStringLiteral("txtSlhj");
    // Must follow the same partner test as listLinesInner, which joins TGys for a supplier and TKh
    // otherwise; the other name column would not be in the result.
    const QString partner = purchase ? QStringLiteral("GysName") : QStringLiteral("KhName");
    const QString partnerWord = purchase ? QStringLiteral("供应商") : QStringLiteral("客户");
    d.columns = {RptFixCol(), RptCol(d.dateColumn, QStringLiteral("日期"), 960, kListG, flexDTString),
                 RptCol(hs + QStringLiteral("Num"), QStringLiteral("单号"), 960, kListG, flexDTString),
                 RptCol(partner, partnerWord, 960, kListG, flexDTString)};
    // The goods block as the lists show it: without the model, the number and unit wider.
    for (RptColumn c : RptGoodsCols()) {
        // The loop variable is a copy, so leaving out a column or widening it here does not touch
        // the goods block of other report families.
        if (c.key == QLatin1String("SpGgxh")) continue;
        if (c.key == QLatin1String("SpNum")) c.width = 1320;
        if (c.key == QLatin1String("SpJldw")) c.width = 1020;
        d.columns.push_back(c);
    }
    d.columns.push_back(RptCol(price, QStringLiteral("单价"), 900, kListR, flexDTDouble));
    d.columns.push_back(RptCol(ls + QStringLiteral("Sl"), QStringLiteral("数量"), 960, kListR, flexDTDouble));
    d.columns.push_back(RptCol(ls + QStringLiteral("Je"), QStringLiteral("金额"), 960, kListR, flexDTDouble));
    // The statement orders by a result column, so each entry names a column the query returns, not
    // its caption.
    d.sorts = RptSorts{RptSortItem(QStringLiteral("日期"), d.dateColumn),
                       RptSortItem(QStringLiteral("单号"), hs + QStringLiteral("Num")),
                       RptSortItem(partnerWord, partner),
                       RptSortItem(QStringLiteral("商品类别码"), QStringLiteral("SpCode")),
                       RptSortItem(QStringLiteral("商品自编号"), QStringLiteral("SpNum")),
                       RptSortItem(QStringLiteral("商品条码"), QStringLiteral("SpTm")),
                       RptSortItem(QStringLiteral("商品名称"), QStringLiteral("SpName")),
                       RptSortItem(QStringLiteral("单位"), QStringLiteral("SpJldw")),
                       RptSortItem(QStringLiteral("单价"), price),
                       RptSortItem(QStringLiteral("数量"), ls + QStringLiteral("Sl")),
                       RptSortItem(QStringLiteral("金额"), ls + QStringLiteral("Je"))};
    // PrintArgs fetches these totals by the names txtSlhj and txtJehj, so renaming one here means
    // renaming it there and in headQtyTotal or headJeTotal too.
    d.totals = {RptTotalRow({QStringLiteral("txtSlhj"), QStringLiteral("数量合计"), ls + QStringLiteral("Sl"), QString()}),
                RptTotalRow({QStringLiteral("txtJehj"), QStringLiteral("金额合计"), ls + QStringLiteral("Je"), QString()})};
    if (cost) {
        // The line's cost price, cost and profit tell the cost prices: hidden without their right.
        for (const RptSorts::Item& i : {RptSortItem(listU8("成本价"), ls + QStringLiteral("Cbj")),
                                        RptSortItem(listU8("成本"), ls + QStringLiteral("Cb")),
                                        RptSortItem(listU8("利润"), ls + QStringLiteral("Lr"))}) {
            d.columns.push_back(RptCol(i.column, i.caption, 960, kListG, flexDTDouble, CostPriceRight()));
            // The sort entry carries no right of its own. The sortsFollowRights flag set in the
            // PeriodListDef constructor withholds it from a user who may not see the cost column.
            d.sorts.push_back({i.caption, i.column, {}, {}, i.where});
        }
        d.totals.push_back(RptTotalRow({QStringLiteral("txtCbhj"), QStringLiteral("成本合计"), ls + QStringLiteral("Cb"), CostPriceRight()}));
        d.totals.push_back(RptTotalRow({QStringLiteral("txtLrhj"), QStringLiteral("利润合计"), ls + QStringLiteral("Lr"), CostPriceRight()}));
    }
    // Keyed by the goods id, since a row here stands for a goods line; the header lists use the
    // document's id instead.
    for (const RptColumn& c : RptIdStateCols(QStringLiteral("SpId"), 1170)) d.columns.push_back(c);
    return d;
}

// The amount column a kind's headers count with ("Zje"; a retail sale its receivable
// "Ys"), as the summaries of the kind's own documents count it, and the kinds of a set
// listed as one table ("PfLs"): the groupings of the period summaries say both.
const SumGrouping* listGrouping(const QString& stem)
{
    // The result points into the table that SumGroupings() hands out, so it is valid only as long
    // as that table lives.
    for (const SumGrouping& g : SumGroupings())
        if (stem.compare(QLatin1String(g.stem), Qt::CaseInsensitive) == 0) return &g;
    return nullptr;
}
// Gives the suffix alone, without the stem: the caller puts the head stem in front. A kind with no
// grouping, or one its grouping does not list as a source, falls back to "Zje".
QString listAmount(const DocKind& k)
{
    if (const SumGrouping* g = listGrouping(k.Code()))
        for (const SumGroupingSource& s : g->sources)
            if (qstricmp(s.kind, k.code) == 0) return QString::fromLatin1(s.amount);
    return QStringLiteral("Zje");
}

// Builds the row of a document header list from a kind's code or from the stem of a set such as
// "PfLs". One kind is read straight from its header table under its own column names. Several
// kinds go through listUnionInner under common names, with an extra column telling the kinds
// apart.
PeriodListDef ListHeadsRow(const char* form, const char* folder, const char* code, std::vector<long> zdxxs, registryfaults::Where where)
{
    const QString place = registryfaults::Place(where), name = QString::fromLatin1(form);
    // A kind's code, or the stem of a set of kinds listed as one table.
    const DocKind* single = FindDocKind(QString::fromLatin1(code));
    // A kind wins over a grouping with the same stem. Groupings are also found by a kind's own
    // code, as listAmount does, so without this test a single kind could be taken for a set.
    const SumGrouping* pool = single ? nullptr : listGrouping(QString::fromLatin1(code));
    std::vector<const DocKind*> kinds;
    std::vector<QString> amounts;
    // A code that is neither a kind nor a set of at least two sources goes to the other branch,
    // where RptRowKind gets the form name and place for the fault.
    if (pool && pool->sources.size() > 1) {
        for (const SumGroupingSource& s : pool->sources) {
            const DocKind* k = RptRowKind(s.kind, name, place);
            // One unresolved kind refuses the whole row; a list with only part of its set would
            // show totals that are too small.
            if (!k) return {};
            kinds.push_back(k);
            // kinds and amounts grow together: listUnionInner reads kinds, billTypes and amounts
            // by the same index.
            amounts.push_back(QString::fromLatin1(s.amount));
        }
    } else {
        const DocKind* k = single ? single : RptRowKind(code, name, place);
        if (!k) return {};
        kinds = {k};
        amounts = {listAmount(*k)};
    }
    // Both header statements join TKh through the header's KhId column, so a kind with another
    // partner cannot be listed this way.
    for (const DocKind* k : kinds)
        if (k->partner != DocPartner::Customer) {
            RptRowFault(name, place, QStringLiteral("the kind \"") + k->Code() +
                                         QStringLiteral("\" names no customer: the document lists show the customer; the row is left out."));
            return {};
        }
    const bool pooled = kinds.size() > 1;
    // A set has no kind name of its own, so its bill is looked up by the set's stem and its title
    // text comes from the bill's caption.
    const long bill = listBill(pooled ? QString::fromLatin1(code) : kinds.front()->Code(), name, place);
    if (!bill) return {};
    const QString billText = pooled ? TjBillPart(bill).caption : kinds.front()->CnName();
    PeriodListDef d;
    if (!listBase(d, form, folder, place, billText, bill, enmTjKind_Llywls, std::move(zdxxs), QStringLiteral("罗列业务历史")))
        return {};
    d.source = ListSource::Heads;
    d.kinds = kinds;
    // The union has one cost and one profit column for all kinds, so they are shown only if every
    // kind keeps its cost.
    const bool cost = std::all_of(kinds.begin(), kinds.end(), [](const DocKind* k) { return k->KeepsCost(); });
    QString s, amount;
    if (pooled) {
        // For PfLs the amount column is PfLsZje in both halves. listUnionInner passes d.amounts[i]
        // as the source of the fourth common column, so retail sales fill PfLsZje from their "Ys"
        // while wholesale uses its own suffix.
        d.unionStem = QString::fromLatin1(pool->stem);
        for (const DocKind* k : kinds) d.billTypes.push_back(k->CnName());
        d.amounts = amounts;
        s = d.unionStem;
        amount = s + QStringLiteral("Zje");
    } else {
        s = QString::fromLatin1(kinds.front()->headStem);
        amount = s + amounts.front();
    }
    d.dateColumn = s + QStringLiteral("Date");
    d.columns = {RptFixCol(), RptCol(d.dateColumn, QStringLiteral("日期"), 960, kListL, flexDTString)};
    // BillType is the type alias that listUnionInner adds, filled from d.billTypes; the
    // single-kind statement does not add it.
    if (pooled) d.columns.push_back(RptCol(QStringLiteral("BillType"), QStringLiteral("单据类型"), 1500, kListL, flexDTString));
    d.columns.push_back(RptCol(s + QStringLiteral("Num"), QStringLiteral("单号"), 1665, kListL, flexDTString));
    d.columns.push_back(RptCol(QStringLiteral("KhName"), QStringLiteral("客户名称"), 2865, kListL, flexDTString));
    d.columns.push_back(RptCol(amount, QStringLiteral("金额合计"), 1875, kListR, flexDTDouble));
    d.sorts = RptSorts{RptSortItem(QStringLiteral("日期"), d.dateColumn),
                       RptSortItem(QStringLiteral("单号"), s + QStringLiteral("Num")),
                       RptSortItem(QStringLiteral("客户名称"), QStringLiteral("KhName")),
                       RptSortItem(QStringLiteral("金额合计"), amount)};
    d.totals = {RptTotalRow({QStringLiteral("txtJehj"), QStringLiteral("金额合计"), amount, QString()})};
    if (cost) {
        // The cost and profit totals tell the cost prices: hidden without their right.
        d.columns.push_back(RptCol(s + QStringLiteral("Cbhj"), QStringLiteral("成本合计"), 1830, kListR, flexDTDouble, CostPriceRight()));
        d.columns.push_back(RptCol(s + QStringLiteral("Zlr"), QStringLiteral("利润合计"), 1785, kListR, flexDTDouble, CostPriceRight()));
        // The sort column has to equal the key of the restricted column above, so that the entry
        // can be withheld along with it.
        d.sorts.push_back(RptSortRow({QStringLiteral("成本合计"), s + QStringLiteral("Cbhj"), {}}));
        d.sorts.push_back(RptSortRow({QStringLiteral("利润合计"), s + QStringLiteral("Zlr"), {}}));
        d.totals.push_back(RptTotalRow({QStringLiteral("txtCbhj"), QStringLiteral("成本合计"), s + QStringLiteral("Cbhj"), CostPriceRight()}));
        d.totals.push_back(RptTotalRow({QStringLiteral("txtLrhj"), QStringLiteral("利润合计"), s + QStringLiteral("Zlr"), CostPriceRight()}));
    }
    for (const RptColumn& c : RptIdStateCols(s + QStringLiteral("Id"), 1170)) d.columns.push_back(c);
    return d;
}

namespace {

// A row whose window keeps a title of its own layout, written in its row.
PeriodListDef listTitled(PeriodListDef d, const char* caption)
{
    // A refused row stays untouched. Only the window caption is replaced; printCaption keeps the
    // text listBase composed, so here the window says 罗列批发销售历史 while the print caption ends in
    // 罗列业务历史.
    if (!d.formName.isEmpty()) d.caption = QString::fromUtf8(caption);
    return d;
}

// The other income and expense documents: it prints its own parameter set.
PeriodListDef listQtszdRow()
{
    const QString place = registryfaults::Place(registryfaults::Where::Here()), form = QStringLiteral("frmtj_Qtszd_ZdsdLlmx");
    const DocKind* k = RptRowKind("Qtszd", form, place);
    PeriodListDef d;
    // k is tested first because the call already reads its name. The two zeros stand for no
    // statistics bill and no kind, so no builder is looked up and d.builder is not needed later.
    if (!k || !listBase(d, "frmtj_Qtszd_ZdsdLlmx", "Knd_Cwbb_Qtszd", place, k->CnName(), 0, 0, {}, QStringLiteral("罗列明细")))
        return {};
    // kinds stays empty for this source, so code that reads kinds.front() must check the source
    // first, as BuildPeriodListQuery and listTemplate do.
    d.source = ListSource::Qtszd;
    d.dateColumn = QStringLiteral("QtszdDate");
    d.columns = {RptFixCol(),
                 RptCol(QStringLiteral("QtszdNum"), QStringLiteral("单号"), 960, kListG, flexDTString),
                 RptCol(QStringLiteral("QtszdDate"), QStringLiteral("日期"), 960, kListG, flexDTString),
                 RptCol(QStringLiteral("SzxmNum"), QStringLiteral("收支项目编号"), 1665, kListL, flexDTString),
                 RptCol(QStringLiteral("SzxmName"), QStringLiteral("收支项目名称"), 1680, kListL, flexDTString),
                 RptCol(QStringLiteral("QtszdJe"), QStringLiteral("金额"), 1215, kListR, flexDTDouble),
                 RptCol(QStringLiteral("QtszdBz"), QStringLiteral("备注"), 2160, kListG, flexDTString),
                 RptCol(QStringLiteral("YwyName"), QStringLiteral("业务员"), 960, kListG, flexDTString)};
    for (const RptColumn& c : RptIdStateCols(QStringLiteral("QtszdId"), 1170)) d.columns.push_back(c);
    d.sorts = RptSorts{RptSortItem(QStringLiteral("单号"), QStringLiteral("QtszdNum")),
                       RptSortItem(QStringLiteral("日期"), QStringLiteral("QtszdDate")),
                       RptSortItem(QStringLiteral("收支项目编号"), QStringLiteral("SzxmNum")),
                       RptSortItem(QStringLiteral("收支项目名称"), QStringLiteral("SzxmName")),
                       RptSortItem(QStringLiteral("金额"), QStringLiteral("QtszdJe")),
                       RptSortItem(QStringLiteral("备注"), QStringLiteral("QtszdBz")),
                       RptSortItem(QStringLiteral("业务员"), QStringLiteral("YwyName"))};
    d.totals = {RptTotalRow({QStringLiteral("txtJehj"), QStringLiteral("金额合计"), QStringLiteral("QtszdJe"), QString()})};
    // The name must match the key under which PeriodListRptFrame::AddPrintValues stores the text
    // of the item list.
    d.paras = {{QStringLiteral("WhichSzxmName"), QStringLiteral("报表.收支项目名称"), 202, RptParaSource::Own, {}, {}}};
    return d;
}

// The rows are built once, on the first call, and live until the program ends. That matters
// because a PeriodListRptFrame keeps a reference to its row and not a copy.
const std::vector<PeriodListDef>& listAllRows()
{
    static const std::vector<PeriodListDef> rows = {
        ListLinesRow("frmtj_Pfxsd_ZdsdLlspmx", "Knd_Xsbb_Pfxsdtj_Zdsd", "Pfxsd"),
        ListLinesRow("frmtj_Lsxsd_ZdsdLlspmx", "Knd_Xsbb_Lsxsdtj_Zdsd", "Lsxsd"),
        ListLinesRow("frmtj_Cgjhd_ZdsdLlspmx", "Knd_Cgbb_Cgjhdtj_Zdsd", "Cgjhd"),
        ListLinesRow("frmtj_Pfxsd_ZdsdZdxxLlspmx", "Knd_Xsbb_Pfxsdtj_Zdsd", "Pfxsd", kListPfxsdZdxx),
        ListLinesRow("frmtj_Lsxsd_ZdsdZdxxLlspmx", "Knd_Xsbb_Lsxsdtj_Zdsd", "Lsxsd", kListLsxsdZdxx),
        ListLinesRow("frmtj_Cgjhd_ZdsdZdxxLlspmx", "Knd_Cgbb_Cgjhdtj_Zdsd", "Cgjhd", kListCgjhdZdxx),
        listTitled(ListHeadsRow("frmtj_Pfxsd_ZdsdLlywls", "Knd_Xsbb_Pfxsdtj_Zdsd", "Pfxsd"), "《批发销售单统计-指定时段罗列批发销售历史》"),
        ListHeadsRow("frmtj_Lsxsd_ZdsdLlywls", "Knd_Xsbb_Lsxsdtj_Zdsd", "Lsxsd"),
        ListHeadsRow("frmtj_PfLs_ZdsdLlywls", "Knd_Xsbb_Pflstj_Zdsd", "PfLs"),
        ListHeadsRow("frmtj_Pfxsd_ZdsdZdxxLlywls", "Knd_Xsbb_Pfxsdtj_Zdsd", "Pfxsd", kListPfxsdZdxx),
        ListHeadsRow("frmtj_Lsxsd_ZdsdZdxxLlywls", "Knd_Xsbb_Lsxsdtj_Zdsd", "Lsxsd", kListLsxsdZdxx),
        ListHeadsRow("frmtj_PfLs_ZdsdZdxxLlywls", "Knd_Xsbb_Pflstj_Zdsd", "PfLs", kListPfLsZdxx),
        listQtszdRow(),
    };
    return rows;
}

// The default template of one report name a row prints under: the parameters its print
// adds, the columns the grid shows.
DefTemplate listTemplate(const PeriodListDef& d, const TjReportName& report)
{
    // Null for the income and expense row, which has no builder; the totals below therefore test b
    // before using it.
    const TjBuilder* b = d.builder.isEmpty() ? nullptr : FindTjBuilder(d.builder);
    DefTemplate t;
    t.name = report.name;
    t.title = report.caption;
    RptTplPeriod(t.header);
    if (d.Chosen()) RptTplChosen(t.header);
    for (const RptOwnPara& p : d.paras) t.header.push_back(RptTplPara(p));
    RptTplNotes(t.header);
    RptTplColumns(t.columns, d.columns, d.dateColumn);
    // The lines lists show more columns than a page is wide: they keep their proportions
    // and share the page's width.
    const layout::Report page;
    // The printable width in twips of a default page: the page's width less its left and right
    // margins.
    const int width = page.page.SizeTwips().width() - page.page.left - page.page.right;
    // The date (on two lines) and the number keep what they need to be read whole.
    const QString num = d.source == ListSource::Qtszd ? QStringLiteral("QtszdNum")
                        : d.unionStem.isEmpty()       ? QString::fromLatin1(d.kinds.front()->headStem) + QStringLiteral("Num")
                                                      : d.unionStem + QStringLiteral("Num");
    // Picks the two fields by name, which works because a template field bears the name of its
    // result column. The source is checked first above, since the income and expense row has no
    // kind to ask for a stem.
    auto kept = [&](const DefTemplateField& f) { return f.name == d.dateColumn || f.name == num; };
    int total = 0, fixed = 0;
    // Kept fields are raised to at least 1150 while they are summed, so two of 960 give fixed =
    // 2300. If everything is wider than the page, the others share the rest: with width 10000 and
    // total 15400, a field of 960 gets 960 * 7700 / 15400 = 480. Multiplying before dividing keeps
    // the integer result exact enough, and rounding down keeps the sum within the page as long as
    // the kept fields fit.
    for (DefTemplateField& f : t.columns) {
        if (kept(f)) fixed += (f.width = std::max(f.width, 1150));
        else total += f.width;
    }
    if (total + fixed > width)
        for (DefTemplateField& f : t.columns)
            if (!kept(f)) f.width = f.width * (width - fixed) / total;
    // The record count is always printed; the quantity, cost and profit totals appear only if the
    // row's builder supplies them, or their fields would have no value to show.
    t.totals = {RptTplField(QStringLiteral("记录数:"), QStringLiteral("Jls"))};
    if (b && b->quantity) t.totals.push_back(RptTplField(QStringLiteral("数量合计:"), QStringLiteral("Slhj")));
    RptTplMoneyTotals(t.totals, b && b->costProfit);
    return t;
}

void listTemplates(const PeriodListDef& d, std::vector<DefTemplate>& all)
{
    // A row may print under several report names, and each one needs a template of its own.
    for (const TjReportName& r : PeriodListReportNames(d)) all.push_back(listTemplate(d, r));
}

} // namespace

// listAllRows and listTemplates are passed by name, and PeriodListDefs named here is the row table
// that both macros below take.
TVRN_RPT_ROWS(PeriodListDef, PeriodListDefs, FindPeriodListDef, listAllRows, listTemplates)

TVRN_RPT_PERIOD_STATEMENTS(PeriodListDef, PeriodListDefs, PeriodListCriteria, BuildPeriodListQuery)

TVRN_RPT_FORMS(PeriodListRptFrame, PeriodListDef, PeriodListDefs)
