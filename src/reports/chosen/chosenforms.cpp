/*
 * Builds the table of chosen-goods report definitions and passes it to the engine macros that
 * register the rows, their forms and their statements. Each row starts in chBase, which settles
 * the document kinds, the statistics bill and the builder; byMasterRow, salesHistoryRow or
 * purchaseHistoryRow then adds columns, sorts and totals for its shape. Failure travels as a
 * value: a definition with an empty form name is a row that could not be built, and the row
 * builders return it at once. The order of steps matters, because captions, field names and cost
 * columns are derived from what chBase has filled in.
 */
#include "reports/chosen/chosenforms.h"
#include <algorithm>
#include "data/functiontree.h"
#include "platform/vsgrid.h"
#include "printing/deftemplates.h"
#include "records/dockinds.h"
#include "records/summarygroupings.h"
#include "reports/engine/rptcolumns.h"

namespace {

using namespace flex;


// A kind's lines with their price column; the kind is null, with the fault noted, for a
// code no kind has.
ChosenLineSource chSource(const ChosenGoodsDef& d, const char* code, int sign = 1)
{
    // d must already carry its form name and place, because RptRowKind is given both to say which
    // row a bad code belongs to.
    ChosenLineSource s;
    s.kind = RptRowKind(code, d.formName, d.place);
    s.sign = sign;
    // With a null kind the price field and the document text stay empty, and chBase gives the row
    // up when it sees the null. The document text is filled in for a kind that stands alone too,
    // so the number of sources, not this text, tells a pooled row from a single one.
    if (s.kind) {
        s.priceField = QString::fromLatin1(s.kind->linePriceField);
        s.billType = s.kind->CnName();
    }
    return s;
}

// The kinds of a row's documents: the kind of the code, or the kinds the period
// summaries pool under that stem ("PfLs": wholesale and retail sales; "Cgsj": receipts
// less returns).
std::vector<ChosenLineSource> chSources(const ChosenGoodsDef& d, const char* code)
{
    // A code that is itself a document kind skips the search for a pool. "PfLs" is a stem of
    // pooled kinds, so the first grouping with that stem and more than one source supplies the
    // row's sources. The stem is compared without regard to case.
    if (!FindDocKind(QString::fromLatin1(code)))
        for (const SumGrouping& g : SumGroupings())
            if (qstricmp(g.stem, code) == 0 && g.sources.size() > 1) {
                // Each source keeps the sign its grouping gives it; without it, the returns in
                // "Cgsj" would be added to the receipts instead of taken off.
                std::vector<ChosenLineSource> out;
                for (const SumGroupingSource& s : g.sources) out.push_back(chSource(d, s.kind, s.sign));
                return out;
            }
    // Reached by a single kind, and also by a code that is neither kind nor pool. The latter
    // yields one source with a null kind, so the returned list has at least one entry and front()
    // may be used on it.
    return {chSource(d, code)};
}

// The grouping masters: stem, their word ("客户": "客户编号", "客户名称") and grouping code.
struct ChMaster {
    // The word is a UTF-8 literal and has to be read with fromUtf8; the stem is plain Latin-1 and
    // becomes part of field names such as KhNum.
    const char* stem;
    const char* word;
    long kind;
};
// Looked up by stem, so the order of the entries has no effect. A master needs an entry here
// before byMasterRow can group by it.
const ChMaster kChMasters[] = {{"Ck", "仓库", enmTjKind_AckHz},       {"Kh", "客户", enmTjKind_AkhHz},
                               {"Jsfs", "结算方式", enmTjKind_AjsfsHz}, {"Yhfs", "运货方式", enmTjKind_AyhfsHz},
                               {"Ywy", "业务员", enmTjKind_AywyHz},     {"Zffs", "支付方式", enmTjKind_AzffsHz}};

// The words of a grouping master; nullptr, with the fault noted, for a stem without.
const ChMaster* chMasterOf(const ChosenGoodsDef& d, const char* stem)
{
    // The comparison is exact, case included: "kh" does not find "Kh". The stem goes into field
    // names as it is written here.
    for (const ChMaster& m : kChMasters)
        if (qstrcmp(m.stem, stem) == 0) return &m;
    RptRowFault(d.formName, d.place, QStringLiteral("no grouping master has the stem \"") + QLatin1String(stem) +
                                         QStringLiteral("\" (kChMasters, src/reports/chosen/chosenforms.cpp); the row is left out."));
    return nullptr;
}

// What every row of the family shares: the title label, the reset that zeroes the
// totals and keeps the goods item, its own default templates; its leaf in `folder`, its
// documents those of `code` (a kind's, or a stem of pooled kinds), their statistics
// bill, and the builder that takes it (the fixed-name builder of the form, else the
// chosen-goods one) with the grouping `tjKind`.  A row that cannot be built has no form
// name (RptRowPointers leaves it out), its fault noted with its line.
ChosenGoodsDef chBase(const char* form, const char* folder, const char* code, long tjKind, registryfaults::Where where)
{
    // The form name and the place come first, because chSources hands them on with each kind it
    // looks up.
    ChosenGoodsDef d;
    d.formName = QString::fromLatin1(form);
    d.place = registryfaults::Place(where);
    d.titleLabel = QStringLiteral("zzLabel4");
    d.reset = RptResetRule::ZeroTotals;
    d.ownTemplates = true;
    d.sources = chSources(d, code);
    // One missing kind drops the whole row, since a pool short of a kind would show sums that are
    // too small. The check also has to stand before the cost test below, which dereferences each
    // kind.
    for (const ChosenLineSource& s : d.sources)
        if (!s.kind) return {};
    // Cost and profit only where every kind summed keeps them on its lines: a return
    // kind's lines have no cost column to read.
    d.costProfit = std::all_of(d.sources.begin(), d.sources.end(), [](const ChosenLineSource& s) { return s.kind->KeepsCost(); });
    d.tjKind = tjKind;
    // The bill is found from the code, and the builder is checked with d once the grouping and the
    // bill are in it, so these lines keep their order. If either is missing, the caller gets an
    // empty definition.
    d.tjBill = RptRowBill(d, QString::fromLatin1(code));
    if (!d.tjBill || !RptRowBuilder(d, true)) return {};
    d.tree = {{QString::fromLatin1(folder)}};
    // These are the names of the first two totals that chCostTotals adds; a name changed in one
    // place must be changed in the other.
    d.headQtyTotal = QStringLiteral("txtSlhj");
    d.headJeTotal = QStringLiteral("txtJehj");
    return d;
}

// The caption the row prints under, which is also its title without brackets.
void chCaptions(ChosenGoodsDef& d, bool windowBrackets)
{
    // Works only after chBase, as it reads the builder, the bill and the grouping. With no builder
    // the text is empty and the caption is just the pair of brackets. The window caption is set
    // only when the brackets are not wanted; otherwise it is left as it was.
    const TjBuilder* b = FindTjBuilder(d.builder);
    const QString text = b ? TjReportNameOf(*b, d.tjBill, d.tjKind, 0).caption : QString();
    d.caption = QStringLiteral("《") + text + QStringLiteral("》");
    if (!windowBrackets) d.windowCaption = text;
    d.printCaption = text;
}

// Replaces the row's totals with quantity and amount, and adds cost and profit when there are any.
// The arguments are names of result fields. An empty cb is the signal for a row without cost, and
// lr is then ignored, so the caller has to fill or clear the two together.
void chCostTotals(ChosenGoodsDef& d, const QString& qty, const QString& je, const QString& cb, const QString& lr)
{
    d.totals = {RptTotalRow({QStringLiteral("txtSlhj"), QStringLiteral("数量合计"), qty, QString()}),
                RptTotalRow({QStringLiteral("txtJehj"), QStringLiteral("金额合计"), je, QString()})};
    if (cb.isEmpty()) return;
    // Cost and profit tell the cost prices: hidden without their right.
    d.totals.push_back(RptTotalRow({QStringLiteral("txtCbhj"), QStringLiteral("成本合计"), cb, CostPriceRight()}));
    d.totals.push_back(RptTotalRow({QStringLiteral("txtLrhj"), QStringLiteral("利润合计"), lr, CostPriceRight()}));
}

// Makes a summary row by joining two stems into field names: the master's for the number and name
// columns, the sum stem for the sums. "PfLs" with "Kh" gives KhNum, KhName, PfLsMxSlSum and
// PfLsMxJeSum. These must equal the names the query gives its result, since columns, sorts and
// totals all find their values by them. `where` is passed down and not taken anew in chBase, so
// that a fault points at the row's own line in the table.
ChosenGoodsDef byMasterRow(const char* form, const char* folder, const char* code, const char* masterStem, int slWidth,
                           bool windowBrackets = true, registryfaults::Where where = registryfaults::Where::Here())
{
    // The master has to be known before chBase can run, because its grouping code is an argument
    // there. The probe carries the form name and place that chMasterOf needs for its fault text
    // meanwhile.
    ChosenGoodsDef probe;
    probe.formName = QString::fromLatin1(form);
    probe.place = registryfaults::Place(where);
    const ChMaster* found = chMasterOf(probe, masterStem);
    if (!found) return {};
    const ChMaster& mw = *found;
    ChosenGoodsDef d = chBase(form, folder, code, mw.kind, where);
    // The fault is already noted. Going on would call front() on an empty list of sources.
    if (d.formName.isEmpty()) return d;
    const QString m = QString::fromLatin1(mw.stem), word = QString::fromUtf8(mw.word);
    d.shape = ChosenShape::ByMaster;
    d.master = m;
    // A pool has no line table of its own, so its prefix comes from the code: "PfLs" gives
    // "PfLsMx". A single kind uses the stem of its own lines.
    d.sumStem = d.sources.size() > 1 ? QString::fromLatin1(code) + QStringLiteral("Mx") : d.sources.front().LineStem();
    chCaptions(d, windowBrackets);

    const QString st = d.sumStem;
    const int L = flexAlignLeftCenter, R = flexAlignRightCenter, G = flexAlignGeneral;
    d.columns = {RptFixCol(),
                 RptCol(m + QStringLiteral("Num"), word + QStringLiteral("编号"), 1665, L, flexDTString),
                 RptCol(m + QStringLiteral("Name"), word + QStringLiteral("名称"), 2865, L, flexDTString),
                 RptCol(st + QStringLiteral("SlSum"), QStringLiteral("数量合计"), slWidth, G, flexDTDouble),
                 RptCol(st + QStringLiteral("JeSum"), QStringLiteral("金额合计"), 1875, R, flexDTDouble)};
    d.sorts = RptSorts{RptSortItem(word + QStringLiteral("编号"), m + QStringLiteral("Num")),
                       RptSortItem(word + QStringLiteral("名称"), m + QStringLiteral("Name")),
                       RptSortItem(QStringLiteral("数量合计"), st + QStringLiteral("SlSum")),
                       RptSortItem(QStringLiteral("金额合计"), st + QStringLiteral("JeSum"))};
    // Both names stay empty in a row without cost, which chCostTotals below takes as the sign to
    // leave out the cost and profit totals.
    QString cb, lr;
    if (d.costProfit) {
        cb = st + QStringLiteral("CbSum");
        lr = st + QStringLiteral("LrSum");
        d.columns.push_back(RptCol(cb, QStringLiteral("成本合计"), 1830, R, flexDTDouble, CostPriceRight()));
        d.columns.push_back(RptCol(lr, QStringLiteral("利润合计"), 1785, R, flexDTDouble, CostPriceRight()));
        // The sort entries need the right just as the columns do: a list ordered by cost would
        // tell which records cost more even with the column hidden.
        d.sorts.push_back(RptSortRow({QStringLiteral("成本合计"), cb, {}, CostPriceRight()}));
        d.sorts.push_back(RptSortRow({QStringLiteral("利润合计"), lr, {}, CostPriceRight()}));
    }
    // Added after the optional cost columns, so that the id and state columns come last whether or
    // not the row has cost and profit.
    for (const RptColumn& c : RptIdStateCols(m + QStringLiteral("Id"), 1170)) d.columns.push_back(c);
    chCostTotals(d, st + QStringLiteral("SlSum"), st + QStringLiteral("JeSum"), cb, lr);
    return d;
}

// The widths of a one-kind sales history's customer, price, quantity, amount, cost and
// profit columns.
struct ChSalesWidths {
    // The table fills these by position, so the order of the members counts: {2010, 960, 960,
    // 1260, 1125, 1080} makes the customer column 2010 wide, the amount 1260 and the profit 1080.
    // A row that passes none gets zeros.
    int kh, price, sl, je, cb, lr;
};

// Makes a history of sale lines with the customer as partner. The two branches differ in where the
// field names come from: a pool uses the aliases of its union, a single kind the stored column
// names of its header and lines. Both leave the names in the same locals, from which the sorts and
// totals are then built once for either case.
ChosenGoodsDef salesHistoryRow(const char* form, const char* folder, const char* code, ChSalesWidths w = {},
                               registryfaults::Where where = registryfaults::Where::Here())
{
    ChosenGoodsDef d = chBase(form, folder, code, enmTjKind_Llywls, where);
    if (d.formName.isEmpty()) return d;
    d.shape = ChosenShape::History;
    d.partner = QStringLiteral("Kh");
    chCaptions(d, true);
    const int L = flexAlignLeftCenter, R = flexAlignRightCenter, G = flexAlignGeneral;
    QString date, num, price, sl, je, cb, lr;
    if (d.sources.size() > 1) {
        // The pool stem follows the code, while the field names below are written out for the
        // "PfLs" union. The widths are fixed here as well; `w` is read only in the branch for a
        // single kind.
        d.poolStem = QString::fromLatin1(code);
        date = QStringLiteral("PfLsDate");
        num = QStringLiteral("PfLsNum");
        price = QStringLiteral("PfLsMxDj");
        sl = QStringLiteral("PfLsMxSl");
        je = QStringLiteral("PfLsMxJe");
        cb = QStringLiteral("PfLsMxCb");
        lr = QStringLiteral("PfLsMxLr");
        d.columns = {RptFixCol(),
                     RptCol(date, QStringLiteral("日期"), 960, L, flexDTDate),
                     RptCol(QStringLiteral("BillType"), QStringLiteral("单据类型"), 1500, L, flexDTString),
                     RptCol(num, QStringLiteral("单号"), 1665, L, flexDTString),
                     RptCol(QStringLiteral("KhName"), QStringLiteral("客户名称"), 2865, L, flexDTString),
                     RptCol(price, QStringLiteral("单价"), 1155, G, flexDTDouble),
                     RptCol(sl, QStringLiteral("数量"), 1050, G, flexDTDouble),
                     RptCol(je, QStringLiteral("金额"), 1875, R, flexDTDouble)};
        if (d.costProfit) {
            d.columns.push_back(RptCol(cb, QStringLiteral("成本"), 1830, R, flexDTDouble, CostPriceRight()));
            d.columns.push_back(RptCol(lr, QStringLiteral("利润"), 1785, R, flexDTDouble, CostPriceRight()));
        }
        // No query column has this name: the column stays empty.
        for (const RptColumn& c : RptIdStateCols(QStringLiteral("PfLsMxId"), 1170)) d.columns.push_back(c);
    } else {
        // The date and number are header columns and take the header's stem; price, quantity,
        // amount, cost and profit belong to the line and take the line's stem.
        const ChosenLineSource& s = d.sources.front();
        const QString h = s.HeadStem(), l = s.LineStem();
        date = h + QStringLiteral("Date");
        num = h + QStringLiteral("Num");
        price = l + s.priceField;
        sl = l + QStringLiteral("Sl");
        je = l + QStringLiteral("Je");
        cb = l + QStringLiteral("Cb");
        lr = l + QStringLiteral("Lr");
        d.columns = {RptFixCol(),
                     RptCol(date, QStringLiteral("日期"), 960, L, flexDTDate),
                     RptCol(num, QStringLiteral("单号"), 1665, L, flexDTString),
                     RptCol(QStringLiteral("KhName"), QStringLiteral("客户名称"), w.kh, L, flexDTString),
                     RptCol(price, QStringLiteral("单价"), w.price, G, flexDTDouble),
                     RptCol(sl, QStringLiteral("数量"), w.sl, G, flexDTDouble),
                     RptCol(je, QStringLiteral("金额"), w.je, R, flexDTDouble)};
        if (d.costProfit) {
            d.columns.push_back(RptCol(cb, QStringLiteral("成本"), w.cb, R, flexDTDouble, CostPriceRight()));
            d.columns.push_back(RptCol(lr, QStringLiteral("利润"), w.lr, R, flexDTDouble, CostPriceRight()));
        }
        // The id is the header's, so two lines of one document carry the same value: it identifies
        // the document and not the line.
        for (const RptColumn& c : RptIdStateCols(h + QStringLiteral("Id"), 1170)) d.columns.push_back(c);
    }
    d.sorts = RptSorts{RptSortItem(QStringLiteral("日期"), date),
                       RptSortItem(QStringLiteral("单号"), num),
                       RptSortItem(QStringLiteral("客户名称"), QStringLiteral("KhName")),
                       RptSortItem(QStringLiteral("单价"), price),
                       RptSortItem(QStringLiteral("数量"), sl),
                       RptSortItem(QStringLiteral("金额"), je)};
    if (d.costProfit) {
        d.sorts.push_back(RptSortRow({QStringLiteral("成本"), cb, {}, CostPriceRight()}));
        d.sorts.push_back(RptSortRow({QStringLiteral("利润"), lr, {}, CostPriceRight()}));
    } else {
        // Both branches above fill these names whether the row has cost or not, so they must be
        // emptied here, or chCostTotals would add totals for fields that have no column.
        cb.clear();
        lr.clear();
    }
    chCostTotals(d, sl, je, cb, lr);
    return d;
}

// Makes a history of purchase lines with the supplier as partner, either for receipts or returns
// alone or for both in one list. It follows the same path as the sales history but returns early
// for the pool, whose field names share nothing with the stored columns.
ChosenGoodsDef purchaseHistoryRow(const char* form, const char* folder, const char* code,
                                  registryfaults::Where where = registryfaults::Where::Here())
{
    ChosenGoodsDef d = chBase(form, folder, code, enmTjKind_Llywls, where);
    if (d.formName.isEmpty()) return d;
    d.shape = ChosenShape::History;
    d.partner = QStringLiteral("Gys");
    // Overrides what chBase worked out from the kinds: a purchase history shows no cost or profit
    // even if its kind keeps a cost on its lines.
    d.costProfit = false;
    // The caption is the builder's fixed one, where chCaptions would look it up by bill and
    // grouping. Without a builder it is empty between its brackets.
    const TjBuilder* b = FindTjBuilder(d.builder);
    const QString text = b ? b->fixedCaption : QString();
    d.caption = QStringLiteral("《") + text + QStringLiteral("》");
    d.printCaption = text;
    const int L = flexAlignLeftCenter, R = flexAlignRightCenter, G = flexAlignGeneral;
    const QString gys = QStringLiteral("GysName");
    if (d.sources.size() > 1) {
        // Unlike the sales pool, the stem is not the code "Cgsj" but the prefix of the union's own
        // names, BillDate and BillNum. Returns come negated in quantity and amount but not in
        // price: a receipt of 10 and a return of 3, both at 5, show 10 and 50, then -3 and -15,
        // with totals of 7 and 35.
        d.poolStem = QStringLiteral("Bill");
        d.columns = {RptFixCol(),
                     RptCol(QStringLiteral("BillType"), QStringLiteral("单据类型"), 1455, G, flexDTString),
                     RptCol(QStringLiteral("BillDate"), QStringLiteral("日期"), 960, L, flexDTDate),
                     RptCol(QStringLiteral("BillNum"), QStringLiteral("单号"), 1665, L, flexDTString),
                     RptCol(gys, QStringLiteral("供应商名称"), 2865, L, flexDTString),
                     RptCol(QStringLiteral("Jhj"), QStringLiteral("单价"), 1335, R, flexDTDouble),
                     RptCol(QStringLiteral("Sl"), QStringLiteral("数量"), 1335, R, flexDTDouble),
                     RptCol(QStringLiteral("Je"), QStringLiteral("金额"), 1230, R, flexDTDouble),
                     RptSysCol(QStringLiteral("RowState"), QStringLiteral("RowState"), 960, true)};
        d.sorts = RptSorts{RptSortItem(QStringLiteral("单据类型"), QStringLiteral("BillType")),
                           RptSortItem(QStringLiteral("日期"), QStringLiteral("BillDate")),
                           RptSortItem(QStringLiteral("单号"), QStringLiteral("BillNum")),
                           RptSortItem(QStringLiteral("供应商名称"), gys),
                           RptSortItem(QStringLiteral("单价"), QStringLiteral("Jhj")),
                           RptSortItem(QStringLiteral("数量"), QStringLiteral("Sl")),
                           RptSortItem(QStringLiteral("金额"), QStringLiteral("Je"))};
        chCostTotals(d, QStringLiteral("Sl"), QStringLiteral("Je"), QString(), QString());
        return d;
    }
    const ChosenLineSource& s = d.sources.front();
    const QString h = s.HeadStem(), l = s.LineStem();
    d.columns = {RptFixCol(),
                 RptCol(h + QStringLiteral("Date"), QStringLiteral("日期"), 960, L, flexDTDate),
                 RptCol(h + QStringLiteral("Num"), QStringLiteral("单号"), 1665, L, flexDTString),
                 RptCol(gys, QStringLiteral("供应商名称"), 2865, L, flexDTString),
                 RptCol(l + s.priceField, QStringLiteral("单价"), 1335, R, flexDTDouble),
                 RptCol(l + QStringLiteral("Sl"), QStringLiteral("数量"), 1335, R, flexDTDouble),
                 RptCol(l + QStringLiteral("Je"), QStringLiteral("金额"), 1230, R, flexDTDouble),
                 RptSysCol(h + QStringLiteral("Id"), h + QStringLiteral("Id"), 1170, true)};
    // The header's id is already among the columns above; this adds the line's id, which alone
    // tells two lines of one document apart.
    for (const RptColumn& c : RptIdStateCols(l + QStringLiteral("Id"), 1245)) d.columns.push_back(c);
    d.sorts = RptSorts{RptSortItem(QStringLiteral("日期"), h + QStringLiteral("Date")),
                       RptSortItem(QStringLiteral("单号"), h + QStringLiteral("Num")),
                       RptSortItem(QStringLiteral("供应商名称"), gys),
                       RptSortItem(QStringLiteral("单价"), l + s.priceField),
                       RptSortItem(QStringLiteral("数量"), l + QStringLiteral("Sl")),
                       RptSortItem(QStringLiteral("金额"), l + QStringLiteral("Je"))};
    chCostTotals(d, l + QStringLiteral("Sl"), l + QStringLiteral("Je"), QString(), QString());
    return d;
}

// The definitions are made on the first call and live until the program ends. The rows are handed
// out by pointer and a frame keeps a reference to its row, so the vector must not be changed or
// rebuilt later. A row that failed still takes a place in it, as an empty definition.
const std::vector<ChosenGoodsDef>& chAllRows()
{
    // A summary row reads: form name, tree folder, document code, master stem, width of the
    // quantity column. The first row alone passes false at the end, which gives its window a
    // caption without brackets. A history row has no master and takes column widths, if any, in
    // its place.
    static const std::vector<ChosenGoodsDef> rows = {
        byMasterRow("frmtj_Pfxsd_ZdsdZdspAkhHz", "Knd_Xsbb_Pfxsdtj_ZdsdZdsp", "Pfxsd", "Kh", 1680, false),
        byMasterRow("frmtj_Pfxsd_ZdsdZdspAywyHz", "Knd_Xsbb_Pfxsdtj_ZdsdZdsp", "Pfxsd", "Ywy", 1680),
        byMasterRow("frmtj_Pfxsd_ZdsdZdspAyhfsHz", "Knd_Xsbb_Pfxsdtj_ZdsdZdsp", "Pfxsd", "Yhfs", 1680),
        byMasterRow("frmtj_Pfxsd_ZdsdZdspAjsfsHz", "Knd_Xsbb_Pfxsdtj_ZdsdZdsp", "Pfxsd", "Jsfs", 1680),
        byMasterRow("frmtj_Pfxsd_ZdsdZdspAckHz", "Knd_Xsbb_Pfxsdtj_ZdsdZdsp", "Pfxsd", "Ck", 1680),
        byMasterRow("frmtj_PfLs_ZdsdZdspAkhHz", "Knd_Xsbb_Pflstj_ZdsdZdsp", "PfLs", "Kh", 1680),
        byMasterRow("frmtj_PfLs_ZdsdZdspAckHz", "Knd_Xsbb_Pflstj_ZdsdZdsp", "PfLs", "Ck", 1800),
        byMasterRow("frmtj_PfLs_ZdsdZdspAywyHz", "Knd_Xsbb_Pflstj_ZdsdZdsp", "PfLs", "Ywy", 1545),
        byMasterRow("frmtj_PfLs_ZdsdZdspAyhfsHz", "Knd_Xsbb_Pflstj_ZdsdZdsp", "PfLs", "Yhfs", 1620),
        byMasterRow("frmtj_Lsxsd_ZdsdZdspAckHz", "Knd_Xsbb_Lsxsdtj_ZdsdZdsp", "Lsxsd", "Ck", 1740),
        byMasterRow("frmtj_Lsxsd_ZdsdZdspAkhHz", "Knd_Xsbb_Lsxsdtj_ZdsdZdsp", "Lsxsd", "Kh", 1770),
        byMasterRow("frmtj_Lsxsd_ZdsdZdspAyhfsHz", "Knd_Xsbb_Lsxsdtj_ZdsdZdsp", "Lsxsd", "Yhfs", 1440),
        byMasterRow("frmtj_Lsxsd_ZdsdZdspAywyHz", "Knd_Xsbb_Lsxsdtj_ZdsdZdsp", "Lsxsd", "Ywy", 1560),
        byMasterRow("frmtj_Lsxsd_ZdsdZdspAzffsHz", "Knd_Xsbb_Lsxsdtj_ZdsdZdsp", "Lsxsd", "Zffs", 1440),
        salesHistoryRow("frmtj_Pfxsd_ZdsdZdspLlywls", "Knd_Xsbb_Pfxsdtj_ZdsdZdsp", "Pfxsd", {2010, 960, 960, 1260, 1125, 1080}),
        salesHistoryRow("frmtj_Lsxsd_ZdsdZdspLlywls", "Knd_Xsbb_Lsxsdtj_ZdsdZdsp", "Lsxsd", {2865, 1185, 1155, 1185, 1215, 1290}),
        salesHistoryRow("frmtj_PfLs_ZdsdZdspLlywls", "Knd_Xsbb_Pflstj_ZdsdZdsp", "PfLs"),
        purchaseHistoryRow("frmtj_Cgjhd_ZdsdZdspLlywls", "Knd_Cgbb_Cgjhdtj_ZdsdZdsp", "Cgjhd"),
        purchaseHistoryRow("frmtj_Cgthd_ZdsdZdspLlywls", "Knd_Cgbb_Cgthdtj_ZdsdZdsp", "Cgthd"),
        purchaseHistoryRow("frmtj_Cgsj_ZdsdZdspLlywls", "Knd_Cgbb_Cgsjtj_ZdsdZdsp", "Cgsj"),
    };
    return rows;
}

// The default template of a row's report name: the period, the goods item and the
// notes above, the columns shown, the count and totals below.
void chosenTemplates(const ChosenGoodsDef& d, std::vector<DefTemplate>& all)
{
    DefTemplate t;
    t.name = d.formName;
    t.title = d.printCaption;
    RptTplPeriod(t.header);
    t.header.push_back(RptTplField(QStringLiteral("商品:"), QStringLiteral("SpTmName")));
    RptTplNotes(t.header);
    // Taken from the row's own columns, so the default template follows a change made in the row
    // builders without an edit here.
    RptTplColumns(t.columns, d.columns);
    t.totals = {RptTplField(QStringLiteral("记录数:"), QStringLiteral("Jls")),
                RptTplField(QStringLiteral("数量合计:"), QStringLiteral("Slhj"))};
    // The quantity total is written out above for every row; whether cost and profit belong to the
    // row is passed along with the money totals.
    RptTplMoneyTotals(t.totals, d.costProfit);
    all.push_back(t);
}

} // namespace

// Supplies ChosenGoodsDefs and FindChosenGoodsDef, which the header declares, from the table and
// the template function. The line after it ties each row to the frame class, so a new row in
// chAllRows needs no form class of its own.
TVRN_RPT_ROWS(ChosenGoodsDef, ChosenGoodsDefs, FindChosenGoodsDef, chAllRows, chosenTemplates)

TVRN_RPT_FORMS(ChosenGoodsRptFrame, ChosenGoodsDef, ChosenGoodsDefs)

std::vector<RptRowStatement> ChosenGoodsStatements(const ChosenGoodsDef& d)
{
    // The lambda is handed one sort entry at a time and goes through the same
    // BuildChosenGoodsQuery that makes the forms' statements, so what is checked is what the forms
    // run. The second argument has no use here.
    return RptRowRuns(d, [&d](const RptLimitSort& ls, long) {
        ChosenGoodsCriteria c;
        c.dateA = RptCheckDateA();
        c.dateB = RptCheckDateB();
        c.spId = 1;
        c.ls = ls;
        return BuildChosenGoodsQuery(d, c);
    });
}

TVRN_RPT_STATEMENTS(ChosenGoodsDef, ChosenGoodsDefs, ChosenGoodsStatements)
