#pragma once
// frmyw_Lsxsd_View: 浏览《零售销售单》: the list of saved retail sales, the document engine's list
// on the retail row with its three criteria pages.  Opened by the tool tolLsxsdView (right
// "Lsxsd_View"); one instance.
// frmyw_Lsxsd_Read: 回顾《零售销售单》: one saved retail sale to read, print or preview, the
// document engine's Read form on the retail row, its totals as stored.  Opened from the
// list.
#include "documents/engine/docforms.h"

TVRN_DOC_LIST_READ_FORMS(Lsxsd)
