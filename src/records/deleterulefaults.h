#pragma once
// The delete-check rules (src/data/deletecheckrules.cpp) against the tables they name
// and the kinds whose bills their messages name: the rules sit below the tables, so
// they are checked here, where both are known.
#include "data/deletecheckrules.h"
#include <QStringList>
#include <vector>

// What of the rules disagrees: an id or a guarded pair of another rule, a guarded
// table not guarded by its own id column, a table or column the tables lack, a checked
// column that does not hold the guarded id, a data type not the package text's, a
// message without its count, naming another kind's bill or another table's rows.  One
// text a fault, naming the rule's line and the mend; the build, the start and every
// test program run it over DeleteCheckRules() (registryfaults).
QStringList DeleteCheckRuleFaults(const std::vector<DeleteCheckRule>& rules);

// A column of the main database that names a row of another table by its id and that
// no delete-check rule guards, with the reason it may stay so.
struct UnguardedColumn {
    const char* table;
    const char* column;
    const char* reason;
};
// The columns so left, the short list the rules' coverage is checked against.
const std::vector<UnguardedColumn>& UnguardedIdColumns();

// What of the schema the rules leave open: every column of every main-database table
// that names another table's row by its id (a column ending in that table's id column,
// a category's "<Stem>ParentId", an opening's "<Stem>PreId", a line's package text) is
// guarded by a rule of the table it names, or is a document's own child row naming its
// header (deleted with it), or stands in `left` with its reason.  A column that is none
// of these is told by its table and column, and so is an entry of `left` that names no
// such column or one a rule guards.  Run over DeleteCheckRules() and
// UnguardedIdColumns() by the build, the start and every test program (registryfaults).
QStringList DeleteRuleCoverageFaults(const std::vector<DeleteCheckRule>& rules, const std::vector<UnguardedColumn>& left);
