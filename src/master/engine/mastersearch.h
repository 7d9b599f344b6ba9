#pragma once
// The search-window engine of master data: criteria boxes over text columns of one
// table, a LIKE query from the filled ones, a read-only result grid and a locate
// command that hands the current result's id to the kind's window.  The goods search
// frmyw_Sp_Find is its first row; the customer and supplier searches frmyw_Kh_Find and
// frmyw_Gys_Find are the others.
//
// The window is modeless; closing it only hides it, so criteria, results and count
// are still there when it is shown again.  The grid layout is kept under
// "<form>.grdView", restored when the window is made and saved when it goes.
#include "masterlist.h"
#include <QDialog>
#include <QPointer>
#include <QString>
#include <vector>

class QLabel;
class QPushButton;
class TextBox;

namespace mastersearch {

struct Criterion {
    QString label;    // "类别码(&1)"
    QString box;      // "txtCode"
    QString column;   // "SpCode"
};

struct SearchDef {
    QString formName;         // "frmyw_Sp_Find"
    QString caption;          // "查找商品"
    QString table;            // "TSp"
    QString idColumn;         // "SpId"
    std::vector<Criterion> criteria;
    std::vector<masterlist::ListColumn> columns;
    QString pictureColumn;    // "SpPicture" (goods only): the first picture of each row; empty: none
};

// The query of the criteria texts (one per criterion, in order): "select * from <table> "
// and, for each text that is not blank, " where " or " and " and "<column> like
// '%<text>%'" with the trimmed text quoted; then the rows by the first criterion's
// column (the code the records are filed under), then by id.
QString BuildSearchSql(const SearchDef& def, const std::vector<QString>& texts);

class SearchWindow : public QDialog {
    Q_OBJECT
public:
    SearchWindow(SearchDef def, QWidget* parent = nullptr);
    ~SearchWindow() override;

    const SearchDef& Def() const { return m_def; }
    // Runs the search.  A query that fails is reported and leaves grid and count.
    void btnQry_Click();
    void btnReset_Click();
    // Hands the current result's id to LocateId; nothing without a current data row.
    void btnGo_Click();
    // Saves the layout; once (also run when the window goes).
    void Unload();

    VSFlexGrid* grdView = nullptr;
    QLabel* lblJls = nullptr;
    QPushButton* btnQry = nullptr;
    QPushButton* btnReset = nullptr;
    QPushButton* btnGo = nullptr;
    QPushButton* btnExit = nullptr;
    ActiveBar* abrPopMenu = nullptr;
    TextBox* Criteria(const QString& box) const;

    // The window whose record a locate shows (guarded: it may be gone).  Each kind casts
    // it to its window's interface and refuses plainly when the cast fails.
    QPointer<QWidget> frmTarget;

protected:
    virtual void LocateId(long lngId) = 0;
    void closeEvent(QCloseEvent* event) override;

private:
    SearchDef m_def;
    std::vector<TextBox*> m_boxes;
    bool m_unloaded = false;
    void build();
};

} // namespace mastersearch
