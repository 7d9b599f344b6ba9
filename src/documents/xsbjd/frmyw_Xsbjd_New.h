#pragma once
// 新增《销售报价单》: prices quoted to a customer, the document engine's New form on the quotation's row.  Opened by OpenXsbjdNew (right "Xsbjd_New"); the goods browser pushes goods into it, each goods once; after the save 更新客户价目 makes the quoted prices the customer's agreed prices.
#include "documents/engine/docnewform.h"

class frmyw_Xsbjd_New : public DocNewForm {
    Q_OBJECT
public:
    explicit frmyw_Xsbjd_New(QWidget* parent = nullptr);
};
