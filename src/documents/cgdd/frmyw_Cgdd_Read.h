#pragma once
// 回顾《采购订单》: one saved purchase order to read, print or preview, the document engine's Read form on the order's row.  Opened from the list (right "Cgdd_Read").
#include "documents/engine/docreadform.h"

class frmyw_Cgdd_Read : public DocReadForm {
    Q_OBJECT
public:
    explicit frmyw_Cgdd_Read(QWidget* parent = nullptr);
};
