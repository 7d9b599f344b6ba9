#include "privatecluster.h"
#include "platform/err.h"
#include <QProcessEnvironment>
#include <QFile>
#include <QFileInfo>
#include <clocale>
#include <csignal>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {
// The longest a step of a server's start or stop may take before the test gives up on
// it: a bound for a hung program, far beyond what a working one needs on a loaded
// machine (it decides no test's outcome).
constexpr int kProgramWaitMs = 300000;
// The polls of the server's status (one every kPollMs) before a start or a shutdown is
// given up as hung: the same bound.
constexpr int kPollMs = 20;
constexpr int kMostPolls = kProgramWaitMs / kPollMs;

// Runs a program that must end by itself (initdb, localedef); false when it fails or
// hangs, its output in `output`.
bool runToEnd(QProcess& p, const QString& program, const QStringList& args, QString* output)
{
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(kProgramWaitMs)) {
        p.kill();
        p.waitForFinished(kProgramWaitMs);
        if (output) *output = program + QStringLiteral(" did not end");
        return false;
    }
    if (output) *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
} // namespace

QString PgBinFolder()
{
    static const QString folder = [] {
        QProcess config;
        QString out;
        if (runToEnd(config, QStringLiteral("pg_config"), {QStringLiteral("--bindir")}, &out)) {
            const QString bin = out.trimmed();
            if (QFileInfo(bin + QStringLiteral("/initdb")).isExecutable() && QFileInfo(bin + QStringLiteral("/postgres")).isExecutable())
                return bin + u'/';
        }
        return QStringLiteral("/usr/lib/postgresql/15/bin/");
    }();
    return folder;
}

WorkstationLanguage::WorkstationLanguage(const QString& locale)
{
    m_locale = QByteArray(std::setlocale(LC_ALL, nullptr));
    m_hadLanguage = qEnvironmentVariableIsSet("LANGUAGE");
    m_language = qgetenv("LANGUAGE");
    // gettext reads LANGUAGE before the locale's own language; a C locale speaks none.
    if (locale.startsWith(QLatin1String("C"))) qunsetenv("LANGUAGE");
    else qputenv("LANGUAGE", locale.section(u'.', 0, 0).toLatin1());
    std::setlocale(LC_ALL, locale.toLatin1().constData());
}

WorkstationLanguage::~WorkstationLanguage()
{
    if (m_hadLanguage) qputenv("LANGUAGE", m_language);
    else qunsetenv("LANGUAGE");
    // The whole locale as it was: setlocale's answer for LC_ALL names every category.
    std::setlocale(LC_ALL, m_locale.constData());
}

namespace {
// A loopback port the kernel had free a moment ago (bound, read and let go again).
int freeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = int(ntohs(a.sin_port));
    if (fd >= 0) ::close(fd);
    return port;
}
} // namespace

namespace {
// The folder of locales built for the servers of this process (LOCPATH), with
// `locale` in it; empty when it cannot be built.  Built once.
QString builtLocales(const QString& locale)
{
    static QTemporaryDir dir;
    static QStringList built;
    if (!dir.isValid()) return QString();
    // Read by the server, which runs as the user postgres when the tests run as root.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    if (!built.contains(locale)) {
        // "zh_CN.UTF-8": the definition zh_CN in the character set UTF-8.
        QProcess def;
        if (!runToEnd(def, QStringLiteral("localedef"),
                      {QStringLiteral("-i"), locale.section(u'.', 0, 0), QStringLiteral("-f"), locale.section(u'.', 1), dir.path() + u'/' + locale},
                      nullptr))
            return QString();
        built << locale;
    }
    return dir.path();
}
} // namespace

bool MachineRoot()
{
    if (::geteuid() != 0) return false;
    QFile map(QStringLiteral("/proc/self/uid_map"));
    if (!map.open(QIODevice::ReadOnly)) return true;  // no /proc: no namespace says otherwise
    const QStringList lines = QString::fromLatin1(map.readAll()).split(u'\n', Qt::SkipEmptyParts);
    return lines.size() == 1 && lines[0].simplified() == QStringLiteral("0 0 4294967295");
}

QStringList OwnNetworkOptions()
{
    if (MachineRoot()) return {QStringLiteral("--net")};
    const QStringList as = ::geteuid() == 0 ? QStringList{QStringLiteral("--map-user=postgres"), QStringLiteral("--map-group=postgres")}
                                            : QStringList{QStringLiteral("--map-current-user")};
    return QStringList{QStringLiteral("--user")} + as + QStringList{QStringLiteral("--keep-caps"), QStringLiteral("--net")};
}

PrivateCluster::PrivateCluster(const QString& hba, const QStringList& settings, const QString& lcMessages)
{
    const QString bin = PgBinFolder();
    if (!m_dir.isValid()) { fail(QStringLiteral("no temporary folder")); return; }
    m_root = ::geteuid() == 0;
    if (m_root) {
        // The server refuses to run as root: it runs as the system's postgres user.
        const passwd* pw = ::getpwnam("postgres");
        if (!pw) { fail(QStringLiteral("no user postgres")); return; }
        m_uid = pw->pw_uid;
        m_gid = pw->pw_gid;
        if (::chown(m_dir.path().toLocal8Bit().constData(), m_uid, m_gid) != 0) {
            // The uid 0 of a user namespace that gives postgres no uid (EINVAL).
            fail(QStringLiteral("its folder cannot be handed to the user postgres (chown: %1)%2")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)),
                          MachineRoot() ? QString() : QStringLiteral(", as this process is root of a user namespace only")));
            return;
        }
    }
    // initdb costs a second of work and more: it runs once per process, into a folder of
    // its own, and every server starts on a copy of the files it made, as fresh as a run
    // of its own would make them.
    static QTemporaryDir made;
    static bool initialised = false;
    QString said;
    if (!initialised) {
        if (!made.isValid()) { fail(QStringLiteral("no temporary folder")); return; }
        if (m_root && ::chown(made.path().toLocal8Bit().constData(), m_uid, m_gid) != 0) { fail(QStringLiteral("chown")); return; }
        QProcess init;
        asServerUser(init);
        if (!runToEnd(init, bin + QStringLiteral("initdb"),
                      {QStringLiteral("-D"), made.path() + QStringLiteral("/data"), QStringLiteral("-U"), QStringLiteral("postgres"),
                       QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                       QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")},
                      &said)) {
            fail(said);
            return;
        }
        initialised = true;
    }
    QProcess copy;
    asServerUser(copy);
    if (!runToEnd(copy, QStringLiteral("cp"), {QStringLiteral("-a"), made.path() + QStringLiteral("/data"), data()}, &said)) {
        fail(QStringLiteral("the server's files could not be copied: ") + said);
        return;
    }
    QFile rules(data() + QStringLiteral("/pg_hba.conf"));
    if (!rules.open(QIODevice::WriteOnly | QIODevice::Truncate)) { fail(QStringLiteral("pg_hba.conf")); return; }
    rules.write(hba.toUtf8());
    rules.close();
    if (lcMessages != QStringLiteral("C")) {
        const QString locales = builtLocales(lcMessages);
        if (locales.isEmpty()) { fail(QStringLiteral("the locale ") + lcMessages + QStringLiteral(" cannot be built (package locales)")); return; }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LOCPATH"), locales);
        m_server.setProcessEnvironment(env);
    }
    QStringList args;
    for (const QString& s : QStringList{QStringLiteral("listen_addresses=127.0.0.1"), QStringLiteral("lc_messages=") + lcMessages,
                                        QStringLiteral("fsync=off"), QStringLiteral("ssl=off")} + settings)
        args << QStringLiteral("-c") << s;
    // A port found free is free only until someone binds it: the server's own bind
    // decides, and a start that fails is tried again on another port.
    for (int attempt = 0; attempt < 10 && !m_up; ++attempt) {
        m_port = freeLoopbackPort();
        asServerUser(m_server);
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.setStandardOutputFile(m_dir.path() + QStringLiteral("/server.log"), QIODevice::Append);
        m_server.start(bin + QStringLiteral("postgres"),
                       QStringList{QStringLiteral("-D"), data(), QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-k"),
                                   m_dir.path()} +
                           args);
        if (!m_server.waitForStarted(kProgramWaitMs)) continue;
        // Ready once the server's own status line in postmaster.pid says so; a server
        // that ends before that has lost its port (or more: see the log).
        m_up = awaitStatus(Status::Ready);
        if (!m_up && m_server.state() != QProcess::NotRunning) {
            // Hung on its way up: no other port would fare better.
            m_server.kill();
            m_server.waitForFinished(kProgramWaitMs);
            break;
        }
    }
    if (!m_up) {
        QFile log(m_dir.path() + QStringLiteral("/server.log"));
        log.open(QIODevice::ReadOnly);
        fail(QStringLiteral("the server did not start: ") + QString::fromLocal8Bit(log.readAll()));
    }
}

PrivateCluster::~PrivateCluster()
{
    if (m_server.state() == QProcess::NotRunning) return;
    ::kill(pid_t(m_server.processId()), SIGINT);  // fast shutdown: sessions ended, nothing kept
    if (m_server.waitForFinished(kProgramWaitMs)) return;
    m_server.kill();  // hung: its data folder goes with the test
    m_server.waitForFinished(kProgramWaitMs);
}

ConnectionSettings PrivateCluster::AdminSettings(const QString& database) const
{
    ConnectionSettings cs;
    cs.engine = DbEngine::PostgreSQL;
    cs.host = SocketFolder();
    cs.port = m_port;
    cs.user = QStringLiteral("postgres");
    cs.database = database;
    return cs;
}

bool PrivateCluster::BeginSmartShutdown()
{
    if (m_server.state() != QProcess::Running) return false;
    ::kill(pid_t(m_server.processId()), SIGTERM);
    // The server writes "stopping" as it takes the request, before it looks at the next
    // connection: from then on every new session is refused.
    return awaitStatus(Status::Stopping);
}

PrivateCluster::Status PrivateCluster::status() const
{
    QFile pid(data() + QStringLiteral("/postmaster.pid"));
    if (!pid.open(QIODevice::ReadOnly)) return Status::None;
    const QList<QByteArray> lines = pid.readAll().split('\n');
    if (lines.size() <= 7) return Status::None;
    const QByteArray line = lines[7].trimmed();
    if (line == "starting") return Status::Starting;
    if (line == "ready") return Status::Ready;
    if (line == "stopping") return Status::Stopping;
    return line.isEmpty() ? Status::None : Status::Other;
}

bool PrivateCluster::awaitStatus(Status wanted)
{
    for (int poll = 0; poll < kMostPolls && m_server.state() == QProcess::Running; ++poll) {
        if (status() == wanted) return true;
        m_server.waitForFinished(kPollMs);
    }
    return false;
}

void PrivateCluster::asServerUser(QProcess& p) const
{
    const bool root = m_root;
    const uid_t uid = m_uid;
    const gid_t gid = m_gid;
    p.setChildProcessModifier([root, uid, gid] {
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) ::_exit(126);
        ::prctl(PR_SET_PDEATHSIG, SIGQUIT);  // after the change of user, which clears it
    });
}

std::optional<RefusingState> RefusingStateNamed(const QString& name)
{
    using S = RefusingState;
    static const std::pair<const char*, S> names[] = {{"shutdown", S::Shutdown},         {"max_connections", S::MaxConnections},
                                                      {"reserved", S::Reserved},         {"database limit", S::DatabaseLimit},
                                                      {"role limit", S::RoleLimit},      {"nologin", S::NoLogin},
                                                      {"closed", S::Closed}};
    for (const auto& [n, state] : names)
        if (name == QLatin1String(n)) return state;
    return std::nullopt;
}

namespace {
QStringList settingsFor(RefusingState state)
{
    switch (state) {
    case RefusingState::MaxConnections: return {QStringLiteral("max_connections=2"), QStringLiteral("superuser_reserved_connections=0")};
    case RefusingState::Reserved: return {QStringLiteral("max_connections=2"), QStringLiteral("superuser_reserved_connections=1")};
    default: return {};
    }
}
} // namespace

RefusingServer::RefusingServer(const QString& state, const QString& database, const QString& saPassword, const QString& lcMessages)
    : RefusingServer(RefusingStateNamed(state).value_or(RefusingState::Reserved), database, saPassword, lcMessages)
{
    if (!RefusingStateNamed(state)) m_failure = QStringLiteral("no such state: ") + state;
}

RefusingServer::RefusingServer(RefusingState state, const QString& database, const QString& saPassword, const QString& lcMessages)
    : m_cluster(QStringLiteral("local all postgres trust\nhost all all 127.0.0.1/32 md5\n"), settingsFor(state), lcMessages)
{
    if (!m_cluster.Up()) {
        m_failure = m_cluster.Failure();
        return;
    }
    try {
        m_held.Open(m_cluster.AdminSettings());
        m_held.Execute(QStringLiteral("CREATE ROLE sa LOGIN PASSWORD '%1'").arg(QString(saPassword).replace(u'\'', QStringLiteral("''"))));
        m_held.Execute(QStringLiteral("CREATE DATABASE \"%1\"").arg(database));
        switch (state) {
        case RefusingState::Shutdown:
            if (!m_cluster.BeginSmartShutdown()) m_failure = QStringLiteral("the smart shutdown did not begin");
            break;
        case RefusingState::MaxConnections:
            m_second.Open(m_cluster.AdminSettings());
            break;
        case RefusingState::DatabaseLimit:
            m_held.Execute(QStringLiteral("ALTER DATABASE \"%1\" CONNECTION LIMIT 0").arg(database));
            break;
        case RefusingState::RoleLimit:
            m_held.Execute(QStringLiteral("ALTER ROLE sa CONNECTION LIMIT 0"));
            break;
        case RefusingState::NoLogin:
            m_held.Execute(QStringLiteral("ALTER ROLE sa NOLOGIN"));
            break;
        case RefusingState::Closed:
            m_held.Execute(QStringLiteral("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS false").arg(database));
            break;
        case RefusingState::Reserved:
            break;
        }
    } catch (const VbError& e) {
        m_failure = e.Description();
    }
}

} // namespace testsupport
