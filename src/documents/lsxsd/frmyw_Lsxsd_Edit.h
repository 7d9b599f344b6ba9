#pragma once
// 修改《零售销售单》: the retail sale's Edit form, the document engine's Edit form on the
// retail row.  Opened from the list with the sale's id (OpenForm).
#include "documents/engine/doceditform.h"

class frmyw_Lsxsd_Edit : public DocEditForm {
    Q_OBJECT
public:
    explicit frmyw_Lsxsd_Edit(QWidget* parent = nullptr);
    using DocNewForm::InitRowByXsddMxId;  // the sales-order browser's push
};
