#pragma once
// 修改《调价单》: changes the header of one saved price adjustment; opened from the list.
#include "documents/engine/doceditform.h"

class frmyw_Tjd_Edit : public DocEditForm {
    Q_OBJECT
public:
    explicit frmyw_Tjd_Edit(QWidget* parent = nullptr);
};
