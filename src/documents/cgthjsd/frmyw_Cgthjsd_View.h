#pragma once
// 浏览《采购退货结算单》: the list of saved purchase-return settlements, the document engine's list on
// the settlement's row.  Opened by the tool tolCgthjsdView (right "Cgthjsd_View"); one instance.
#include "documents/engine/doclistform.h"

class frmyw_Cgthjsd_View : public DocListForm {
    Q_OBJECT
public:
    explicit frmyw_Cgthjsd_View(QWidget* parent = nullptr);
};
