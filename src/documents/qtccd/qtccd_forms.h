#pragma once
// frmyw_Qtccd_Edit: 修改《其他出仓单》: the other stock-out's Edit form, the document engine's Edit
// form on its row. Opened from the list with the document's id.
// frmyw_Qtccd_View: 浏览《其他出仓单》: the list of saved documents of the other stock-out, the
// document engine's list on its row.  Opened by the tool tolQtccdView (right
// "Qtccd_View"); one instance.
// frmyw_Qtccd_Read: 回顾《其他出仓单》: one saved document of the other stock-out to read, print or
// preview, the document engine's Read form on its row.  Opened from the list.
#include "documents/engine/docforms.h"

TVRN_DOC_LIST_READ_FORMS(Qtccd)
TVRN_DOC_FORM_CLASS(DocEditForm, frmyw_Qtccd_Edit)
