// A workstation whose computer's clock is minutes off logs in through either login
// window: from the login on it goes by the server's clock, read with what the login
// sends anyway.
#include "../start/startfixture.h"
#include "testsupport.h"
#include "admin/frmsys_LoginA.h"
#include "admin/frmsys_LoginB.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "platform/shopclock.h"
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

} // namespace

class TestLoginClock : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!testsupport::PgFromEnv()) QSKIP("only network mode has a server's clock to go by: TVRN_TEST_PG is not set");
        testsupport::EnsureSaRole();
    }
    void cleanup()
    {
        SetComputerClockSkewForTests(0);
        ShopClockFollowsComputer();
    }

    void loginGoesByTheServersClock_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<qint64>("skew");
        QTest::newRow("single database, 3 minutes ahead") << QStringLiteral("frmsys_LoginA") << 180000LL;
        QTest::newRow("database list, 2 minutes behind") << QStringLiteral("frmsys_LoginB") << -120000LL;
    }
    void loginGoesByTheServersClock()
    {
        QFETCH(QString, window);
        QFETCH(qint64, skew);
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        SeedMainDb(*GetMainConn());
        plngMaxPcNum = 99;
        addNetEntry();
        pcnnMainSqldb->Close();
        SetComputerClockSkewForTests(skew);
        MsgBoxResponder::Clear();
        QVERIFY(login(window));
        QVERIFY(MsgBoxResponder::Records().empty());
        // Nothing sent since the login: its own round trips read the server's clock.
        const qint64 before = ShopNowMSecs();
        const qint64 server = testsupport::PgServerNowMSecs();
        const qint64 after = ShopNowMSecs();
        QVERIFY2(server >= before - 1000 && server <= after + 1000,
                 qPrintable(QStringLiteral("the shop's clock %1 s from the server's").arg(double(before - server) / 1000.0)));
    }
};

TVRN_TEST_MAIN(TestLoginClock)
#include "tst_loginclock.moc"
