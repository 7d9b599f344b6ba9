#pragma once
// frmyw_Cgthjsd_View: 浏览《采购退货结算单》: the list of saved purchase-return settlements, the
// document engine's list on the settlement's row.  Opened by the tool tolCgthjsdView
// (right "Cgthjsd_View"); one instance.
// frmyw_Cgthjsd_Read: 回顾《采购退货结算单》: one saved purchase-return settlement to read, print or
// preview, the document engine's Read form on the settlement's row.  Opened from its list.
#include "documents/engine/docforms.h"

TVRN_DOC_LIST_READ_FORMS(Cgthjsd)
