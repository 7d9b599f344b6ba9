#pragma once
// The period list forms (report tree, MDI children).  Each is its row of the list
// family, registered by its form name; the chosen-master forms read menmTjZdxx in Ready.
#include "reports/engine/rptforms.h"
#include "reports/lists/listfamily.h"

// Every row, in the family's order, and the row of a form name (case ignored).
const std::vector<const PeriodListDef*>& PeriodListDefs();
const PeriodListDef* FindPeriodListDef(const QString& strFormName);
