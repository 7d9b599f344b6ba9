// Net sales by goods over 1,000,000 wholesale sale lines and 200,000 return lines of
// one month, and net purchases over 1,000,000 receipt lines and 200,000 return lines,
// 1,000 goods items, all rows: each through its form (btnQry_Click: the statement,
// the recordset, the totals and the grid) against the same statement, its values
// bound, iterated value by value with plain QSqlQuery.  Runs on SQLite and, when
// TVRN_TEST_PG names a server, on PostgreSQL.  Goal: at most 1.5 times.  A smoke run's
// data set holds a hundredth of the lines and headers, every goods item still on lines
// of each kind.
#include "data/dal.h"
#include "data/globals.h"
#include "grids/gridservices.h"
#include "platform/msgbox.h"
#include "platform/recordset.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "reports/condlist/condlist.h"
#include "reports/netsales/netsalesforms.h"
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
const int kLines = benchsize::Of(1000000, 10000);
const int kReturnLines = benchsize::Of(200000, 2000);
const int kHeaders = benchsize::Of(20000, 200);
constexpr int kGoods = 1000;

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
    sql.transaction();
    auto series = [pg](int n) { return numberseries::From(pg, n); };
    auto with = [pg](int n) { return numberseries::With(pg, n); };
    auto run = [&](const QString& s) {
        if (!q.exec(s)) qFatal("fixture: %s", qPrintable(q.lastError().text()));
    };
    run(with(kGoods) + QStringLiteral("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpJldw, SpSplbId) select x, "
                                      "'01-' || (10000 + x), '69' || (10000 + x), 'N' || x, '商品' || x, '个', 1 from ") +
        series(kGoods));
    const QString day = pg ? QStringLiteral("TIMESTAMP '2026-03-01 08:00:00' + (x % 28) * INTERVAL '1 day'")
                           : QStringLiteral("'2026-03-' || printf('%02d', x % 28 + 1) || ' 08:00:00'");
    for (const char* stem : {"Pfxsd", "Pfthd", "Cgjhd", "Cgthd"}) {
        const QString s = QString::fromLatin1(stem);
        const QString partner = s.startsWith(QLatin1String("Cg")) ? QStringLiteral("Gys") : QStringLiteral("Kh");
        run(with(kHeaders) + QStringLiteral("insert into T%1 (%1Id, %1Num, %1%2Id, %1CkId, %1Date) select x, 'D' || x, "
                                            "x % 50 + 1, 1, ")
                                 .arg(s, partner) +
            day + QStringLiteral(" from ") + series(kHeaders));
        const int n = s.endsWith(QLatin1String("xsd")) || s == QLatin1String("Cgjhd") ? kLines : kReturnLines;
        run(with(n) + QStringLiteral("insert into T%1Mx (%1MxId, %1Mx%1Id, %1MxSpId, %1MxSl, %1MxJe) select x, "
                                     "x % %2 + 1, x % %3 + 1, (x % 7) + 1, ((x % 7) + 1) * 2.5 from ")
                          .arg(s)
                          .arg(kHeaders)
                          .arg(kGoods) +
            series(n));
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

std::unique_ptr<RptFrame> readyForm(const char* name)
{
    std::unique_ptr<RptFrame> f;
    if (QLatin1String(name) == QLatin1String("frmtj_Pfsx_AspHz")) {
        auto n = FormOf<NetSalesRptFrame>("frmtj_Pfsx_AspHz");
        n->Ready();
        n->dtpDateA->SetValue(QDateTime(QDate(2026, 3, 1), QTime(0, 0, 0)));
        n->dtpDateB->SetValue(QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)));
        f = std::move(n);
    } else {
        f = FormOf<RptFrame>("frmtj_Cgsj_AspHz");
        f->Ready();
    }
    f->optFilter_0->click();
    f->btnQry_Click();
    if (f->grdView->Rows() != kGoods + 1) qFatal("%s: %d rows", name, f->grdView->Rows() - 1);
    return f;
}

void Report(benchmark::State& state, DbEngine e, const char* form)
{
    dbFor(e);
    auto f = readyForm(form);
    for (auto _ : state) {
        f->btnReset_Click();
        f->btnQry_Click();
        if (f->grdView->Rows() != kGoods + 1) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * (kLines + kReturnLines));
}

// The statement the form runs, its values bound, read value by value.
void Bare(benchmark::State& state, DbEngine e, const char* form)
{
    dbFor(e);
    RptQuery kept;
    {
        auto f = readyForm(form);
        if (auto* n = dynamic_cast<NetSalesRptFrame*>(f.get())) {
            NetSalesCriteria c = n->Criteria();
            kept = BuildNetSalesQuery(n->Row(), c);
        } else {
            auto* cl = dynamic_cast<CondListRptFrame*>(f.get());
            BuildCondListQuery(cl->Row(), cl->conditions->Model(), RptLimitSort{true, 10, 0, 0, false}, kept);
        }
    }
    QSqlDatabase sql = GetMainConn()->Db();
    for (auto _ : state) {
        QSqlQuery q(sql);
        q.setForwardOnly(true);
        q.prepare(kept.sql);
        for (int i = 0; i < kept.params.size(); ++i) q.bindValue(i, Connection::BindValue(kept.params[i]));
        q.exec();
        long cells = 0;
        const int n = q.record().count();
        while (q.next())
            for (int i = 0; i < n; ++i) cells += q.value(i).toString().size();
        benchmark::DoNotOptimize(cells);
    }
    state.SetItemsProcessed(state.iterations() * (kLines + kReturnLines));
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
    for (const auto& [ours, bare, form, runs] :
         {std::tuple{"BM_NetSalesByGoods", "BM_NetSalesByGoodsBare", "frmtj_Pfsx_AspHz", 3},
          std::tuple{"BM_NetPurchases", "BM_NetPurchasesBare", "frmtj_Cgsj_AspHz", 10}})
        for (DbEngine e : testsupport::Engines()) {
            const std::string en = "/" + testsupport::EngineName(e).toStdString();
            benchmark::RegisterBenchmark((ours + en).c_str(), Report, e, form)->Unit(benchmark::kMillisecond)->Iterations(benchsize::Runs(runs));
            benchmark::RegisterBenchmark((bare + en).c_str(), Bare, e, form)->Unit(benchmark::kMillisecond)->Iterations(benchsize::Runs(runs));
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    folder.reset();
    testsupport::DropCreatedDatabases();
    return 0;
}
