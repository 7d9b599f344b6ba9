#pragma once
// 浏览《采购进货单》: the list of saved purchase receipts, the document engine's list on
// the receipt's row.  Opened by the tool tolCgjhdView (right "Cgjhd_View"); one instance.
#include "documents/engine/doclistform.h"

class frmyw_Cgjhd_View : public DocListForm {
    Q_OBJECT
public:
    explicit frmyw_Cgjhd_View(QWidget* parent = nullptr);
};
