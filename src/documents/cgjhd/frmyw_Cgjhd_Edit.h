#pragma once
// 修改《采购进货单》: the receipt's Edit form, the document engine's Edit form on the
// receipt's row.  Opened from the list with the receipt's id (OpenForm).
#include "documents/engine/doceditform.h"

class frmyw_Cgjhd_Edit : public DocEditForm {
    Q_OBJECT
public:
    explicit frmyw_Cgjhd_Edit(QWidget* parent = nullptr);
    using DocNewForm::InitRowByCgddMxId;  // the purchase-order browser's push
};
