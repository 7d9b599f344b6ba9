#pragma once
// The purchase order ("Cgdd") as a row of the document engine: goods ordered from a
// supplier at its agreed or purchase prices, with an execution state, a delivery date and
// address.  It moves no stock or money; its lines in state 1 are the open quantities the
// receipts take (OrderLineTarget).
#include "documents/engine/docrow.h"

// The purchase order's row.
const DocFormRow& CgddFormRow();
