#pragma once
// The Edit form of the 商品组装单: the document engine's Edit form on its row, with the 组装商品
// row grdZzsp above the parts.  Opened from the list with the document's id.
#include "documents/recipe/wholegoods.h"

class frmyw_Spzzd_Edit : public WholeGoodsEditForm {
    Q_OBJECT
public:
    explicit frmyw_Spzzd_Edit(QWidget* parent = nullptr);
    bool InitRowById_grdZzsp(long lngSpId, long lngRow) { return InitRowById_Whole(lngSpId, lngRow); }
};
