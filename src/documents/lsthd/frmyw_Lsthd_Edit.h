#pragma once
// 修改《零售退货单》: the retail return's Edit form, the document engine's Edit form on
// its row.  Opened from the list with the return's id.
#include "documents/engine/doceditform.h"

class frmyw_Lsthd_Edit : public DocEditForm {
    Q_OBJECT
public:
    explicit frmyw_Lsthd_Edit(QWidget* parent = nullptr);
};
