#pragma once
// The Read form of a document kind: one stored document, header and lines, with no
// means of changing it; print, preview, the remark viewer, the goods pictures of a line
// and the quick price viewer.  Built from the kind's rows: each header combo shows its
// record's name, the dates in the Chinese date-time form, the totals as stored.  It is
// handed its document through OpenForm (DocumentWindow): an open form handed another
// id shows that document.
#include "docrow.h"
#include "forms/docroles.h"
#include <QHash>
#include <QWidget>

class ActiveBar;
class Recordset;
class NumberBox;
class QLabel;
class QPushButton;
class QToolButton;
class TextBox;
class VSFlexGrid;

class DocReadForm : public QWidget, public DocumentWindow {
    Q_OBJECT
public:
    explicit DocReadForm(const DocFormRow& row, QWidget* parent = nullptr);
    ~DocReadForm() override;  // saves the grid layout

    const DocFormRow& Row() const { return m_row; }

    double mdblId = 0;
    double DocumentId() const override { return mdblId; }
    // Loads the document; false, after "该单据已经不存在…", when it no longer exists.
    bool SetDocumentId(double dblId) override;
    void ShowMx();
    // Works out the totals nothing stores from the lines shown (DocTotal::shownSum); the
    // stored ones stay as loaded.
    void GetHj();

    void btnPrint_Click();
    void btnPreview_Click();
    void btnEditBz_Click();
    void btnExit_Click();
    void ToolClick(const QString& strTool);
    // The cost group (kinds that keep cost): the cost columns and the three cost boxes.
    void ShowLr(bool blnShow);
    void SwitchShowLr();
    bool IsLrShown() const;
    void BandOpen(const QString& strBand);
    void btnOtherFunc_Click();

    TextBox* Box(const char* name) const;  // a header box by its name ("txtGys")

    VSFlexGrid* grdMx = nullptr;
    NumberBox* txtJls = nullptr;
    NumberBox* txtSlh = nullptr;
    NumberBox* txtJeh = nullptr;
    NumberBox* txtQtfy = nullptr;
    NumberBox* txtZje = nullptr;  // the grand total; a counter kind's receivable txtYs
    NumberBox* txtYs = nullptr;
    NumberBox* txtSd = nullptr;
    NumberBox* txtZl = nullptr;
    NumberBox* txtCbhj = nullptr;  // nullptr for a kind without cost
    NumberBox* txtLrhj = nullptr;
    NumberBox* txtZlr = nullptr;
    QPushButton* btnOtherFunc = nullptr;
    QToolButton* btnEditBz = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnExit = nullptr;
    ActiveBar* mnuMain = nullptr;
    ActiveBar* abrPopMenu = nullptr;

protected:
    // The header-only edit (DocHeaderEditForm): the fields `edit` opens get their entry
    // controls under their entry names, the rest stay read-only boxes; the header is
    // read with its masters joined outer.
    DocReadForm(const DocFormRow& row, QWidget* parent, const DocHeaderEditSpec* edit);
    const DocHeaderEditSpec* m_edit = nullptr;
    QHash<QString, QWidget*> m_inputs;  // the open controls, lower-case names
    qint64 m_version = -1;              // the header's change counter as loaded
    QPushButton* m_save = nullptr;      // btnSave of the header-only edit
    // The kind's own part of the stored header, after the header boxes and the totals
    // (an assembly's whole goods); the header is at its one record.
    virtual void ShowStoredHeader(Recordset&) {}

private:
    const DocFormRow& m_row;
    std::vector<std::pair<const DocTotal*, NumberBox*>> m_totals;  // the row's totals, in its order
    QHash<QString, TextBox*> m_boxes;  // lower-case names
    // The extra columns of the lines' read that bring each goods' first picture (empty
    // for a grid without pictures), and the lines shown from their rows.
    QString linePictureColumns() const;
    void showLines(Recordset& lines, const QString& picColumns);
};

// The name of a header field's box on the Read form: the number and texts keep theirs,
// a combo or a date picker becomes a text box ("cboGys" → "txtGys", "dtpDate" → "txtDate").
QString DocReadBoxName(const DocHeaderField& f);

// The heading a document form shows over its header (lblTitle): larger and bold.
QLabel* DocHeadingLabel(const QString& text, QWidget* parent);
