// Making a period opening over 50,000 goods in two warehouses (100,000 stock lines and
// 50,000 goods totals, through MakeSzqc: the money items, the record writers, one
// transaction) against the bare work: the same two reads and the same rows inserted
// with one prepared statement on QtSql (ids from a counter).  On SQLite always, on
// PostgreSQL when TVRN_TEST_PG names a server.  Prints the ratio per engine; the goal
// is at most 3.
//
// Over a network (PostgreSQL, through the latency proxy of bench/benchproxy.h,
// TVRN_BENCH_DELAY_MS each way): BM_NetMakeSzqc the same opening against
// BM_MakeSzqc on the server itself, and BM_NetClearOldBills 清理旧帐 (1,000 receipts
// of 10 lines and the opening before, 150,000 stock lines) against BM_ClearOldBills
// on the server itself.  Each counts its round trips (round_trips) and the
// statements the server received (statements, pg_stat_statements).  The whole
// database waits for both as long as they take: every save waits at the gate.
//
// A smoke run's data set holds 10,000 goods: still the goods of the 1,000 receipts of
// 10 lines that 清理旧帐 clears.
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "benchproxy.h"
#include "benchsize.h"
#include "statementcounter.h"
#include "rules/opening.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {
const int kGoods = benchsize::Of(50000, 10000);

struct Db {
    testsupport::ProgramFolder folder;
    explicit Db(DbEngine e)
    {
        testsupport::UseMainDatabase(e);
        QSqlDatabase db = GetMainConn()->Db();
        db.transaction();
        QSqlQuery sp(db), kc(db);
        sp.prepare(QStringLiteral("INSERT INTO TSp (SpId, SpName, SpJldw, SpKc, SpCbj, SpJe) VALUES (?, ?, '个', ?, ?, ?)"));
        kc.prepare(QStringLiteral("INSERT INTO TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) VALUES (?, ?, ?, ?)"));
        for (int i = 1; i <= kGoods; ++i) {
            const double a = i % 17 + 1, b = -(i % 5), cbj = 1.25 + i % 40;
            for (const QVariant& v : QVariantList{i, QStringLiteral("商品%1").arg(i), a + b, cbj, (a + b) * cbj}) sp.addBindValue(v);
            sp.exec();
            for (const QVariant& v : QVariantList{2 * i, i, 1, a}) kc.addBindValue(v);
            kc.exec();
            for (const QVariant& v : QVariantList{2 * i + 1, i, 2, b == 0 ? 3.0 : b}) kc.addBindValue(v);
            kc.exec();
        }
        db.exec(QStringLiteral("INSERT INTO TSzqc (SzqcId, SzqcDate, SzqcLast, SzqcPreId) VALUES (1, '2020-01-01 00:00:00', 1, 0)"));
        db.commit();
    }
};
std::unique_ptr<Db> g_db;
DbEngine g_engine = DbEngine::None;

void use(DbEngine e)
{
    if (g_engine == e) return;
    g_db.reset();
    g_db = std::make_unique<Db>(e);
    g_engine = e;
}

// Back to one opening, the first, current, and no documents (清理旧帐 leaves only
// the opening after the first).
void resetOpenings()
{
    QSqlDatabase db = GetMainConn()->Db();
    db.transaction();
    db.exec(QStringLiteral("DELETE FROM TSzqcMx"));
    db.exec(QStringLiteral("DELETE FROM TSzqcCw"));
    db.exec(QStringLiteral("DELETE FROM TSzqc"));
    db.exec(QStringLiteral("INSERT INTO TSzqc (SzqcId, SzqcDate, SzqcLast, SzqcPreId) VALUES (1, '2020-01-01 00:00:00', 1, 0)"));
    db.exec(QStringLiteral("DELETE FROM TCgjhdMx"));
    db.exec(QStringLiteral("DELETE FROM TCgjhd"));
    db.commit();
}

const QDateTime kQc(QDate(2026, 3, 1), QTime(10, 0));


void BM_BareInserts(benchmark::State& state, DbEngine engine)
{
    use(engine);
    QSqlDatabase db = GetMainConn()->Db();
    const QString audit = QStringLiteral("%1NDate,%1EDate,%1NCzyId,%1ECzyId,%1NPcNum,%1EPcNum,%1IdGene");
    const QString now = QStringLiteral("2026-03-01 10:00:00");
    qlonglong gene = 1000000;
    for (auto _ : state) {
        db.transaction();
        QSqlQuery head(db), line(db), cw(db);
        head.prepare(QStringLiteral("INSERT INTO TSzqc (SzqcId,SzqcDate,SzqcLast,SzqcPreId,") + audit.arg(QStringLiteral("Szqc")) +
                     QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?,?)"));
        line.prepare(QStringLiteral("INSERT INTO TSzqcMx (SzqcMxId,SzqcMxSzqcId,SzqcMxCkId,SzqcMxSpId,SzqcMxSl,SzqcMxCbj,SzqcMxJe,") +
                     audit.arg(QStringLiteral("SzqcMx")) + QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        cw.prepare(QStringLiteral("INSERT INTO TSzqcCw (SzqcCwId,SzqcCwSzqcId,SzqcCwItemNum,SzqcCwItemName,SzqcCwItemValue,") +
                   audit.arg(QStringLiteral("SzqcCw")) + QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"));
        db.exec(QStringLiteral("UPDATE TSzqc SET SzqcLast = 0 WHERE SzqcLast = 1"));
        const qlonglong headId = 100000000 + ++gene;
        for (const QVariant& v : QVariantList{headId, now, 1, 1, now, now, 1, 1, 1, 1, gene}) head.addBindValue(v);
        head.exec();
        auto lines = [&](const QString& sql, bool total) {
            QSqlQuery rd(db);
            rd.exec(sql);
            while (rd.next()) {
                ++gene;
                const QVariantList v{1000000000000LL + gene, headId, total ? QVariant(-2) : rd.value(0), rd.value(total ? 0 : 1),
                                     rd.value(2), rd.value(3), rd.value(4), now, now, 1, 1, 1, 1, gene};
                for (const QVariant& x : v) line.addBindValue(x);
                line.exec();
            }
        };
        lines(QStringLiteral("select SpkcCkId,SpkcSpId,SpkcSl,SpCbj,(SpkcSl * SpCbj) as SpKcJe from (TSpkc inner join TSp on "
                             "TSpkc.SpkcSpId=TSp.SpId) where TSpkc.SpkcSl<>0"),
              false);
        lines(QStringLiteral("select SpId,SpId,SpKc,SpCbj,SpJe from TSp where SpKc<>0"), true);
        for (const char* key : {"Xj", "CgjhQfk", "PfthQfk", "CgthQsk", "PfxsQsk"}) {
            ++gene;
            for (const QVariant& v : QVariantList{1000000000000LL + gene, headId, QLatin1String(key), QLatin1String(key), 0.0, now,
                                                  now, 1, 1, 1, 1, gene})
                cw.addBindValue(v);
            cw.exec();
        }
        db.commit();
        state.PauseTiming();
        resetOpenings();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kGoods * 3);
}

// The statements the server received for the timed part of each iteration.
struct StatementCount {
    std::unique_ptr<testsupport::StatementCounter> counter;
    long total = 0;
    bool lost = false;
    explicit StatementCount(DbEngine e)
    {
        if (e != DbEngine::PostgreSQL) return;
        counter = std::make_unique<testsupport::StatementCounter>();
        if (!counter->Ready()) counter.reset();
    }
    void Start()
    {
        if (counter) counter->Take();
    }
    void Stop()
    {
        if (!counter) return;
        const long n = counter->Take();
        if (n < 0) lost = true;
        total += n;
    }
    void Report(benchmark::State& state) const
    {
        if (counter && !lost && state.iterations()) state.counters["statements"] = double(total) / double(state.iterations());
    }
};

// The main connection through the proxy while it lives, then on the server again.
struct ThroughProxy {
    QString direct = pstrServer;
    explicit ThroughProxy(benchproxy::Proxy& proxy) { benchproxy::throughProxy(proxy); }
    ~ThroughProxy()
    {
        pstrServer = direct;
        Connect2MainSqldb(true);
    }
};

// Runs `work` (which says whether it did it) once per iteration, `prepare` untimed
// before it, counting the statements and, with a proxy, the round trips.
template <typename Prepare, typename Work>
void measured(benchmark::State& state, DbEngine engine, benchproxy::Proxy* proxy, Prepare prepare, Work work)
{
    StatementCount statements(engine);
    std::unique_ptr<benchproxy::TripCount> trips;
    std::unique_ptr<ThroughProxy> through;
    if (proxy) {
        trips = std::make_unique<benchproxy::TripCount>(benchproxy::TripCount{*proxy});
        through = std::make_unique<ThroughProxy>(*proxy);
    }
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        statements.Start();
        if (trips) trips->Start();
        state.ResumeTiming();
        const bool done = work();
        state.PauseTiming();
        if (trips) trips->Stop();
        statements.Stop();
        resetOpenings();
        state.ResumeTiming();
        if (!done) {
            state.SkipWithError("the work failed");
            break;
        }
    }
    statements.Report(state);
    if (trips) trips->Report(state);
}

bool makeSzqc() { return opening::MakeSzqc(kQc, {}) == opening::SzqcOutcome::Made; }

void BM_MakeSzqc(benchmark::State& state, DbEngine engine)
{
    use(engine);
    pdatSzqcDate = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    measured(state, engine, nullptr, [] {}, makeSzqc);
    state.SetItemsProcessed(state.iterations() * kGoods * 3);
}

void BM_NetMakeSzqc(benchmark::State& state)
{
    benchproxy::Proxy* proxy = benchproxy::ProxyOrSkip(state);
    if (!proxy) return;
    use(DbEngine::PostgreSQL);
    pdatSzqcDate = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    measured(state, DbEngine::PostgreSQL, proxy, [] {}, makeSzqc);
    state.SetItemsProcessed(state.iterations() * kGoods * 3);
}

// What 清理旧帐 finds: an opening of 2020-06-01 after the first one (whose 150,000
// stock lines are the old ones), and 1,000 purchase receipts of 10 lines each dated
// between them, all written straight on the server.
const QDateTime kLaterQc(QDate(2020, 6, 1), QTime(0, 0));
void oldBills()
{
    QSqlDatabase db = GetMainConn()->Db();
    db.transaction();
    for (const char* sql : {
             "UPDATE TSzqc SET SzqcLast = 0 WHERE SzqcId = 1",
             "INSERT INTO TSzqc (SzqcId, SzqcDate, SzqcLast, SzqcPreId) VALUES (2, '2020-06-01 00:00:00', 1, 1)",
             "INSERT INTO TSzqcMx (SzqcMxId, SzqcMxSzqcId, SzqcMxCkId, SzqcMxSpId, SzqcMxSl) "
             "SELECT SpkcId, 1, SpkcCkId, SpkcSpId, SpkcSl FROM TSpkc",
             "INSERT INTO TSzqcMx (SzqcMxId, SzqcMxSzqcId, SzqcMxCkId, SzqcMxSpId, SzqcMxSl) SELECT 1000000 + SpId, 1, -2, SpId, SpKc FROM TSp",
             "INSERT INTO TSzqcCw (SzqcCwId, SzqcCwSzqcId, SzqcCwItemNum, SzqcCwItemName, SzqcCwItemValue) VALUES (1, 1, 'Xj', 'Xj', 5)",
             "INSERT INTO TCgjhd (CgjhdId, CgjhdNum, CgjhdDate) SELECT SpId, 'R' || SpId, '2020-03-01 00:00:00' FROM TSp WHERE SpId <= 1000",
             "INSERT INTO TCgjhdMx (CgjhdMxId, CgjhdMxCgjhdId, CgjhdMxSpId, CgjhdMxSl) "
             "SELECT SpId, (SpId - 1) / 10 + 1, SpId, 1 FROM TSp WHERE SpId <= 10000"})
        db.exec(QString::fromLatin1(sql));
    db.commit();
}

bool clearOldBills() { return opening::ClearOldBills(kLaterQc, {}) == opening::ClearOutcome::Cleared; }

void BM_ClearOldBills(benchmark::State& state, DbEngine engine)
{
    use(engine);
    measured(state, engine, nullptr, oldBills, clearOldBills);
}

void BM_NetClearOldBills(benchmark::State& state)
{
    benchproxy::Proxy* proxy = benchproxy::ProxyOrSkip(state);
    if (!proxy) return;
    use(DbEngine::PostgreSQL);
    measured(state, DbEngine::PostgreSQL, proxy, oldBills, clearOldBills);
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perIteration;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.iterations > 0) perIteration[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<DbEngine, std::string>> engines{{DbEngine::SQLite, "sqlite"}};
    if (testsupport::PgFromEnv()) engines.push_back({DbEngine::PostgreSQL, "postgresql"});
    for (const auto& [e, name] : engines) {
        benchmark::RegisterBenchmark(("BM_MakeSzqc/" + name).c_str(), BM_MakeSzqc, e)->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark(("BM_BareInserts/" + name).c_str(), BM_BareInserts, e)->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark(("BM_ClearOldBills/" + name).c_str(), BM_ClearOldBills, e)->Unit(benchmark::kMillisecond)->Iterations(1);
        if (e == DbEngine::PostgreSQL) {
            // Named for the engine, so that they run interleaved with the server's own rows.
            benchmark::RegisterBenchmark("BM_NetMakeSzqc/postgresql", BM_NetMakeSzqc)->Unit(benchmark::kMillisecond)->Iterations(1);
            benchmark::RegisterBenchmark("BM_NetClearOldBills/postgresql", BM_NetClearOldBills)->Unit(benchmark::kMillisecond)->Iterations(1);
        }
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [e, name] : engines) {
        const std::string o = "BM_MakeSzqc/" + name + "/iterations:1";
        const std::string b = "BM_BareInserts/" + name + "/iterations:1";
        if (reporter.perIteration.count(o) && reporter.perIteration.count(b) && reporter.perIteration[b] > 0)
            std::printf("ratio opening/bare (%s): %.2f (goal <= 3.00)\n", name.c_str(), reporter.perIteration[o] / reporter.perIteration[b]);
    }
    g_db.reset();
    benchmark::Shutdown();
    std::fflush(stdout);
    std::exit(0);
}
