/*
 * Builds one settings row for each stock report and hands the rows to the report engine. The make
 * functions fill in criteria pieces, sort entries, grid columns, totals and print values;
 * TVRN_STOCK_ROWS turns each maker into a function that owns its row, and StockDefs() gathers
 * their addresses. StockRptFrame keeps a reference to its row and passes it to BuildStockQuery, so
 * a row has to stay alive and unchanged as long as a window uses it. Two reports have a class of
 * their own, registered beside the rows and defined at the end. stockStatements feeds sample
 * criteria through the same BuildStockQuery, so those statements come from the code that the
 * windows use.
 */
#include "reports/stock/stockforms.h"
#include "data/functiontree.h"
#include "reports/engine/rptcolumns.h"
#include "reports/engine/rptforms.h"
#include "reports/stock/stockrebuild.h"
#include "platform/vsgrid.h"
#include <QVBoxLayout>

namespace {

using namespace flex;
// Quantities are set with R; prices and money values take G.
constexpr int L = flexAlignLeftCenter, R = flexAlignRightCenter, G = flexAlignGeneral;
// The same right key goes to a column and to the total over it. A key given to only one of the two
// would leave the figure readable through the other.
const QString kPfjRight = QStringLiteral("SpPfj_Gl");
const QString kLsjRight = QStringLiteral("SpLsj_Gl");
const QString kJhjRight = QStringLiteral("SpJhj_Gl");

// The stock columns' texts are ASCII keys and UTF-8 captions.
RptColumn col(const char* key, const char* caption, int width, int align, int type, const QString& right = QString())
{
    // The caption needs fromUtf8: fromLatin1 makes one character of each byte, so a single Chinese
    // character would show as three wrong ones.
    return RptCol(QString::fromLatin1(key), QString::fromUtf8(caption), width, align, type, right);
}

// The columns: `before`, the goods block, then `after`.
std::vector<RptColumn> withGoodsCols(std::vector<RptColumn> before, const std::vector<RptColumn>& after)
{
    // `before` is taken by value, so appending to it leaves the caller's list alone. The order of
    // the pushes is the order of the columns in the grid.
    for (const RptColumn& c : RptGoodsCols()) before.push_back(c);
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

// The hidden goods id and row state every stock list ends with.
std::vector<RptColumn> withIdState(std::vector<RptColumn> cols, int idWidth = 555)
{
    // Appends at the end, so this has to be the outermost or last call; a column pushed afterwards
    // would stand behind the id and state columns.
    for (const RptColumn& c : RptIdStateCols(QStringLiteral("SpId"), idWidth)) cols.push_back(c);
    return cols;
}

// For the sources Total and TotalCapital, `box` is the name of a total in the same row's `totals`,
// such as txtCbjehj; the other sources leave it empty.
RptOwnPara para(const char* name, const char* caption, int type, RptParaSource source, const char* box = "")
{
    return {QString::fromLatin1(name), QString::fromUtf8(caption), type, source, QString::fromLatin1(box), QString()};
}

// A row with its form's name, title (the caption is the title in brackets), shape and
// its leaf's place among the stock reports of the tree (1 first; 0: no leaf, a form a
// tool opens).  The leaf's caption is the title.
StockDef stockRow(const char* form, const char* title, StockShape shape, int place, registryfaults::Where where = registryfaults::Where::Here())
{
    // `where` is a default argument, so it is evaluated anew at each call of stockRow and not once
    // for all rows.
    StockDef d;
    d.formName = QString::fromLatin1(form);
    d.printCaption = QString::fromUtf8(title);
    // For example, 库存统计 stays bare in printCaption and becomes 《库存统计》 in caption. A row that wants
    // another window caption overwrites it after this call.
    d.caption = QStringLiteral("《") + d.printCaption + QStringLiteral("》");
    d.shape = shape;
    // With place 0 `tree` keeps its default. The places given in this file run from 1 to 6 without
    // a repeat; a new leaf needs a number of its own.
    if (place > 0) d.tree = {{QStringLiteral("Knd_Kcbb"), 0, place}};
    d.place = registryfaults::Place(where);
    return d;
}

// Called for its own row and again by makeGysDgspKctj as the base of the supplier's report. A
// change here reaches that report too, unless it overwrites the field.
StockDef makeKctj()
{
    StockDef d = stockRow("frmtj_Kcbb_Kctj", "库存统计", StockShape::Stock, 3);
    d.ckList = RptCkList::AllFirst;
    d.kcCond = RptKcCond::WithNoConditionItem;
    d.category = true;
    d.text = RptTextCrit::ExactTm;
    // The first text is what the operator reads, the second the column name that goes into the
    // sort.
    d.sorts = RptSorts{RptSortItem("商品类别码", "SpCode"),
                       RptSortItem("商品自编号", "SpNum"),
                       RptSortItem("商品条码", "SpTm"),
                       RptSortItem("商品名称", "SpName"),
                       RptSortItem("规格型号", "SpGgxh"),
                       RptSortItem("单位", "SpJldw"),
                       RptSortItem("库存", "Kc"),
                       RptSortItem("成本价", "SpCbj"),
                       RptSortItem("成本金额", "Cbje"),
                       RptSortItem("批发价", "SpPfj"),
                       RptSortItem("批发市值", "Pfsz"),
                       RptSortItem("零售价", "SpLsj"),
                       RptSortItem("零售市值", "Lssz")};
    // A unit price and its value share one right on purpose: with Kc in view, the value divided by
    // the stock would give the price away.
    d.columns = withIdState(withGoodsCols({RptFixCol()}, {col("Kc", "库存", 960, R, flexDTDouble), RptPackageNoteCol(),
                                                           col("SpCbj", "成本价", 960, G, flexDTDouble, CostPriceRight()),
                                                           col("Cbje", "成本金额", 960, G, flexDTDouble, CostPriceRight()),
                                                           col("SpPfj", "批发价", 960, G, flexDTDouble, kPfjRight),
                                                           col("Pfsz", "批发市值", 960, G, flexDTDouble, kPfjRight),
                                                           col("SpLsj", "零售价", 960, G, flexDTDouble, kLsjRight),
                                                           col("Lssz", "零售市值", 960, G, flexDTDouble, kLsjRight)}));
    // Each entry gives the box name, its caption, the grid column to add up and the right needed
    // to see it. An empty right leaves the quantity total open to everyone.
    d.totals = {RptTotalRow({QStringLiteral("txtSlhj"), QStringLiteral("数量合计"), QStringLiteral("Kc"), QString()}),
                RptTotalRow({QStringLiteral("txtCbjehj"), QStringLiteral("成本金额合计"), QStringLiteral("Cbje"), CostPriceRight()}),
                RptTotalRow({QStringLiteral("txtPfszhj"), QStringLiteral("批发市值合计"), QStringLiteral("Pfsz"), kPfjRight}),
                RptTotalRow({QStringLiteral("txtLsszhj"), QStringLiteral("零售市值合计"), QStringLiteral("Lssz"), kLsjRight})};
    d.reset = RptResetRule::ZeroTotals;
    // Has to be the name of one of the totals above.
    d.headQtyTotal = QStringLiteral("txtSlhj");
    using S = RptParaSource;
    // The order counts: makeGysDgspKctj keeps the first eight entries and drops the rest. A new
    // value put among the first eight would push the stock condition out of that report.
    d.paras = {para("Cbjehj", "报表.成本金额合计", 5, S::Total, "txtCbjehj"),
               para("CbjehjCnMoney", "报表.成本金额合计(中文大写)", 202, S::TotalCapital, "txtCbjehj"),
               para("Pfszhj", "报表.批发市值合计", 5, S::Total, "txtPfszhj"),
               para("PfszhjCnMoney", "报表.批发市值合计(中文大写)", 202, S::TotalCapital, "txtPfszhj"),
               para("Lsszhj", "报表.零售市值合计", 5, S::Total, "txtLsszhj"),
               para("LsszhjCnMoney", "报表.零售市值合计(中文大写)", 202, S::TotalCapital, "txtLsszhj"),
               para("CkName", "报表.仓库名称", 202, S::CkText),
               para("KcTiaojian", "报表.库存条件", 202, S::CondNote),
               para("SpTmTiaojian", "报表.商品条码", 202, S::TmText),
               para("SpCodeTiaojian", "报表.商品类别码", 202, S::CodeText)};
    return d;
}

// The two stock-limit lists are twins: the limit, the sense of the test and a few texts.
StockDef makeLimits(bool lower)
{
    // `lower` picks the form name, title, shape and tree place together: true gives LimitMin at
    // place 1, false gives LimitMax at place 2. Further down it decides only between KcMin and
    // KcMax and their captions.
    StockDef d = lower ? stockRow("frmtj_Kcbb_Xycgdsp", "需要采购的商品", StockShape::LimitMin, 1)
                       : stockRow("frmtj_Kcbb_Kctddsp", "库存太多的商品", StockShape::LimitMax, 2);
    d.ckList = RptCkList::AllFirst;
    // The model is missing here because the grid of these two lists does not show it either.
    d.sorts = RptSorts{RptSortItem("商品类别码", "SpCode"),
                       RptSortItem("商品自编号", "SpNum"),
                       RptSortItem("商品条码", "SpTm"),
                       RptSortItem("商品名称", "SpName"),
                       RptSortItem("单位", "SpJldw"),
                       RptSortItem("库存", "Kc"),
                       RptSortItem(lower ? "库存下限" : "库存上限", lower ? "KcMin" : "KcMax"),
                       RptSortItem("差额", "Ce")};
    // The goods block without the model (规格型号), with more room for number and unit.
    std::vector<RptColumn> goods;
    // `c` is a copy, so the new widths hold for these two lists and the shared goods block keeps
    // its own.
    for (RptColumn c : RptGoodsCols()) {
        if (c.key == QLatin1String("SpGgxh")) continue;
        if (c.key == QLatin1String("SpNum")) c.width = 1320;
        if (c.key == QLatin1String("SpJldw")) c.width = 1020;
        goods.push_back(c);
    }
    // Put together by hand, since withGoodsCols would bring in the whole goods block, with the
    // model and the usual widths.
    d.columns = {RptFixCol()};
    d.columns.insert(d.columns.end(), goods.begin(), goods.end());
    d.columns.push_back(col("Kc", "库存", 1260, R, flexDTDouble));
    d.columns.push_back(RptPackageNoteCol());
    d.columns.push_back(col(lower ? "KcMin" : "KcMax", lower ? "库存下限" : "库存上限", 1305, R, flexDTDouble));
    d.columns.push_back(col("Ce", "差额", 1245, R, flexDTDouble));
    d.columns = withIdState(d.columns, 1170);
    // These lists define no totals, so the warehouse name is the one print value they add.
    d.reset = RptResetRule::KeepTotals;
    d.paras = {para("CkName", "报表.仓库名称", 202, RptParaSource::CkText)};
    return d;
}

StockDef makeSpkc()
{
    // The dialog's caption has no brackets, and the print its own title.
    StockDef d = stockRow("frmtj_Spkc", "库存查询报表", StockShape::Query, 0);
    // A row marked ownForm is shown by a class written for it. That class needs its own
    // TVRN_REGISTER_FORM line below, as the two rows marked here and in makeHglskc have.
    d.ownForm = true;  // its class below
    d.caption = QStringLiteral("商品库存查询");
    d.criteriaPanel = QStringLiteral("picWhere");
    d.qryCaption = QStringLiteral("检索(&T)");
    d.mainMenu = false;
    // With AllLast the entry for all warehouses carries -1 instead of -2.
    // StockCriteria::AllWarehouses() tests for below zero and so covers both.
    d.ckList = RptCkList::AllLast;
    d.kcCond = RptKcCond::WithoutNoConditionItem;
    d.category = true;
    d.text = RptTextCrit::LikeTexts;
    d.sorts = RptSorts{RptSortItem("商品类别码", "SpCode"),
                       RptSortItem("商品条形码", "SpTm"),
                       RptSortItem("商品自编号", "SpNum"),
                       RptSortItem("商品名称", "SpName"),
                       RptSortItem("商品规格型号", "SpGgxh"),
                       RptSortItem("商品计量单位", "SpJldw"),
                       RptSortItem("库存数量", "SpKc")};
    // Gives the quantity entry a different column for the case of one warehouse. It reaches the
    // entry through back(), so 库存数量 has to stay the last sort entry.
    d.sorts.back().columnOneCk = QStringLiteral("SpkcSl");
    // The quantity's grid key is Kc although its sort entry names SpKc or SpkcSl: sort names and
    // grid keys need not agree.
    d.columns = withIdState(withGoodsCols({RptFixCol()}, {col("CkName", "仓库", 960, R, flexDTString),
                                                           col("Kc", "库存数量", 960, R, flexDTDouble), RptPackageNoteCol(),
                                                           col("Cbj", "成本价", 960, G, flexDTDouble, CostPriceRight()),
                                                           col("Je", "库存金额", 960, G, flexDTDouble, CostPriceRight())}));
    d.totals = {RptTotalRow({QStringLiteral("txtSlhj"), QStringLiteral("数量合计"), QStringLiteral("Kc"), QString()}),
                RptTotalRow({QStringLiteral("txtCbjehj"), QStringLiteral("成本金额合计"), QStringLiteral("Je"), CostPriceRight()})};
    d.reset = RptResetRule::ClearCriteria;
    d.headQtyTotal = QStringLiteral("txtSlhj");
    using S = RptParaSource;
    d.paras = {para("Cbjehj", "报表.成本金额合计", 5, S::Total, "txtCbjehj"),
               para("CbjehjCnMoney", "成本金额合计(中文大写)", 202, S::TotalCapital, "txtCbjehj"),
               para("QryNote", "报表.检索条件", 202, S::CondNote)};
    return d;
}

// Unlike the other rows, part of its sorts and columns is not written out but made from
// HistoryColumns(), so a movement added there appears in this report by itself.
StockDef makeHglskc()
{
    StockDef d = stockRow("frmtj_Kcbb_Hglskc", "回顾历史库存", StockShape::History, 6);
    d.ownForm = true;  // its class below
    d.ckList = RptCkList::AllFirst;
    d.kcCond = RptKcCond::WithNoConditionItem;
    d.text = RptTextCrit::LikeTm;
    d.sorts = RptSorts{RptSortItem("商品类别码", "SpCode"),
                       RptSortItem("商品自编号", "SpNum"),
                       RptSortItem("商品条码", "SpTm"),
                       RptSortItem("商品名称", "SpName"),
                       RptSortItem("规格型号", "SpGgxh"),
                       RptSortItem("单位", "SpJldw")};
    // Only the columns before the movements are set here. The id and state columns wait until the
    // movements and the closing stock are in, because withIdState appends at the end.
    d.columns = withGoodsCols({RptFixCol()}, {});
    // One sort entry and one column per movement, in the grid's order: the transfers
    // stand before the stock-take, as the grid shows them.
    std::vector<const HistoryColumn*> moves;
    // Three passes put plain movements first, then transfers, then PdYk, each group in the order
    // of HistoryColumns(). A list of plain A, PdYk, transfer T, plain B comes out as A, B, T,
    // PdYk. PdYk must not be marked as a transfer, or two passes would take it. The pointers lead
    // into HistoryColumns()'s own list, which has to outlive the loop below.
    for (const HistoryColumn& h : HistoryColumns())
        if (!h.transfer && QLatin1String(h.key) != QLatin1String("PdYk")) moves.push_back(&h);
    for (const HistoryColumn& h : HistoryColumns())
        if (h.transfer) moves.push_back(&h);
    for (const HistoryColumn& h : HistoryColumns())
        if (QLatin1String(h.key) == QLatin1String("PdYk")) moves.push_back(&h);
    // Sort entry and column are made from the same `h`, so their key and caption cannot drift
    // apart.
    for (const HistoryColumn* h : moves) {
        d.sorts.push_back({QString::fromUtf8(h->caption), QString::fromLatin1(h->key), {}, {}, h->where});
        d.columns.push_back(col(h->key, h->caption, QLatin1String(h->key) == QLatin1String("DkjcSl") ? 975 : 960, R,
                                flexDTDouble));
    }
    // The closing stock follows the movements it results from, in the sort list as in the grid.
    d.sorts.push_back(RptSortRow({QStringLiteral("期末库存"), QStringLiteral("Qmkc"), {}}));
    d.columns.push_back(col("Qmkc", "期末库存", 960, R, flexDTDouble));
    d.columns = withIdState(d.columns);
    d.reset = RptResetRule::ZeroTotals;
    using S = RptParaSource;
    d.paras = {para("BeginDate", "报表.期初日期", 202, S::Own),
               para("EndDate", "报表.期末日期", 135, S::Own),
               para("CkName", "报表.仓库名称", 202, S::CkText),
               para("KcTiaojian", "报表.库存条件", 202, S::CondNote),
               para("SpTmTiaojian", "报表.商品条码", 202, S::Own)};
    return d;
}

// The supplier's goods stock: the stock statistics' columns, totals and values over
// the goods whose main supplier is the one chosen.
StockDef makeGysDgspKctj()
{
    // `names` serves only to carry the five fields that identify the report; everything else comes
    // from makeKctj. Without the copying below, this row would bear the form name frmtj_Kcbb_Kctj,
    // and a search by name could not tell the two apart.
    const StockDef names = stockRow("frmtj_Kcbb_GysDgspKctj", "供应商独供商品库存统计", StockShape::Stock, 4);
    StockDef d = makeKctj();
    d.formName = names.formName;
    d.caption = names.caption;
    d.printCaption = names.printCaption;
    d.tree = names.tree;
    d.place = names.place;
    // The supplier takes the place of the category and the barcode as the criterion.
    d.category = false;
    d.text = RptTextCrit::None;
    d.supplier = true;
    d.linkedList = QStringLiteral("Gys");
    // The two values cut off print the barcode and the category, criteria this report does not
    // have.
    d.paras.resize(8);  // the three values with their words, the warehouse and the condition
    return d;
}

// No warehouse list, stock condition, category or text is set, so their defaults leave them out
// and the supplier is the single criterion.
StockDef makeGysDgspXstj()
{
    StockDef d = stockRow("frmtj_Kcbb_GysDgspXstj", "供应商独供商品销剩统计", StockShape::Remaining, 5);
    d.supplier = true;
    d.rowLimit = false;
    d.linkedList = QStringLiteral("Gys");
    d.sorts = RptSorts{RptSortItem("采购进货单号", "CgjhdNum"),
                       RptSortItem("采购进货日期", "CgjhdDate"),
                       RptSortItem("商品类别码", "SpCode"),
                       RptSortItem("商品自编号", "SpNum"),
                       RptSortItem("商品条码", "SpTm"),
                       RptSortItem("商品名称", "SpName"),
                       RptSortItem("规格型号", "SpGgxh"),
                       RptSortItem("单位", "SpJldw"),
                       RptSortItem("销剩数量", "Xssl"),
                       RptSortItem("进货单价", "Jhdj"),
                       RptSortItem("金额", "Je")};
    // Wider than 1605 twips, so that the date and time show whole.
    d.columns = withIdState(withGoodsCols({RptFixCol(), col("CgjhdNum", "采购进货单号", 1545, L, flexDTString),
                                           col("CgjhdDate", "采购进货日期", 2400, L, flexDTString)},
                                          {col("Xssl", "销剩数量", 960, R, flexDTDouble),
                                           col("Jhdj", "进货单价", 960, G, flexDTDouble, kJhjRight),
                                           col("Je", "金额", 960, G, flexDTDouble, kJhjRight)}));
    // Amount and unit price sit under the purchase price right here, not under CostPriceRight() as
    // in the stock statistics.
    d.totals = {RptTotalRow({QStringLiteral("txtSlhj"), QStringLiteral("数量合计"), QStringLiteral("Xssl"), QString()}),
                RptTotalRow({QStringLiteral("txtJehj"), QStringLiteral("金额合计"), QStringLiteral("Je"), kJhjRight})};
    d.reset = RptResetRule::ZeroTotals;
    // This row names an amount total for the head besides the quantity; both names have to occur
    // in `totals`.
    d.headQtyTotal = QStringLiteral("txtSlhj");
    d.headJeTotal = QStringLiteral("txtJehj");
    return d;
}

} // namespace

// Each row with the maker of its settings (the tree orders their leaves by the places
// the rows name, stockRow); each made once, when first asked for.
#define TVRN_STOCK_ROWS(X)            \
    X(Kctj, makeKctj())               \
    X(Xycgdsp, makeLimits(true))      \
    X(Kctddsp, makeLimits(false))     \
    X(Spkc, makeSpkc())               \
    X(Hglskc, makeHglskc())           \
    X(GysDgspKctj, makeGysDgspKctj()) \
    X(GysDgspXstj, makeGysDgspXstj())
// The static object keeps one address until the program ends, which StockRptFrame's reference and
// the pointers in StockDefs() rely on. The makers read kPfjRight and its neighbours, so a row may
// be asked for only after those constants are initialised.
#define TVRN_STOCK_ROW(name, make)      \
    const StockDef& name##ReportDef()   \
    {                                   \
        static const StockDef d = make; \
        return d;                       \
    }
// X(Kctj, ...) becomes KctjReportDef(). A new report needs a line in the list above and a
// declaration of its function in the header.
TVRN_STOCK_ROWS(TVRN_STOCK_ROW)
#undef TVRN_STOCK_ROW

const std::vector<const StockDef*>& StockDefs()
{
#define TVRN_STOCK_ROW_REF(name, make) &name##ReportDef(),
    // The first call takes the address of every row and so makes all of them; later calls return
    // the same list.
    static const std::vector<const StockDef*> all = {TVRN_STOCK_ROWS(TVRN_STOCK_ROW_REF)};
#undef TVRN_STOCK_ROW_REF
    return all;
}
#undef TVRN_STOCK_ROWS

const StockDef* FindStockDef(const QString& strFormName) { return FindRptRow(StockDefs(), strFormName); }

namespace {
// Registration happens while these constants are initialised at program start; nothing reads their
// values, hence maybe_unused. StockDefs is passed as a function, not as a finished list.
[[maybe_unused]] const bool kRows = RegisterRptRows<StockDef>(&StockDefs, nullptr, "StockDefs", TVRN_HERE);
// The class names have to match the form names in the rows that makeHglskc and makeSpkc build.
[[maybe_unused]] const bool kHglskc = TVRN_REGISTER_FORM(frmtj_Kcbb_Hglskc);
[[maybe_unused]] const bool kSpkc = TVRN_REGISTER_FORM(frmtj_Spkc);
} // namespace

TVRN_RPT_FORMS(StockRptFrame, StockDef, StockDefs)

namespace {
// The remaining stock is made in memory from statements of its own, not a row's.
std::vector<RptRowStatement> stockStatements(const StockDef& d)
{
    if (d.shape == StockShape::Remaining) return {};
    return RptRowRuns(d, [&d](const RptLimitSort& ls, long) {
        StockCriteria c;
        // The ids are samples that steer BuildStockQuery into each branch: 1 makes AllWarehouses()
        // false, -2 makes it true. kcOp and the texts stay empty, so these statements carry no
        // stock or text condition.
        c.ckId = ls.oneCk ? 1 : -2;
        c.ls = ls;
        // Left at -1 the supplier would count as not chosen, and the statement would not be the
        // one a real search runs.
        if (d.supplier) c.gysId = 1;
        // An id of 0 would mean no opening, so 1 is used to get the form of the query that starts
        // from one. Both moments come from the engine's check dates.
        if (d.shape == StockShape::History) {
            c.szqcId = 1;
            c.qcDate = RptCheckDateA();
            c.endDate = RptCheckDateB();
        }
        return BuildStockQuery(d, c);
    });
}
} // namespace
TVRN_RPT_STATEMENTS(StockDef, StockDefs, stockStatements)

frmtj_Kcbb_Hglskc::frmtj_Kcbb_Hglskc(QWidget* parent) : StockRptFrame(HglskcReportDef(), parent)
{
    // The window's caption has no brackets; the title above the criteria has.
    setWindowTitle(QStringLiteral("回顾历史库存"));
}

// The dialog is only a shell: criteria, query and grid belong to the StockRptFrame inside, to
// which btnQry_Click passes the call on.
frmtj_Spkc::frmtj_Spkc(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmtj_Spkc"));
    setWindowTitle(SpkcReportDef().caption);
    // The dialog is the frame's parent and deletes it. The row passed in is static and outlives
    // both.
    frame = new StockRptFrame(SpkcReportDef(), this);
    // The form's name is the dialog's; the frame inside is a part of it.
    frame->setObjectName(QStringLiteral("rptSpkc"));
    auto* lay = new QVBoxLayout(this);
    // Without margins the frame fills the dialog and looks like the window itself.
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(frame);
    resize(1000, 640);
    // Prepared when loaded: lists, layout, rights, then the criteria state.
    frame->Ready();
}
