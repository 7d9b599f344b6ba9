#pragma once
// frmyw_Dkd_Edit: 修改《调库单》: the warehouse transfer's Edit form, the document engine's Edit
// form on its row. Opened from the list with the document's id.
// frmyw_Dkd_View: 浏览《调库单》: the list of saved documents of the warehouse transfer, the
// document engine's list on its row.  Opened by the tool tolDkdView (right "Dkd_View");
// one instance.
// frmyw_Dkd_Read: 回顾《调库单》: one saved document of the warehouse transfer to read, print or
// preview, the document engine's Read form on its row.  Opened from the list.
#include "documents/engine/docforms.h"

TVRN_DOC_LIST_READ_FORMS(Dkd)
TVRN_DOC_FORM_CLASS(DocEditForm, frmyw_Dkd_Edit)
