#pragma once
// 浏览《调库单》: the list of saved documents of the warehouse transfer, the document engine's list on
// its row.  Opened by the tool tolDkdView (right "Dkd_View"); one instance.
#include "documents/engine/doclistform.h"

class frmyw_Dkd_View : public DocListForm {
    Q_OBJECT
public:
    explicit frmyw_Dkd_View(QWidget* parent = nullptr);
};
