#pragma once
// The wholesale return ("Pfthd") as a row of the document engine: goods taken back from
// a customer into one warehouse, each line priced from the customer's last wholesale
// sale of the goods, the whole total owed to the customer until paid.
#include "documents/engine/docrow.h"

// The return's row; its pay-now settlement writes TPfthjsd and TPfthjsdMx.
const DocFormRow& PfthdFormRow();
