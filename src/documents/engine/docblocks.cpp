/*
 * Builds the parts from which a document kind's row is put together: header fields, line columns,
 * totals and list criteria. Names of controls, tables and columns are joined from the kind's stems
 * and the master's enumerator, so the same builders serve kinds with different tables. Joined
 * names go through DocKeptText, because the built structs carry bare pointers that must outlive
 * the temporaries. GoodsLineColumns and GoodsCriteria return whole lists, while DocCriteria
 * gathers its list call by call, in the order of the calls.
 */
#include "docblocks.h"
#include "data/roundnum.h"
#include <QByteArray>
#include <QMutex>
#include <deque>

// Returns the pointer of an equal text already stored, or stores a copy and returns that one's.
// Nothing is removed, so the pointer stays good until static objects are destroyed. The search
// walks the stored texts one by one, which suits a bounded set of names, not texts that vary
// without limit.
const char* DocKeptText(const QByteArray& text)
{
    // Function-local statics are created at the first call, so a row built during another source
    // file's static initialisation finds the store ready. The lock spans both search and push;
    // otherwise two threads could store one text twice, or one could walk the deque while the
    // other grows it.
    static QMutex guard;
    static std::deque<QByteArray> texts;  // a deque never moves what it holds
    QMutexLocker lock(&guard);
    for (const QByteArray& t : texts)
        if (t == text) return t.constData();
    texts.push_back(text);
    return texts.back().constData();
}

namespace {
using DocCE = DocCellEntry;
using DocUse = DocColumnUse;

const char* kept(const QByteArray& text) { return DocKeptText(text); }
const char* kept(const char* a, const char* b) { return kept(QByteArray(a) + b); }
// For example "cbo", "Dkd" and "Ck" give "cboDkdCk".
const char* kept(const char* a, const char* b, const char* c) { return kept(QByteArray(a) + b + c); }

struct MasterInfo {
    const char* name;     // "Gys", the master's enumerator: cbo<name>, T<name>, <name>Id, <name>Name
    const char* label;    // "供应商(&Z)"
    const char* column;   // the header column suffix ("Ywyid" as the tables spell it)
    const char* fault;    // "请选择“供应商”；"
    int faultOrder;
    const char* orderColumn = nullptr;  // the combo's order when not by name
};

// A master's row is found by its enumerator, which it is written under and named
// after: no order to keep, so a row written out of the enum's order still gives its own
// master's table.  A row copied from its neighbour and left under the neighbour's
// enumerator fails the compile (a duplicate case), and a master added to DocMaster
// without a row here fails the build (-Wswitch; warnings fail CI's build).
MasterInfo info(DocMaster m)
{
// The # operator turns the enumerator itself into the name text, so renaming an enumerator also
// renames the controls, tables and columns built from it.
#define TVRN_MASTER(master, ...) \
    case DocMaster::master:      \
        return {#master, __VA_ARGS__}
    // There is no default branch on purpose of the check above: with one, -Wswitch would no longer
    // report an enumerator that has no case.
    switch (m) {
        TVRN_MASTER(Gys, "供应商(&Z)", "GysId", "请选择“供应商”；", 2);
        TVRN_MASTER(Kh, "客户(&Z)", "KhId", "请选择“客户”；", 2);
        TVRN_MASTER(Ck, "仓库(&G)", "CkId", "请选择“仓库”；", 3);
        TVRN_MASTER(Yhfs, "运货方式(&6)", "YhfsId", "请选择“运货方式”；", 4);
        TVRN_MASTER(Jsfs, "结算方式(&1)", "JsfsId", "请选择“结算方式”；", 5);
        TVRN_MASTER(Zffs, "支付方式(&1)", "ZffsId", "请选择“支付方式”；", 5);
        TVRN_MASTER(Ywy, "业务员(&5)", "Ywyid", "请选择“业务员”；", 6);
        TVRN_MASTER(Czy, "操作员(&7)", "CzyId", "请选择“操作员”；", 0);
        // An order's execution state, in its own numbering; its fault after the shipping way's.
        TVRN_MASTER(Ddzt, "执行状态(&6)", "DdztId", "请选择“执行状态”；", 5, "DdztNum");
        TVRN_MASTER(Szxm, "收支项目(&2)", "SzxmId", "请选择“收支项目”；", 2);
    }
#undef TVRN_MASTER
    return {"", "", "", "", 0};  // a value no enumerator has
}

// Looks for the kind's own width and falls back to the usual one; the first match wins. An entry
// may give the full key or leave out the line stem, so "Id" stands for the stem followed by "Id".
// "SpId" needs an entry of its own, unless the stem happens to be "Sp".
int widthOf(const DocKind& kind, const GoodsLineOpts& opts, const char* key, int usual)
{
    for (const DocColumnWidth& w : opts.widths)
        if (qstrcmp(w.key, key) == 0 || QByteArray(kind.lineStem) + w.key == key) return w.width;
    return usual;
}
} // namespace

// The order of the add calls is the order of the columns. Price, quantity and layout decide
// between them what appears: the amount needs both a price and a quantity, and the stock, order
// and package columns need a quantity.
std::vector<DocLineColumn> GoodsLineColumns(const DocKind& kind, const GoodsLineOpts& opts)
{
    const bool purchase = opts.layout == GoodsLineLayout::Purchase;
    const char* s = kind.lineStem;
    std::vector<DocLineColumn> out;
    auto add = [&](DocLineColumn c) {
        c.width = widthOf(kind, opts, c.key, c.width);
        out.push_back(c);
    };
    // Hidden Edit-only column for a figure as it was loaded. The key doubles as the header text.
    auto loaded = [&](const char* suffix, int width) {
        const char* key = kept(s, suffix);
        add({.key = key, .header = key, .width = width, .colClass = 30, .hidden = true, .numeric = true, .use = DocUse::EditOnly});
    };
    add({.key = "Fix", .header = "", .width = 300, .colClass = 30});
    add({.key = "SpCode", .header = "类别码", .width = 1005, .colClass = 15, .entry = DocCE::Button});
    add({.key = "SpPicture", .header = "图片", .width = 960, .colClass = 15, .entry = DocCE::Button});
    add({.key = "SpTm", .header = "条形码", .width = 1620, .colClass = 0, .entry = DocCE::TypedButton});
    add({.key = "SpNum", .header = "自编号", .width = purchase ? 1395 : 1320, .colClass = 0, .entry = DocCE::TypedButton});
    add({.key = "SpName", .header = "名称", .width = 2535, .colClass = 15, .entry = DocCE::Button});
    add({.key = "SpGgxh", .header = "规格型号", .width = 960, .colClass = 15});
    add({.key = "SpJldw", .header = "单位", .width = 1020, .colClass = 15});
    // An empty linePriceField means the kind has no price. The pointer is read here, so it must
    // not be null.
    const bool priced = *kind.linePriceField != 0;
    if (priced) add({.key = kept(s, kind.linePriceField), .header = "单价", .width = 900, .colClass = 0, .numeric = true, .entry = DocCE::TypedButton});
    // Goods and price alone: no quantity, so nothing that follows from one either.
    const bool counted = opts.quantity;
    if (counted) add({.key = kept(s, "Sl"), .header = "数量", .width = 960, .colClass = 0, .numeric = true, .entry = DocCE::TypedButton});
    // The layouts place the loaded figures differently. With a price and a quantity, Purchase
    // gives Sl, Je, SlOld, JeOld; the other gives Sl, SlOld, Je and then JeOld, the last only when
    // loadedAmount is set.
    if (counted && !purchase) loaded("SlOld", 1425);
    if (counted && priced) add({.key = kept(s, "Je"), .header = "金额", .width = 960, .colClass = 15, .numeric = true});
    if (counted && !purchase && priced && opts.loadedAmount) loaded("JeOld", 1590);
    if (counted && purchase) {
        loaded("SlOld", 960);
        if (priced) loaded("JeOld", 960);
    }
    if (counted && opts.stockFigures)
        add({.key = "Kc", .header = "库存剩余", .width = 1170, .colClass = 15, .numeric = true, .entry = DocCE::Button, .use = DocUse::NewOnly});
    // Shares the key "Kc" with the New-only column above. The uses differ, so both options can be
    // set without one form getting the column twice. This one has no button.
    if (counted && opts.stockOnEdit)
        add({.key = "Kc", .header = "库存剩余", .width = 1170, .colClass = 15, .numeric = true, .use = DocUse::EditOnly});
    if (counted && opts.stockFigures)
        add({.key = "KcNote", .header = "库存说明", .width = 960, .colClass = 15, .use = DocUse::NewOnly, .fit = true});
    if (counted && opts.openOrders) {
        add({.key = "CgddWillIn", .header = "采购订单未到数", .width = 1380, .colClass = 15, .numeric = true, .entry = DocCE::Button, .use = DocUse::NewOnly});
        add({.key = "XsddWillOut", .header = "销售订单未出数", .width = 1380, .colClass = 15, .numeric = true, .entry = DocCE::Button, .use = DocUse::NewOnly});
    }
    // Prepared once and added further down, because its place varies: after the package note in
    // the Purchase layout, behind the cost columns otherwise.
    DocLineColumn package{.key = kept(s, "Package"), .header = "", .width = 1665, .colClass = 30, .hidden = true};
    if (counted) {
        add({.key = kept(s, "PackageNote"), .header = "包装说明", .width = 2190, .colClass = 15, .fit = true});
        if (purchase) add(package);
        if (!purchase && opts.storedPackageAfterNote) {
            // One column in two places: the New grid's at the end, the stored document's here.
            DocLineColumn stored = package;
            // The copy becomes the stored document's column while the original is narrowed to New
            // and added later. The two uses must not overlap, or one grid would hold the same key
            // twice.
            stored.use = DocUse::Stored;
            add(stored);
            package.use = DocUse::NewOnly;
        }
        add({.key = kept(s, "PackageLeftNote"), .header = "", .width = purchase ? 2640 : 2430, .colClass = 30, .hidden = true});
        add({.key = kept(s, "PackageRightNote"), .header = "", .width = purchase ? 2625 : 2595, .colClass = 30, .hidden = true});
    }
    if (opts.cost) {
        add({.key = kept(s, "Cbj"), .header = "成本价", .width = 900, .colClass = 0, .numeric = true, .entry = DocCE::Typed, .cost = true});
        add({.key = kept(s, "Cb"), .header = "成本", .width = 960, .colClass = 15, .numeric = true, .cost = true});
        add({.key = kept(s, "Lr"), .header = "利润", .width = 1230, .colClass = 15, .numeric = true, .cost = true});
    }
    if (counted && !purchase) add(package);
    add({.key = "SpId", .header = "", .width = 555, .colClass = 30, .hidden = true});
    add({.key = kept(s, "Id"), .header = "", .width = purchase ? 1395 : 1140, .colClass = 30, .hidden = true,
         .use = opts.lineIdStoredOnly ? DocUse::Stored : DocUse::All});
    add({.key = "RowState", .header = "", .width = 960, .colClass = 30, .hidden = true});
    return out;
}

// "Id" is matched with the line stem in front, which is why "SpId" has its own entry. loadedAmount
// and storedPackageAfterNote are read only outside the Purchase layout.
GoodsLineOpts CustomerReturnLineOpts()
{
    return {.widths = {{"SpCode", 960}, {"SpTm", 1770}, {"SpNum", 960}, {"PackageLeftNote", 2505}, {"PackageRightNote", 2685},
                       {"SpId", 615}, {"Id", 1455}},
            .lineIdStoredOnly = true,
            .loadedAmount = true,
            .storedPackageAfterNote = true};
}

namespace {
// Goods amount plus other fees, rounded: 100 and 20 give 120. It fills "Zje" on ordinary documents
// and "Ys" on counter ones.
double grandTotal(const DocTotalValues& v) { return RoundNum(v.Of("Jeh") + v.Of("Qtfy")); }
// The change is not limited: less received than receivable gives a negative change.
double change(const DocTotalValues& v) { return RoundNum(v.Of("Sd") - v.Of("Ys")); }
// The total profit counts the other fees too.
double totalProfit(const DocTotalValues& v) { return RoundNum(v.Of("Zje") - v.Of("Cbhj")); }
// A counter document has no "Zje", so the same sum is read from "Ys". Goods of 100, fees of 20 and
// a cost of 70 give 50, whereas the line profits summed in "Lrhj" leave the fees out.
double counterProfit(const DocTotalValues& v) { return RoundNum(v.Of("Ys") - v.Of("Cbhj")); }
} // namespace

// The first total counts the lines, the second adds up their "Sl".
std::vector<DocTotal> DocLineCountTotals()
{
    return {{.box = "txtJls", .label = "记录数", .column = "Jls", .count = true},
            {.box = "txtSlh", .label = "数量合计", .column = "Slh", .lineKey = "Sl"}};
}

// Starts with the line count and quantity, then adds the amounts of either a counter or an
// ordinary document. A derive function reads other totals by column name, so those must be in the
// same list: "Zl" needs "Sd" and "Ys", and "Zlr" needs "Cbhj" with "Ys" or "Zje". Keep the choice
// of profit function in step with the counter branch, as each reads a column the other branch does
// not add.
std::vector<DocTotal> GoodsDocTotals(bool cost, bool counter)
{
    using P = DocTotalPlace;
    std::vector<DocTotal> out = DocLineCountTotals();
    if (counter) {
        const P c = P::Counter;
        out.push_back({.box = "txtJeh", .label = "金额和", .column = "Jeh", .lineKey = "Je", .place = c});
        out.push_back({.box = "txtQtfy", .label = "其他费用(&Q)", .column = "Qtfy", .typed = true, .place = c, .readLabel = "其他费用"});
        out.push_back({.box = "txtYs", .label = "应收", .column = "Ys", .derive = &grandTotal, .place = c});
        out.push_back({.box = "txtSd", .label = "收到(&W)", .column = "Sd", .typed = true, .place = c, .readLabel = "收到"});
        out.push_back({.box = "txtZl", .label = "找零", .column = "Zl", .derive = &change, .place = c});
    } else {
        out.push_back({.box = "txtJeh", .label = "金额合计", .column = "Jeh", .lineKey = "Je"});
        out.push_back({.box = "txtQtfy", .label = "其它费用(&Q)", .column = "Qtfy", .typed = true});
        out.push_back({.box = "txtZje", .label = "总金额", .column = "Zje", .derive = &grandTotal});
    }
    if (cost) {
        out.push_back({.box = "txtCbhj", .label = "成本合计", .column = "Cbhj", .lineKey = "Cb", .place = P::Cost});
        out.push_back({.box = "txtLrhj", .label = "利润合计", .column = "Lrhj", .lineKey = "Lr", .place = P::Cost});
        out.push_back({.box = "txtZlr", .label = "总利润", .column = "Zlr", .derive = counter ? &counterProfit : &totalProfit, .place = P::Cost});
    }
    return out;
}

std::vector<DocOtherTool> SalesOtherTools()
{
    return {{.tool = "tolMxBtnSpSellTogether", .caption = "浏览并发销售商品", .form = "frmpop_SpListSellTogether", .needsLine = true},
            {.tool = "tolMxBtnViewXsdd", .caption = "浏览销售订单", .form = "frmpop_XsddViewer", .partner = true},
            {.tool = "tolMxBtnKcOverList", .caption = "库存积压的商品", .form = "frmpop_KcOverList", .ck = DocToolCk::Doc}};
}

// Derives a combo's names from the master's enumerator. Ck with code "Dkd" gives control "cboCk",
// table "TCk", columns "CkId" and "CkName", order "Order by CkName" and remembered choice
// "cboDkdCk". Ddzt sorts by "DdztNum" instead. A null label takes the master's own.
DocHeaderField MasterCombo(DocMaster master, const char* code, const char* label)
{
    const MasterInfo m = info(master);
    return {.kind = DocHeaderKind::Combo,
            .control = kept("cbo", m.name),
            .label = label ? label : m.label,
            .column = m.column,
            .table = kept("T", m.name),
            .idColumn = kept(m.name, "Id"),
            .textColumn = kept(m.name, "Name"),
            .order = m.orderColumn ? kept("Order by ", m.orderColumn) : kept("Order by ", m.name, "Name"),
            .remembered = kept("cbo", code, m.name),
            .fault = m.fault,
            .faultOrder = m.faultOrder};
}

// Its fault order of 1 comes before the suppliers', customers' and warehouses' 2 and 3.
DocHeaderField BillNumberField()
{
    return {.kind = DocHeaderKind::Number, .control = "txtNum", .label = "单号(&B)", .column = "Num", .fault = "“单号”不能空；", .faultOrder = 1};
}

// Criteria on a document's goods lines. The goods' own texts name columns of TSp outright; figures
// are built from the line stem, so a query using them has to include both tables.
std::vector<DocListCriterion> GoodsCriteria(const DocKind& kind, bool cost, int page, bool quantity)
{
    using DocCK = DocCriterionKind;
    // Prefix of a qualified line column: "T", the stem, a dot and the stem again, to which figure
    // adds a suffix such as "Sl".
    const QByteArray line = QByteArray("T") + kind.lineStem + '.' + kind.lineStem;
    auto figure = [&](const char* label, const char* stem, const char* suffix, bool isCost) {
        return DocListCriterion{.kind = DocCK::Number, .label = label, .control = kept("txt", stem), .compareCombo = kept("cbo", stem),
                                .column = kept(line + suffix), .goods = true, .cost = isCost, .page = page};
    };
    auto text = [&](DocCK k, const char* label, const char* control, const char* column) {
        return DocListCriterion{.kind = k, .label = label, .control = control, .compareCombo = "", .column = column, .goods = true, .page = page};
    };
    std::vector<DocListCriterion> out{
        text(DocCK::Category, "商品类别(&A)", "txtSpCode", "TSp.SpSplbId"),
        text(DocCK::Contains, "条码(&F)", "txtSpTm", "TSp.SpTm"),
        text(DocCK::Contains, "自编号(&H)", "txtSpNum", "TSp.SpNum"),
        text(DocCK::Contains, "商品名称(&I)", "txtSpName", "TSp.SpName"),
        text(DocCK::Contains, "规格型号(&K)", "txtSpGgxh", "TSp.SpGgxh"),
    };
    // A kind without a line price (a transfer) compares the quantity alone.
    const bool priced = *kind.linePriceField != 0;
    // The control is "txtDj" whatever the kind calls its price column; only the column follows
    // linePriceField.
    if (priced) out.push_back(figure("单价(&M)", "Dj", kind.linePriceField, false));
    if (quantity) out.push_back(figure("数量(&N)", "Sl", "Sl", false));
    if (quantity && priced) out.push_back(figure("金额(&S)", "Je", "Je", false));
    if (cost) {
        out.push_back(figure("成本价(&Y)", "Cbj", "Cbj", true));
        out.push_back(figure("成本", "Cb", "Cb", true));
        out.push_back(figure("利润", "Lr", "Lr", true));
    }
    return out;
}

// Joins the head stem and the suffix, with the head table in front when the list is qualified. The
// stem "Dkd" and the suffix "Num" give "DkdNum".
const char* DocCriteria::column(const char* suffix) const
{
    const QByteArray c = QByteArray(m_kind.headStem) + suffix;
    return kept(m_qualified ? QByteArray(m_kind.headTable) + '.' + c : c);
}

// Sets the page for criteria added after this call; earlier ones keep theirs.
DocCriteria& DocCriteria::Page(int page)
{
    m_page = page;
    return *this;
}

// Adds two criteria on one column, the lower and the upper bound. The stem "Date" gives controls
// "dtpDateA" and "dtpDateB", with compare combos "cboDateA" and "cboDateB".
DocCriteria& DocCriteria::Dates(const char* label, const char* stem)
{
    const char* col = column(stem);
    m_list.push_back({.kind = DocCriterionKind::DateFrom, .label = label, .control = kept("dtp", stem, "A"),
                      .compareCombo = kept("cbo", stem, "A"), .column = col, .page = m_page});
    m_list.push_back({.kind = DocCriterionKind::DateTo, .label = label, .control = kept("dtp", stem, "B"),
                      .compareCombo = kept("cbo", stem, "B"), .column = col, .page = m_page});
    return *this;
}

DocCriteria& DocCriteria::Text(const char* label, const char* suffix)
{
    m_list.push_back({.kind = DocCriterionKind::Contains, .label = label, .control = kept("txt", suffix), .compareCombo = "",
                      .column = column(suffix), .page = m_page});
    return *this;
}

// The stem names the controls and the suffix the column, so the two may differ.
DocCriteria& DocCriteria::Figure(const char* label, const char* stem, const char* suffix, bool cost)
{
    m_list.push_back({.kind = DocCriterionKind::Number, .label = label, .control = kept("txt", stem), .compareCombo = kept("cbo", stem),
                      .column = column(suffix), .cost = cost, .page = m_page});
    return *this;
}

// Pass a control name when one master appears twice in a list, since the default comes from the
// master alone. The default column suffix is the enumerator plus "Id", which for Ywy is "YwyId"
// and not the "Ywyid" of its header field; pass the suffix where that spelling is needed.
DocCriteria& DocCriteria::Master(DocMaster master, const char* label, const char* suffix, const char* control)
{
    const MasterInfo m = info(master);
    const DocHeaderField combo = MasterCombo(master, m_kind.code, label);
    m_list.push_back({.kind = DocCriterionKind::MasterId, .label = combo.label, .control = control ? control : combo.control, .compareCombo = "",
                      .column = column(suffix ? suffix : kept(m.name, "Id")), .table = combo.table, .idColumn = combo.idColumn,
                      .textColumn = combo.textColumn, .order = combo.order, .page = m_page});
    return *this;
}

// Marks the criterion added last, so it has to follow that call directly. After Dates this is the
// upper bound alone. On an empty list it does nothing.
DocCriteria& DocCriteria::KeptOnReset()
{
    if (!m_list.empty()) m_list.back().keptOnReset = true;
    return *this;
}

// Attaches to the last criterion in the same way and is ignored when there is none.
DocCriteria& DocCriteria::Picker(DocMasterPicker picker, const char* button)
{
    if (!m_list.empty()) {
        m_list.back().picker = picker;
        m_list.back().pickerButton = button;
    }
    return *this;
}

// The column is used exactly as given, without stem or table, so the caller qualifies it. The
// pointers are stored uncopied and must outlive the list.
DocCriteria& DocCriteria::LineText(const char* label, const char* control, const char* column)
{
    m_list.push_back({.kind = DocCriterionKind::Contains, .label = label, .control = control, .compareCombo = "", .column = column,
                      .goods = true, .page = m_page});
    return *this;
}

// Builds the column from the line stem as GoodsCriteria does, for line figures outside its fixed
// set.
DocCriteria& DocCriteria::LineFigure(const char* label, const char* stem, const char* suffix)
{
    m_list.push_back({.kind = DocCriterionKind::Number, .label = label, .control = kept("txt", stem), .compareCombo = kept("cbo", stem),
                      .column = kept(QByteArray("T") + m_kind.lineStem + '.' + m_kind.lineStem + suffix), .goods = true, .page = m_page});
    return *this;
}

// Appends the whole goods block at this point of the chain, on the page set last.
DocCriteria& DocCriteria::Goods(bool cost, bool quantity)
{
    for (const DocListCriterion& c : GoodsCriteria(m_kind, cost, m_page, quantity)) m_list.push_back(c);
    return *this;
}
