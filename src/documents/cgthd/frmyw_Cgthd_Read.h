#pragma once
// 回顾《采购退货单》: one saved purchase return to read, print or preview, the document
// engine's Read form on the return's row.  Opened from the list and by ShowCgthdRead.
#include "documents/engine/docreadform.h"

class frmyw_Cgthd_Read : public DocReadForm {
    Q_OBJECT
public:
    explicit frmyw_Cgthd_Read(QWidget* parent = nullptr);
};
