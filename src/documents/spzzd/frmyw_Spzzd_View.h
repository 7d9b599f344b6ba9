#pragma once
// 浏览《商品组装单》: the list of saved documents, the document engine's list on its row.
// Opened by the tool tolSpzzdView (right "Spzzd_View"); one instance.
#include "documents/engine/doclistform.h"

class frmyw_Spzzd_View : public DocListForm {
    Q_OBJECT
public:
    explicit frmyw_Spzzd_View(QWidget* parent = nullptr);
};
