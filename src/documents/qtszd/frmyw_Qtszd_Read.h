#pragma once
// 回顾《其他收支》: one saved income or expense to read, print or preview; opened from the list.
#include "documents/engine/docreadform.h"

class frmyw_Qtszd_Read : public DocReadForm {
    Q_OBJECT
public:
    explicit frmyw_Qtszd_Read(QWidget* parent = nullptr);
};
