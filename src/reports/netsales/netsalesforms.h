#pragma once
// The eight net-sales, returns and commission forms (report tree, MDI children).  Each
// is its row of the net-sales family.
#include "reports/engine/rptforms.h"
#include "reports/netsales/netsalesfamily.h"

// Every row, in the order below, and the row of a form name (case ignored).
const std::vector<const NetSalesDef*>& NetSalesDefs();
const NetSalesDef* FindNetSalesDef(const QString& strFormName);

#define TVRN_NETSALES_FORMS(X) \
    X(frmtj_Pfsx_AspHz)        \
    X(frmtj_Lssx_AspHz)        \
    X(frmtj_Pfsx_AkhHz)        \
    X(frmtj_Lssx_AkhHz)        \
    X(frmtj_Pfthd_AkhHz)       \
    X(frmtj_Pfsx_AsplbHz)      \
    X(frmtj_Lsxsd_YwyTc_ASpHz) \
    X(frmtj_Lsxsd_YwyTc_SpTcMx)

#define TVRN_NETSALES_FORM(cls) TVRN_RPT_FORM_CLASS(NetSalesRptFrame, cls)
TVRN_NETSALES_FORMS(TVRN_NETSALES_FORM)
#undef TVRN_NETSALES_FORM
