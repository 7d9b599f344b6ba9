#pragma once
// 回顾《批发退货结算单》: one saved wholesale-return settlement to read, print or preview, the
// document engine's Read form on the settlement's row.  Opened from its list.
#include "documents/engine/docreadform.h"

class frmyw_Pfthjsd_Read : public DocReadForm {
    Q_OBJECT
public:
    explicit frmyw_Pfthjsd_Read(QWidget* parent = nullptr);
};
