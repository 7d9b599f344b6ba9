// Network mode from nothing: the database maker run against the test server, the
// refusals it gives, the stored role password, and then two program folders (two
// workstations) logging in through the single-database login window and each
// listing the receipt the other saved.
#include "../reports/rebuildfixture.h"
#include "../start/startfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "documents/engine/doclist.h"
#include "platform/msgbox.h"
#include "records/serverdb.h"
#include "shell/frmxt_MDI.h"
#include "start/startup.h"
#include "testsupport.h"
#include <QComboBox>
#include <QLabel>
#include "platform/err.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace startfx;

namespace {

struct Run {
    int code = -1;
    QString out, err;
};

Run mkdb(const QStringList& args, const QString& saPassword, const QString& adminPassword = QString())
{
    const auto pg = testsupport::PgFromEnv();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TVRN_MKDB_ADMIN_PASSWORD"), adminPassword.isEmpty() ? pg->password : adminPassword);
    env.insert(QStringLiteral("TVRN_MKDB_SA_PASSWORD"), saPassword);
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStringLiteral(TVRN_MKDB_EXECUTABLE), args);
    p.waitForFinished(-1);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()), QString::fromLocal8Bit(p.readAllStandardError())};
}

QString server()
{
    const auto pg = testsupport::PgFromEnv();
    return pg->host + QStringLiteral(":") + QString::number(pg->port);
}

QStringList listedNums()
{
    const DocListResult r = RunDocList(CgjhdFormRow(), {});
    QStringList nums;
    if (!r.rs) return nums;
    for (r.rs->MoveFirst(); !r.rs->IsEOF(); r.rs->MoveNext()) nums << r.rs->Fields(QStringLiteral("CgjhdNum")).Value().toString();
    nums.sort();
    return nums;
}

// One workstation's session: its program folder, the login through the settings of
// the single-database login window on its first start, then `work` in the frame.
void workstation(const QString& folder, const QString& database, bool first, const std::function<void()>& work)
{
    qputenv("TVRN_HOME", folder.toUtf8());
    InitGlobals(folder);
    MsgBoxResponder::Activate();
    MsgBoxResponder::Clear();
    ModalScript script;
    script.Add([&](QDialog& login) {
        if (first) {
            script.steps.push_front([&](QDialog& s) {
                Click(s, "optArchitectureLan");
                Type(s, "txtServer", server());
                Type(s, "txtDbName", database);
                s.findChild<QComboBox*>(QStringLiteral("cboSqlServerLoginMode"))->setCurrentIndex(1);
                Type(s, "txtPwd", testsupport::kSaPassword);
                Click(s, "btnOk");
            });
            Click(login, "btnOption");
        }
        LoginAs(QStringLiteral("Admin"), AdminPwd())(login);
    });
    {
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        QVERIFY(start.Main());
        QCOMPARE(start.Frame()->Panel(QStringLiteral("Architecture"))->text(), QStringLiteral("模式：网络模式"));
        QCOMPARE(pstrSqlDbName, database);
        work();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        start.Frame()->close();
    }
    ReleaseGlobals();
    qunsetenv("TVRN_HOME");
}

// The few masters a receipt names, written on the server by the first workstation.
void masters()
{
    using testsupport::Exec;
    Exec("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values (1,0,'01','商品')");
    Exec("insert into TCk (CkId, CkNum, CkName) values (1,'01','甲仓')");
    Exec("insert into TGys (GysId, GysNum, GysName, GysQc, GysTel, GysBz, GysDefUseGysSpDj, GysAutoUpdateGysSpDj) values "
         "(301,'G01','甲供应商','甲供应商有限公司','010-1','',0,0)");
    Exec("insert into TYhfs (YhfsId, YhfsName) values (1,'自提')");
    Exec("insert into TJsfs (JsfsId, JsfsName) values (1,'现金')");
    Exec("insert into TYwy (YwyId, YwyName) values (1,'张三')");
    rebuildfx::Goods(21, "6921", "可乐", 301, 2);
    rebuildfx::Goods(22, "6922", "雪碧", 301, 1.5);
}

} // namespace

class TestServerDb : public QObject {
    Q_OBJECT
private slots:
    // The verifier is the one PostgreSQL checks: a role stored with it logs in with
    // the password, and the password is nowhere in the statement.
    void scramVerifierLogsIn()
    {
        if (!testsupport::PgFromEnv()) QSKIP("TVRN_TEST_PG is not set");
        const QString role = QStringLiteral("tvrn_scram_%1").arg(QCoreApplication::applicationPid());
        const QString verifier = ScramSha256Verifier(QStringLiteral("门店 pass-1"), QByteArray("0123456789abcdef"));
        QVERIFY(verifier.startsWith(QStringLiteral("SCRAM-SHA-256$4096:")));
        QVERIFY(!verifier.contains(QStringLiteral("pass-1")));
        testsupport::PgAdminExec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
        testsupport::PgAdminExec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(role, verifier));
        ConnectionSettings cs = testsupport::PgAdminSettings();
        cs.user = role;
        cs.password = QStringLiteral("门店 pass-1");
        {
            Connection c;
            c.Open(cs);
            QVERIFY(c.IsOpen());
        }
        cs.password = QStringLiteral("门店 pass-2");
        Connection wrong;
        QVERIFY_THROWS_EXCEPTION(VbError, wrong.Open(cs));
        testsupport::PgAdminExec(QStringLiteral("DROP ROLE %1").arg(role));
    }

    // A server that asks for TLS: the test cluster lets the role tvrn_tls in only
    // through it.  libpq's own choice ("prefer") takes it; told not to, the login is
    // refused, so the connection really was encrypted.
    void tlsWhenTheServerAsks()
    {
        if (!testsupport::PgFromEnv()) QSKIP("TVRN_TEST_PG is not set");
        testsupport::PgAdminExec(QStringLiteral("DO $$BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname='tvrn_tls') THEN "
                                                "CREATE ROLE tvrn_tls LOGIN PASSWORD 'tls-1'; END IF; END$$"));
        ConnectionSettings cs = testsupport::PgAdminSettings();
        cs.user = QStringLiteral("tvrn_tls");
        cs.password = QStringLiteral("tls-1");
        const QByteArray before = qgetenv("PGSSLMODE");
        qunsetenv("PGSSLMODE");
        {
            Connection c;
            c.Open(cs);
            QCOMPARE(c.OpenRecordset(QStringLiteral("select ssl from pg_stat_ssl where pid=pg_backend_pid()"))->Fields(0).Value().toBool(),
                     true);
        }
        qputenv("PGSSLMODE", "disable");
        Connection plain;
        QVERIFY_THROWS_EXCEPTION(VbError, plain.Open(cs));
        if (before.isNull()) qunsetenv("PGSSLMODE");
        else qputenv("PGSSLMODE", before);
    }

    // The making's statements carry the login role's verifier and Admin's password
    // hash: a server that logs every statement of the admin role keeps none of the
    // making's.  The log is the test cluster's (scripts/pg-cluster.sh writes it beside
    // the data folder); a statement of the same role before the making shows that it
    // is where the role's statements go.
    void makingLeavesNoStatementInTheLog()
    {
        if (!testsupport::PgFromEnv()) QSKIP("TVRN_TEST_PG is not set");
        testsupport::EnsureSaRole();
        const qint64 pid = QCoreApplication::applicationPid();
        const QString role = QStringLiteral("tvrn_mklog_%1").arg(pid), db = QStringLiteral("tvrn_mklog_%1").arg(pid);
        const QString rolePassword = QStringLiteral("mk-log-1");
        testsupport::PgAdminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db));
        testsupport::PgAdminExec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
        testsupport::PgAdminExec(QStringLiteral("CREATE ROLE %1 SUPERUSER LOGIN PASSWORD '%2'").arg(role, rolePassword));
        testsupport::PgAdminExec(QStringLiteral("ALTER ROLE %1 SET log_statement = 'all'").arg(role));
        testsupport::PgAdminExec(QStringLiteral("ALTER ROLE %1 SET log_min_duration_statement = 0").arg(role));
        QString logPath;
        {
            Connection admin;
            admin.Open(testsupport::PgAdminSettings());
            logPath = QDir(admin.OpenRecordset(QStringLiteral("SHOW data_directory"))->Fields(0).Str()).absoluteFilePath(QStringLiteral("../server.log"));
        }
        QFile log(logPath);
        QVERIFY2(log.exists(), qPrintable(logPath));
        const qint64 before = log.size();
        const QString probe = QStringLiteral("tvrn-mklog-probe-%1").arg(pid);
        {
            ConnectionSettings cs = testsupport::PgAdminSettings();
            cs.user = role;
            cs.password = rolePassword;
            Connection c;
            c.Open(cs);
            c.OpenRecordset(QStringLiteral("SELECT '%1'").arg(probe));
        }
        const Run r = mkdb({QStringLiteral("--server"), server(), QStringLiteral("--database"), db, QStringLiteral("--admin-role"), role},
                           testsupport::kSaPassword, rolePassword);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(!r.err.contains(QStringLiteral("不能关闭")), qPrintable(r.err));
        QVERIFY(log.open(QIODevice::ReadOnly));
        log.seek(before);
        const QString written = QString::fromUtf8(log.readAll());
        QVERIFY2(written.contains(probe), "the role's statements are not logged where the test looks");
        for (const char* secret : {"$argon2id$", "SCRAM-SHA-256$", "CREATE DATABASE", "TCzy"})
            QVERIFY2(!written.contains(QLatin1String(secret)), secret);
        testsupport::PgAdminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db));
        testsupport::PgAdminExec(QStringLiteral("DROP ROLE %1").arg(role));
    }

    void fromNothingToTwoWorkstations()
    {
        if (!testsupport::PgFromEnv()) QSKIP("TVRN_TEST_PG is not set");
        testsupport::EnsureSaRole();
        const QString db = QStringLiteral("tvrn_mk_%1").arg(QCoreApplication::applicationPid());
        testsupport::PgAdminExec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db));
        const auto pg = testsupport::PgFromEnv();
        const QStringList args = {QStringLiteral("--server"), server(), QStringLiteral("--database"), db,
                                  QStringLiteral("--admin-role"), pg->user};

        // Refusals first: a name that is no plain identifier, and no usage.
        Run r = mkdb({QStringLiteral("--server"), server(), QStringLiteral("--database"), QStringLiteral("a;drop"),
                      QStringLiteral("--admin-role"), pg->user},
                     testsupport::kSaPassword);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("数据库名称“a;drop”不可用")), qPrintable(r.err));
        QCOMPARE(mkdb({QStringLiteral("--database"), db}, testsupport::kSaPassword).code, 2);

        r = mkdb(args, testsupport::kSaPassword);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(r.out.contains(QStringLiteral("已在服务器“") + server() + QStringLiteral("”上建立数据库“") + db + QStringLiteral("”")));
        // A second run finds it made and changes nothing.
        r = mkdb(args, testsupport::kSaPassword);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("服务器上已经有数据库“") + db + QStringLiteral("”，并且其中已有数据表：没有做任何改动。")),
                 qPrintable(r.err));
        {
            Connection c;
            c.Open(testsupport::PgAdminSettings(db));
            QCOMPARE(c.OpenRecordset(QStringLiteral("select count(*) from pg_tables where schemaname='public' and tableowner<>'sa'"))
                         ->Fields(0).Value().toInt(),
                     0);
            QCOMPARE(c.OpenRecordset(QStringLiteral("select VerProductName from TVer"))->Fields(0).Value().toString(),
                     QStringLiteral("Tvrn"));
            QCOMPARE(c.OpenRecordset(QStringLiteral("select count(*) from pg_extension where extname='citext'"))->Fields(0).Value().toInt(), 1);
        }

        QTemporaryDir a, b;
        const QString folderA = a.path() + QStringLiteral("/"), folderB = b.path() + QStringLiteral("/");
        MakeFolder(folderA, 0);
        MakeFolder(folderB, 0);
        SetCfg(folderB, {{QStringLiteral("PcNum"), QStringLiteral("2")}});
        workstation(folderA, db, true, [] {
            masters();
            rebuildfx::Receipt(QStringLiteral("CG-A"), rebuildfx::Feb(3), {{21, 5, 2}});
            QCOMPARE(listedNums(), QStringList{QStringLiteral("CG-A")});
        });
        workstation(folderB, db, true, [] {
            QCOMPARE(plngPcNum, 2L);
            QCOMPARE(listedNums(), QStringList{QStringLiteral("CG-A")});
            rebuildfx::Receipt(QStringLiteral("CG-B"), rebuildfx::Feb(4), {{22, 3, 1.5}});
        });
        workstation(folderA, db, false, [] {
            QCOMPARE(listedNums(), (QStringList{QStringLiteral("CG-A"), QStringLiteral("CG-B")}));
            QCOMPARE(testsupport::Num("select SpKc from TSp where SpId=22"), 3.0);
        });
        testsupport::PgAdminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db));
    }
};

TVRN_TEST_MAIN(TestServerDb)
#include "tst_serverdb.moc"
