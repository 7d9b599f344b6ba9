#pragma once
// The purchase receipt ("Cgjhd") as a row of the document engine.
#include "documents/engine/docrow.h"

// The receipt's row; its pay-now settlement writes TCgjhjsd and TCgjhjsdMx.
const DocFormRow& CgjhdFormRow();
