#pragma once
// "快速调价": after a new purchase receipt has been saved, its goods' list prices set from
// it.  One row per receipt line, the old price beside the editable new one; a price
// whose right the operator lacks is neither shown nor written.  "调整(&O)" writes the
// shown new prices of every row in one transaction.
#include "documents/engine/docdialogs.h"

class ActiveBar;
class QLabel;
class QPushButton;
class VSFlexGrid;

class frmyw_Cgjhd_Tj : public DocPriceAdjustDialog {
    Q_OBJECT
public:
    explicit frmyw_Cgjhd_Tj(QWidget* parent = nullptr);
    ~frmyw_Cgjhd_Tj() override;  // the unload: saves the grid layout

    double& mdblCgjhdId = mdblDocId;

    void Init() override;  // loads the grid for mdblCgjhdId
    void btnOk_Click();
    void btnExit_Click();

    QLabel* lblTitle;
    VSFlexGrid* grdMx;
    QPushButton* btnOk;
    QPushButton* btnExit;
    ActiveBar* abrPopMenu;

protected:
    void reject() override {}  // no close box: only the two buttons close it
};
