#pragma once
// 浏览《调价单》: the list of saved price adjustments, without delete.  Opened by the tool tolTjdView (right "Tjd_View"); one instance.
#include "documents/engine/doclistform.h"

class frmyw_Tjd_View : public DocListForm {
    Q_OBJECT
public:
    explicit frmyw_Tjd_View(QWidget* parent = nullptr);
};
