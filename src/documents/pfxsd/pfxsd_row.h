#pragma once
// The wholesale sale ("Pfxsd") as a row of the document engine: sold on account to a
// customer out of one warehouse, at the customer's prices, with cost and profit per line.
#include "documents/engine/docrow.h"

// The sale's row; its collect-now settlement writes TPfxsjsd and TPfxsjsdMx.
const DocFormRow& PfxsdFormRow();
