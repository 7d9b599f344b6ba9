#pragma once
// Where large, short-lived tables take their memory from: a result of many thousand
// rows, or the columns of a grid showing it.  Such a table is written once from one
// end to the other; in pages of 4 KB each page touched first costs a fault, which
// costs more than filling it.  Blocks of 2 MB and more are therefore aligned to 2 MB
// and offered to the kernel as huge pages; smaller ones come from the usual heap.
#include <memory_resource>

std::pmr::memory_resource* LargeBlocks();
