#pragma once
// The blocks every goods document's form row shares, built from the kind's DocKind row
// so that a row names only what is its own: the goods line grid, the goods criteria of
// the list, the master combos of the header and the list.  Each builder gives plain
// values; a row builds each block once (its row is a function-local static).  The texts
// the builders make (keys such as "CgjhdMxJhj") are kept for the life of the program.
#include "docrow.h"
#include <QByteArray>
#include <vector>

// A text made while a row is built ("CgjhdNum"), kept for the life of the program: the
// rows hold plain pointers.  The same text gives the same pointer.
const char* DocKeptText(const QByteArray& text);

// ---------------------------------------------------------------- the goods lines

// Where the hidden columns of a goods grid stand.  The purchase forms keep the loaded
// quantity and amount after the amount and the package beside its note; the sales
// forms keep the loaded quantity before the amount and the package after the cost.
enum class GoodsLineLayout { Sales, Purchase };

// A column whose default width a kind's grid changes, by its key or its suffix after
// the line stem ("SpNum", "KcNote", "SlOld").
struct DocColumnWidth {
    const char* key;
    int width;
};

struct GoodsLineOpts {
    bool cost = false;          // the cost price, cost and profit (shown with the cost display)
    bool stockFigures = false;  // the stock left and its note beside each line (New form)
    bool openOrders = false;    // the open purchase and sales order quantities (New form)
    bool stockOnEdit = false;   // the Edit form shows the stock as well, without its viewer
    // The quantity and with it the amount, the loaded figures, the package texts and
    // the stock figures; false leaves the goods and the price (DocGridSpec::quantity).
    bool quantity = true;
    GoodsLineLayout layout = GoodsLineLayout::Sales;
    std::vector<DocColumnWidth> widths = {};
    // ---- the column counts of the returns' grids ----
    bool lineIdStoredOnly = false;  // the stored line's id on the Edit and Read grids only (the New grid has none)
    bool loadedAmount = false;      // the Edit grid keeps, hidden, the amount as loaded (<lineStem>JeOld) after the amount
    bool storedPackageAfterNote = false;  // the Edit and Read grids keep the package right after its note
};

// The goods grid of a kind: the goods, its price (DocKind::linePriceField), quantity and
// amount (a kind without a line price has neither price nor amount), the loaded figures of the Edit form, the figures of `opts`, the package texts,
// and the hidden goods id, line id and row state, in design order.
std::vector<DocLineColumn> GoodsLineColumns(const DocKind& kind, const GoodsLineOpts& opts);

// The goods grid of the wholesale and retail returns: no cost, stock figures or open
// orders; the New grid without the line id (17 columns), the stored document's with it,
// the Edit grid also with the loaded quantity and amount (20), the package after its
// note; the returns' widths.
GoodsLineOpts CustomerReturnLineOpts();

// The totals of a goods document: the number of lines, the quantity total, the amount
// total, the other fees (typed) and the grand total on the strip under the lines; with
// `cost` the cost and profit totals and the total profit (the grand total less the
// cost) on the cost line; a `counter` kind (the retail sale) keeps the lines' count and
// quantity on the strip and the amounts, the receivable (<headStem>Ys), the amount
// received and the change on its counter panel.  A kind without price or amount takes
// the first two rows alone (DocLineCountTotals).
std::vector<DocTotal> GoodsDocTotals(bool cost, bool counter = false);
// "记录数" and "数量合计": the number of lines and their quantity.
std::vector<DocTotal> DocLineCountTotals();

// The push browsers of the sales forms' "其他功能": the goods sold together with the
// current line's (it needs a filled line), the open sales orders and the overstocked goods.
std::vector<DocOtherTool> SalesOtherTools();

// ---------------------------------------------------------------- the masters

// The master records a header combo or a list criterion chooses from; each enumerator
// is the stem of its table (T<master>) and has its row in docblocks.cpp.
enum class DocMaster { Gys, Kh, Ck, Yhfs, Jsfs, Zffs, Ywy, Czy, Ddzt, Szxm };

// The header combo of a master for kind `code`: control "cbo<Master>", its usual label,
// column, table and order, the remembered choice "cbo<code><Master>" and the fault
// "请选择“…”；" at the master's place among the save's faults (the partner 2, the
// warehouse 3, the shipping way 4, the settlement or payment way 5, the salesman 6).
// `label` replaces the usual label where the kind's form gives another access key.
DocHeaderField MasterCombo(DocMaster master, const char* code, const char* label = nullptr);

// The header's bill number box, first among the faults.
DocHeaderField BillNumberField();

// ---------------------------------------------------------------- the list criteria

// The goods criteria of a kind's list: the category (with its subcategories when asked),
// barcode, number, name and model of the goods, and the line's price, quantity and
// amount (the quantity alone for a kind without a line price); with `cost`, the cost price, cost and profit, for holders of the cost right.
// `page`: the criteria page they stand on (-1: the list's goods page).  Without
// `quantity` (lines of goods and price alone) the price is the only figure.
std::vector<DocListCriterion> GoodsCriteria(const DocKind& kind, bool cost, int page, bool quantity = true);

// The criteria of a kind's list in the order they enter the statement, one call a
// criterion; a column is the header's <headStem><suffix>, "<headTable>." before it
// when the kind's statement names its table.
class DocCriteria {
public:
    explicit DocCriteria(const DocKind& kind, bool qualified = false) : m_kind(kind), m_qualified(qualified) {}
    // The following criteria stand on criteria page `page` (0 first).
    DocCriteria& Page(int page);
    // A date's lower and upper bound: dtp<stem>A / cbo<stem>A and dtp<stem>B / cbo<stem>B.
    DocCriteria& Dates(const char* label, const char* stem);
    // A text the column contains: txt<suffix>.
    DocCriteria& Text(const char* label, const char* suffix);
    // A figure compared by its combo: txt<stem> / cbo<stem> over the column <suffix>.
    DocCriteria& Figure(const char* label, const char* stem, const char* suffix, bool cost = false);
    // A master combo's record; `suffix` the column when it is not the master's own id,
    // `control` the combo's name when it is not cbo<Master> (a transfer's two warehouses).
    DocCriteria& Master(DocMaster master, const char* label = nullptr, const char* suffix = nullptr, const char* control = nullptr);
    // The reset leaves the last criterion's choice as it is.
    DocCriteria& KeptOnReset();
    // The last criterion (a master combo) gets a picker button of that name.
    DocCriteria& Picker(DocMasterPicker picker, const char* button);
    // A criterion of the line subquery (all of them meet on one line): a text the
    // column of what the lines name contains ("TCgjhd.CgjhdNum", DocGridSpec::lineJoin),
    // and a line column <lineStem><suffix> compared by its combo (txt<stem> / cbo<stem>).
    DocCriteria& LineText(const char* label, const char* control, const char* column);
    DocCriteria& LineFigure(const char* label, const char* stem, const char* suffix);
    // The goods criteria (GoodsCriteria) on the current page.
    DocCriteria& Goods(bool cost, bool quantity = true);
    std::vector<DocListCriterion> Done() const { return m_list; }

private:
    const char* column(const char* suffix) const;
    const DocKind& m_kind;
    bool m_qualified;
    int m_page = -1;
    std::vector<DocListCriterion> m_list;
};
