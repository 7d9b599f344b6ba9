#pragma once
// The warehouse transfer ("Dkd") as a row of the document engine: goods moved from one
// warehouse (调出仓) to another (调入仓), quantities and package texts only, no price,
// cost or partner.  Each line leaves the from-warehouse and enters the to-warehouse;
// the goods totals stay as they are.
#include "documents/engine/docrow.h"

// The transfer's row.
const DocFormRow& DkdFormRow();
// "“调出仓”和“调入仓”不能相同；" when the draft's two warehouses are one, else none.
QStringList DkdWarehouseFaults(const DocDraft& draft);
