#pragma once
// 浏览《批发销售单》: the list of saved wholesale sales, the document engine's list on the sale's row.  Opened by the tool tolPfxsdView (right "Pfxsd_View"); one instance.
#include "documents/engine/doclistform.h"

class frmyw_Pfxsd_View : public DocListForm {
    Q_OBJECT
public:
    explicit frmyw_Pfxsd_View(QWidget* parent = nullptr);
};
