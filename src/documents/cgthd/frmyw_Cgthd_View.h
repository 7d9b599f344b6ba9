#pragma once
// 浏览《采购退货单》: the list of saved purchase returns, the document engine's list on
// the return's row.  Opened by the tool tolCgthdView (right "Cgthd_View"); one instance.
#include "documents/engine/doclistform.h"

class frmyw_Cgthd_View : public DocListForm {
    Q_OBJECT
public:
    explicit frmyw_Cgthd_View(QWidget* parent = nullptr);
};
