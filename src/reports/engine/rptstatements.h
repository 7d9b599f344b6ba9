#pragma once
// The build's check of the report rows' statements: each family hands over the
// statements its rows run (its query builder on neutral criteria: once per accepted
// context and once per sort entry), and the folder maker prepares every one of them on
// the tables of a new main database.  SQLite's prepare sees a table or column a row
// reads and the tables lack (a cost column of a kind that keeps none, a misspelt
// suffix), so such a row stops the build with its own line instead of failing at its
// first "统计" with the engine's raw message.
#include "platform/registryfaults.h"
#include "reports/engine/rptquery.h"
#include "reports/engine/rptunion.h"
#include <functional>
#include <vector>

// One statement a row runs: the row, the context it stands for (its part, "Zdkh";
// empty: none), the text and its bound values, and the sort entry it orders by (its
// index in the row's sorts, and whether by the entry's one-warehouse column).
struct RptRowStatement {
    const ReportDef* row = nullptr;
    QString context;
    QString sql;
    QVariantList params = {};
    int sortIndex = 0;
    bool oneCk = false;
    // The line of the item the statement sums, for a row that sums each item of a
    // table of its own in a statement of its own (the receipts and payments): its
    // result is one figure of the row's, not the row's columns, so only whether it runs
    // is checked, and a statement that does not is told at this line.
    registryfaults::Where item = {};
};

// The statements of one row: `build` made once per accepted context (0 for a row
// without) with the first sort, then once per further sort entry (and its one-warehouse
// column, where it has one) with the first context.
std::vector<RptRowStatement> RptRowRuns(const ReportDef& def,
                                        const std::function<RptQuery(const RptLimitSort& ls, long zdxx)>& build);

// The neutral criteria of a check run: a period, the chosen record of `zdxx` with the
// id 1 (none for 0), and `ls`.
void RptCheckCriteria(RptPeriodCriteria& c, const RptLimitSort& ls, long zdxx);
QDateTime RptCheckDateA();
QDateTime RptCheckDateB();

// Adds a family's statements (called when the check runs); true, so that it can
// initialise a static.
bool AddRptStatementSource(std::function<std::vector<RptRowStatement>()> source);

// Every statement the families hand over, run on an empty main database made of the
// table list (SQLite, in memory), and the row held against what its statements give:
// one text a slip, each naming the line to mend and how.
//  - a statement that does not run while another of the row does: the sort entry it
//    orders by, at the entry's own line (RptSort::where);
//  - a sort entry, a shown data column or a total naming a column the row's result does
//    not have (what its kinds' tables do not fill: a cost column of a kind that keeps
//    none), at the column's line and the row's;
//  - a row none of whose statements runs: the row's line, the context and the engine's
//    words (which name the missing table or column);
//  - an item's statement that does not run: the item's line and the engine's words.
// Empty when every row gives what it shows.
QStringList RptStatementFaults();
// The same for the statements given (a test's own rows).
QStringList RptStatementFaults(const std::vector<RptRowStatement>& statements);
