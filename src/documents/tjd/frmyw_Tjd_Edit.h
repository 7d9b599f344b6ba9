#pragma once
// 修改《调价单》: changes the header of one saved price adjustment (number, effective
// date, reason, salesman, remark), its lines shown as stored; opened from the list.
#include "documents/engine/docheadereditform.h"

class frmyw_Tjd_Edit : public DocHeaderEditForm {
    Q_OBJECT
public:
    explicit frmyw_Tjd_Edit(QWidget* parent = nullptr);
};
