#pragma once
// 新增《其他进仓单》: the other stock-in's New form, the document engine's New form on its row.
// Opened by OpenQtjcdNew (tolQtjcdNew, right "Qtjcd_New").
#include "documents/engine/docnewform.h"

class frmyw_Qtjcd_New : public DocNewForm {
    Q_OBJECT
public:
    explicit frmyw_Qtjcd_New(QWidget* parent = nullptr);
};
