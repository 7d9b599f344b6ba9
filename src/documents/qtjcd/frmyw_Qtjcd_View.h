#pragma once
// 浏览《其他进仓单》: the list of saved documents of the other stock-in, the document engine's list on
// its row.  Opened by the tool tolQtjcdView (right "Qtjcd_View"); one instance.
#include "documents/engine/doclistform.h"

class frmyw_Qtjcd_View : public DocListForm {
    Q_OBJECT
public:
    explicit frmyw_Qtjcd_View(QWidget* parent = nullptr);
};
