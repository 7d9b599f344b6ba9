#pragma once
// The goods period summary forms (report tree, MDI children).  Each is its row of the
// goods summary family; the chosen-master forms read menmTjZdxx in Ready.  The variety
// form frmtj_Sphz_Pfxsd (goodssumfilter.h) is a row of the same family.
#include "reports/engine/rptforms.h"
#include "reports/goodssum/goodssumfamily.h"

// Every row of the family, the variety form's last, and the row of a form name (case
// ignored).
const std::vector<const GoodsSumDef*>& GoodsSumDefs();
const GoodsSumDef* FindGoodsSumDef(const QString& strFormName);

// The period forms, by name.
#define TVRN_GOODSSUM_FORMS(X)     \
    X(frmtj_Pfxsd_ZdsdAspHz)       \
    X(frmtj_Pfthd_ZdsdAspHz)       \
    X(frmtj_Cgjhd_ZdsdAspHz)       \
    X(frmtj_Lsxsd_ZdsdAspHz)       \
    X(frmtj_Lsthd_ZdsdAspHz)       \
    X(frmtj_PfLs_ZdsdAspHz)        \
    X(frmtj_Pfxsd_ZdsdZdxxAspHz)   \
    X(frmtj_Cgjhd_ZdsdZdxxAspHz)   \
    X(frmtj_PfLs_ZdsdZdxxAspHz)    \
    X(frmtj_Lsxsd_ZdsdZdxxAspHz)   \
    X(frmtj_Lsthd_ZdsdZdxxAspHz)   \
    X(frmtj_Lssx_ZdsdZdxxAspHz)

#define TVRN_GOODSSUM_FORM(cls) TVRN_RPT_FORM_CLASS(GoodsSumRptFrame, cls)
TVRN_GOODSSUM_FORMS(TVRN_GOODSSUM_FORM)
#undef TVRN_GOODSSUM_FORM
