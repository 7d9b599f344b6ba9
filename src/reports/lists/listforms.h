#pragma once
// The period list forms (report tree, MDI children).  Each is its row of the list
// family, registered by its form name; the chosen-master forms read menmTjZdxx in Ready.
#include "platform/registryfaults.h"
#include "reports/engine/rptforms.h"
#include "reports/lists/listfamily.h"

// Every row, in the family's order, and the row of a form name (case ignored).
const std::vector<const PeriodListDef*>& PeriodListDefs();
const PeriodListDef* FindPeriodListDef(const QString& strFormName);

// The family's row builders: a row of the goods lines (ListLinesRow) or of the headers
// (ListHeadsRow) of the document kind `code` ("Pfthd"; for the headers also the stem of
// kinds listed as one table, "PfLs"), in the report tree under `folder`, for one chosen
// record of each context in `zdxxs` or for none.  The caption, the columns, the print's
// bill and builder follow from the kind; `where` is the line of the call, which the
// row's messages name.  A row that cannot be built (a code no kind has, a kind the
// statistics print or these lists cannot serve) comes back without a form name, its
// fault noted for the start to report.
PeriodListDef ListLinesRow(const char* form, const char* folder, const char* code, std::vector<long> zdxxs = {},
                           registryfaults::Where where = registryfaults::Where::Here());
PeriodListDef ListHeadsRow(const char* form, const char* folder, const char* code, std::vector<long> zdxxs = {},
                           registryfaults::Where where = registryfaults::Where::Here());
