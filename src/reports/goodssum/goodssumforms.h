#pragma once
// The goods period summary forms (report tree, MDI children).  Each is its row of the
// goods summary family, registered by its form name; the chosen-master forms read
// menmTjZdxx in Ready.  The variety
// form frmtj_Sphz_Pfxsd (goodssumfilter.h) is a row of the same family.
#include "reports/engine/rptforms.h"
#include "reports/goodssum/goodssumfamily.h"

// Every row of the family, the variety form's last, and the row of a form name (case
// ignored).
const std::vector<const GoodsSumDef*>& GoodsSumDefs();
const GoodsSumDef* FindGoodsSumDef(const QString& strFormName);
