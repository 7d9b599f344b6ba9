#pragma once
// frmyw_Cgjhjsd_View: 浏览《采购进货结算单》: the list of saved purchase-receipt settlements, the
// document engine's list on the settlement's row.  Opened by the tool tolCgjhjsdView
// (right "Cgjhjsd_View"); one instance.
// frmyw_Cgjhjsd_Read: 回顾《采购进货结算单》: one saved purchase-receipt settlement to read, print or
// preview, the document engine's Read form on the settlement's row.  Opened from its list.
#include "documents/engine/docforms.h"

TVRN_DOC_LIST_READ_FORMS(Cgjhjsd)
