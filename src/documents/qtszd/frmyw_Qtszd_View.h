#pragma once
// 浏览《其他收支单》: the list of saved income and expense with the amounts' sum.  Opened by the
// tool tolQtszdView (right "Qtszd_View"); one instance.
#include "documents/engine/doclistform.h"

class frmyw_Qtszd_View : public DocListForm {
    Q_OBJECT
public:
    explicit frmyw_Qtszd_View(QWidget* parent = nullptr);
};
