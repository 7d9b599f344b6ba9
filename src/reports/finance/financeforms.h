#pragma once
// The financial report forms (report tree, MDI children): the statements and
// settlement-status forms, each its row of the statement rows, and the asset summary
// and the receipts and payments summary, rows of the money items; each registered by
// its form name.
#include "reports/engine/rptforms.h"
#include "reports/finance/financefamily.h"

// Every row, in the family's order, and the row of a form name (case ignored).
const std::vector<const StatementDef*>& StatementDefs();
const StatementDef* FindStatementDef(const QString& strFormName);
const std::vector<const MoneyItemsDef*>& MoneyItemsDefs();
const MoneyItemsDef* FindMoneyItemsDef(const QString& strFormName);
