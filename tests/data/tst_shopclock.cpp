// The shop's one clock: in network mode the server's, whatever this computer's clock
// says (read in the round trips the main connection makes anyway, at the login and
// again after a reconnection); in single-user mode this computer's.  The computer's
// clock is set off by the tests' skew, the server's is the machine's own.
#include "testsupport.h"
#include "daysupport.h"
#include "pgproxy.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "platform/pgwire.h"
#include "platform/shopclock.h"
#include <libpq-fe.h>
#include <poll.h>

namespace {
constexpr qint64 kAhead = 180000, kBehind = -120000;


// Why the shop's clock is not the server's to within a second: the server read between
// two readings of the shop's clock.  Empty when it is.
QString offTheServer()
{
    const qint64 before = ShopNowMSecs();
    const qint64 server = testsupport::PgServerNowMSecs();
    const qint64 after = ShopNowMSecs();
    if (server >= before - 1000 && server <= after + 1000) return QString();
    return QStringLiteral("the shop's clock %1 to %2 ms, the server's %3 ms (%4 s apart)")
        .arg(before)
        .arg(after)
        .arg(server)
        .arg(double(before - server) / 1000.0);
}

// Waits until the end of the main connection's session (the proxy stopped) has reached
// this end's socket, as it does while a workstation sits idle.
bool sessionEndReachedHere()
{
    const int fd = PQsocket(pgwire::ConnectionOf(pcnnMainSqldb->Db()));
    pollfd p{fd, short(POLLIN | POLLRDHUP), 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

QString boxes()
{
    QStringList out;
    for (const MsgBoxRecord& b : MsgBoxResponder::Records()) out << b.text;
    return out.join(u'\n');
}
} // namespace

class TestShopClock : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        SetComputerClockSkewForTests(0);
        ShopClockFollowsComputer();
    }

    // One reading's offset from the four clock readings of a round trip: taken at the
    // middle of the network's part, the server's work between its two readings left
    // out, and none where the reading cannot tell the clocks apart.
    void offsetOfOneReading_data()
    {
        QTest::addColumn<qint64>("sentAt");
        QTest::addColumn<qint64>("serverFirst");
        QTest::addColumn<qint64>("serverLast");
        QTest::addColumn<qint64>("answeredAt");
        QTest::addColumn<qint64>("offset");
        QTest::newRow("the computer 3 minutes behind, a 2 ms round trip") << 1000LL << 181001LL << 181001LL << 1002LL << 180000LL;
        QTest::newRow("the computer 2 minutes ahead, a 40 ms round trip") << 500000LL << 380020LL << 380020LL << 500040LL << -120000LL;
        QTest::newRow("the server at work 5 s between its readings") << 0LL << 60001LL << 65001LL << 5002LL << 60000LL;
        QTest::newRow("clocks 100 ms apart, a 2 ms round trip") << 0LL << 101LL << 101LL << 2LL << 100LL;
        QTest::newRow("one clock, a slow link: nothing to tell apart") << 0LL << 300LL << 300LL << 1000LL << 0LL;
        QTest::newRow("one clock, the same millisecond") << 7LL << 7LL << 7LL << 7LL << 0LL;
    }
    void offsetOfOneReading()
    {
        QFETCH(qint64, sentAt);
        QFETCH(qint64, serverFirst);
        QFETCH(qint64, serverLast);
        QFETCH(qint64, answeredAt);
        QFETCH(qint64, offset);
        QCOMPARE(ReadClockOffset(sentAt, serverFirst, serverLast, answeredAt).offset, offset);
    }

    // A workstation whose computer's clock is off goes by the server's clock from its
    // login on; its clock set otherwise while the program runs (a clerk correcting the
    // taskbar's clock, the time service stepping it), it still goes by the server's, and
    // so it does once its session was lost and opened anew (nothing told to the clerk).
    void networkModeGoesByTheServer_data()
    {
        QTest::addColumn<qint64>("atLogin");
        QTest::addColumn<qint64>("atReconnection");
        QTest::newRow("3 minutes ahead, then 2 behind") << kAhead << kBehind;
        QTest::newRow("2 minutes behind, then 3 ahead") << kBehind << kAhead;
        QTest::newRow("2 hours ahead, then set right") << 2 * 3600000LL << 0LL;
        QTest::newRow("right, then set 10 minutes behind") << 0LL << -600000LL;
        QTest::newRow("a day behind, then 2 hours ahead") << -24 * 3600000LL << 2 * 3600000LL;
    }
    void networkModeGoesByTheServer()
    {
        QFETCH(qint64, atLogin);
        QFETCH(qint64, atReconnection);
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): single-user mode is below");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        testsupport::PgProxy proxy(testsupport::PgFromEnv()->port);
        pstrServer = proxy.Server();
        SetComputerClockSkewForTests(atLogin);
        QVERIFY(Connect2MainSqldb(true, ConnectFor::Login));
        QVERIFY(GetRecordSetFromMainDB(QStringLiteral("select count(*) from TSzqc")));
        QString off = offTheServer();
        QVERIFY2(off.isEmpty(), qPrintable(off));
        SetComputerClockSkewForTests(atReconnection);
        off = offTheServer();
        QVERIFY2(off.isEmpty(), qPrintable(QStringLiteral("the computer's clock set while the program runs: ") + off));
        QVERIFY(GetRecordSetFromMainDB(QStringLiteral("select count(*) from TSzqc")));
        off = offTheServer();
        QVERIFY2(off.isEmpty(), qPrintable(QStringLiteral("the computer's clock set, a read after: ") + off));
        const int lostSession = pcnnMainSqldb->BackendPid();
        proxy.Stop();
        proxy.Start();
        QTRY_VERIFY_WITH_TIMEOUT(sessionEndReachedHere(), 60000);
        MsgBoxResponder::Clear();
        QVERIFY(GetRecordSetFromMainDB(QStringLiteral("select count(*) from TSzqc")));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(boxes()));
        QVERIFY(pcnnMainSqldb->BackendPid() != lostSession);
        off = offTheServer();
        QVERIFY2(off.isEmpty(), qPrintable(off));
    }

    // The computer's clock set while the round trip that reads the server's clock is on
    // its way: the reading times the round trip by a clock nobody sets, so the step
    // enters neither the offset nor the network's share, and the shop's clock is the
    // server's after it.
    void clockSetDuringTheReading_data()
    {
        QTest::addColumn<qint64>("step");
        QTest::newRow("set 2 hours ahead") << 2 * 3600000LL;
        QTest::newRow("set 10 minutes back") << -600000LL;
    }
    void clockSetDuringTheReading()
    {
        QFETCH(qint64, step);
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): only network mode reads a server's clock");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        testsupport::PgProxy proxy(testsupport::PgFromEnv()->port);
        pstrServer = proxy.Server();
        QVERIFY(Connect2MainSqldb(true, ConnectFor::Login));
        proxy.BeforeNextSend([step] { SetComputerClockSkewForTests(step); });
        QVERIFY(GetRecordSetFromMainDB(QStringLiteral("select count(*) from TSzqc")));
        const QString off = offTheServer();
        QVERIFY2(off.isEmpty(), qPrintable(off));
    }

    // What the session's first round trip holds, as the clock reads it there: a read
    // that fails is told in its own words and a text of two statements runs as it
    // would alone, the clock read with the next round trip; a write with values is kept
    // on the server for its next run, and a transaction's BEGIN goes with the gate as
    // before, both with the clock read in their round trip.
    void firstRoundTripCarriesTheClock_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("readsTheClock");
        QTest::newRow("a failing read") << "failing" << false;
        QTest::newRow("two statements in one text") << "two" << false;
        QTest::newRow("a write with values") << "write" << true;
        QTest::newRow("a transaction's BEGIN") << "begin" << true;
    }
    void firstRoundTripCarriesTheClock()
    {
        QFETCH(QString, first);
        QFETCH(bool, readsTheClock);
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG)");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        SetComputerClockSkewForTests(kAhead);
        QVERIFY(Connect2MainSqldb(true, ConnectFor::Login));
        Connection& c = *pcnnMainSqldb;
        if (first == QStringLiteral("failing")) {
            try {
                c.OpenRecordset(QStringLiteral("select SzqcNothing from TSzqc where SzqcId=?"), {1});
                QFAIL("the read of a missing column did not fail");
            } catch (const VbError& e) {
                QCOMPARE(e.State(), QStringLiteral("42703"));
            }
        } else if (first == QStringLiteral("two")) {
            c.ExecuteCommand(QStringLiteral("insert into TSzxm (SzxmId, SzxmName) values (1, '房租'); "
                                            "insert into TSzxm (SzxmId, SzxmName) values (2, '利息')"));
        } else if (first == QStringLiteral("write")) {
            for (const int id : {1, 2})
                QCOMPARE(c.Execute(QStringLiteral("insert into TSzxm (SzxmId, SzxmName) values (?, ?)"), {id, QStringLiteral("房租")}), 1);
        } else {
            c.BeginTrans();
            c.Execute(QStringLiteral("insert into TSzxm (SzxmId, SzxmName) values (?, ?)"), {1, QStringLiteral("房租")});
            c.Execute(QStringLiteral("insert into TSzxm (SzxmId, SzxmName) values (?, ?)"), {2, QStringLiteral("利息")});
            c.CommitTrans();
        }
        if (readsTheClock) {
            const QString off = offTheServer();
            QVERIFY2(off.isEmpty(), qPrintable(off));
        }
        const double stored = c.OpenRecordset(QStringLiteral("select count(*) from TSzxm where SzxmId<>?"), {0})->Fields(0).Dbl();
        QCOMPARE(stored, first == QStringLiteral("failing") ? 0.0 : 2.0);
        const QString off = offTheServer();
        QVERIFY2(off.isEmpty(), qPrintable(off));
    }

    // The tests' own check of a moment a form took as "now" (testsupport::TakenNow) goes
    // by the shop's clock: with the shop's clock seconds ahead of this computer's, as a
    // reading of the server's on a loaded machine may leave it, a moment the shop's
    // clock gave in between is "now" and one past the shop's clock, or minutes before
    // the first reading, is not.
    void takenNowGoesByTheShopClock_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::newRow("ahead") << qint64(3000);
        QTest::newRow("behind") << qint64(-3000);
    }
    void takenNowGoesByTheShopClock()
    {
        QFETCH(qint64, offset);
        SetShopClockOffset(offset);
        const testsupport::ShopMoment before;
        const QDateTime shown = ShopNow();
        QVERIFY(testsupport::TakenNow(before, shown));
        QVERIFY(!testsupport::TakenNow(before, ShopNow().addSecs(60)));
        QVERIFY(!testsupport::TakenNow(before, before.at.addSecs(-120)));
        QVERIFY(!testsupport::TakenNow(before, QDateTime()));
    }

    // Single-user mode: this computer's clock, whatever a network session before left.
    void singleUserModeGoesByTheComputer()
    {
        testsupport::SqliteOnly("single-user mode is the local file; network mode is above");
        testsupport::ProgramFolder pf;
        SetShopClockOffset(kBehind);  // as a network login before would leave it
        SetComputerClockSkewForTests(kAhead);
        testsupport::UseMainDatabase(DbEngine::SQLite);
        const qint64 before = QDateTime::currentMSecsSinceEpoch() + kAhead;
        const qint64 shop = ShopNowMSecs();
        const qint64 after = QDateTime::currentMSecsSinceEpoch() + kAhead;
        QVERIFY2(shop >= before && shop <= after, qPrintable(QStringLiteral("%1 not within %2 to %3").arg(shop).arg(before).arg(after)));
    }
};

TVRN_TEST_MAIN(TestShopClock)
#include "tst_shopclock.moc"
