#pragma once
// The period summaries by master: which document kinds are summed per which master
// record (warehouse, customer, salesman ...), written once, below both the summaries
// and the schema.  The summary family makes one form of each grouping
// ("frmtj_<stem>_ZdsdA<master>Hz", and "frmtj_<stem>_ZdsdZdxxA<master>Hz" where the
// documents take a chosen record), and the schema gives each kind's headers an index
// led by the link to each master it is summed by (DocumentTableDefs).
#include "platform/registryfaults.h"
#include <vector>

// One document kind of a grouping: its headers count with their amount column (a
// suffix of the kind's header stem; a kind that keeps cost adds its cost and profit
// totals) under the sign.
struct SumGroupingSource {
    const char* kind;    // "Pfxsd"
    const char* amount;  // "Zje", "Ys"
    int sign = 1;        // -1: subtracted (returns in net purchases)
};

struct SumGrouping {
    const char* stem;                        // the forms' "frmtj_<stem>_Zdsd…"
    std::vector<SumGroupingSource> sources;  // the kinds summed together
    std::vector<const char*> masters;        // the grouping masters' stems, a form each
    // The chosen-record kinds (masters' stems) of the forms for one chosen record; empty:
    // the documents have no such forms.
    std::vector<const char*> chosen;
    // Where the grouping is written: its forms' messages name this line.
    registryfaults::Where where;
};

// A grouping as SumGroupings() writes it, one a line, with the line of the call.
SumGrouping SumGroupingRow(const char* stem, std::vector<SumGroupingSource> sources, std::vector<const char*> masters,
                           std::vector<const char*> chosen, registryfaults::Where where = registryfaults::Where::Here());

// Every grouping, in the order of the family's forms.
const std::vector<SumGrouping>& SumGroupings();

// The header amounts a source adds: its amount and, for a kind that keeps cost, "Cbhj"
// and "Zlr".
std::vector<const char*> SumGroupingAmounts(const SumGroupingSource& source);
