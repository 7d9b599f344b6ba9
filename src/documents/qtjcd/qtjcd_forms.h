#pragma once
// frmyw_Qtjcd_New: 新增《其他进仓单》: the other stock-in's New form, the document engine's New
// form on its row. Opened by OpenQtjcdNew (tolQtjcdNew, right "Qtjcd_New").
// frmyw_Qtjcd_Edit: 修改《其他进仓单》: the other stock-in's Edit form, the document engine's Edit
// form on its row. Opened from the list with the document's id.
// frmyw_Qtjcd_View: 浏览《其他进仓单》: the list of saved documents of the other stock-in, the
// document engine's list on its row.  Opened by the tool tolQtjcdView (right
// "Qtjcd_View"); one instance.
// frmyw_Qtjcd_Read: 回顾《其他进仓单》: one saved document of the other stock-in to read, print or
// preview, the document engine's Read form on its row.  Opened from the list.
#include "documents/engine/docforms.h"

TVRN_DOC_KIND_FORMS(Qtjcd, DocEditForm)
