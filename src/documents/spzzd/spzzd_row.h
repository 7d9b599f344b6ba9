#pragma once
// The goods assembly ("Spzzd") as a row of the document engine: the whole goods built from its parts (组装商品)
// with its quantity in a row of its own above the parts, valued at cost; saving moves
// stock in the document's warehouse (parts used up, the whole goods yielded).
#include "documents/engine/docrow.h"

const DocFormRow& SpzzdFormRow();
