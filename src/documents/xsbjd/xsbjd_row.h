#pragma once
// The sales quotation ("Xsbjd") as a row of the document engine: the prices offered to
// a customer, goods and price alone, each goods once.  Its save writes the quotation
// alone (no quantity, stock, money or remembered price); once saved, 更新客户价目
// makes its stored prices the customer's agreed prices (agreedprices::PushXsbjdPrices).
#include "documents/engine/docrow.h"

// The quotation's row.
const DocFormRow& XsbjdFormRow();
// The button 更新客户价目 on a saved quotation: the push and its outcome told.
void UpdateKhSpPriceOfXsbjd(double dblXsbjdId);
