#pragma once
// The sales order ("Xsdd") as a row of the document engine: goods a customer orders at
// its category's or agreed prices, with cost and profit, an execution state, a delivery
// date and address.  It moves no stock or money; its lines in state 1 are the open
// quantities the wholesale and retail sales take (OrderLineTarget).
#include "documents/engine/docrow.h"

// The sales order's row.
const DocFormRow& XsddFormRow();
