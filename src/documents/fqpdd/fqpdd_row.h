#pragma once
// The zone stock-take ("Fqpdd") as a row of the document engine: the quantities counted
// in one warehouse, each line starting at the goods' book stock there.  It moves no
// stock: a stock-take summary takes the open ones of a warehouse in and closes them
// (state 1 open, 2 summarised); a closed one keeps its content, and only its number,
// salesman, remark and line order change (frmyw_Fqpdd_Show).
#include "documents/engine/docrow.h"

const DocFormRow& FqpddFormRow();
