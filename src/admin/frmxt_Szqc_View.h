#pragma once
// The two read-only viewers of what each period opening stored: its stock
// (frmxt_Szqc_View) and its asset table (frmxt_Szqc_Cw).  Both choose an opening in
// cboQc, search with btnQry and show the rows in grdMx, whose pop-up menu offers the
// grid settings and the Excel export; the grid keeps its layout per workstation.
#include <QDialog>
#include <QString>

class ActiveBar;
class ComboBox;
class TextBox;
class QGridLayout;
class QGroupBox;
class QPushButton;
class VSFlexGrid;

// The shape both viewers share.
class SzqcViewerBase : public QDialog {
    Q_OBJECT
public:
    virtual void btnQry_Click() = 0;
    virtual void btnReset_Click() {}
    void btnExit_Click();
    void abrPopMenu_ToolClick(const QString& toolName);

protected:
    SzqcViewerBase(const QString& formName, const QString& caption, QWidget* parent);
    // Called by the subclass once its columns are defined: loads the layout and the
    // openings list, newest first, the newest selected.
    void loadViewer();
    void done(int result) override;
    // The selected opening's id; false when none is selected.
    bool selectedSzqc(long& id) const;
    void showRows();  // colours the rows and draws the marker

    QGroupBox* fraCriteria;
    QGridLayout* criteria;  // the criteria frame's layout: the subclass adds its own
    QGroupBox* fraResult;
    ComboBox* cboQc;
    VSFlexGrid* grdMx;
    QPushButton* btnQry;
    QPushButton* btnReset;
    QPushButton* btnExit;
    ActiveBar* abrPopMenu;

private:
    void grdMx_MouseUp(int button);
    void grdMx_AfterSort();
};

class frmxt_Szqc_View : public SzqcViewerBase {
    Q_OBJECT
public:
    explicit frmxt_Szqc_View(QWidget* parent = nullptr);
    void btnQry_Click() override;

private:
    ComboBox* cboCk;
    TextBox* txtJls;
    TextBox* txtSlh;
    TextBox* txtJeh;
};
