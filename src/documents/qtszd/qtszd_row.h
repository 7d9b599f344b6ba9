#pragma once
// Other income and expense ("Qtszd") as a row of the document engine: one signed sum of
// money against an income or expense item, without lines, stock or opening-date rule.
// A positive amount is income, a negative one an expense; the cash figures add it as
// it stands.
#include "documents/engine/docrow.h"

// The other income and expense row.
const DocFormRow& QtszdFormRow();
