#pragma once
// frmyw_Cgthd_New: 新增《采购退货单》: goods sent back to a supplier, the document engine's New
// form on the return's row.  Opened by OpenCgthdNew (right "Cgthd_New"); after a save it
// offers recording the supplier's refund at once (frmyw_Cgthd_Js).
// frmyw_Cgthd_Edit: 修改《采购退货单》: the return's Edit form, the document engine's Edit form on
// the return's row.  Opened from the list with the return's id; its save corrects the
// stock line by line.
// frmyw_Cgthd_View: 浏览《采购退货单》: the list of saved purchase returns, the document engine's
// list on the return's row.  Opened by the tool tolCgthdView (right "Cgthd_View"); one
// instance.
// frmyw_Cgthd_Read: 回顾《采购退货单》: one saved purchase return to read, print or preview, the
// document engine's Read form on the return's row.  Opened from the list and by
// ShowCgthdRead.
#include "documents/engine/docforms.h"

TVRN_DOC_KIND_FORMS(Cgthd, DocEditForm)
