#include "fixture_rules.h"
#include "platform/err.h"
#include "rules/stock.h"
#include <QThread>
#include <algorithm>
#include <atomic>
#include <barrier>
#include <map>
#include <mutex>
#include <random>

using namespace rulesfixture;

// Saves on PostgreSQL, each on its own connection, that post the same goods with their
// lines in different orders: the batch posting takes the rows in one fixed order, so
// none of them fails with "deadlock detected" and the stock is exact.  (SQLite lets
// one writer in at a time: nothing to deadlock there.)
class TestStockConcurrency : public QObject {
    Q_OBJECT
private:
    // Runs `work(index, connection, barrier)` on `n` threads, each with its own
    // connection to the test database; gives the first failure's text (empty when none
    // failed).  A failed thread leaves the barrier, so the others run to their end.
    template <typename Work>
    QString runOnConnections(int n, Work work)
    {
        std::barrier meet(n);
        const ConnectionSettings cs = GetMainConn()->Settings();
        std::atomic<int> failures{0};
        QString firstError;
        std::mutex lock;
        std::vector<std::unique_ptr<QThread>> threads;
        for (int i = 0; i < n; ++i)
            threads.emplace_back(QThread::create([&, i] {
                try {
                    Connection c;
                    c.Open(cs);
                    work(i, c, meet);
                } catch (const VbError& e) {
                    {
                        std::lock_guard g(lock);
                        if (failures++ == 0) firstError = e.Description();
                    }
                    meet.arrive_and_drop();
                }
            }));
        for (auto& t : threads) t->start();
        for (auto& t : threads)
            if (!t->wait(240000)) return QStringLiteral("a connection did not finish");
        return failures == 0 ? QString() : firstError;
    }

private slots:
    // Two connections, one saving X then Y, the other Y then X, meeting at a barrier
    // before every save so that both start their postings at the same moment; in
    // document order each would hold its first row while waiting for the other's.
    void oppositeOrdersBothCommit()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite has one writer at a time");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        AddSp(1, 1, 1, 1, 2);
        AddSp(2, 1, 1, 1, 3);
        constexpr int kRounds = 60;
        const QString error = runOnConnections(2, [&](int i, Connection& c, std::barrier<>& meet) {
            const std::vector<StockLine> xy{{1, 1, 1}, {2, 1, 1}};
            const std::vector<StockLine> yx{{2, 1, -2}, {1, 1, -2}};
            for (int r = 0; r < kRounds; ++r) {
                meet.arrive_and_wait();
                c.BeginTrans();
                PostStockLines(c, i == 0 ? xy : yx, 10 + i, 10 + i);
                c.CommitTrans();
            }
        });
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(Num("select count(*) from TSpkc"), 2.0);
        QCOMPARE(GetSpkcSl(1, 1), -60.0);  // 60 x 1 - 60 x 2
        QCOMPARE(GetSpkcSl(2, 1), -60.0);
        QCOMPARE(Num("select SpKc from TSp where SpId=1"), -60.0);
        QCOMPARE(Num("select SpJe from TSp where SpId=2"), -180.0);
    }

    // Four connections save documents of five lines drawn from six goods in two
    // warehouses, each document in its own shuffled order (a goods item may come twice),
    // each save one transaction.  No save fails, the stock of every goods item and
    // warehouse is the sum of all lines, and the totals follow.
    void mixedDocumentsExactStock()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite has one writer at a time");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        for (long sp = 1; sp <= 6; ++sp) AddSp(sp, 1, 1, 1, 0.5);
        constexpr int kConnections = 4, kDocuments = 40, kLines = 5;
        // The documents, made beforehand so the expected stock is known.
        std::vector<std::vector<std::vector<StockLine>>> docs(kConnections);
        std::map<std::pair<long, long>, double> expected;
        std::mt19937 random(20261217);
        for (int w = 0; w < kConnections; ++w)
            for (int d = 0; d < kDocuments; ++d) {
                std::vector<StockLine> lines;
                for (int l = 0; l < kLines; ++l) {
                    const StockLine line{static_cast<long>(random() % 6 + 1), static_cast<long>(random() % 2 + 1),
                                         static_cast<double>(static_cast<int>(random() % 21) - 10)};
                    expected[{line.spId, line.ckId}] += line.qty;
                    lines.push_back(line);
                }
                docs[w].push_back(lines);
            }
        const QString error = runOnConnections(kConnections, [&](int w, Connection& c, std::barrier<>& meet) {
            for (const auto& lines : docs[w]) {
                meet.arrive_and_wait();
                c.BeginTrans();
                PostStockLines(c, lines, 20 + w, 20 + w);
                c.CommitTrans();
            }
        });
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(Num("select count(*) from TSpkc"), static_cast<double>(expected.size()));
        std::map<long, double> perGoods;
        for (const auto& [key, qty] : expected) {
            QCOMPARE(GetSpkcSl(key.first, key.second), qty);
            perGoods[key.first] += qty;
        }
        for (const auto& [sp, qty] : perGoods) {
            QCOMPARE(Num(QStringLiteral("select SpKc from TSp where SpId=%1").arg(sp)), qty);
            QCOMPARE(Num(QStringLiteral("select SpJe from TSp where SpId=%1").arg(sp)), qty * 0.5);
        }
        // Every stock row has an id of its own.
        QCOMPARE(Num("select count(distinct SpkcId) from TSpkc"), static_cast<double>(expected.size()));
    }

    // The batch on either engine: lines of the same goods and warehouse are merged and
    // the totals of each goods item are recomputed; an empty batch writes nothing.
    void batchMergesAndTotals_data() { testsupport::AddEngineRows(); }
    void batchMergesAndTotals()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        AddSp(1, 1, 1, 1, 2);
        AddSp(2, 1, 1, 1, 3);
        testsupport::Saved([] {
            AddStockLines({{2, 1, 4}, {1, 2, 0.1}, {1, 2, 0.2}, {2, 1, -1}, {1, 1, 5}});
            AddStockLines({});
        });
        QCOMPARE(Num("select count(*) from TSpkc"), 3.0);
        QCOMPARE(GetSpkcSl(1, 2), 0.3);
        QCOMPARE(GetSpkcSl(2, 1), 3.0);
        QCOMPARE(Num("select SpKc from TSp where SpId=1"), 5.3);
        QCOMPARE(Num("select SpJe from TSp where SpId=1"), 10.6);
        QCOMPARE(Num("select SpJe from TSp where SpId=2"), 9.0);
        // Outside a save nothing is posted.
        QVERIFY_THROWS_EXCEPTION(VbError, AddStockLines({{1, 1, 1}}));
        QCOMPARE(GetSpkcSl(1, 1), 5.0);
    }
};

TVRN_TEST_MAIN(TestStockConcurrency)
#include "tst_stock_concurrency.moc"
