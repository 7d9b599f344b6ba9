#pragma once
// The purchase-return settlement ("Cgthjsd") as a row of the document engine for its list and Read
// windows: one payment against the supplier's purchase returns it collected the refund of.
#include "documents/engine/docrow.h"

const DocFormRow& CgthjsdListRow();
