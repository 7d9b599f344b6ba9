#pragma once
// 浏览《销售订单》: the list of saved sales orders, the document engine's list on the order's row.  Opened by the tool tolXsddView (right "Xsdd_View"); one instance.
#include "documents/engine/doclistform.h"

class frmyw_Xsdd_View : public DocListForm {
    Q_OBJECT
public:
    explicit frmyw_Xsdd_View(QWidget* parent = nullptr);
};
