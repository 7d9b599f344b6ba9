#pragma once
// 修改《分区盘点单》 of a summarised zone stock-take: its number, salesman, remark and line
// order only, the engine's header-only edit on its row.  Opened from the list.
#include "documents/engine/docheadereditform.h"

class frmyw_Fqpdd_Show : public DocHeaderEditForm {
    Q_OBJECT
public:
    explicit frmyw_Fqpdd_Show(QWidget* parent = nullptr);
};
