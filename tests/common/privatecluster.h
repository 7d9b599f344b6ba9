#pragma once
// A PostgreSQL server of the test's own, for what the shared test cluster must not
// be put through (its access rules replaced, a shutdown, its sessions used up): a
// fresh cluster on a free loopback port, its socket in its own folder, its messages in
// English (lc_messages=C) or in the language asked for.  The server is a child of this
// process that the kernel tells to quit when this process ends, however it ends; the
// destructor stops it first.
#include "platform/recordset.h"
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <sys/types.h>

namespace testsupport {

// The folder of PostgreSQL's server programs: `pg_config --bindir` where it names one
// that holds them (the pg_config first on PATH), else PostgreSQL 15's folder.
QString PgBinFolder();

// The language this process's libraries word their messages in (libpq's own, the
// system's), from its making to its end: `locale` such as "zh_CN.UTF-8" (a Chinese
// desktop) or "C.UTF-8"; the one before is restored.
class WorkstationLanguage {
public:
    explicit WorkstationLanguage(const QString& locale);
    ~WorkstationLanguage();
    WorkstationLanguage(const WorkstationLanguage&) = delete;
    WorkstationLanguage& operator=(const WorkstationLanguage&) = delete;

private:
    QByteArray m_locale, m_language;
    bool m_hadLanguage = false;
};

// Whether this process is the machine's own root: uid 0 with every uid mapped, not the
// uid 0 of a user namespace (`unshare --map-root-user`, a rootless container), where
// the system's users such as postgres may have no uid at all.
bool MachineRoot();
// The options of `unshare` that run a program in a network of its own in which a
// PrivateCluster starts, as any user: the machine's root makes the namespace itself;
// another user (or a namespace's uid 0) first makes a user namespace in which it is a
// user the server runs as (itself, or postgres for a namespace's uid 0: the server
// refuses to run as root) and keeps the capabilities the namespace gives it, so that
// it can bring its network's loopback up.
QStringList OwnNetworkOptions();

class PrivateCluster {
public:
    // `hba` is the whole of pg_hba.conf; `settings` are more "name=value" server
    // settings (max_connections=3, ...); `lcMessages` a locale such as "zh_CN.UTF-8"
    // for the server's messages, built for the server alone from the system's locale
    // sources (package locales), so that no system has to have it installed.
    explicit PrivateCluster(const QString& hba, const QStringList& settings = {},
                            const QString& lcMessages = QStringLiteral("C"));
    ~PrivateCluster();
    PrivateCluster(const PrivateCluster&) = delete;
    PrivateCluster& operator=(const PrivateCluster&) = delete;

    bool Up() const { return m_up; }
    QString Failure() const { return m_failure; }
    int Port() const { return m_port; }
    QString SocketFolder() const { return m_dir.path(); }
    QString Tcp() const { return QStringLiteral("127.0.0.1:") + QString::number(m_port); }
    // The superuser postgres through the socket folder (pg_hba.conf's "local" lines).
    ConnectionSettings AdminSettings(const QString& database = QStringLiteral("postgres")) const;
    // A smart shutdown, as `pg_ctl stop -m smart -W` asks for it: the server takes no
    // new session from now on and ends once the last open one has.  Returns once the
    // server has begun it (its status in postmaster.pid says "stopping").
    bool BeginSmartShutdown();

private:
    // The states postmaster.pid's status line names.
    enum class Status { None, Starting, Ready, Stopping, Other };
    QString data() const { return m_dir.path() + QStringLiteral("/data"); }
    Status status() const;  // by the status line of postmaster.pid
    // Waits until the server's status is `wanted`: false when the server ends first, or
    // when it has not got there after a bound of polls that a working server never
    // comes near (a hung one would hold the test for ever).
    bool awaitStatus(Status wanted);
    void fail(const QString& why) { m_failure = why; }
    void asServerUser(QProcess& p) const;

    QTemporaryDir m_dir;
    QProcess m_server;
    bool m_root = false, m_up = false;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    int m_port = 0;
    QString m_failure;
};

// The states a server turns new sessions away in (RefusingServer), each with the
// name a test's data rows give it:
enum class RefusingState {
    Shutdown,        // "shutdown": a smart shutdown, held open by a session of the superuser
    MaxConnections,  // "max_connections": every session the server allows taken (by the superuser)
    Reserved,        // "reserved": only the sessions kept for superusers left
    DatabaseLimit,   // "database limit": the database's CONNECTION LIMIT 0
    RoleLimit,       // "role limit": the role's CONNECTION LIMIT 0
    NoLogin,         // "nologin": the role may not log in (NOLOGIN)
    Closed,          // "closed": the database takes no sessions (ALLOW_CONNECTIONS false)
};
// The state of that name, none for a name that is none of them.
std::optional<RefusingState> RefusingStateNamed(const QString& name);

// A private server that refuses every new session of the role sa into `database`, in
// `state`.  sa (password `saPassword`) is no superuser, so that the limits hold for it.
class RefusingServer {
public:
    RefusingServer(RefusingState state, const QString& database, const QString& saPassword,
                   const QString& lcMessages = QStringLiteral("C"));
    // By the state's name (a data row's); a name of no state fails the server.
    RefusingServer(const QString& state, const QString& database, const QString& saPassword,
                   const QString& lcMessages = QStringLiteral("C"));
    bool Up() const { return m_failure.isEmpty(); }
    QString Failure() const { return m_failure; }
    PrivateCluster& Cluster() { return m_cluster; }

private:
    PrivateCluster m_cluster;  // first made, last gone: the sessions below end before it
    Connection m_held, m_second;
    QString m_failure;
};

} // namespace testsupport
