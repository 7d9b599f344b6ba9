#pragma once
// 回顾《其他进仓单》: one saved document of the other stock-in to read, print or preview, the
// document engine's Read form on its row.  Opened from the list.
#include "documents/engine/docreadform.h"

class frmyw_Qtjcd_Read : public DocReadForm {
    Q_OBJECT
public:
    explicit frmyw_Qtjcd_Read(QWidget* parent = nullptr);
};
