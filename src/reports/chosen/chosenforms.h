#pragma once
// The chosen-goods forms (report tree, MDI children): summaries by master and document
// histories.  Each is its row of the chosen-goods family, registered by its form name.
#include "reports/chosen/chosenfamily.h"
#include "reports/engine/rptforms.h"

// Every row, in the family's order, and the row of a form name (case ignored).
const std::vector<const ChosenGoodsDef*>& ChosenGoodsDefs();
const ChosenGoodsDef* FindChosenGoodsDef(const QString& strFormName);
// The statements a row runs, for the build's check (RptStatementFaults): its query on
// neutral criteria, once per sort entry.
std::vector<RptRowStatement> ChosenGoodsStatements(const ChosenGoodsDef& d);
