#pragma once
// 回顾《销售订单》: one saved sales order to read, print or preview, the document engine's Read form on the order's row.  Opened from the list (right "Xsdd_Read").
#include "documents/engine/docreadform.h"

class frmyw_Xsdd_Read : public DocReadForm {
    Q_OBJECT
public:
    explicit frmyw_Xsdd_Read(QWidget* parent = nullptr);
};
