#pragma once
// 修改《批发退货单》: the return's Edit form, the document engine's Edit form on the
// return's row.  Opened from the list with the return's id.
#include "documents/engine/doceditform.h"

class frmyw_Pfthd_Edit : public DocEditForm {
    Q_OBJECT
public:
    explicit frmyw_Pfthd_Edit(QWidget* parent = nullptr);
};
