#pragma once
// 修改《调库单》: the warehouse transfer's Edit form, the document engine's Edit form on its row.
// Opened from the list with the document's id.
#include "documents/engine/doceditform.h"

class frmyw_Dkd_Edit : public DocEditForm {
    Q_OBJECT
public:
    explicit frmyw_Dkd_Edit(QWidget* parent = nullptr);
};
