#pragma once
// 新增《销售订单》: a sales order taken from a customer, the document engine's New form on the order's row.  Opened by OpenXsddNew (right "Xsdd_New"); the goods browser, the sold-together list and the overstock list push goods into it.
#include "documents/engine/docnewform.h"

class frmyw_Xsdd_New : public DocNewForm {
    Q_OBJECT
public:
    explicit frmyw_Xsdd_New(QWidget* parent = nullptr);
};
