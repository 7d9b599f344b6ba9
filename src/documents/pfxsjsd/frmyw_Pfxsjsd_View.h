#pragma once
// 浏览《批发销售结算单》: the list of saved wholesale-sale settlements, the document engine's list on
// the settlement's row.  Opened by the tool tolPfxsjsdView (right "Pfxsjsd_View"); one instance.
#include "documents/engine/doclistform.h"

class frmyw_Pfxsjsd_View : public DocListForm {
    Q_OBJECT
public:
    explicit frmyw_Pfxsjsd_View(QWidget* parent = nullptr);
};
