#pragma once
// 浏览《采购进货结算单》: the list of saved purchase-receipt settlements, the document engine's list on
// the settlement's row.  Opened by the tool tolCgjhjsdView (right "Cgjhjsd_View"); one instance.
#include "documents/engine/doclistform.h"

class frmyw_Cgjhjsd_View : public DocListForm {
    Q_OBJECT
public:
    explicit frmyw_Cgjhjsd_View(QWidget* parent = nullptr);
};
