#pragma once
// The Read form of the 商品拆零单: one saved document to read, print or preview, the 拆零商品
// row read-only above the parts.  Opened from the list.
#include "documents/recipe/wholegoods.h"

class frmyw_Spcld_Read : public WholeGoodsReadForm {
    Q_OBJECT
public:
    explicit frmyw_Spcld_Read(QWidget* parent = nullptr);
};
