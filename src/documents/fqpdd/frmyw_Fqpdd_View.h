#pragma once
// 浏览《分区盘点单》: the list of saved zone stock-takes.  Opened by tolFqpddView
// (right "Fqpdd_View"); one instance.  修改 opens the Edit form for an open one, the
// Show form for a summarised one.
#include "documents/engine/doclistform.h"

class frmyw_Fqpdd_View : public DocListForm {
    Q_OBJECT
public:
    explicit frmyw_Fqpdd_View(QWidget* parent = nullptr);
};
