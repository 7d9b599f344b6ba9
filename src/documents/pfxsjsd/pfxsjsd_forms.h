#pragma once
// frmyw_Pfxsjsd_View: 浏览《批发销售结算单》: the list of saved wholesale-sale settlements, the
// document engine's list on the settlement's row.  Opened by the tool tolPfxsjsdView
// (right "Pfxsjsd_View"); one instance.
// frmyw_Pfxsjsd_Read: 回顾《批发销售结算单》: one saved wholesale-sale settlement to read, print or
// preview, the document engine's Read form on the settlement's row.  Opened from its list.
#include "documents/engine/docforms.h"

TVRN_DOC_LIST_READ_FORMS(Pfxsjsd)
