// A login whose network main database cannot be reached says what the login could
// not do: no operation was under way then, so not "刚才的操作没有完成".  Through both
// login windows (the single database's and the database list's entry), for a server
// this run logged in to before and stopped since; a save that meets the same server
// afterwards still says its operation did not complete.
#include "../start/startfixture.h"
#include "pgproxy.h"
#include "testsupport.h"
#include "admin/frmsys_LoginA.h"
#include "admin/frmsys_LoginB.h"
#include "data/dal.h"
#include "data/globals.h"
#include "data/serverloss.h"
#include "platform/msgbox.h"
#include <QTableWidget>
#include <QtTest>

using namespace startfx;

namespace {

// Logs in as Admin through the login window named `window`, the list's entry 1 chosen.
bool login(const QString& window)
{
    if (window == QLatin1String("frmsys_LoginA")) {
        frmsys_LoginA w;
        LoginAs(QStringLiteral("Admin"), AdminPwd())(w);
        return w.mblnLoginSucceed;
    }
    frmsys_LoginB b;
    for (int r = 0; r < b.grdView()->rowCount(); ++r)
        if (b.grdView()->item(r, b.ColIndex(QStringLiteral("DbId")))->text() == QLatin1String("1")) b.grdView()->setCurrentCell(r, 1);
    LoginAs(QStringLiteral("Admin"), AdminPwd())(b);
    return b.mblnLoginSucceed;
}

// The database list's entry 1: the network database the settings name.
void addNetEntry()
{
    SaveCfgParaWithTheValue(QStringLiteral("DbId"), QStringLiteral("1"));
    SaveCfgParaValue(QStringLiteral("Db1_DbType"), QStringLiteral("1"));
    SaveCfgParaValue(QStringLiteral("Db1_DbKey"), QStringLiteral("门店"));
    SaveCfgParaValue(QStringLiteral("Db1_Server"), pstrServer);
    SaveCfgParaValue(QStringLiteral("Db1_SqlDbName"), pstrSqlDbName);
    SaveCfgParaValue(QStringLiteral("Db1_SqlLoginMode"), QString::number(penmSqlLoginMode));
    SaveCfgParaValue(QStringLiteral("Db1_SaPassword"), pstrSaPwd);
}

QString gone(const QString& notDone)
{
    return QStringLiteral("现在连接不上服务器“%1”（服务器已停止、正在重新启动或网络中断），%2。请检查网络和服务器，然后重试。")
        .arg(pstrServer, notDone);
}

} // namespace

class TestLoginServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!testsupport::PgFromEnv()) QSKIP("only a network main database has a server to lose: TVRN_TEST_PG is not set");
        testsupport::EnsureSaRole();
    }
    void init() { MsgBoxResponder::Clear(); }

    void serverGoneSinceTheLastLogin_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("single database") << QStringLiteral("frmsys_LoginA");
        QTest::newRow("database list") << QStringLiteral("frmsys_LoginB");
    }
    void serverGoneSinceTheLastLogin()
    {
        QFETCH(QString, window);
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        SeedMainDb(*GetMainConn());
        plngMaxPcNum = 99;
        testsupport::PgProxy proxy(testsupport::PgFromEnv()->port);
        pstrServer = proxy.Server();
        addNetEntry();
        QVERIFY(login(window));
        QVERIFY(MsgBoxResponder::Records().empty());
        proxy.Stop();
        QVERIFY(!login(window));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, gone(QStringLiteral("没能登录")));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        // An operation that meets the same server: its own words.
        MsgBoxResponder::Clear();
        {
            MainDbOperation save;
            QVERIFY(!GetRecordSetFromMainDB(QStringLiteral("select 1")));
        }
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, gone(QStringLiteral("刚才的操作没有完成")));
    }
};

TVRN_TEST_MAIN(TestLoginServer)
#include "tst_loginserver.moc"
