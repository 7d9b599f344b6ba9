#pragma once
// 回顾《调库单》: one saved document of the warehouse transfer to read, print or preview, the
// document engine's Read form on its row.  Opened from the list.
#include "documents/engine/docreadform.h"

class frmyw_Dkd_Read : public DocReadForm {
    Q_OBJECT
public:
    explicit frmyw_Dkd_Read(QWidget* parent = nullptr);
};
