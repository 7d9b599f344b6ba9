#pragma once
// 修改《销售报价单》: a saved quotation changed, the document engine's Edit form on the quotation's row.  Opened from the list with the quotation's id (right "Xsbjd_Edit"); after a save 更新客户价目 pushes its stored prices.
#include "documents/engine/doceditform.h"

class frmyw_Xsbjd_Edit : public DocEditForm {
    Q_OBJECT
public:
    explicit frmyw_Xsbjd_Edit(QWidget* parent = nullptr);
};
