#pragma once
// frmyw_Cgjhd_View: 浏览《采购进货单》: the list of saved purchase receipts, the document engine's
// list on the receipt's row.  Opened by the tool tolCgjhdView (right "Cgjhd_View"); one
// instance.
// frmyw_Cgjhd_Read: 回顾《采购进货单》: one saved purchase receipt to read, print or preview, the
// document engine's Read form on the receipt's row.  Opened from the list and by
// ShowCgjhdRead.
#include "documents/engine/docforms.h"

TVRN_DOC_LIST_READ_FORMS(Cgjhd)
