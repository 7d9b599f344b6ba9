#pragma once
// The list of a document kind's saved documents, built from the kind's rows: the
// criteria panel (header criteria on one page, goods criteria on the other, one row of
// DocFormRow::listCriteria each), the result grid with the count and the summed grand
// total, and the row buttons (read, edit, delete, print, preview), each after the
// kind's right.  One instance per kind; the Edit form asks it to re-read a saved row.
#include "doclist.h"
#include "docrow.h"
#include <QHash>
#include <QWidget>

class ActiveBar;
class ComboBox;
class DatePicker;
class NumberBox;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class TextBox;
class VSFlexGrid;

class DocListForm : public QWidget {
    Q_OBJECT
public:
    explicit DocListForm(const DocFormRow& row, QWidget* parent = nullptr);
    ~DocListForm() override;  // saves the grid layout

    const DocFormRow& Row() const { return m_row; }

    void btnQry_Click();
    void btnReset_Click();
    void btnRead_Click();
    void btnEdit_Click();
    void btnDel_Click();
    void btnPrint_Click();
    void btnPreview_Click();
    void btnExit_Click();
    void btnFindGys_Click();
    void btnFindCode_Click();
    // Shows or hides the cost and profit columns and totals (kinds that keep cost).
    void ShowLr(bool blnShow);
    bool IsLrShown() const;
    // Re-reads one document and rewrites its row; nothing when the grid has no row of
    // it or it no longer exists.
    void ReloadOneRowOfGrdView(double dblId);
    // The same on the kind's open list; nothing when none is open.
    static void ReloadOneRowOfOpenList(const DocFormRow& row, double dblId);
    // The same by the kind's code ("Pfxsjsd"), for a form that holds no form row of the
    // kind (a settlement's Edit form): only that kind's list, nothing when none is open.
    static void ReloadOneRowOfOpenList(const QString& strCode, double dblId);

    // The criteria as set, in the order of the kind's rows.
    std::vector<DocListValue> Values() const;

    QWidget* Control(const char* name) const;  // a criterion's control by its name
    ComboBox* Combo(const char* name) const;

    QTabWidget* tabMain = nullptr;
    VSFlexGrid* grdView = nullptr;
    NumberBox* txtResultJls = nullptr;
    NumberBox* txtResultZjehj = nullptr;  // the grand totals summed; a counter kind's receivables, txtResultYshj
    NumberBox* txtResultCbhj = nullptr;   // the cost group, nullptr for a kind without cost
    NumberBox* txtResultZlrhj = nullptr;
    QLabel* lblCaptionCbhj = nullptr;
    QLabel* lblCaptionZlrhj = nullptr;
    QPushButton* btnShowLr = nullptr;
    TextBox* txtSpCode = nullptr;
    QCheckBox* chkIncludeSubKind = nullptr;
    QPushButton* btnQry = nullptr;
    QPushButton* btnReset = nullptr;
    QPushButton* btnRead = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnExit = nullptr;
    QToolButton* btnFindGys = nullptr;
    QToolButton* btnFindCode = nullptr;
    ActiveBar* abrPopMenu = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // The opening date a delete compares with (pdatSzqcDate).
    virtual QDateTime OpeningDate() const;

private:
    const DocFormRow& m_row;
    QHash<QString, QWidget*> m_controls;  // lower-case names
    // Each listed document's change counter as the list read it: a delete holds only
    // for the document the operator saw.
    QHash<qint64, qint64> m_seenVersions;
    void noteVersions(Recordset& rs);
    long m_splbId = 0;                    // the category txtSpCode holds
    QHash<QString, long> m_codeIds;       // the category a class-code box (CodeText) last picked, by its lower-case name
    double currentId() const;             // the current data row's document, 0 for none
    void setRowButtons(bool on);
};
