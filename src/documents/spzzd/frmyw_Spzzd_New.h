#pragma once
// 新增《商品组装单》: the New form of the document engine on its row, with the 组装商品 row
// grdZzsp above the parts.  Opened by OpenSpzzdNew (tolSpzzdNew, right "Spzzd_New").
#include "documents/recipe/wholegoods.h"

class frmyw_Spzzd_New : public WholeGoodsNewForm {
    Q_OBJECT
public:
    explicit frmyw_Spzzd_New(QWidget* parent = nullptr);
    // Fills the 组装商品 row (row 1) with goods lngSpId; false when refused or unchanged.
    bool InitRowById_grdZzsp(long lngSpId, long lngRow) { return InitRowById_Whole(lngSpId, lngRow); }
};
