// Two logins at the same moment under one workstation number: both have connected (each
// session names the number) before either checks whether the number is in use, so each
// sees the other.  Exactly one of them gets in, whichever checks first: the one whose
// session came first; the other is refused, told the number is in use.  PostgreSQL
// only: only a server has other workstations connected.
#include "dbfixture.h"
#include "admin/loginchecks.h"
#include "data/commitoutcome.h"
#include "data/dal.h"
#include "data/serverloss.h"
#include "platform/msgbox.h"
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

    // A program whose session is gone (the server restarted) while another program
    // logged in under its number: its reconnection checks the number again, is refused
    // in words of its own, and goes on as that number no longer, until the other has
    // gone.  The sessions end and start in a fixed order; nothing waits on a clock.
    void reconnectionFindsItsNumberTaken()
    {
        if (!testsupport::PgFromEnv()) QSKIP("only a server has other workstations connected: TVRN_TEST_PG is not set");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        plngPcNum = 7;
        QVERIFY(Connect2MainSqldb(true));  // the login under 7
        QVERIFY(GetRecordSetFromMainDB(QStringLiteral("select 1")));
        // The session is gone, ended by the server (its end confirmed on the server).
        {
            Connection fresh;
            fresh.Open(pcnnMainSqldb->Settings());
            QVERIFY(EndLostSession(fresh, pcnnMainSqldb->BackendPid(), pcnnMainSqldb->Settings().applicationName, kLostSessionWaitMs));
        }
        pcnnMainSqldb->Close();  // as the program finds it at its next statement
        // Another program logs in under 7 meanwhile: it sees no session of this one.
        Connection other;
        connectAs(other, 7, QStringLiteral("other"));
        const QString words = QStringLiteral("本机机号“7”已经被另一台电脑占用：与服务器的连接中断期间，另一台电脑以机号“7”登录了这个数据库。"
                                             "两台电脑生成的编号会重复，本程序不能再以机号“7”继续工作，刚才的操作没有完成。"
                                             "请退出本程序，为两台电脑分别指定不同的机号，然后重新登录。");
        for (int operation = 0; operation < 2; ++operation) {
            MsgBoxResponder::Clear();
            {
                MainDbOperation save;
                QVERIFY(!GetRecordSetFromMainDB(QStringLiteral("select 1")));
                QVERIFY(!BeginTrans4MainDB());
            }
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
            QCOMPARE(MsgBoxResponder::Last().text, words);
            QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
            QVERIFY(!pcnnMainSqldb->IsOpen());
        }
        // The other program has ended (its end confirmed on the server): the number is
        // this one's again.
        {
            Connection fresh;
            fresh.Open(other.Settings());
            QVERIFY(EndLostSession(fresh, other.BackendPid(), other.Settings().applicationName, kLostSessionWaitMs));
        }
        other.Close();
        MsgBoxResponder::Clear();
        QVERIFY(GetRecordSetFromMainDB(QStringLiteral("select 1")));
        QVERIFY(MsgBoxResponder::Records().empty());
    }
};

TVRN_TEST_MAIN(TestPcNumClaim)
#include "tst_pcnumclaim.moc"
