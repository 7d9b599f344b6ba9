#pragma once
// A system table kept equal to a fixed list of the program (the rights tree, the
// delete-check rules), rewritten at every start: on a network server each statement
// is a round trip, so the whole list is written in a few statements, however long it
// is.
#include "platform/recordset.h"
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <set>
#include <vector>

struct ListTable {
    QString table;
    QString idColumn;
    QString idType;          // its SQL type, for the values list ("BIGINT", "INTEGER")
    QStringList keyColumns;  // the texts that find an entry's row, without regard to case
    QStringList setColumns;  // what every entry writes on its row
    QStringList setTypes;    // their SQL types ("BIGINT", "INTEGER", "TEXT")
};

struct ListEntry {
    QStringList key;    // one text per key column, as stored
    QVariantList set;   // one value per set column
};

// True when the table (`rs`: every row) holds the list already: each entry's key
// matches one row and that row holds the entry's values, and, with `nothingElse`, no
// other row is there.  Nothing needs writing then.
bool ListIsStored(Recordset& rs, const ListTable& t, const std::vector<ListEntry>& entries, bool nothingElse);

// Folds the table's rows (`rs`: every row, in the table's order) onto `entries`: per
// entry the first row whose key matches is kept and given the entry's values, the
// other rows that match are deleted, and an entry without a row is added with its key
// and values.  Rows no entry matches stay.  `newId` gives an added entry's id from the
// ids taken so far (the table's and those given before), or a null value when the
// database numbers the row.  At most four statements; raises VbError on failure.
void FoldOntoList(Connection& c, Recordset& rs, const ListTable& t, const std::vector<ListEntry>& entries,
                  const std::function<QVariant(size_t entry, const std::set<qint64>& taken)>& newId);
