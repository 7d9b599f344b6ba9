#include "testsupport.h"
#include "platform/registryfaults.h"
#include <cstdio>
#include "data/dal.h"
#include "data/globals.h"
#include "records/serverdb.h"
#include "records/tabledef.h"
#include <QDir>
#include <QFileInfo>
#include "platform/formsfont.h"
#include "platform/msgbox.h"
#include "platform/err.h"
#include "printing/billprint/billprintkinds.h"
#include "printing/deftemplates.h"
#include "printing/layout/layout.h"
#include "reports/engine/reportdef.h"
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QCryptographicHash>
#include <QHash>
#include <QProcess>
#include <QDateTime>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include "privatecluster.h"
#include "qtwarnings.h"
#include <QAbstractItemView>
#include <QListView>
#include <QTableView>
#include <QFontMetrics>
#include <QStyle>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QThread>
#include <QDeadlineTimer>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <cstdlib>

namespace testsupport {

namespace {
// The PostgreSQL databases this process made: a copy of the schema template, or an
// empty one with citext.  A database belongs to the test case that asked for it last;
// once another case runs, it is spare, and the next case that asks for one of its kind
// gets it back emptied (madeLikeNew) instead of a new copy.  A case may rely on a fresh
// database, and two at once are two; a database made outside a test function or in
// initTestCase, and the one CurrentMainDatabase named, are the process's for good.
enum class MadeKind { Empty, Schema };
struct MadeDatabase {
    QString name;
    MadeKind kind;
    QString holder;  // the case that had it last; empty: kept for the whole process
};
std::vector<MadeDatabase>& madeDatabases()
{
    static std::vector<MadeDatabase> list;
    return list;
}
std::atomic<int> g_dbCounter{0};
void closeAdminConnection();

// The name of the process's database number `n`: its process id and the moment it
// started, so that a later process given the same id never meets the names a drop
// still under way (dropDetached) was given.
QString testDatabaseName(int n)
{
    static const QString process =
        QStringLiteral("%1_%2").arg(QCoreApplication::applicationPid()).arg(QString::number(QDateTime::currentMSecsSinceEpoch(), 36));
    return QStringLiteral("tvrn_t_%1_%2").arg(process).arg(n);
}

// The case running: its test function and data row.  Empty outside a test function and
// in initTestCase, where a program makes what all its cases share.
QString currentCase()
{
    const char* f = QTest::currentTestFunction();
    if (!f || qstrcmp(f, "initTestCase") == 0 || qstrcmp(f, "initTestCase_data") == 0) return QString();
    const char* tag = QTest::currentDataTag();
    return QString::fromLatin1(f) + u'\x1f' + QString::fromUtf8(tag ? tag : "");
}

// Databases are dropped by a psql of their own, started and not waited for.  Each DROP
// DATABASE waits for a checkpoint of the whole cluster and for every session on it to
// let go of the files: on a cluster the rest of the suite keeps busy that took seconds
// a drop.  The suite's cluster is removed when it stops, whatever is still being
// dropped then.  Without psql they are dropped here.
bool dropDetached(const QStringList& databases)
{
    const auto pg = PgFromEnv();
    QString psql = PgBinFolder() + QStringLiteral("psql");
    if (!QFileInfo(psql).isExecutable()) psql = QStandardPaths::findExecutable(QStringLiteral("psql"));
    if (!pg || psql.isEmpty()) return false;
    QStringList args{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-w"), QStringLiteral("-h"), pg->host,
                     QStringLiteral("-p"), QString::number(pg->port), QStringLiteral("-U"), pg->user,
                     QStringLiteral("-d"), QStringLiteral("postgres")};
    for (const QString& db : databases) args << QStringLiteral("-c") << QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db);
    QProcess p;
    p.setProgram(psql);
    p.setArguments(args);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!pg->password.isEmpty()) env.insert(QStringLiteral("PGPASSWORD"), pg->password);
    p.setProcessEnvironment(env);
    // Nothing of the test's own: ctest waits for a program's output to close.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    return p.startDetached();
}

void dropNow(const QStringList& databases)
{
    if (databases.isEmpty() || dropDetached(databases)) return;
    try {
        for (const QString& db : databases) PgAdminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db));
    } catch (...) {
    }
}

void dropCreated()
{
    if (madeDatabases().empty()) return;
    QStringList names;
    for (const MadeDatabase& m : madeDatabases()) names << m.name;
    madeDatabases().clear();
    dropNow(names);
    closeAdminConnection();
}

void registerMade(const QString& name, MadeKind kind)
{
    static bool registered = false;
    if (!registered) {
        registered = true;
        madeDatabases();  // made before the handler is registered, so it outlives it
        std::atexit(dropCreated);
    }
    madeDatabases().push_back({name, kind, currentCase()});
}

// What a database's definitions are, as one hash: its tables, columns, defaults,
// indexes, constraints, triggers, rules, functions, types, sequences, schemas,
// extensions, owners and grants, its own settings, access and connection limit, and a
// count of every other kind of object a case could add.  Two copies of one template
// hash alike; a case that changed any of it leaves a database that is not reused.
QString definitionsHash(Connection& c)
{
    static const QString sql = QStringLiteral(
        "WITH u AS (SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "           WHERE n.nspname NOT IN ('pg_catalog', 'information_schema') AND n.nspname NOT LIKE 'pg\\_toast%' "
        "             AND n.nspname NOT LIKE 'pg\\_temp%'), "
        "     sys AS (SELECT oid FROM pg_namespace WHERE nspname IN ('pg_catalog', 'information_schema')) "
        "SELECT md5(string_agg(x, E'\\n' ORDER BY x)) FROM ("
        " SELECT concat_ws('|', 'r', c.oid::regclass, c.relkind, c.relowner::regrole, c.relacl, c.reloptions, c.relpersistence,"
        "        c.relrowsecurity, c.relforcerowsecurity, c.relreplident, c.relispartition) FROM pg_class c WHERE c.oid IN (SELECT oid FROM u)"
        " UNION ALL SELECT concat_ws('|', 'a', a.attrelid::regclass, a.attnum, a.attname, format_type(a.atttypid, a.atttypmod),"
        "        a.attnotnull, a.attidentity, a.attgenerated, a.attisdropped, a.attcollation, a.attacl, a.attoptions,"
        "        pg_get_expr(d.adbin, d.adrelid))"
        "   FROM pg_attribute a LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum"
        "   WHERE a.attrelid IN (SELECT oid FROM u) AND a.attnum > 0"
        " UNION ALL SELECT concat_ws('|', 'i', pg_get_indexdef(i.indexrelid), i.indisvalid) FROM pg_index i"
        "   WHERE i.indrelid IN (SELECT oid FROM u)"
        " UNION ALL SELECT concat_ws('|', 'k', k.conrelid::regclass, k.contypid::regtype, k.conname, pg_get_constraintdef(k.oid),"
        "        k.convalidated) FROM pg_constraint k WHERE k.connamespace NOT IN (SELECT oid FROM sys)"
        " UNION ALL SELECT concat_ws('|', 't', t.tgrelid::regclass, t.tgname, t.tgenabled,"
        "        CASE WHEN NOT t.tgisinternal THEN pg_get_triggerdef(t.oid) END) FROM pg_trigger t"
        " UNION ALL SELECT concat_ws('|', 'v', w.ev_class::regclass, w.rulename, w.ev_enabled, pg_get_ruledef(w.oid))"
        "   FROM pg_rewrite w WHERE w.ev_class IN (SELECT oid FROM u)"
        " UNION ALL SELECT concat_ws('|', 'f', p.oid::regprocedure, p.proowner::regrole, p.proacl, p.prokind, p.provolatile,"
        "        p.prosecdef, md5(p.prosrc), p.probin, p.proconfig) FROM pg_proc p WHERE p.pronamespace NOT IN (SELECT oid FROM sys)"
        " UNION ALL SELECT concat_ws('|', 'n', n.nspname, n.nspowner::regrole, n.nspacl) FROM pg_namespace n"
        "   WHERE n.nspname NOT LIKE 'pg\\_temp%' AND n.nspname NOT LIKE 'pg\\_toast\\_temp%'"
        " UNION ALL SELECT concat_ws('|', 'e', x.extname, x.extversion, x.extnamespace::regnamespace, x.extconfig) FROM pg_extension x"
        " UNION ALL SELECT concat_ws('|', 'y', y.oid::regtype, y.typowner::regrole, y.typacl, y.typtype, y.typnotnull, y.typdefault)"
        "   FROM pg_type y WHERE y.typnamespace NOT IN (SELECT oid FROM sys) AND y.typrelid = 0"
        " UNION ALL SELECT concat_ws('|', 's', q.seqrelid::regclass, q.seqtypid::regtype, q.seqstart, q.seqincrement, q.seqmax,"
        "        q.seqmin, q.seqcache, q.seqcycle) FROM pg_sequence q"
        " UNION ALL SELECT concat_ws('|', 'd', d.datdba::regrole, d.encoding, d.datcollate, d.datctype, d.datistemplate,"
        "        d.datallowconn, d.datconnlimit, d.datacl) FROM pg_database d WHERE d.datname = current_database()"
        " UNION ALL SELECT concat_ws('|', 'g', g.setrole, g.setconfig) FROM pg_db_role_setting g"
        "   WHERE g.setdatabase = (SELECT oid FROM pg_database WHERE datname = current_database())"
        " UNION ALL SELECT concat_ws('|', 'x', (SELECT count(*) FROM pg_prepared_xacts WHERE database = current_database()),"
        "        (SELECT count(*) FROM pg_largeobject_metadata), (SELECT count(*) FROM pg_event_trigger),"
        "        (SELECT count(*) FROM pg_policy), (SELECT count(*) FROM pg_default_acl), (SELECT count(*) FROM pg_statistic_ext),"
        "        (SELECT count(*) FROM pg_publication), (SELECT count(*) FROM pg_foreign_server),"
        "        (SELECT count(*) FROM pg_user_mapping), (SELECT count(*) FROM pg_foreign_data_wrapper),"
        "        (SELECT count(*) FROM pg_operator WHERE oid >= 16384), (SELECT count(*) FROM pg_opclass WHERE oid >= 16384),"
        "        (SELECT count(*) FROM pg_opfamily WHERE oid >= 16384), (SELECT count(*) FROM pg_cast WHERE oid >= 16384),"
        "        (SELECT count(*) FROM pg_collation WHERE oid >= 16384), (SELECT count(*) FROM pg_conversion WHERE oid >= 16384),"
        "        (SELECT count(*) FROM pg_language WHERE oid >= 16384), (SELECT count(*) FROM pg_am WHERE oid >= 16384),"
        "        (SELECT count(*) FROM pg_transform), (SELECT count(*) FROM pg_ts_config WHERE oid >= 16384),"
        "        (SELECT count(*) FROM pg_ts_dict WHERE oid >= 16384), (SELECT count(*) FROM pg_ts_parser WHERE oid >= 16384),"
        "        (SELECT count(*) FROM pg_ts_template WHERE oid >= 16384))"
        ") z(x)");
    RecordsetPtr rs = c.OpenRecordset(sql);
    return rs->Fields(0).Value().toString();
}

// The hash of each kind as made, taken of the process's first database of that kind
// before any case had it.
QHash<int, QString>& hashAsMade()
{
    static QHash<int, QString> hashes;
    return hashes;
}

void noteHashAsMade(const QString& name, MadeKind kind)
{
    if (hashAsMade().contains(int(kind))) return;
    Connection c;
    c.Open(PgAdminSettings(name));
    hashAsMade().insert(int(kind), definitionsHash(c));
}

// Gives a spare database back as it was made, and says whether it is: every session on
// it ended (a session of an earlier case, its locks or its hold of a workstation
// number, must not reach into the next), its definitions unchanged, then every table
// that holds or held a row (it has pages), or that ANALYZE counted, emptied with its
// sequences, the other sequences a case drew from started again, and the statistics of
// the planner and of the tables' activity cleared.
bool madeLikeNew(const QString& name, MadeKind kind)
{
    try {
        Connection c;
        c.Open(PgAdminSettings(name));
        c.Execute(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                 "WHERE datname = current_database() AND pid <> pg_backend_pid()"));
        if (const QString held = AwaitSessionsEnded(c, kSessionsEndMs); !held.isEmpty()) {
            QTest::qFail(qPrintable(QStringLiteral("the database %1 of an earlier case was not given back: its sessions did not end "
                                                   "within %2 s of being ended (a connection the case left open or opens again?): ")
                                        .arg(name)
                                        .arg(kSessionsEndMs / 1000) +
                                    held),
                         __FILE__, __LINE__);
            return false;
        }
        const auto made = hashAsMade().constFind(int(kind));
        if (made == hashAsMade().constEnd() || definitionsHash(c) != *made) return false;
        QStringList tables, sequences;
        RecordsetPtr rs = c.OpenRecordset(QStringLiteral(
            "SELECT format('%I.%I', n.nspname, c.relname) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
            "WHERE c.relkind IN ('r', 'p') AND n.nspname NOT IN ('pg_catalog', 'information_schema') "
            "AND n.nspname NOT LIKE 'pg\\_toast%' AND (pg_relation_size(c.oid) > 0 OR c.reltuples >= 0)"));
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) tables << rs->Fields(0).Value().toString();
        rs = c.OpenRecordset(QStringLiteral("SELECT format('%I.%I', schemaname, sequencename) FROM pg_sequences WHERE last_value IS NOT NULL"));
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) sequences << rs->Fields(0).Value().toString();
        c.BeginTrans();
        if (!tables.isEmpty()) c.Execute(QStringLiteral("TRUNCATE %1 RESTART IDENTITY CASCADE").arg(tables.join(QStringLiteral(", "))));
        for (const QString& s : sequences) c.Execute(QStringLiteral("ALTER SEQUENCE %1 RESTART").arg(s));
        c.Execute(QStringLiteral("DELETE FROM pg_statistic WHERE starelid IN (SELECT c.oid FROM pg_class c JOIN pg_namespace n "
                                 "ON n.oid = c.relnamespace WHERE n.nspname NOT IN ('pg_catalog', 'information_schema'))"));
        c.CommitTrans();
        c.Execute(QStringLiteral("SELECT pg_stat_reset()"));
        return true;
    } catch (const VbError&) {
        return false;  // gone, or refusing connections: a new one is made
    }
}

// Set while UseMainDatabase asks for the database that replaces the main one: the
// main database of an earlier case is spare then, and at no other time, as a case may
// go on working in the main database an earlier case left and ask for another beside it.
bool g_replacingMain = false;

// A spare database of the kind, given to the case running; none when there is none
// or no spare could be given back as made (those are dropped).
QString takeSpare(MadeKind kind)
{
    const QString now = currentCase();
    if (now.isEmpty()) return QString();
    const QString main = plngArchitecture == 1 && !g_replacingMain ? pstrSqlDbName : QString();
    auto& list = madeDatabases();
    for (size_t i = 0; i < list.size();) {
        MadeDatabase& m = list[i];
        if (m.kind != kind || m.holder.isEmpty() || m.holder == now || m.name == main) {
            ++i;
            continue;
        }
        if (madeLikeNew(m.name, kind)) {
            m.holder = now;
            return m.name;
        }
        const QString gone = m.name;
        list.erase(list.begin() + std::ptrdiff_t(i));
        dropNow({gone});
    }
    return QString();
}
} // namespace

std::optional<PgServer> PgFromEnv()
{
    QString conninfo = qEnvironmentVariable("TVRN_TEST_PG");
    if (conninfo.trimmed().isEmpty()) return std::nullopt;
    PgServer s;
    for (const QString& part : conninfo.split(u' ', Qt::SkipEmptyParts)) {
        int eq = part.indexOf(u'=');
        if (eq < 0) continue;
        QString k = part.left(eq), v = part.mid(eq + 1);
        if (k == QStringLiteral("host")) s.host = v;
        else if (k == QStringLiteral("port")) s.port = v.toInt();
        else if (k == QStringLiteral("user")) s.user = v;
        else if (k == QStringLiteral("password")) s.password = v;
    }
    return s;
}

QList<DbEngine> Engines()
{
    QList<DbEngine> list{DbEngine::SQLite};
    if (PgFromEnv()) list << DbEngine::PostgreSQL;
    return list;
}

QString EngineName(DbEngine e) { return e == DbEngine::PostgreSQL ? QStringLiteral("postgresql") : QStringLiteral("sqlite"); }

void AddEngineRows()
{
    QTest::addColumn<int>("engine");
    for (DbEngine e : Engines()) QTest::newRow(qPrintable(EngineName(e))) << static_cast<int>(e);
}

namespace {
QString currentFunction()
{
    const char* f = QTest::currentTestFunction();
    return f ? QString::fromLatin1(f) : QString();
}
// Test functions that read an engine row, and those declared SQLite-only.
QSet<QString>& engineFunctions()
{
    static QSet<QString> set;
    return set;
}
QSet<QString>& sqliteOnlyFunctions()
{
    static QSet<QString> set;
    return set;
}
bool g_wholeCaseSqliteOnly = false;

// The guard of the SQLite openers: see SqliteOnly().
void requireEngineRow(DbEngine e)
{
    if (e != DbEngine::SQLite || !PgFromEnv() || g_wholeCaseSqliteOnly) return;
    const QString f = currentFunction();
    if (engineFunctions().contains(f) || sqliteOnlyFunctions().contains(f)) return;
    QTest::qFail(qPrintable(QStringLiteral("%1 opens a main database on SQLite only while TVRN_TEST_PG is set: give it the "
                                           "engine rows (AddEngineRows, CurrentEngine) or declare "
                                           "testsupport::SqliteOnly(\"why\")")
                                .arg(f.isEmpty() ? QStringLiteral("the test case") : f)),
                 __FILE__, __LINE__);
}
} // namespace

DbEngine CurrentEngine()
{
    engineFunctions().insert(currentFunction());
    QFETCH(int, engine);
    return static_cast<DbEngine>(engine);
}

void SqliteOnly(const char* reason)
{
    if (!reason || QString::fromUtf8(reason).trimmed().isEmpty()) {
        QTest::qFail("SqliteOnly needs the reason why the test cannot run on PostgreSQL", __FILE__, __LINE__);
        return;
    }
    const QString f = currentFunction();
    if (f.isEmpty() || f == QStringLiteral("initTestCase")) g_wholeCaseSqliteOnly = true;
    else sqliteOnlyFunctions().insert(f);
}

bool WaitForLockWaiter(const QString& database, const std::function<bool()>& giveUp, int waiters)
{
    Connection watch;
    watch.Open(PgAdminSettings());
    for (;;) {
        if (watch.OpenRecordset(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE datname=? AND wait_event_type='Lock'"),
                                {database})
                ->RecordCount() >= waiters)
            return true;
        if (giveUp()) return false;
        QThread::msleep(5);
    }
}

QString AwaitSessionsEnded(Connection& c, int ms, const QString& database)
{
    QDeadlineTimer deadline(ms);
    const QString sessions = QStringLiteral("SELECT application_name, pid, state, query FROM pg_stat_activity WHERE datname = %1 "
                                            "AND pid <> pg_backend_pid() AND backend_type = 'client backend' ORDER BY pid")
                                 .arg(database.isEmpty() ? QStringLiteral("current_database()") : QStringLiteral("?"));
    const QVariantList on = database.isEmpty() ? QVariantList() : QVariantList{database};
    for (;;) {
        RecordsetPtr rs = c.OpenRecordset(sessions, on);
        if (rs->RecordCount() == 0) return QString();
        if (deadline.hasExpired()) {
            QStringList held;
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
                held << QStringLiteral("session %1 (application name \"%2\", %3, last statement: %4)")
                            .arg(rs->Fields(1).Value().toString(), rs->Fields(0).Value().toString(),
                                 rs->Fields(2).Value().toString(), rs->Fields(3).Value().toString().simplified().left(200));
            return held.join(QStringLiteral("; "));
        }
        QThread::msleep(5);
    }
}

ConnectionSettings PgAdminSettings(const QString& database)
{
    auto pg = PgFromEnv();
    if (!pg) throw VbError(errnum::kNoConnection, QStringLiteral("TVRN_TEST_PG is not set"));
    ConnectionSettings cs;
    cs.engine = DbEngine::PostgreSQL;
    cs.host = pg->host;
    cs.port = pg->port;
    cs.user = pg->user;
    cs.password = pg->password;
    cs.database = database;
    return cs;
}

qint64 PgServerNowMSecs()
{
    Connection admin;
    admin.Open(PgAdminSettings());
    RecordsetPtr rs = admin.OpenRecordset(QStringLiteral("select (extract(epoch from clock_timestamp()) * 1000)::bigint"));
    rs->MoveFirst();
    return rs->Fields(0).Value().toLongLong();
}

namespace {
// One superuser connection for the process: a connection costs the server a process
// of its own, and a test program makes and drops a database in almost every case.
Connection& adminConnection()
{
    static Connection* c = new Connection;  // closed by dropCreated, never destroyed after Qt
    if (!c->IsOpen()) c->Open(PgAdminSettings());
    return *c;
}

void closeAdminConnection()
{
    try {
        adminConnection().Close();
    } catch (...) {
    }
}

// CREATE DATABASE copies by file and checkpoint on PostgreSQL 15 and later when asked:
// several times quicker for the small test databases than its default, which writes
// every page of the copy into the log.
QString copyStrategy()
{
    static const QString strategy = [] {
        RecordsetPtr rs = adminConnection().OpenRecordset(QStringLiteral("SELECT current_setting('server_version_num')::int"));
        return rs && rs->RecordCount() > 0 && rs->Fields(0).Value().toInt() >= 150000 ? QStringLiteral(" STRATEGY FILE_COPY")
                                                                                       : QString();
    }();
    return strategy;
}
} // namespace

namespace {
// The options of the tests' databases: the locale the program's own network databases
// are made with (tvrn_mkdb), whatever the test cluster's, so that the tests sort as a
// shop's database does.
QString madeAsTheProgramMakesIt()
{
    return QStringLiteral("ENCODING 'UTF8' LC_COLLATE '%1' LC_CTYPE '%1' TEMPLATE template0").arg(kServerDbLocale);
}
} // namespace

void PgAdminExec(const QString& sql)
{
    try {
        adminConnection().Execute(sql);
    } catch (...) {
        closeAdminConnection();  // the next statement starts on a connection of its own
        throw;
    }
}

ConnectionSettings FreshDatabase(DbEngine e, const QString& folder)
{
    requireEngineRow(e);
    const int n = g_dbCounter++;
    if (e == DbEngine::SQLite) {
        ConnectionSettings cs;
        cs.engine = DbEngine::SQLite;
        cs.database = folder + QStringLiteral("test_%1.db").arg(n);
        return cs;
    }
    if (QString spare = takeSpare(MadeKind::Empty); !spare.isEmpty()) return PgAdminSettings(spare);
    QString name = testDatabaseName(n);
    PgAdminExec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
    PgAdminExec(QStringLiteral("CREATE DATABASE %1 %2").arg(name, madeAsTheProgramMakesIt()));
    registerMade(name, MadeKind::Empty);
    {
        Connection c;
        c.Open(PgAdminSettings(name));
        c.Execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
    }
    noteHashAsMade(name, MadeKind::Empty);
    return PgAdminSettings(name);
}

ProgramFolder::ProgramFolder() : m_dir(std::make_unique<QTemporaryDir>())
{
    qputenv("TVRN_HOME", m_dir->path().toUtf8());
    InitGlobals(Path());
    MsgBoxResponder::Activate();
    MsgBoxResponder::Clear();
}

ProgramFolder::~ProgramFolder()
{
    // The program's own routines (login, start-up) may have opened the local main
    // database of this folder: that too is a test on SQLite.
    if (QTest::currentTestFunction() && pcnnMainMdb && !pcnnMainMdb->Settings().database.isEmpty())
        requireEngineRow(DbEngine::SQLite);
    ReleaseGlobals();
    qunsetenv("TVRN_HOME");
}

QString ProgramFolder::Path() const { return m_dir->path() + QStringLiteral("/"); }

int UnusedLoopbackPort()
{
    static const int port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t len = sizeof a;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            qFatal("no loopback port could be bound");
        return int(ntohs(a.sin_port));  // the socket is left open on purpose
    }();
    return port;
}

namespace {
// The server's SQLSTATE, which the connection appends to its text, of a role made by
// another session: duplicate_object when that one had committed first, unique_violation
// when both inserted it at once.
bool madeMeanwhile(const VbError& e)
{
    return e.Description().contains(QStringLiteral("(42710)")) || e.Description().contains(QStringLiteral("(23505)"));
}
} // namespace

void EnsureClusterRole(const QString& name, const QString& createRole)
{
    try {
        Connection& c = adminConnection();
        if (c.OpenRecordset(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname=?"), {name})->RecordCount() == 0)
            c.Execute(createRole);
    } catch (const VbError& e) {
        if (!madeMeanwhile(e)) throw;
    }
}

void EnsureSaRole()
{
    static bool done = false;
    if (done) return;
    Connection& c = adminConnection();
    // Stored the md5 way, the login is one short exchange on a cluster that checks
    // passwords by md5 (scripts/pg-cluster.sh); SCRAM clusters refuse it.
    const bool md5 = c.OpenRecordset(QStringLiteral("SELECT 1 FROM pg_hba_file_rules WHERE auth_method='scram-sha-256'"))
                         ->RecordCount() == 0;
    if (md5) c.Execute(QStringLiteral("SET password_encryption = 'md5'"));
    EnsureClusterRole(QStringLiteral("sa"), QStringLiteral("CREATE ROLE sa LOGIN SUPERUSER PASSWORD '%1'").arg(kSaPassword));
    if (md5) c.Execute(QStringLiteral("RESET password_encryption"));
    done = true;
}

namespace {
// Creating the whole schema takes PostgreSQL a second or two; every test database with
// the schema is therefore copied from one template per cluster and schema version.
// The template is built under a name of its own and renamed when complete, so no test
// ever copies a half-built one; two processes building at once both succeed.
QString schemaTemplateName()
{
    QStringList ddl;
    for (const auto& t : MainTableDefs()) ddl << CreateTableSql(t, DbEngine::PostgreSQL);
    ddl << madeAsTheProgramMakesIt();  // a template made under other options is another one
    const QByteArray h = QCryptographicHash::hash(ddl.join(u';').toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("tvrn_schema_") + QString::fromLatin1(h);
}

bool databaseExists(Connection& admin, const QString& name)
{
    return admin.OpenRecordset(QStringLiteral("SELECT 1 FROM pg_database WHERE datname=?"), {name})->RecordCount() > 0;
}

QString ensureSchemaTemplate()
{
    static QString ready;
    if (!ready.isEmpty()) return ready;
    const QString name = schemaTemplateName();
    Connection& admin = adminConnection();
    if (!databaseExists(admin, name)) {
        const QString building = name + QStringLiteral("_b%1").arg(QCoreApplication::applicationPid());
        admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(building));
        admin.Execute(QStringLiteral("CREATE DATABASE %1 %2").arg(building, madeAsTheProgramMakesIt()));
        {
            Connection c;
            c.Open(PgAdminSettings(building));
            c.Execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
            c.BeginTrans();
            CreateTables(c, MainTableDefs());
            c.CommitTrans();
        }
        try {
            admin.Execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name));
        } catch (const VbError&) {
            // Another process finished first: its template is the same.
            admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(building));
        }
    }
    ready = name;
    return ready;
}
} // namespace

ConnectionSettings FreshSchemaDatabase()
{
    const QString tmpl = ensureSchemaTemplate();
    if (QString spare = takeSpare(MadeKind::Schema); !spare.isEmpty()) return PgAdminSettings(spare);
    const int n = g_dbCounter++;
    QString name = testDatabaseName(n);
    PgAdminExec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
    // A copy fails while someone else is connected to the template: only a builder
    // ever is, and only under its building name, for as long as its build takes on
    // this machine.  So that refusal alone is tried again, with no count of our own.
    for (;;) {
        try {
            PgAdminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3").arg(name, tmpl, copyStrategy()));
            break;
        } catch (const VbError& e) {
            if (!e.Description().contains(QStringLiteral("(55006)"))) throw;  // object_in_use
            QThread::msleep(100);
        }
    }
    registerMade(name, MadeKind::Schema);
    noteHashAsMade(name, MadeKind::Schema);
    return PgAdminSettings(name);
}

namespace {
// Made statement by statement, a SQLite store costs one synced write per table and
// index, and most tests make the same few stores in every case.  Each list of tables
// is therefore made once per process, in one transaction, in a file of its own, and a
// store is a copy of that file: the same bytes as if it had been made in place.
QString sqliteTemplate(const std::vector<TableDef>& tables)
{
    static QTemporaryDir dir;
    static QHash<QByteArray, QString> made;
    QStringList ddl;
    for (const auto& t : tables) ddl << CreateTableSql(t, DbEngine::SQLite);
    const QByteArray key = QCryptographicHash::hash(ddl.join(u';').toUtf8(), QCryptographicHash::Sha1).toHex();
    if (const auto it = made.constFind(key); it != made.constEnd()) return *it;
    if (!dir.isValid()) throw VbError(errnum::kNoConnection, QStringLiteral("no folder for the SQLite templates"));
    const QString path = dir.path() + QStringLiteral("/t%1.db").arg(made.size());
    {
        Connection c;
        ConnectionSettings cs;
        cs.database = path;
        c.Open(cs);
        c.Execute(QStringLiteral("PRAGMA user_version=0"));  // the file exists even without tables
        c.BeginTrans();
        CreateTables(c, tables);
        c.CommitTrans();
    }
    made.insert(key, path);
    return path;
}

// Puts a copy of the template of `tables` at `path` (which must not exist).
void copySqliteTemplate(const std::vector<TableDef>& tables, const QString& path)
{
    const QString tmpl = sqliteTemplate(tables);
    QDir().mkpath(QFileInfo(path).path());
    if (!QFile::copy(tmpl, path))
        throw VbError(errnum::kNoConnection, QStringLiteral("the SQLite template cannot be copied to %1").arg(path));
}

// Leftovers of an earlier database at the same path: a journal beside a new file
// would be played back into it.
void removeSqliteFiles(const QString& path)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
}
} // namespace

void UseMainDatabase(DbEngine e, bool withSchema)
{
    requireEngineRow(e);
    plngPcNum = 1;
    pdblCurrentCzyId = 1;
    pcnnMainMdb->Close();
    pcnnMainSqldb->Close();
    if (e == DbEngine::SQLite) {
        plngArchitecture = 0;
        removeSqliteFiles(pstrMainMdbFilePath);
        copySqliteTemplate(withSchema ? MainTableDefs() : std::vector<TableDef>{}, pstrMainMdbFilePath);
        withSchema = false;  // the copy has every table already
    } else {
        EnsureSaRole();
        g_replacingMain = true;
        ConnectionSettings cs;
        try {
            cs = withSchema ? FreshSchemaDatabase() : FreshDatabase(e, QString());
        } catch (...) {
            g_replacingMain = false;
            throw;
        }
        g_replacingMain = false;
        withSchema = false;  // the copy of the template has every table already
        plngArchitecture = 1;
        pstrServer = cs.host + QStringLiteral(":") + QString::number(cs.port);
        pstrSqlDbName = cs.database;
        penmSqlLoginMode = 1;
        pstrSaPwd = kSaPassword;
    }
    Connection* c = GetMainConn();
    if (!c) throw VbError(errnum::kNoConnection, QStringLiteral("test main database cannot be opened"));
    if (withSchema) CreateTables(*c, MainTableDefs());
}

MainDatabase CurrentMainDatabase()
{
    // Named to come back to: the process keeps it.
    if (plngArchitecture == 1)
        for (MadeDatabase& m : madeDatabases())
            if (m.name == pstrSqlDbName) m.holder.clear();
    return {plngArchitecture, pstrMainMdbFilePath, pstrServer, pstrSqlDbName};
}

void BecomeWorkstation(const QString& prefix, const char* numberVariable)
{
    // A parent on SQLite names its file: the other program on the same folder's database.
    if (const QString file = qEnvironmentVariable(qPrintable(prefix + QStringLiteral("FILE"))); !file.isEmpty()) {
        plngArchitecture = 0;
        pstrMainMdbFilePath = file;
        plngPcNum = qEnvironmentVariableIntValue(numberVariable);
        pdblCurrentCzyId = 1;
        return;
    }
    plngArchitecture = 1;
    penmSqlLoginMode = 1;
    pstrServer = qEnvironmentVariable(qPrintable(prefix + QStringLiteral("SERVER")));
    pstrSaPwd = kSaPassword;
    pstrSqlDbName = qEnvironmentVariable(qPrintable(prefix + QStringLiteral("DB")));
    plngPcNum = qEnvironmentVariableIntValue(numberVariable);
    pdblCurrentCzyId = 1;
}

WorkstationProcess::WorkstationProcess(const QString& prefix, const char* numberVariable, int number,
                                       const QList<std::pair<QString, QString>>& more, const QString& server,
                                       ProcessChannelMode channels)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(numberVariable), QString::number(number));
    env.insert(prefix + QStringLiteral("SERVER"), server.isEmpty() ? pstrServer : server);
    env.insert(prefix + QStringLiteral("DB"), pstrSqlDbName);
    env.insert(prefix + QStringLiteral("FILE"), plngArchitecture == 0 ? pstrMainMdbFilePath : QString());
    for (const auto& [name, value] : more) env.insert(name, value);
    setProcessEnvironment(env);
    setProcessChannelMode(channels);
    start(QCoreApplication::applicationFilePath(), {});
}

WorkstationProcess::~WorkstationProcess()
{
    if (state() != QProcess::NotRunning) {
        kill();
        waitForFinished(10000);
    }
}

void UseMainDatabaseAgain(const MainDatabase& m)
{
    plngPcNum = 1;
    pdblCurrentCzyId = 1;
    const MainDatabase now = CurrentMainDatabase();
    const bool same = now.architecture == m.architecture &&
                      (m.architecture == 0 ? now.file == m.file : now.server == m.server && now.name == m.name);
    if (!same) {
        pcnnMainMdb->Close();
        pcnnMainSqldb->Close();
        plngArchitecture = m.architecture;
        pstrMainMdbFilePath = m.file;
        pstrServer = m.server;
        pstrSqlDbName = m.name;
        if (m.architecture == 1) {
            penmSqlLoginMode = 1;
            pstrSaPwd = kSaPassword;
        }
    }
    if (!GetMainConn()) throw VbError(errnum::kNoConnection, QStringLiteral("test main database cannot be opened"));
}

QStringList RecordsetCells(const RecordsetPtr& rs)
{
    QStringList out;
    if (!rs || rs->RecordCount() == 0) return out;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        QStringList row;
        for (int i = 0; i < rs->FieldCount(); ++i) {
            const QVariant v = rs->Fields(i).Value();
            row << QString::fromLatin1(v.typeName()) + u':' +
                       (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17) : v.toString());
        }
        out << row.join(u'|');
    }
    return out;
}

void AnalyseMainDatabase()
{
    Connection* c = GetMainConn();
    if (!c) throw VbError(errnum::kNoConnection, QStringLiteral("test main database cannot be opened"));
    if (c->Engine() == DbEngine::SQLite) c->Execute(QStringLiteral("PRAGMA analysis_limit=1000"));
    c->Execute(QStringLiteral("ANALYZE"));
}

void CreateStoreFile(const QString& path, const std::vector<TableDef>& tables)
{
    if (!QFileInfo::exists(path)) {
        copySqliteTemplate(tables, path);
        return;
    }
    Connection c;  // tables added to a store that is there already
    ConnectionSettings cs;
    cs.database = path;
    c.Open(cs);
    CreateTables(c, tables);
}

void CreateCfgStore() { CreateStoreFile(pstrCfgDBFilePath, CfgStoreTableDefs()); }

void DropCreatedDatabases() { dropCreated(); }

int RunTests(QObject* testObject, int argc, char** argv)
{
    // A table keyed by name that refused an entry, or a row its builder does not take,
    // makes every result of this program doubtful: it ends with what and where.
    if (const QStringList faults = registryfaults::Faults(); !faults.isEmpty()) {
        for (const QString& f : faults) std::fprintf(stderr, "FAIL!  : registration: %s\n", qPrintable(f));
        return 1;
    }
    MsgBoxResponder::Activate();
    UseFormsFont();  // the tests see the forms in the program's font
    // As QTest::qExec, with the filter of Qt's messages in front of the handler that
    // QTest::qInit installs.
    QTest::qInit(testObject, argc, argv);
    InstallQtMessageFilter();
    int rc = QTest::qRun();
    RemoveQtMessageFilter();
    QTest::qCleanup();
    for (const QString& f : QtFaultsOutsideTests()) {
        std::fprintf(stderr, "FAIL!  : a warning of Qt that means a fault of the program, outside a test function: %s\n", qPrintable(f));
        rc = rc ? rc : 1;
    }
    dropCreated();
    return rc;
}

bool FilePermissionsBind()
{
    static const bool bind = [] {
        QTemporaryDir dir;
        if (!dir.isValid()) return true;
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile probe(dir.filePath(QStringLiteral("probe")));
        const bool wrote = probe.open(QIODevice::WriteOnly);
        probe.close();
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return !wrote;
    }();
    return bind;
}

QStringList MissingDefaultTemplates(const QString& folder, bool chosenKeys)
{
    QString root = folder;
    if (!root.endsWith(u'/')) root += u'/';
    // The names the program prints under, each once (the folders are named as written).
    QStringList names;
    const auto add = [&names](const QString& name) {
        if (!names.contains(name, Qt::CaseInsensitive)) names << name;
    };
    for (const DefTemplate& t : DefTemplates()) add(t.name);
    for (const ReportDef* d : ReportDefs())
        if (!d->ownTemplates) add(d->formName);
    for (const BillPrintKind& k : BillPrintKinds()) add(k.key);

    QStringList missing;
    const QString cfgFile = root + QStringLiteral("SYS/Config.sys");
    if (!QFileInfo::exists(cfgFile)) return {cfgFile + QStringLiteral(": missing")};
    Connection cfg;
    ConnectionSettings cs;
    cs.engine = DbEngine::SQLite;
    cs.database = cfgFile;
    cfg.Open(cs);
    for (const QString& name : names) {
        const QString file = name + QStringLiteral(".xml");
        const QString path = root + QStringLiteral("Rpt/") + name + u'/' + file;
        layout::Report report;
        QString error;
        if (!QFileInfo::exists(path)) {
            missing << name + QStringLiteral(": no ") + path;
            continue;
        }
        if (!layout::LoadLayout(path, report, &error)) {
            missing << name + QStringLiteral(": ") + path + QStringLiteral(" does not read back: ") + error;
            continue;
        }
        RecordsetPtr key = cfg.OpenRecordset(QStringLiteral("select ParaValue from tblPara where ParaName=?"),
                                             {name + QStringLiteral("_Print_DefRpt")});
        const QString value = key && key->RecordCount() ? key->Fields("ParaValue").Str() : QString();
        const bool chosen = chosenKeys && !value.isEmpty() && !value.contains(u'/') &&
                            QFileInfo(root + QStringLiteral("Rpt/") + name + u'/' + value).isFile();
        if (value.compare(file, Qt::CaseInsensitive) != 0 && !chosen)
            missing << name + QStringLiteral(": default key names “") + value + QStringLiteral("”");
    }
    cfg.Close();
    return missing;
}

QString PdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString RadicalsIn(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF) out += c;
    return out;
}

QString CellTextCut(const QAbstractItemView& view, const QModelIndex& index)
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) return {};
    const QRect cell = view.visualRect(index);
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const int room = cell.width() - 2 * margin;
    const QFontMetrics fm(view.font());
    bool wraps = false;
    if (const auto* t = qobject_cast<const QTableView*>(&view)) wraps = t->wordWrap();
    if (const auto* l = qobject_cast<const QListView*>(&view)) wraps = l->wordWrap();
    const QRect need = fm.boundingRect(QRect(0, 0, room, 100000), wraps ? int(Qt::TextWordWrap) : 0, text);
    if (need.width() <= room && need.height() <= cell.height()) return {};
    return QStringLiteral("%1: needs %2x%3 px of %4x%5").arg(text).arg(need.width()).arg(need.height()).arg(room).arg(cell.height());
}

void LoseActivation(QWidget& frame)
{
    QWidget box;
    box.show();
    QApplication::setActiveWindow(&box);
    box.hide();
    QApplication::setActiveWindow(nullptr);
    QVERIFY(!frame.isActiveWindow());
}

QString FocusOutside(const QWidget& form)
{
    const QWidget* focus = form.window()->focusWidget();
    if (!focus) return QStringLiteral("no focus");
    const QString name = focus->objectName().isEmpty() ? QString::fromLatin1(focus->metaObject()->className()) : focus->objectName();
    if (!form.isAncestorOf(focus)) return QStringLiteral("focus on %1 outside the form").arg(name);
    if (!focus->isEnabled() || !focus->isVisibleTo(&form)) return QStringLiteral("focus on the disabled %1").arg(name);
    return {};
}

void PressAltLeavingBoxesToReturn(QWidget& window, Qt::Key letter)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    MsgBoxResponder::Clear();
    QWidget* at = QApplication::focusWidget();
    QTest::keyClick(at && window.isAncestorOf(at) ? at : &window, letter, Qt::AltModifier);
}

void CheckFocusKeptThroughBox(QWidget& frame, QWidget& form, const std::function<void()>& action)
{
    LoseActivation(frame);
    if (QTest::currentTestFailed()) return;
    action();
    if (QTest::currentTestFailed()) return;
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QCoreApplication::processEvents();
    QCOMPARE(FocusOutside(form), QString());
    QCOMPARE(QApplication::focusWidget(), form.window()->focusWidget());
    QWidget* p = form.parentWidget();
    while (p && !qobject_cast<QMdiSubWindow*>(p)) p = p->parentWidget();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) QCOMPARE(sub->mdiArea()->activeSubWindow(), sub);
}

} // namespace testsupport
