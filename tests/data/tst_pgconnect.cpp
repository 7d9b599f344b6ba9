#include "testsupport.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "data/serverloss.h"
#include "pgproxy.h"
#include "privatecluster.h"
#include "admin/frmsys_NetDbSetting.h"
#include <memory>
#include <optional>
#include "platform/msgbox.h"

// The network main database: the test codes of a server and a database, the
// messages of the connect routine, and connection settings that reach the driver
// only through its setters.
class TestPgConnect : public QObject {
    Q_OBJECT

    QString m_server;  // "host:port" of the test cluster
    QString m_db;      // a database that exists
    std::unique_ptr<testsupport::PrivateCluster> m_chinese;  // a server speaking Chinese, made at its first use

private slots:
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
        QCOMPARE(TestConnect2Server(server, pwd, mode, db), serverCode);
        QCOMPARE(TestConnect2MainDB(server, pwd, db, mode), dbCode);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));  // operator's faults, not the program's
        QVERIFY(!pcnnMainSqldb->IsOpen());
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
        const QString noServer = "127.0.0.1:" + QString::number(testsupport::UnusedLoopbackPort());
        QTest::newRow("1") << noServer << testsupport::kSaPassword << m_db
                           << "没能找到服务器“" + noServer + "”，请检查服务器名称设置是否正确。";
        QTest::newRow("2") << m_server << "wrong" << m_db
                           << "服务器“" + m_server + "”访问成功，但是由于SA密码不正确被拒绝登录，请检查SA密码设置是否正确。";
        QTest::newRow("3") << m_server << testsupport::kSaPassword << "tvrn_missing"
                           << "服务器“" + m_server + "”登录成功，但是服务器上并没有数据库“tvrn_missing”，请检查数据库名称是否正确。";
        QTest::newRow("6") << m_server << testsupport::kSaPassword << ""
                           << "没有指定数据库，不能测试服务器“" + m_server + "”：服务器只允许各工作站连接本店的数据库，请先填写数据库名称，再重试。";
    }
    void connectMessages()
    {
        QFETCH(QString, server);
        QFETCH(QString, pwd);
        QFETCH(QString, db);
        QFETCH(QString, message);
        testsupport::ProgramFolder pf;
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
        QTest::newRow("never reached") << false << false;
        QTest::newRow("reached, then stopped") << true << false;
        QTest::newRow("never reached, one operation") << false << true;
        QTest::newRow("reached, then stopped, one operation") << true << true;
    }
    void serverOutOfReach()
    {
        QFETCH(bool, reachedBefore);
        QFETCH(bool, inOneOperation);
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
        const QString words = reachedBefore ? QStringLiteral("现在连接不上服务器“%1”（服务器已停止、正在重新启动或网络中断），刚才的操作没有完成。"
                                                             "请检查网络和服务器，然后重试。").arg(pstrServer)
                                            : QStringLiteral("没能找到服务器“%1”，请检查服务器名称设置是否正确。").arg(pstrServer);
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
        // Back: connected, nothing told.
        proxy.Start();
        MsgBoxResponder::Clear();
        QVERIFY(Connect2MainSqldb(true));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // A server that answers and takes no session, speaking English or Chinese (its
    // lc_messages zh_CN): the tests give 7, told by no box of theirs (the operator's
    // server, not the program, says no); the connect routine and the settings window's
    // test tell it once, in the system's words.
    void sessionRefused_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("messages");
        QTest::addColumn<int>("kind");
        using K = SessionRefusalKind;
        for (const char* messages : {"C", "zh_CN.UTF-8"}) {
            const auto row = [&](const char* state, K kind) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromLatin1(state), QString::fromLatin1(messages))))
                    << QString::fromLatin1(state) << QString::fromLatin1(messages) << int(kind);
            };
            row("shutdown", K::NotNow);
            row("max_connections", K::NoFreeSession);
            row("reserved", K::NoFreeSession);
            row("database limit", K::NoFreeSession);
            row("role limit", K::NoFreeSession);
            row("nologin", K::RoleCannotLogIn);
            row("closed", K::DatabaseClosed);
        }
    }
    void sessionRefused()
    {
        QFETCH(QString, state);
        QFETCH(QString, messages);
        QFETCH(int, kind);
        testsupport::ProgramFolder pf;
        testsupport::RefusingServer server(state, QStringLiteral("门店"), testsupport::kSaPassword, messages);
        QVERIFY2(server.Up(), qPrintable(server.Failure()));
        const QString tcp = server.Cluster().Tcp();
        // The server's own words, in its language.
        QString said;
        try {
            Connection probe;
            probe.Open(GetMainDbConnectionSettings(tcp, testsupport::kSaPassword, QStringLiteral("门店"), 1));
        } catch (const VbError& e) {
            said = e.Description();
        }
        QVERIFY2(said.contains(messages == QStringLiteral("C") ? QStringLiteral("FATAL") : QStringLiteral("致命错误")), qPrintable(said));
        const SessionRefusal told{SessionRefusalKind(kind), kind == int(SessionRefusalKind::RoleCannotLogIn) ? QStringLiteral("sa")
                                                            : kind == int(SessionRefusalKind::DatabaseClosed) ? QStringLiteral("门店")
                                                                                                              : QString()};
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

    // A server speaking Chinese (lc_messages zh_CN) gives the same codes for a wrong
    // password, a missing database and its access rules turning the workstation away,
    // none of them reported as a fault of the program.
    void chineseServerCodes_data()
    {
        QTest::addColumn<QString>("pwd");
        QTest::addColumn<QString>("db");
        QTest::addColumn<long>("serverCode");
        QTest::addColumn<long>("dbCode");
        QTest::addColumn<QString>("said");  // the server's words
        QTest::newRow("wrong password") << "wrong" << "shop" << 2L << 2L << QStringLiteral("Password 认证失败");
        QTest::newRow("missing database") << testsupport::kSaPassword << "nosuch" << 4L << 3L << QStringLiteral("不存在");
        QTest::newRow("no rule for the database") << testsupport::kSaPassword << "other" << kConnectRefusedByServer
                                                  << kConnectRefusedByServer << QStringLiteral("的 pg_hba.conf 记录");
    }
    void chineseServerCodes()
    {
        QFETCH(QString, pwd);
        QFETCH(QString, db);
        QFETCH(long, serverCode);
        QFETCH(long, dbCode);
        QFETCH(QString, said);
        if (!m_chinese) {
            m_chinese = std::make_unique<testsupport::PrivateCluster>(
                QStringLiteral("local all postgres trust\nhost shop sa 127.0.0.1/32 md5\nhost nosuch sa 127.0.0.1/32 md5\n"), QStringList{},
                QStringLiteral("zh_CN.UTF-8"));
            QVERIFY2(m_chinese->Up(), qPrintable(m_chinese->Failure()));
            Connection admin;
            admin.Open(m_chinese->AdminSettings());
            admin.Execute(QStringLiteral("CREATE ROLE sa LOGIN PASSWORD '%1'").arg(testsupport::kSaPassword));
            admin.Execute(QStringLiteral("CREATE DATABASE shop"));
            admin.Execute(QStringLiteral("CREATE DATABASE other"));
        }
        QVERIFY(m_chinese->Up());
        testsupport::ProgramFolder pf;
        const QString tcp = m_chinese->Tcp();
        QString words;
        try {
            Connection probe;
            probe.Open(GetMainDbConnectionSettings(tcp, pwd, db, 1));
        } catch (const VbError& e) {
            words = e.Description();
        }
        QVERIFY2(words.contains(QStringLiteral("致命错误")) && words.contains(said), qPrintable(words));
        QCOMPARE(TestConnect2Server(tcp, pwd, 1, db), serverCode);
        QCOMPARE(TestConnect2MainDB(tcp, pwd, db, 1), dbCode);
        QVERIFY(MsgBoxResponder::Records().empty());
        if (dbCode == kConnectRefusedByServer) {
            QCOMPARE(LastServerRefusal().host, QStringLiteral("127.0.0.1"));
            QCOMPARE(LastServerRefusal().role, QStringLiteral("sa"));
            QCOMPARE(LastServerRefusal().database, db);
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
