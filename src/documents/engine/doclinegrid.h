#pragma once
// The behaviour of one goods grid of a document form, driven by its DocGridSpec: the
// goods and order-line fills, the typed barcode and number look-ups, the cell pickers,
// the merge, the package texts, the cost display, the line amounts and the totals
// (DocTotal rows).  It knows nothing of the window around it: what it needs of its
// host comes through DocLineGridHooks, so a form may host two (an assembly's whole
// goods and its parts) and a wizard page one.
#include "docrow.h"
#include "platform/recordset.h"
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

struct DocDraft;
class NumberBox;
class QBoxLayout;
class QLabel;
class QWidget;
class Recordset;
class VSFlexGrid;

// Defines the grid's columns from a kind's column rows, numbers right-aligned.  A column
// behind a right the operator lacks (DocHidesFigure) is hidden as class 45, which no
// layout, settings dialog or export undoes; a column that follows the cost display
// (DocLineColumn::cost) is hidden by the display.  `readOnly`: an entry column (class 0) is
// shown as class 15.  Every grid built from DocLineColumn rows is defined so.
void DefineDocColumns(VSFlexGrid& grid, const DocKind& kind, const std::vector<DocLineColumn>& columns, bool readOnly);
// Widens the fitted columns (DocLineColumn::fit) to their widest text; wider columns stay.
void FitDocColumns(VSFlexGrid& grid, const std::vector<DocLineColumn>& columns);

// The two modes of the entry form: a new document, or a stored one being changed (the
// Edit form, doceditform.h, which loads it and saves the differences).
enum class DocFormMode { New, Edit };

// What a grid learns from its host, each optional.
// A box of an amount as the documents show it: up to nine decimals, no spin buttons,
// any amount within ±1e15 (a change given is negative when less than the receivable
// was received); `minWidth` 0 leaves the width to the layout.  Every total, figure
// criterion and settled amount of the documents floor is one.
NumberBox* DocAmountBox(QWidget* parent, const QString& name, bool readOnly, int minWidth = 0);

struct DocLineGridHooks {
    std::function<long()> partnerId;             // the partner the price rules and pickers use; -1 none
    std::function<void(int)> lineChanged;        // a line's quantity or price changed
    std::function<void(int)> goodsReplacing;     // a line's goods are about to be replaced
    std::function<void(int)> lineLeaving;        // a line is about to be deleted
    // The warehouse a goods fill reads the book stock of (DocGridSpec::bookStockStart); -1 none.
    std::function<long()> warehouseId;
    // A value a derived total reads that is no total of this grid (an assembly's
    // whole-goods amount "Je", beside the parts' "Jeh"); 0 without it.
    std::function<double(const char* column)> outsideValue;
    // The form's own refusal of goods for a row, asked after the row's
    // (DocGridSpec::uniqueGoods, refuseGoods): a text refuses the fill and is shown.
    std::function<QString(long spId, int row)> refuseGoods;
};

struct DocLineGridSetup {
    const DocKind& kind;
    const DocGridSpec& spec;
    std::vector<DocLineColumn> columns;  // the grid's columns in this mode
    DocFormMode mode = DocFormMode::New;
    DocQuirks quirks = {};
    QString formName;                    // the form whose settings and pickers the grid serves
    QString gridName = QStringLiteral("grdMx");
};

// A child of the panel it is made on: it goes with it, and with it every connection of
// its grid and its total boxes.
class DocLineGrid : public QObject {
public:
    DocLineGrid(QWidget* parent, DocLineGridSetup setup, DocLineGridHooks hooks = {});
    ~DocLineGrid() override;

    VSFlexGrid* Grid() const { return m_grid; }
    const DocKind& Kind() const { return m_kind; }
    const DocGridSpec& Spec() const { return m_spec; }
    const std::vector<DocLineColumn>& Columns() const { return m_cols; }

    // ---- the totals (DocGridSpec::totals) ----
    // Makes the boxes of the totals that stand at `place`, each after its label, into
    // `layout` on `panel`.  A typed box works the derived totals out when it changes.
    void AddTotals(QWidget* panel, QBoxLayout* layout, DocTotalPlace place);
    NumberBox* TotalBox(const QString& box) const;  // by the box's name ("txtSlh"); nullptr when none
    QLabel* TotalLabel(const QString& box) const;
    bool HasTotalsAt(DocTotalPlace place) const;
    void ClearTotals();
    // Each total under its column (a count as a whole number).
    void PutTotals(DocDraft& draft) const;
    // The totals as stored in a document's header (columns <stem><column>): the typed
    // ones first, whose change works the others out, which the stored ones then replace.
    void ShowStoredTotals(Recordset& header, const QString& stem);

    // ---- lines ----
    void Reset();  // no lines, one blank entry row (quantity 1), where the keyboard starts
    // Makes the first input column of the blank entry row (a one-row grid's row) the
    // current cell: where the next goods are scanned or typed.
    void GoToEntryRow();
    // A barcode scanned outside the grid (into the number box) in two steps: the goods
    // whose barcode is exactly `text` (one statement; -1 none, -2 several, and the
    // grid has no entry row or no barcode column: -1); then the blank entry row takes
    // them as it takes a scan into its 条形码 (several: the picker), with the focus,
    // and the cell goes on as after one.
    long ScannedGoods(const QString& text) const;
    void TakeScan(long spId, const QString& text);
    bool InitRowById(long lngSpId, long lngRow);
    bool InitRowByOrderLine(const DocKind& order, double dblMxId, long lngRow);
    // Reads ahead, in a few statements for any number of lines, what pushing the lines
    // `mxIds` of orders of the kind `order` needs: the lines with their goods, the goods'
    // stock figures, packages and pictures.  The InitRowByOrderLine calls that follow
    // take a line read ahead from there and show the same cells as one read alone;
    // DropOrderLinesAhead forgets them, and a later push reads again.
    void ReadOrderLinesAhead(const DocKind& order, const std::vector<double>& mxIds);
    // The same in two steps, for a caller that sends these reads with its own in one
    // round trip: the reads (none when nothing is read ahead), then what they gave, in
    // order (empty when they failed: each line is then read by itself).
    std::vector<Connection::Query> OrderLinesAheadReads(const DocKind& order, const std::vector<double>& mxIds) const;
    void TakeOrderLinesAhead(const DocKind& order, const std::vector<double>& mxIds, const std::vector<RecordsetPtr>& got);
    void DropOrderLinesAhead();
    // The same for the goods `spIds` about to be pushed one after the other (the goods
    // browsers): their goods rows with the proposed prices and the stock figures in one
    // statement, their packages and pictures in one each.  The InitRowById calls that
    // follow take a goods item read ahead from there; DropGoodsAhead forgets them.
    void ReadGoodsAhead(const std::vector<long>& spIds);
    void DropGoodsAhead();
    // Between a read ahead and its drop, each pushed line does its own work only; the
    // work over the whole grid (the totals, the row markers, the current row and the
    // scroll to it) is done once, at the drop, or when the event loop serves timers
    // again (WhenTimersServed: never within the push's own waits on the server), or
    // before any other change of the grid, whichever comes first: a push that never
    // tells its end leaves no stale total behind.
    void SettlePush();
    // Merges the lines of one goods at one price (goods alone in a grid without price).
    void MergeSlOfSamePriceSp();
    void DeleteCurrentLine();
    void RecalcLineAmount(int row);
    void RecalcLineTotals();
    void RecalcGrandTotal();
    int FindSameSpPriceRow(long lngSpId, double dblPrice, int lngSkipRow) const;
    // The first line other than `row` (the blank row never counts) that holds the goods; -1 when none.
    int OtherRowWithGoods(long lngSpId, int row) const;
    // Whether any line holds the goods; at once while lines are pushed (ReadOrderLinesAhead,
    // ReadGoodsAhead), else by looking through the lines.
    bool HoldsGoods(long lngSpId) const;
    // Why goods lngSpId may not enter row `row`, by the row's settings and the host's
    // hook, in that order; empty when they may.  Nothing is shown.
    QString GoodsRefusal(long lngSpId, int row) const;
    DocFormMode Mode() const { return m_mode; }
    int FirstLineRow() const;
    // The blank entry row (the last); a one-row grid's row while no goods fill it, else
    // one past it.
    int BlankRow() const;
    bool IsLineRow(int row) const { return row >= FirstLineRow() && row < BlankRow(); }
    // The lines above the blank row, every cell by its key.
    void PutLines(DocDraft& draft) const;

    // ---- cost display ----
    bool KeepsCost() const { return m_cost; }
    // Shows or hides the cost columns and the totals of the cost group.
    void ShowCost(bool blnShow);
    // The column whose sign colours the rows (the profit), -1 when the rows stay plain.
    int SignCol() const;

    // ---- events (connected to the grid) ----
    void BeforeEdit(int row, int col, bool& cancel);
    void ValidateEdit(int row, int col, bool& cancel);
    void AfterEdit(int row, int col);
    void CellButtonClick(int row, int col);
    void AfterSort();

    // ---- cells ----
    QString Key(const char* suffix) const;  // <lineStem><suffix>
    QString PriceKey() const { return m_priceKey; }  // empty without a price
    int Col(const QString& key) const;
    QString Cell(int row, const QString& key) const;
    void SetCell(int row, const QString& key, const QString& text);

private:
    const DocKind& m_kind;
    const DocGridSpec& m_spec;
    const std::vector<DocLineColumn> m_cols;
    const DocFormMode m_mode;
    const DocQuirks m_quirks;
    const QString m_formName;
    DocLineGridHooks m_hooks;
    VSFlexGrid* m_grid = nullptr;
    QString m_stem;  // the keys' stem: the line stem, or the header's for a one-row grid
    QString m_priceKey;
    QString m_costColumn;
    bool m_cost = false;
    struct TotalUi {
        const DocTotal* row;
        NumberBox* box;
        QLabel* label;
    };
    std::vector<TotalUi> m_totals;
    // Whether the worked-out totals stay in the range the totals hold when the totals of
    // the columns `given` ("Qtfy", "Jeh") are those figures and the others what they show.
    bool derivedTotalsHold(const QHash<QString, double>& given) const;
    struct LinesAhead;
    std::unique_ptr<LinesAhead> m_ahead;  // ReadOrderLinesAhead
    bool aheadPictures() const;  // what the order lines read ahead come with
    bool aheadPackages() const;
    struct GoodsAhead;
    std::unique_ptr<GoodsAhead> m_goodsAhead;  // ReadGoodsAhead
    // A push of many lines under way: the whole-grid work it owes, and how many lines
    // hold each goods (the duplicate check of every pushed line, at once).
    struct Push {
        bool on = false;
        bool owed = false;  // a line was filled: the whole-grid work is to be done
        int lastRow = -1;   // the line filled last, the current row after the push
        std::unordered_map<long, int> goods;
    };
    Push m_push;

    long partnerId() const { return m_hooks.partnerId ? m_hooks.partnerId() : -1; }
    long warehouseId() const { return m_hooks.warehouseId ? m_hooks.warehouseId() : -1; }
    void changed(int row) { if (m_hooks.lineChanged) m_hooks.lineChanged(row); }
    bool isPriceCol(const QString& k) const;
    bool isCostCol(const QString& k) const;
    bool keepsCell() const;
    // `was`: the goods the row held before (0: none, or the blank row). `smallPic`: the
    // goods' small picture file when already found (empty: none).
    void afterRowFilled(int row, long spId, long was, double carry, const QString* smallPic = nullptr);
    long lineGoods(int row) const;  // the goods of a line; 0 for the blank row
    void beginPush();
    void wholeGridWork(int row);  // the totals, the markers, the current row and the scroll
    void setPackageTexts(int row, long spId, double sl);
    void fillFromPicker(int row, long spId, bool moveOn);
    // After goods were filled into `row` (it was the blank entry row when `wasBlank`):
    // the cursor goes on to the next focus stop, or, where none takes it, from a new
    // line to the new blank entry row.
    void moveOnAfterFill(bool wasBlank);
    void lookupTyped(int row, int col, bool byBarcode, bool& cancel);
    // A quantity, price or cost, or any other figure column the kind lets the clerk type.
    bool isTypedFigureCol(const QString& k) const;
    void recalcAll();
    bool refused(long spId, int row) const;  // shows the refusal, if any
    QString qtyKey() const { return m_spec.quantity ? Key("Sl") : QString(); }
};
