#pragma once
// 浏览《批发退货单》: the list of saved wholesale returns, the document engine's list on
// the return's row.  Opened by the tool tolPfthdView (right "Pfthd_View"); one instance.
#include "documents/engine/doclistform.h"

class frmyw_Pfthd_View : public DocListForm {
    Q_OBJECT
public:
    explicit frmyw_Pfthd_View(QWidget* parent = nullptr);
};
