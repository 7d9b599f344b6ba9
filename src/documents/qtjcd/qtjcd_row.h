#pragma once
// The other stock-in ("Qtjcd") and stock-out ("Qtccd") documents as rows of the
// document engine, made by one builder: goods booked into or out of one warehouse for a
// reason, each line valued at the goods' cost price, without partner or price rule.
#include "documents/engine/docrow.h"

// The stock-in row.
const DocFormRow& QtjcdFormRow();
// The row of either kind: "Qtjcd" or "Qtccd".
DocFormRow OtherStockFormRow(const char* code);
