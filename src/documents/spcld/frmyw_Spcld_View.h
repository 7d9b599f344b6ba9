#pragma once
// 浏览《商品拆零单》: the list of saved documents, the document engine's list on its row.
// Opened by the tool tolSpcldView (right "Spcld_View"); one instance.
#include "documents/engine/doclistform.h"

class frmyw_Spcld_View : public DocListForm {
    Q_OBJECT
public:
    explicit frmyw_Spcld_View(QWidget* parent = nullptr);
};
