#pragma once
// frmyw_Pfthd_New: 新增《批发退货单》: goods taken back from a customer, the document engine's New
// form on the return's row.  Opened by OpenPfthdNew (right "Pfthd_New"); after a save it
// offers paying the customer at once (frmyw_Pfthd_Js).
// frmyw_Pfthd_Edit: 修改《批发退货单》: the return's Edit form, the document engine's Edit form on
// the return's row.  Opened from the list with the return's id.
// frmyw_Pfthd_View: 浏览《批发退货单》: the list of saved wholesale returns, the document engine's
// list on the return's row.  Opened by the tool tolPfthdView (right "Pfthd_View"); one
// instance.
// frmyw_Pfthd_Read: 回顾《批发退货单》: one saved wholesale return to read, print or preview, the
// document engine's Read form on the return's row.  Opened from the list and by
// ShowPfthdRead.
#include "documents/engine/docforms.h"

TVRN_DOC_KIND_FORMS(Pfthd, DocEditForm)
