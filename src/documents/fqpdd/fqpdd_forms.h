#pragma once
// frmyw_Fqpdd_View: 浏览《分区盘点单》: the list of saved zone stock-takes.  Opened by tolFqpddView
// (right "Fqpdd_View"); one instance.  修改 opens the Edit form for an open one, the Show
// form for a summarised one.
// frmyw_Fqpdd_Read: 回顾《分区盘点单》: one saved zone stock-take to read, print or preview.
// Opened from the list.
#include "documents/engine/docforms.h"

TVRN_DOC_LIST_READ_FORMS(Fqpdd)
