// The connection tests of the network main database: one attempt, told from its facts.
#include "connecttest.h"
#include "dal.h"
#include "errlog.h"
#include "platform/err.h"
#include "platform/pgwire.h"
#include "platform/sqlstate.h"
#include <QSet>
#include <cerrno>

namespace {
const QString kDal = QStringLiteral("mdlDAL");

ServerRefusal g_lastRefusal;
SessionRefusal g_lastSessionRefusal;
// What the last connection found unreachable met, for the words of result 1: the
// name without an address, the name server silent, or what the address did.
enum class Unreached { NameUnresolved, NameUnanswered, Refused, Silent, NoAnswer };
Unreached g_lastUnreached = Unreached::NoAnswer;
int g_lastPort = 0;  // the port of the last attempt
// Whether the server of the last test had answered earlier in this run.
bool g_lastReachedBefore = false;
QSet<QString> g_serversReached;
int g_deadlineMsForTests = 0;

QString serverKey(const ConnectionSettings& cs) { return cs.host.toLower() + u':' + QString::number(cs.port); }

// How a refusal with SQLSTATE 28000 (invalid authorization) is read.  The server
// checks its access rules (pg_hba.conf: no line for this host, role and database, or a
// line that rejects) before it asks for a password, and a role that may not log in
// (NOLOGIN; 28000 too) only after the password held (else 28P01): a server that asked
// for the password has let the attempt past its rules.  A line that asks for none
// (trust, ident) is told by where the server says it refused, a routine's name of its
// own code (its access rules are checked in ClientAuthentication, a login method's
// refusal in auth_failed); without either fact, the access rules.
enum class AuthorizationRefusal { AccessRules, Login, RoleCannotLogIn };
AuthorizationRefusal authorizationRefusalOf(const ConnectAttempt& a)
{
    if (!a.passwordAsked && (a.refusedIn.isEmpty() || a.refusedIn == QLatin1String("ClientAuthentication")))
        return AuthorizationRefusal::AccessRules;
    // A method that asks for no password refused the login (ident, peer, a
    // certificate's name): the login, as a wrong password is.
    if (a.refusedIn == QLatin1String("auth_failed")) return AuthorizationRefusal::Login;
    return AuthorizationRefusal::RoleCannotLogIn;
}

// What one attempt tells: its test code and the refusal that code's message names.
struct Finding {
    long code = kConnectOtherFailure;
    ServerRefusal accessRules;  // kConnectRefusedByServer
    SessionRefusal session;     // kConnectSessionRefused
    Unreached unreached = Unreached::NoAnswer;  // kConnectServerNotFound
};

Unreached unreachedOf(const ConnectAttempt& a)
{
    if (a.outcome == ConnectAttempt::Outcome::NameUnresolved) return Unreached::NameUnresolved;
    if (a.nameUnanswered) return Unreached::NameUnanswered;
    // The machine answered that nothing listens on the port (a socket folder without
    // the server's socket in it is the same).
    if (a.systemError == ECONNREFUSED || a.systemError == ENOENT) return Unreached::Refused;
    if (a.tookConnection) return Unreached::Silent;
    return Unreached::NoAnswer;
}

Finding classifyAttempt(const ConnectAttempt& a)
{
    using O = ConnectAttempt::Outcome;
    Finding f;
    switch (a.outcome) {
    case O::Connected: f.code = kConnectPossible; return f;
    case O::NameUnresolved:
    case O::NoAnswer:
        f.code = kConnectServerNotFound;
        f.unreached = unreachedOf(a);
        return f;
    case O::NoPassword: f.code = kConnectLoginRefused; return f;
    case O::NotPostgreSQL: f.code = kConnectNotPostgreSQL; return f;
    case O::BrokeOff: f.code = kConnectBrokenOff; return f;
    case O::Other: return f;
    case O::Refused: break;
    }
    if (a.state == sqlstate::kInvalidPassword) {  // the password (or the role under a password line)
        f.code = kConnectLoginRefused;
        return f;
    }
    if (a.state == sqlstate::kNoSuchDatabase) {
        f.code = kConnectDatabaseMissing;
        return f;
    }
    if (a.state == sqlstate::kInvalidAuthorization) {
        switch (authorizationRefusalOf(a)) {
        case AuthorizationRefusal::AccessRules:
            f.code = kConnectRefusedByServer;
            f.accessRules = {a.localAddress, a.user, a.database};
            return f;
        case AuthorizationRefusal::Login: f.code = kConnectLoginRefused; return f;
        case AuthorizationRefusal::RoleCannotLogIn: break;
        }
    }
    f.session = SessionRefusalOf(a);
    if (f.session.kind != SessionRefusalKind::None) f.code = kConnectSessionRefused;
    return f;
}

// One connection to the named database answers both tests: the server is there, it
// lets this host in as this role to this database, the login holds, the database
// exists (3 when only the last fails).  Other failures are reported under `routine`.
long testThroughDatabase(const QString& strServer, const QString& strPwd, const QString& strDbName, long eSqlServerLoginMode,
                         const QString& routine)
{
    if (eSqlServerLoginMode < 0 || eSqlServerLoginMode > 2) {
        // No connection can be built for such a mode: a failure of the settings,
        // reported like any other that is not the operator's server or login.
        Err().Number = errnum::kNoConnection;
        Err().Description = QStringLiteral("登录方式“") + QString::number(eSqlServerLoginMode) + QStringLiteral("”无效。");
        ErrHandle(kDal, QStringLiteral("TestConnect2Server"), QString(), QString());
        return kConnectOtherFailure;
    }
    if (strDbName.trimmed().isEmpty()) return kConnectNoDatabase;
    return TestConnectSettings(GetMainDbConnectionSettings(strServer, strPwd, strDbName, eSqlServerLoginMode), routine);
}
} // namespace

void SetConnectDeadlineForTests(int milliseconds) { g_deadlineMsForTests = milliseconds; }

long TestConnectSettings(const ConnectionSettings& cs, const QString& routine, QString* answeredAt)
{
    pgwire::WindowWait waiting;
    pgwire::AttemptWait wait;
    wait.within = std::chrono::milliseconds(g_deadlineMsForTests > 0 ? g_deadlineMsForTests : kConnectDeadlineSeconds * 1000);
    wait.meanwhile = [&waiting] { waiting.Meanwhile(); };
    g_lastReachedBefore = ServerReachedThisRun(cs);
    const ConnectAttempt attempt = pgwire::TryConnect(cs, wait);
    const Finding found = classifyAttempt(attempt);
    g_lastUnreached = found.unreached;
    g_lastPort = attempt.port;
    if (found.code == kConnectRefusedByServer) g_lastRefusal = found.accessRules;
    if (found.code == kConnectSessionRefused) g_lastSessionRefusal = found.session;
    // The server answered (and said yes, or no).
    if (found.code != kConnectOtherFailure && found.code != kConnectServerNotFound && found.code != kConnectNotPostgreSQL)
        NoteServerReached(cs);
    if (answeredAt) *answeredAt = found.code == kConnectPossible ? attempt.address : QString();
    // The server's end came without a word of its own: libpq's for the log, the box is
    // the caller's (BrokenOffMessage).
    if (found.code == kConnectBrokenOff) WriteLog(kDal, routine, attempt.text);
    if (found.code != kConnectOtherFailure) return found.code;
    Err().Number = errnum::kNoConnection;
    Err().Description = attempt.text;
    ErrHandle(kDal, routine, QString(), QString());
    return kConnectOtherFailure;
}

void NoteServerReached(const ConnectionSettings& cs) { g_serversReached.insert(serverKey(cs)); }
bool ServerReachedThisRun(const ConnectionSettings& cs) { return g_serversReached.contains(serverKey(cs)); }
void ForgetServersReachedForTests() { g_serversReached.clear(); }

ServerRefusal LastServerRefusal() { return g_lastRefusal; }

SessionRefusal SessionRefusalOf(const ConnectAttempt& a)
{
    using K = SessionRefusalKind;
    if (a.outcome != ConnectAttempt::Outcome::Refused) return {};
    // Starting up, shutting down, recovering, not accepting sessions yet (57P03), or
    // ending the sessions as it stops (57P01, 57P02).
    if (a.state == sqlstate::kCannotConnectNow || a.state == sqlstate::kAdminShutdown || a.state == sqlstate::kCrashShutdown)
        return {K::NotNow, QString()};
    // Every session the server, the database or the role allows is taken; the slots
    // kept for superusers are all that is left.
    if (a.state == sqlstate::kTooManyConnections) return {K::NoFreeSession, QString()};
    // Past the access rules and the login: the role may not log in.
    if (a.state == sqlstate::kInvalidAuthorization && authorizationRefusalOf(a) == AuthorizationRefusal::RoleCannotLogIn)
        return {K::RoleCannotLogIn, a.user};
    // The database takes no sessions (ALLOW_CONNECTIONS false).
    if (a.state == sqlstate::kObjectNotInPrerequisiteState) return {K::DatabaseClosed, a.database};
    // The role has no CONNECT right on the database (REVOKE CONNECT ... FROM PUBLIC), as
    // the server's check of the database says; raised elsewhere, the state is another
    // refusal of that name.
    if (a.state == sqlstate::kInsufficientPrivilege && (a.refusedIn.isEmpty() || a.refusedIn == QLatin1String("CheckMyDatabase"))) {
        SessionRefusal r{K::NoConnectRight, a.user};
        r.database = a.database;
        return r;
    }
    // The refusals with messages of their own (classifyAttempt's).
    if (a.state == sqlstate::kInvalidPassword || a.state == sqlstate::kNoSuchDatabase || a.state == sqlstate::kInvalidAuthorization)
        return {};
    SessionRefusal r{K::Unlisted, QString()};
    r.state = a.state;
    r.serverText = a.serverText;
    return r;
}

SessionRefusal LastSessionRefusal() { return g_lastSessionRefusal; }

namespace {
QString notDone(ConnectFor what)
{
    return what == ConnectFor::Login ? QStringLiteral("没能登录") : QStringLiteral("刚才的操作没有完成");
}
} // namespace

QString SessionRefusalMessage(const QString& strServer, const SessionRefusal& refusal, ConnectFor what)
{
    const QString stopped = notDone(what);
    switch (refusal.kind) {
    case SessionRefusalKind::NotNow:
        return QStringLiteral("服务器“%1”正在关闭或重新启动（或者正在恢复数据），暂时不接受新的连接，%2。"
                              "请等服务器启动完成后再重试；如果过了几分钟仍然这样，请联系服务器的管理员。")
            .arg(strServer, stopped);
    case SessionRefusalKind::NoFreeSession:
        return QStringLiteral("服务器“%1”已经没有空闲的连接（同时连接的工作站和程序已经达到服务器、数据库或登录角色允许的上限），%2。"
                              "请关闭其他工作站上暂时不用的本程序，然后重试；如果经常这样，请服务器的管理员调高允许的连接数。")
            .arg(strServer, stopped);
    case SessionRefusalKind::RoleCannotLogIn:
        return QStringLiteral("服务器“%1”不允许角色“%2”登录（该角色已被设为不能登录），%3。"
                              "请服务器的管理员重新允许该角色登录，然后重试。")
            .arg(strServer, refusal.name, stopped);
    case SessionRefusalKind::DatabaseClosed:
        return QStringLiteral("服务器“%1”上的数据库“%2”现在不接受任何连接（服务器的管理员禁止了连接该数据库），%3。"
                              "请服务器的管理员重新允许连接该数据库，然后重试。")
            .arg(strServer, refusal.name, stopped);
    case SessionRefusalKind::NoConnectRight:
        return QStringLiteral("服务器“%1”不允许角色“%2”连接数据库“%3”（该角色没有连接这个数据库的权限），%4。"
                              "请服务器的管理员授予该角色连接该数据库的权限（GRANT CONNECT ON DATABASE \"%3\" TO \"%2\";），然后重试。")
            .arg(strServer, refusal.name, refusal.database, stopped);
    case SessionRefusalKind::Unlisted:
        return QStringLiteral("服务器“%1”拒绝了这次连接，%4。服务器的说明是：“%2”（SQLSTATE %3）。"
                              "请把这段说明告诉服务器的管理员，由他处理后再重试。")
            .arg(strServer, refusal.serverText, refusal.state, stopped);
    case SessionRefusalKind::None:
        break;
    }
    return QString();
}

QString ServerRefusalMessage(const QString& strServer)
{
    const ServerRefusal r = g_lastRefusal;
    return QStringLiteral("服务器“%1”拒绝了这次连接：它的访问规则（pg_hba.conf）不允许主机“%2”以角色“%3”连接数据库“%4”。"
                          "请检查数据库名称和验证方式是否正确；如果都没有错，请服务器的管理员在 pg_hba.conf 中为本机所在的网络加上相应的一行，"
                          "再让服务器重新读取设置（见使用说明的“网络模式”一节）。")
        .arg(strServer, r.host, r.role, r.database);
}

QString NoDatabaseToTestMessage(const QString& strServer)
{
    return QStringLiteral("没有指定数据库，不能测试服务器“%1”：服务器只允许各工作站连接本店的数据库，请先填写数据库名称，再重试。")
        .arg(strServer);
}

long TestConnect2Server(const QString& strServer, const QString& strPwd, long eSqlServerLoginMode, const QString& strDbName)
{
    const long code = testThroughDatabase(strServer, strPwd, strDbName, eSqlServerLoginMode, QStringLiteral("TestConnect2Server"));
    return code == kConnectDatabaseMissing ? kConnectPossible : code;  // the server answered and accepted the login
}

long TestConnect2MainDB(const QString& strServer, const QString& strPwd, const QString& strDbName, long eSqlServerLoginMode)
{
    return testThroughDatabase(strServer, strPwd, strDbName, eSqlServerLoginMode, QStringLiteral("TestConnect2MainDB"));
}

namespace {
// The server's host as the settings name it, without its port: the words that name
// the port name it once, beside the host.
QString hostOf(const QString& strServer) { return GetMainDbConnectionSettings(strServer, QString(), QString(), 0).host; }
} // namespace

QString ServerNotFoundMessage(const QString& strServer, ConnectFor what)
{
    // One that answered before is down, restarting or cut off (its name was right).
    if (g_lastUnreached != Unreached::NameUnresolved && g_lastReachedBefore)
        return QStringLiteral("现在连接不上服务器“") + strServer + QStringLiteral("”（服务器已停止、正在重新启动或网络中断），") +
               notDone(what) + QStringLiteral("。请检查网络和服务器，然后重试。");
    const QString port = QString::number(g_lastPort);
    switch (g_lastUnreached) {
    case Unreached::NameUnresolved:
        break;
    case Unreached::NameUnanswered:
        return QStringLiteral("没能查到服务器“%1”的地址：网络上的名称服务器（DNS）没有应答。"
                              "请检查本机的网络是否通畅；服务器名称也可以改填服务器的IP地址。")
            .arg(strServer);
    case Unreached::Refused:
        return QStringLiteral("服务器“%1”所在的电脑有应答，但是它的端口 %2 上没有运行数据库服务器。"
                              "请确认这台电脑上的数据库服务器已经启动；如果已经启动，请检查设置中的端口是否正确。")
            .arg(hostOf(strServer), port);
    case Unreached::Silent:
        return QStringLiteral("服务器“%1”的端口 %2 接受了连接，但是在规定的时间内没有应答：那里的数据库服务器没有响应，"
                              "或者那里运行的不是数据库服务器。请检查服务器是否正常运行，以及设置中的服务器名称和端口是否正确。")
            .arg(hostOf(strServer), port);
    case Unreached::NoAnswer:
        return QStringLiteral("服务器“%1”没有应答：网络上找不到这台电脑，或者它没有开机、网络不通。"
                              "请检查服务器名称设置是否正确，以及这台电脑是否已经开机并连在网络上。")
            .arg(strServer);
    }
    return QStringLiteral("没能找到服务器“") + strServer + QStringLiteral("”，请检查服务器名称设置是否正确。");
}

QString NotPostgreSqlMessage(const QString& strServer)
{
    return QStringLiteral("程序在服务器“%1”的端口 %2 上连接到了一个程序，但它没有按 PostgreSQL 数据库服务器的方式应答"
                          "（那里运行的是别的服务，例如网页服务器，或者端口填错了）。请检查设置中的服务器名称和端口是否正确。")
        .arg(hostOf(strServer), QString::number(g_lastPort));
}

QString BrokenOffMessage(const QString& strServer, ConnectFor what)
{
    return QStringLiteral("程序连接到了服务器“%1”上的数据库服务器，但它在登录完成之前中断了连接，%2。"
                          "请稍后再试一次；如果一再出现，请查看数据库服务器的日志，那里记有原因。")
        .arg(strServer, notDone(what));
}
