// Six workstations save sales of the same goods; one's link falls silent in the middle
// of its save, its transaction open on the server with its locks.  The server ends that
// session by its own bound (the session's idle-in-transaction timeout, set short here),
// so the five others save while the link is still silent: none told its connection
// broke, each sale stored once.  The silent one, its link back, is told as a lost
// connection whose outcome the look-up found: not stored.  A workstation that waits on
// another's lock longer than the session's lock bound is told so, in words of its own,
// nothing stored; the same save goes through once the other is done.  A link that dies
// (no TCP answer at all, in a network of the test's own) is found by the server's own
// keepalives, the idle bound out of the way: the others save while it is still dead.  Each workstation
// is a process of its own running the program's windowless save (the program keeps one
// main database session per process).  PostgreSQL only: SQLite has one writer and no
// server whose sessions could hold each other's locks.
#include "stockkindsfixture.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "data/serverloss.h"
#include "documents/engine/docsave.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "platform/pgwire.h"
#include "records/writer.h"
#include "ownnetwork.h"
#include "pgproxy.h"
#include "privatecluster.h"
#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using namespace stockkindsfx;
using rebuildfx::Feb;

namespace {
const char* const kWorkstation = "TVRN_TEST_WORKSTATION";  // its workstation number: the process is one
const char* const kInOwnNetwork = "TVRN_TEST_DEAD_NEIGHBOUR";

// The bounds of the test's sessions: the idle-in-transaction bound short, so that the
// test waits seconds, not the program's 15; the lock bound above it, as the program's
// is, and far enough above that a workstation freed by the silent one's end never
// meets it behind the four others.
constexpr int kIdleMs = 3000;
constexpr int kLockMs = 30000;
// A workstation's own wait for an answer of the silent server: far beyond the bound,
// so that only the server's bound can free the others.
constexpr int kOwnDeadlineMs = 120000;
// A bound far beyond every wait of a case: out of the way of the one it shows.
constexpr int kFarMs = 10 * kOwnDeadlineMs;

Doc saleOf(const QString& num)
{
    Doc doc;
    doc.num = num;
    doc.date = Feb(12);
    doc.lines = {{21, 1}, {22, 1}};
    return doc;
}

// One workstation, in a process of its own: one sale saved, its boxes and its outcome
// written out.
int runWorkstation()
{
    testsupport::ProgramFolder pf;
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    testsupport::BecomeWorkstation(QStringLiteral("TVRN_TEST_WS_"), kWorkstation);
    pgwire::ServerBounds bounds;
    bounds.idleInTransaction = std::chrono::milliseconds(env.value(QStringLiteral("TVRN_TEST_WS_IDLE_MS")).toInt());
    bounds.lockWait = std::chrono::milliseconds(env.value(QStringLiteral("TVRN_TEST_WS_LOCK_MS")).toInt());
    pgwire::SetServerBoundsForTests(bounds);
    if (!Connect2MainSqldb(true)) return 2;
    pcnnMainSqldb->SetSaveAnswerDeadlineForTests(kOwnDeadlineMs);
    PinWriterClock(Feb(12, 9, 0, 0));
    MsgBoxResponder::Clear();
    const DocKind& k = RowDocKind("Pfxsd");
    const DocSaveOutcome out = SaveNewDocument(StockKindRow(k), KindDraft(k, saleOf(QStringLiteral("XS-%1").arg(plngPcNum))), true);
    QStringList boxes;
    for (const MsgBoxRecord& b : MsgBoxResponder::Records()) boxes << b.text;
    if (!out.saved && !out.refusal.text.isEmpty()) boxes << out.refusal.text;
    QTextStream(stdout) << "SAVED " << (out.saved ? 1 : 0) << "\nBOXES " << boxes.join(QStringLiteral(" | ")) << "\n";
    return 0;
}

struct Told {
    bool saved = false;
    QString boxes;
    QString all;
};

class Workstation {
public:
    Workstation(int number, const QString& server, int idleMs, int lockMs)
        : m_process(QStringLiteral("TVRN_TEST_WS_"), kWorkstation, number,
                    {{QStringLiteral("TVRN_TEST_WS_IDLE_MS"), QString::number(idleMs)},
                     {QStringLiteral("TVRN_TEST_WS_LOCK_MS"), QString::number(lockMs)},
                     {QStringLiteral("PGSSLMODE"), QStringLiteral("disable")}},  // the proxy reads the COMMIT
                    server)
    {
    }
    // Whether it ended within `ms`; what it told.
    bool Finished(int ms, Told* told)
    {
        if (!m_process.waitForFinished(ms)) {
            told->all = QString::fromUtf8(m_process.readAll());
            return false;
        }
        told->all = QString::fromUtf8(m_process.readAll());
        for (const QString& line : told->all.split(u'\n')) {
            if (line.startsWith(QStringLiteral("SAVED "))) told->saved = line.mid(6) == QStringLiteral("1");
            if (line.startsWith(QStringLiteral("BOXES "))) told->boxes = line.mid(6);
        }
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

private:
    testsupport::WorkstationProcess m_process;
};

double num(const QString& sql) { return GetMainConn()->OpenRecordset(sql)->Fields(0).Value().toDouble(); }

// Waits until the server shows the session of the workstation behind `proxy` idle inside
// its transaction with its COMMIT held, or `ms` passed.
bool commitHeld(const testsupport::PgProxy& proxy, int ms)
{
    for (int waited = 0; waited < ms; waited += 20) {
        if (proxy.Dropped()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return proxy.Dropped();
}

// The sale documents stored, and the stock of goods 21 in warehouse 1.
struct Stored {
    double sales = 0, stock21 = 0;
};
Stored stored()
{
    Stored s;
    s.sales = num(QStringLiteral("select count(*) from TPfxsd"));
    s.stock21 = num(QStringLiteral("select COALESCE(sum(SpkcSl),0) from TSpkc where SpkcSpId=21 and SpkcCkId=1"));
    return s;
}
} // namespace

class TestSilentNeighbour : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

private slots:
    void initTestCase()
    {
        if (!testsupport::PgFromEnv())
            QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite has one writer and no server whose sessions hold each other's locks");
    }
    void init()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        rebuildfx::Master();
        rebuildfx::Openings();
        MsgBoxResponder::Clear();
    }
    void cleanup() { m_pf.reset(); }

    // One workstation's link falls silent with its sale's COMMIT held; five others then
    // save sales of the same goods.
    void silentWorkstationStopsNoOther() { neighbourStopsNoOther(false); }

    // The dead link, in a network of the test's own (TestDeadNeighbour): where the
    // machine makes none, skipped with its reason.
    void deadWorkstationStopsNoOther()
    {
        const testsupport::OwnNetworkRun run = testsupport::RunInOwnNetwork(kInOwnNetwork);
        if (!run.refused.isEmpty()) QSKIP(qPrintable(run.refused));
        qInfo().noquote() << run.out;
        QVERIFY2(run.ok, qPrintable(run.out));
        if (!run.skipped.isEmpty()) QSKIP(qPrintable(run.skipped));
    }

public:
    // One workstation behind a proxy holds its sale's COMMIT, its transaction open on
    // the server with its locks; then its link falls silent (the proxy passes nothing)
    // or dies (`dead`: the namespace's loopback down, the others reaching the server
    // through its socket).  Five others save sales of the same goods meanwhile.
    static void neighbourStopsNoOther(bool dead)
    {
        const Stored before = stored();
        testsupport::PgProxy proxy(testsupport::PgFromEnv()->port);
        proxy.OnNextCommit(testsupport::PgProxy::Commit::SilenceBeforeCommit);
        // A dead link is the server's keepalives' to find: its idle bound out of the way.
        Workstation silent(2, proxy.Server(), dead ? kFarMs : kIdleMs, kLockMs);
        // Far beyond a save of a few statements: the silent one's transaction holds its
        // locks from here on.
        if (!commitHeld(proxy, 60000)) {
            Told told;
            silent.Finished(1000, &told);
            QFAIL(qPrintable(QStringLiteral("the silent workstation's COMMIT never came: ") + told.all));
        }
        if (dead) QVERIFY(testsupport::SetLoopback(false));
        std::vector<std::unique_ptr<Workstation>> others;
        for (int n = 3; n <= 7; ++n) others.push_back(std::make_unique<Workstation>(n, pstrServer, dead ? kFarMs : kIdleMs, kLockMs));
        // Each of the five ends while the silent link is still silent: the server's bound
        // freed them, not the link's return.  Without a bound they would wait for it for
        // as long as it lasts (here until the test gives up on them).
        const int patienceMs = 4 * kOwnDeadlineMs / 5;
        for (size_t i = 0; i < others.size(); ++i) {
            Told told;
            QVERIFY2(others[i]->Finished(patienceMs, &told), qPrintable(QStringLiteral("workstation %1 waited on the silent one: %2").arg(i + 3).arg(told.all)));
            QVERIFY2(told.saved, qPrintable(told.all));
            QVERIFY2(told.boxes.isEmpty(), qPrintable(told.boxes));
        }
        // The link back: the silent one hears that its session ended, and the look-up of
        // its COMMIT finds that nothing was stored.  A dead link has ended its own
        // session meanwhile (its keepalives), the look-up finding no server then: the
        // outcome told as unknown, where to look named.
        if (dead) QVERIFY(testsupport::SetLoopback(true));
        proxy.Resume();
        Told told;
        QVERIFY2(silent.Finished(kOwnDeadlineMs, &told), qPrintable(told.all));
        QVERIFY(!told.saved);
        QVERIFY2(told.boxes.startsWith(QStringLiteral("保存时与服务器“")) &&
                     (told.boxes.contains(QStringLiteral("重新连接后查明这次保存没有完成")) ||
                      (dead && told.boxes == FailureInOwnWords(errnum::kCommitUnknown, QString()).replace(pstrServer, proxy.Server()))),
                 qPrintable(told.boxes));
        const Stored after = stored();
        QCOMPARE(after.sales, before.sales + 5);
        QCOMPARE(after.stock21, before.stock21 - 5);
        QCOMPARE(num(QStringLiteral("select count(*) from TPfxsd where PfxsdNum='XS-2'")), 0.0);
    }

private slots:

    // A workstation waits on the lock of another whose transaction stays open (its link
    // silent, its session's idle bound far away): the server ends the wait at the lock
    // bound, and the workstation is told what it waited on, that nothing was done, and
    // to do again what it did (a save saved again, a delete deleted again); its
    // connection is fine.  Done again once the other is gone: once.
    void lockWaitToldInItsOwnWords_data()
    {
        QTest::addColumn<bool>("deleting");  // a stored sale of the same goods deleted, not a new one saved
        QTest::newRow("a save") << false;
        QTest::newRow("a delete") << true;
    }
    void lockWaitToldInItsOwnWords()
    {
        QFETCH(bool, deleting);
        const Stored before = stored();
        const DocKind& k = RowDocKind("Pfxsd");
        double storedId = 0;
        if (deleting) {
            PinWriterClock(Feb(12, 8, 0, 0));
            plngPcNum = 3;
            const DocSaveOutcome made = SaveNewDocument(StockKindRow(k), KindDraft(k, saleOf(QStringLiteral("XS-3-D"))), true);
            PinWriterClock({});
            plngPcNum = 1;
            QVERIFY2(made.saved, qPrintable(made.refusal.text));
            storedId = made.id;
        }
        testsupport::PgProxy proxy(testsupport::PgFromEnv()->port);
        proxy.OnNextCommit(testsupport::PgProxy::Commit::SilenceBeforeCommit);
        Workstation holder(2, proxy.Server(), kFarMs, kLockMs);
        if (!commitHeld(proxy, 60000)) {
            Told told;
            holder.Finished(1000, &told);
            QFAIL(qPrintable(QStringLiteral("the holding workstation's COMMIT never came: ") + told.all));
        }
        pgwire::ServerBounds bounds;
        bounds.lockWait = std::chrono::milliseconds(1000);
        pgwire::SetServerBoundsForTests(bounds);
        QVERIFY(Connect2MainSqldb(true));
        PinWriterClock(Feb(12, 9, 0, 0));
        plngPcNum = 3;
        const auto once = [&] {
            return deleting ? DeleteStoredDocument(StockKindRow(k), storedId, pdatSzqcDate)
                            : SaveNewDocument(StockKindRow(k), KindDraft(k, saleOf(QStringLiteral("XS-3"))), true);
        };
        MsgBoxResponder::Clear();
        const DocSaveOutcome out = once();
        QVERIFY(!out.saved);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        const QString expected = QStringLiteral("另一台电脑正在保存同样的商品或单据，本机等了1秒它仍没有保存完。") +
                                 (deleting ? QStringLiteral("刚才的操作没有完成，没有删除任何内容。请稍等片刻，然后重新删除。")
                                           : QStringLiteral("刚才的操作没有完成，没有保存任何内容（正在编辑的单据或设置仍在窗口中）。请稍等片刻，然后重新保存。"));
        QCOMPARE(MsgBoxResponder::Last().text, expected);
        QVERIFY(pcnnMainSqldb->IsOpen());
        // The other gone (its session ended from here), the same work goes through.
        GetMainConn()->Execute(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity where datname=current_database() "
                                              "and state like 'idle in transaction%'"));
        Told told;
        proxy.Resume();
        QVERIFY(holder.Finished(kOwnDeadlineMs, &told));
        MsgBoxResponder::Clear();
        const DocSaveOutcome again = once();
        pgwire::SetServerBoundsForTests({});
        PinWriterClock({});
        plngPcNum = 1;
        QVERIFY2(again.saved, qPrintable(again.refusal.text));
        QVERIFY(MsgBoxResponder::Records().empty());
        const Stored after = stored();
        QCOMPARE(after.sales, before.sales + (deleting ? 0 : 1));
        QCOMPARE(after.stock21, before.stock21 - (deleting ? 0 : 1));
    }

    // A failure inside a transaction ends it whole, and its box waits on the clerk
    // before the transaction's scope rolls it back.  The server's idle bound must not
    // make a second fault of that wait.  After a statement the server refused (the
    // server's transaction failed) the transaction is rolled back on the server before
    // the box: the session idles outside any transaction and stays.  After a failure
    // of the program's own the server's transaction is still open under the box: the
    // bound ends the session (its locks freed for the others), and the rollback that
    // finds it gone tells nothing more.  Either way the transaction stays failed in the
    // program: its later statements run nowhere, its COMMIT stores nothing, and the
    // next action has a session.
    void failedTransactionsBoxMeetsNoSecondFault_data()
    {
        QTest::addColumn<bool>("serverRefused");
        QTest::newRow("a failure of the program's own") << false;
        QTest::newRow("a statement the server refused") << true;
    }
    void failedTransactionsBoxMeetsNoSecondFault()
    {
        QFETCH(bool, serverRefused);
        GetMainConn()->Execute(QStringLiteral("create table tst_after (id integer)"));
        GetMainConn()->Execute(QStringLiteral("insert into tst_after values (0)"));
        pgwire::ServerBounds bounds;
        bounds.idleInTransaction = std::chrono::milliseconds(200);
        pgwire::SetServerBoundsForTests(bounds);
        QVERIFY(Connect2MainSqldb(true));
        pgwire::SetServerBoundsForTests({});
        {
            MainDbOperation operation;
            MainTransaction t;
            QVERIFY(t.Active());
            QVERIFY(ExecSql4MainDBBound(QStringLiteral("delete from tst_after"), {}));
            MsgBoxResponder::Clear();
            if (serverRefused) {
                QVERIFY(!ExecSql4MainDBBound(QStringLiteral("insert into tst_no_such_table values (?)"), {1}));
            } else {
                try {
                    throw VbError(errnum::kDatabase, QStringLiteral("a check of the save"));
                } catch (...) {
                    CaptureCurrentError();
                    ErrHandle(QStringLiteral("tst"), QStringLiteral("save"), QString(), QString());
                }
            }
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
            // The clerk reads the box: five times the idle bound, or until the server has
            // ended the session.
            Connection other;
            other.Open(GetMainConn()->Settings());
            const auto state = [&] {
                RecordsetPtr st = other.OpenRecordset(QStringLiteral("select state from pg_stat_activity where pid=?"), {GetMainConn()->BackendPid()});
                return st && st->RecordCount() == 1 ? st->Fields(0).Value().toString() : QString();
            };
            if (serverRefused) {
                QTest::qSleep(5 * int(bounds.idleInTransaction.count()));
                QCOMPARE(state(), QStringLiteral("idle"));
            } else {
                QTRY_VERIFY_WITH_TIMEOUT(state().isEmpty(), 60000);
            }
            if (serverRefused) {
                QVERIFY(!ExecSql4MainDBBound(QStringLiteral("insert into tst_after values (?)"), {1}));
                QVERIFY(!t.Commit());
            }
        }
        // The rollback told nothing more.
        for (const MsgBoxRecord& b : MsgBoxResponder::Records()) QVERIFY2(!b.text.startsWith(QStringLiteral("与服务器“")), qPrintable(b.text));
        MsgBoxResponder::Clear();
        QCOMPARE(num(QStringLiteral("select count(*) from tst_after")), 1.0);
        QVERIFY(MsgBoxResponder::Records().empty());
    }
};

// Run by TestSilentNeighbour::deadWorkstationStopsNoOther in a network of its own: a
// server of its own on its loopback and in a socket folder.
class TestDeadNeighbour : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PrivateCluster> m_cluster;
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

private slots:
    void initTestCase()
    {
        QVERIFY2(testsupport::SetLoopback(true), "the loopback of the test's own network cannot be brought up");
        m_cluster = std::make_unique<testsupport::PrivateCluster>(QStringLiteral("local all all trust\nhost all all 127.0.0.1/32 trust\n"));
        if (!m_cluster->Up()) QSKIP(qPrintable(QStringLiteral("no server of its own could start in the test's network: ") + m_cluster->Failure()));
        // The test's databases on it, the others' sessions through its socket.
        qputenv("TVRN_TEST_PG", QStringLiteral("host=%1 port=%2 user=postgres").arg(m_cluster->SocketFolder()).arg(m_cluster->Port()).toUtf8());
    }
    void cleanupTestCase()
    {
        testsupport::SetLoopback(true);
        m_pf.reset();
        m_cluster.reset();
    }
    void deadWorkstationStopsNoOther()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        rebuildfx::Master();
        rebuildfx::Openings();
        MsgBoxResponder::Clear();
        TestSilentNeighbour::neighbourStopsNoOther(true);
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kWorkstation)) return runWorkstation();
    if (qEnvironmentVariableIsSet(kInOwnNetwork)) {
        TestDeadNeighbour inside;
        return testsupport::RunTests(&inside, argc, argv);
    }
    TestSilentNeighbour tc;
    return testsupport::RunTests(&tc, argc, argv);
}
#include "tst_silentneighbour.moc"
