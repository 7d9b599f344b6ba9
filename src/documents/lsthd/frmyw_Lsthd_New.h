#pragma once
// 新增《零售退货单》: goods taken back from a customer at the counter, the document
// engine's New form on the retail return's row.  Opened by OpenLsthdNew (right "Lsthd_New").
#include "documents/engine/docnewform.h"

class frmyw_Lsthd_New : public DocNewForm {
    Q_OBJECT
public:
    explicit frmyw_Lsthd_New(QWidget* parent = nullptr);
};
