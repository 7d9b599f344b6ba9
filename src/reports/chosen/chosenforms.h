#pragma once
// The 20 chosen-goods forms (report tree, MDI children): 14 summaries by master and 6
// document histories.  Each is its row of the chosen-goods family.
#include "reports/chosen/chosenfamily.h"
#include "reports/engine/rptforms.h"

// Every row, in the order below, and the row of a form name (case ignored).
const std::vector<const ChosenGoodsDef*>& ChosenGoodsDefs();
const ChosenGoodsDef* FindChosenGoodsDef(const QString& strFormName);

// The forms, by name.
#define TVRN_CHOSEN_FORMS(X) \
    X(frmtj_Pfxsd_ZdsdZdspAkhHz) \
    X(frmtj_Pfxsd_ZdsdZdspAywyHz) \
    X(frmtj_Pfxsd_ZdsdZdspAyhfsHz) \
    X(frmtj_Pfxsd_ZdsdZdspAjsfsHz) \
    X(frmtj_Pfxsd_ZdsdZdspAckHz) \
    X(frmtj_PfLs_ZdsdZdspAkhHz) \
    X(frmtj_PfLs_ZdsdZdspAckHz) \
    X(frmtj_PfLs_ZdsdZdspAywyHz) \
    X(frmtj_PfLs_ZdsdZdspAyhfsHz) \
    X(frmtj_Lsxsd_ZdsdZdspAckHz) \
    X(frmtj_Lsxsd_ZdsdZdspAkhHz) \
    X(frmtj_Lsxsd_ZdsdZdspAyhfsHz) \
    X(frmtj_Lsxsd_ZdsdZdspAywyHz) \
    X(frmtj_Lsxsd_ZdsdZdspAzffsHz) \
    X(frmtj_Pfxsd_ZdsdZdspLlywls) \
    X(frmtj_Lsxsd_ZdsdZdspLlywls) \
    X(frmtj_PfLs_ZdsdZdspLlywls) \
    X(frmtj_Cgjhd_ZdsdZdspLlywls) \
    X(frmtj_Cgthd_ZdsdZdspLlywls) \
    X(frmtj_Cgsj_ZdsdZdspLlywls)

#define TVRN_CHOSEN_FORM(cls) TVRN_RPT_FORM_CLASS(ChosenGoodsRptFrame, cls)
TVRN_CHOSEN_FORMS(TVRN_CHOSEN_FORM)
#undef TVRN_CHOSEN_FORM
