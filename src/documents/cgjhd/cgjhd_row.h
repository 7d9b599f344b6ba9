#pragma once
// The purchase receipt ("Cgjhd") as a row of the document engine.
#include "documents/engine/docrow.h"

// The receipt's row; its writers are TCgjhd_Addnew and TCgjhdMx_Addnew.
const DocFormRow& CgjhdFormRow();
