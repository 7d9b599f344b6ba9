#pragma once
// 回顾《盘点汇总单》: one saved stock-take summary to read, print or preview: its header, totals
// and result lines.  Opened from the list.
#include "documents/engine/docreadform.h"

class frmyw_Pdhzd_Read : public DocReadForm {
    Q_OBJECT
public:
    explicit frmyw_Pdhzd_Read(QWidget* parent = nullptr);
};
