#pragma once
// frmyw_Cgdd_New: 新增《采购订单》: a purchase order entered for a supplier, the document engine's
// New form on the order's row.  Opened by OpenCgddNew (right "Cgdd_New"); the goods
// browser and the short-stock list push goods into it.
// frmyw_Cgdd_Edit: 修改《采购订单》: the order's Edit form, the document engine's Edit form on the
// order's row.  Opened from the list with the order's id (right "Cgdd_Edit").
// frmyw_Cgdd_View: 浏览《采购订单》: the list of saved purchase orders, the document engine's list
// on the order's row.  Opened by the tool tolCgddView (right "Cgdd_View"); one instance.
// frmyw_Cgdd_Read: 回顾《采购订单》: one saved purchase order to read, print or preview, the
// document engine's Read form on the order's row.  Opened from the list (right
// "Cgdd_Read").
#include "documents/engine/docforms.h"

TVRN_DOC_KIND_FORMS(Cgdd, DocEditForm)
