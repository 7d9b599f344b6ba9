#pragma once
// The blocks every settlement kind's row shares, built from the DocKind rows of the
// settlement and of the kind it settles, so that a row names only what its forms
// change: the candidate grid of open documents, the line grid of documents settled,
// the eight totals.  The texts the builders make ("CgjhdQf_Old") are kept for the life
// of the program (DocKeptText).
#include "settlementkind.h"
#include "documents/engine/docblocks.h"
#include "documents/engine/doclinegrid.h"  // DocFormMode
#include "platform/registryfaults.h"
#include <vector>

// A column whose default width differs (by its key): DocColumnWidth of docblocks.h.
using SettlementWidths = std::vector<DocColumnWidth>;

// The candidate grid grd<D>: the marker, number, date, whole amount, paid and owed
// amounts, the hidden id and row state.  The Edit form's shows the paid and owed
// amounts without this settlement (<D><paid>_Old, <D><owed>_Old) and keeps, hidden,
// the stored ones ("…(含本单)").  Captions in the kind's wording (SettlementPaysOf).  A
// width whose key is no column of the grid is a registration fault naming the line of
// the call (a key left from the row the row was copied from).
std::vector<DocLineColumn> SettlementCandidateColumns(const DocKind& settlement, DocFormMode mode, const SettlementWidths& widths = {},
                                                      registryfaults::Where where = registryfaults::Where::Here());

// The line grid grdMx: the marker, the document's number, its open amount when the
// line was added (hidden: New "Y<owed>", Edit "<D><owed>_Old"), the amount settled now
// (the only open cell), what is still owed after it, and the hidden document id and row
// state; the Edit form's also the amount as loaded and the line's id.
std::vector<DocLineColumn> SettlementLineColumns(const DocKind& settlement, DocFormMode mode, const SettlementWidths& widths = {},
                                                 registryfaults::Where where = registryfaults::Where::Here());

// The eight totals in the kind's wording (SettlementPaysOf); "本次结算后尚欠付" and "尚欠付合计" in
// either wording (a row changes them where its form says otherwise).
SettlementTotals SettlementTotalsOf(const DocKind& settlement);
