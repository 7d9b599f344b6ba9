#pragma once
// 修改《其他收支》: changes every field of one saved income or expense; opened from the list.
#include "documents/engine/doceditform.h"

class frmyw_Qtszd_Edit : public DocEditForm {
    Q_OBJECT
public:
    explicit frmyw_Qtszd_Edit(QWidget* parent = nullptr);
};
