#pragma once
// 修改《其他出仓单》: the other stock-out's Edit form, the document engine's Edit form on its row.
// Opened from the list with the document's id.
#include "documents/engine/doceditform.h"

class frmyw_Qtccd_Edit : public DocEditForm {
    Q_OBJECT
public:
    explicit frmyw_Qtccd_Edit(QWidget* parent = nullptr);
};
