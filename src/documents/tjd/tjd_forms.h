#pragma once
// frmyw_Tjd_New: 新增《调价单》: the New form of the price adjustment, the engine's New form on
// the Tjd row.  Opened by OpenTjdNew (tolTjdNew, right "Tjd_New").
// frmyw_Tjd_Edit: 修改《调价单》: changes the header of one saved price adjustment (number,
// effective date, reason, salesman, remark), its lines shown as stored; opened from the
// list.
// frmyw_Tjd_View: 浏览《调价单》: the list of saved price adjustments, without delete.  Opened by
// the tool tolTjdView (right "Tjd_View"); one instance.
// frmyw_Tjd_Read: 回顾《调价单》: one saved price adjustment, read-only; opened from the list.
#include "documents/engine/docforms.h"

TVRN_DOC_KIND_FORMS(Tjd, DocHeaderEditForm)
