#pragma once
// The purchase-receipt settlement ("Cgjhjsd") as a row of the document engine for its list and Read
// windows: one payment against the supplier's purchase receipts it paid down.
#include "documents/engine/docrow.h"

const DocFormRow& CgjhjsdListRow();
