#pragma once
// 回顾《销售报价单》: one saved quotation to read, print or preview, the document engine's Read form on the quotation's row.  Opened from the list (right "Xsbjd_Read").
#include "documents/engine/docreadform.h"

class frmyw_Xsbjd_Read : public DocReadForm {
    Q_OBJECT
public:
    explicit frmyw_Xsbjd_Read(QWidget* parent = nullptr);
};
