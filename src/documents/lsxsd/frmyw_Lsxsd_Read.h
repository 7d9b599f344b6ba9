#pragma once
// 回顾《零售销售单》: one saved retail sale to read, print or preview, the document
// engine's Read form on the retail row, its totals as stored.  Opened from the list.
#include "documents/engine/docreadform.h"

class frmyw_Lsxsd_Read : public DocReadForm {
    Q_OBJECT
public:
    explicit frmyw_Lsxsd_Read(QWidget* parent = nullptr);
};
