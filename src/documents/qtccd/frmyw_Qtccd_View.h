#pragma once
// 浏览《其他出仓单》: the list of saved documents of the other stock-out, the document engine's list on
// its row.  Opened by the tool tolQtccdView (right "Qtccd_View"); one instance.
#include "documents/engine/doclistform.h"

class frmyw_Qtccd_View : public DocListForm {
    Q_OBJECT
public:
    explicit frmyw_Qtccd_View(QWidget* parent = nullptr);
};
