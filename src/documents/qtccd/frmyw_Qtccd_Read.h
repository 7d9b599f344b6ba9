#pragma once
// 回顾《其他出仓单》: one saved document of the other stock-out to read, print or preview, the
// document engine's Read form on its row.  Opened from the list.
#include "documents/engine/docreadform.h"

class frmyw_Qtccd_Read : public DocReadForm {
    Q_OBJECT
public:
    explicit frmyw_Qtccd_Read(QWidget* parent = nullptr);
};
