#pragma once
// The purchase return ("Cgthd") as a row of the document engine: goods sent back to one
// supplier out of one warehouse, each line priced from the supplier's last receipt of
// the goods, the whole total owed by the supplier until refunded.
#include "documents/engine/docrow.h"

// The return's row; its refund-now settlement writes TCgthjsd and TCgthjsdMx.
const DocFormRow& CgthdFormRow();
