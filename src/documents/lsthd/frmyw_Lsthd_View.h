#pragma once
// 浏览《零售退货单》: the list of saved retail returns, the document engine's list on
// their row.  Opened by the tool tolLsthdView (right "Lsthd_View"); one instance.
#include "documents/engine/doclistform.h"

class frmyw_Lsthd_View : public DocListForm {
    Q_OBJECT
public:
    explicit frmyw_Lsthd_View(QWidget* parent = nullptr);
};
