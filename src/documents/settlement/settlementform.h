#pragma once
// The New and Edit forms of every settlement kind, built from the kind's row
// (settlementkind.h): the header, the candidate grid of the partner's open documents,
// the line grid of the documents settled with the amount on each, the eight totals,
// the menus, and the saves through settlementsave.h.  A kind's class
// (frmyw_Cgjhjsd_New …) passes its row.
//
// New: no partner (the grids empty and closed), partner confirmed (its open documents
// listed, lines taken over from them), saved (locked; print, preview and next).
// Edit: editing a stored settlement (its partner fixed), then saved (locked; print and
// preview).  A form saves at most once; the next document starts afresh.
#include "settlementkind.h"
#include "settlementsave.h"
#include "documents/engine/doclinegrid.h"
#include "documents/engine/docrefusal.h"
#include "forms/docroles.h"
#include <QWidget>

class ActiveBar;
class ComboBox;
class DatePicker;
class NumberBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class TextBox;
class VSFlexGrid;

class SettlementForm : public QWidget, public SettlementLineTarget {
    Q_OBJECT
public:
    ~SettlementForm() override;  // the unload: both grid layouts saved, the candidates' first

    const SettlementKind& Row() const { return m_row; }
    DocFormMode Mode() const { return m_mode; }
    bool IsSaved() const { return m_saved; }

    // New: the id of the settlement this form saved, 0 before that.  Edit: the
    // settlement shown.
    double mdblId = 0;

    // ---- totals ----
    void GetHj();           // GetHj_grdMx, GetHj_grdCandidates, then txtJshsq
    void GetHj_grdMx();     // txtJls, txtBcjshj, txtSqhj from the lines
    void GetHj_grdCandidates();  // the count and the three sums of the candidate grid
    void GetJshsq();        // txtJshsq := owed total less this settlement's total
    void GetSq(int row);    // a line's still owed := its open amount less its amount

    // ---- commands ----
    void btnSelect_Click();  // the current candidate becomes a line (or the line it is)
    void btnDel_Click();     // the current line goes
    void btnSave_Click();
    void btnPrint_Click();
    void btnPreview_Click();
    void btnExit_Click();
    void btnEditBz_Click();
    void CheckNum();         // a number in use turns txtNum red with a tool tip
    void ToolClick(const QString& strTool);

    // The lines as the form holds them, in grid order, and the header.
    SettlementDraft Draft() const;
    // The save's input faults in the kind's order, then each moved line's amount against
    // the open amount the form shows; empty when the save may go on to the number.
    QStringList GatherFaults() const;

    int FirstRow() const;  // the first data row of either grid
    QString Cell(VSFlexGrid& grd, int row, const QString& key) const;
    void SetCell(VSFlexGrid& grd, int row, const QString& key, const QString& text);

    // Controls by the names of the kind's forms.
    QLabel* lblTitle = nullptr;
    QFrame* picTop = nullptr;
    TextBox* txtNum = nullptr;
    ComboBox* cboZffs = nullptr;
    ComboBox* cboYwy = nullptr;
    DatePicker* dtpDate = nullptr;
    QLabel* lblCzy = nullptr;
    TextBox* txtBz = nullptr;
    QToolButton* btnEditBz = nullptr;
    QFrame* picCandidates = nullptr;  // pic<D>
    VSFlexGrid* grdCandidates = nullptr;  // grd<D>
    QPushButton* btnSelect = nullptr;
    QFrame* picMx = nullptr;
    VSFlexGrid* grdMx = nullptr;
    QPushButton* btnDel = nullptr;
    NumberBox* txtCandCount = nullptr;  // txt<D>Jls
    NumberBox* txtWhole = nullptr;      // txtYfhj / txtYshj
    NumberBox* txtPaid = nullptr;       // txtYyfhj / txtYyshj
    NumberBox* txtOwed = nullptr;       // txtYqfhj / txtYqshj
    NumberBox* txtJshsq = nullptr;
    NumberBox* txtJls = nullptr;
    NumberBox* txtBcjshj = nullptr;
    NumberBox* txtSqhj = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnExit = nullptr;
    ActiveBar* mnuMain = nullptr;
    ActiveBar* abrPopMenu = nullptr;

protected:
    SettlementForm(const SettlementKind& row, DocFormMode mode, QWidget* parent);
    // The header row of the kind's form: New adds the number refresh and the partner's
    // combo, picker and confirm buttons, Edit the partner as a label.
    virtual void BuildPartner(QGridLayout& grid, int row, int col) = 0;
    // The save of the mode, after the faults the form gathers and the number check.
    virtual DocSaveOutcome SaveDraft(const SettlementDraft& d) = 0;
    virtual void AfterSave() {}
    // The stored settlement's change counter as loaded (an Edit form's); -1 for a new one.
    virtual qint64 LoadedVersion() const { return -1; }
    virtual long PartnerId() const = 0;
    // The partner's combo of a New form (its 补充数据 and 修改数据 tools); nullptr on Edit.
    virtual ComboBox* PartnerCombo() const { return nullptr; }
    // The buttons a mode adds after 保存 (New: 下一单).
    virtual void BuildButtons(QHBoxLayout&) {}
    // A line about to be removed (the Edit form keeps a stored line's id).
    virtual void LineLeaving(int) {}
    // Line `row` just taken over from a document: its still owed, the totals, the grid's
    // marks; true, for InitRowBySelected.
    bool LineTakenOver(int row);
    // Builds the window; the mode's constructor calls it, so the mode's parts are its own.
    void build();
    // The open amount a line shows for its document: New Y<owed>, Edit <D><owed>_Old.
    QString OpenKey() const;
    // Whether `amount` settled on line `row` keeps the line's 尚欠 and every total below
    // the lists in the range the totals hold.
    bool settledInRange(int row, double amount) const;
    void setSaved(bool saved);
    void setPanels(bool candidates, bool lines);
    // Fills a combo of the header from its table.
    void fillCombos();
    void startWithNoLines();
    // A New form made ready for another settlement forgets its saves of unknown outcome.
    void ForgetUnknownSaves();

private:
    const SettlementKind& m_row;
    const DocFormMode m_mode;
    bool m_saved = false;
    DocUnknownSaves m_unknown;  // this form's saves whose commit outcome stayed unknown
    QString m_sortKey;  // the current row's key kept across a sort
    void buildMenus();
    VSFlexGrid* makeGrid(QWidget* parent, const QString& name, const std::vector<DocLineColumn>& cols);
    void candidateEvents();
    void lineEvents();
    void keepRowAcrossSort(VSFlexGrid& grd, const QString& key);
    void showDocRead(VSFlexGrid& grd, const QString& key);
};

// 新增《…结算单》: confirm the partner, take over its open documents as lines, save.
class SettlementNewForm : public SettlementForm, public NewDocumentForm {
    Q_OBJECT
public:
    explicit SettlementNewForm(const SettlementKind& row, QWidget* parent = nullptr);

    void ReadyForNew() override;
    // Appends document dblDocId as a new line that settles its whole open amount, read
    // afresh; false (and nothing added) when the document no longer exists.
    bool InitRowBySelected(double dblDocId) override;

    void btnFindPartner_Click();   // btnFindGys / btnFindKh: the partner picker
    void btnPartnerOk_Click();     // btnGysOk: confirm the partner, list its open documents
    void btnPartnerCancel_Click(); // btnGysCancel: release it, both grids emptied
    void btnRefreshNum_Click();
    void btnNext_Click() { ReadyForNew(); }
    bool PartnerConfirmed() const { return m_confirmed; }

    QToolButton* btnRefreshNum = nullptr;
    ComboBox* cboPartner = nullptr;      // cboGys / cboKh
    QToolButton* btnFindPartner = nullptr;
    QPushButton* btnPartnerOk = nullptr;
    QPushButton* btnPartnerCancel = nullptr;
    QPushButton* btnNext = nullptr;

protected:
    void BuildPartner(QGridLayout& grid, int row, int col) override;
    DocSaveOutcome SaveDraft(const SettlementDraft& d) override;
    void AfterSave() override;
    long PartnerId() const override;
    ComboBox* PartnerCombo() const override { return cboPartner; }
    void BuildButtons(QHBoxLayout& bar) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool m_confirmed = false;
};

// 修改《…结算单》: a stored settlement, its partner fixed; the save writes the
// differences (SaveEditedSettlement) and has the kind's open list re-read its row.
class SettlementEditForm : public SettlementForm, public DocumentWindow {
    Q_OBJECT
public:
    explicit SettlementEditForm(const SettlementKind& row, QWidget* parent = nullptr);

    // ---- DocumentWindow: the list hands the id through OpenForm ----
    double DocumentId() const override { return mdblId; }
    // Loads the settlement (a form handed another id reloads it).  False, after
    // kDocGone, when it no longer exists.
    bool SetDocumentId(double dblId) override;
    // Not saved, and the form's draft differs from the one it loaded.
    bool HasUnsavedChanges() const override;

    void ReadyForEdit();
    void ShowDt();
    void ShowMx();
    // Appends the document of candidate row lngGrdRow as a new line settling what it
    // owes without this settlement, copied from the grid.
    bool InitRowBySelected(double lngGrdRow) override;

    // The stored lines the operator removed (each once), as loaded with the form.
    std::vector<double> mdblDelMxIds;
    const SettlementBasis& Basis() const { return m_basis; }

    QLabel* lblPartner = nullptr;  // lblGys / lblKh, its partner id kept

protected:
    void BuildPartner(QGridLayout& grid, int row, int col) override;
    DocSaveOutcome SaveDraft(const SettlementDraft& d) override;
    void AfterSave() override;
    qint64 LoadedVersion() const override { return m_basis.version; }
    long PartnerId() const override { return m_partnerId; }
    void LineLeaving(int row) override;

private:
    SettlementBasis m_basis;
    long m_partnerId = -1;

private:
    QString m_loadedDraft;  // the draft as loaded (settlementFingerprint)
};
