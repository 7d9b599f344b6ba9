#pragma once
// 回顾《批发销售单》: one saved wholesale sale to read, print or preview, the document engine's Read form on the sale's row.  Opened from the list and by ShowPfxsdRead.
#include "documents/engine/docreadform.h"

class frmyw_Pfxsd_Read : public DocReadForm {
    Q_OBJECT
public:
    explicit frmyw_Pfxsd_Read(QWidget* parent = nullptr);
};
