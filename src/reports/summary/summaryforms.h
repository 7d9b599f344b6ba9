#pragma once
// The period summary forms (report tree, MDI children): one row a form, made of the
// groupings (records/summarygroupings.h) and registered by its form name; the
// chosen-master forms read menmTjZdxx in Ready.
#include "reports/engine/rptforms.h"
#include "reports/summary/summaryfamily.h"

// Every row, in the family's order, and the row of a form name (case ignored).
const std::vector<const SummaryDef*>& SummaryDefs();
const SummaryDef* FindSummaryDef(const QString& strFormName);
