#pragma once
// The build's check of the report rows' statements: each family hands over the
// statements its rows run (its query builder on neutral criteria: once per accepted
// context and once per sort entry), and the folder maker prepares every one of them on
// the tables of a new main database.  SQLite's prepare sees a table or column a row
// reads and the tables lack (a cost column of a kind that keeps none, a misspelt
// suffix), so such a row stops the build with its own line instead of failing at its
// first "统计" with the engine's raw message.
#include "reports/engine/rptquery.h"
#include "reports/engine/rptunion.h"
#include <functional>
#include <vector>

// One statement a row runs: the row, the context it stands for (its part, "Zdkh";
// empty: none) and the text.
struct RptRowStatement {
    const ReportDef* row = nullptr;
    QString context;
    QString sql;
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

// Every statement the families hand over, prepared on an empty main database made of
// the table list (SQLite, in memory): one text a row and error, naming the row's own
// line, the context, the engine's words (which name the missing table or column) and
// where to mend it.  Empty when every statement prepares.
QStringList RptStatementFaults();
// The same for the statements given (a test's own rows).
QStringList RptStatementFaults(const std::vector<RptRowStatement>& statements);
