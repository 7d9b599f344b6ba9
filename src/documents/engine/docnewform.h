#pragma once
// The New form of every document kind with goods lines, built from the kind's rows
// (DocKind and DocFormRow): the header controls (docheader.cpp), the line grid with its
// blank entry row and its totals (a DocLineGrid, doclinegrid.h), the buttons and menus,
// and the save through SaveNewDocument (docnewform.cpp).  A kind's class
// (frmyw_Cgjhd_New …) passes its row and adds what is its own.
//
// Two states: Entry (input and save enabled; print, preview, pay, price adjustment and
// next disabled) and Saved (header and grid locked, the others enabled).
#include "forms/docroles.h"
#include "doclinegrid.h"
#include "docrefusal.h"
#include "docrow.h"
#include "docsave.h"
#include <QHash>
#include <QWidget>
#include <memory>

class ActiveBar;
class ComboBox;
class DatePicker;
class NumberBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class TextBox;
class VSFlexGrid;

class DocNewForm : public QWidget,
                   public NewDocumentForm,
                   public SpLineTarget,
                   public OrderLineTarget,
                   public LineMergeTarget {
    Q_OBJECT
public:
    DocNewForm(const DocFormRow& row, QWidget* parent = nullptr, DocFormMode mode = DocFormMode::New);
    ~DocNewForm() override;  // the unload: the goods browser closes, the grid layout is saved

    const DocFormRow& Row() const { return m_row; }
    const DocKind& Kind() const { return m_kind; }

    // The id of the document the form shows (Edit form: set before it is shown); on a
    // New form the id of the document it has saved, 0 before that.
    double mdblId = 0;

    // ---- the roles of an entry form (forms/docroles.h) ----
    void ReadyForNew() override;
    // Fills grid row lngRow from goods lngSpId (the push browsers pass the last row,
    // the blank entry row, so every push appends a line).  False when the row already
    // held the goods or the goods cannot be read.
    bool InitRowById(long lngSpId, long lngRow) override;
    // Fills grid row lngRow from a line of an order of the kind `order`: its goods,
    // price, quantity and package texts.  False when this kind takes no lines of that
    // order kind (DocKind::pushesInto) or the order line cannot be read.
    bool InitRowByOrderLine(const DocKind& order, double dblMxId, long lngRow) override;
    void ReadOrderLinesAhead(const DocKind& order, const std::vector<double>& mxIds) override;
    std::vector<Connection::Query> OrderLinesAheadReads(const DocKind& order, const std::vector<double>& mxIds) const override;
    void TakeOrderLinesAhead(const DocKind& order, const std::vector<double>& mxIds, const std::vector<RecordsetPtr>& got) override;
    void DropOrderLinesAhead() override;
    void ReadGoodsAhead(const std::vector<long>& spIds) override;
    void DropGoodsAhead() override;
    const DocKind& TargetKind() const override { return m_kind; }
    void MergeSlOfSamePriceSp() override;

    // ---- cost display (kinds that keep cost) ----
    // Shows or hides the cost price, cost and profit columns and the cost total, profit
    // total and total profit boxes; they are worked out either way.  The tool
    // "显示成本" carries the state as its check mark.
    void ShowLr(bool blnShow);
    void SwitchShowLr();
    bool IsLrShown() const;

    // ---- grid routines (the goods grid's, DocLineGrid) ----
    DocLineGrid& LineGrid() const { return *m_grid; }
    void RecalcLineAmount(int row) { m_grid->RecalcLineAmount(row); }
    void RecalcLineTotals() { m_grid->RecalcLineTotals(); }
    void RecalcGrandTotal() { m_grid->RecalcGrandTotal(); }
    // The first line (top down) of the goods at the price, other than lngSkipRow; -1 when none.
    int FindSameSpPriceRow(long lngSpId, double dblPrice, int lngSkipRow) const
    {
        return m_grid->FindSameSpPriceRow(lngSpId, dblPrice, lngSkipRow);
    }
    int FirstLineRow() const { return m_grid->FirstLineRow(); }
    int BlankRow() const { return m_grid->BlankRow(); }  // the last row: the blank entry row
    bool IsLineRow(int row) const { return m_grid->IsLineRow(row); }

    // ---- commands ----
    void btnSave_Click();
    void btnNext_Click();
    void btnDel_Click();
    void btnRefreshNum_Click();
    void btnFindPartner_Click();
    void btnSpViewer_Click();
    void btnEditBz_Click();
    void btnPrint_Click();
    void btnPreview_Click();
    void btnFk_Click();
    void btnTj_Click();
    void btnExit_Click();
    void btnOtherFunc_Click();
    void ToolClick(const QString& strTool);
    // A band of mnuMain about to open: "显示成本" is offered only with the cost right.
    void BandOpen(const QString& strBand);
    // The number check of txtNum: a number in use turns the box red with a tool tip.
    void CheckNum();

    // ---- grid events ----
    void grdMx_BeforeEdit(int row, int col, bool& cancel) { m_grid->BeforeEdit(row, col, cancel); }
    void grdMx_ValidateEdit(int row, int col, bool& cancel) { m_grid->ValidateEdit(row, col, cancel); }
    void grdMx_AfterEdit(int row, int col) { m_grid->AfterEdit(row, col); }
    void grdMx_CellButtonClick(int row, int col) { m_grid->CellButtonClick(row, col); }
    void grdMx_AfterSort() { m_grid->AfterSort(); }

    // The document as the form holds it (FillDraft).
    DocDraft Draft() const;
    // The supplier / customer chosen in the partner combo, -1 for none.
    long PartnerId() const;
    bool IsSaved() const { return m_saved; }
    DocFormMode Mode() const { return m_mode; }

    // The controls by their names.
    ComboBox* Combo(const char* name) const;
    DatePicker* DateBox(const char* name) const;
    TextBox* TextBoxOf(const char* name) const;
    NumberBox* AmountBox(const char* name) const;  // a header amount (DocHeaderKind::Amount)

    TextBox* txtNum = nullptr;
    QToolButton* btnRefreshNum = nullptr;
    QToolButton* btnFindPartner = nullptr;  // btnFindGys / btnFindKh
    QToolButton* btnEditBz = nullptr;
    QLabel* lblCzy = nullptr;
    // The row's commands on the saved document, by their buttons' names (DocSavedCommand).
    QPushButton* SavedCommandButton(const QString& name) const;
    QFrame* picTop = nullptr;
    QFrame* picMx = nullptr;
    VSFlexGrid* grdMx = nullptr;
    NumberBox* txtJls = nullptr;
    NumberBox* txtSlh = nullptr;
    NumberBox* txtJeh = nullptr;
    NumberBox* txtQtfy = nullptr;
    NumberBox* txtZje = nullptr;  // the grand total; a counter kind's receivable txtYs
    // The counter kinds' panel: receivable (the grand total), received and change.
    QFrame* picJs = nullptr;
    NumberBox* txtYs = nullptr;
    NumberBox* txtSd = nullptr;
    NumberBox* txtZl = nullptr;
    // The cost boxes and their labels, nullptr for a kind that keeps no cost.
    NumberBox* txtCbhj = nullptr;
    NumberBox* txtLrhj = nullptr;
    NumberBox* txtZlr = nullptr;
    QLabel* lblCaptionCbhj = nullptr;
    QLabel* lblCaptionLrhj = nullptr;
    QLabel* lblCaptionZlr = nullptr;
    // The auto-sort settings of a kind that sorts at save, read when the form is made.
    bool mblnAutoSort = false;
    QString mstrSortColName;
    QString mstrSortOrder;
    QPushButton* btnSave = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnFk = nullptr;  // the pay-now button (btnFk "付款", or the row's: btnSk "收款")
    QPushButton* btnTj = nullptr;
    QPushButton* btnExit = nullptr;
    QPushButton* btnSpViewer = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnOtherFunc = nullptr;
    ActiveBar* mnuMain = nullptr;
    ActiveBar* abrPopMenu = nullptr;

protected:
    // The order pushes under the names the order browsers have always called; a kind
    // fed by that order kind makes its one public (using DocNewForm::InitRowByCgddMxId).
    bool InitRowByCgddMxId(double dblCgddMxId, long lngRow)
    {
        return InitRowByOrderLine(RowDocKind("Cgdd"), dblCgddMxId, lngRow);
    }
    bool InitRowByXsddMxId(double dblXsddMxId, long lngRow)
    {
        return InitRowByOrderLine(RowDocKind("Xsdd"), dblXsddMxId, lngRow);
    }
    bool eventFilter(QObject* o, QEvent* e) override;
    // Fills the draft the saves get: the header values by the row's fields, the totals
    // and the lines above the blank row.  A kind with more to save (an assembly's whole
    // goods in the header) calls this and adds its own.
    virtual void FillDraft(DocDraft& d) const;
    // Runs after a save has committed and the form is locked (the receipt offers its
    // cost prices).
    virtual void AfterSave(const DocSaveOutcome&) {}
    // The opening date the save compares with (pdatSzqcDate).
    virtual QDateTime OpeningDate() const;
    // The Edit form's bookkeeping of what the operator changed, line by line: a line's
    // quantity or price changed (by typing, a picker or an order line of its goods);
    // its goods about to be replaced; the line about to be deleted.  Nothing on a New form.
    virtual void LineChanged(int) {}
    virtual void GoodsReplacing(int) {}
    virtual void LineLeaving(int) {}
    // A value the grid's derived totals read that is no total of the grid (an
    // assembly's whole-goods amount "Je"); 0 unless the kind's form gives it.
    virtual double OutsideTotal(const char*) const { return 0; }
    // The form's own refusal of goods `spId` for line `row` (an assembly's whole goods
    // among its parts); the box's text, empty when the goods may enter.
    virtual QString RefuseGoods(long, int) const { return {}; }
    // The save of the Edit form.
    virtual void SaveEdited() {}
    void setSaved(bool saved);
    // The column whose sign colours the rows (the profit), -1 when the rows stay plain.
    int signCol() const { return m_grid->SignCol(); }
    QString key(const char* suffix) const { return m_grid->Key(suffix); }  // <lineStem><suffix>
    int col(const QString& key) const { return m_grid->Col(key); }
    QString cell(int row, const QString& key) const { return m_grid->Cell(row, key); }
    void setCell(int row, const QString& key, const QString& text) { m_grid->SetCell(row, key, text); }
    // The header (docheader.cpp): its controls from the row's fields, their reset, their values.
    void buildHeader();
    void resetHeader();
    void putHeader(DocDraft& d) const;

private:
    const DocFormRow& m_row;
    const DocKind& m_kind;
    const DocFormMode m_mode;
    DocLineGrid* m_grid = nullptr;  // a child of picMx
    bool m_saved = false;
    QHash<QString, QWidget*> m_controls;  // lower-case control name
    QString m_partnerCombo;               // "cboGys" / "cboKh"
    // The number box's text before the clerk typed into it (as the focus entered, as
    // the form last set it, or as the clerk last confirmed it by Enter): what a scan
    // that ran into the box is told apart from.
    QString m_numHeld;
    // Enter in the number box: the text typed after m_numHeld (or in its place), when a
    // goods has exactly that barcode, is a scan: the number goes back to m_numHeld and
    // the line is added on the blank entry row.  False when it is no scan: what the box
    // holds then is the number entered, and so m_numHeld.
    bool takeScanFromNum();
    std::vector<QPushButton*> m_savedCommands;  // in the row's order
    // While a browser pushes many lines, the grid draws nothing: it is drawn once, with
    // all of them, when the push ends.  Whether it drew before the push.
    bool m_drawsAfterPush = false;
    bool m_pushHeld = false;
    void holdDrawingForPush();
    void drawAfterPush();
    // This form's saves whose commit outcome stayed unknown; forgotten at the next new
    // document.
    DocUnknownSaves m_unknown;

    void buildLines();
    void pickMaster(const DocHeaderField& f);  // a header combo's own picker
    void buildButtons();
    void buildMenus();
    void openOtherTool(const DocOtherTool& t);
    void showPartnerDebt();
};
