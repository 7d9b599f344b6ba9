// Period summaries over 1,000,000 wholesale and 1,000,000 retail sale headers of one
// month, 1,000 customers and 20 warehouses, all rows: wholesale sales by customer and
// the wholesale-and-retail union by warehouse, each through the form (btnQry_Click:
// the statement, the recordset, the totals and the grid) against the same statement
// iterated value by value with plain QSqlQuery.  Runs on SQLite and, when TVRN_TEST_PG
// names a server, on PostgreSQL.  Goal: at most 1.5 times.  A smoke run's data set
// holds 10,000 headers of each kind, every customer and warehouse still on some.
#include "data/dal.h"
#include "data/globals.h"
#include "grids/gridservices.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "reports/summary/summaryforms.h"
#include "benchforms.h"
#include "benchsize.h"
#include "numberseries.h"
#include "testsupport.h"
#include <QApplication>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <QSet>
#include <memory>
#include <string>
#include <tuple>

namespace {
const int kHeaders = benchsize::Of(1000000, 10000);
constexpr int kCustomers = 1000;
constexpr int kWarehouses = 20;

// Both engines' data stay in one program folder for the whole run, so a report is timed
// on SQLite and on PostgreSQL one right after the other, not minutes apart with the
// other engine's fixture built in between.
std::unique_ptr<testsupport::ProgramFolder> folder;
QSet<int> filled;

void fill(DbEngine e)
{
    testsupport::UseMainDatabase(e);
    if (filled.isEmpty()) testsupport::CreateCfgStore();
    QSqlDatabase sql = GetMainConn()->Db();
    QSqlQuery q(sql);
    const bool pg = e == DbEngine::PostgreSQL;
    // One transaction, each table filled by one statement over a number series.
    sql.transaction();
    auto series = [pg](int n) { return numberseries::From(pg, n); };
    auto with = [pg](int n) { return numberseries::With(pg, n); };
    q.exec(with(kCustomers) + QStringLiteral("insert into TKh (KhId, KhNum, KhName) select x, 'K' || (10000 + x), "
                                             "'客户' || x from ") +
           series(kCustomers));
    q.exec(with(kWarehouses) + QStringLiteral("insert into TCk (CkId, CkNum, CkName) select x, 'C' || (100 + x), "
                                              "'仓库' || x from ") +
           series(kWarehouses));
    const QString day = pg ? QStringLiteral("TIMESTAMP '2026-03-01 08:00:00' + (x % 28) * INTERVAL '1 day' + (x % 3600) * "
                                            "INTERVAL '1 second'")
                           : QStringLiteral("'2026-03-' || printf('%02d', x % 28 + 1) || ' 08:' || "
                                            "printf('%02d', x % 60) || ':' || printf('%02d', x % 59)");
    for (const char* stem : {"Pfxsd", "Lsxsd"}) {
        const QString s = QString::fromLatin1(stem);
        const QString amount = s == QLatin1String("Pfxsd") ? QStringLiteral("PfxsdZje") : QStringLiteral("LsxsdYs");
        if (!q.exec(with(kHeaders) + QStringLiteral("insert into T%1 (%1Id, %1Num, %1KhId, %1CkId, %1YhfsId, %1YwyId, "
                                                    "%1Date, %2, %1Cbhj, %1Zlr) select x, 'D' || x, x % %3 + 1, "
                                                    "x % %4 + 1, 1, 1, ")
                                         .arg(s, amount)
                                         .arg(kCustomers)
                                         .arg(kWarehouses) +
                    day + QStringLiteral(", (x % 97) * 1.5, (x % 97) * 1.0, (x % 97) * 0.5 from ") + series(kHeaders)))
            qFatal("fixture: %s", qPrintable(q.lastError().text()));
    }
    sql.commit();
    testsupport::AnalyseMainDatabase();
}

// Makes `e` the main database, filling it the first time.
void dbFor(DbEngine e)
{
    if (!folder) folder = std::make_unique<testsupport::ProgramFolder>();
    if (!filled.contains(int(e))) {
        fill(e);
        filled.insert(int(e));
    }
    plngArchitecture = e == DbEngine::SQLite ? 0 : 1;
    if (!GetMainConn()) qFatal("no main database");
}

const QDateTime kA(QDate(2026, 3, 1), QTime(0, 0, 0));
const QDateTime kB(QDate(2026, 3, 31), QTime(23, 59, 59));

std::unique_ptr<SummaryRptFrame> readyForm(const char* name, int rows)
{
    std::unique_ptr<SummaryRptFrame> f;
    if (QLatin1String(name) == QLatin1String("frmtj_Pfxsd_ZdsdAkhHz"))
        f = FormOf<SummaryRptFrame>("frmtj_Pfxsd_ZdsdAkhHz");
    else
        f = FormOf<SummaryRptFrame>("frmtj_PfLs_ZdsdAckHz");
    f->Ready();
    f->dtpDateA->SetValue(kA);
    f->dtpDateB->SetValue(kB);
    f->optFilter_0->click();
    f->btnQry_Click();
    if (f->grdView->Rows() != rows + 1) qFatal("%s: %d rows", name, f->grdView->Rows() - 1);
    return f;
}

void Report(benchmark::State& state, DbEngine e, const char* form, int rows)
{
    dbFor(e);
    auto f = readyForm(form, rows);
    for (auto _ : state) {
        f->btnReset_Click();
        f->btnQry_Click();
        if (f->grdView->Rows() != rows + 1) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kHeaders);
}

// The statement the form runs, read value by value.
void Bare(benchmark::State& state, DbEngine e, const char* form, int rows)
{
    dbFor(e);
    const QString sqlText = readyForm(form, rows)->KeptSql();
    QSqlDatabase sql = GetMainConn()->Db();
    for (auto _ : state) {
        QSqlQuery q(sql);
        q.setForwardOnly(true);
        q.exec(sqlText);
        long cells = 0;
        const int n = q.record().count();
        while (q.next())
            for (int i = 0; i < n; ++i) cells += q.value(i).toString().size();
        benchmark::DoNotOptimize(cells);
    }
    state.SetItemsProcessed(state.iterations() * kHeaders);
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MsgBoxResponder::Activate();
    gridservices::SetRightCheck([](const QString&) { return true; });
    // Each report on SQLite, then on PostgreSQL, its bare statement beside it, each a
    // fixed number of runs of about two seconds in all: left to itself the library
    // counts this process's CPU, a few ms on PostgreSQL, where the server does the work.
    for (const auto& [ours, bare, form, rows, runs] :
         {std::tuple{"BM_PeriodSumByKh", "BM_PeriodSumByKhBare", "frmtj_Pfxsd_ZdsdAkhHz", kCustomers, 10},
          std::tuple{"BM_PeriodSumUnionByCk", "BM_PeriodSumUnionByCkBare", "frmtj_PfLs_ZdsdAckHz", kWarehouses, 4}})
        for (DbEngine e : testsupport::Engines()) {
            const std::string en = "/" + testsupport::EngineName(e).toStdString();
            benchmark::RegisterBenchmark((ours + en).c_str(), Report, e, form, rows)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(benchsize::Runs(runs));
            benchmark::RegisterBenchmark((bare + en).c_str(), Bare, e, form, rows)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(benchsize::Runs(runs));
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    folder.reset();
    testsupport::DropCreatedDatabases();
    return 0;
}
