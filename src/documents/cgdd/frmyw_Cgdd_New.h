#pragma once
// 新增《采购订单》: a purchase order entered for a supplier, the document engine's New form on the order's row.  Opened by OpenCgddNew (right "Cgdd_New"); the goods browser and the short-stock list push goods into it.
#include "documents/engine/docnewform.h"

class frmyw_Cgdd_New : public DocNewForm {
    Q_OBJECT
public:
    explicit frmyw_Cgdd_New(QWidget* parent = nullptr);
};
