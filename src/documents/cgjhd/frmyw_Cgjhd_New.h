#pragma once
// 新增《采购进货单》: the New form of the purchase receipt, the document engine's New
// form on the receipt's row.  After a save that posted stock it offers the cost-price
// dialog frmyw_Cgjhd_ChangeCbj to holders of the cost-price right.
#include "documents/engine/docnewform.h"

class frmyw_Cgjhd_New : public DocNewForm {
    Q_OBJECT
public:
    explicit frmyw_Cgjhd_New(QWidget* parent = nullptr);
    using DocNewForm::InitRowByCgddMxId;  // the purchase-order browser's push

    // Offers the cost prices of the saved receipt (when any line's price differs from
    // its goods' cost price).
    void ShowChangeCbj(double dblCgjhdId);

protected:
    void AfterSave(const DocSaveOutcome& out) override;
};
