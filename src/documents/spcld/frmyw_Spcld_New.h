#pragma once
// 新增《商品拆零单》: the New form of the document engine on its row, with the 拆零商品 row
// grdClsp above the parts.  Opened by OpenSpcldNew (tolSpcldNew, right "Spcld_New").
#include "documents/recipe/wholegoods.h"

class frmyw_Spcld_New : public WholeGoodsNewForm {
    Q_OBJECT
public:
    explicit frmyw_Spcld_New(QWidget* parent = nullptr);
    // Fills the 拆零商品 row (row 1) with goods lngSpId; false when refused or unchanged.
    bool InitRowById_grdClsp(long lngSpId, long lngRow) { return InitRowById_Whole(lngSpId, lngRow); }
};
