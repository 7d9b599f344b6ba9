#pragma once
// The delete-check rules: for each deletable table and id column, the tables and
// columns that may still refer to a row, with the line shown when they do.  Kept in
// TCheckBeforeDel and rewritten from the fixed list below at every start.
#include "platform/recordset.h"
#include "platform/registryfaults.h"
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

struct DeleteCheckRule {
    long id;
    const char* deleteTable;  // the guarded table
    const char* deleteCol;    // its id column
    const char* checkTable;   // a table that may refer to it
    const char* checkCol;     // the referring column
    const char* message;      // UTF-8, without the leading blanks; may hold "[Recordcount]"
    int dataType;             // 0: the column holds the id; 1: a package text naming the id
    // The line the rule is written on, which the build's check of the rules names
    // (DeleteCheckRuleFaults, src/records/deleterulefaults.h): given by its builder
    // (RuleRow, registryfaults::Placed).
    registryfaults::Where where = {};
};

// Every rule, each beside the other rules of its guarded table.
const std::vector<DeleteCheckRule>& DeleteCheckRules();

// A column of a table that names a row the rules guard: a write that stores a value in
// it names that row, and must not store it once the row is deleted.
struct GuardedColumn {
    QString column;    // the naming column ("PfxsdYwyId")
    QString table;     // the guarded table ("TYwy")
    QString idColumn;  // its id column ("YwyId")
    int dataType = 0;  // the rule's: 1 a package text naming ids
    bool audit = false;  // the table's own operator stamp (<Stem>NCzyId, <Stem>ECzyId)
};
// The columns of `table` (letter case aside) that a rule finds uses in, one per column,
// in the list's order.
std::vector<GuardedColumn> GuardedColumns(const QString& table);
// The ids a value of such a column names: the id itself, or each id of a package text
// ("7*2+8*2"); none for an id of 0 or less.
std::vector<long> GuardedIds(const GuardedColumn& column, const QString& value);
// A read, for a statement a write sends anyway, of whether row `idColumn`=? of `table`
// is still there: 1, or 0 when it is gone.  On PostgreSQL the row is held against its
// delete until the transaction ends (SqlForKeyShare): the delete's lock of the row
// (LockAndCheckBeforeDel) waits for the write and then counts what it stored, and a
// write that waited for a delete reads the row gone; other writes of the row's other
// columns do not wait.  On SQLite the writers take turns at the file already.
// With `ids` above 1, the same of that many rows (idColumn IN (?, …)): how many are there.
QString HeldRowRead(const QString& table, const QString& idColumn, int ids = 1);
// The same of one row whose id is written in instead of "?": for the statement of a
// transaction's BEGIN, which carries no bound values (the session operator's own id).
QString HeldRowReadOf(const QString& table, const QString& idColumn, qlonglong id);
// The refusal of a write that names a master deleted since it was chosen (at another
// workstation, or in another window): "“供应商”已经被删除，请重新选择；".
QString MasterGoneFault(const QString& label);

// Writes every rule of the list into TCheckBeforeDel (adding missing ones, folding
// duplicates, restoring messages and data types) in one transaction that is rolled
// back whole when any rule cannot be written.  Rules not in the list stay.  True
// when all rules were written.
bool RefreshTCheckBeforeDel();

// Writes one rule into the open recordset of the whole table.  The id is written
// only in network mode and only for an added rule (the next free id when the list's
// id is taken by a rule of another version); in local mode the database numbers it.
// Raises VbError when the row cannot be written.
void SaveTCheckBeforeDelRow(Recordset& rs, long CheckBeforeDelId, const QString& CheckBeforeDelDeleteTableName,
                            const QString& CheckBeforeDelDeleteColName, const QString& CheckBeforeDelCheckTableName,
                            const QString& CheckBeforeDelCheckColName, const QString& CheckBeforeDelMessage,
                            int CheckBeforeDelCheckColDataType);

// A master row a write is about to name, with what a refusal calls it.
struct NamedMaster {
    QString table;     // "TGys"
    QString idColumn;  // "GysId"
    long id = 0;
    QString label;     // "主供应商"
};

// The masters of `masters` (ids of 0 or less left out, one read per row) as reads for a
// statement the write sends anyway (HeldRowRead, appended to `reads` and `params`),
// in the order of `held`, which gets the masters read.
void AddHeldMasterReads(const std::vector<NamedMaster>& masters, std::vector<NamedMaster>& held, QStringList& reads,
                        QVariantList& params);

// The fault of each master of `held` whose read (`counts`, in the same order) found it
// gone, each label once.
QStringList GoneMasterFaultsOf(const std::vector<NamedMaster>& held, const QVariantList& counts);

// The faults of the masters of `masters` that are gone, read in one statement inside the
// write's transaction and held against their delete until it ends (HeldRowRead); none
// when every one is there.  For writes that send no statement the reads can join.
// Raises when the read fails (reported already).
QStringList GoneMasterFaults(const std::vector<NamedMaster>& masters);
