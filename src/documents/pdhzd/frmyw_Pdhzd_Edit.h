#pragma once
// 修改《盘点汇总单》: a saved summary's number, salesman, remark and result line order, the
// engine's header-only edit on its row (its lines and stock stay as saved).  Opened from the list.
#include "documents/engine/docheadereditform.h"

class frmyw_Pdhzd_Edit : public DocHeaderEditForm {
    Q_OBJECT
public:
    explicit frmyw_Pdhzd_Edit(QWidget* parent = nullptr);
};
