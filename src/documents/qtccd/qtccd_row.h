#pragma once
// The other stock-out ("Qtccd") as a row of the document engine: the stock-in's
// builder (qtjcd/qtjcd_row.h) on the stock-out's tables, reason and texts.
#include "documents/engine/docrow.h"

// The stock-out row.
const DocFormRow& QtccdFormRow();
