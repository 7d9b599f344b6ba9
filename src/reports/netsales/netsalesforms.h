#pragma once
// The net-sales, returns and commission forms (report tree, MDI children).  Each is its
// row of the net-sales family, registered by its form name.
#include "reports/engine/rptforms.h"
#include "reports/netsales/netsalesfamily.h"

// Every row, in the family's order, and the row of a form name (case ignored).
const std::vector<const NetSalesDef*>& NetSalesDefs();
const NetSalesDef* FindNetSalesDef(const QString& strFormName);
