#pragma once
// frmyw_Spcld_View: 浏览《商品拆零单》: the list of saved documents, the document engine's list on
// its row. Opened by the tool tolSpcldView (right "Spcld_View"); one instance.
// frmyw_Spcld_Read: The Read form of the 商品拆零单: one saved document to read, print or
// preview, the 拆零商品 row read-only above the parts.  Opened from the list.
#include "documents/engine/docforms.h"
#include "documents/recipe/wholegoods.h"

TVRN_DOC_FORM_CLASS(DocListForm, frmyw_Spcld_View)
TVRN_DOC_FORM_CLASS(WholeGoodsReadForm, frmyw_Spcld_Read)
