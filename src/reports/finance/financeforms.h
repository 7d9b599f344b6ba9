#pragma once
// The 14 financial report forms (report tree, MDI children): twelve statements and
// settlement-status forms, each its row of the statement rows, and the asset summary
// and the receipts and payments summary, rows of the money items.
#include "reports/engine/rptforms.h"
#include "reports/finance/financefamily.h"

// Every row, in the order below, and the row of a form name (case ignored).
const std::vector<const StatementDef*>& StatementDefs();
const StatementDef* FindStatementDef(const QString& strFormName);
const std::vector<const MoneyItemsDef*>& MoneyItemsDefs();
const MoneyItemsDef* FindMoneyItemsDef(const QString& strFormName);

#define TVRN_STATEMENT_FORMS(X)             \
    X(frmtj_Cwbb_Khdzb_TjPfxsd)             \
    X(frmtj_Cwbb_Khdzb_TjPfthd)             \
    X(frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd)      \
    X(frmtj_Cwbb_Gysdzb_TjCgjhd)            \
    X(frmtj_Cwbb_Gysdzb_TjCgthd)            \
    X(frmtj_Cwbb_Gysdzb_LhtjCgjhdCgthd)     \
    X(frmtj_Cwbb_Jsqk_TjPfxsd)              \
    X(frmtj_Cwbb_Jsqk_TjPfthd)              \
    X(frmtj_Cwbb_Jsqk_TjCgjhd)              \
    X(frmtj_Cwbb_Jsqk_TjCgthd)              \
    X(frmtj_Cwbb_Khdzmxb_TjPfxsd)           \
    X(frmtj_Cwbb_Khdzmxb_LhtjPfxsdPfthd)

#define TVRN_MONEYITEMS_FORMS(X) \
    X(frmtj_Cwbb_Zczb)           \
    X(frmtj_Cwbb_ZdsdSfkqkHztj)

#define TVRN_STATEMENT_FORM(cls) TVRN_RPT_FORM_CLASS(StatementRptFrame, cls)
TVRN_STATEMENT_FORMS(TVRN_STATEMENT_FORM)
#undef TVRN_STATEMENT_FORM
#define TVRN_MONEYITEMS_FORM(cls) TVRN_RPT_FORM_CLASS(MoneyItemsRptFrame, cls)
TVRN_MONEYITEMS_FORMS(TVRN_MONEYITEMS_FORM)
#undef TVRN_MONEYITEMS_FORM
