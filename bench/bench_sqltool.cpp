// The SQL tool showing a 100,000-row SELECT (run as typed on the main connection,
// columns appended after Fix and RowState, every row put into the grid) against the
// same query iterated with a plain forward-only QSqlQuery that reads every value.
// Runs on SQLite and, when TVRN_TEST_PG names a server, on PostgreSQL.
// Goal: the tool costs at most 3 times the plain read.
#include "data/dal.h"
#include "data/globals.h"
#include "platform/vsgrid.h"
#include "admin/frmxt_SQL.h"
#include "testsupport.h"
#include "benchsize.h"
#include <QApplication>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
constexpr int kRows = 100000;
const QString kQuery = QStringLiteral("select SqlBenchId, SqlBenchName, SqlBenchSl, SqlBenchDj, SqlBenchBz from TSqlBench");

struct Db {
    testsupport::ProgramFolder pf;
    explicit Db(DbEngine e)
    {
        testsupport::UseMainDatabase(e, false);
        Connection* c = GetMainConn();
        const bool pg = e == DbEngine::PostgreSQL;
        const QString text = pg ? QStringLiteral("CITEXT") : QStringLiteral("TEXT COLLATE NOCASE");
        const QString real = pg ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL");
        c->Execute(QStringLiteral("CREATE TABLE TSqlBench (SqlBenchId BIGINT PRIMARY KEY, SqlBenchName %1, SqlBenchSl %2, "
                                  "SqlBenchDj %2, SqlBenchBz %1)")
                       .arg(text, real));
        const QString rows = pg ? QStringLiteral("generate_series(1, %1) AS g(x)").arg(kRows) : QStringLiteral("n");
        c->Execute((pg ? QString() : QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM n WHERE x < %1) ").arg(kRows)) +
                   QStringLiteral("INSERT INTO TSqlBench SELECT 1000000000000 + x, '商品' || x, x * 0.5, 12.75, "
                                  "CASE WHEN x % 3 = 0 THEN NULL ELSE 'note' END FROM ") +
                   rows);
    }
};

// Built on first use and kept: every repetition of a benchmark calls it anew, and the
// 100,000 rows would otherwise be written again each time.
std::unique_ptr<Db> g_db;
DbEngine g_engine = DbEngine::None;

void use(DbEngine e)
{
    if (g_engine == e) return;
    g_db.reset();
    g_db = std::make_unique<Db>(e);
    g_engine = e;
}

void SqlToolSelect(benchmark::State& state, DbEngine e)
{
    use(e);
    frmxt_SQL w;
    w.txtSQL->setPlainText(kQuery);
    // One run before the timing: the first one also grows the heap to hold the rows.
    w.btnExecute_Click();
    for (auto _ : state) {
        w.btnExecute_Click();
        if (w.grdResult->Rows() != kRows + 1) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void PlainSelect(benchmark::State& state, DbEngine e)
{
    use(e);
    Connection* c = GetMainConn();
    auto readAll = [&] {
        QSqlQuery q(c->Db());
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
        return rows;
    };
    readAll();
    for (auto _ : state)
        if (readAll() != kRows) state.SkipWithError("wrong row count");
    state.SetItemsProcessed(state.iterations() * kRows);
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        benchmark::RegisterBenchmark(("BM_SqlToolSelect/" + en).c_str(), SqlToolSelect, e)->Unit(benchmark::kMillisecond)->MinTime(benchsize::Seconds(0.4));
        benchmark::RegisterBenchmark(("BM_PlainSelect/" + en).c_str(), PlainSelect, e)->Unit(benchmark::kMillisecond)->MinTime(benchsize::Seconds(0.4));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_db.reset();
    testsupport::DropCreatedDatabases();
    return 0;
}
