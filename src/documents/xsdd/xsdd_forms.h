#pragma once
// frmyw_Xsdd_New: 新增《销售订单》: a sales order taken from a customer, the document engine's New
// form on the order's row.  Opened by OpenXsddNew (right "Xsdd_New"); the goods browser,
// the sold-together list and the overstock list push goods into it.
// frmyw_Xsdd_Edit: 修改《销售订单》: the order's Edit form, the document engine's Edit form on the
// order's row.  Opened from the list with the order's id (right "Xsdd_Edit").
// frmyw_Xsdd_View: 浏览《销售订单》: the list of saved sales orders, the document engine's list on
// the order's row.  Opened by the tool tolXsddView (right "Xsdd_View"); one instance.
// frmyw_Xsdd_Read: 回顾《销售订单》: one saved sales order to read, print or preview, the document
// engine's Read form on the order's row.  Opened from the list (right "Xsdd_Read").
#include "documents/engine/docforms.h"

TVRN_DOC_KIND_FORMS(Xsdd, DocEditForm)
