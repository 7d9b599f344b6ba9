#pragma once
// The Read form of the 商品组装单: one saved document to read, print or preview, the 组装商品
// row read-only above the parts.  Opened from the list.
#include "documents/recipe/wholegoods.h"

class frmyw_Spzzd_Read : public WholeGoodsReadForm {
    Q_OBJECT
public:
    explicit frmyw_Spzzd_Read(QWidget* parent = nullptr);
};
