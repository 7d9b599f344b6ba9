#pragma once
// 修改《销售订单》: the order's Edit form, the document engine's Edit form on the order's row.  Opened from the list with the order's id (right "Xsdd_Edit").
#include "documents/engine/doceditform.h"

class frmyw_Xsdd_Edit : public DocEditForm {
    Q_OBJECT
public:
    explicit frmyw_Xsdd_Edit(QWidget* parent = nullptr);
};
