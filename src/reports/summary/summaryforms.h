#pragma once
// The 32 period summary forms (report tree, MDI children).  Each is its row of the
// summary family; the chosen-master forms read menmTjZdxx in Ready.
#include "reports/engine/rptforms.h"
#include "reports/summary/summaryfamily.h"

// Every row, in the order below, and the row of a form name (case ignored).
const std::vector<const SummaryDef*>& SummaryDefs();
const SummaryDef* FindSummaryDef(const QString& strFormName);

// The forms, by name.
#define TVRN_SUMMARY_FORMS(X) \
    X(frmtj_Pfxsd_ZdsdAckHz) \
    X(frmtj_Pfxsd_ZdsdAjsfsHz) \
    X(frmtj_Pfxsd_ZdsdAkhHz) \
    X(frmtj_Pfxsd_ZdsdAyhfsHz) \
    X(frmtj_Pfxsd_ZdsdAywyHz) \
    X(frmtj_Pfxsd_ZdsdZdxxAckHz) \
    X(frmtj_Pfxsd_ZdsdZdxxAjsfsHz) \
    X(frmtj_Pfxsd_ZdsdZdxxAkhHz) \
    X(frmtj_Pfxsd_ZdsdZdxxAyhfsHz) \
    X(frmtj_Pfxsd_ZdsdZdxxAywyHz) \
    X(frmtj_Lsxsd_ZdsdAckHz) \
    X(frmtj_Lsxsd_ZdsdAkhHz) \
    X(frmtj_Lsxsd_ZdsdAyhfsHz) \
    X(frmtj_Lsxsd_ZdsdAywyHz) \
    X(frmtj_Lsxsd_ZdsdAzffsHz) \
    X(frmtj_Lsxsd_ZdsdZdxxAckHz) \
    X(frmtj_Lsxsd_ZdsdZdxxAkhHz) \
    X(frmtj_Lsxsd_ZdsdZdxxAyhfsHz) \
    X(frmtj_Lsxsd_ZdsdZdxxAywyHz) \
    X(frmtj_Lsxsd_ZdsdZdxxAzffsHz) \
    X(frmtj_PfLs_ZdsdAckHz) \
    X(frmtj_PfLs_ZdsdAkhHz) \
    X(frmtj_PfLs_ZdsdAyhfsHz) \
    X(frmtj_PfLs_ZdsdAywyHz) \
    X(frmtj_PfLs_ZdsdZdxxAckHz) \
    X(frmtj_PfLs_ZdsdZdxxAkhHz) \
    X(frmtj_PfLs_ZdsdZdxxAyhfsHz) \
    X(frmtj_PfLs_ZdsdZdxxAywyHz) \
    X(frmtj_Cgjhd_ZdsdAckHz) \
    X(frmtj_Cgthd_ZdsdAckHz) \
    X(frmtj_Cgsj_ZdsdAckHz) \
    X(frmtj_Qtszd_ZdsdAszxmHz)

#define TVRN_SUMMARY_FORM(cls) TVRN_RPT_FORM_CLASS(SummaryRptFrame, cls)
TVRN_SUMMARY_FORMS(TVRN_SUMMARY_FORM)
#undef TVRN_SUMMARY_FORM
