#pragma once
// The form side of a document kind: what its New, Edit, List and Read windows show and
// where each value is stored.  One row per kind (the receipt's is in documents/cgjhd),
// data only; together with the kind's DocKind row (records/dockinds.h: tables, stems,
// stock legs, price rule) it drives the document engine.  A kind's class adds only what
// no row can say.  README.md beside this file tells how a new kind is added.
#include "records/dockinds.h"
#include "platform/registryfaults.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>
#include <span>

class VSFlexGrid;
class DocLineGrid;
struct DocDraft;
struct DocFormRow;
struct DocSaveOutcome;
struct DocDraftLine;

// A master's own picker (the income and expense items' frmpop_SzxmViewer): it gets the
// current id (-1 for none) and the typed text, and gives true with the chosen id when
// the operator did not cancel.
using DocMasterPicker = bool (*)(long current, const QString& typed, long& chosen);

// What a header control is.
enum class DocHeaderKind {
    Number,   // the bill number box txtNum (with btnRefreshNum)
    Combo,    // a master combo: table, id and name columns, order, remembered key
    Date,     // a date-time picker; `daysAfter` days after now on reset
    Text,     // a one-line text box, empty on reset
    Remark,   // the remark box with its editor button btnEditBz
    Amount,   // a signed amount box (NumberBox), 0 on reset, stored as typed
};

struct DocHeaderField {
    DocHeaderKind kind;
    const char* control;      // "cboGys"
    const char* label;        // "供应商(&Z)"
    const char* column;       // the header column suffix the save writes ("GysId": <headStem>GysId)
    const char* table = "";   // Combo: "TGys"
    const char* idColumn = "";
    const char* textColumn = "";
    const char* order = "";   // Combo: "Order by GysName"
    const char* remembered = "";  // Combo: the remembered-choice key ("cboCgjhdGys")
    const char* fault = "";   // the save's fault when nothing is chosen / the box is empty
    int faultOrder = 0;       // position of that fault among the header faults (1 first)
    // Its position on the Edit form where that differs (a zone stock-take asks the
    // state before the salesman there); 0: faultOrder.
    int editFaultOrder = 0;
    int daysAfter = 0;        // Date: the reset value is now + this many days
    // Combo: the id chosen by the reset when nothing remembered is among the items
    // (an order starts in state 1, the open one); -1 none.
    int fallbackId = -1;
    // Combo: shown but never open to input on the New and Edit forms (a state that the
    // document's own events set: a zone stock-take starts open).
    bool locked = false;
    int maxLength = 0;  // Text: the most characters the box takes; 0 no limit of its own
    // Combo: a picker beside the box (the box then takes typed text as the picker's
    // search text; only an entry chosen counts).
    DocMasterPicker picker = nullptr;
    const char* pickerButton = "";  // "btnFindSzxm"
};

// How a line cell takes input (the engine's before-edit rule reads it).
enum class DocCellEntry {
    None,          // no typing, no button
    Typed,         // typing only
    Button,        // the cell's button opens a pop-up; no typing
    TypedButton,   // typing, and a button
};

// Which of the kind's line grids show a column.  The New form shows the stock figures
// beside each line; the Edit form keeps instead, hidden, the quantity and amount each
// stored line had when it was loaded, from which its save works out the stock
// difference; the Read form shows neither.  A stored document's column (its line id
// where the New grid has none) stands on the Edit and Read grids.
enum class DocColumnUse { All, NewOnly, EditOnly, Stored };

struct DocLineColumn {
    const char* key;       // "SpTm", "CgjhdMxJhj"
    const char* header;    // "条形码"; "" for none
    int width;             // twips
    int colClass;          // ColIndent: 0 entry, 15 shown, 30 system
    bool hidden = false;
    bool numeric = false;  // right-aligned, read as numbers
    DocCellEntry entry = DocCellEntry::None;
    DocColumnUse use = DocColumnUse::All;
    const char* format = "";  // a date column's display format ("yyyy-MM-dd HH:mm:ss")
    // A cost or profit column: shown only while the form shows cost, never offered by
    // the grid settings dialog (the kind's cost right decides who may show it).
    bool cost = false;
    // Shown empty: the kind's table stores no such column, though its form has it.
    bool unstored = false;
    // The goods column a goods fill copies into the cell ("SpPfj"); "" none.
    const char* goods = "";
    // Typed on a filled line only: closed on the blank entry row (a new cost price).
    bool lineOnly = false;
    // A text of no fixed length (a package note, a bill number): the column widens to
    // its widest text whenever its rows are filled (FitDocColumns).
    bool fit = false;
};

// How a criterion of the document list compares.  The date bounds and the numbers
// come with a comparison combo; a text is contained (trimmed, bound); a master combo
// gives its record's id; the goods category takes its subcategories when asked to.
// A class code (CodeText) is typed or picked (the class picker `pickerButton` beside it
// writes the code and the class name after a blank): the column contains the text before
// its first blank.
enum class DocCriterionKind { DateFrom, DateTo, Contains, MasterId, Number, Category, CodeText };

struct DocListCriterion {
    DocCriterionKind kind;
    const char* label;        // "日期(&J)"
    const char* control;      // the value's control: "dtpDateA", "txtNum", "cboGys", "txtSpCode"
    const char* compareCombo; // DateFrom / DateTo / Number: "cboDateA"; "" otherwise
    const char* column;       // what the condition compares: "CgjhdDate", "TSp.SpTm", "TCgjhdMx.CgjhdMxJhj"
    bool goods = false;       // on the goods page: the condition joins the line subquery
    const char* table = "";   // MasterId: the combo's table, id and name columns and order
    const char* idColumn = "";
    const char* textColumn = "";
    const char* order = "";
    bool cost = false;        // a cost or profit comparison: usable only with the kind's cost right
    int page = -1;            // the criteria page (0 first); -1: the goods page for a goods criterion, else the first
    bool keptOnReset = false; // the reset leaves its choice as it is (the list's operator)
    DocMasterPicker picker = nullptr;  // MasterId: a picker button beside the combo
    const char* pickerButton = "";     // its name ("btnFindSzxm")
};

// Which warehouse of the header a browser opened from a tool starts on.
enum class DocToolCk {
    None,  // none handed over
    Doc,   // the document's warehouse (CkId)
    In,    // a transfer's receiving warehouse (InCkId)
    Out,   // a transfer's sending warehouse (OutCkId)
    All,   // always "[总仓]"
};

// A tool of the line grid's "其他功能" menu that opens a push browser by name (the
// order browsers and the stock lists), with what the browser needs of this form
// (PushCallerInputs): the header's partner, a warehouse (-2 when none is chosen) and
// the current line's goods.
struct DocOtherTool {
    const char* tool;       // "tolMxBtnViewXsdd"
    const char* caption;    // "浏览销售订单"
    const char* form;       // "frmpop_XsddViewer"
    bool needsLine = false; // the current row must be a filled line: its goods go over (the sold-together list)
    bool partner = false;   // the header's customer or supplier goes over (-1 none)
    DocToolCk ck = DocToolCk::None;
    // The browser closes with the form, like the goods browser (the price-rule list).
    bool closesWithForm = false;
};

// The pay-now dialog of a kind: one settlement of one line that settles the document
// just saved, moving the amount from owed to paid on it.
struct DocPayNowDraft {
    QString num;
    long wayId = -1;       // the payment way (TZffs)
    long ywyId = -1;
    QDateTime date;
    QString bz;
    double docId = 0;      // the document settled
    long partnerId = -1;
    double amount = 0;
};
// The dialog's caption ("新增《采购进货结算单》"), the labels of the document's number
// ("采购进货单号") and partner ("供应商") and its remembered choices ("cboCgjhjsdZffs",
// "cboCgjhjsdYwy") are the settlement kind's, worked out by the dialog from its row; so
// are the words of its side, paying or receiving (SettlementPaysOf): the amount due
// "应付(&Z)" in txtYf on the page "结算付款(&5)", or "应收(&Z)" in txtYs on "结算收款(&5)".
struct DocPayNowRow {
    const char* form;            // "frmyw_Cgjhd_Js": the dialog, opened by name from the New form
    const char* settlementCode;  // "Cgjhjsd": its row, bill numbers, table, rights and print report
    const char* nowLabel = "现结(&X)";
    const char* owedLabel = "尚欠(&Q)";
    const char* wayLabel = "支付方式(&1)";
    const char* ywyLabel = "业务员(&2)";
    // The customer hands over cash: 收款 (txtSk) and the change 找零 (txtZl) beside the
    // amounts, worked out with what is still owed (CalcJs); neither is stored.
    bool cashAndChange = false;

    // The right of the New form's pay-now button: "<settlementCode>_New".
    QString NewRight() const { return QString::fromLatin1(settlementCode) + QStringLiteral("_New"); }
    // The prefix of the number the dialog proposes, <prefix><workstation>-<next sequence>:
    // the settlement's code less its "d", in capitals ("CGJHJS-").
    QString NumPrefix() const;
};

// The texts of a kind's forms.  The defaults are what every goods document of the
// engine says; a kind names only its own.
struct DocCaptions {
    const char* newForm = "";   // "新增《采购进货单》"
    const char* editForm = "";  // "修改《采购进货单》"
    const char* viewForm = "";  // "浏览《采购进货单》"
    const char* readForm = "";  // "回顾《采购进货单》"
    const char* grid = "货物明细列表(&L)";
    const char* readButton = "回顾(&W)";   // the list's button that opens the Read form
    const char* opAutoTool = "包装说明构成设定";  // the caption of tolSettingOpAuto (frmsys_OperateSetting)
    // The Read form's heading over its header where it differs from its caption.
    const char* readHeading = "";
    // The Edit form's heading over its header; empty: the Edit form shows none.
    const char* editHeading = "";
};
// The faults and questions of the saves and the delete, besides the header fields' own.
struct DocFaults {
    const char* noLines = "“货物明细列表”中至少要包含一种商品；";
    const char* openingDate = "“日期”不能和期初日期相同，要求日期要么大于期初日期，要么小于期初日期；";
    // The date lies before the opening date: save without stock?
    const char* beforeOpeningQuestion = "“日期”比期初日期还要早，这样的单据不会更新商品库存，确认要保存吗？";
    const char* deleteRefusal = "";   // "不能删除该采购进货单，详细原因如下："
    const char* deleteQuestion = "";  // "确认删除采购进货单“%1”吗？"
    const char* deleteBeforeOpeningQuestion = "该单据的“日期”比期初日期还要早，删除这样的单据不会更新商品库存，确认要删除吗？";
    // An edit that would carry the document across the opening date, either way.
    const char* editLeavesStock = "";
    const char* editEntersStock = "本单原来的“日期”早于期初日期，通过修改后，“日期”晚于期初日期，这是不允许的。";
    // An edit that moves the document from after the opening date to before it asks
    // this instead of refusing (editLeavesStock); Yes gives the stock the document took back.
    const char* editLeavesStockQuestion = "";
    // A document with settlement lines keeps its partner, and its total its settled part.
    const char* settledPartner = "";
    const char* settledTotal = "";
    // The Edit form's word after a successful save.
    const char* editSaved = "成功修改。";
    // The date of a kind whose documents must lie after the opening date
    // (DocOpeningRule::AfterOnly, a kind holding cash) is on or before it: %1 the date,
    // %2 the opening's moment.
    const char* notAfterOpening = "“日期”（%1）要求大于期初日期（%2）；";
    // A line quantity below 0 where 0 is allowed (DocSaveSteps::lineQtyAtLeastZero):
    // %1 the line (from 1), %2 the goods' name.
    const char* negativeLineQty = "盘点数量不能小于0,但是第%1行商品“%2”的数量不符合要求；";
};

// The header: its fields in the order the form shows them, the faults and the captions.
struct DocEntrySpec {
    std::vector<DocHeaderField> fields;
    // The header's own goods item (an assembly's whole goods), by its id column suffix
    // ("SpId": <headStem>SpId): the header read, the list and the row reload join TSp on
    // it and give its SpId, SpCode, SpTm, SpNum, SpName, SpGgxh and SpJldw.  "" none.
    const char* goodsColumn = "";
    DocFaults faults;
    DocCaptions captions;
};

// Where a total stands on the entry form: the strip under the lines, the cost group on
// a line of its own under it (shown with the cost display), or the counter panel.
enum class DocTotalPlace { Strip, Cost, Counter };

// The totals of a grid by their header column suffix, as a derived total reads them.
class DocTotalValues {
public:
    virtual ~DocTotalValues() = default;
    virtual double Of(const char* column) const = 0;  // 0 for a total the grid has not
};

// One total of a goods grid: its box, its label, the header column the save writes
// and how it is had: the sum of a line column over the lines, the number of lines,
// typed by the operator, or derived from the totals before it.
struct DocTotal {
    const char* box;           // "txtSlh"
    const char* label;         // "数量合计"
    const char* column;        // the header column suffix: <headStem>Slh
    const char* lineKey = "";  // the summed line column's suffix ("Sl": <lineStem>Sl); "" none
    bool count = false;        // the number of lines (stored as a whole number)
    bool typed = false;        // typed by the operator (the other fees, the amount received)
    // Worked out from the totals before it in the row's order (the grand total, the change).
    double (*derive)(const DocTotalValues&) = nullptr;
    DocTotalPlace place = DocTotalPlace::Strip;
    const char* readLabel = nullptr;  // the Read form's label where it differs (no access key)
    // Nothing stores it: the Read form works it out from the lines it shows, the sum of
    // this grid column (a whole key: the settled documents' "CgjhdZje"), rounded after
    // each addition (DocReadForm::GetHj).  "" a stored total.
    const char* shownSum = "";
};

// The table each line names beside its own (the goods of a goods line, the settled
// document of a settlement line): the Read lines and the list's line criteria join it.
struct DocLineJoin {
    const char* table = "TSp";
    const char* lineColumn = "SpId";  // the line's column suffix naming it: <lineStem><lineColumn>
    const char* idColumn = "SpId";    // that table's id column
};

// The line grid.
struct DocGridSpec {
    std::vector<DocLineColumn> columns;             // the New form's grid, in design order (docblocks.h)
    void (*addBlankRow)(VSFlexGrid&, double) = nullptr;  // the kind's blank entry row (grids/newrow.h)
    // The push browsers of "其他功能", after "显示成本" and before the merge.
    std::vector<DocOtherTool> otherTools;
    // The New form sorts its lines at save by the settings "<form>_AutoSort",
    // "_SortColName" and "_SortOrder" (the tool "自动排序设置").
    bool autoSort = false;
    // The line's price suffix ("Jhj": <lineStem>Jhj); nullptr: the kind's
    // DocKind::linePriceField; "": no price, so no amount either (a transfer).
    const char* priceField = nullptr;
    // The goods column a new line's cost price comes from; nullptr: the kind's
    // DocKind::costPriceColumn; "": the lines keep no cost.
    const char* costColumn = nullptr;
    // The caption of the merge tool (tolMxBtnMergeSl); a grid without price joins by goods
    // alone; "" no merge tool (goods listed once).
    const char* mergeCaption = "合并相同单价同一商品的数量";
    bool packages = true;      // the package texts follow each line's quantity
    bool stockFigures = true;  // a goods fill reads the stock and open-order figures its columns show
    // A goods fill starts the line's quantity at the goods' book stock in the warehouse of
    // this header column suffix ("CkId"), 0 with none chosen or no stock row: a count
    // changes only what it finds different.  "" the quantity stays as it was.
    const char* bookStockStart = "";
    // The blank entry row asks for 0 every time (a count enters what it finds); false: 1
    // after a reset and then the quantity of the line just filled.
    bool blankQtyZero = false;
    // A typed quantity is taken whatever its sign (a count: 0 is one, and the save
    // refuses what is below 0); otherwise it must be above 0.
    bool typedQtyAnySign = false;
    // The lines hold a quantity (<lineStem>Sl).  False: goods and price alone (a
    // quotation, a price adjustment): no amount, packages or stock figures, no quantity
    // fault, and the merge joins the lines of one goods at one price into one.  The
    // columns come from GoodsLineColumns(kind, {.quantity = false}).
    bool quantity = true;
    // Each goods stands on one line at most: a fill with goods another line holds is
    // refused before the goods are read, with the text of the form it happens on ("%1"
    // the goods' name).  Both empty: goods may repeat.
    struct UniqueGoods {
        const char* newForm = "";   // "商品“%1”已经存在于商品明细列表中,不允许重复输入,请检查!"
        const char* editForm = "";  // "该商品已经存在于商品明细列表中,不允许重复输入,请检查,重新输入!"
        bool On() const { return *newForm || *editForm; }
    } uniqueGoods;
    // The kind's own refusal of goods for a row (the goods kept once is one): called by
    // every fill with the goods about to enter row `row` (its present goods are other);
    // a text refuses the fill and is shown, nothing in the row changes.
    std::function<QString(const DocLineGrid& grid, long spId, int row)> refuseGoods;
    std::vector<DocTotal> totals;  // in the order they are worked out and shown (docblocks.h: GoodsDocTotals)
    // The header's own goods in a grid of one row (an assembly's whole goods): its keys
    // stand under the header's stem (<headStem>Sl), it has no marker column and no blank
    // row below it; `addBlankRow` makes the one row, blank (RowState 4) until goods fill it.
    bool oneRow = false;
    // The kind's own working-out of a line, after a goods fill (`key` empty) and after a
    // typed cell (`key` its column); true when the line's figures moved, so that the
    // totals follow and the cell moves on (a price adjustment's new stock value).
    bool (*lineWorked)(DocLineGrid& grid, int row, const QString& key) = nullptr;
    // What each line names: the goods, or a settlement's settled documents
    // ({"TCgjhd", "CgjhdId", "CgjhdId"}), whose columns the Read grid and the list's line
    // criteria then name.
    DocLineJoin lineJoin;

    const char* PriceField(const DocKind& kind) const { return priceField ? priceField : kind.linePriceField; }
    bool Packages() const { return quantity && packages; }
    bool StockFigures() const { return quantity && stockFigures; }
    const char* CostColumn(const DocKind& kind) const { return costColumn ? costColumn : kind.costPriceColumn; }
};

// How the opening date bears on a kind's documents.  Made from a bool as the rows have
// always said it: true the crossing rule, false none.
struct DocOpeningRule {
    enum Mode : unsigned char {
        None,       // the date decides nothing; stock, where the kind has legs, always posts
        Crossing,   // the opening date itself is refused; before it the document posts no stock
        AfterOnly,  // only a date after the opening date is taken (DocFaults::notAfterOpening)
    };
    // A kind whose header holds cash (DocKind::cash) follows the opening's cash under
    // any rule: only a date after the opening is taken, and a document dated at or
    // before it keeps its date, cash and partner (DocMoneyFrozen, docsave.h).
    Mode mode = Crossing;
    constexpr DocOpeningRule(bool on = true) : mode(on ? Crossing : None) {}
    constexpr DocOpeningRule(Mode m) : mode(m) {}
    constexpr explicit operator bool() const { return mode != None; }
};

// A document that an event elsewhere closes (a zone stock-take a summary has taken in):
// its header column `column` holds `openValue` while it is open; an edit or a delete of
// a closed one is refused with its text, the state read again under the document's lock.
struct DocStateGuard {
    const char* column = "";       // the header column suffix ("FqpddztId"); "" no guard
    long openValue = 1;
    const char* editRefusal = "";
    const char* deleteRefusal = "";
    bool Active() const { return *column != 0; }
};

// The kind's own steps of its saves (SaveNewDocument, SaveEditedDocument,
// DeleteStoredDocument), each empty or at its default for a plain goods document.
struct DocSaveSteps {
    // Inside the save's transaction, after the header, the lines and the stock, before
    // the commit: the kind's own writes (a price adjustment's goods prices, the zones a
    // stock-take summary closes).  A text refuses: the whole save rolls back and returns
    // it (DocRefusalKind::StepRefused); a raised error rolls back as any failure does.
    std::function<QString(const DocDraft&, double id)> inTransaction;
    // The tables that step inserts rows into: their sequences are read with the save's
    // own, in the same statement.
    std::vector<const char*> inTransactionTables;
    // Inside the save's transaction, before the header is written (new and edited
    // documents): may read what is stored now, rewrite the draft the save then writes
    // (a summary's book stock read again), or refuse with a text
    // (DocRefusalKind::StepRefused); the outcome carries the draft as written.
    std::function<QString(DocDraft&)> beforeWrite;
    // The kind's input faults, after the header's and before "no lines".
    std::function<QStringList(const DocDraft&)> extraFaults;
    // The kind's faults asked only when every other input fault is mended, before the
    // number check (a transfer's two equal warehouses).
    std::function<QStringList(const DocDraft&)> secondStageFaults;
    // The opening date decides whether the document posts stock (the fault on the date,
    // the before-opening question, the crossings of an edit); false: it always posts.
    DocOpeningRule openingDateRule = true;
    // The document has lines: false, no "no lines" fault and no line written.
    bool hasLines = true;
    // Every line's posted quantity must be above 0; false for lines that post a signed
    // difference (a stock-take summary), whose kind checks them in extraFaults.
    bool positiveLineQty = true;
    // The line column suffix whose value must be at least 0 ("Sl": a count, where 0 is
    // a count); "" none.  It takes the place of the above-0 rule of positiveLineQty.
    const char* lineQtyAtLeastZero = "";
    // Closed documents keep their content (DocStateGuard).
    DocStateGuard state;
    // The kind's own delete in place of DeleteStoredDocument's (a settlement gives every
    // amount back to its documents through its own save); the same contract: one
    // transaction, `seenVersion` (-1 none seen) still the stored counter, refused or
    // failed nothing changed.  nullptr: the engine's.
    DocSaveOutcome (*deleteStored)(const DocFormRow& row, double id, qint64 seenVersion) = nullptr;
};

// The header-only edit of a stored document: its Read form's sortable grid with the
// header controls of the named columns open to input, saving those columns alone and,
// with `lineIndex`, the lines in the order the grid shows (a closed zone stock-take's
// number, salesman, remark and line order).
struct DocHeaderEditSpec {
    const char* form = "";     // "frmyw_Fqpdd_Show"; "" none
    const char* caption = "";  // "修改《分区盘点单》"
    std::vector<const char*> columns;  // the header column suffixes open to input ("Num", "YwyId", "Bz")
    bool lineIndex = true;
    // The menu offers the goods of the lines (补充数据 and 修改数据 → 商品) beside the
    // open combos' records.
    bool goodsTools = false;
    // Header column suffixes shown in their entry controls, disabled ("CkId", "Date"):
    // fixed once the document is loaded, never written by the edit.
    std::vector<const char*> fixedColumns;
    bool IsEditable(const char* column) const;
    bool IsFixed(const char* column) const;
};

// The list form.
struct DocListSpec {
    std::vector<DocListCriterion> criteria;  // in the order they enter the statement
    std::vector<DocLineColumn> columns;      // the result grid
    // The criteria pages by caption; none: a header page and a goods page.
    std::vector<const char*> pages;
    // The sum the list shows beside its count: the header column suffix summed over the
    // rows, its box and its label; nullptr: the grand total (DocFormRow::TotalColumn) in
    // "txtResultZjehj" (a counter kind's receivables in "txtResultYshj"); "": no sum.
    const char* totalColumn = nullptr;
    const char* totalBox = "";
    const char* totalLabel = "";
    // The documents are never deleted from the list: no delete button.
    bool noDelete = false;
};

// The ways of one kind's forms that no other kind shares.  Each is named for what it
// does, read in one place of the engine and tested where it differs.
struct DocQuirks {
    // The New form keeps "显示成本" in its menu, enabled only with the cost right (the
    // other sales forms show the tool to holders of the right alone).
    bool costToolDisabledOnNew = false;
    // The Edit form's grid never colours its rows by the profit's sign.
    bool editRowsUncoloured = false;
    // In the Edit form's grid the cell moves on only after the barcode picker, the price
    // picker and the picture list; the class-code, number and name pickers, the
    // quantity calculator and a typed goods number leave it where it was.
    bool editPickersKeepCell = false;
    // The Edit form's stock column is filled only by an order line, not by goods.
    bool editKcFromOrderOnly = false;
    // An order line pushed into the Edit form's blank row leaves the next blank row with
    // the quantity the blank row had (the New form carries the order line's).
    bool editOrderKeepsBlankSl = false;
    // On the New form an accepted price edit recomputes the line's package texts as a
    // quantity edit does (the Edit form keeps them).
    bool newPriceEditRepacks = false;
    // The settings tool tolSettingOpAuto stands on the Edit form alone.
    bool opAutoOnEditOnly = false;
    // The Edit form's price cell takes typing but has no cell button (the returns).
    bool editPriceTypedOnly = false;
};

// A command of the kind's New and Edit forms on the document once it is saved (a
// quotation's push of its prices): its button stands after "保存(&S)", is enabled in the
// saved state only, and may be pressed again.
struct DocSavedCommand {
    const char* button;      // "btnUpdateKhSpPrice"
    const char* caption;     // "更新客户价目(&N)"
    void (*run)(double id);  // on the saved document's id; tells the operator its outcome
};

// A kind's form row, filled by name (designated initialisers); the blocks every goods
// document shares come from the builders of documents/engine/docblocks.h.  The saves
// write the draft through the kind's tables (records/docdraft.h): a row names no writer.
struct DocFormRow {
    const char* code;  // the DocKind code ("Cgjhd")
    DocEntrySpec header;
    DocGridSpec lines;
    DocListSpec list;
    const DocPayNowRow* payNow = nullptr;  // the pay-now dialog; none for a kind settled at once
    DocQuirks quirks;
    DocSaveSteps save;
    // The header-only edit the list's 修改 opens for a closed document (save.state).
    DocHeaderEditSpec headerEdit;

    // Dialogs opened by name (the later windows of the kind; the pay-now dialog's name
    // and right are its row's).
    const char* priceAdjustForm = "";  // "frmyw_Cgjhd_Tj"
    // The partner's statement that "客户欠款查询" opens (New form); "" for none.
    const char* partnerDebtForm = "";
    // A counter kind (the retail sale): the receivable (<headStem>Ys: amount total and
    // other fees), the amount received and the change stand on their own panel picJs in
    // place of the grand total; the change is what was received less the receivable,
    // negative when less was received.
    bool counter = false;
    std::vector<DocSavedCommand> savedCommands;
    // The line the row is written on: the end of its initialiser, or the call of the
    // builder that makes it (DocOrderRow, DocReturnRow; a settlement's list row takes
    // its settlement row's).  The build's check of the rows (docrowfaults.h) names it.
    registryfaults::Where where = registryfaults::Where::Here();

    // The New form's pay-now button and its caption, of the kind's side
    // (DocKind::Receives): "btnSk" "收款(&M)" where the partner pays, else "btnFk" "付款(&M)".
    const char* PayButton() const { return Kind().Receives() ? "btnSk" : "btnFk"; }
    const char* PayCaption() const { return Kind().Receives() ? "收款(&M)" : "付款(&M)"; }
    // The header column of the document's grand total: "Zje", the receivable "Ys" of a counter kind.
    QString TotalColumn() const { return QString::fromLatin1(counter ? "Ys" : "Zje"); }
    // The header column suffix the list sums (DocListSpec::totalColumn); empty for none.
    QString ListTotalColumn() const { return list.totalColumn ? QString::fromLatin1(list.totalColumn) : TotalColumn(); }
    const DocKind& Kind() const;  // raises when the code names no kind
    // The rights of the kind's commands: "<code>_Read", "_Edit", "_Delete", "_Print", "_Preview".
    QString Right(const char* suffix) const { return QString::fromLatin1(code) + QLatin1Char('_') + QLatin1String(suffix); }
    // The columns of one of the kind's grids, in design order.
    std::vector<DocLineColumn> LineColumns(DocColumnUse form) const;
    // The cost price, cost and profit of a kind that keeps them (DocKind::CostRight)
    // start hidden; the tool "显示成本" shows them, and is offered only while the
    // operator holds the kind's right.
    bool KeepsCost() const { return Kind().KeepsCost(); }
    const char* CostRight() const { return Kind().CostRight(); }
    // The skip list of the grid settings dialog: every cost column of the columns, as
    // "[key][key]…" (empty when none).
    static QString CostSkipList(std::span<const DocLineColumn> columns);
};

// True when `column` (a grid or list column, a criterion's column, a total's header
// column) stands behind a right of the kind (DocKind::figureRights) that the operator
// lacks: such a grid column is hidden as class 45, a total box, list criterion or sum
// left out of sight.  Asked wherever a window is built.
bool DocHidesFigure(const DocKind& kind, const QString& column);
// Whether the operator holds a named right; true for "" (no right).
bool DocRightHeld(const char* right);

// The rows of the kinds on the engine, by code (without regard to case); nullptr when none.
const DocFormRow* FindDocFormRow(const QString& code);
// Every row on the engine, in the order the kinds' files put them in.
std::span<const DocFormRow* const> DocFormRows();
// Called once by a kind's file (a static initialiser) to put its row into the table,
// with its place (TVRN_HERE).  A second row of a code (case ignored) is refused: the
// first stays and the clash is noted with both places for the start and the tests.
bool RegisterDocFormRow(const DocFormRow* row, const QString& place = QString());
