#include "testsupport.h"
#include "dbfixture.h"
#include "namelookup.h"
#include "data/connecttest.h"
#include "data/dal.h"
#include "data/globals.h"
#include "data/serverloss.h"
#include "pgproxy.h"
#include "privatecluster.h"
#include "toldwithin.h"
#include "admin/frmsys_NetDbSetting.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "platform/pgwire.h"
#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// The network main database: the test codes of a server and a database, the
// messages of the connect routine, and connection settings that reach the driver
// only through its setters.  Each failure is told from facts (the SQLSTATE the
// server sent, what the attempt itself found), so the codes and boxes are the same
// whatever language the workstation (its libpq and system) and the server speak:
// the cases run with the workstation in zh_CN.UTF-8 and in C.UTF-8, against servers
// speaking English and Chinese, and pin no translation's words.
namespace {
const QStringList kWorkstations{QStringLiteral("zh_CN.UTF-8"), QStringLiteral("C.UTF-8")};



bool hasChinese(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) return true;
    return false;
}
} // namespace

class TestPgConnect : public QObject {
    Q_OBJECT

    QString m_server;  // "host:port" of the test cluster
    QString m_db;      // a database that exists
    // The servers speaking Chinese and English (by their lc_messages), each made at its
    // first use.
    std::map<QString, std::unique_ptr<testsupport::PrivateCluster>> m_servers;
    // Servers of each language whose databases refuse in ways of their own.
    std::map<QString, std::unique_ptr<testsupport::PrivateCluster>> m_refusing;

private slots:
    // A case reaches only the servers it reaches itself, whatever port the system gives
    // its proxy.
    void init() { ForgetServersReachedForTests(); }
    void initTestCase()
    {
        auto pg = testsupport::PgFromEnv();
        if (!pg) QSKIP("TVRN_TEST_PG is not set");
        testsupport::EnsureSaRole();
        m_server = pg->host + ":" + QString::number(pg->port);
        m_db = "postgres";
    }

    void testCodes_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("pwd");
        QTest::addColumn<QString>("db");
        QTest::addColumn<long>("mode");
        QTest::addColumn<long>("serverCode");
        QTest::addColumn<long>("dbCode");
        const QString ok = testsupport::kSaPassword;
        const QString noServer = "127.0.0.1:" + QString::number(testsupport::UnusedLoopbackPort());
        QTest::newRow("reachable, mode 1") << m_server << ok << m_db << 1L << 4L << 4L;
        QTest::newRow("reachable, mode 2") << m_server << ok << m_db << 2L << 4L << 4L;
        QTest::newRow("no server on the port") << noServer << ok << m_db << 1L << 1L << 1L;
        QTest::newRow("wrong password") << m_server << "wrong" << m_db << 1L << 2L << 2L;
        QTest::newRow("wrong password, mode 2") << m_server << "wrong" << m_db << 2L << 2L << 2L;
        QTest::newRow("missing database") << m_server << ok << "tvrn_no_such_db" << 1L << 4L << 3L;
        // Characters of a connection text inside a setting are part of the value.
        QTest::newRow("';' after the password") << m_server << ok + ";" << m_db << 1L << 2L << 2L;
        QTest::newRow("options in the password") << m_server << "x' password='" + ok << m_db << 1L << 2L << 2L;
        QTest::newRow("';' in the server") << "127.0.0.1;port=" + m_server.section(':', 1) << ok << m_db << 1L << 1L << 1L;
        QTest::newRow("options in the database") << m_server << ok << m_db + " dbname=postgres" << 1L << 4L << 3L;
        QTest::newRow("';' in the database") << m_server << ok << m_db + ";" << 1L << 4L << 3L;
        // The server is tested only through a database: without one nothing is tried.
        QTest::newRow("no database") << m_server << ok << "  " << 1L << kConnectNoDatabase << kConnectNoDatabase;
        QTest::newRow("no database, no server") << noServer << ok << "" << 1L << kConnectNoDatabase << kConnectNoDatabase;
    }
    void testCodes()
    {
        QFETCH(QString, server);
        QFETCH(QString, pwd);
        QFETCH(QString, db);
        QFETCH(long, mode);
        QFETCH(long, serverCode);
        QFETCH(long, dbCode);
        testsupport::ProgramFolder pf;
        for (const QString& workstation : kWorkstations) {
            testsupport::WorkstationLanguage language(workstation);
            QCOMPARE(TestConnect2Server(server, pwd, mode, db), serverCode);
            QCOMPARE(TestConnect2MainDB(server, pwd, db, mode), dbCode);
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));  // operator's faults, not the program's
            QVERIFY(!pcnnMainSqldb->IsOpen());
        }
    }

    void settingsGoToTheSetters()
    {
        ConnectionSettings cs = GetMainDbConnectionSettings("db.example;port=1:6543", "p;w'd", "d;b", 1);
        QCOMPARE(cs.engine, DbEngine::PostgreSQL);
        QCOMPARE(cs.host, QString("db.example;port=1"));
        QCOMPARE(cs.port, 6543);
        QCOMPARE(cs.password, QString("p;w'd"));
        QCOMPARE(cs.database, QString("d;b"));
        QCOMPARE(cs.user, QString("sa"));
        cs = GetMainDbConnectionSettings("server", "secret", "d", 0);  // integrated: no password
        QCOMPARE(cs.port, 5432);
        QVERIFY(cs.user.isEmpty());
        QVERIFY(cs.password.isEmpty());
        // A login mode other than 0, 1 and 2 has no connection: reported, code 0.
        testsupport::ProgramFolder pf;
        QCOMPARE(TestConnect2Server(m_server, testsupport::kSaPassword, 3), 0L);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QVERIFY(MsgBoxResponder::Last().text.contains("“TestConnect2Server()”函数中，传入该函数的参数为“”"));
        MsgBoxResponder::Clear();
        QCOMPARE(TestConnect2MainDB(m_server, testsupport::kSaPassword, m_db, 3), 0L);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        plngArchitecture = 1;
        penmSqlLoginMode = 3;
        pstrServer = m_server;
        pstrSaPwd = testsupport::kSaPassword;
        pstrSqlDbName = m_db;
        MsgBoxResponder::Clear();
        QVERIFY(!Connect2MainSqldb(false));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(2));
        QCOMPARE(MsgBoxResponder::Last().text, QString("连接服务器时发现未知错误，请检查相关设置是否正确。"));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        for (const auto& r : MsgBoxResponder::Records()) QVERIFY(!r.text.contains(testsupport::kSaPassword));
        QVERIFY(!pcnnMainSqldb->IsOpen());
    }

    void connectMessages_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("pwd");
        QTest::addColumn<QString>("db");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("workstation");
        const QString noServer = "127.0.0.1:" + QString::number(testsupport::UnusedLoopbackPort());
        const QString noName = QStringLiteral("tvrn-no-such-host.invalid:5432");
        for (const QString& w : kWorkstations) {
            const auto row = [&](const char* tag) { return &QTest::newRow(qPrintable(QString::fromLatin1(tag) + QStringLiteral(", ") + w)); };
            *row("1") << noServer << testsupport::kSaPassword << m_db
                      << "服务器“" + noServer.section(':', 0, 0) + "”所在的电脑有应答，但是它的端口 " + noServer.section(':', 1) +
                             " 上没有运行数据库服务器。请确认这台电脑上的数据库服务器已经启动；如果已经启动，请检查设置中的端口是否正确。"
                      << w;
            *row("1, no such name") << noName << testsupport::kSaPassword << m_db
                                    << "没能找到服务器“" + noName + "”，请检查服务器名称设置是否正确。" << w;
            *row("2") << m_server << "wrong" << m_db
                      << "服务器“" + m_server + "”访问成功，但是由于SA密码不正确被拒绝登录，请检查SA密码设置是否正确。" << w;
            *row("3") << m_server << testsupport::kSaPassword << "tvrn_missing"
                      << "服务器“" + m_server + "”登录成功，但是服务器上并没有数据库“tvrn_missing”，请检查数据库名称是否正确。" << w;
            *row("6") << m_server << testsupport::kSaPassword << ""
                      << "没有指定数据库，不能测试服务器“" + m_server + "”：服务器只允许各工作站连接本店的数据库，请先填写数据库名称，再重试。" << w;
        }
    }
    void connectMessages()
    {
        QFETCH(QString, server);
        QFETCH(QString, pwd);
        QFETCH(QString, db);
        QFETCH(QString, message);
        QFETCH(QString, workstation);
        testsupport::WorkstationLanguage language(workstation);
        testsupport::ProgramFolder pf;
        // The name nobody registered is answered by the test's own name server, not by
        // this machine's, which may be slow or out of reach.
        std::unique_ptr<NamelessNameServer> nameless;
        if (server.startsWith(QStringLiteral("tvrn-no-such-host."))) nameless = std::make_unique<NamelessNameServer>();
        plngArchitecture = 1;
        penmSqlLoginMode = 1;
        pstrServer = server;
        pstrSaPwd = pwd;
        pstrSqlDbName = db;
        QVERIFY(!Connect2MainSqldb(false));
        QVERIFY(!pcnnMainSqldb->IsOpen());
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, message);
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        QCOMPARE(MsgBoxResponder::Last().title, QString("提示信息"));
        QVERIFY(!MsgBoxResponder::Last().text.contains(pwd));
        QVERIFY(!GetRecordSetFromMainDB("select 1"));  // no second report of its own
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(2));
    }

    // A server that does not answer: the operator is asked to check its name only when
    // it never answered in this run under these settings; one that answered before
    // and no longer does is said to be unreachable now (stopped, restarting, the
    // network cut).  Within one operation the box is shown once however often its
    // steps try; outside any, each call tells.
    void serverOutOfReach_data()
    {
        QTest::addColumn<bool>("reachedBefore");
        QTest::addColumn<bool>("inOneOperation");
        QTest::addColumn<QString>("workstation");
        for (const QString& w : kWorkstations) {
            QTest::newRow(qPrintable("never reached, " + w)) << false << false << w;
            QTest::newRow(qPrintable("reached, then stopped, " + w)) << true << false << w;
            QTest::newRow(qPrintable("never reached, one operation, " + w)) << false << true << w;
            QTest::newRow(qPrintable("reached, then stopped, one operation, " + w)) << true << true << w;
        }
    }
    void serverOutOfReach()
    {
        QFETCH(bool, reachedBefore);
        QFETCH(bool, inOneOperation);
        QFETCH(QString, workstation);
        testsupport::WorkstationLanguage language(workstation);
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL, false);
        testsupport::PgProxy proxy(testsupport::PgFromEnv()->port);
        pstrServer = proxy.Server();
        if (reachedBefore) QVERIFY(Connect2MainSqldb(true));
        proxy.Stop();
        MsgBoxResponder::Clear();
        {
            std::optional<MainDbOperation> operation;
            if (inOneOperation) operation.emplace();
            QVERIFY(!Connect2MainSqldb(true));
            QVERIFY(!GetRecordSetFromMainDB("select 1"));
            QVERIFY(!BeginTrans4MainDB());
        }
        // Never reached: the machine refuses the port, so no database server runs there.
        const QString words = reachedBefore ? QStringLiteral("现在连接不上服务器“%1”（服务器已停止、正在重新启动或网络中断），刚才的操作没有完成。"
                                                             "请检查网络和服务器，然后重试。").arg(pstrServer)
                                            : QStringLiteral("服务器“%1”所在的电脑有应答，但是它的端口 %2 上没有运行数据库服务器。"
                                                             "请确认这台电脑上的数据库服务器已经启动；如果已经启动，请检查设置中的端口是否正确。")
                                                  .arg(pstrServer.section(u':', 0, 0), pstrServer.section(u':', 1));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(inOneOperation ? 1 : 3));
        for (const MsgBoxRecord& box : MsgBoxResponder::Records()) {
            QCOMPARE(box.text, words);
            QCOMPARE(box.icon, vb::vbCritical);
        }
        // The next operation tells again.
        MsgBoxResponder::Clear();
        {
            MainDbOperation next;
            QVERIFY(!GetRecordSetFromMainDB("select 1"));
        }
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, words);
        // The settings window's test of the same server: code 1, its one box, in the
        // same words.
        MsgBoxResponder::Clear();
        const long code = TestConnect2MainDB(pstrServer, pstrSaPwd, pstrSqlDbName, penmSqlLoginMode);
        QCOMPARE(code, kConnectServerNotFound);
        ShowConnectTestMessage(code, pstrServer, pstrSqlDbName);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, words);
        // Back: connected, nothing told.
        proxy.Start();
        MsgBoxResponder::Clear();
        QVERIFY(Connect2MainSqldb(true));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // A server that answers and takes no session, speaking English or Chinese (its
    // lc_messages zh_CN): the tests give 7, told by no box of theirs (the operator's
    // server, not the program, says no); the connect routine and the settings window's
    // test tell it once, in the system's words.  The same with the workstation in
    // either language.
    void sessionRefused_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("messages");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("sqlstate");
        using K = SessionRefusalKind;
        for (const char* messages : {"C", "zh_CN.UTF-8"}) {
            using S = testsupport::RefusingState;
            const auto row = [&](const char* tag, S state, K kind, const char* sqlstate) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromLatin1(tag), QString::fromLatin1(messages))))
                    << int(state) << QString::fromLatin1(messages) << int(kind) << QString::fromLatin1(sqlstate);
            };
            row("shutdown", S::Shutdown, K::NotNow, "57P03");
            row("max_connections", S::MaxConnections, K::NoFreeSession, "53300");
            row("reserved", S::Reserved, K::NoFreeSession, "53300");
            row("database limit", S::DatabaseLimit, K::NoFreeSession, "53300");
            row("role limit", S::RoleLimit, K::NoFreeSession, "53300");
            row("nologin", S::NoLogin, K::RoleCannotLogIn, "28000");
            row("closed", S::Closed, K::DatabaseClosed, "55000");
        }
    }
    void sessionRefused()
    {
        QFETCH(int, state);
        QFETCH(QString, messages);
        QFETCH(int, kind);
        QFETCH(QString, sqlstate);
        testsupport::ProgramFolder pf;
        testsupport::RefusingServer server(testsupport::RefusingState(state), QStringLiteral("门店"), testsupport::kSaPassword, messages);
        QVERIFY2(server.Up(), qPrintable(server.Failure()));
        const QString tcp = server.Cluster().Tcp();
        const SessionRefusal told{SessionRefusalKind(kind), kind == int(SessionRefusalKind::RoleCannotLogIn) ? QStringLiteral("sa")
                                                            : kind == int(SessionRefusalKind::DatabaseClosed) ? QStringLiteral("门店")
                                                                                                              : QString()};
        for (const QString& workstation : kWorkstations) {
            testsupport::WorkstationLanguage language(workstation);
            MsgBoxResponder::Clear();
            // The server answered, with its SQLSTATE, in its own language (its words,
            // unread, hold Chinese when it speaks Chinese).
            const ConnectAttempt attempt = pgwire::TryConnect(GetMainDbConnectionSettings(tcp, testsupport::kSaPassword, QStringLiteral("门店"), 1));
            QCOMPARE(int(attempt.outcome), int(ConnectAttempt::Outcome::Refused));
            QCOMPARE(attempt.state, sqlstate);
            // (libpq words its own part in the workstation's language.)
            const bool chinese = messages != QStringLiteral("C") || !workstation.startsWith(u'C');
            QVERIFY2(hasChinese(QString(attempt.text).remove(QStringLiteral("门店"))) == chinese, qPrintable(attempt.text));

            QCOMPARE(TestConnect2Server(tcp, testsupport::kSaPassword, 1, QStringLiteral("门店")), kConnectSessionRefused);
            QCOMPARE(TestConnect2MainDB(tcp, testsupport::kSaPassword, QStringLiteral("门店"), 1), kConnectSessionRefused);
            QCOMPARE(int(LastSessionRefusal().kind), int(told.kind));
            QCOMPARE(LastSessionRefusal().name, told.name);
            QVERIFY(MsgBoxResponder::Records().empty());

            plngArchitecture = 1;
            penmSqlLoginMode = 1;
            pstrServer = tcp;
            pstrSaPwd = testsupport::kSaPassword;
            pstrSqlDbName = QStringLiteral("门店");
            QVERIFY(!Connect2MainSqldb(true));
            QVERIFY(!pcnnMainSqldb->IsOpen());
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
            QCOMPARE(MsgBoxResponder::Last().text, SessionRefusalMessage(pstrServer, told));
            QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
            QCOMPARE(MsgBoxResponder::Last().title, QString("提示信息"));
            MsgBoxResponder::Clear();
            ShowConnectTestMessage(kConnectSessionRefused, pstrServer, pstrSqlDbName);
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
            QCOMPARE(MsgBoxResponder::Last().text, SessionRefusalMessage(pstrServer, told));
        }
    }

    // A server speaking Chinese (lc_messages zh_CN) or English gives the same codes for
    // a wrong password, a missing database and its access rules turning the
    // workstation away (their box naming the host the server saw, the role and the
    // database), none of them reported as a fault of the program; a role that may not
    // log in under a line that asks for no password is told as that, not as the
    // access rules.
    void serverLanguageCodes_data()
    {
        QTest::addColumn<QString>("messages");
        QTest::addColumn<QString>("pwd");
        QTest::addColumn<QString>("db");
        QTest::addColumn<long>("serverCode");
        QTest::addColumn<long>("dbCode");
        QTest::addColumn<QString>("sqlstate");
        for (const QString& messages : {QStringLiteral("zh_CN.UTF-8"), QStringLiteral("C")}) {
            const auto row = [&](const char* tag) { return &QTest::newRow(qPrintable(QString::fromLatin1(tag) + QStringLiteral(", ") + messages)); };
            *row("wrong password") << messages << "wrong" << "shop" << 2L << 2L << "28P01";
            *row("missing database") << messages << testsupport::kSaPassword << "nosuch" << 4L << 3L << "3D000";
            *row("no rule for the database") << messages << testsupport::kSaPassword << "other" << kConnectRefusedByServer
                                             << kConnectRefusedByServer << "28000";
            *row("no login, no password asked") << messages << testsupport::kSaPassword << "trusted" << kConnectSessionRefused
                                                << kConnectSessionRefused << "28000";
        }
    }
    void serverLanguageCodes()
    {
        QFETCH(QString, messages);
        QFETCH(QString, pwd);
        QFETCH(QString, db);
        QFETCH(long, serverCode);
        QFETCH(long, dbCode);
        QFETCH(QString, sqlstate);
        std::unique_ptr<testsupport::PrivateCluster>& cluster = m_servers[messages];
        if (!cluster) {
            cluster = std::make_unique<testsupport::PrivateCluster>(
                QStringLiteral("local all postgres trust\nhost shop sa 127.0.0.1/32 md5\nhost nosuch sa 127.0.0.1/32 md5\n"
                               "host trusted tvrn_nologin 127.0.0.1/32 trust\n"),
                QStringList{}, messages);
            QVERIFY2(cluster->Up(), qPrintable(cluster->Failure()));
            Connection admin;
            admin.Open(cluster->AdminSettings());
            admin.Execute(QStringLiteral("CREATE ROLE sa LOGIN PASSWORD '%1'").arg(testsupport::kSaPassword));
            admin.Execute(QStringLiteral("CREATE ROLE tvrn_nologin NOLOGIN"));
            admin.Execute(QStringLiteral("CREATE DATABASE shop"));
            admin.Execute(QStringLiteral("CREATE DATABASE other"));
            admin.Execute(QStringLiteral("CREATE DATABASE trusted"));
        }
        QVERIFY(cluster->Up());
        testsupport::ProgramFolder pf;
        const QString tcp = cluster->Tcp();
        const bool trusted = db == QStringLiteral("trusted");
        for (const QString& workstation : kWorkstations) {
            testsupport::WorkstationLanguage language(workstation);
            MsgBoxResponder::Clear();
            ConnectionSettings cs = GetMainDbConnectionSettings(tcp, pwd, db, 1);
            if (trusted) cs.user = QStringLiteral("tvrn_nologin");
            const ConnectAttempt attempt = pgwire::TryConnect(cs);
            QCOMPARE(int(attempt.outcome), int(ConnectAttempt::Outcome::Refused));
            QCOMPARE(attempt.state, sqlstate);
            if (messages != QStringLiteral("C")) QVERIFY2(hasChinese(attempt.text), qPrintable(attempt.text));
            if (trusted) {
                // The role under the line that trusts it: past the access rules.
                QVERIFY(!attempt.passwordAsked);
                QCOMPARE(int(SessionRefusalOf(attempt).kind), int(SessionRefusalKind::RoleCannotLogIn));
                QCOMPARE(SessionRefusalOf(attempt).name, QStringLiteral("tvrn_nologin"));
                continue;
            }
            QCOMPARE(TestConnect2Server(tcp, pwd, 1, db), serverCode);
            QCOMPARE(TestConnect2MainDB(tcp, pwd, db, 1), dbCode);
            QVERIFY(MsgBoxResponder::Records().empty());
            if (dbCode == kConnectRefusedByServer) {
                QCOMPARE(LastServerRefusal().host, QStringLiteral("127.0.0.1"));
                QCOMPARE(LastServerRefusal().role, QStringLiteral("sa"));
                QCOMPARE(LastServerRefusal().database, db);
                // The reconnect and the settings' test: the one clear box each.
                plngArchitecture = 1;
                penmSqlLoginMode = 1;
                pstrServer = tcp;
                pstrSaPwd = pwd;
                pstrSqlDbName = db;
                QVERIFY(!Connect2MainSqldb(true));
                ShowConnectTestMessage(dbCode, tcp, db);
                const QString box = QStringLiteral("服务器“%1”拒绝了这次连接：它的访问规则（pg_hba.conf）不允许主机“127.0.0.1”以角色“sa”连接数据库“%2”。")
                                        .arg(tcp, db);
                QCOMPARE(MsgBoxResponder::Records().size(), size_t(2));
                for (const MsgBoxRecord& r : MsgBoxResponder::Records()) QVERIFY2(r.text.startsWith(box), qPrintable(r.text));
            }
        }
    }

    // A server that takes the connection and never answers: never reached in this run
    // (a silent port), or reached and hanging since (its proxy now forwarding to a
    // silent port).  The login, a save's reconnection and the settings' test each end
    // by the attempt's one deadline (set short here), with one box in the same words;
    // meanwhile the window's events are served and the wait cursor is shown.
    void serverThatDoesNotAnswer_data()
    {
        QTest::addColumn<bool>("reachedBefore");
        QTest::addColumn<QString>("workstation");
        for (const QString& w : kWorkstations) {
            QTest::newRow(qPrintable("never reached, " + w)) << false << w;
            QTest::newRow(qPrintable("reached, then hangs, " + w)) << true << w;
        }
    }
    void serverThatDoesNotAnswer()
    {
        QFETCH(bool, reachedBefore);
        QFETCH(QString, workstation);
        testsupport::WorkstationLanguage language(workstation);
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL, false);
        testsupport::SilentPort silent;
        QVERIFY(silent.Port() > 0);
        testsupport::PgProxy proxy(testsupport::PgFromEnv()->port);
        if (reachedBefore) {
            pstrServer = proxy.Server();
            QVERIFY(Connect2MainSqldb(true));
            proxy.Forward(silent.Port());
            pcnnMainSqldb->Close();  // the session gone, as when the server hangs
        } else {
            pstrServer = QStringLiteral("127.0.0.1:%1").arg(silent.Port());
            pcnnMainSqldb->Close();
        }
        const QString words = reachedBefore ? QStringLiteral("现在连接不上服务器“%1”（服务器已停止、正在重新启动或网络中断），刚才的操作没有完成。"
                                                             "请检查网络和服务器，然后重试。").arg(pstrServer)
                                            : QStringLiteral("服务器“%1”的端口 %2 接受了连接，但是在规定的时间内没有应答：那里的数据库服务器没有响应，"
                                                             "或者那里运行的不是数据库服务器。请检查服务器是否正常运行，以及设置中的服务器名称和端口是否正确。")
                                                  .arg(pstrServer.section(u':', 0, 0), pstrServer.section(u':', 1));
        testsupport::ShortDeadline deadline(300);
        const auto within = [&](const char* how, const std::function<void()>& run) {
            testsupport::CheckToldWithinDeadline(how, words, run);
        };
        within("a save", [] {
            MainDbOperation save;
            QVERIFY(!GetRecordSetFromMainDB("select 1"));
        });
        within("the login", [] { QVERIFY(!Connect2MainSqldb(true)); });
        within("the settings' test", [] {
            const long code = TestConnect2MainDB(pstrServer, pstrSaPwd, pstrSqlDbName, penmSqlLoginMode);
            QCOMPARE(code, kConnectServerNotFound);
            ShowConnectTestMessage(code, pstrServer, pstrSqlDbName);
        });
    }

    // Refusals that have no box of the older ones: the role's CONNECT right on the
    // database revoked (42501 from the server's check of the database) has a box of its
    // own; any other state (here a library the database has every session load, which
    // the server cannot find) is the one box that the server refused, with its SQLSTATE
    // and its own sentence.  Never the program's fault box, never a second box: through
    // the test, the settings' box, the login and a save's reconnection, the server and
    // the workstation in either language.
    void refusedWithoutBoxOfItsOwn_data()
    {
        QTest::addColumn<QString>("messages");
        QTest::addColumn<QString>("db");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("sqlstate");
        for (const QString& messages : {QStringLiteral("zh_CN.UTF-8"), QStringLiteral("C")}) {
            QTest::newRow(qPrintable("CONNECT revoked, " + messages)) << messages << "revoked" << int(SessionRefusalKind::NoConnectRight) << "42501";
            QTest::newRow(qPrintable("any other state, " + messages)) << messages << "preload" << int(SessionRefusalKind::Unlisted) << "58P01";
        }
    }
    void refusedWithoutBoxOfItsOwn()
    {
        QFETCH(QString, messages);
        QFETCH(QString, db);
        QFETCH(int, kind);
        QFETCH(QString, sqlstate);
        std::unique_ptr<testsupport::PrivateCluster>& cluster = m_refusing[messages];
        if (!cluster) {
            cluster = std::make_unique<testsupport::PrivateCluster>(
                QStringLiteral("local all postgres trust\nhost all sa 127.0.0.1/32 md5\n"), QStringList{}, messages);
            QVERIFY2(cluster->Up(), qPrintable(cluster->Failure()));
            Connection admin;
            admin.Open(cluster->AdminSettings());
            admin.Execute(QStringLiteral("CREATE ROLE sa LOGIN PASSWORD '%1'").arg(testsupport::kSaPassword));
            admin.Execute(QStringLiteral("CREATE DATABASE revoked"));
            admin.Execute(QStringLiteral("REVOKE CONNECT ON DATABASE revoked FROM PUBLIC"));
            admin.Execute(QStringLiteral("CREATE DATABASE preload"));
            admin.Execute(QStringLiteral("ALTER DATABASE preload SET session_preload_libraries = 'tvrn_no_such_library'"));
        }
        QVERIFY(cluster->Up());
        testsupport::ProgramFolder pf;
        const QString tcp = cluster->Tcp();
        for (const QString& workstation : kWorkstations) {
            testsupport::WorkstationLanguage language(workstation);
            MsgBoxResponder::Clear();
            const ConnectAttempt attempt = pgwire::TryConnect(GetMainDbConnectionSettings(tcp, testsupport::kSaPassword, db, 1));
            QCOMPARE(int(attempt.outcome), int(ConnectAttempt::Outcome::Refused));
            QCOMPARE(attempt.state, sqlstate);
            if (messages != QStringLiteral("C")) QVERIFY2(hasChinese(attempt.serverText), qPrintable(attempt.serverText));
            QCOMPARE(TestConnect2MainDB(tcp, testsupport::kSaPassword, db, 1), kConnectSessionRefused);
            QVERIFY(MsgBoxResponder::Records().empty());
            const SessionRefusal told = LastSessionRefusal();
            QCOMPARE(int(told.kind), kind);
            const QString box = SessionRefusalMessage(tcp, told);
            if (told.kind == SessionRefusalKind::NoConnectRight) {
                QCOMPARE(told.name, QStringLiteral("sa"));
                QCOMPARE(told.database, db);
            } else {
                QCOMPARE(told.state, sqlstate);
                QVERIFY2(box.contains(QStringLiteral("“%1”（SQLSTATE %2）").arg(attempt.serverText, sqlstate)), qPrintable(box));
                QVERIFY(!attempt.serverText.isEmpty());
            }
            plngArchitecture = 1;
            penmSqlLoginMode = 1;
            pstrServer = tcp;
            pstrSaPwd = testsupport::kSaPassword;
            pstrSqlDbName = db;
            const auto oneBox = [&](const char* how) {
                QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
                QVERIFY2(MsgBoxResponder::Last().text == box, qPrintable(QString::fromLatin1(how) + u' ' + MsgBoxResponder::Last().text));
                QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
                MsgBoxResponder::Clear();
            };
            ShowConnectTestMessage(kConnectSessionRefused, tcp, db);
            oneBox("the settings' test");
            QVERIFY(!Connect2MainSqldb(true));
            oneBox("the login");
            {
                MainDbOperation save;
                QVERIFY(!GetRecordSetFromMainDB("select 1"));
            }
            oneBox("a save");
            QVERIFY(!pcnnMainSqldb->IsOpen());
        }
    }

    void openAndReconnect()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL, false);
        QVERIFY(pcnnMainSqldb->IsOpen());
        testsupport::Exec("create temporary table tt (a integer)");
        // Open: kept as it is, no test, no message.
        pstrSaPwd = "wrong";
        QVERIFY(Connect2MainSqldb(false));
        testsupport::Exec("insert into tt values (1)");  // the same session
        // Reconnect: closed, tested again (and refused with the wrong password).
        QVERIFY(!Connect2MainSqldb(true));
        QVERIFY(!pcnnMainSqldb->IsOpen());
        pstrSaPwd = testsupport::kSaPassword;
        MsgBoxResponder::Clear();
        QVERIFY(Connect2MainSqldb(true));
        MainTransaction save;
        QVERIFY(!ExecSql4MainDB("insert into tt values (1)"));  // a new session: the temporary table is gone
        QCOMPARE(GetMainConn(), pcnnMainSqldb);
        QVERIFY(!pcnnMainMdb->IsOpen());  // only the connection of the mode is opened
    }
};

TVRN_TEST_MAIN(TestPgConnect)
#include "tst_pgconnect.moc"
