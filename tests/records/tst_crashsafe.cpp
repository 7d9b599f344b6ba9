#include "testsupport.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "records/doc_writers_stock.h"
#include "rules/stock.h"
#include "dbfixture.h"
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>

// A save killed at any moment leaves the local database whole: it passes SQLite's
// own check and holds each document with all of its lines and stock, or none of it.
namespace {
constexpr int kGoods = 5;
constexpr int kLinesPerDocument = 24;
const char* const kChildHome = "TVRN_CRASH_SAVER_HOME";
} // namespace

class TestCrashSafe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testsupport::SqliteOnly("it kills a process that holds the SQLite file open; the PostgreSQL server keeps its own "
                                "transactions whole");
    }

    // The saver that crashSafeSave runs as a child process and kills: it saves
    // transfer documents (header, lines, stock posting into the receiving warehouse and goods totals, one
    // transaction each) until it is killed.  Run by the test case alone, it skips.
    void saverChild()
    {
        const QString home = qEnvironmentVariable(kChildHome);
        if (home.isEmpty()) QSKIP("the saver runs only as the child process of crashSafeSave");
        InitGlobals(home);
        MsgBoxResponder::Activate();
        plngArchitecture = 0;
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        QVERIFY(GetMainConn());
        std::fputs("SAVER-READY\n", stdout);
        std::fflush(stdout);
        for (int n = 0;; ++n) {
            MainTransaction t;
            QVERIFY(t.Active());
            double total = 0;
            for (int i = 0; i < kLinesPerDocument; ++i) total += 1 + (n + i) % 7;
            const double head = TDkd_Addnew(QStringLiteral("DK%1-%2").arg(QCoreApplication::applicationPid()).arg(n), 1, 2,
                                            QDateTime::currentDateTime(), 1, QString(), kLinesPerDocument, total);
            for (int i = 0; i < kLinesPerDocument; ++i) {
                // Goods in changing order, as typed documents have them.
                const long sp = 1 + (n * 3 + i) % kGoods;
                const double sl = 1 + (n + i) % 7;
                TDkdMx_Addnew(head, sp, sl, QString(), QString(), i + 1, QString(), QString());
                AddSpkcSl(sp, 2, sl);
                UpdateSpKcJe(sp);
            }
            QVERIFY(t.Commit());
            std::fputs("SAVER-SAVED\n", stdout);
            std::fflush(stdout);
        }
    }

    void crashSafeSave()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::SQLite);
        for (int sp = 1; sp <= kGoods; ++sp)
            testsupport::Exec(QStringLiteral("insert into TSp (SpId, SpCbj, SpKc, SpJe) values (%1, 2, 0, 0)").arg(sp));
        const QString file = pstrMainMdbFilePath;
        int killedWithDocuments = 0;
        constexpr int kTrials = 5;
        for (int trial = 0; trial < kTrials; ++trial) {
            const double docsBefore = testsupport::Num("select count(*) from TDkd");
            pcnnMainMdb->Close();  // the child has the file to itself
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kChildHome), pf.Path());
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("saverChild")});
            QVERIFY(child.waitForStarted(-1));
            QByteArray out;
            while (!out.contains("SAVER-READY") && child.state() == QProcess::Running) {
                child.waitForReadyRead(-1);
                out += child.readAll();
            }
            QVERIFY2(out.contains("SAVER-READY"), out.constData());
            // A slow machine may kill every saver before its first commit; the last
            // trial then waits for one, so that some kill always lands after saves.
            if (trial == kTrials - 1 && killedWithDocuments == 0)
                while (!out.contains("SAVER-SAVED") && child.state() == QProcess::Running) {
                    child.waitForReadyRead(-1);
                    out += child.readAll();
                }
            QThread::msleep(30 + QRandomGenerator::global()->bounded(250));
            child.kill();  // SIGKILL: no handler, no clean-up
            QVERIFY(child.waitForFinished(-1));
            out += child.readAll();
            QVERIFY2(!out.contains("FAIL!"), out.constData());

            // The next open recovers what the killed save left; then all is whole.
            QVERIFY(GetMainConn());
            QCOMPARE(testsupport::Value("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
            QCOMPARE(testsupport::Num("select count(*) from TDkdMx where DkdMxDkdId not in (select DkdId from TDkd)"), 0.0);
            QCOMPARE(testsupport::Num("select count(*) from TDkd where DkdJls <> (select count(*) from TDkdMx where "
                                      "DkdMxDkdId=DkdId) or DkdSlh <> (select sum(DkdMxSl) from TDkdMx where "
                                      "DkdMxDkdId=DkdId)"),
                     0.0);
            for (int sp = 1; sp <= kGoods; ++sp) {
                const double moved = testsupport::Num(
                    QStringLiteral("select coalesce(sum(DkdMxSl),0) from TDkdMx where DkdMxSpId=%1").arg(sp));
                QCOMPARE(testsupport::Num(QStringLiteral("select coalesce(sum(SpkcSl),0) from TSpkc where SpkcSpId=%1 and "
                                                         "SpkcCkId=2").arg(sp)),
                         moved);
                QCOMPARE(testsupport::Num(QStringLiteral("select SpKc from TSp where SpId=%1").arg(sp)), moved);
                QCOMPARE(testsupport::Num(QStringLiteral("select SpJe from TSp where SpId=%1").arg(sp)), 2 * moved);
            }
            if (testsupport::Num("select count(*) from TDkd") > docsBefore) ++killedWithDocuments;
        }
        QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
        QVERIFY2(killedWithDocuments > 0, "the saver saved no document before it was killed");
    }
};

TVRN_TEST_MAIN(TestCrashSafe)
#include "tst_crashsafe.moc"
