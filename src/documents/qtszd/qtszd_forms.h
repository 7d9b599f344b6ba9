#pragma once
// frmyw_Qtszd_New: 新增《其他收支》: the New form of other income and expense, the engine's New
// form on the Qtszd row, its buttons along the top.  Opened by OpenQtszdNew (tolQtszdNew,
// right "Qtszd_New").
// frmyw_Qtszd_Edit: 修改《其他收支》: changes every field of one saved income or expense; opened
// from the list.
// frmyw_Qtszd_View: 浏览《其他收支单》: the list of saved income and expense with the amounts' sum.
// Opened by the tool tolQtszdView (right "Qtszd_View"); one instance.
// frmyw_Qtszd_Read: 回顾《其他收支》: one saved income or expense to read, print or preview;
// opened from the list.
#include "documents/engine/docforms.h"

TVRN_DOC_KIND_FORMS(Qtszd, DocEditForm)
