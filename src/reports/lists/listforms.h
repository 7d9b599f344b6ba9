#pragma once
// The 13 period list forms (report tree, MDI children).  Each is its row of the list
// family; the chosen-master forms read menmTjZdxx in Ready.
#include "reports/engine/rptforms.h"
#include "reports/lists/listfamily.h"

// Every row, in the order below, and the row of a form name (case ignored).
const std::vector<const PeriodListDef*>& PeriodListDefs();
const PeriodListDef* FindPeriodListDef(const QString& strFormName);

// The forms, by name.
#define TVRN_LIST_FORMS(X)            \
    X(frmtj_Pfxsd_ZdsdLlspmx)         \
    X(frmtj_Lsxsd_ZdsdLlspmx)         \
    X(frmtj_Cgjhd_ZdsdLlspmx)         \
    X(frmtj_Pfxsd_ZdsdZdxxLlspmx)     \
    X(frmtj_Lsxsd_ZdsdZdxxLlspmx)     \
    X(frmtj_Cgjhd_ZdsdZdxxLlspmx)     \
    X(frmtj_Pfxsd_ZdsdLlywls)         \
    X(frmtj_Lsxsd_ZdsdLlywls)         \
    X(frmtj_PfLs_ZdsdLlywls)          \
    X(frmtj_Pfxsd_ZdsdZdxxLlywls)     \
    X(frmtj_Lsxsd_ZdsdZdxxLlywls)     \
    X(frmtj_PfLs_ZdsdZdxxLlywls)      \
    X(frmtj_Qtszd_ZdsdLlmx)

#define TVRN_LIST_FORM(cls) TVRN_RPT_FORM_CLASS(PeriodListRptFrame, cls)
TVRN_LIST_FORMS(TVRN_LIST_FORM)
#undef TVRN_LIST_FORM
