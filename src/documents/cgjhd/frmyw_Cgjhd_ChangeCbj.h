#pragma once
// "调整成本价": offered after a purchase receipt has posted its stock, to holders of the
// cost-price right.  Lists the receipt's lines whose price differs from their goods'
// cost price with the proposed new cost price (cgjhd_cbj.h); the operator unticks rows
// or overwrites proposals and applies the ticked rows in one transaction, or cancels.
// Only SpCbj is written.
#include "platform/popupdialog.h"
#include "platform/recordset.h"

class ActiveBar;
class QLabel;
class QPushButton;
class VSFlexGrid;

class frmyw_Cgjhd_ChangeCbj : public PopupDialog {
    Q_OBJECT
public:
    explicit frmyw_Cgjhd_ChangeCbj(QWidget* parent = nullptr);
    ~frmyw_Cgjhd_ChangeCbj() override;  // the unload: saves the grid layout

    // In: the rows (GetCgjhdChangeCbjRows), set before Init.
    RecordsetPtr recMx;

    void Init() override;  // fills the grid from recMx
    void btnOk_Click();
    void btnExit_Click();

    QLabel* lblTitle;
    QLabel* lblPrompt;
    VSFlexGrid* grdMx;
    QPushButton* btnOk;
    QPushButton* btnExit;
    ActiveBar* abrPopMenu;

protected:
    void reject() override {}  // no close box: only the two buttons close it
};
