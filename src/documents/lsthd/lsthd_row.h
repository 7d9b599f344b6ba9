#pragma once
// The retail return ("Lsthd") as a row of the document engine: goods taken back from a
// customer into one warehouse, each line priced from the customer's last retail sale of
// the goods, refunded by a payment way on a payment date (no amount left owed).
#include "documents/engine/docrow.h"

const DocFormRow& LsthdFormRow();
