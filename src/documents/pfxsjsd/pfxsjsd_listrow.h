#pragma once
// The wholesale-sale settlement ("Pfxsjsd") as a row of the document engine for its list and Read
// windows: one payment against the customer's wholesale sales it collected.
#include "documents/engine/docrow.h"

const DocFormRow& PfxsjsdListRow();
