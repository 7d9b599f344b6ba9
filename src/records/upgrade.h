#pragma once
// The upgrade of a local main database file written by an older version of the
// program (schema version 7, 8 or 10) to this version's schema, in place.  Each step
// brings the file one version forward by a fixed list of actions: create a missing
// table (from today's definition, so the file ends as the program expects it), add a
// missing column with its type and default and set it in every row, widen a column,
// and write the version row last.  A network database is never upgraded here.
//
// A step runs in one transaction on a connection of its own: it is done whole or not
// at all, and a failed step leaves the file at the version it began with.  The
// schema of an older version is derived from the same action lists (today's tables
// minus what the later steps create or add), so steps and old schemas cannot drift.
#include "records/tabledef.h"
#include <QString>
#include <functional>
#include <vector>

namespace upgrade {

enum class ActionKind { Start, Open, CreateTable, AddColumn, WidenColumn, WriteVersion };

struct Action {
    ActionKind kind;
    QString table;   // CreateTable, AddColumn, WidenColumn
    QString column;  // AddColumn, WidenColumn
    QString fill;    // AddColumn: the statement that sets the new column in every row
};

// How far an action moves the step bar when done.
int Weight(ActionKind kind);

struct Step {
    QString name;         // "UpdateMdbV7ToV8" ...
    long from = 0;        // the version the step begins with
    long to = 0;          // the version it writes
    QString fullVersion;  // "8.0.1" ...
    std::vector<Action> actions;
    int TotalWeight() const;
    // The statement that writes the version row.
    QString VersionSql() const;
};

// The three steps in their order.
const std::vector<Step>& Steps();
const Step* FindStep(const QString& name);
// The steps a file of the version runs, in order (empty for a version not upgraded).
std::vector<const Step*> StepsFrom(long version);
// Whether a file of the version can be upgraded (7, 8 or 10).
bool IsUpgradableVersion(long version);

// The tables of a main database of schema version `version` as this program made it:
// today's list without the tables and columns that the steps from that version on
// create or add (and without the indexes on those columns).
std::vector<TableDef> MainTableDefsOfVersion(long version);

// The step bar: (value, maximum).
using Progress = std::function<void(int value, int maximum)>;

// Runs a step on the file.  True when every action is done and the version row is
// written.  A failure is reported through ErrHandle (module "mdlDAL", the step's name,
// "strMdbFile" and the path) and everything the step did is rolled back.
bool RunStep(const Step& step, const QString& strMdbFile, const Progress& progress = {});

// A database of this version made before the document headers carried their change
// counter (<Stem>Ver) gets it, 0 in every row, on either engine; the number of
// counters added.  Raises on a failure.  The login's version check runs it, so a file
// upgraded by the steps above and one of an earlier build of this version both get
// them (the steps' lists and their bars stay as they are).  MainTableDefsOfVersion
// keeps the counters: they are no part of any older version's own schema.
int AddMissingChangeCounters(Connection& cnn);

// A database of this version made before the commission rates were kept once per
// salesman and goods item may hold a pair twice, and its index on the pair takes more:
// the rate entered last (the highest id) is kept, the others removed, and the index
// made unique, so that no pair comes twice again.  One transaction, on either engine;
// nothing is done where the index is unique already (every run after the first).  The
// number of rates removed.  Raises on a failure, everything undone.  The login's
// version check runs it beside AddMissingChangeCounters.
int RemoveDuplicateBonusRates(Connection& cnn);
// A database of this version made before a later build added indexes to the table
// list (IndexDef::added) gets them, on either engine; the number created.  On SQLite
// the tables that got one are analysed, so that the planner knows them.  Raises on a
// failure.  On PostgreSQL a table whose fill factor the list sets (TableDef::fillfactor)
// and the database does not gets it for the pages written from then on.  The login's
// version check runs it beside AddMissingChangeCounters.
int AddMissingIndexes(Connection& cnn);

// Existence tests on the step's connection: they read the schema and never report.
bool TableIsExistInMdb(const QString& strTableName, Connection& cnn);
bool FieldIsExistInMdb(const QString& strFieldName, const QString& strTableName, Connection& cnn);

} // namespace upgrade
