// Time per record id on SQLite: GetNewIdGene followed by the insert of the row, as
// a writer does it, 10,000 times in a row, on an empty table and on a table that
// already holds 1,000,000 rows of five workstations.  The max() of GetNewIdGene is
// answered from the (<Stem>NPcNum, <Stem>IdGene) index of StdTable, so the time per
// id does not grow with the table; the "no index" case shows what that index saves.
// A smoke run's full table holds 10,000 rows (its rows named for that size).
#include "data/dal.h"
#include "data/globals.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "records/tabledef.h"
#include "benchsize.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {
constexpr int kIdsPerRun = 10000;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

TableDef benchTable()
{
    return StdTable(QStringLiteral("TBenchMx"), true,
                    {{QStringLiteral("BenchMxSpId"), ColType::ShortId, {}},
                     {QStringLiteral("BenchMxSl"), ColType::Double, {}},
                     {QStringLiteral("BenchMxBz"), ColType::Text, {}}});
}

// A database file with `rows` rows (made once per size), with or without the index.
QString databaseWith(long rows, bool index)
{
    static std::map<std::pair<long, bool>, QString> made;
    auto key = std::make_pair(rows, index);
    if (made.count(key)) return made[key];
    const QString path = folder().path() + QStringLiteral("/ids_%1_%2.db").arg(rows).arg(index ? 1 : 0);
    Connection c;
    ConnectionSettings cs;
    cs.database = path;
    c.Open(cs);
    CreateTables(c, {benchTable()});
    if (!index) c.Execute(QStringLiteral("DROP INDEX ix_TBenchMx_BenchMxNPcNum_BenchMxIdGene"));
    // Five workstations, each with its own run of sequences.
    c.Execute(QStringLiteral(
                  "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x+1 FROM n WHERE x < %1) "
                  "INSERT INTO TBenchMx (BenchMxId, BenchMxSpId, BenchMxSl, BenchMxBz, BenchMxNPcNum, BenchMxEPcNum, BenchMxIdGene) "
                  "SELECT (x % 5 + 1) * 1000000000000 + x / 5 + 1, x % 1000, 1.5, 'line', x % 5 + 1, x % 5 + 1, x / 5 + 1 FROM n")
                  .arg(rows - 1));
    if (rows == 0) c.Execute(QStringLiteral("DELETE FROM TBenchMx"));
    c.Execute(QStringLiteral("ANALYZE"));
    made[key] = path;
    return path;
}

void useDatabase(const QString& path)
{
    pcnnMainMdb->Close();
    plngArchitecture = 0;
    pstrMainMdbFilePath = path;
}

void idsAndInserts(benchmark::State& state, bool index, int idsPerRun)
{
    useDatabase(databaseWith(state.range(0), index));
    if (index) {
        // The plan must read the index, not the table.
        auto plan = GetRecordSetFromMainDB(
            QStringLiteral("EXPLAIN QUERY PLAN select max(BenchMxIdGene) from TBenchMx where BenchMxNPcNum=3"));
        const QString detail = plan ? plan->Fields(QStringLiteral("detail")).Str() : QString();
        if (!detail.contains(QStringLiteral("INDEX"))) state.SkipWithError("GetNewIdGene does not use the index");
    }
    const qlonglong pc = 3;
    for (auto _ : state) {
        // One transaction, as a save of a document with many lines; rolled back so
        // every run starts from the same table.
        MainTransaction t;
        for (int i = 0; i < idsPerRun; ++i) {
            const double gene = GetNewIdGene(static_cast<long>(pc), QStringLiteral("TBenchMx"));
            const double id = GetNewLongId(static_cast<long>(pc), gene);
            if (gene < 1 || !ExecSql4MainDBBound(QStringLiteral("insert into TBenchMx (BenchMxId, BenchMxSpId, BenchMxSl, "
                                                                 "BenchMxBz, BenchMxNPcNum, BenchMxEPcNum, BenchMxIdGene) "
                                                                 "values (?,?,?,?,?,?,?)"),
                                                  {id, 100000001, 2.0, QStringLiteral("bench"), pc, pc, gene})) {
                state.SkipWithError("insert failed");
                return;
            }
        }
    }
    // Seconds per id (shown as "us" / "ms"): the time of the whole pair.
    state.counters["per_id"] = benchmark::Counter(double(state.iterations()) * idsPerRun,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_NewIdAndInsert(benchmark::State& state) { idsAndInserts(state, true, kIdsPerRun); }
void BM_NewIdAndInsertNoIndex(benchmark::State& state) { idsAndInserts(state, false, 50); }
} // namespace

BENCHMARK(BM_NewIdAndInsert)->Arg(0)->Arg(benchsize::Of(1000000, 10000))->Unit(benchmark::kMillisecond)->Iterations(benchsize::Runs(3));
BENCHMARK(BM_NewIdAndInsertNoIndex)->Arg(benchsize::Of(1000000, 10000))->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    InitGlobals(folder().path() + QStringLiteral("/"));
    MsgBoxResponder::Activate();  // a failure is recorded, never waits for a click
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& r : MsgBoxResponder::Records()) qWarning("%s", qPrintable(r.text));
    ReleaseGlobals();
    return 0;
}
