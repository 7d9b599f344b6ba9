#pragma once
// 回顾《采购退货结算单》: one saved purchase-return settlement to read, print or preview, the
// document engine's Read form on the settlement's row.  Opened from its list.
#include "documents/engine/docreadform.h"

class frmyw_Cgthjsd_Read : public DocReadForm {
    Q_OBJECT
public:
    explicit frmyw_Cgthjsd_Read(QWidget* parent = nullptr);
};
