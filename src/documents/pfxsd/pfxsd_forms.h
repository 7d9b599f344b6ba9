#pragma once
// frmyw_Pfxsd_View: 浏览《批发销售单》: the list of saved wholesale sales, the document engine's
// list on the sale's row.  Opened by the tool tolPfxsdView (right "Pfxsd_View"); one
// instance.
// frmyw_Pfxsd_Read: 回顾《批发销售单》: one saved wholesale sale to read, print or preview, the
// document engine's Read form on the sale's row.  Opened from the list and by
// ShowPfxsdRead.
#include "documents/engine/docforms.h"

TVRN_DOC_LIST_READ_FORMS(Pfxsd)
