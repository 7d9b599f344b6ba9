// The connection: opening and closing either engine, running statements with their
// values bound (kept prepared on SQLite, kept on the server on PostgreSQL), the
// forward-read results of Run, and the transactions.  The rows a query gives become
// a record set in recordset_load.cpp; the record set itself is in recordset.cpp.
#include "recordset.h"
#include "recordset_p.h"
#include "connfailure.h"
#include "conv.h"
#include "err.h"
#include "msgbox.h"
#include "pgwire.h"
#include "shopclock.h"
#include "sqlstate.h"
#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <QTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <libpq-fe.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace {
// A failed transaction's refusals, in the server's words for them.
const QString kFailedTransactionText =
    QStringLiteral("事务中有语句已经失败，事务已经回滚，其后的语句不再执行(%1)").arg(sqlstate::kInFailedTransaction);
const QString kRolledBackAtCommitText = QStringLiteral("事务中有语句已经失败，没有提交，事务已经回滚");
QAtomicInt g_connectionCounter;
int g_stopOfferMsForTests = 0;
int g_waitCauseMsForTests = 0;
std::atomic<quint64> g_fileStatements{0};  // statements begun on SQLite files, by every connection
int g_openingDeadlineMsForTests = 0;

// The sockets this process holds, by inode (an inode stays with its socket, where a
// descriptor's number is taken again).
std::set<ino_t> socketsHeld()
{
    std::set<ino_t> out;
    QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& name : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        struct stat st {};
        if (::fstat(name.toInt(), &st) == 0 && S_ISSOCK(st.st_mode)) out.insert(st.st_ino);
    }
    return out;
}

// Qt's driver opens its session waiting inside libpq: its connect and login end by
// the session's connect_timeout, but the statements it runs once logged in (the
// server's version, the encoding, the date style, the time zone) wait for the server
// as long as the link lives, and nothing is served meanwhile.  While one lives, a
// thread of its own watches the opening: once it has taken `within`, the opening's own
// socket is shut as soon as the driver holds the session (at once when it does, else
// when its login ends), so that the driver's wait ends (the opening then fails as a
// lost connection would).  Only that one: the other sockets of the process to the same
// server (another thread's session or its opening, a cancel request on its way) are
// none of the opening's.
class OpeningWatch {
public:
    OpeningWatch(const QSqlDriver* driver, std::chrono::milliseconds within) : m_before(socketsHeld())
    {
        m_thread = std::thread([this, driver, within] {
            std::unique_lock<std::mutex> hold(m_m);
            const auto ended = [this] { return m_ended; };
            if (m_done.wait_for(hold, within, ended)) return;
            while (!cutOwn(driver))
                if (m_done.wait_for(hold, std::chrono::milliseconds(50), ended)) return;
        });
    }
    ~OpeningWatch()
    {
        {
            std::lock_guard<std::mutex> hold(m_m);
            m_ended = true;
        }
        m_done.notify_all();
        m_thread.join();
    }
    OpeningWatch(const OpeningWatch&) = delete;
    OpeningWatch& operator=(const OpeningWatch&) = delete;
    bool Cut() const { return m_cut; }

private:
    // The driver sets its handle once, when the login has ended, and uses it on the
    // opening's thread only from then on; its socket is a new one of this process.
    bool cutOwn(const QSqlDriver* driver)
    {
        pg_conn* conn = pgwire::ConnectionOf(driver);
        const int fd = conn ? PQsocket(conn) : -1;
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode) || m_before.count(st.st_ino)) return false;
        ::shutdown(fd, SHUT_RDWR);
        m_cut = true;
        return true;
    }

    const std::set<ino_t> m_before;
    std::mutex m_m;
    std::condition_variable m_done;
    bool m_ended = false;
    std::atomic<bool> m_cut{false};
    std::thread m_thread;
};
thread_local const StatementPatience* t_innermostPatience = nullptr;

// The server's clock as the shop's clock reads it: milliseconds since the epoch, an
// instant (no time zone enters it), as the statement runs.
const QString kServerClockSql = QStringLiteral("select (extract(epoch from clock_timestamp()) * 1000)::bigint");
// The round trips of a session that may carry a reading of the server's clock, and the
// network's part of one that reads it well enough to stop (the offset is then right to
// within half of it).
constexpr int kClockReadings = 3;
constexpr qint64 kGoodClockNetworkMs = 1000;

qint64 clockValue(const pg_result* r)
{
    if (!r || PQntuples(r) < 1 || PQnfields(r) < 1 || PQgetisnull(r, 0, 0)) return -1;
    return QByteArray(PQgetvalue(r, 0, 0)).toLongLong();
}

// Whether a text without values is one read, which runs in a pipeline as it runs
// alone: a text of several statements (or one that may not run inside a transaction
// block) does not, and is sent as it is.
bool oneRead(const QString& sql)
{
    const QString t = sql.trimmed();
    if (!t.startsWith(QLatin1String("select"), Qt::CaseInsensitive) && !t.startsWith(QLatin1String("with"), Qt::CaseInsensitive))
        return false;
    QChar quote;
    for (const QChar c : t) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            return false;
        }
    }
    return true;
}
} // namespace

// ---- StatementPatience --------------------------------------------------------------

StatementPatience::StatementPatience(Patience patience) : m_patience(patience), m_outer(t_innermostPatience)
{
    t_innermostPatience = this;
}
StatementPatience::~StatementPatience() { t_innermostPatience = m_outer; }
std::optional<Patience> StatementPatience::Current()
{
    if (!t_innermostPatience) return std::nullopt;
    return t_innermostPatience->m_patience;
}

void WhenTimersServed(QObject* context, std::function<void()> work)
{
    // A timer object, even of no interval, is a timer to the event dispatcher, which a
    // wait's pass over the events leaves alone (pgwire::WindowWait).
    auto* timer = new QTimer(context);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, context, [timer, work = std::move(work)] {
        const std::function<void()> run = work;
        timer->deleteLater();
        run();
    });
    timer->start(0);
}

void WhenConnectionFree(QObject* context, const Connection* connection, std::function<void()> work)
{
    if (connection && connection->Waiting()) return WhenTimersServed(context, std::move(work));
    work();
}

// ---- Connection ------------------------------------------------------------------

Connection::Connection() { m_name = QStringLiteral("tvrn_conn_%1").arg(g_connectionCounter.fetchAndAddRelaxed(1)); }

Connection::~Connection()
{
    // The program's end lets go of its files here (a Close before a file is replaced or
    // copied leaves the file as it is).
    if (m_settings.engine == DbEngine::SQLite && m_settings.optimizeAtEnd && !m_settings.readOnly && !m_inTransaction &&
        IsOpen()) {
        // Best effort, without waiting: a file another connection writes keeps its old
        // statistics until a later end.
        QSqlQuery q(Db());
        q.exec(QStringLiteral("PRAGMA busy_timeout=0"));
        q.exec(QStringLiteral("PRAGMA analysis_limit=1000"));
        q.exec(QStringLiteral("PRAGMA optimize"));
    }
    dropConnection();
}

// The kept statements first: a query still bound to the driver would keep the
// connection "in use" when it is removed.
void Connection::dropConnection()
{
    m_side.reset();  // their connections to the file close with this one
    m_prepared.clear();
    m_pgKept.clear();  // they go with the session
    m_pgStale = false;
    m_ahead.reset();  // its answers go with the session
    m_pg = nullptr;
    m_backendPid = 0;
    m_clockReadings = 0;
    m_clockNetwork = -1;
    if (QSqlDatabase::contains(m_name)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen()) db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
}

void Connection::Open(const ConnectionSettings& settings)
{
    Close();
    m_settings = settings;
    m_saveSilenceMsForTests = 0;
    if (QSqlDatabase::contains(m_name)) QSqlDatabase::removeDatabase(m_name);
    QSqlDatabase db;
    if (settings.engine == DbEngine::SQLite) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(settings.database);
        QString opts = QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000");
        if (settings.readOnly) opts += QStringLiteral(";QSQLITE_OPEN_READONLY");
        db.setConnectOptions(opts);
    } else if (settings.engine == DbEngine::PostgreSQL) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        db.setDatabaseName(settings.database);
        db.setHostName(settings.host);
        db.setPort(settings.port);
        db.setUserName(settings.user);
        db.setPassword(settings.password);
        // Each value quoted as libpq reads a connection text, so that one of several
        // words (the server's options) stays one value.
        QStringList opts;
        for (const auto& [key, value] : pgwire::SessionOptions(settings)) {
            QString v = QString::fromUtf8(value);
            v.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
            opts << QString::fromLatin1(key) + QStringLiteral("='") + v + u'\'';
        }
        const QString optionText = opts.join(u';');
        db.setConnectOptions(optionText);
    } else {
        throw VbError(errnum::kNoConnection, QStringLiteral("未知的数据库类型"));
    }
    bool opened = false;
    bool cut = false;
    if (settings.engine == DbEngine::PostgreSQL) {
        OpeningWatch watch(db.driver(), std::chrono::milliseconds(g_openingDeadlineMsForTests > 0 ? g_openingDeadlineMsForTests
                                                                                                   : kSaveAnswerSeconds * 1000));
        opened = db.open();
        cut = watch.Cut();
    } else {
        opened = db.open();
    }
    if (!opened || cut) {
        m_lastError = cut ? QStringLiteral("服务器在%1秒内没有完成会话的建立，已经断开与它的连接")
                                .arg(double(g_openingDeadlineMsForTests > 0 ? g_openingDeadlineMsForTests : kSaveAnswerSeconds * 1000) / 1000.0)
                          : failureText(db.lastError(), m_settings.engine);
        if (db.isOpen()) db.close();
        QString msg = m_lastError;
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw VbError(errnum::kNoConnection, msg);
    }
    if (settings.engine == DbEngine::PostgreSQL) {
        m_pg = pgwire::ConnectionOf(db);
        if (!m_pg) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            throw VbError(errnum::kNoConnection, QStringLiteral("无法使用数据库连接"));
        }
        m_backendPid = pgwire::BackendPid(m_pg);
        pgwire::KeepDetailsOut(m_pg);
        pgwire::NeverBlock(m_pg);
        // Every session opened may have a server whose clock is not the last one's (a
        // reconnection to another server, a clock set meanwhile).
        if (settings.shopClock) m_clockReadings = kClockReadings;
    } else if (settings.shopClock) {
        ShopClockFollowsComputer();  // a file of this computer's: its clock is the shop's
    }
    if (settings.engine == DbEngine::SQLite && settings.mapReads) {
        // Reads through a memory map instead of a copy per page read: a large report
        // reads most of the file's pages.  Writes still go through the journal and
        // its synced writes, so what a crash leaves is unchanged.
        // A report that groups a million lines sorts them in memory up to the page
        // cache's size and through temporary files beyond it: 64 MB (taken only as
        // used) keeps such a sort in memory.
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA mmap_size=1073741824"));
        q.exec(QStringLiteral("PRAGMA cache_size=-65536"));
    }
    m_inTransaction = m_letGo = false;
}

void Connection::Close()
{
    refuseWhileWaiting();
    dropConnection();
    m_inTransaction = m_letGo = false;
}

bool Connection::IsOpen() const
{
    // A session the server has ended is closed to its users: their next use opens it
    // again (Qt's driver would go on calling it open).
    if (m_pg && pgwire::Broken(m_pg)) return false;
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

bool Connection::EndedWhileIdle()
{
    if (!m_pg || m_inTransaction || m_ahead || m_inMeanwhile || !pgwire::EndedWhileIdle(m_pg)) return false;
    m_lastError = QString::fromUtf8(PQerrorMessage(m_pg)).trimmed();
    return true;
}

namespace {
// Raises unless the connection can run a statement: a session the server has ended
// says so by its own number, with the driver's last words for it.
void requireOpen(bool open, pg_conn* pg, const QString& lastError)
{
    if (pg && pgwire::Broken(pg))
        throw VbError(errnum::kConnectionLost, lastError.isEmpty() ? QStringLiteral("与服务器的连接已经断开") : lastError);
    if (!open) throw VbError(errnum::kNoConnection, QStringLiteral("连接未打开"));
}
} // namespace

QSqlDatabase Connection::Db() const { return QSqlDatabase::database(m_name, false); }

namespace {
QVariantList boundValues(const QVariantList& params)
{
    QVariantList bound;
    bound.reserve(params.size());
    for (const QVariant& p : params) bound << Connection::BindValue(p);
    return bound;
}

// The queries as statements sent as they are, none kept.
std::vector<pgwire::Statement> plainStatements(const std::vector<Connection::Query>& queries)
{
    std::vector<pgwire::Statement> plain;
    plain.reserve(queries.size());
    for (const Connection::Query& q : queries) plain.push_back({q.sql, boundValues(q.params)});
    return plain;
}
} // namespace

struct Connection::Ahead {
    std::vector<Query> queries;
    std::vector<pgwire::Statement> statements;
    pgwire::Sent sent;
};

void Connection::refuseWhileWaiting() const
{
    if (m_inMeanwhile)
        throw VbError(errnum::kDatabase, QStringLiteral("正在等待服务器回答上一条语句，不能同时在同一个连接上执行另一项操作。"));
}

static_assert(kStopOfferSeconds > pgwire::kDeadLinkSeconds &&
                  kStopOfferSeconds > pgwire::kKeepaliveIdleSeconds + pgwire::kKeepaliveCount * pgwire::kKeepaliveIntervalSeconds,
              "a dead link is found before the offer to stop comes");

void Connection::SetStopOfferForTests(int milliseconds) { g_stopOfferMsForTests = milliseconds; }
void Connection::SetWaitCauseBoundForTests(int milliseconds) { g_waitCauseMsForTests = milliseconds; }
void Connection::SetOpeningDeadlineForTests(int milliseconds) { g_openingDeadlineMsForTests = milliseconds; }

QString Connection::stopOfferText(std::chrono::milliseconds quiet) const
{
    const QString server = !m_settings.serverName.isEmpty() ? m_settings.serverName
                                                           : m_settings.host + u':' + QString::number(m_settings.port);
    // What it may be, asked of the server on a session of its own (the waiting one
    // answers nothing until its statement ends).  The link itself is alive: a dead one
    // is found before the offer comes.
    pgwire::WindowWait window;
    const pgwire::SessionSeen seen = pgwire::SeeSession(
        m_settings, m_backendPid, std::chrono::milliseconds(g_waitCauseMsForTests > 0 ? g_waitCauseMsForTests : kWaitCauseSeconds * 1000),
        [&window] { window.Meanwhile(); });
    QString cause;
    switch (seen) {
    case pgwire::SessionSeen::Blocked:
        cause = QStringLiteral("服务器正常：这次读取在等另一台电脑保存完它正在保存的内容，保存完后就会显示。");
        break;
    case pgwire::SessionSeen::Working:
        cause = QStringLiteral("服务器正常，正在处理这次读取：要读的内容很多时需要较长的时间。");
        break;
    case pgwire::SessionSeen::Idle:
    case pgwire::SessionSeen::Gone:
        cause = QStringLiteral("服务器并没有在处理这次读取：本机的请求或者服务器的回答没有在网络上送到，可能是网络出了问题。");
        break;
    case pgwire::SessionSeen::NoAnswer:
        cause = QStringLiteral("服务器也没有应答新的连接：它可能已经停止工作或者负担过重，也可能是与它之间的网络出了问题。");
        break;
    case pgwire::SessionSeen::Unknown:
        cause = QStringLiteral("服务器可能正在处理一次要读很多内容的读取，或者在等另一台电脑保存完（保存完后就会显示），也可能已经停止工作。");
        break;
    }
    return QStringLiteral("服务器“%1”在 %2 秒内没有应答，程序仍在等待它的回答。\n%3\n"
                          "按“继续等待”接着等待；按“停止”不再等待，这次要显示的内容不再显示，不会修改任何数据。")
        .arg(server, QString::number(double(quiet.count()) / 1000.0), cause);
}

pgwire::AnswerWait Connection::answerWait(bool control)
{
    refuseWhileWaiting();
    pgwire::AnswerWait wait;
    m_waitedInWrite = control || m_inTransaction || m_writing;
    const Patience patience = StatementPatience::Current().value_or(control || m_inTransaction ? Patience::Save : Patience::Long);
    if (patience == Patience::Save)
        wait.silence = std::chrono::milliseconds(m_saveSilenceMsForTests > 0 ? m_saveSilenceMsForTests : kSaveAnswerSeconds * 1000);
    // Only the program's main thread has windows to serve.
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        struct Offer {
            std::chrono::milliseconds next{0};
            std::optional<StopOffer> shown;
        };
        auto offer = std::make_shared<Offer>();
        auto window = std::make_shared<pgwire::WindowWait>();
        wait.meanwhile = [this, window, offer] {
            // The offer shown serves the windows itself, the clerk's input to it
            // included (the window system holds back all input while it is excluded).
            if (offer->shown) return;
            struct Served {
                bool& flag;
                ~Served() { flag = false; }
            } served{m_inMeanwhile};
            m_inMeanwhile = true;
            window->Meanwhile();
        };
        // A read with no deadline may be stopped by the clerk; a write never is (its
        // transaction has the save's deadline).
        if (wait.silence.count() == 0 && !m_inTransaction && !control) {
            const std::chrono::milliseconds after(g_stopOfferMsForTests > 0 ? g_stopOfferMsForTests : kStopOfferSeconds * 1000);
            offer->next = after;
            wait.stopWaiting = [this, offer, after](std::chrono::milliseconds quiet) {
                if (quiet < after) {  // the server spoke: offered again only after as long again
                    offer->next = after;
                    offer->shown.reset();
                    return false;
                }
                if (quiet < offer->next) return false;
                struct Served {
                    bool& flag;
                    ~Served() { flag = false; }
                } served{m_inMeanwhile};
                m_inMeanwhile = true;
                if (!offer->shown) offer->shown.emplace(stopOfferText(after), QStringLiteral("提示信息"));
                const int answer = offer->shown->Answer();
                if (answer == 0) return false;
                offer->shown.reset();
                if (answer == vb::vbAbort) return true;
                offer->next = quiet + after;  // 继续等待: offered again after as long again
                return false;
            };
        }
    }
    return wait;
}

void Connection::noteLate(const pgwire::AnswerWait& wait)
{
    if (!wait.late) return;
    if (wait.stopped) {
        m_lastError = pgwire::Broken(m_pg) ? QStringLiteral("服务器一直没有应答，操作员停止了等待；服务器也没有应答取消请求，已经断开与它的连接")
                                           : QStringLiteral("服务器一直没有应答，操作员停止了等待，语句已经取消");
        return;
    }
    m_lastError = QStringLiteral("服务器在%1秒内没有任何回答，已经断开与它的连接").arg(double(wait.silence.count()) / 1000.0);
}

void Connection::failLate(const pgwire::AnswerWait& wait)
{
    noteLate(wait);
    // Stopped, a session the server kept has cancelled the read: it was at work on it.
    const errnum::Number number = !wait.stopped         ? errnum::Number(errnum::kConnectionLost)
                                  : pgwire::Broken(m_pg) ? errnum::Number(errnum::kWaitStopped)
                                                         : errnum::Number(errnum::kReadCancelled);
    throw VbError(number, m_lastError);
}

void Connection::ready()
{
    refuseWhileWaiting();
    requireOpen(IsOpen(), m_pg, m_lastError);
    settleAhead();
    // What the server answers a statement in a failed transaction (25P02): nothing of it
    // may run outside the transaction instead.
    if (m_letGo && m_inTransaction) throw VbError(errnum::kDatabase, m_lastError = kFailedTransactionText);
    if (!m_pg) {
        m_statementSerial = ++g_fileStatements;
        m_waitedInWrite = m_inTransaction;  // a write outside one says so (noteWrite)
        m_statementStartedMs = SteadyMSecs();
    }
}

namespace {
thread_local qint64 g_fileFailureTookMs = -1;
} // namespace

qint64 Connection::LastFileFailureTookMs() { return g_fileFailureTookMs; }

void Connection::LetGoFailedTransaction()
{
    if (!m_pg || !m_inTransaction || m_letGo || pgwire::Broken(m_pg) || PQtransactionStatus(m_pg) != PQTRANS_INERROR) return;
    m_letGo = true;
    pgwire::AnswerWait wait = answerWait(true);
    QSqlError error;
    // A ROLLBACK that fails has lost the session, which the server ends with its
    // transaction: the statements after it find so.
    if (!pgwire::Run(m_pg, QStringLiteral("ROLLBACK"), {}, &error, wait)) noteLate(wait);
}

std::vector<pgwire::Statement> Connection::pipelined(const std::vector<Query>& queries, bool writes)
{
    std::vector<pgwire::Statement> statements;
    statements.reserve(queries.size());
    for (const Query& q : queries) {
        pgwire::Statement st{q.sql, boundValues(q.params)};
        // A read with values (a window's opening, by the document's id) is kept on the
        // server and planned once, as runPg keeps a writer's statements; the first run
        // makes it in the same pipeline.  Not inside a transaction, where a kept
        // statement's failure could not be mended by making it again.  A write gives no
        // rows, so a table changed meanwhile never makes its kept form refuse it ("cached
        // plan must not change result type"): kept there too, as runPg keeps it.
        if ((writes || !m_inTransaction) && !q.params.isEmpty()) {
            auto it = m_pgKept.find(q.sql);
            st.prepare = it == m_pgKept.end();
            if (st.prepare) {
                if (m_pgKept.size() >= kMaxPrepared) forgetKept();
                it = m_pgKept.emplace(q.sql, QByteArrayLiteral("tvrn_") + QByteArray::number(++m_pgKeptSerial)).first;
            }
            st.kept = it->second;
        }
        statements.push_back(std::move(st));
    }
    return statements;
}

void Connection::forgetUnmade(const std::vector<pgwire::Statement>& statements, const std::vector<bool>& made)
{
    for (size_t i = 0; i < statements.size(); ++i)
        if (statements[i].prepare && !(i < made.size() && made[i])) m_pgKept.erase(statements[i].sql);
}

bool Connection::clockWanted(const std::vector<pgwire::Statement>& statements) const
{
    if (!m_pg || m_clockReadings <= 0 || m_inMeanwhile) return false;
    for (const pgwire::Statement& st : statements) {
        if (st.params.isEmpty() && st.kept.isEmpty() && !oneRead(st.sql)) return false;
        // One kept from before may no longer fit its table, which runs it again alone.
        if (!st.kept.isEmpty() && !st.prepare) return false;
    }
    return true;
}

std::vector<pgwire::ResultPtr> Connection::runClocked(std::vector<pgwire::Statement> statements, QSqlError* error, size_t* failedAt,
                                                      pgwire::AnswerWait& wait, std::vector<bool>* made)
{
    const size_t n = statements.size();
    statements.insert(statements.begin(), pgwire::Statement{kServerClockSql, {}});
    statements.push_back(pgwire::Statement{kServerClockSql, {}});
    // The round trip timed by the steady clock, so that the computer's clock set while
    // it runs (a clerk correcting it, the time service stepping it) enters no reading;
    // the computer's clock is read once, beside it, for the offset the reading gives.
    const qint64 computerMinusSteadyNs = ComputerMinusSteadyNSecs();
    const qint64 sentAt = SteadyMSecs();
    pgwire::Sent sent;
    if (!pgwire::SendAll(m_pg, statements, &sent, wait)) {
        // No pipeline now (nothing was sent): the statements as they run without one,
        // the clock read with a later round trip.
        statements.pop_back();
        statements.erase(statements.begin());
        if (made) made->assign(n, false);
        return pgwire::RunAll(m_pg, statements, error, failedAt, wait);
    }
    std::vector<bool> madeAll;
    std::vector<pgwire::ResultPtr> results = pgwire::ReadSent(m_pg, sent, error, failedAt, wait, &madeAll);
    const qint64 answeredAt = SteadyMSecs();
    if (made) {
        made->assign(n, false);
        for (size_t i = 0; i < n && i + 1 < madeAll.size(); ++i) (*made)[i] = madeAll[i + 1];
    }
    if (results.size() != n + 2) {
        // A clock's reading fails only with the session or the transaction it rides in.
        *failedAt = std::min(*failedAt > 0 ? *failedAt - 1 : 0, n > 0 ? n - 1 : 0);
        return {};
    }
    const qint64 first = clockValue(results.front().get()), last = clockValue(results.back().get());
    results.pop_back();
    results.erase(results.begin());
    if (first > 0 && last >= first && !wait.late) {
        const ClockReading r = ReadClockOffset(sentAt, first, last, answeredAt, computerMinusSteadyNs / 1000000);
        --m_clockReadings;
        if (m_clockNetwork < 0 || r.network < m_clockNetwork) {
            m_clockNetwork = r.network;
            SetShopClock(r.offset, computerMinusSteadyNs);
        }
        if (r.network <= kGoodClockNetworkMs) m_clockReadings = 0;
    }
    return results;
}

std::vector<pgwire::ResultPtr> Connection::readPipelined(const std::vector<Query>& queries, const std::vector<pgwire::Statement>& statements,
                                                         const pgwire::Sent& sent, QSqlError* error, size_t* failed,
                                                         pgwire::AnswerWait& wait)
{
    std::vector<bool> made;
    std::vector<pgwire::ResultPtr> results = pgwire::ReadSent(m_pg, sent, error, failed, wait, &made);
    // One to be made that was not is made again next time.
    forgetUnmade(statements, made);
    // A kept statement that a table changed by another session since no longer fits
    // ("cached plan must not change result type").
    const bool stale = results.empty() && *failed < statements.size() && !statements[*failed].kept.isEmpty() &&
                       !statements[*failed].prepare && pgwire::StateOf(*error) == sqlstate::kFeatureNotSupported;
    if (!stale || m_inTransaction) return results;
    forgetKept();
    return pgwire::RunAll(m_pg, plainStatements(queries), error, failed, wait);
}

void Connection::settleAhead()
{
    if (!m_ahead) return;
    const std::shared_ptr<Ahead> ahead = std::move(m_ahead);
    if (!m_pg) return;
    // Nobody asked for them: what they give, or why they failed, is dropped.  A read
    // changes nothing, and a failure that broke the session shows on the next statement.
    QSqlError ignored;
    size_t at = 0;
    std::vector<bool> made;
    pgwire::AnswerWait wait = answerWait();
    pgwire::ReadSent(m_pg, ahead->sent, &ignored, &at, wait, &made);
    forgetUnmade(ahead->statements, made);
    if (wait.stopped) failLate(wait);  // the clerk's stop ends what was to follow
    noteLate(wait);
}

void Connection::SendRecordsetsAhead(const std::vector<Query>& queries)
{
    if (m_inTransaction) return;
    ready();
    if (!m_pg || queries.empty()) return;
    dropStale();
    auto ahead = std::make_shared<Ahead>();
    ahead->statements = pipelined(queries);
    pgwire::AnswerWait wait = answerWait();
    if (!pgwire::SendAll(m_pg, ahead->statements, &ahead->sent, wait)) {
        forgetUnmade(ahead->statements, {});
        if (wait.stopped) failLate(wait);
        return;
    }
    ahead->queries = queries;
    m_ahead = std::move(ahead);
}

void Connection::fail(const QString& what, const QString& sql, const QString& state)
{
    m_lastError = what;
    Q_UNUSED(sql);
    // How long the file kept the statement waiting is what its words tell (SQLite's
    // busy timeout is the most it waits, not what it waited).
    if (!m_pg) g_fileFailureTookMs = SteadyMSecs() - m_statementStartedMs;
    // The statement went nowhere: the session is gone, and with it any transaction.
    if (m_pg && pgwire::Broken(m_pg)) throw VbError(errnum::kConnectionLost, what, state);
    throw VbError(errnum::kDatabase, what, state);
}

void Connection::fail(const QSqlError& error, const QString& sql)
{
    fail(failureText(error, m_settings.engine), sql, m_pg ? pgwire::StateOf(error) : QString());
}

QVariant Connection::BindValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QVariant();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::QDateTime: {
        // An empty date-time is a missing value on both engines (PostgreSQL refuses '').
        const QDateTime d = v.toDateTime();
        if (!d.isValid()) return QVariant();
        // The wall-clock value as it reads, written from its date and time: making a
        // local date-time of them again would ask the system for its time zone on
        // every bound value.
        static const QString dateFormat = QStringLiteral("yyyy-MM-dd"), timeFormat = QStringLiteral("HH:mm:ss");
        return d.date().toString(dateFormat) + u' ' + d.time().toString(timeFormat);
    }
    case QMetaType::QDate:
        return conv::DateTimeText(QDateTime(v.toDate(), QTime(0, 0)));
    case QMetaType::Double: {
        double d = v.toDouble();
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9e15) return static_cast<qlonglong>(d);
        return d;
    }
    case QMetaType::QString: {
        // What neither engine stores as it is (a NUL, a broken surrogate pair from a
        // pasted text) never reaches it (conv::StorableText).
        const QString t = v.toString();
        const QString stored = conv::StorableText(t);
        if (stored.constData() == t.constData()) return v;
        return stored;
    }
    default:
        return v;
    }
}

namespace {
// Whether a statement changes the schema, after which statements kept on the server
// may no longer fit their tables.
bool changesSchema(const QString& sql)
{
    const QString head = sql.trimmed().left(8).toUpper();
    return head.startsWith(QStringLiteral("CREATE")) || head.startsWith(QStringLiteral("ALTER")) ||
           head.startsWith(QStringLiteral("DROP"));
}
} // namespace

void Connection::forgetKept()
{
    if (m_pgKept.empty() && !m_pgStale) return;
    m_pgKept.clear();
    m_pgStale = false;
    QSqlError ignored;
    pgwire::AnswerWait wait = answerWait();
    pgwire::Run(m_pg, QStringLiteral("DEALLOCATE ALL"), {}, &ignored, wait);
    if (wait.stopped) failLate(wait);  // the clerk's stop ends what was to follow
    noteLate(wait);
}

void Connection::dropStale()
{
    if (!m_pgStale || m_inTransaction || !m_pg) return;
    m_pgStale = false;
    QSqlError ignored;
    pgwire::AnswerWait wait = answerWait();
    pgwire::Run(m_pg, QStringLiteral("DEALLOCATE ALL"), {}, &ignored, wait);
    if (wait.stopped) failLate(wait);  // the clerk's stop ends what was to follow
    noteLate(wait);
}

std::shared_ptr<pg_result> Connection::runPg(const QString& sql, const QVariantList& params, bool keep)
{
    dropStale();
    const QVariantList bound = boundValues(params);
    QSqlError error;
    pgwire::ResultPtr r;
    pgwire::AnswerWait wait = answerWait();
    const bool kept = keep && !params.isEmpty();
    if (std::vector<pgwire::Statement> one{{sql, bound}}; clockWanted(one) && !(kept && m_pgKept.count(sql))) {
        // The session's clock read in the statement's own round trip; a statement to be
        // kept is made there as RunKept would make it.
        if (kept) {
            if (m_pgKept.size() >= kMaxPrepared) forgetKept();
            one[0].kept = m_pgKept.emplace(sql, QByteArrayLiteral("tvrn_") + QByteArray::number(++m_pgKeptSerial)).first->second;
            one[0].prepare = true;
        }
        size_t failedAt = 0;
        std::vector<bool> made;
        std::vector<pgwire::ResultPtr> results = runClocked(std::move(one), &error, &failedAt, wait, &made);
        if (kept && !(made.size() == 1 && made[0])) m_pgKept.erase(sql);
        if (results.size() == 1) r = std::move(results[0]);
    } else if (kept) {
        // A statement run again and again (the writers run one per line) is kept on
        // the server and planned once; the first run makes it in the same round trip.
        auto it = m_pgKept.find(sql);
        const bool known = it != m_pgKept.end();
        if (!known) {
            // Texts made with values in them would grow the store without end.
            if (m_pgKept.size() >= kMaxPrepared) forgetKept();
            it = m_pgKept.emplace(sql, QByteArrayLiteral("tvrn_") + QByteArray::number(++m_pgKeptSerial)).first;
        }
        bool made = false;
        r = pgwire::RunKept(m_pg, it->second, sql, !known, bound, &error, &made, wait);
        // A table changed by another session since ("cached plan must not change
        // result type"): the statement no longer fits.  Outside a transaction it is
        // made again at once.  Inside one the failure has ended the transaction: every
        // kept statement is forgotten (the change may have broken others the work
        // runs next), and the work is told to begin again (errnum::kPlansChanged).
        if (!r && known && pgwire::StateOf(error) == sqlstate::kFeatureNotSupported) {
            if (!m_inTransaction) {
                QSqlError ignored;
                pgwire::Run(m_pg, QStringLiteral("DEALLOCATE ") + QString::fromLatin1(it->second), {}, &ignored, wait);
                r = pgwire::RunKept(m_pg, it->second, sql, true, bound, &error, &made, wait);
            } else {
                m_pgKept.clear();
                m_pgStale = true;
                m_lastError = failureText(error, m_settings.engine);
                throw VbError(errnum::kPlansChanged,
                              QStringLiteral("另一台电脑刚刚改变了数据库中数据表的结构（例如升级了数据库），本次操作没有完成，"
                                             "没有保存任何数据。请再操作一次。"));
            }
        }
        if (!made) m_pgKept.erase(sql);
    } else {
        r = pgwire::Run(m_pg, sql, bound, &error, wait);
    }
    if (!r && wait.late) failLate(wait);
    if (!r) fail(error, sql);
    if (changesSchema(sql)) forgetKept();
    return std::shared_ptr<pg_result>(r.release(), pgwire::ResultFree());
}

// A statement with bound values is one the program runs again and again (the writers
// run one per document line): on SQLite it is prepared once per connection and kept.
QSqlQuery& Connection::kept(const QString& sql)
{
    auto it = m_prepared.find(sql);
    if (it != m_prepared.end()) return *it->second;
    auto made = std::make_unique<QSqlQuery>(Db());
    made->setForwardOnly(true);
    made->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!made->prepare(sql)) fail(made->lastError(), sql);
    // Texts made with values in them would grow the store without end.
    if (m_prepared.size() >= kMaxPrepared) m_prepared.clear();
    return *m_prepared.emplace(sql, std::move(made)).first->second;
}

int Connection::Execute(const QString& sql, const QVariantList& params)
{
    ready();
    noteWrite();
    if (m_pg) {
        const Writing writing(m_writing);
        return pgwire::Affected(runPg(sql, params, true).get());
    }
    if (params.isEmpty()) {
        QSqlQuery q(Db());
        if (!q.exec(sql)) fail(q.lastError(), sql);
        return q.numRowsAffected();
    }
    QSqlQuery* q = &kept(sql);
    for (int i = 0; i < params.size(); ++i) q->bindValue(i, BindValue(params[i]));
    const bool ok = q->exec();
    const int affected = ok ? q->numRowsAffected() : 0;
    const QString failure = ok ? QString() : failureText(q->lastError(), m_settings.engine);
    // Done with the statement: it holds no read or lock until its next run.
    q->finish();
    if (!ok) fail(failure, sql);
    return affected;
}

std::vector<int> Connection::ExecuteAll(const std::vector<Query>& statements)
{
    std::vector<int> affected;
    affected.reserve(statements.size());
    if (!m_pg || statements.size() < 2) {
        // No round trips to save, or one statement alone: each as Execute runs it.
        for (const Query& q : statements) affected.push_back(Execute(q.sql, q.params));
        return affected;
    }
    ready();
    noteWrite();
    const Writing writing(m_writing);
    dropStale();
    const std::vector<pgwire::Statement> sending = pipelined(statements, true);
    QSqlError error;
    size_t failed = 0;
    std::vector<pgwire::ResultPtr> results;
    pgwire::AnswerWait wait = answerWait();
    pgwire::Sent sent;
    if (pgwire::SendAll(m_pg, sending, &sent, wait)) {
        std::vector<bool> made;
        results = pgwire::ReadSent(m_pg, sent, &error, &failed, wait, &made);
        forgetUnmade(sending, made);
    } else {
        forgetUnmade(sending, {});
        results = pgwire::RunAll(m_pg, plainStatements(statements), &error, &failed, wait);
    }
    if (results.size() != statements.size() && wait.late) failLate(wait);
    if (results.size() != statements.size()) fail(error, statements[failed].sql);
    for (size_t i = 0; i < statements.size(); ++i) {
        if (changesSchema(statements[i].sql)) forgetKept();
        affected.push_back(pgwire::Affected(results[i].get()));
    }
    return affected;
}

int Connection::ExecuteValues(const QString& head, const QString& group, const QVariantList& values, const QString& tail)
{
    const int width = int(group.count(u'?'));
    if (width == 0 || values.size() % width != 0)
        throw VbError(errnum::kInvalidUse, QStringLiteral("绑定值的个数与语句不符"));
    const int rowsPerStatement = int(RowsPerStatement(Engine(), size_t(width)));
    const int rows = int(values.size()) / width;
    // The slices the bound-value limit makes go together: one round trip on the server.
    std::vector<Query> slices;
    for (int from = 0; from < rows; from += rowsPerStatement) {
        const int n = std::min(rowsPerStatement, rows - from);
        QString sql;
        sql.reserve(head.size() + tail.size() + n * (group.size() + 1));
        sql += head;
        for (int i = 0; i < n; ++i) {
            if (i) sql += u',';
            sql += group;
        }
        sql += tail;
        slices.push_back({sql, values.mid(qsizetype(from) * width, qsizetype(n) * width)});
    }
    int affected = 0;
    for (int n : ExecuteAll(slices)) affected += n;
    return affected;
}

size_t RowsPerStatement(DbEngine engine, size_t width, size_t fixed)
{
    const size_t most = size_t(engine == DbEngine::SQLite ? Connection::kMaxSqliteBoundValues : Connection::kMaxBoundValues);
    const size_t room = most > fixed ? most - fixed : 0;
    return std::max<size_t>(1, width ? room / width : room);
}

// ---- StatementResult ----------------------------------------------------------------

struct StatementResult::Rows {
    virtual ~Rows() = default;
    virtual int count() const = 0;
    virtual int columns() const = 0;
    virtual QString name(int column) const = 0;
    virtual QVariant value(int row, int column) const = 0;
};

namespace {
// SQLite's rows, read out of the kept statement so that it is free for its next run.
struct CopiedRows final : StatementResult::Rows {
    QStringList names;
    std::vector<QVariant> cells;
    int count() const override { return names.isEmpty() ? 0 : int(cells.size() / size_t(names.size())); }
    int columns() const override { return int(names.size()); }
    QString name(int column) const override { return names.value(column); }
    QVariant value(int row, int column) const override { return cells[size_t(row) * size_t(names.size()) + size_t(column)]; }
};

// PostgreSQL's rows, read from libpq's result as asked for.
struct ServerRows final : StatementResult::Rows {
    std::shared_ptr<pg_result> result;
    std::vector<int> kinds;
    int count() const override { return pgwire::RowCount(result.get()); }
    int columns() const override { return int(kinds.size()); }
    QString name(int column) const override { return pgwire::ColumnName(result.get(), column); }
    QVariant value(int row, int column) const override { return pgwire::Value(result.get(), row, column, kinds[size_t(column)]); }
};
} // namespace

bool StatementResult::next()
{
    if (!m_rows || m_pos >= m_rows->count()) return false;
    return ++m_pos < m_rows->count();
}

QVariant StatementResult::value(int column) const
{
    if (!m_rows || m_pos < 0 || m_pos >= m_rows->count() || column < 0 || column >= m_rows->columns()) return QVariant();
    return m_rows->value(m_pos, column);
}

int StatementResult::columnCount() const { return m_rows ? m_rows->columns() : 0; }
QString StatementResult::columnName(int column) const { return m_rows ? m_rows->name(column) : QString(); }
int StatementResult::rowCount() const { return m_rows ? m_rows->count() : 0; }

StatementResult Connection::Run(const QString& sql, const QVariantList& params)
{
    ready();
    StatementResult out;
    if (m_pg) {
        auto rows = std::make_shared<ServerRows>();
        rows->result = runPg(sql, params, true);
        out.m_select = pgwire::ReturnsRows(rows->result.get());
        out.m_affected = out.m_select ? 0 : pgwire::Affected(rows->result.get());
        if (out.m_select) rows->kinds = pgwire::ColumnKinds(rows->result.get());
        out.m_rows = std::move(rows);
        return out;
    }
    QSqlQuery local(Db());
    QSqlQuery* q = &local;
    bool ok;
    if (params.isEmpty()) {
        local.setForwardOnly(true);
        local.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        ok = local.exec(sql);
    } else {
        q = &kept(sql);
        for (int i = 0; i < params.size(); ++i) q->bindValue(i, BindValue(params[i]));
        ok = q->exec();
    }
    if (!ok) {
        const QString failure = failureText(q->lastError(), m_settings.engine);
        q->finish();
        fail(failure, sql);
    }
    auto rows = std::make_shared<CopiedRows>();
    out.m_select = q->isSelect();
    if (out.m_select) {
        const QSqlRecord rec = q->record();
        const int n = rec.count();
        for (int i = 0; i < n; ++i) rows->names << rec.fieldName(i);
        while (q->next())
            for (int i = 0; i < n; ++i) rows->cells.push_back(q->value(i));
        const bool broke = q->lastError().isValid();
        const QString failure = broke ? failureText(q->lastError(), m_settings.engine) : QString();
        q->finish();
        if (broke) fail(failure, sql);
    } else {
        out.m_affected = q->numRowsAffected();
        q->finish();
    }
    out.m_rows = std::move(rows);
    return out;
}

RecordsetPtr Connection::OpenRecordset(const QString& sql, const QVariantList& params)
{
    ready();
    if (m_pg) return snapshot(runPg(sql, params), sql);
    // A query is run again and again, with other bound values (the slices of a save, a
    // list's page) or as it is (a tree or a list refilled, a lookup): it is prepared
    // once, like Execute's.  Preparing costs as much as reading a few dozen rows.
    QSqlQuery& q = kept(sql);
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, BindValue(params[i]));
    if (!q.exec()) {
        const QString failure = failureText(q.lastError(), m_settings.engine);
        q.finish();
        fail(failure, sql);
    }
    RecordsetPtr rs;
    try {
        rs = snapshot(q, sql);
    } catch (...) {
        q.finish();
        throw;
    }
    // Done with the statement: it holds no read or lock until its next run.
    q.finish();
    return rs;
}

std::vector<RecordsetPtr> Connection::OpenRecordsets(const std::vector<Query>& queries, size_t* failedAt)
{
    requireOpen(IsOpen(), m_pg, m_lastError);  // what was sent ahead may be these
    std::vector<RecordsetPtr> out;
    out.reserve(queries.size());
    if (!m_pg) {
        // No round trips to save: each as OpenRecordset runs it, prepared and kept.
        for (size_t i = 0; i < queries.size(); ++i) {
            if (failedAt) *failedAt = i;
            out.push_back(OpenRecordset(queries[i].sql, queries[i].params));
        }
        return out;
    }
    QSqlError error;
    size_t failed = 0;
    std::vector<pgwire::ResultPtr> results;
    pgwire::AnswerWait wait = answerWait();
    if (m_ahead && m_ahead->queries.size() == queries.size() &&
        std::equal(queries.begin(), queries.end(), m_ahead->queries.begin(),
                   [](const Query& a, const Query& b) { return a.sql == b.sql && a.params == b.params; })) {
        // Sent ahead: their answers have been on their way since.
        const std::shared_ptr<Ahead> ahead = std::move(m_ahead);
        results = readPipelined(queries, ahead->statements, ahead->sent, &error, &failed, wait);
    } else {
        settleAhead();
        dropStale();
        // One statement alone is one round trip anyway, as RunAll runs it.
        const std::vector<pgwire::Statement> statements = queries.size() > 1 ? pipelined(queries) : plainStatements(queries);
        pgwire::Sent sent;
        if (clockWanted(statements)) {
            std::vector<bool> made;
            results = runClocked(statements, &error, &failed, wait, &made);
            forgetUnmade(statements, made);
        } else if (queries.size() > 1 && pgwire::SendAll(m_pg, statements, &sent, wait)) {
            results = readPipelined(queries, statements, sent, &error, &failed, wait);
        } else {
            forgetUnmade(statements, {});
            results = pgwire::RunAll(m_pg, plainStatements(queries), &error, &failed, wait);
        }
    }
    if (failedAt) *failedAt = failed;
    if (results.size() != queries.size() && wait.late) failLate(wait);
    if (results.size() != queries.size()) fail(error, queries.empty() ? QString() : queries[failed].sql);
    for (size_t i = 0; i < queries.size(); ++i) {
        if (failedAt) *failedAt = i;
        if (changesSchema(queries[i].sql)) forgetKept();
        out.push_back(snapshot(std::shared_ptr<pg_result>(results[i].release(), pgwire::ResultFree()), queries[i].sql));
    }
    return out;
}

Connection::CommandResult Connection::ExecuteCommand(const QString& sql)
{
    ready();
    noteWrite();
    if (m_pg) {
        const std::shared_ptr<pg_result> r = runPg(sql, {});
        CommandResult out;
        if (pgwire::ReturnsRows(r.get())) {
            out.rows = snapshot(r, sql);
            out.affected = out.rows->RecordCount();
        } else {
            out.affected = pgwire::Affected(r.get());
        }
        return out;
    }
    QSqlQuery q(Db());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!q.exec(sql)) fail(q.lastError(), sql);
    CommandResult r;
    if (q.isSelect()) {
        r.rows = snapshot(q, sql);
        r.affected = r.rows->RecordCount();
    } else {
        r.affected = q.numRowsAffected();
    }
    return r;
}

namespace {
// The whole-database gate: one lock of the server's own, in the two-key space of its
// advisory locks, which the program's one-key locks (hashtext of a name, SqlXactLock)
// never reach.  "TVRN" and 1.
QString gateSql(Connection::Gate gate)
{
    return gate == Connection::Gate::WholeDatabase ? QStringLiteral("SELECT pg_advisory_xact_lock(1414944334, 1)")
                                                   : QStringLiteral("SELECT pg_advisory_xact_lock_shared(1414944334, 1)");
}
} // namespace

RecordsetPtr Connection::BeginTrans(Gate gate, const QString& firstRead)
{
    ready();
    noteWrite();
    if (m_inTransaction) throw VbError(errnum::kDatabase, QStringLiteral("已有一个事务正在进行"));
    RecordsetPtr rows;
    if (m_pg) {
        pgwire::AnswerWait wait = answerWait(true);
        QSqlError error;
        // BEGIN, the gate and the first read go together: the round trip of the BEGIN
        // alone.  Each is a statement of its own, so that the read sees what was
        // committed while the gate was awaited.
        std::vector<pgwire::Statement> statements{{QStringLiteral("BEGIN"), {}}, {gateSql(gate), {}}};
        if (!firstRead.isEmpty()) statements.push_back({firstRead, {}});
        size_t failedAt = 0;
        std::vector<pgwire::ResultPtr> results = clockWanted({}) ? runClocked(statements, &error, &failedAt, wait)
                                                                 : pgwire::RunAll(m_pg, statements, &error, &failedAt, wait);
        if (results.size() != statements.size()) {
            // The BEGIN took before the gate or the read failed: the server's
            // transaction is ended now, so that the session idles outside any.
            if (!wait.late && !pgwire::Broken(m_pg) && PQtransactionStatus(m_pg) != PQTRANS_IDLE) {
                pgwire::AnswerWait end = answerWait(true);
                QSqlError ignored;
                if (!pgwire::Run(m_pg, QStringLiteral("ROLLBACK"), {}, &ignored, end)) noteLate(end);
            }
            if (wait.late) failLate(wait);
            if (failedAt == 1 && pgwire::StateOf(error) == sqlstate::kLockNotAvailable) {
                m_lastError = failureText(error, m_settings.engine);
                throw VbError(errnum::kWholeDatabaseBusy, gate == Gate::WholeDatabase ? WritersHeldText() : WholeDatabaseHeldText());
            }
            fail(error, statements[failedAt].sql);
        }
        if (!firstRead.isEmpty()) rows = snapshot(std::shared_ptr<pg_result>(results[2].release(), pgwire::ResultFree()), firstRead);
    } else {
        // A write transaction takes the file's write lock at its BEGIN, where SQLite's
        // busy timeout waits for another workstation's write to end.  Begun deferred, a
        // save reads first and asks for the lock at its first write; another writer
        // there is refused at once, without any wait (SQLite cannot let a reader wait
        // for a writer that waits for the reader), so two saves meeting would both fail.
        // A file opened read-only takes no write lock.
        QSqlDatabase db = Db();
        const QString begin = m_settings.readOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE");
        QSqlQuery q(db);
        if (!q.exec(begin)) fail(q.lastError(), begin);
    }
    m_inTransaction = true;
    m_letGo = false;
    static QAtomicInteger<quint64> serials;
    m_transactionSerial = serials.fetchAndAddRelaxed(1) + 1;
    if (!m_pg && !firstRead.isEmpty()) {
        try {
            rows = OpenRecordset(firstRead);
        } catch (...) {
            RollbackTrans();
            throw;
        }
    }
    return rows;
}

void Connection::CommitTrans()
{
    if (m_letGo && m_inTransaction) {
        m_inTransaction = m_letGo = false;
        fail(kRolledBackAtCommitText, QStringLiteral("COMMIT"));
    }
    ready();
    noteWrite();
    if (!m_inTransaction) throw VbError(errnum::kDatabase, QStringLiteral("没有活动的事务"));
    if (m_pg) {
        pgwire::AnswerWait wait = answerWait(true);
        QSqlError error;
        const pgwire::ResultPtr r = pgwire::Run(m_pg, QStringLiteral("COMMIT"), {}, &error, wait);
        m_inTransaction = false;
        if (!r) {
            noteLate(wait);
            const QString t = wait.late ? m_lastError : failureText(error, m_settings.engine);
            // The COMMIT may have reached the server before the session broke, or before
            // it was cut for the server's silence: whether it stored the transaction can
            // only be looked up on a new connection.
            if (pgwire::Broken(m_pg)) {
                m_lastError = t;
                throw VbError(errnum::kCommitUnknown, t);
            }
            // Refused by the server (a check at the commit): the transaction is over,
            // rolled back.
            fail(t, QStringLiteral("COMMIT"), wait.late ? QString() : pgwire::StateOf(error));
        }
        // A transaction a failed statement had ended is rolled back by its COMMIT.
        if (pgwire::RolledBack(r.get())) fail(kRolledBackAtCommitText, QStringLiteral("COMMIT"));
        return;
    }
    QSqlDatabase db = Db();
    if (!db.commit()) {
        QString t = failureText(db.lastError(), m_settings.engine);
        m_inTransaction = false;
        db.rollback();
        fail(t, QStringLiteral("COMMIT"));
    }
    m_inTransaction = false;
}

void Connection::RollbackTrans()
{
    if (m_letGo && m_inTransaction) {
        m_inTransaction = m_letGo = false;
        dropStale();
        return;
    }
    // A session the server has ended took its transaction with it: nothing is left to
    // roll back, and the failure that ended it has been reported.
    if (m_pg && pgwire::Broken(m_pg) && m_inTransaction) {
        m_inTransaction = false;
        return;
    }
    ready();
    noteWrite();
    if (!m_inTransaction) throw VbError(errnum::kDatabase, QStringLiteral("没有活动的事务"));
    m_inTransaction = false;
    if (m_pg) {
        pgwire::AnswerWait wait = answerWait(true);
        QSqlError error;
        if (!pgwire::Run(m_pg, QStringLiteral("ROLLBACK"), {}, &error, wait)) {
            if (wait.late) failLate(wait);
            fail(error, QStringLiteral("ROLLBACK"));
        }
    } else {
        QSqlDatabase db = Db();
        if (!db.rollback()) fail(db.lastError(), QStringLiteral("ROLLBACK"));
    }
    dropStale();
}
