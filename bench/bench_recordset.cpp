// Loading a 100,000-row result into the recordset stand-in against reading the same
// query with a plain forward-only QSqlQuery (every value of every row read in both).
// Goal: the recordset costs at most twice the plain read.
#include "platform/recordset.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int kRows = 100000;
const QString kQuery = QStringLiteral("select * from TBenchRs");

Connection& conn()
{
    static QTemporaryDir dir;
    static Connection c;
    if (!c.IsOpen()) {
        ConnectionSettings cs;
        cs.database = dir.path() + QStringLiteral("/rs.db");
        c.Open(cs);
        c.Execute(QStringLiteral("CREATE TABLE TBenchRs (BenchRsId BIGINT PRIMARY KEY, BenchRsSpId INTEGER, "
                                 "BenchRsName TEXT COLLATE NOCASE, BenchRsSl REAL, BenchRsDj REAL, BenchRsDate TEXT, "
                                 "BenchRsBz TEXT COLLATE NOCASE)"));
        c.Execute(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM n WHERE x < %1) "
                                 "INSERT INTO TBenchRs SELECT 1000000000000 + x, x % 5000, '商品' || x, x * 0.5, 12.75, "
                                 "'2024-05-17 10:30:00', CASE WHEN x % 3 = 0 THEN NULL ELSE 'note' END FROM n")
                      .arg(kRows));
    }
    return c;
}

void BM_RecordsetLoad(benchmark::State& state)
{
    Connection& c = conn();
    for (auto _ : state) {
        RecordsetPtr rs = c.OpenRecordset(kQuery);
        if (rs->RecordCount() != kRows) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rs);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_PlainQuery(benchmark::State& state)
{
    Connection& c = conn();
    for (auto _ : state) {
        QSqlQuery q(c.Db());
        q.setForwardOnly(true);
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
        if (rows != kRows) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
} // namespace

BENCHMARK(BM_PlainQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RecordsetLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
