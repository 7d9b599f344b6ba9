#pragma once
// The Edit form of the 商品拆零单: the document engine's Edit form on its row, with the 拆零商品
// row grdClsp above the parts.  Opened from the list with the document's id.
#include "documents/recipe/wholegoods.h"

class frmyw_Spcld_Edit : public WholeGoodsEditForm {
    Q_OBJECT
public:
    explicit frmyw_Spcld_Edit(QWidget* parent = nullptr);
    bool InitRowById_grdClsp(long lngSpId, long lngRow) { return InitRowById_Whole(lngSpId, lngRow); }
};
