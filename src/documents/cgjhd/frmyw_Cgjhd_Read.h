#pragma once
// 回顾《采购进货单》: one saved purchase receipt to read, print or preview, the document
// engine's Read form on the receipt's row.  Opened from the list and by ShowCgjhdRead.
#include "documents/engine/docreadform.h"

class frmyw_Cgjhd_Read : public DocReadForm {
    Q_OBJECT
public:
    explicit frmyw_Cgjhd_Read(QWidget* parent = nullptr);
};
