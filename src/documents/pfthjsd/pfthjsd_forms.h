#pragma once
// frmyw_Pfthjsd_View: 浏览《批发退货结算单》: the list of saved wholesale-return settlements, the
// document engine's list on the settlement's row.  Opened by the tool tolPfthjsdView
// (right "Pfthjsd_View"); one instance.
// frmyw_Pfthjsd_Read: 回顾《批发退货结算单》: one saved wholesale-return settlement to read, print or
// preview, the document engine's Read form on the settlement's row.  Opened from its list.
#include "documents/engine/docforms.h"

TVRN_DOC_LIST_READ_FORMS(Pfthjsd)
