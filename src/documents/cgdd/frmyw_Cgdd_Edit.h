#pragma once
// 修改《采购订单》: the order's Edit form, the document engine's Edit form on the order's row.  Opened from the list with the order's id (right "Cgdd_Edit").
#include "documents/engine/doceditform.h"

class frmyw_Cgdd_Edit : public DocEditForm {
    Q_OBJECT
public:
    explicit frmyw_Cgdd_Edit(QWidget* parent = nullptr);
};
