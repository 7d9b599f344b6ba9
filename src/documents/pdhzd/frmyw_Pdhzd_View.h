#pragma once
// 浏览《盘点汇总单》: the list of saved stock-take summaries, with the sum of their difference
// amounts and no delete.  Opened by tolPdhzdView and tolPtpddView (right "Pdhzd_View").
#include "documents/engine/doclistform.h"

class frmyw_Pdhzd_View : public DocListForm {
    Q_OBJECT
public:
    explicit frmyw_Pdhzd_View(QWidget* parent = nullptr);
};
