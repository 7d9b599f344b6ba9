#pragma once
// frmyw_Xsbjd_New: 新增《销售报价单》: prices quoted to a customer, the document engine's New form
// on the quotation's row.  Opened by OpenXsbjdNew (right "Xsbjd_New"); the goods browser
// pushes goods into it, each goods once; after the save 更新客户价目 makes the quoted prices the
// customer's agreed prices.
// frmyw_Xsbjd_Edit: 修改《销售报价单》: a saved quotation changed, the document engine's Edit form
// on the quotation's row.  Opened from the list with the quotation's id (right
// "Xsbjd_Edit"); after a save 更新客户价目 pushes its stored prices.
// frmyw_Xsbjd_View: 浏览《销售报价单》: the list of saved quotations, the document engine's list on
// the quotation's row.  Opened by the tool tolXsbjdView (right "Xsbjd_View"); one
// instance.
// frmyw_Xsbjd_Read: 回顾《销售报价单》: one saved quotation to read, print or preview, the document
// engine's Read form on the quotation's row.  Opened from the list (right "Xsbjd_Read").
#include "documents/engine/docforms.h"

TVRN_DOC_KIND_FORMS(Xsbjd, DocEditForm)
