#pragma once
// The retail sale ("Lsxsd") as a row of the document engine: a counter sale to a
// customer out of one warehouse, priced by the customer's category from the goods'
// retail price, with the receivable, the amount received and the change stored on the
// bill itself (no owed amount, no pay-now).
#include "documents/engine/docrow.h"

// The retail sale's row.
const DocFormRow& LsxsdFormRow();
