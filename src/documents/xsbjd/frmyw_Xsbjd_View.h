#pragma once
// 浏览《销售报价单》: the list of saved quotations, the document engine's list on the quotation's row.  Opened by the tool tolXsbjdView (right "Xsbjd_View"); one instance.
#include "documents/engine/doclistform.h"

class frmyw_Xsbjd_View : public DocListForm {
    Q_OBJECT
public:
    explicit frmyw_Xsbjd_View(QWidget* parent = nullptr);
};
