#pragma once
// frmyw_Spzzd_View: 浏览《商品组装单》: the list of saved documents, the document engine's list on
// its row. Opened by the tool tolSpzzdView (right "Spzzd_View"); one instance.
// frmyw_Spzzd_Read: The Read form of the 商品组装单: one saved document to read, print or
// preview, the 组装商品 row read-only above the parts.  Opened from the list.
#include "documents/engine/docforms.h"
#include "documents/recipe/wholegoods.h"

TVRN_DOC_FORM_CLASS(DocListForm, frmyw_Spzzd_View)
TVRN_DOC_FORM_CLASS(WholeGoodsReadForm, frmyw_Spzzd_Read)
