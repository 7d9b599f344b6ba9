#pragma once
// 浏览《零售销售单》: the list of saved retail sales, the document engine's list on the
// retail row with its three criteria pages.  Opened by the tool tolLsxsdView (right
// "Lsxsd_View"); one instance.
#include "documents/engine/doclistform.h"

class frmyw_Lsxsd_View : public DocListForm {
    Q_OBJECT
public:
    explicit frmyw_Lsxsd_View(QWidget* parent = nullptr);
};
