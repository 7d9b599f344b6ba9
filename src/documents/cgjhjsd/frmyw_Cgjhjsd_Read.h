#pragma once
// 回顾《采购进货结算单》: one saved purchase-receipt settlement to read, print or preview, the
// document engine's Read form on the settlement's row.  Opened from its list.
#include "documents/engine/docreadform.h"

class frmyw_Cgjhjsd_Read : public DocReadForm {
    Q_OBJECT
public:
    explicit frmyw_Cgjhjsd_Read(QWidget* parent = nullptr);
};
