#pragma once
// 回顾《批发销售结算单》: one saved wholesale-sale settlement to read, print or preview, the
// document engine's Read form on the settlement's row.  Opened from its list.
#include "documents/engine/docreadform.h"

class frmyw_Pfxsjsd_Read : public DocReadForm {
    Q_OBJECT
public:
    explicit frmyw_Pfxsjsd_Read(QWidget* parent = nullptr);
};
