#pragma once
// 回顾《调价单》: one saved price adjustment, read-only; opened from the list.
#include "documents/engine/docreadform.h"

class frmyw_Tjd_Read : public DocReadForm {
    Q_OBJECT
public:
    explicit frmyw_Tjd_Read(QWidget* parent = nullptr);
};
