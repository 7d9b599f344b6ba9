#include "pgwire.h"
#include "recordset.h"
#include <QByteArray>
#include <QByteArrayList>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <condition_variable>
#include <fcntl.h>
#include <libpq-fe.h>
#include <memory>
#include <mutex>
#include <optional>
#include <netdb.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace pgwire {
namespace {
// The server's type numbers of the columns read other than as texts.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701, kDate = 1082,
              kTime = 1083, kTimestamp = 1114, kTimestampTz = 1184, kTimeTz = 1266, kNumeric = 1700;

enum Kind { kText, kBoolean, kBig, kWhole, kReal, kDay, kClock, kStamp, kBytes };

QMetaType metaTypeOf(int kind)
{
    switch (kind) {
    case kBoolean: return QMetaType(QMetaType::Bool);
    case kBig: return QMetaType(QMetaType::LongLong);
    case kWhole: return QMetaType(QMetaType::Int);
    case kReal: return QMetaType(QMetaType::Double);
    case kDay: return QMetaType(QMetaType::QDate);
    case kClock: return QMetaType(QMetaType::QTime);
    case kStamp: return QMetaType(QMetaType::QDateTime);
    case kBytes: return QMetaType(QMetaType::QByteArray);
    default: return QMetaType(QMetaType::QString);
    }
}

// A bound value as the text the server reads it from (every value goes as text, so
// the server takes each as the type the statement gives its place).
QByteArray textOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::Long:
    case QMetaType::SChar: case QMetaType::Char:
        return QByteArray::number(v.toLongLong());
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::UShort: case QMetaType::ULong: case QMetaType::UChar:
        return QByteArray::number(v.toULongLong());
    case QMetaType::Bool:
        return v.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
    case QMetaType::Double: case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isnan(d)) return QByteArrayLiteral("NaN");
        if (std::isinf(d)) return d < 0 ? QByteArrayLiteral("-Infinity") : QByteArrayLiteral("Infinity");
        // A whole number without exponent, so that it also reads as a whole-number
        // column's value; others in the fewest digits that give the same double.
        if (std::floor(d) == d && std::fabs(d) < 1e18) return QByteArray::number(d, 'f', 0);
        return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::QByteArray:
        return QByteArrayLiteral("\\x") + v.toByteArray().toHex();
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss")).toLatin1();
    default:
        return v.toString().toUtf8();
    }
}

bool succeeded(const PGresult* r)
{
    const ExecStatusType s = PQresultStatus(r);
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

QString field(const PGresult* r, int code)
{
    const char* v = PQresultErrorField(r, code);
    return v ? QString::fromUtf8(v) : QString();
}

// A failure's message, built from the fields the server sent: its primary text, the
// table, column and constraint it names, and its SQLSTATE as "(23505)" at the end.
// Never its detail: a check or not-null refusal repeats the whole row there, a
// password hash among its values, and a detail's label is a translation (the
// server's "Failing row contains", a Chinese client's "描述"), so nothing that must
// stay out can depend on its words.  A failure that libpq made itself (the session
// broke, a statement could not be sent) has no fields: its words are libpq's, which
// KeepDetailsOut keeps to the primary text.
QSqlError errorOf(pg_conn* conn, const PGresult* r)
{
    const QString code = r ? field(r, PG_DIAG_SQLSTATE) : QString();
    QString message;
    if (!code.isEmpty()) {
        message = field(r, PG_DIAG_MESSAGE_PRIMARY);
        QStringList names;
        const auto name = [&](int c, const QString& what) {
            if (const QString v = field(r, c); !v.isEmpty()) names << what + QStringLiteral(" \"") + v + u'"';
        };
        name(PG_DIAG_TABLE_NAME, QStringLiteral("表"));
        name(PG_DIAG_COLUMN_NAME, QStringLiteral("列"));
        name(PG_DIAG_CONSTRAINT_NAME, QStringLiteral("约束"));
        if (!names.isEmpty()) message += QStringLiteral("（") + names.join(QStringLiteral("，")) + QStringLiteral("）");
        message += QStringLiteral("(%1)").arg(code);
    } else {
        message = QString::fromUtf8(r && *PQresultErrorMessage(r) ? PQresultErrorMessage(r) : PQerrorMessage(conn)).trimmed();
    }
    return QSqlError(QStringLiteral("QPSQL: Unable to create query"), message, QSqlError::StatementError, code);
}
} // namespace

void ResultFree::operator()(pg_result* r) const { PQclear(r); }

pg_conn* ConnectionOf(const QSqlDatabase& db) { return db.isOpen() ? ConnectionOf(db.driver()) : nullptr; }

pg_conn* ConnectionOf(const QSqlDriver* driver)
{
    if (!driver) return nullptr;
    const QVariant h = driver->handle();
    // Qt's driver hands it as "PGconn*" or, by libpq's struct name, "pg_conn*".
    if (!h.isValid() || (std::strcmp(h.typeName(), "PGconn*") != 0 && std::strcmp(h.typeName(), "pg_conn*") != 0)) return nullptr;
    return *static_cast<PGconn* const*>(h.constData());
}

namespace {
ServerBounds g_serverBounds;
} // namespace

ServerBounds CurrentServerBounds() { return g_serverBounds; }
void SetServerBoundsForTests(const ServerBounds& bounds) { g_serverBounds = bounds; }

std::vector<std::pair<QByteArray, QByteArray>> SessionOptions(const ConnectionSettings& cs)
{
    // The server's settings for this session, in the start-up packet: one option a word.
    // On a session through a Unix socket the server takes the TCP ones and ignores them.
    const QByteArray serverSide = QByteArrayList{
        "--client_min_messages=warning",
        "--idle_in_transaction_session_timeout=" + QByteArray::number(qint64(g_serverBounds.idleInTransaction.count())),
        "--lock_timeout=" + QByteArray::number(qint64(g_serverBounds.lockWait.count())),
        "--tcp_keepalives_idle=" + QByteArray::number(kKeepaliveIdleSeconds),
        "--tcp_keepalives_interval=" + QByteArray::number(kKeepaliveIntervalSeconds),
        "--tcp_keepalives_count=" + QByteArray::number(kKeepaliveCount),
        "--tcp_user_timeout=" + QByteArray::number(kDeadLinkSeconds * 1000)}.join(' ');
    std::vector<std::pair<QByteArray, QByteArray>> o{{"connect_timeout", QByteArray::number(std::max(1, cs.connectTimeoutSeconds))},
                                                     {"options", serverSide},
                                                     {"keepalives", "1"},
                                                     {"keepalives_idle", QByteArray::number(kKeepaliveIdleSeconds)},
                                                     {"keepalives_interval", QByteArray::number(kKeepaliveIntervalSeconds)},
                                                     {"keepalives_count", QByteArray::number(kKeepaliveCount)},
                                                     {"tcp_user_timeout", QByteArray::number(kDeadLinkSeconds * 1000)}};
    // Qt hands the options on as one connection text: a name that could end its value
    // or start another option is left out.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9._-]{1,63}$"));
    if (plainName.match(cs.applicationName).hasMatch()) o.emplace_back("application_name", cs.applicationName.toUtf8());
    return o;
}

void KeepDetailsOut(pg_conn* conn)
{
    if (conn) PQsetErrorVerbosity(conn, PQERRORS_TERSE);
}

void NeverBlock(pg_conn* conn)
{
    if (conn) PQsetnonblocking(conn, 1);
}

WindowWait::~WindowWait()
{
    if (m_cursor) QGuiApplication::restoreOverrideCursor();
}

void WindowWait::Meanwhile()
{
    if (!m_cursor && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursor = true;
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
}

namespace {
using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : int(std::min<long long>(left, 1 << 30));
}

// How often a waiting attempt hands the caller its turn (AttemptWait::meanwhile): the
// window repaints within a frame or two.
constexpr int kSliceMs = 40;

// Waits for `events` on `fd` until `deadline`, handing the caller its turn every slice:
// poll's result (0 when the deadline passed first).
int waitFor(int fd, short events, Clock::time_point deadline, const std::function<void()>& meanwhile)
{
    for (;;) {
        const int left = msLeft(deadline);
        pollfd p{fd, events, 0};
        const int got = ::poll(&p, 1, meanwhile ? std::min(left, kSliceMs) : left);
        if (got < 0 && errno == EINTR) continue;
        if (got != 0 || msLeft(deadline) <= 0) return got;
        if (meanwhile) meanwhile();
    }
}

QString addressText(const sockaddr_storage& a)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (a.ss_family == AF_INET) ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(a).sin_addr, text, sizeof text);
    else if (a.ss_family == AF_INET6) ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(a).sin6_addr, text, sizeof text);
    return QString::fromLatin1(text);
}

// What answers at the server's address and port, by a connection of this program's
// own: whether anything took the connection, and whether it answers as a PostgreSQL
// server does.  The question asked is a start-up packet of a protocol version no
// server speaks (major version 9999): a PostgreSQL server reads the whole packet,
// answers it with an error message that carries a SQLSTATE ('E', its length, fields
// each a type byte and a text, the SQLSTATE under 'C'), and closes.  The packet ends in
// line ends, so that a service that reads lines (a web server) answers it too, where
// libpq's start-up, which has none, left it waiting.  Anything else (another service's
// banner or answer, bytes of no such message, an error without a SQLSTATE, the
// connection closed) is not a PostgreSQL server; nothing until the deadline is no
// answer.  Decided from the bytes as they come, never by waiting for more than the
// message needs.
struct Listener {
    int systemError = 0;  // 0 when something took the connection, else the errno of the last address (ETIMEDOUT: none in time)
    enum class Answer { PostgreSQL, Other, Silent };
    Answer answer = Answer::Silent;  // what took the connection did: answered as a PostgreSQL server does, otherwise, or not in time
};

// Whether `got` is, or can still become, a PostgreSQL server's error message with a
// SQLSTATE: 1 it is one, 0 it may become one, -1 it is none.
int readsAsServerError(const QByteArray& got)
{
    if (got.isEmpty()) return 0;
    if (got[0] != 'E') return -1;
    if (got.size() < 5) return 0;
    const quint32 length = (quint32(quint8(got[1])) << 24) | (quint32(quint8(got[2])) << 16) | (quint32(quint8(got[3])) << 8) |
                           quint32(quint8(got[4]));
    if (length < 5 || length > 30000) return -1;  // no field, or more than a server's error message holds
    if (quint32(got.size()) < length + 1) return 0;
    // The fields: a type byte and a text ended by 0 each, and a 0 after the last.
    bool state = false;
    for (qsizetype at = 5; at < qsizetype(length) + 1;) {
        const char type = got[at++];
        if (type == 0) return at == qsizetype(length) + 1 && state ? 1 : -1;
        const qsizetype end = got.indexOf('\0', at);
        if (end < 0 || end > qsizetype(length)) return -1;
        if (type == 'C') {
            const QByteArray code = got.mid(at, end - at);
            state = code.size() == 5 && std::all_of(code.begin(), code.end(), [](char c) {
                        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
                    });
        }
        at = end + 1;
    }
    return -1;
}

// Asks what took the connection on `fd`, before `deadline`: how it answered.
Listener::Answer answerOf(int fd, Clock::time_point deadline, const std::function<void()>& meanwhile)
{
    using A = Listener::Answer;
    // Length 16, version 9999.0, and line ends.
    static const char question[16] = {0, 0, 0, 16, char(0x27), char(0x0f), 0, 0, '\r', '\n', '\r', '\n', '\r', '\n', '\r', '\n'};
    for (size_t sent = 0; sent < sizeof question;) {
        const ssize_t n = ::send(fd, question + sent, sizeof question - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (waitFor(fd, POLLOUT, deadline, meanwhile) <= 0) return A::Silent;
            continue;
        }
        if (n <= 0) return A::Other;  // closed before it took the question
        sent += size_t(n);
    }
    QByteArray got;
    for (;;) {
        const int verdict = readsAsServerError(got);
        if (verdict != 0) return verdict > 0 ? A::PostgreSQL : A::Other;
        if (waitFor(fd, POLLIN, deadline, meanwhile) <= 0) return got.isEmpty() ? A::Silent : A::Other;
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (n <= 0) return A::Other;  // closed (or broken) before the message was whole
        got.append(buffer, n);
    }
}

Listener probe(const std::vector<std::pair<sockaddr_storage, socklen_t>>& addresses, Clock::time_point deadline,
               const std::function<void()>& meanwhile)
{
    Listener out;
    out.systemError = EHOSTUNREACH;
    for (const auto& [address, length] : addresses) {
        const int fd = ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            out.systemError = errno;
            continue;
        }
        int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length);
        if (rc != 0 && errno == EINPROGRESS) {
            const int got = waitFor(fd, POLLOUT, deadline, meanwhile);
            if (got == 0) {
                rc = -1;
                errno = ETIMEDOUT;
            } else {
                int err = 0;
                socklen_t len = sizeof err;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
                rc = err ? -1 : 0;
                errno = err;
            }
        }
        out.systemError = rc == 0 ? 0 : errno;
        if (out.systemError == 0) out.answer = answerOf(fd, deadline, meanwhile);
        ::close(fd);
        if (out.systemError == 0) return out;
    }
    return out;
}
} // namespace

namespace {
using Addresses = std::vector<std::pair<sockaddr_storage, socklen_t>>;

NameLookUp g_lookUpForTests;

// The server's addresses, by this program's own look-up within `deadline`: a name that
// has no address says so by the resolver's code (NameUnresolved); a name server that
// does not answer in time is no answer (NoAnswer, ETIMEDOUT).  False for either.  The
// system's resolver has no deadline of its own to give (it waits as long as its
// settings say, for each name server), so it runs on a thread of its own that is left
// to finish by itself when the deadline passes first.
bool lookUp(const QByteArray& host, const QByteArray& port, Clock::time_point deadline, const std::function<void()>& meanwhile,
            Addresses* addresses, ConnectAttempt* a)
{
    struct Pending {
        std::mutex m;
        std::condition_variable finished;
        bool done = false;
        int rc = 0;
        Addresses found;
    };
    const auto pending = std::make_shared<Pending>();
    const auto resolve = [pending, name = host.isEmpty() ? QByteArray("localhost") : host, port, lookUp = g_lookUpForTests] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const int rc = lookUp ? lookUp(name.constData(), port.constData(), &hints, &found)
                              : ::getaddrinfo(name.constData(), port.constData(), &hints, &found);
        Addresses out;
        for (const addrinfo* i = rc == 0 ? found : nullptr; i; i = i->ai_next) {
            if (i->ai_addrlen > sizeof(sockaddr_storage)) continue;
            sockaddr_storage s{};
            std::memcpy(&s, i->ai_addr, i->ai_addrlen);
            out.emplace_back(s, socklen_t(i->ai_addrlen));
        }
        if (found) ::freeaddrinfo(found);
        const std::lock_guard<std::mutex> hold(pending->m);
        pending->rc = rc;
        pending->found = std::move(out);
        pending->done = true;
        pending->finished.notify_all();
    };
    try {
        std::thread(resolve).detach();
    } catch (const std::system_error&) {
        resolve();  // no thread to be had: the look-up on this one
    }
    std::unique_lock<std::mutex> hold(pending->m);
    while (!pending->done) {
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            a->outcome = ConnectAttempt::Outcome::NoAnswer;
            a->systemError = ETIMEDOUT;
            a->nameUnanswered = true;
            a->text = QStringLiteral("getaddrinfo: no answer in time");
            return false;
        }
        pending->finished.wait_until(hold, meanwhile ? std::min(deadline, now + std::chrono::milliseconds(kSliceMs)) : deadline);
        if (!pending->done && meanwhile) {
            hold.unlock();
            meanwhile();
            hold.lock();
        }
    }
    if (pending->rc != 0) {
        a->outcome = ConnectAttempt::Outcome::NameUnresolved;
        a->text = QString::fromLocal8Bit(::gai_strerror(pending->rc));
        return false;
    }
    *addresses = std::move(pending->found);
    return true;
}

// libpq's keywords and values for the attempt, kept alive with their texts.
struct AttemptParams {
    std::vector<std::pair<QByteArray, QByteArray>> held;
    std::vector<const char*> keys, values;
};
// `addresses`, the name's (none for a socket folder or the default server): libpq
// connects to them as they are, so that it looks the name up no second time (its own
// look-up would wait without a deadline).
void attemptParams(const ConnectionSettings& cs, const Addresses& addresses, AttemptParams* p)
{
    const QByteArray user = cs.user.toUtf8(), password = cs.password.toUtf8();
    QByteArrayList hosts, numeric;
    for (const auto& [address, length] : addresses) {
        const QByteArray text = addressText(address).toLatin1();
        if (text.isEmpty() || numeric.contains(text)) continue;
        numeric << text;
        hosts << cs.host.toUtf8();  // one name for each address, as libpq pairs them
    }
    p->held = {{"host", numeric.isEmpty() ? cs.host.toUtf8() : hosts.join(',')},
               {"port", QByteArray::number(cs.port)},
               {"dbname", cs.database.toUtf8()}};
    if (!numeric.isEmpty()) p->held.emplace_back("hostaddr", numeric.join(','));
    if (!user.isEmpty()) p->held.emplace_back("user", user);
    if (!password.isEmpty()) p->held.emplace_back("password", password);
    for (auto& o : SessionOptions(cs)) p->held.push_back(std::move(o));
    for (const auto& [k, v] : p->held) {
        p->keys.push_back(k.constData());
        p->values.push_back(v.constData());
    }
    p->keys.push_back(nullptr);
    p->values.push_back(nullptr);
}

// The socket a server keeps in the socket folder `folder` for `port`, by libpq's name
// for it.  A folder too long for a socket's name gives an address nothing listens at.
std::pair<sockaddr_storage, socklen_t> socketFolderAddress(const QString& folder, int port)
{
    sockaddr_storage address{};
    auto* un = reinterpret_cast<sockaddr_un*>(&address);
    un->sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(folder) + "/.s.PGSQL." + QByteArray::number(port);
    if (size_t(path.size()) < sizeof un->sun_path) std::memcpy(un->sun_path, path.constData(), size_t(path.size()));
    return {address, socklen_t(sizeof(sockaddr_un))};
}

enum class Polled { Connected, Failed, Late };
// Drives libpq's attempt on `conn` until it connects, fails, or `deadline` passes;
// notes the address this end speaks from while the session's socket is open, and in
// `connected` whether libpq's connection was made at all (a socket folder's too, which
// has no address to note).
Polled pollUntil(PGconn* conn, Clock::time_point deadline, const std::function<void()>& meanwhile, ConnectAttempt* a, bool* connected)
{
    PostgresPollingStatusType st = PQstatus(conn) == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
    while (st != PGRES_POLLING_OK && st != PGRES_POLLING_FAILED) {
        const int fd = PQsocket(conn);
        if (fd < 0) return Polled::Failed;  // no socket to wait on: libpq has given up
        if (PQstatus(conn) != CONNECTION_STARTED) {
            *connected = true;
            sockaddr_storage local{};
            socklen_t len = sizeof local;
            if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) == 0 && !addressText(local).isEmpty())
                a->localAddress = addressText(local);
        }
        const int got = waitFor(fd, short(st == PGRES_POLLING_READING ? POLLIN : POLLOUT), deadline, meanwhile);
        if (got == 0) return Polled::Late;
        st = PQconnectPoll(conn);
    }
    return st == PGRES_POLLING_OK ? Polled::Connected : Polled::Failed;
}

// Whether the far end of `fd` has closed it (or reset it), waiting for that until
// `deadline` at the most and no longer than a moment: a server that sends its last
// words and then closes has its close follow them at once.
bool farEndClosed(int fd, Clock::time_point deadline)
{
    if (fd < 0) return false;
    const Clock::time_point until = std::min(deadline, Clock::now() + std::chrono::milliseconds(200));
    for (;;) {
        pollfd p{fd, short(POLLRDHUP), 0};
        const int got = ::poll(&p, 1, msLeft(until));
        if (got < 0 && errno == EINTR) continue;
        return got > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR));
    }
}

// The server's refusal in libpq's words `text`, asked for in the verbose form: the
// one place that reads them.  Their layout is libpq's code, not a translation: the
// severity, two spaces, the SQLSTATE, a colon, the server's sentence; and at the end
// of the refusal the server's routine, its file and line (connfailure.h names those
// read).  With TLS first ("prefer") an attempt may be made twice: the last one says it.
void readRefusal(const QString& text, ConnectAttempt* a)
{
    static const QRegularExpression stateRe(QStringLiteral(":  ([0-9A-Z]{5}): ([^\\n]*)"));
    static const QRegularExpression whereRe(QStringLiteral("([A-Za-z_][A-Za-z0-9_]*)\\W{1,3}[A-Za-z0-9_]+\\.c:[0-9]+"));
    for (auto m = stateRe.globalMatch(text); m.hasNext();) {
        const auto found = m.next();
        a->state = found.captured(1);
        a->serverText = found.captured(2).trimmed();
    }
    for (auto m = whereRe.globalMatch(text); m.hasNext();) a->refusedIn = m.next().captured(1);
    if (a->state.isEmpty()) a->refusedIn.clear();
}
} // namespace

ConnectAttempt TryConnect(const ConnectionSettings& cs, const AttemptWait& wait)
{
    using O = ConnectAttempt::Outcome;
    ConnectAttempt a;
    a.port = cs.port;
    const std::chrono::milliseconds within =
        wait.within.count() > 0 ? wait.within : std::chrono::milliseconds(std::chrono::seconds(std::max(1, cs.connectTimeoutSeconds)));
    const Clock::time_point deadline = Clock::now() + within;
    // libpq's part ends a little before the deadline: what took its connection and kept
    // silent is then asked once more in the time left, since another service's banner
    // can keep libpq's TLS offer waiting (read as the start of a record) where the
    // question is answered at once.
    const Clock::time_point libpqDeadline = deadline - std::min<std::chrono::milliseconds>(within / 4, std::chrono::seconds(1));
    // The name first (a socket folder has none to resolve).
    const bool socketFolder = cs.host.startsWith(u'/');
    Addresses addresses;
    if (!socketFolder && !lookUp(cs.host.toUtf8(), QByteArray::number(cs.port), deadline, wait.meanwhile, &addresses, &a)) return a;
    AttemptParams params;
    // The default server (no name) is libpq's own choice, its socket: left to it.
    attemptParams(cs, cs.host.isEmpty() ? Addresses() : addresses, &params);
    PGconn* conn = PQconnectStartParams(params.keys.data(), params.values.data(), 0);
    if (!conn) return a;
    // Before the first poll: a refusal is then worded in the verbose form readRefusal reads.
    PQsetErrorVerbosity(conn, PQERRORS_VERBOSE);
    bool connected = false;
    const Polled polled = pollUntil(conn, libpqDeadline, wait.meanwhile, &a, &connected);
    if (polled == Polled::Connected) {
        a.address = QString::fromUtf8(PQhostaddr(conn));
        PQfinish(conn);
        a.outcome = O::Connected;
        return a;
    }
    a.text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    a.passwordAsked = PQconnectionUsedPassword(conn) == 1;
    const bool noPassword = PQconnectionNeedsPassword(conn) == 1;
    a.user = QString::fromUtf8(PQuser(conn));
    a.database = QString::fromUtf8(PQdb(conn));
    // Past CONNECTION_STARTED libpq's connection was made: what took it said nothing in time.
    const bool tookConnection = PQstatus(conn) != CONNECTION_STARTED;
    // Whether the server ended the connection it had taken: libpq closes its socket
    // when it reads the end of one (or the connection is reset) and otherwise keeps a
    // failed attempt's socket open until PQfinish, where the far end's close shows (an
    // end in a TLS handshake); an open one that the far end keeps open is libpq's own
    // refusal (a TLS requirement of its own).
    const int fd = PQsocket(conn);
    const bool endedThere = polled == Polled::Failed && connected && (fd < 0 || farEndClosed(fd, libpqDeadline));
    PQfinish(conn);
    if (polled == Polled::Late) {
        a.outcome = O::NoAnswer;
        a.systemError = ETIMEDOUT;
        a.tookConnection = tookConnection;
        if (tookConnection && !socketFolder && probe(addresses, deadline, wait.meanwhile).answer == Listener::Answer::Other) {
            a.outcome = O::NotPostgreSQL;
            a.systemError = 0;
        }
        return a;
    }
    readRefusal(a.text, &a);
    if (!a.state.isEmpty()) {
        a.outcome = O::Refused;
        return a;
    }
    if (noPassword) {
        a.outcome = O::NoPassword;
        return a;
    }
    // No server spoke: whether anything listens there, and whether it is a PostgreSQL
    // server, by a connection of our own (to the folder's socket for the port, as
    // libpq names it, through a socket folder).
    if (socketFolder) addresses = {socketFolderAddress(cs.host, cs.port)};
    const Listener listener = probe(addresses, deadline, wait.meanwhile);
    a.systemError = listener.systemError;
    a.outcome = a.systemError ? O::NoAnswer : listener.answer == Listener::Answer::PostgreSQL ? O::Other : O::NotPostgreSQL;
    // A PostgreSQL server answers there, and it ended this attempt's connection before
    // the login finished without saying why (its backend killed or crashed, a fork that
    // failed, a TLS handshake it broke off).
    if (a.outcome == O::Other && endedThere) a.outcome = O::BrokeOff;
    return a;
}

SessionSeen SeeSession(const ConnectionSettings& cs, int pid, std::chrono::milliseconds within, const std::function<void()>& meanwhile)
{
    const Clock::time_point deadline = Clock::now() + within;
    ConnectAttempt a;
    Addresses addresses;
    if (!cs.host.startsWith(u'/') && !lookUp(cs.host.toUtf8(), QByteArray::number(cs.port), deadline, meanwhile, &addresses, &a))
        return a.outcome == ConnectAttempt::Outcome::NoAnswer ? SessionSeen::NoAnswer : SessionSeen::Unknown;
    AttemptParams params;
    attemptParams(cs, cs.host.isEmpty() ? Addresses() : addresses, &params);
    PGconn* conn = PQconnectStartParams(params.keys.data(), params.values.data(), 0);
    if (!conn) return SessionSeen::Unknown;
    SessionSeen seen = SessionSeen::Unknown;
    bool connected = false;
    const Polled polled = pollUntil(conn, deadline, meanwhile, &a, &connected);
    if (polled == Polled::Late) seen = SessionSeen::NoAnswer;
    if (polled == Polled::Connected) {
        NeverBlock(conn);
        AnswerWait wait;
        wait.silence = std::max(std::chrono::milliseconds(1), std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
        wait.meanwhile = meanwhile;
        QSqlError error;
        // The server's own view of the session (its role's sessions are its to see) and
        // its lock table, which every session may read.
        const ResultPtr r = Run(conn,
                                QStringLiteral("select state, cardinality(pg_blocking_pids(pid)) from pg_stat_activity where pid=%1").arg(pid), {},
                                &error, wait);
        if (!r) seen = Broken(conn) ? SessionSeen::NoAnswer : SessionSeen::Unknown;  // cut for its silence, or refused
        else if (PQntuples(r.get()) == 0) seen = SessionSeen::Gone;
        else if (QByteArray(PQgetvalue(r.get(), 0, 1)).toInt() > 0) seen = SessionSeen::Blocked;
        else if (PQgetisnull(r.get(), 0, 0)) seen = SessionSeen::Unknown;  // not shown to this role
        else seen = QByteArray(PQgetvalue(r.get(), 0, 0)) == "active" ? SessionSeen::Working : SessionSeen::Idle;
    }
    PQfinish(conn);
    return seen;
}

void SetNameLookUpForTests(NameLookUp lookUp) { g_lookUpForTests = std::move(lookUp); }

bool Broken(const pg_conn* conn) { return !conn || PQstatus(conn) == CONNECTION_BAD; }

bool EndedWhileIdle(pg_conn* conn)
{
    if (!conn || PQstatus(conn) != CONNECTION_OK || PQtransactionStatus(conn) != PQTRANS_IDLE) return false;
    const int fd = PQsocket(conn);
    // A server that ends a session sends its last words, then closes: the words are
    // one read, the close the next.  Anything else an idle session may be sent (a
    // notice, a parameter's change) stays in libpq's buffer for the next statement.
    for (int reads = 0; fd >= 0 && reads < 4 && PQstatus(conn) == CONNECTION_OK; ++reads) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0) break;
        if (!PQconsumeInput(conn)) break;
    }
    return PQstatus(conn) == CONNECTION_BAD;
}
int BackendPid(const pg_conn* conn) { return conn ? PQbackendPID(conn) : 0; }

QString NumberedMarks(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    int number = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            out += c;
        } else if (c == u'?') {
            out += u'$';
            out += QString::number(++number);
        } else {
            if (c == u'\'' || c == u'"') quote = c;
            out += c;
        }
    }
    return out;
}

namespace {
// Ends the session under `conn` from this end: libpq reads its end at once and calls
// the connection gone (CONNECTION_BAD), as when the server ends it.
void cut(PGconn* conn)
{
    const int fd = PQsocket(conn);
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
    PQconsumeInput(conn);
}

// Asks the server to cancel what the session under `conn` runs, on a thread of its own:
// libpq's request opens a connection of its own and waits for the server without a
// deadline, and a server that hangs may never take it.  The thread owns what it needs
// and ends by itself.
void askToCancel(PGconn* conn)
{
    PGcancel* cancel = PQgetCancel(conn);
    if (!cancel) return;
    std::thread([cancel] {
        char ignored[256];
        PQcancel(cancel, ignored, int(sizeof ignored));
        PQfreeCancel(cancel);
    }).detach();
}

// Waits until libpq holds the next result of `conn` (PQgetResult then returns without
// waiting): what the statements send goes out meanwhile, and what comes in is read.
// Returns at once on a session that is gone, and cuts one whose server has sent
// nothing for `wait.silence`, or that the clerk stopped waiting for and that did not
// answer the cancel in time.  libpq's own wait would have no end but the link's.
void awaitResult(PGconn* conn, AnswerWait& wait)
{
    Clock::time_point heard = Clock::now();
    std::optional<Clock::time_point> cancelBy;
    // A socket that failed (the link found dead, the server gone) is the session's end,
    // whatever libpq has made of it so far: PQgetResult then tells why, without a wait.
    const auto gone = [conn] {
        if (PQstatus(conn) != CONNECTION_BAD) cut(conn);
    };
    for (;;) {
        const int unsent = PQflush(conn);  // 1: more to send once the socket takes it
        if (unsent < 0) return gone();
        if (!PQisBusy(conn)) return;
        const int fd = PQsocket(conn);
        if (fd < 0) return;
        pollfd p{fd, short(POLLIN | (unsent ? POLLOUT : 0)), 0};
        const int got = ::poll(&p, 1, kSliceMs);
        if (got < 0 && errno == EINTR) continue;
        if (got > 0) {
            // The server answers, or takes what is sent: not silent.
            heard = Clock::now();
            if ((p.revents & ~POLLOUT) && !PQconsumeInput(conn)) return gone();
        } else if (wait.meanwhile) {
            wait.meanwhile();
        }
        const Clock::time_point now = Clock::now();
        if (cancelBy) {
            if (now < *cancelBy) continue;
            cut(conn);
            return;
        }
        if (wait.silence.count() > 0 && now - heard >= wait.silence) {
            wait.late = true;
            cut(conn);
            return;
        }
        if (wait.stopWaiting && !wait.stopped &&
            wait.stopWaiting(std::chrono::duration_cast<std::chrono::milliseconds>(now - heard))) {
            wait.stopped = wait.late = true;
            askToCancel(conn);
            cancelBy = Clock::now() + std::chrono::seconds(kCancelAnswerSeconds);
        }
    }
}

PGresult* nextResult(PGconn* conn, AnswerWait& wait)
{
    awaitResult(conn, wait);
    return PQgetResult(conn);
}

// Reads and drops what is left unread on `conn` (a statement of Qt's own driver).
void drain(PGconn* conn, AnswerWait& wait)
{
    while (PGresult* left = nextResult(conn, wait)) PQclear(left);
}

// The result of the one statement just sent (`sent`: whether it went), as PQexec gives
// it: its last, or null when it could not be sent.
ResultPtr lastResult(PGconn* conn, bool sent, AnswerWait& wait)
{
    if (!sent) return nullptr;
    ResultPtr last;
    while (PGresult* r = nextResult(conn, wait)) last.reset(r);
    return last;
}

// The values as the texts libpq sends; `held` keeps them alive.
std::vector<const char*> valueTexts(const QVariantList& params, std::vector<QByteArray>& held)
{
    const size_t n = size_t(params.size());
    held.assign(n, QByteArray());
    std::vector<const char*> values(n, nullptr);
    for (size_t i = 0; i < n; ++i) {
        const QVariant& v = params[qsizetype(i)];
        if (!v.isValid() || v.isNull()) continue;
        held[i] = textOf(v);
        values[i] = held[i].constData();
    }
    return values;
}

// Adds the one row of `row` (a result of single-row mode) to `into`, which takes the
// columns of the first.  False when memory ran out.
bool gatherRow(ResultPtr& into, const PGresult* row)
{
    if (!into) into.reset(PQcopyResult(row, PG_COPYRES_ATTRS));
    if (!into) return false;
    const int at = PQntuples(into.get());
    for (int c = 0; c < PQnfields(row); ++c) {
        const bool null = PQgetisnull(row, 0, c);
        if (!PQsetvalue(into.get(), at, c, null ? nullptr : PQgetvalue(row, 0, c), null ? -1 : PQgetlength(row, 0, c)))
            return false;
    }
    return true;
}

// Reads the results of a pipeline of `statements` up to its sync, each statement's in
// the order sent (a failed one's, then the aborted ones' after it).  libpq ends each
// statement's results with a null; a connection that broke gives nulls only, so the
// reading stops after one null more than the statements and the sync.
// A forward-only statement of Qt's own driver is read in libpq's single-row mode, and
// libpq keeps that mode for the first statement of the next pipeline: its rows then
// come one result each, ended by an empty one.  They are gathered into the one result
// the statement gives otherwise; a statement that fails after some rows gives its
// failure only.
void readToSync(pg_conn* conn, size_t statements, std::vector<ResultPtr>& got, AnswerWait& wait)
{
    ResultPtr gathered;
    bool gathering = false, lost = false;
    for (size_t idle = 0; idle < statements + 2;) {
        PGresult* r = nextResult(conn, wait);
        if (!r) {
            ++idle;  // the end of one statement's results (or of a broken connection's)
            continue;
        }
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            return;
        }
        if (status == PGRES_SINGLE_TUPLE) {
            if (!gathering) {
                gathering = true;
                lost = false;
                gathered.reset();
            }
            if (!lost && !gatherRow(gathered, r)) lost = true;
            PQclear(r);
            continue;
        }
        if (gathering) {
            gathering = false;
            if (status == PGRES_TUPLES_OK) {
                PQclear(r);
                // Rows that did not fit in memory fail the statement, never shorten it.
                got.emplace_back(lost ? PQmakeEmptyPGresult(conn, PGRES_FATAL_ERROR) : gathered.release());
                gathered.reset();
                continue;
            }
            gathered.reset();
        }
        got.emplace_back(r);
    }
}
} // namespace

ResultPtr RunKept(pg_conn* conn, const QByteArray& name, const QString& sql, bool prepare, const QVariantList& params,
                  QSqlError* error, bool* made, AnswerWait& wait)
{
    drain(conn, wait);
    std::vector<QByteArray> held;
    const std::vector<const char*> values = valueTexts(params, held);
    const int n = int(values.size());
    *made = !prepare;
    if (!prepare) {
        ResultPtr r = lastResult(conn, PQsendQueryPrepared(conn, name.constData(), n, values.data(), nullptr, nullptr, 0), wait);
        if (!r || !succeeded(r.get())) {
            *error = errorOf(conn, r.get());
            return nullptr;
        }
        return r;
    }
    const QByteArray text = NumberedMarks(sql).toUtf8();
    if (!PQenterPipelineMode(conn)) {
        // No pipeline (a connection busy otherwise): made, then run.
        ResultPtr p = lastResult(conn, PQsendPrepare(conn, name.constData(), text.constData(), n, nullptr), wait);
        if (!p || !succeeded(p.get())) {
            *error = errorOf(conn, p.get());
            return nullptr;
        }
        *made = true;
        return RunKept(conn, name, sql, false, params, error, made, wait);
    }
    const bool sent = PQsendPrepare(conn, name.constData(), text.constData(), n, nullptr) &&
                      PQsendQueryPrepared(conn, name.constData(), n, values.data(), nullptr, nullptr, 0) && PQpipelineSync(conn);
    std::vector<ResultPtr> got;  // the preparation's result, then the run's
    if (sent) readToSync(conn, 2, got, wait);
    const QSqlError broken = sent ? QSqlError() : errorOf(conn, nullptr);
    PQexitPipelineMode(conn);
    if (!sent) {
        *error = broken;
        return nullptr;
    }
    if (got.empty() || !succeeded(got[0].get())) {
        *error = errorOf(conn, got.empty() ? nullptr : got[0].get());
        return nullptr;
    }
    *made = true;
    if (got.size() < 2 || !succeeded(got[1].get())) {
        *error = errorOf(conn, got.size() < 2 ? nullptr : got[1].get());
        return nullptr;
    }
    return std::move(got[1]);
}

ResultPtr Run(pg_conn* conn, const QString& sql, const QVariantList& params, QSqlError* error, AnswerWait& wait)
{
    // What a statement of Qt's own driver has left unread holds the connection; it is
    // dropped, as that driver does before each of its statements.
    drain(conn, wait);
    if (params.isEmpty()) {
        // A text without values goes as it is and may hold several statements: the
        // first one's result is the one handed back, the first failure fails it all.
        if (!PQsendQuery(conn, sql.toUtf8().constData())) {
            *error = errorOf(conn, nullptr);
            return nullptr;
        }
        ResultPtr first, failed;
        while (PGresult* r = nextResult(conn, wait)) {
            ResultPtr held(r);
            if (!succeeded(r)) {
                if (!failed) failed = std::move(held);
            } else if (!first) {
                first = std::move(held);
            }
        }
        if (failed || !first) {
            *error = errorOf(conn, failed.get());
            return nullptr;
        }
        return first;
    }
    const QByteArray text = NumberedMarks(sql).toUtf8();
    std::vector<QByteArray> held;
    const std::vector<const char*> values = valueTexts(params, held);
    const int n = int(values.size());
    ResultPtr r = lastResult(conn, PQsendQueryParams(conn, text.constData(), n, nullptr, values.data(), nullptr, nullptr, 0), wait);
    if (!r || !succeeded(r.get())) {
        *error = errorOf(conn, r.get());
        return nullptr;
    }
    return r;
}

std::vector<ResultPtr> RunAll(pg_conn* conn, const std::vector<Statement>& statements, QSqlError* error, size_t* failedAt,
                              AnswerWait& wait)
{
    *failedAt = 0;
    const size_t n = statements.size();
    std::vector<ResultPtr> got;
    if (n == 0) return got;
    // One statement is one round trip anyway; a connection that takes no pipeline (busy
    // otherwise) runs them one after another.
    Sent sent;
    if (n == 1 || !SendAll(conn, statements, &sent, wait)) {
        drain(conn, wait);
        for (size_t i = 0; i < n; ++i) {
            ResultPtr r = Run(conn, statements[i].sql, statements[i].params, error, wait);
            if (!r) {
                *failedAt = i;
                return {};
            }
            got.push_back(std::move(r));
        }
        return got;
    }
    return ReadSent(conn, sent, error, failedAt, wait);
}

bool SendAll(pg_conn* conn, const std::vector<Statement>& statements, Sent* sent, AnswerWait& wait)
{
    *sent = Sent{};
    const size_t n = statements.size();
    if (n == 0) return false;
    drain(conn, wait);
    if (!PQenterPipelineMode(conn)) return false;
    sent->count = n;
    sent->unsent = n;
    // Each statement's message is written into libpq's buffer as it is sent (the values'
    // texts may go with the loop), and the buffer leaves with the sync.
    for (size_t i = 0; i < n && sent->unsent == n; ++i) {
        const Statement& st = statements[i];
        std::vector<QByteArray> held;
        const std::vector<const char*> values = valueTexts(st.params, held);
        // Without values the text goes as it is, as Run sends it.
        const QByteArray text = (st.params.isEmpty() ? st.sql : NumberedMarks(st.sql)).toUtf8();
        const int k = int(values.size());
        const bool prepare = !st.kept.isEmpty() && st.prepare;
        bool ok;
        if (st.kept.isEmpty()) {
            ok = PQsendQueryParams(conn, text.constData(), k, nullptr, values.data(), nullptr, nullptr, 0);
        } else {
            ok = (!prepare || PQsendPrepare(conn, st.kept.constData(), text.constData(), k, nullptr)) &&
                 PQsendQueryPrepared(conn, st.kept.constData(), k, values.data(), nullptr, nullptr, 0);
        }
        sent->prepared.push_back(prepare);
        if (!ok) {
            sent->unsent = i;
            sent->sendFailure = errorOf(conn, nullptr);
        }
    }
    // The sync even after a statement that could not be sent: what went before it is
    // answered and read, and the pipeline is left empty.
    sent->synced = PQpipelineSync(conn) == 1;
    return true;
}

std::vector<ResultPtr> ReadSent(pg_conn* conn, const Sent& sent, QSqlError* error, size_t* failedAt, AnswerWait& wait,
                                std::vector<bool>* made)
{
    *failedAt = 0;
    const size_t n = sent.count;
    if (made) made->assign(n, false);
    std::vector<ResultPtr> got;
    // A statement made in the pipeline answers twice: its making, then its run.
    size_t answers = 0;
    for (size_t i = 0; i < sent.prepared.size(); ++i) answers += sent.prepared[i] ? 2 : 1;
    if (sent.synced) readToSync(conn, answers, got, wait);
    const QSqlError broken = sent.synced ? QSqlError() : errorOf(conn, nullptr);
    PQexitPipelineMode(conn);
    std::vector<ResultPtr> runs;
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        bool ok = i != sent.unsent;
        if (ok && i < sent.prepared.size() && sent.prepared[i]) {
            ok = at < got.size() && succeeded(got[at].get());
            if (ok && made) (*made)[i] = true;
            if (ok) ++at;
        }
        ok = ok && at < got.size() && succeeded(got[at].get());
        if (ok) {
            runs.push_back(std::move(got[at++]));
            continue;
        }
        *failedAt = i;
        if (i == sent.unsent) *error = sent.sendFailure;
        else if (at < got.size()) *error = errorOf(conn, got[at].get());
        else *error = sent.synced ? errorOf(conn, nullptr) : broken;
        return {};
    }
    return runs;
}

bool ReturnsRows(const pg_result* r) { return PQresultStatus(r) == PGRES_TUPLES_OK; }
bool RolledBack(const pg_result* r) { return std::strcmp(PQcmdStatus(const_cast<PGresult*>(r)), "ROLLBACK") == 0; }
int Affected(const pg_result* r) { return std::atoi(PQcmdTuples(const_cast<PGresult*>(r))); }
int RowCount(const pg_result* r) { return PQntuples(r); }
int ColumnCount(const pg_result* r) { return PQnfields(r); }
QString ColumnName(const pg_result* r, int column) { return QString::fromUtf8(PQfname(r, column)); }

std::vector<int> ColumnKinds(const pg_result* r)
{
    std::vector<int> kinds(size_t(PQnfields(r)), kText);
    for (int i = 0; i < int(kinds.size()); ++i) {
        switch (PQftype(r, i)) {
        case kBool: kinds[size_t(i)] = kBoolean; break;
        case kInt8: kinds[size_t(i)] = kBig; break;
        case kInt2: case kInt4: kinds[size_t(i)] = kWhole; break;
        case kFloat4: case kFloat8: case kNumeric: kinds[size_t(i)] = kReal; break;
        case kDate: kinds[size_t(i)] = kDay; break;
        case kTime: case kTimeTz: kinds[size_t(i)] = kClock; break;
        case kTimestamp: case kTimestampTz: kinds[size_t(i)] = kStamp; break;
        case kBytea: kinds[size_t(i)] = kBytes; break;
        default: break;
        }
    }
    return kinds;
}

QVariant Value(const pg_result* r, int row, int column, int kind)
{
    if (PQgetisnull(r, row, column)) return QVariant(metaTypeOf(kind), nullptr);
    const char* val = PQgetvalue(r, row, column);
    switch (kind) {
    case kBoolean:
        return QVariant(val[0] == 't');
    case kBig:
        // As Qt's driver: a number below zero as a signed, others as an unsigned one.
        if (val[0] == '-') return QVariant(qlonglong(std::strtoll(val, nullptr, 10)));
        return QVariant(qulonglong(std::strtoull(val, nullptr, 10)));
    case kWhole:
        return QVariant(std::atoi(val));
    case kReal: {
        bool ok = false;
        double d = QByteArray::fromRawData(val, int(std::strlen(val))).toDouble(&ok);
        if (!ok) {
            if (qstricmp(val, "NaN") == 0) d = qQNaN();
            else if (qstricmp(val, "Infinity") == 0) d = qInf();
            else if (qstricmp(val, "-Infinity") == 0) d = -qInf();
            else return QVariant();
        }
        return QVariant(d);
    }
    case kDay:
        return QVariant(QDate::fromString(QString::fromLatin1(val), Qt::ISODate));
    case kClock:
        return QVariant(QTime::fromString(QString::fromLatin1(val), Qt::ISODate));
    case kStamp: {
        // A time stamp repeated row after row (a header's date read with each of its
        // lines) is made into a date-time once: making one asks the system for its
        // time zone.  The text alone decides the value.
        thread_local QByteArray lastText;
        thread_local QDateTime lastValue;
        if (lastText.isNull() || lastText != val) {
            lastValue = QDateTime::fromString(QString::fromLatin1(val), Qt::ISODate).toLocalTime();
            lastText = QByteArray(val);
        }
        return QVariant(lastValue);
    }
    case kBytes: {
        size_t len = 0;
        unsigned char* data = PQunescapeBytea(reinterpret_cast<const unsigned char*>(val), &len);
        QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(len));
        PQfreemem(data);
        return QVariant(bytes);
    }
    default:
        return QVariant(QString::fromUtf8(val, PQgetlength(r, row, column)));
    }
}

} // namespace pgwire
