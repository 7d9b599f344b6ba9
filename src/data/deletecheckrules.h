#pragma once
// The delete-check rules: for each deletable table and id column, the tables and
// columns that may still refer to a row, with the line shown when they do.  Kept in
// TCheckBeforeDel and rewritten from the fixed list below at every start.
#include "platform/recordset.h"
#include "platform/registryfaults.h"
#include <QString>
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
