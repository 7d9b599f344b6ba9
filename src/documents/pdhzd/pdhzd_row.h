#pragma once
// The stock-take summary ("Pdhzd") as a row of the document engine: one warehouse's
// zone stock-takes summed, the goods nobody counted added, and each goods' stock set to
// its count by its difference (the lines' leg posts every difference, 0 included).
// It is made by its wizard (frmyw_Pdhzd_New) through SaveNewDocument, never deleted, and
// only its number, salesman, remark and line order change afterwards.
#include "documents/engine/docrow.h"

const DocFormRow& PdhzdFormRow();
// The result's columns (grdMx of the wizard, the Read and Edit forms).
std::vector<DocLineColumn> PdhzdResultColumns();
