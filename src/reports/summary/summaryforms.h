#pragma once
// The period summary forms (report tree, MDI children): one row a form, made of the
// groupings (records/summarygroupings.h) and registered by its form name; the
// chosen-master forms read menmTjZdxx in Ready.
#include "reports/engine/rptforms.h"
#include "records/summarygroupings.h"
#include "reports/summary/summaryfamily.h"

// Every row, in the family's order, and the row of a form name (case ignored).
const std::vector<const SummaryDef*>& SummaryDefs();
const SummaryDef* FindSummaryDef(const QString& strFormName);

// The rows of one grouping: one form by each master ("frmtj_<stem>_ZdsdA<master>Hz")
// and, where the documents take a chosen record, one by each master for it
// ("frmtj_<stem>_ZdsdZdxxA<master>Hz") with the grouping's contexts; their print from
// the grouping's stem.  A row that cannot be built comes back without a form name, and
// a grouping without a folder or with an unknown master gives none; each fault is
// noted with the grouping's line.
std::vector<SummaryDef> SummaryRowsOf(const SumGrouping& g);
// Whether the documents of `stem` have a report-tree folder for their summaries
// (kSumDocs): a grouping of a stem without one is a fault.
bool SummaryHasFolder(const QString& stem);
