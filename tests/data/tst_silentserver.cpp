// A session whose server falls silent after it was opened.  A server that keeps TCP up
// and answers nothing (its process hung, a proxy that stopped passing) is waited out
// for a save's deadline (set short here, for the silent session alone), then told as a
// lost server in one box, the window served and the wait cursor shown meanwhile; the
// next action opens a new session.  A COMMIT cut so has an unknown outcome, which the
// look-up then tells truly.  A report's read is not cut by that deadline.  A dead link
// (no TCP answer at all) is found by TCP itself on every session the program opens,
// whatever the statement: tried in a network of the test's own, whose loopback it
// takes down.
#include "testsupport.h"
#include "data/commitoutcome.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "data/serverloss.h"
#include "ownnetwork.h"
#include "pgproxy.h"
#include "privatecluster.h"
#include "toldwithin.h"
#include "platform/connfailure.h"
#include "platform/msgbox.h"
#include "platform/pgwire.h"
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The save's deadline of a session that has fallen silent.  Everything waited for under
// it is silent: no server answer races it.
constexpr int kShortDeadlineMs = 200;

QString lostWords() { return FailureInOwnWords(errnum::kConnectionLost, QString()); }

// While one lives, a read offers to stop after `ms` milliseconds of silence; what the
// offer says the server is doing is asked for as long as a loaded machine may need to
// open a session (it ends once answered).
struct StopOfferAfter {
    explicit StopOfferAfter(int ms)
    {
        Connection::SetStopOfferForTests(ms);
        Connection::SetWaitCauseBoundForTests(60000);
    }
    ~StopOfferAfter()
    {
        Connection::SetStopOfferForTests(0);
        Connection::SetWaitCauseBoundForTests(0);
    }
};

// How TCP watches the link of this process's socket connected to `port` on the
// loopback: keepalives (on, idle seconds, interval seconds, probes) and the user timeout
// in milliseconds; none while no such socket is open.
struct LinkWatch {
    int keepalive = 0, idle = 0, interval = 0, count = 0;
    unsigned userTimeoutMs = 0;
    bool operator==(const LinkWatch&) const = default;
};
std::optional<LinkWatch> linkWatchTo(int port)
{
    for (int fd = 0; fd < 4096; ++fd) {
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        int type = 0;
        socklen_t typeLen = sizeof type;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0 || peer.sin_family != AF_INET ||
            ntohs(peer.sin_port) != port || ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &typeLen) != 0 || type != SOCK_STREAM)
            continue;
        LinkWatch w;
        socklen_t n = sizeof(int);
        ::getsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &w.keepalive, &n);
        n = sizeof(int);
        ::getsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &w.idle, &n);
        n = sizeof(int);
        ::getsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &w.interval, &n);
        n = sizeof(int);
        ::getsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &w.count, &n);
        n = sizeof(unsigned);
        ::getsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &w.userTimeoutMs, &n);
        return w;
    }
    return std::nullopt;
}
LinkWatch programsLinkWatch()
{
    LinkWatch w;
    w.keepalive = 1;
    w.idle = pgwire::kKeepaliveIdleSeconds;
    w.interval = pgwire::kKeepaliveIntervalSeconds;
    w.count = pgwire::kKeepaliveCount;
    w.userTimeoutMs = unsigned(pgwire::kDeadLinkSeconds) * 1000;
    return w;
}
char* toString(const LinkWatch& w)
{
    return QTest::toString(QStringLiteral("keepalive %1 idle %2 s interval %3 s probes %4, user timeout %5 ms")
                               .arg(w.keepalive)
                               .arg(w.idle)
                               .arg(w.interval)
                               .arg(w.count)
                               .arg(w.userTimeoutMs));
}

// The workstation's main database: a fresh one on the test cluster, with one table,
// reached through a proxy of its own.
struct SilentGround {
    testsupport::ProgramFolder pf;
    std::unique_ptr<testsupport::PgProxy> proxy;
    SilentGround()
    {
        testsupport::UseMainDatabase(DbEngine::PostgreSQL, false);
        GetMainConn()->Execute(QStringLiteral("create table tst_silent (id integer)"));
        proxy = std::make_unique<testsupport::PgProxy>(testsupport::PgFromEnv()->port);
        pstrServer = proxy->Server();
        if (!Connect2MainSqldb(true)) QTest::qFail("no connection through the proxy", __FILE__, __LINE__);
        MsgBoxResponder::Clear();
    }
    // The session open now falls silent, and its save's deadline is the short one;
    // the server answers again long after it.
    void FallSilent()
    {
        proxy->Silence();
        pcnnMainSqldb->SetSaveAnswerDeadlineForTests(kShortDeadlineMs);
        release.emplace(testsupport::kReleaseAfterSeconds, [p = proxy.get()] { p->Resume(); });
    }
    // Whether the wait needed the server to answer again.
    bool Released() { return release && release->Stop(); }
    std::optional<testsupport::ReleaseAfter> release;
};

long long countAsAdmin(const QString& sql)
{
    Connection c;
    c.Open(testsupport::PgAdminSettings(pstrSqlDbName));
    RecordsetPtr rs = c.OpenRecordset(sql);
    rs->MoveFirst();
    return rs->Fields(0).Value().toLongLong();
}

QString boxes()
{
    QStringList texts;
    for (const MsgBoxRecord& b : MsgBoxResponder::Records()) texts << b.text;
    return texts.join(u'\n');
}

const char* const kInOwnNetwork = "TVRN_TEST_DEAD_LINK";
} // namespace

// Run by TestSilentServer::deadLink in a network of its own: nothing but its loopback,
// and a server of its own on it.
class TestDeadLink : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PrivateCluster> m_cluster;

private slots:
    void initTestCase()
    {
        QVERIFY2(testsupport::SetLoopback(true), "the loopback of the test's own network cannot be brought up");
        m_cluster = std::make_unique<testsupport::PrivateCluster>(QStringLiteral("local all postgres trust\nhost shop sa 127.0.0.1/32 trust\n"));
        if (!m_cluster->Up()) QSKIP(qPrintable(QStringLiteral("no server of its own could start in the test's network: ") + m_cluster->Failure()));
        Connection admin;
        admin.Open(m_cluster->AdminSettings());
        admin.Execute(QStringLiteral("CREATE ROLE sa LOGIN"));
        admin.Execute(QStringLiteral("CREATE DATABASE shop OWNER sa"));
    }
    void cleanupTestCase()
    {
        testsupport::SetLoopback(true);
        m_cluster.reset();
    }

    // The link dies under a statement: a save's write (its own deadline set beyond the
    // test's bound, so that only TCP can end the wait) and a report's read (no deadline
    // of its own).  TCP ends the session within seconds: one box, the lost server's;
    // the window served meanwhile; the link back, the next action opens a new session.
    void deadLinkUnderAStatement_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("a save's write") << true;
        QTest::newRow("a report's read") << false;
    }
    void deadLinkUnderAStatement()
    {
        QFETCH(bool, save);
        testsupport::ProgramFolder pf;
        plngArchitecture = 1;
        penmSqlLoginMode = 1;
        pstrServer = m_cluster->Tcp();
        pstrSaPwd = testsupport::kSaPassword;
        pstrSqlDbName = QStringLiteral("shop");
        QVERIFY(testsupport::SetLoopback(true));
        QVERIFY(Connect2MainSqldb(true));
        GetMainConn()->Execute(QStringLiteral("create table if not exists tst_dead (id integer)"));
        pcnnMainSqldb->SetSaveAnswerDeadlineForTests(testsupport::kReleaseAfterSeconds * 4 * 1000);
        MsgBoxResponder::Clear();
        bool served = false;
        Qt::CursorShape shown = Qt::ArrowCursor;
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                served = true;
                if (const QCursor* c = QGuiApplication::overrideCursor()) shown = c->shape();
            },
            Qt::QueuedConnection);
        bool linkBroughtBack = false;
        if (save) {
            MainDbOperation operation;
            MainTransaction t;
            QVERIFY(t.Active());
            QVERIFY(testsupport::SetLoopback(false));
            testsupport::ReleaseAfter back(testsupport::kReleaseAfterSeconds, [] { testsupport::SetLoopback(true); });
            QVERIFY(!ExecSql4MainDBBound(QStringLiteral("insert into tst_dead values (?)"), {1}));
            linkBroughtBack = back.Stop();
        } else {
            QVERIFY(testsupport::SetLoopback(false));
            testsupport::ReleaseAfter back(testsupport::kReleaseAfterSeconds, [] { testsupport::SetLoopback(true); });
            QVERIFY(!GetRecordSetFromMainDB(QStringLiteral("select count(*) from tst_dead")));
            linkBroughtBack = back.Stop();
        }
        QVERIFY2(!linkBroughtBack, "the statement waited until the link came back");
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, lostWords());
        QVERIFY(!pcnnMainSqldb->IsOpen());
        QVERIFY(served);
        QCOMPARE(shown, Qt::WaitCursor);
        QVERIFY(!QGuiApplication::overrideCursor());

        QVERIFY(testsupport::SetLoopback(true));
        MsgBoxResponder::Clear();
        RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select count(*) from tst_dead"));
        QVERIFY2(rs, qPrintable(boxes()));
        rs->MoveFirst();
        QCOMPARE(rs->Fields(0).Value().toLongLong(), 0LL);
        QVERIFY(MsgBoxResponder::Records().empty());
    }
};

class TestSilentServer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite has no server to fall silent");
    }

    // Every session the program opens, the driver's and the connection attempt's, has TCP
    // watch its link.
    void everySessionWatchesItsLink()
    {
        SilentGround g;
        const std::optional<LinkWatch> session = linkWatchTo(g.proxy->Port());
        QVERIFY(session);
        QCOMPARE(*session, programsLinkWatch());
        // The attempt, seen while it waits for a listener that never answers.
        testsupport::SilentPort mute;
        QVERIFY(mute.Port() > 0);
        std::optional<LinkWatch> seen;
        pgwire::AttemptWait wait;
        wait.within = std::chrono::milliseconds(1000);
        wait.meanwhile = [&] {
            if (!seen) seen = linkWatchTo(mute.Port());
        };
        const ConnectAttempt a =
            pgwire::TryConnect(GetMainDbConnectionSettings(QStringLiteral("127.0.0.1:%1").arg(mute.Port()), pstrSaPwd, pstrSqlDbName, 1), wait);
        QCOMPARE(int(a.outcome), int(ConnectAttempt::Outcome::NoAnswer));
        QVERIFY(seen);
        QCOMPARE(*seen, programsLinkWatch());
    }

    // The server falls silent before a step of a save: its BEGIN, a write inside its
    // transaction (with or without a command around it), a read the command makes
    // before its transaction.  Told within the deadline as a lost server, in one box,
    // the window served meanwhile; nothing stored; the next action opens a new session.
    void silentServerToldAsLost_data()
    {
        QTest::addColumn<QString>("step");
        for (const char* step : {"begin", "write", "write outside a command", "read before the transaction"}) QTest::newRow(step) << step;
    }
    void silentServerToldAsLost()
    {
        QFETCH(QString, step);
        SilentGround g;
        // A save's wait is never offered to stop, however soon the offer would come.  The
        // read that checks afterwards is no save: the early offer ends before it.
        std::optional<StopOfferAfter> soon(std::in_place, 1);
        testsupport::CheckToldWithinDeadline(qPrintable(step), lostWords(), [&] {
            std::optional<MainDbOperation> operation;
            if (step != QStringLiteral("write outside a command")) operation.emplace();
            if (step == QStringLiteral("begin")) {
                g.FallSilent();
                MainTransaction t;
                QVERIFY(!t.Active());
            } else if (step == QStringLiteral("read before the transaction")) {
                g.FallSilent();
                QVERIFY(!GetRecordSetFromMainDB(QStringLiteral("select count(*) from tst_silent")));
            } else {
                MainTransaction t;
                QVERIFY(t.Active());
                g.FallSilent();
                QVERIFY(!ExecSql4MainDBBound(QStringLiteral("insert into tst_silent values (?)"), {1}));
            }
        });
        soon.reset();
        QVERIFY(!g.Released());
        MsgBoxResponder::Clear();
        RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select count(*) from tst_silent"));
        QVERIFY2(rs, qPrintable(boxes()));
        rs->MoveFirst();
        QCOMPARE(rs->Fields(0).Value().toLongLong(), 0LL);
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(boxes()));
        QVERIFY(pcnnMainSqldb->IsOpen());
    }

    // The server falls silent at the COMMIT, before it reached the server or after: the
    // commit's outcome is unknown, never "not stored"; the look-up on a new session then
    // finds what the server did.
    void commitCutBySilenceIsLookedUp_data()
    {
        QTest::addColumn<bool>("reached");
        QTest::newRow("the COMMIT held before the server") << false;
        QTest::newRow("the COMMIT's answer held") << true;
    }
    void commitCutBySilenceIsLookedUp()
    {
        QFETCH(bool, reached);
        SilentGround g;
        MainDbOperation operation;
        MainTransaction t;
        QVERIFY(t.Active());
        QVERIFY(ExecSql4MainDBBound(QStringLiteral("insert into tst_silent values (?)"), {7}));
        if (reached) g.proxy->OnNextCommit(testsupport::PgProxy::Commit::SilenceAtCommit);
        else g.proxy->Silence();
        pcnnMainSqldb->SetSaveAnswerDeadlineForTests(kShortDeadlineMs);
        CommitOutcomeWatch watch;
        bool committed = false;
        {
            testsupport::ReleaseAfter release(testsupport::kReleaseAfterSeconds, [p = g.proxy.get()] { p->Resume(); });
            committed = t.Commit();
            QVERIFY(!release.Stop());
        }
        QVERIFY(!committed);
        QVERIFY(watch.Unknown());
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(boxes()));
        QVERIFY(!pcnnMainSqldb->IsOpen());
        QCOMPARE(StoredAfterLostCommit(watch.LostSession(), QStringLiteral("select count(*) from tst_silent where id=?"), {7}),
                 std::optional<bool>(reached));
        QCOMPARE(countAsAdmin(QStringLiteral("select count(*) from tst_silent")), reached ? 1LL : 0LL);
    }

    // A read outside a command whose server says nothing: after the offer's time the
    // clerk is offered to stop, and stops.  A server that hangs (the proxy silent) does
    // not answer the cancel either: the session is cut, and the next read opens a new
    // one.  A server that works on the read all the while (a statement that sleeps)
    // cancels it: the session stays.  Either way the read fails in one box of its own
    // after the offer, long before the server would have answered, and nothing is
    // changed; the box blames the server or the network only where they failed.
    void readStoppedByTheClerk_data()
    {
        QTest::addColumn<QString>("what");  // "hangs", "works" (a long read) or "waits" (for another session's lock)
        QTest::addColumn<QString>("told");  // the box's words after the server's name
        QTest::addColumn<QString>("cause");  // what the offer says the server may be doing
        const QString cancelled = QStringLiteral("”：它还在处理这次读取，已经按你的要求取消。刚才要显示的内容没有显示出来，没有修改任何数据。"
                                                 "服务器和网络都正常；需要这些内容时请重试，程序再次询问时按“继续等待”，等它处理完。");
        // The statement held on its way: the server has nothing to work on.
        QTest::newRow("a server that hangs")
            << QStringLiteral("hangs")
            << QStringLiteral("”：它一直没有应答。刚才要显示的内容没有显示出来，没有修改任何数据。请稍后重试；如果服务器仍然没有应答，"
                              "请检查服务器和网络。")
            << QStringLiteral("服务器并没有在处理这次读取：本机的请求或者服务器的回答没有在网络上送到，可能是网络出了问题。");
        QTest::newRow("a server at work on the read")
            << QStringLiteral("works") << cancelled << QStringLiteral("服务器正常，正在处理这次读取：要读的内容很多时需要较长的时间。");
        // Another workstation's save holds the table: the clerk knows to wait.
        QTest::newRow("a read waiting for another session's lock")
            << QStringLiteral("waits") << cancelled
            << QStringLiteral("服务器正常：这次读取在等另一台电脑保存完它正在保存的内容，保存完后就会显示。");
    }
    void readStoppedByTheClerk()
    {
        QFETCH(QString, what);
        QFETCH(QString, told);
        QFETCH(QString, cause);
        const bool hangs = what == QStringLiteral("hangs");
        SilentGround g;
        std::optional<StopOfferAfter> soon(std::in_place, 100);
        const int pid = pcnnMainSqldb->BackendPid();
        std::optional<testsupport::ReleaseAfter> release;
        if (hangs) release.emplace(testsupport::kReleaseAfterSeconds, [p = g.proxy.get()] { p->Resume(); });
        if (hangs) g.proxy->Silence();
        // Another session's lock on the table, as a save's, held until the read has been stopped.
        Connection other;
        if (what == QStringLiteral("waits")) {
            other.Open(pcnnMainSqldb->Settings());
            other.BeginTrans();
            other.Execute(QStringLiteral("lock table tst_silent in access exclusive mode"));
        }
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbAbort);
        QElapsedTimer took;
        took.start();
        QVERIFY(!GetRecordSetFromMainDB(what != QStringLiteral("works") ? QStringLiteral("select count(*) from tst_silent")
                                                                        : QStringLiteral("select pg_sleep(%1)").arg(testsupport::kReleaseAfterSeconds)));
        QVERIFY2(took.elapsed() < testsupport::kReleaseAfterSeconds * 1000 / 2, "the read waited for the server");
        if (other.IsOpen()) other.RollbackTrans();
        if (release) QVERIFY(!release->Stop());
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(2));
        const MsgBoxRecord offer = MsgBoxResponder::Records().front();
        QCOMPARE(offer.text, QStringLiteral("服务器“") + pstrServer + QStringLiteral("”在 0.1 秒内没有应答，程序仍在等待它的回答。\n") + cause +
                                 QStringLiteral("\n按“继续等待”接着等待；按“停止”不再等待，这次要显示的内容不再显示，不会修改任何数据。"));
        QCOMPARE(offer.buttons, vb::vbWaitOrStop);
        QCOMPARE(offer.answer, vb::vbAbort);
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("已经停止等待服务器“") + pstrServer + told);
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        QCOMPARE(pcnnMainSqldb->IsOpen(), !hangs);
        if (hangs) g.proxy->Resume();
        // The read again, with the offer at its own time: a new session's login on a
        // loaded machine may well keep the server quiet for a tenth of a second.
        soon.reset();
        MsgBoxResponder::Clear();
        RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select pg_backend_pid()"));
        QVERIFY2(rs, qPrintable(boxes()));
        rs->MoveFirst();
        QCOMPARE(rs->Fields(0).Value().toInt() == pid, !hangs);
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(boxes()));
    }

    // Qt's driver opens a session whose server hangs right after the login (the
    // driver's first statement never answered): the opening ends by its deadline (short
    // here) instead of waiting for the server, and the program's next attempt opens a
    // session that works, so the read gives its rows without a box.  A connection that
    // another thread opened to the same server meanwhile (another session, a cancel
    // request on its way) is none of the opening's: it is left as it was.
    void driversOpeningFacingAHungServer()
    {
        SilentGround g;
        struct ShortOpening {
            ShortOpening() { Connection::SetOpeningDeadlineForTests(300); }
            ~ShortOpening() { Connection::SetOpeningDeadlineForTests(0); }
        } shortOpening;
        pcnnMainSqldb->Close();
        // Opened by the proxy's thread as the opening hangs, well before its deadline.
        std::atomic<int> other{-1};
        struct Closed {
            std::atomic<int>& fd;
            ~Closed()
            {
                if (fd >= 0) ::close(fd);
            }
        } closed{other};
        g.proxy->SilenceAtFirstQuery([&other, port = g.proxy->Port()] {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in at{};
            at.sin_family = AF_INET;
            at.sin_port = htons(quint16(port));
            at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0) other = fd;
            else if (fd >= 0) ::close(fd);
        });
        testsupport::ReleaseAfter release(testsupport::kReleaseAfterSeconds, [p = g.proxy.get()] { p->Resume(); });
        MsgBoxResponder::Clear();
        RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select 42"));
        QVERIFY2(!release.Stop(), "the opening waited until the server answered again");
        QVERIFY2(rs, qPrintable(boxes()));
        rs->MoveFirst();
        QCOMPARE(rs->Fields(0).Value().toInt(), 42);
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(boxes()));
        // The other connection still waits for its own first word: nothing to read, not
        // its end.
        QVERIFY2(other >= 0, "the other thread could not connect");
        char c = 0;
        const ssize_t got = ::recv(other, &c, 1, MSG_DONTWAIT | MSG_PEEK);
        const int error = errno;
        QVERIFY2(got < 0 && (error == EAGAIN || error == EWOULDBLOCK), "the opening's watch shut another thread's connection");
        QVERIFY(::send(other, "", 0, MSG_NOSIGNAL) == 0);
    }

    // A report's read, or long work inside a command (a period opening), waits for a
    // silent server as long as it takes, however short the save's deadline: the window
    // is served meanwhile (here it lets the server go on, a few turns later), and the
    // rows come.
    void longReadWaitsOutASilentServer_data()
    {
        QTest::addColumn<bool>("insideCommand");
        QTest::newRow("a report's read") << false;
        QTest::newRow("long work inside a command") << true;
    }
    void longReadWaitsOutASilentServer()
    {
        QFETCH(bool, insideCommand);
        SilentGround g;
        std::optional<MainDbOperation> operation;
        std::optional<StatementPatience> longWork;
        if (insideCommand) {
            operation.emplace();
            longWork.emplace(Patience::Long);
        }
        g.FallSilent();
        pcnnMainSqldb->SetSaveAnswerDeadlineForTests(1);
        // Each turn of the window's events one step, a turn after each slice of the wait:
        // the server goes on at the third, by when the wait has outlasted the save's
        // deadline twice.
        int turns = 0;
        std::function<void()> turn = [&] {
            if (++turns == 3) g.proxy->Resume();
            else QMetaObject::invokeMethod(qApp, turn, Qt::QueuedConnection);
        };
        QMetaObject::invokeMethod(qApp, turn, Qt::QueuedConnection);
        RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select 42"));
        QVERIFY2(rs, qPrintable(boxes()));
        QCOMPARE(turns, 3);
        rs->MoveFirst();
        QCOMPARE(rs->Fields(0).Value().toInt(), 42);
        QVERIFY(MsgBoxResponder::Records().empty());
        QVERIFY(pcnnMainSqldb->IsOpen());
    }

    // The dead link, in a network of the test's own (TestDeadLink), as any user: where
    // the machine makes none, skipped with its reason.
    void deadLink()
    {
        const testsupport::OwnNetworkRun run = testsupport::RunInOwnNetwork(kInOwnNetwork);
        if (!run.refused.isEmpty()) QSKIP(qPrintable(run.refused));
        qInfo().noquote() << run.out;
        QVERIFY2(run.ok, qPrintable(run.out));
        if (!run.skipped.isEmpty()) QSKIP(qPrintable(run.skipped));
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kInOwnNetwork)) {
        TestDeadLink inside;
        return testsupport::RunTests(&inside, argc, argv);
    }
    TestSilentServer tc;
    return testsupport::RunTests(&tc, argc, argv);
}
#include "tst_silentserver.moc"
