// Two logins at the same moment under one workstation number: both have connected (each
// session names the number) before either checks whether the number is in use, so each
// sees the other.  Exactly one of them gets in, whichever checks first: the one whose
// session came first; the other is refused, told the number is in use.  PostgreSQL
// only: only a server has other workstations connected.
#include "dbfixture.h"
#include "admin/loginchecks.h"
#include "data/dal.h"
#include "data/globals.h"
#include "privatecluster.h"
#include "testsupport.h"

namespace {
// A session of a program of its own (`run`), as workstation `pcNum`, on the main database.
void connectAs(Connection& c, long pcNum, const QString& run)
{
    ConnectionSettings cs = GetMainDbConnectionSettings(pstrServer, pstrSaPwd, pstrSqlDbName, penmSqlLoginMode);
    cs.applicationName = WorkstationSessionName(pcNum, run);
    c.Open(cs);
}
} // namespace

class TestPcNumClaim : public QObject {
    Q_OBJECT
private slots:
    void oneOfTwoAtOnceGetsIn_data()
    {
        QTest::addColumn<bool>("firstChecksFirst");
        QTest::newRow("the first session checks first") << true;
        QTest::newRow("the second session checks first") << false;
    }
    void oneOfTwoAtOnceGetsIn()
    {
        if (!testsupport::PgFromEnv()) QSKIP("only a server has other workstations connected: TVRN_TEST_PG is not set");
        QFETCH(bool, firstChecksFirst);
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        Connection a, b;
        connectAs(a, 7, QStringLiteral("a"));
        connectAs(b, 7, QStringLiteral("b"));
        // Which came first, as the server orders its sessions.
        RecordsetPtr order = a.OpenRecordset(QStringLiteral("select application_name from pg_stat_activity where application_name in (?, ?) "
                                                            "order by backend_start, pid limit 1"),
                                             {WorkstationSessionName(7, QStringLiteral("a")), WorkstationSessionName(7, QStringLiteral("b"))});
        QCOMPARE(order->RecordCount(), 1);
        order->MoveFirst();
        const bool aFirst = order->Fields(0).Value().toString() == WorkstationSessionName(7, QStringLiteral("a"));
        QString whyA, whyB;
        bool inA = false, inB = false;
        if (firstChecksFirst) {
            inA = PcNumIsFree(a, 7, QString(), whyA);
            inB = PcNumIsFree(b, 7, QString(), whyB);
        } else {
            inB = PcNumIsFree(b, 7, QString(), whyB);
            inA = PcNumIsFree(a, 7, QString(), whyA);
        }
        // The session that came first keeps the number; the later is told it is in use.
        QCOMPARE(inA, aFirst);
        QCOMPARE(inB, !aFirst);
        QVERIFY((aFirst ? whyA : whyB).isEmpty());
        QCOMPARE(aFirst ? whyB : whyA,
                 QStringLiteral("本机机号“7”不可用：另一台电脑正在以机号“7”使用这个数据库，两台电脑生成的编号会重复，每台电脑的机号必须互不相同，"
                                "请为本机指定另一个机号。"));
    }
};

TVRN_TEST_MAIN(TestPcNumClaim)
#include "tst_pcnumclaim.moc"
