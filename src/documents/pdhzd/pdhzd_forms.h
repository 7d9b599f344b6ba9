#pragma once
// frmyw_Pdhzd_View: 浏览《盘点汇总单》: the list of saved stock-take summaries, with the sum of
// their difference amounts and no delete.  Opened by tolPdhzdView and tolPtpddView (right
// "Pdhzd_View").
#include "documents/engine/docforms.h"

TVRN_DOC_FORM_CLASS(DocListForm, frmyw_Pdhzd_View)
