#pragma once
// The goods splitting ("Spcld") as a row of the document engine: the whole goods broken into its parts (拆零商品)
// with its quantity in a row of its own above the parts, valued at cost; saving moves
// stock in the document's warehouse (the whole goods used up, its parts yielded).
#include "documents/engine/docrow.h"

const DocFormRow& SpcldFormRow();
