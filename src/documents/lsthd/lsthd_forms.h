#pragma once
// frmyw_Lsthd_New: 新增《零售退货单》: goods taken back from a customer at the counter, the
// document engine's New form on the retail return's row.  Opened by OpenLsthdNew (right
// "Lsthd_New").
// frmyw_Lsthd_Edit: 修改《零售退货单》: the retail return's Edit form, the document engine's Edit
// form on its row.  Opened from the list with the return's id.
// frmyw_Lsthd_View: 浏览《零售退货单》: the list of saved retail returns, the document engine's
// list on their row.  Opened by the tool tolLsthdView (right "Lsthd_View"); one instance.
// frmyw_Lsthd_Read: 回顾《零售退货单》: one saved retail return to read, print or preview, the
// document engine's Read form on its row.  Opened from the list.
#include "documents/engine/docforms.h"

TVRN_DOC_KIND_FORMS(Lsthd, DocEditForm)
