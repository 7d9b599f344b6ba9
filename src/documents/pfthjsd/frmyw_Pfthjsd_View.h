#pragma once
// 浏览《批发退货结算单》: the list of saved wholesale-return settlements, the document engine's list on
// the settlement's row.  Opened by the tool tolPfthjsdView (right "Pfthjsd_View"); one instance.
#include "documents/engine/doclistform.h"

class frmyw_Pfthjsd_View : public DocListForm {
    Q_OBJECT
public:
    explicit frmyw_Pfthjsd_View(QWidget* parent = nullptr);
};
