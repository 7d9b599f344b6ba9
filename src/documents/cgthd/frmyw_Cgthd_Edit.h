#pragma once
// 修改《采购退货单》: the return's Edit form, the document engine's Edit form on the
// return's row.  Opened from the list with the return's id; its save corrects the stock
// line by line.
#include "documents/engine/doceditform.h"

class frmyw_Cgthd_Edit : public DocEditForm {
    Q_OBJECT
public:
    explicit frmyw_Cgthd_Edit(QWidget* parent = nullptr);
};
