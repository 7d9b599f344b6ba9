// Loading a 100,000-row result into the recordset stand-in against reading the same
// query with a plain forward-only QSqlQuery (every value of every row read in both).
// The rows carry a date-time column whose values differ from row to row.  Runs on
// SQLite and, when TVRN_TEST_PG names a server, on PostgreSQL.
// Goal: the recordset costs at most 1.5 times the plain read.
#include "platform/recordset.h"
#include "testsupport.h"
#include "benchsize.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// Both benchmarks get their connection from conn(), which creates and fills the table the first
// time an engine is asked for and hands back the same open connection afterwards, so the setup
// stays outside the timed loops. Each loop checks the rows it got against kRows, so a short read
// is reported as an error, not as a fast time. main registers the pair once per engine, runs them,
// and closes the connections before the databases are dropped.
constexpr int kRows = 100000;
const QString kQuery = QStringLiteral("select * from TBenchRs");

std::unique_ptr<Connection> g_conn[2];  // per engine; gone before the program ends

Connection& conn(DbEngine e)
{
    // Static because QTemporaryDir deletes its folder when destroyed, and the path given to the
    // database is built from it.
    static QTemporaryDir dir;
    auto& slot = g_conn[e == DbEngine::PostgreSQL ? 1 : 0];
    if (!slot) slot = std::make_unique<Connection>();
    Connection& cn = *slot;
    // An open connection means the table was filled by an earlier call; filling it again would
    // fail on CREATE TABLE.
    if (cn.IsOpen()) return cn;
    const bool pg = e == DbEngine::PostgreSQL;
    cn.Open(testsupport::FreshDatabase(e, dir.path() + QStringLiteral("/")));
    // Both types compare text without regard to case. CITEXT is an extension type, so the new
    // database must already provide it.
    const QString text = pg ? QStringLiteral("CITEXT") : QStringLiteral("TEXT COLLATE NOCASE");
    cn.Execute(QStringLiteral("CREATE TABLE TBenchRs (BenchRsId BIGINT PRIMARY KEY, BenchRsSpId INTEGER, BenchRsName %1, "
                              "BenchRsSl %2, BenchRsDj %2, BenchRsDate %3, BenchRsBz %1)")
                   .arg(text, pg ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL"),
                        pg ? QStringLiteral("TIMESTAMP(0)") : QStringLiteral("TEXT")));
    // Both branches produce the same rows. Row 3 gets id 1000000000003, BenchRsSpId 3, BenchRsSl
    // 1.5, the time 08:03:00 and a null BenchRsBz, as 3 % 3 is 0; row 4 gets 'note'.
    if (pg)
        cn.Execute(QStringLiteral("INSERT INTO TBenchRs SELECT 1000000000000 + x, x % 5000, '商品' || x, x * 0.5, 12.75, "
                                  "TIMESTAMP '2024-01-01 08:00:00' + x * INTERVAL '1 minute', "
                                  "CASE WHEN x % 3 = 0 THEN NULL ELSE 'note' END FROM generate_series(1, %1) AS g(x)")
                       .arg(kRows));
    else
        cn.Execute(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM n WHERE x < %1) "
                                  "INSERT INTO TBenchRs SELECT 1000000000000 + x, x % 5000, '商品' || x, x * 0.5, 12.75, "
                                  "strftime('%Y-%m-%d %H:%M:%S', '2024-01-01 08:00:00', '+' || x || ' minutes'), "
                                  "CASE WHEN x % 3 = 0 THEN NULL ELSE 'note' END FROM n")
                       .arg(kRows));
    return cn;
}

void RecordsetLoad(benchmark::State& state, DbEngine e)
{
    Connection& c = conn(e);
    for (auto _ : state) {
        // The pointer is released at the end of each pass, so that falls within the measured time
        // too.
        RecordsetPtr rs = c.OpenRecordset(kQuery);
        if (rs->RecordCount() != kRows) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rs);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void PlainQuery(benchmark::State& state, DbEngine e)
{
    Connection& c = conn(e);
    for (auto _ : state) {
        QSqlQuery q(c.Db());
        // Has to be set before exec to take effect; it spares the driver from keeping rows already
        // passed.
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);  // doubles as the recordset reads them
        q.exec(kQuery);
        const int n = q.record().count();
        int rows = 0;
        while (q.next()) {
            for (int i = 0; i < n; ++i) {
                QVariant v = q.value(i);
                benchmark::DoNotOptimize(v);
            }
            ++rows;
        }
        // A failed exec also ends up here: next() returns false at once and rows stays 0.
        if (rows != kRows) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        benchmark::RegisterBenchmark(("BM_PlainQuery/" + en).c_str(), PlainQuery, e)->Unit(benchmark::kMillisecond)->MinTime(benchsize::Seconds(0.4));
        benchmark::RegisterBenchmark(("BM_RecordsetLoad/" + en).c_str(), RecordsetLoad, e)->Unit(benchmark::kMillisecond)->MinTime(benchsize::Seconds(0.4));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // PostgreSQL refuses to drop a database that still has sessions, so the connections go first.
    for (auto& c : g_conn) c.reset();
    testsupport::DropCreatedDatabases();
    return 0;
}
