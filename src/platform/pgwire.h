#pragma once
// Statements on a PostgreSQL connection through libpq itself, for Connection.
//
// Qt's driver runs a statement with bound values as three statements, PREPARE,
// EXECUTE with the values written into its text, and DEALLOCATE: three round trips
// where the network is slow, and the values in a text the server may log.  Here a
// statement with values is one extended-protocol exchange (PQexecParams): the text
// holds $1, $2 ..., the values go beside it, and the exchange is one round trip.  The
// values read back are the ones Qt's driver gives, type for type, so that callers
// see no difference.
#include "connfailure.h"
#include <QByteArray>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QSqlDatabase;
class QSqlDriver;
struct ConnectionSettings;
struct pg_conn;
struct pg_result;
struct addrinfo;

namespace pgwire {

struct ResultFree {
    void operator()(pg_result* r) const;
};
using ResultPtr = std::unique_ptr<pg_result, ResultFree>;

// The libpq connection under an open QPSQL connection, or null.
pg_conn* ConnectionOf(const QSqlDatabase& db);
// The libpq connection a QPSQL driver holds, open or still opening (the driver holds
// it from the end of the login on), or null.
pg_conn* ConnectionOf(const QSqlDriver* driver);

// The session's own settings beside host, port, database, role and password, as
// libpq's keywords and values: the wait for the connection, the messages the server
// sends (warnings only, set at the start of the session rather than by a statement of
// its own), the application_name, how a dead link is found and what the server bounds
// (below).  One list for
// the driver's connection and TryConnect.
std::vector<std::pair<QByteArray, QByteArray>> SessionOptions(const ConnectionSettings& cs);
// A link that no longer carries anything (the server's machine without power, a cable
// or Wi-Fi gone, a router that dropped the connection) is found by TCP itself, on
// every session: what is sent and not taken by the server's machine within
// kDeadLinkSeconds ends the session (TCP_USER_TIMEOUT), and an idle session asks the
// other end after kKeepaliveIdleSeconds, every kKeepaliveIntervalSeconds, whether it
// is still there (keepalives), and ends once it stops answering.  A statement waiting
// on such a session then fails as a lost connection.  A server that keeps the link up
// and answers nothing is no dead link: AnswerWait's `silence` tells it.
inline constexpr int kDeadLinkSeconds = 10;
inline constexpr int kKeepaliveIdleSeconds = 5;
inline constexpr int kKeepaliveIntervalSeconds = 2;
inline constexpr int kKeepaliveCount = 3;

// What the server itself bounds of every session, set by the session's options at its
// start (no round trip, no configuration of the server), so that one workstation whose
// link falls silent or dies while it holds a transaction never stops the others for
// long.  The server's end of the link is watched as this end's is: keepalives after
// kKeepaliveIdleSeconds, every kKeepaliveIntervalSeconds, kKeepaliveCount probes (a dead
// link found in 11 s), and what it sends not taken within kDeadLinkSeconds.  A link
// that falls silent with its TCP kept up (a proxy, a router that holds it) is no dead
// link to the server: a session idle inside its transaction for
// kIdleInTransactionSeconds is ended by the server, which rolls the transaction back
// and frees its locks.  The program's transactions never idle that long: their
// statements go back to back, and no box or dialog waits on the clerk inside one.  A
// statement waiting for another session's lock waits kLockWaitSeconds at most, then the
// server refuses it (SQLSTATE 55P03): below the kSaveAnswerSeconds a save waits for an
// answer (recordset.h), so that a workstation waiting on another's lock is told so,
// not that its server was lost; above kIdleInTransactionSeconds, so that the wait on a
// silent workstation's locks ends by its session's end, not by this refusal.
inline constexpr int kIdleInTransactionSeconds = 15;
inline constexpr int kLockWaitSeconds = 20;
struct ServerBounds {
    std::chrono::milliseconds idleInTransaction{kIdleInTransactionSeconds * 1000};
    std::chrono::milliseconds lockWait{kLockWaitSeconds * 1000};
};
// The bounds the sessions opened from now on get.
ServerBounds CurrentServerBounds();
// For the tests of a silent or waiting workstation: shorter bounds for the sessions
// opened from now on; the defaults again with ServerBounds{}.
void SetServerBoundsForTests(const ServerBounds& bounds);

// While the program waits on the server (a connection attempt, a statement's answer):
// the windows repaint, but no input is taken and no timer, socket or serial port is
// served, so nothing the clerk does or a window does by itself starts meanwhile; the
// cursor says the program waits, until the wait ends with this object.
class WindowWait {
public:
    WindowWait() = default;
    ~WindowWait();
    WindowWait(const WindowWait&) = delete;
    WindowWait& operator=(const WindowWait&) = delete;
    void Meanwhile();

private:
    bool m_cursor = false;
};

// Lets every wait of the session's statements be one of AnswerWait's: libpq never
// waits by itself to send what a statement sends (non-blocking mode).  Local to the
// connection: no round trip.
void NeverBlock(pg_conn* conn);

// How a statement waits for its answer.  A dead link ends any wait within seconds (the
// session's options above).  A server that takes what is sent and answers nothing is
// waited out for `silence`: once nothing has come from it for that long, the session
// is cut (Broken from then on, as a session the server ended) and `late` says so.
// `meanwhile` is called every few tens of milliseconds while an answer is awaited.
//
// A wait without `silence` may be stopped by the clerk: `stopWaiting`, when given, is
// asked as the wait goes on how long nothing has come from the server (0 when
// something just came) and says whether to stop.  Stopping asks the server to cancel
// the statement (a cancel request on a connection of its own, sent meanwhile) and
// waits kCancelAnswerSeconds more for its answer; a server that has not answered by
// then has its session cut.  Either way the statement fails, `stopped` and `late` say
// so, and nothing it would have changed is changed (the program stops only reads).
struct AnswerWait {
    std::chrono::milliseconds silence{0};  // 0: as long as the link lives
    std::function<void()> meanwhile;
    std::function<bool(std::chrono::milliseconds quiet)> stopWaiting;
    bool late = false;
    bool stopped = false;
};
inline constexpr int kCancelAnswerSeconds = 3;

// Keeps the server's detail lines (a refused row's values, a password hash among them)
// out of every message libpq words on `conn` from now on, those Qt's driver reads
// included: severity, primary text and position only.  Local to the connection: no
// round trip.
void KeepDetailsOut(pg_conn* conn);

// How long one attempt to open a session may take, the name's look-up included, and
// what the caller does while it waits.
struct AttemptWait {
    std::chrono::milliseconds within{0};  // 0: the settings' connectTimeoutSeconds
    std::function<void()> meanwhile;      // called every few tens of milliseconds while the attempt waits
};
// One attempt to open a session with `cs`, and what it found (connfailure.h): the
// name resolved by this program itself, the server's refusal by its SQLSTATE (libpq
// asked for the verbose form, whose layout is libpq's code, not a translation), and,
// where no server spoke, whether anything listens at the address and whether it speaks
// PostgreSQL's protocol, by a connection of this program's own.  Ends by
// `wait.within`, whatever the name server and the server do (no answer in time is
// NoAnswer, ETIMEDOUT).
ConnectAttempt TryConnect(const ConnectionSettings& cs, const AttemptWait& wait = {});

// What session `pid` of `cs`'s server is doing while it answers nothing, seen by the
// server on a session of its own (the waiting one answers nothing until its statement
// ends), opened and answered within `within`.
enum class SessionSeen {
    NoAnswer,  // the server opened no new session, or answered nothing on it, in time
    Unknown,   // it could not be asked (a refusal), or the session is not shown
    Gone,      // the server has no such session
    Idle,      // the server is not at work for it: it has answered, or has not received
    Working,   // at work on its statement
    Blocked,   // its statement waits for a lock another session holds
};
SessionSeen SeeSession(const ConnectionSettings& cs, int pid, std::chrono::milliseconds within, const std::function<void()>& meanwhile = {});

// The look-up of the server's name that TryConnect makes, as getaddrinfo is called (the
// addresses it gives are released with freeaddrinfo).  For the tests of a name server
// that never answers, which need no network of their own then: an empty one is the
// system's getaddrinfo again.
using NameLookUp = std::function<int(const char* name, const char* port, const ::addrinfo* hints, ::addrinfo** found)>;
void SetNameLookUpForTests(NameLookUp lookUp);

// Runs `sql` on `conn` in one round trip: with `params` its "?" marks (outside quoted
// texts) become $1, $2 ... and the values are sent apart from the text; without, the
// text goes as it is (and may hold several statements).  Values are bound as given
// (the caller has made them Connection::BindValue's).  On failure returns null and
// sets `error` as Qt's driver would.  Each of these waits for the answers as `wait` says.
ResultPtr Run(pg_conn* conn, const QString& sql, const QVariantList& params, QSqlError* error, AnswerWait& wait);

// Runs the statement kept on the server under `name` with `params` in one round trip;
// with `prepare` it is made there first, in the same round trip (libpq's pipeline
// mode).  `made` tells afterwards whether the server holds the statement.  On failure
// returns null and sets `error`.
ResultPtr RunKept(pg_conn* conn, const QByteArray& name, const QString& sql, bool prepare, const QVariantList& params,
                  QSqlError* error, bool* made, AnswerWait& wait);
// Runs each of `statements` (a text with "?" marks and its values, bound as Run binds
// them; one statement per text) in one round trip: all sent in libpq's pipeline mode
// under one sync, then each one's result read, in order.  Returns each one's result
// when every one succeeded; else none, with `error` the first failure and `failedAt` its
// place.  Either way the pipeline is left and every result read, so the connection
// runs its next statement as usual.
struct Statement {
    QString sql;
    QVariantList params;
    QByteArray kept;       // the name it is kept under on the server; empty: sent as it is
    bool prepare = false;  // with `kept`: made there first, in the same pipeline
};
std::vector<ResultPtr> RunAll(pg_conn* conn, const std::vector<Statement>& statements, QSqlError* error, size_t* failedAt,
                              AnswerWait& wait);
// RunAll's two halves, for statements whose answers are wanted later: SendAll sends
// them under one sync and returns at once; ReadSent, the next call on `conn`, reads
// their results as RunAll gives them and leaves the pipeline.  False from SendAll when
// the connection takes no pipeline now: nothing was sent, and nothing is to be read.
struct Sent {
    size_t count = 0;   // statements
    size_t unsent = 0;  // the first that could not be sent (`count` when all went)
    QSqlError sendFailure;
    bool synced = false;
    std::vector<bool> prepared;  // each statement sent: made in the pipeline first
};
// A SendAll that meets a statement left unread on `conn` (Qt's driver's) reads it first,
// waiting as `wait` says.
bool SendAll(pg_conn* conn, const std::vector<Statement>& statements, Sent* sent, AnswerWait& wait);
// `made`, when given: for each statement, whether the pipeline made it on the server
// (kept, with `prepare`), even when a later one failed.
std::vector<ResultPtr> ReadSent(pg_conn* conn, const Sent& sent, QSqlError* error, size_t* failedAt, AnswerWait& wait,
                                std::vector<bool>* made = nullptr);

// Whether the session under `conn` is gone (the server ended it, stopped or could no
// longer be reached): libpq's own state, known without a round trip.
bool Broken(const pg_conn* conn);
// Whether the idle session under `conn` (no statement under way, no transaction open)
// was ended while nothing was asked of it: what the server or the system left on its
// socket meanwhile (the server's last words and its close, a reset, the keepalive's
// verdict on a dead link) is read now, without waiting and without a round trip, and
// libpq then knows the session gone (Broken).  False for a session that seems alive,
// one already known gone, and one that is not idle.
bool EndedWhileIdle(pg_conn* conn);

// The server process serving the session under `conn` (known from the login, without a
// round trip), or 0.
int BackendPid(const pg_conn* conn);

// The SQLSTATE of a failure `error` reports.
inline QString StateOf(const QSqlError& error) { return error.nativeErrorCode(); }

bool ReturnsRows(const pg_result* r);
// Whether `r` is a COMMIT's answer that the transaction was rolled back instead (a
// statement in it had failed).
bool RolledBack(const pg_result* r);
int Affected(const pg_result* r);
int RowCount(const pg_result* r);
int ColumnCount(const pg_result* r);
QString ColumnName(const pg_result* r, int column);

// How a column's values are read: one kind per column of a result, worked out once.
std::vector<int> ColumnKinds(const pg_result* r);
// The value at (row, column), as Qt's driver reads it with low-precision doubles.
QVariant Value(const pg_result* r, int row, int column, int kind);

// The "?" marks of `sql` outside quoted texts as $1, $2 ...
QString NumberedMarks(const QString& sql);

} // namespace pgwire
