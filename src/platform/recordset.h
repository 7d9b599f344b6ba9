#pragma once
// Connection and recordset over QtSql, with the members the program's data code
// uses.  A recordset is a client-side snapshot of a query's rows: it can be moved
// through freely, cloned (clones share the rows), filtered, searched and sorted, and
// rows added or changed through it are written back to the table they came from by
// its id column.  An empty result is an empty recordset; failures raise VbError.
#include "largeblocks.h"
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <memory_resource>
#include <unordered_map>
#include <vector>

class QObject;
class QSqlQuery;
struct pg_conn;    // libpq's connection and result
struct pg_result;
class QSqlError;
namespace pgwire {  // Connection's statements on PostgreSQL (pgwire.h)
struct Statement;
struct Sent;
struct ResultFree;
struct AnswerWait;
} // namespace pgwire

enum class DbEngine { None = -1, SQLite = 0, PostgreSQL = 1 };

struct ConnectionSettings {
    DbEngine engine = DbEngine::SQLite;
    QString database;   // SQLite: file path; PostgreSQL: database name
    QString host;       // PostgreSQL
    int port = 5432;    // PostgreSQL
    QString user;       // PostgreSQL; empty: the operating-system user's own role
    QString password;   // PostgreSQL
    int connectTimeoutSeconds = 5;
    bool readOnly = false;  // SQLite: open the file read only
    // SQLite: when the connection ends (the program's end), let SQLite analyse the
    // tables its queries read whose statistics are missing or stale (PRAGMA optimize,
    // on a bounded sample), so that the planner of the next session chooses by them.
    bool optimizeAtEnd = false;
    // SQLite: read the file through a memory map (PRAGMA mmap_size), for a file whose
    // large reports read most of its pages.
    bool mapReads = false;
    // PostgreSQL: the server as the clerk's settings name it, for the words of a wait
    // on it (empty: host and port).
    QString serverName;
    // PostgreSQL: the session's application_name, by which the other sessions of the
    // server tell who it is (letters, digits, '.', '_' and '-' only).
    QString applicationName;
    // The main database's connection, whose clock is the shop's (shopclock.h): on
    // PostgreSQL the server's clock is read with the statements of the session's first
    // round trip, in that round trip (no statement of its own), and again after every
    // opening; on SQLite the shop goes by this computer's clock.
    bool shopClock = false;
};

class Recordset;
using RecordsetPtr = std::shared_ptr<Recordset>;

// How long a statement on the server waits for its answer (network mode).  A dead link
// ends any wait within seconds (pgwire::kDeadLinkSeconds).  A server that keeps the
// link up and answers nothing (its process hung, a proxy that stopped passing) is
// waited out:
//   Save  for kSaveAnswerSeconds in which nothing comes from it; then its session is
//         taken as lost (errnum::kConnectionLost; a COMMIT's outcome unknown,
//         errnum::kCommitUnknown).  The clerk's command of a window (a save, an edit, a
//         delete and the checks it reads before its transaction) and every statement of
//         a write transaction, its BEGIN, COMMIT and ROLLBACK included: whatever a save
//         runs is told within that time.
//   Long  as long as the server works on it: a report over a year of documents, a
//         period opening, the clearing of old documents, an upgrade.
// The statements run while a StatementPatience lives wait as the innermost one says;
// without one, those of a transaction as Save and the others as Long.  Either way the
// window repaints and the cursor says the program waits while an answer is late.
// A Long read outside a transaction, on the program's main thread, is never cut, but
// the clerk is never held by it: once nothing has come from the server for
// kStopOfferSeconds, a small window says that the program waits on the server and
// offers to stop (StopOffer, msgbox.h); stopping cancels the read and raises
// errnum::kReadCancelled, or cuts its session when the server does not answer the
// cancel either and raises errnum::kWaitStopped.  The
// offer comes after a dead link has been found (pgwire::kDeadLinkSeconds, and the
// keepalives' 11 s), so that a dead link is told as one, without an offer before it.
// Qt's driver opens a session waiting inside libpq, with nothing served: its login
// ends by the session's connect_timeout, the statements it runs after the login by
// kSaveAnswerSeconds from the opening's start (Connection::Open); the program's own
// attempt before it (TryConnect) has already found the server answering.
enum class Patience { Save, Long };
inline constexpr int kSaveAnswerSeconds = 30;
inline constexpr int kStopOfferSeconds = 15;
// The offer says what the server may be doing: a session of its own asks the server,
// within this long, what the waiting session does (at work on the read, waiting for
// another session's lock, which is another workstation's save, or nothing).
inline constexpr int kWaitCauseSeconds = 3;
class StatementPatience {
public:
    explicit StatementPatience(Patience patience);
    ~StatementPatience();
    StatementPatience(const StatementPatience&) = delete;
    StatementPatience& operator=(const StatementPatience&) = delete;
    // The innermost one's on this thread, or none.
    static std::optional<Patience> Current();

private:
    Patience m_patience;
    const StatementPatience* m_outer;
};

// Runs `work` once, on `context`'s thread, when its event loop next serves timers
// (none when `context` goes first).  While a statement waits for its answer the
// window repaints and posted calls are served, but no timer is: the work a window
// puts off until the action under way is over (the totals of a push of many lines)
// waits for its end however long the action's statements wait.  QTimer::singleShot
// of no interval is a posted call, and would run within the first wait.
void WhenTimersServed(QObject* context, std::function<void()> work);

// The outcome of one statement run by Connection::Run: its rows, read forward from
// before the first (next() moves to a row and says whether there was one), and the
// number of rows it changed.  It holds its rows itself, so it outlives the
// statement and the next run of the same text.
class StatementResult {
public:
    bool next();
    QVariant value(int column) const;  // the current row's value
    int columnCount() const;
    QString columnName(int column) const;
    int rowCount() const;
    int numRowsAffected() const { return m_affected; }
    bool isSelect() const { return m_select; }

    struct Rows;  // the engine's rows

private:
    friend class Connection;
    std::shared_ptr<const Rows> m_rows;
    int m_pos = -1;
    int m_affected = 0;
    bool m_select = false;
};

// The reading connections a SQLite connection keeps beside it for ReadSideBySide.
class SideReaders;
struct SideReadersDrop {
    void operator()(SideReaders* p) const;
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the connection; raises VbError with the driver's message when it cannot.
    void Open(const ConnectionSettings& settings);
    void Close();
    bool IsOpen() const;
    DbEngine Engine() const { return m_settings.engine; }
    const ConnectionSettings& Settings() const { return m_settings; }
    QSqlDatabase Db() const;
    QString Name() const { return m_name; }

    // Every statement of the program runs through Execute, OpenRecordset, Run or
    // ExecuteCommand, each one round trip to the server.  Values in `params` (one per
    // "?" mark outside quoted texts) are bound, never written into the statement's
    // text: on PostgreSQL they travel beside it, so the text the server may log holds
    // $1, $2 ... and no value.  On SQLite a statement with values is prepared once per
    // connection and kept.
    //
    // Runs one statement; raises VbError on failure.  Returns the affected row count.
    int Execute(const QString& sql, const QVariantList& params = {});
    // Runs `head`, then one `group` per row and `tail`: `group` is a bracketed list of k
    // "?" marks ("(?,?,?)", "(CAST(? AS BIGINT),?)") bound to the next k of `values`,
    // the groups joined by commas.  A multi-row INSERT, or an UPDATE ... FROM (VALUES
    // ...) AS v (whose columns are v.column1, v.column2 ... on both engines), in one
    // statement, or in as few as RowsPerStatement allows.  Nothing runs for no
    // values.  Returns the affected rows, summed; raises VbError on failure.
    int ExecuteValues(const QString& head, const QString& group, const QVariantList& values, const QString& tail = QString());
    // The most values bound to one statement on PostgreSQL: below its 65,535.  On
    // SQLite, where a statement costs no round trip, kMaxSqliteBoundValues: its
    // driver's binding of the k-th value walks the ones before it, so a statement of
    // tens of thousands of values would take seconds to bind.
    static constexpr int kMaxBoundValues = 30000;
    static constexpr int kMaxSqliteBoundValues = 128;
    // Runs a query and returns its rows as a recordset bound to this connection.
    RecordsetPtr OpenRecordset(const QString& sql, const QVariantList& params = {});
    // Runs several queries, each with its own values, and returns each one's rows as
    // OpenRecordset would, in their order: on PostgreSQL in one round trip (all sent in
    // one pipeline), on SQLite one after the other.  For a window's opening, which
    // needs several reads that do not wait on each other.  A failure of any one raises
    // as OpenRecordset would for it (`failedAt`, when given, tells which), and the
    // connection is left ready for its next statement.
    struct Query {
        QString sql;
        QVariantList params;
    };
    std::vector<RecordsetPtr> OpenRecordsets(const std::vector<Query>& queries, size_t* failedAt = nullptr);
    // Runs several statements that give no rows, each with its own values, as Execute
    // runs each one: on PostgreSQL in one round trip (all sent in one pipeline, each
    // text with values kept on the server as Execute keeps it), on SQLite one after
    // the other.  Their affected rows, in order.  A failure of any one raises as
    // Execute would for it, and none after it runs.  For a write too large for one
    // statement's values (ExecuteValues, the writers' multi-row INSERT).
    std::vector<int> ExecuteAll(const std::vector<Query>& statements);
    // Sends `queries` as OpenRecordsets sends them and returns without waiting: a window
    // about to be made sends the reads it opens with, and the server answers while the
    // window is built.  The next OpenRecordsets of the same queries (texts and values)
    // takes those answers; any other statement first reads and drops them.  Nothing is
    // sent on SQLite (no round trips to save), nor inside a transaction (a read that
    // failed there would end it).
    void SendRecordsetsAhead(const std::vector<Query>& queries);
    // Runs one command text exactly as given (the SQL tool's job): a command that
    // gives rows (Qt's isSelect) hands them back as `rows`, any other its affected
    // count.  Raises VbError with the database's text when the command is refused.
    struct CommandResult {
        RecordsetPtr rows;  // null for a command without rows
        int affected = 0;
    };
    CommandResult ExecuteCommand(const QString& sql);
    // Runs one statement and hands back its rows, read forward, or its affected
    // count, without building a recordset: for statements run very often (a posting
    // per line) and batches read a slice at a time.  Raises VbError on failure.
    StatementResult Run(const QString& sql, const QVariantList& params = {});
    // SQLite: runs the statements side by side, the first on this connection and each
    // other one, read only, on a connection of its own to the same file on a thread of
    // its own, and hands back each one's rows (every value as the driver reads it,
    // doubles as doubles).  The embedded engine reads a large report on one core where
    // the server spreads it over its workers; parts of it read at once take the cores
    // the machine has.  The other connections are kept open from one read to the next,
    // so that each has the file's schema and its mapped pages at hand.  They see what
    // is committed only: never for a read that must see this connection's open
    // transaction.  Nothing (and no error) when the engine is not SQLite or any
    // statement fails: the caller then reads the whole its usual way.
    std::optional<std::vector<std::vector<QVariantList>>> ReadSideBySide(const QStringList& statements) const;

    // Every write transaction on the server takes the whole-database gate (a lock held
    // until it ends): shared by the writers, so that they go on side by side, and alone
    // by an operation over the whole database (a period opening, the clearing of old
    // documents, an upgrade), which so waits for the writers at work, keeps every new
    // one waiting until it ends, and reads one moment, whoever saves meanwhile.  A
    // writer that waits longer than the session's lock bound for the gate raises
    // errnum::kWholeDatabaseBusy (so does the operation, when writers held it that long).
    // `firstRead`, when given, is read just after the gate, in the same round trip, and
    // its rows handed back: what the transaction must see as it stands under the gate
    // (the current opening, for a save).  On SQLite, whose writers take turns at the
    // file, the whole-database operation begins IMMEDIATE (the file's write lock taken
    // at once, so that its reads see one moment too).
    enum class Gate { Writer, WholeDatabase };
    RecordsetPtr BeginTrans(Gate gate, const QString& firstRead = QString());
    void BeginTrans() { BeginTrans(Gate::Writer); }
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const { return m_inTransaction; }
    // Whether a statement of this connection waits for its answer with the windows
    // served meanwhile (no other statement may run on it until the answer is in).
    bool Waiting() const { return m_inMeanwhile; }
    // PostgreSQL: a transaction that a statement the server refused has ended there
    // (PostgreSQL refuses every later statement in it and rolls it back at its COMMIT),
    // rolled back on the server now, before the failure's box waits on the clerk: the
    // session then idles outside any transaction, and the server's bound on a session
    // idle inside one (pgwire.h) never ends it under the box.  The transaction stays
    // open here, as it was: its later statements are refused as the server refuses
    // them (nothing of it runs outside it), its COMMIT fails, its rollback ends it
    // without a round trip.  Nothing while the server's transaction is fine or none is
    // open, and on SQLite.
    void LetGoFailedTransaction();
    // Tells one transaction from every other of the process (each BeginTrans of any
    // connection gets a new number), for what may be remembered within one.
    quint64 TransactionSerial() const { return m_transactionSerial; }

    // The last failure's text as the driver reported it.
    QString LastErrorText() const { return m_lastError; }
    // PostgreSQL: whether the session, idle outside a transaction, was ended while the
    // program asked nothing of it (pgwire::EndedWhileIdle); then it is closed to its
    // users (IsOpen) and the driver's words for the end are the last failure's.  False
    // for a session that seems alive, one already known gone, one inside a transaction
    // or with reads sent ahead, and on SQLite.
    bool EndedWhileIdle();
    // PostgreSQL: the server process of the session last opened, kept after the session
    // broke (until the connection is opened again or closed), so that a session
    // whose COMMIT was lost can be ended for certain from another one.  0 otherwise.
    int BackendPid() const { return m_backendPid; }

    // Binds a value the way both engines store it (dates as zero-padded texts,
    // booleans as 0/1, whole doubles as whole numbers).
    static QVariant BindValue(const QVariant& v);

    // For the tests of a server that falls silent: the Save wait of the session open
    // now, in milliseconds instead of kSaveAnswerSeconds (until it is opened again).
    void SetSaveAnswerDeadlineForTests(int milliseconds) { m_saveSilenceMsForTests = milliseconds; }
    // For the tests of a read whose server falls silent: the offer to stop comes after
    // this many milliseconds instead of kStopOfferSeconds, on every connection (0: the
    // usual time again).
    static void SetStopOfferForTests(int milliseconds);
    // For the tests of the offer's words: the look-up of what the read waits for ends
    // after this many milliseconds instead of kWaitCauseSeconds (0: the usual time).
    static void SetWaitCauseBoundForTests(int milliseconds);
    // For the tests of a server that hangs once a session has logged in: the driver's
    // opening of a session ends after this many milliseconds instead of
    // kSaveAnswerSeconds (0: the usual time again).
    static void SetOpeningDeadlineForTests(int milliseconds);
    // Whether the last statement this connection waited for belonged to a write (ran
    // inside a transaction, began or ended one, or wrote outside one; on SQLite, any
    // statement but a read outside a transaction): a session lost under it lost a
    // write, not a read, and a wait refused under it refused a write.
    bool WaitedInWrite() const { return m_waitedInWrite; }
    // SQLite: the place of this connection's last statement among all the process's
    // statements on files (a later one has a higher number): the one that just failed is
    // the latest.  0 before the first.
    quint64 LastStatementSerial() const { return m_statementSerial; }
    // SQLite: how long the statement that failed last on this thread took, in
    // milliseconds of the steady clock: for a file another program or workstation
    // held locked, how long this one waited for it.  -1 before any failure.
    static qint64 LastFileFailureTookMs();

private:
    QString m_name;
    ConnectionSettings m_settings;
    bool m_inTransaction = false;
    bool m_letGo = false;  // the open transaction rolled back on the server (LetGoFailedTransaction)
    quint64 m_transactionSerial = 0;
    QString m_lastError;
    // SQLite: the statements, prepared once and kept.
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> m_prepared;
    static constexpr size_t kMaxPrepared = 512;  // kept statements, at most
    pg_conn* m_pg = nullptr;  // PostgreSQL: libpq's connection under Qt's
    int m_backendPid = 0;
    // PostgreSQL: the statements with values kept on the server, by text, with their names.
    std::unordered_map<QString, QByteArray> m_pgKept;
    quint64 m_pgKeptSerial = 0;
    // PostgreSQL: the kept statements were forgotten inside a transaction that a
    // table changed by another session ended (nothing more runs there until its end):
    // the server gives them up once no transaction is open.
    bool m_pgStale = false;
    void dropStale();
    // PostgreSQL: what SendRecordsetsAhead sent, its answers not read yet.
    struct Ahead;
    std::shared_ptr<Ahead> m_ahead;
    // Reads and drops them: the connection is to run something else.
    void settleAhead();
    // The queries as a pipeline's statements, those with values kept on the server, and
    // their answers read (a kept statement that no longer fits forgotten, and the reads
    // run again as they are).
    // `writes`: statements that give no rows, kept inside a transaction too.
    std::vector<pgwire::Statement> pipelined(const std::vector<Query>& queries, bool writes = false);
    // Forgets those of `statements` that were to be made on the server and were not
    // (`made`, as pgwire::ReadSent tells it; empty: none was).
    void forgetUnmade(const std::vector<pgwire::Statement>& statements, const std::vector<bool>& made);
    std::vector<std::unique_ptr<pg_result, pgwire::ResultFree>> readPipelined(const std::vector<Query>& queries,
                                                                              const std::vector<pgwire::Statement>& statements,
                                                                              const pgwire::Sent& sent, QSqlError* error, size_t* failed,
                                                                              pgwire::AnswerWait& wait);
    // Raises unless the connection can run a statement, and readies it for one.
    void ready();
    // PostgreSQL: how the statement about to run waits for its answer (StatementPatience;
    // `control`: BEGIN, COMMIT or ROLLBACK), the window served meanwhile when it runs on
    // the program's main thread.
    pgwire::AnswerWait answerWait(bool control = false);
    int m_saveSilenceMsForTests = 0;
    bool m_waitedInWrite = false;
    // True while a write statement runs outside a transaction (Execute): what it waits
    // for is a write's too.
    bool m_writing = false;
    struct Writing {
        bool& flag;
        explicit Writing(bool& f) : flag(f) { flag = true; }
        ~Writing() { flag = false; }
        Writing(const Writing&) = delete;
        Writing& operator=(const Writing&) = delete;
    };
    quint64 m_statementSerial = 0;
    qint64 m_statementStartedMs = 0;  // SQLite: when the last statement was begun (SteadyMSecs)
    // SQLite: a statement that writes (or begins or ends a transaction) follows ready().
    void noteWrite()
    {
        if (!m_pg) m_waitedInWrite = true;
    }
    // The words of the offer to stop a wait of `quiet` on this connection's server.
    QString stopOfferText(std::chrono::milliseconds quiet) const;
    // True while the window is served during a wait of this connection: a statement, an
    // opening or a closing of it asked for meanwhile is refused (libpq is in the middle
    // of the one awaited).
    bool m_inMeanwhile = false;
    void refuseWhileWaiting() const;
    // The session cut for the silence of its server (`wait.late`): raised as lost, in
    // words that say so for the log.
    void noteLate(const pgwire::AnswerWait& wait);
    [[noreturn]] void failLate(const pgwire::AnswerWait& wait);
    // SQLite: the readers of ReadSideBySide, each with its connection to the file kept
    // open from one read to the next; they go with this connection.
    mutable std::unique_ptr<SideReaders, SideReadersDrop> m_side;
    QSqlQuery& kept(const QString& sql);
    // PostgreSQL: runs a statement through libpq, with `keep` one kept on the server
    // for its next run; raises VbError on failure.
    std::shared_ptr<pg_result> runPg(const QString& sql, const QVariantList& params, bool keep = false);
    // PostgreSQL, a session of the shop's clock (ConnectionSettings::shopClock): how many
    // more of its round trips may carry a reading of the server's clock, until one reads
    // it well, and the network's part of the best reading so far (-1: none yet).
    int m_clockReadings = 0;
    qint64 m_clockNetwork = -1;
    // Whether the next round trip, of `statements`, is to carry a reading of the clock:
    // only statements that run in a pipeline as they would alone (one statement each).
    bool clockWanted(const std::vector<pgwire::Statement>& statements) const;
    // Runs `statements` in one round trip as pgwire::RunAll does (or SendAll and ReadSent,
    // `made` telling which kept ones were made), the server's clock read before and
    // after them in the same pipeline; the results, `failedAt` and `made` are those of
    // `statements` alone.
    std::vector<std::unique_ptr<pg_result, pgwire::ResultFree>> runClocked(std::vector<pgwire::Statement> statements, QSqlError* error,
                                                                           size_t* failedAt, pgwire::AnswerWait& wait,
                                                                           std::vector<bool>* made = nullptr);
    void forgetKept();
    // Raises the failure `what` of `sql`, with the server's SQLSTATE `state` where it gave
    // one (VbError::State); the second form takes both from the driver's `error`.
    [[noreturn]] void fail(const QString& what, const QString& sql, const QString& state = QString());
    [[noreturn]] void fail(const QSqlError& error, const QString& sql);
    void dropConnection();
    // The rows of an executed query as a recordset bound to this connection.
    RecordsetPtr snapshot(QSqlQuery& q, const QString& sql);
    RecordsetPtr snapshot(const std::shared_ptr<pg_result>& r, const QString& sql);
    template <typename Source>
    RecordsetPtr fill(Source& source, const QString& sql);
    friend class Recordset;
};

// Runs `work` now or, while a statement of `connection` waits for its answer, once
// timers are served (WhenTimersServed).  A wait serves the window system's events: a
// box's focus that leaves as another window comes up or goes tells its handler then,
// in the middle of the statement, where a read of its own would be refused.
void WhenConnectionFree(QObject* context, const Connection* connection, std::function<void()> work);

// How many rows of `width` values one statement takes beside `fixed` other values on
// `engine`: within Connection::kMaxBoundValues on PostgreSQL, within
// Connection::kMaxSqliteBoundValues on SQLite; at least one.  The one rule for every
// statement split by its bound values (ExecuteValues, the writers, the postings).
size_t RowsPerStatement(DbEngine engine, size_t width, size_t fixed = 0);

class FieldRef;

class Recordset : public std::enable_shared_from_this<Recordset> {
public:
    // The codes AbsolutePosition gives off the rows.
    static constexpr int adPosUnknown = -1, adPosBOF = -2, adPosEOF = -3;
    enum EditMode { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2 };

    // A recordset that belongs to no table (for example a parameter set).
    static RecordsetPtr CreateDisconnected(const QStringList& fieldNames);
    // Makes a snapshot's rows the caller's own, for it and its clones: it belongs to no
    // table from now on, so that values set later stay in memory (a report's result
    // given values of its own) instead of being written back.
    void Detach();
    // Sets a value of the current row of a recordset that belongs to no table in place,
    // with no edit to update or cancel (a detached result filled row by row); raises on
    // a recordset of a table.
    void SetDetachedValue(int index, const QVariant& value);

    int RecordCount() const;
    bool EOF_() const;
    bool BOF_() const;
    // EOF_/BOF_ under names that are no C macro.
    bool IsEOF() const { return EOF_(); }
    bool IsBOF() const { return BOF_(); }
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(int rows);
    int AbsolutePosition() const;           // 1-based, or adPosBOF / adPosEOF
    void SetAbsolutePosition(int position); // 1-based
    qint64 Bookmark() const;                // identifies the current row for SetBookmark
    void SetBookmark(qint64 bookmark);

    int FieldCount() const;
    QString FieldName(int index) const;
    int FieldIndex(const QString& name) const;  // -1 when there is no such field
    bool HasField(const QString& name) const { return FieldIndex(name) >= 0; }
    FieldRef Fields(const QString& name);
    FieldRef Fields(int index);
    QVariant Value(const QString& name) const;  // the current row's value; raises when none
    // The current row's value of field `index` as conv::ToText writes it, for filling
    // lists: a SQLite date-time text gives its own text when its day has no change of
    // the clock, without making a local date-time.
    QString FieldText(int index) const;
    void SetValue(const QString& name, const QVariant& value);

    void AddNew();
    void Update();        // writes the added or changed row back; raises on failure
    void CancelUpdate();
    void Delete();        // deletes the current row from its table and from the snapshot
    EditMode GetEditMode() const { return m_edit; }

    RecordsetPtr Clone();

    // Filter criteria: "Field op value [AND|OR ...]", op one of = <> < > <= >= LIKE;
    // texts in '...', dates in #...# or '...'; an empty text removes the filter.
    void SetFilter(const QString& criteria);
    QString Filter() const { return m_filter; }
    // Moves to the first row at or after the current one (or before it, backwards)
    // that meets one criterion "Field op value"; EOF (or BOF) when none does.
    void Find(const QString& criterion, int skipRows = 0, bool forward = true);
    // "Field [ASC|DESC], ..."; an empty text restores the order of the query.
    void SetSort(const QString& sort);
    QString Sort() const { return m_sort; }

    QString Source() const { return m_source; }
    QString TableName() const { return m_data->table; }
    void Close() {}
    Connection* ActiveConnection() const { return m_data->conn; }

private:
    friend class Connection;
    friend class FieldRef;
    struct Row {
        std::pmr::vector<QVariant> values;
        bool deleted = false;
    };
    struct Data {
        // The rows' values come from one growing block that goes with the snapshot:
        // a result is read row by row and freed whole, so one allocation per row
        // would cost more than reading it.
        std::pmr::monotonic_buffer_resource arena{LargeBlocks()};
        Connection* conn = nullptr;
        QString table;
        QStringList names;
        QStringList lowerNames;
        // The rows themselves from the same large blocks: a result's row count is not
        // known before it is read, and each growth of the table asks for the block of
        // the same size the last result of that length gave back.
        std::pmr::vector<Row> rows{LargeBlocks()};
        int deletedCount = 0;
        // SQLite: the columns whose texts may be date-times not yet turned into
        // date-times (empty when none), and per column the last text turned, with its
        // date-time, as rows of one document or day share their dates.
        std::vector<char> dateCols;
        std::vector<std::pair<QString, QDateTime>> lastDates;
        // Per day (Julian day number): whether its local date-times are its texts.
        std::unordered_map<qint64, bool> steadyDays;
        // Per column the numbers FieldText wrote last, with their texts: prices,
        // quantities and amounts of a list take few values, often not row after row.
        struct NumberText {
            int type = 0;
            quint64 bits = 0;
            QString text;
        };
        static constexpr int kNumbersKept = 8;
        struct ColumnNumbers {
            NumberText kept[kNumbersKept];
            int next = 0;  // the entry the next new number replaces
        };
        std::vector<ColumnNumbers> lastNumbers;
        int FieldIndex(const QString& name) const;
    };
    std::shared_ptr<Data> m_data;
    std::vector<int> m_view;   // row indexes in order, after filter and sort
    int m_pos = 0;             // index into m_view; -1 BOF, size() EOF
    EditMode m_edit = adEditNone;
    std::vector<QVariant> m_original;  // the row as read, for an edit in progress
    std::vector<bool> m_changed;
    QString m_filter, m_sort, m_source;

    Recordset() = default;
    int currentRow() const;  // row index or -1
    // A row's value as handed out: a SQLite date-time text read as a date-time, once.
    const QVariant& cell(int row, int col) const;
    void requireCurrent() const;
    void rebuildView();
    void commitPendingEdit();
    bool liveAt(int viewPos) const;
    void writeInsert(Row& row);
    void writeUpdate(Row& row);
    QString keyWhere(const QVariant* values, QVariantList& params) const;  // one value per field
    int keyColumn() const;  // the table's id column among the fields, or -1
    int m_posBeforeAdd = 0;  // where AddNew came from, for CancelUpdate
};

// One field of the current row: read through Value() or the typed readers, written
// by assignment.
class FieldRef {
public:
    FieldRef(Recordset* rs, int col) : m_rs(rs), m_col(col) {}
    QVariant Value() const;
    void SetValue(const QVariant& v);
    FieldRef& operator=(const QVariant& v) { SetValue(v); return *this; }
    QString Name() const;
    bool IsNull() const { return Value().isNull(); }
    double Dbl() const;
    qint64 Lng() const;
    QString Str() const;
    bool Bool() const;
    QDateTime Date() const;

private:
    Recordset* m_rs;
    int m_col;
};
