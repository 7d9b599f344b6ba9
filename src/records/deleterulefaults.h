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
