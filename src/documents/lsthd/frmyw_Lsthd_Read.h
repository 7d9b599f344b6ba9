#pragma once
// 回顾《零售退货单》: one saved retail return to read, print or preview, the document
// engine's Read form on its row.  Opened from the list.
#include "documents/engine/docreadform.h"

class frmyw_Lsthd_Read : public DocReadForm {
    Q_OBJECT
public:
    explicit frmyw_Lsthd_Read(QWidget* parent = nullptr);
};
