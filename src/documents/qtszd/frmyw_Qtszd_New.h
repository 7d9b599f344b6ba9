#pragma once
// 新增《其他收支》: the New form of other income and expense, the engine's New form on the
// Qtszd row, its buttons along the top.  Opened by OpenQtszdNew (tolQtszdNew, right "Qtszd_New").
#include "documents/engine/docnewform.h"

class frmyw_Qtszd_New : public DocNewForm {
    Q_OBJECT
public:
    explicit frmyw_Qtszd_New(QWidget* parent = nullptr);
};
