#pragma once
// The one engine behind every insert and update routine of a main-database table
// (master data and documents alike).  A writer is a thin routine that lists the
// columns it sets, in its order, with their values, and hands them here; the table's
// definition (FindMainTable) tells the id column and its kind.
//
// Insert: the workstation's next sequence of the table, the row's id made from it
// (short or long, as the table's id column says), and one INSERT of the id, the
// listed columns and the audit block (NDate, EDate, NCzyId, ECzyId, NPcNum, EPcNum,
// IdGene).  The column names come from the table's definition (FindMainTable), the
// insert is prepared once per connection, and the sequence is read (GetNewIdGene)
// for the first row of a table in a transaction only: the next rows of the same
// transaction follow the one stored before, so a document of many lines costs about
// its bare inserts.  A sequence below 1 or an id
// of 0 or below raises before anything is stored, and so does every failure after
// it: no row is stored under a bad id.
//
// Update: the row read by its id, the listed columns, then the three E-columns of the
// audit block (EDate, ECzyId, EPcNum), and the store.  A table with a change counter
// (a document header's <Stem>Ver) has it increased by one in the same statement.  Every failure (also an id that
// no row has) is reported under the module "mdlTableUpdate" and the routine's name,
// with empty parameter texts, and gives false; nothing of the row is stored.
//
// Values are stored as given, except: a null text is stored as the empty text, an
// invalid date-time as a missing value, WriterNow() as the present date-time read when
// the column is set, and a column whose value is WriterKeep() is not set at all.  A
// number that is NaN or infinite is refused before anything is stored: the insert
// raises VbError(errnum::kOverflow), the update reports it and gives false.
//
// Neither begins or ends a transaction: they run inside the caller's, and both raise
// VbError(errnum::kNoTransaction) and write nothing when no main-database
// transaction is open (RequireMainTransaction, data/dal.h).
//
// How a save learns that a step failed -- the one way, for every save:
//   every step raises.  Insert writers and stock postings raise on every failure.
//   An update writer reports its own failure (above) and gives false; the save hands
//   that result to RequireStep(), which raises VbError(errnum::kAlreadyReported):
//       MainTransaction t;
//       const double id = TPfxsd_Addnew(...);            // raises on a failure
//       RequireStep(TPfxsd_Update(..., id), "TPfxsd_Update");  // false -> raises
//       AddSpkcSl(...);                                  // raises on a failure
//       t.Commit();
//   The save catches once, around the whole transaction: the guard rolls back, and
//   an error numbered errnum::kAlreadyReported has been told to the operator already.
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include "platform/recordset.h"
#include "records/tabledef.h"
#include <vector>

class Recordset;
class VbError;

// Values with a meaning of their own for the engine.
enum class WriterValue {
    Now,   // the present date-time, read when the column is set
    Keep,  // leave the column as it is (updates only)
};
Q_DECLARE_METATYPE(WriterValue)
inline QVariant WriterNow() { return QVariant::fromValue(WriterValue::Now); }
inline QVariant WriterKeep() { return QVariant::fromValue(WriterValue::Keep); }

// One column a writer sets.
struct WriterCol {
    QString name;
    QVariant value;
    // When given, the value is worked out on the row at the moment the column is set
    // (inside the engine's failure handling), and `value` is not used.
    std::function<QVariant(Recordset&)> compute;

    // Update only: the open amount of a paid/owed pair, RoundNum(total - the amount
    // already settled as stored in `settledColumn`).
    static WriterCol Owed(const QString& owedColumn, double total, const QString& settledColumn);
};
using WriterCols = std::vector<WriterCol>;

// A writer argument as the engine takes it (whole numbers as 64-bit, 16-bit as int).
inline QVariant WriterArg(const QString& v) { return QVariant(v); }
inline QVariant WriterArg(double v) { return QVariant(v); }
inline QVariant WriterArg(long v) { return QVariant(static_cast<qlonglong>(v)); }
inline QVariant WriterArg(int v) { return QVariant(static_cast<qlonglong>(v)); }
inline QVariant WriterArg(short v) { return QVariant(static_cast<int>(v)); }
inline QVariant WriterArg(const QDateTime& v) { return QVariant(v); }

// A column set from the writer argument of the same name.
#define WRITER_COL(arg) WriterCol{QStringLiteral(#arg), WriterArg(arg), {}}

// The present date-time to the second, as every writer stores it.
QDateTime WriterClock();
// Holds WriterClock() at `at` for every thread until called with an invalid date-time
// (the tests pin it to one second: saves of one second must still tell apart).
void PinWriterClock(const QDateTime& at);

// The audit block columns of a table as a routine spells them, in the order an insert
// sets them: NDate, EDate, NCzyId, ECzyId, NPcNum, EPcNum, IdGene.  `smallCzy` spells
// the operator columns <Stem>NczyId / <Stem>EczyId (the same columns: names match
// without regard to case).
QStringList AuditColumns(const QString& table, bool smallCzy = false);
// The three columns an update sets last: EDate, ECzyId, EPcNum.
QStringList EditAuditColumns(const QString& table, bool smallCzy = false);

// Inserts one row into `table`; returns the new id (a short id as a whole double).
// Raises VbError on every failure.
double InsertRecord(const QString& table, const WriterCols& cols);

// Rewrites the row of `table` whose id is `id`; true once stored.  On a failure reports
// through ErrHandle("mdlTableUpdate", routine, "", "") and returns false.  `limitOne`
// reads the row with "... limit 1".
[[nodiscard]] bool UpdateRecord(const QString& table, const QString& routine, double id, const WriterCols& cols,
                                bool limitOne = false);

// The refusal of a change to a row that another workstation deleted meanwhile:
// "该<word>已经被删除（可能是在另一台电脑上），没有保存任何数据。"
QString RowGoneRefusal(const QString& word);
// One statement of the caller's transaction that changes one row of master data or a
// setting (its id in `params`): a refused statement is reported (ErrHandle under
// "mdlTableUpdate" and `routine`) and raises VbError(errnum::kAlreadyReported); a
// statement that changed no row raises VbError(errnum::kRefusal, RowGoneRefusal(word)),
// so the caller rolls back and tells it as it is, never commits it as a change made.
void UpdateRowOrRefuse(const QString& sql, const QVariantList& params, const QString& routine, const QString& word);

// How an update at a version ended.
enum class VersionedUpdate {
    Stored,   // the row had that version and is rewritten, its counter one up
    Changed,  // no row has that id at that version: changed or deleted elsewhere; nothing written
    Failed,   // reported as UpdateRecord reports it; nothing written
};
// UpdateRecord of a row with a change counter (TableDef::ChangeCounter) that must still
// hold `version`: one statement "... where <Stem>Id=? and <Stem>Ver=?", which needs one
// affected row.  Every column's value is given (no WriterCol::compute).
[[nodiscard]] VersionedUpdate UpdateRecordAtVersion(const QString& table, const QString& routine, double id, qint64 version,
                                                    const WriterCols& cols);

// ---- many rows in one statement ----
//
// Over a network every statement waits one round trip, so a save writes its rows with
// one statement per table, whatever its number of lines: a multi-row INSERT, an
// UPDATE … FROM (VALUES …).  A statement is split only where the engine's limit on
// bound values requires it.

// How many rows one statement takes: RowsPerStatement (platform/recordset.h), the
// connection's own rule.
// The rows of a VALUES list: `rows` times "(?,…)" of `types.size()` values.  On
// PostgreSQL the first row casts each value to its type, so that the list's columns
// (column1, column2 … on both engines) have the stored types, not text.
QString ValuesRowsSql(const std::vector<ColType>& types, size_t rows, DbEngine engine);

// Inserts every row of `rows` into `table` as InsertRecord inserts one, in one
// statement (or as few as the bound-value limit allows, sent together in one round
// trip: Connection::ExecuteAll); the new ids in row order.
// Every row names the same columns in the same order.  Raises VbError on every
// failure, and nothing is stored under a bad id.
std::vector<double> InsertRecords(const QString& table, const std::vector<WriterCols>& rows);

// The workstation's largest sequences of `tables` (those this transaction has not read
// yet) read in one statement and kept for the transaction, so that the inserts of a
// save that writes several tables cost no read each (see Insert above).
// `alsoReads`: scalar reads the caller needs at the same point (their bound values in
// `alsoParams`), made in the same statement; their values in order.
QVariantList ReadSequences(const QStringList& tables, const QStringList& alsoReads = {}, const QVariantList& alsoParams = {});
// The first of `count` sequences of `table` for the rows a caller inserts itself on
// connection `c` under the workstation's number plngPcNum (the stock rows): the ones
// after those kept for its transaction, else after the largest stored; they are taken.
double TakeSequences(Connection& c, const QString& table, size_t count);
// Forgets the sequence kept for `table` in `c`'s transaction: a caller that inserted
// under its own read.
void ForgetSequence(const Connection& c, const QString& table);

// One row of UpdateRecordsById: its id and the values of the columns, in their order.
struct WriterRow {
    double id = 0;
    QVariantList values;
};
// Rewrites the rows of `table` with the given ids, each with its own values of
// `columns`, and stamps them as UpdateRecord does (EDate, ECzyId, EPcNum, the change
// counter one up): one UPDATE … FROM (VALUES …) per statement.  The number of rows
// changed; raises VbError when a statement is refused.  The values are checked as an
// update writer's are (a no-number raises before anything is stored).
int UpdateRecordsById(const QString& table, const QStringList& columns, const std::vector<WriterRow>& rows);

// Called with the failure of an insert into `table`: when the database refused the
// row because its id is taken (two workstations making the same ids), raises the
// refusal in the program's words (errnum::kRefusal); otherwise returns, and the caller
// passes the failure on.
void RaiseIfIdTaken(const QString& table, const VbError& failure);

// Raises VbError(errnum::kAlreadyReported) naming `routine` when `stored` is false:
// turns an update writer's reported failure into a raise (see above).
void RequireStep(bool stored, const QString& routine);

// ---- writers whose column lists are kept as data ----

// A writer described by its routine, table and columns; its values come per call, one
// to one with `columns`.
struct WriterDef {
    QString routine;       // "TSp_Addnew", "TSp_Update" ...
    QString table;         // "TSp"
    bool update = false;
    // The columns the routine sets, in its order, as the routine spells them; not the
    // id and not the audit block.
    QStringList columns;
    // The routine spells the audit operator columns <Stem>NczyId / <Stem>EczyId.
    bool smallCzy = false;
    // The update reads its row with "... limit 1".
    bool limitOne = false;
    // An update of master data: the word of its thing ("客户").  An id that no row has
    // (the record deleted at another workstation) is then refused in words,
    // RowGoneRefusal(word), rather than reported as a missing current record.
    QString goneWord{};
};

// The writers of `defs` that set a column their table lacks (or name a table the tables
// lack): one text a writer, naming it, the column and `list` (where the list is built),
// so that the build stops there rather than a save at the writer's unknown column.
QStringList WriterDefFaults(const std::vector<WriterDef>& defs, const QString& list);

// The writer of a list by its routine name, without regard to case; nullptr when the
// list has none.  The list is a function-local static of its module, so the index
// made on the first call stays valid.
const WriterDef* FindWriterIn(const std::vector<WriterDef>& defs, const QString& routine);
// The same for a routine the caller names as its own (a writer of the list): a name the
// list lacks raises VbError naming it, as a table the tables lack does.
const WriterDef& WriterIn(const std::vector<WriterDef>& defs, const QString& routine);

// The columns of `w` paired with `values`; `extra` follows them.  Raises VbError when
// the values do not match the columns one to one.
WriterCols WriterColsOf(const WriterDef& w, const QVariantList& values, const WriterCols& extra = {});

// The engine's insert and update for a writer kept as data; `extra` columns are set
// after the listed ones and before the audit block.
double InsertRecord(const WriterDef& w, const QVariantList& values, const WriterCols& extra = {});
bool UpdateRecord(const WriterDef& w, double id, const QVariantList& values, const WriterCols& extra = {});
