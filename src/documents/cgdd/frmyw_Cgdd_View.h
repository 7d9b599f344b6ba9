#pragma once
// 浏览《采购订单》: the list of saved purchase orders, the document engine's list on the order's row.  Opened by the tool tolCgddView (right "Cgdd_View"); one instance.
#include "documents/engine/doclistform.h"

class frmyw_Cgdd_View : public DocListForm {
    Q_OBJECT
public:
    explicit frmyw_Cgdd_View(QWidget* parent = nullptr);
};
