#pragma once
// The wholesale-return settlement ("Pfthjsd") as a row of the document engine for its list and Read
// windows: one payment against the customer's wholesale returns it refunded.
#include "documents/engine/docrow.h"

const DocFormRow& PfthjsdListRow();
