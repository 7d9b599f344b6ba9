#pragma once
// 回顾《分区盘点单》: one saved zone stock-take to read, print or preview.  Opened from the list.
#include "documents/engine/docreadform.h"

class frmyw_Fqpdd_Read : public DocReadForm {
    Q_OBJECT
public:
    explicit frmyw_Fqpdd_Read(QWidget* parent = nullptr);
};
