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

// How the rows an unguarded column names go.
enum class UnguardedBecause {
    // Its own rows are deleted together with the row they name, by a statement of each
    // source it lists that deletes from its table by the column (or the whole table).
    DeletedWithTheRow,
    // The row it names is never deleted one by one: only the sources it lists (none,
    // or those that take such rows all at once) delete from that table.
    RowNotDeletedAlone,
};

// A column of the main database that names a row of another table by its id and that
// no delete-check rule guards, with the reason it may stay so.  Its facts are checked:
// `named` against the table the column names (here), and against the sources of src/,
// every statement that deletes from `named` stands in a source of `deletedBy` and,
// where its rows are deleted with that row, each of those sources deletes from
// `table` (tests/source-rules.py, unguarded).
struct UnguardedColumn {
    const char* table;
    const char* column;
    const char* named;      // the table whose row it names
    UnguardedBecause because;
    const char* deletedBy;  // the sources of src/ that delete `named` rows, by spaces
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

// The columns of `table` that name another table's row by its id, as the coverage
// check above reads them (a column ending in that table's id column, a category's
// "<Stem>ParentId", an opening's "<Stem>PreId", a line's package text), each with the
// table it names and that table's id column: those a delete-check rule guards and
// those UnguardedIdColumns() leaves alike (a row "deleted with" the row it names is
// still stored naming it when that row is gone first).  A document's own child row
// naming its header is left out: the document's save writes the header with it.  The
// operator stamps are marked `audit`.  What a writer of the table holds until it
// commits (HoldNamedRows, src/records/master_writers.h), so that a column added to a
// table is held by every writer of it without a word more.
std::vector<GuardedColumn> NamedRowColumns(const QString& table);
