// The chosen-goods summary of wholesale and retail sales by customer over 1,000,000
// sale lines (500,000 of each kind on 100,000 documents each, 1,000 customers, one
// month, 20 goods items: the chosen one on 50,000 lines), all rows: through the form
// (btnQry_Click: the statement, the recordset, the totals and the grid) against the
// same statement iterated value by value with plain QSqlQuery.  Runs on SQLite and,
// when TVRN_TEST_PG names a server, on PostgreSQL.  Goal: at most 1.5 times.  A smoke
// run's data set holds 20,000 lines of each kind on 4,000 documents: goods 1 still
// on lines of every customer.
#include "data/dal.h"
#include "data/globals.h"
#include "grids/gridservices.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "reports/chosen/chosenforms.h"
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
#include <memory>

namespace {
const int kHeaders = benchsize::Of(100000, 4000);  // per kind
const int kLines = benchsize::Of(500000, 20000);    // per kind
constexpr int kGoods = 20;
constexpr int kCustomers = 1000;

struct Db {
    DbEngine engine;
    testsupport::ProgramFolder pf;
    explicit Db(DbEngine e) : engine(e)
    {
        testsupport::UseMainDatabase(e);
        testsupport::CreateCfgStore();
        QSqlDatabase sql = GetMainConn()->Db();
        QSqlQuery q(sql);
        const bool pg = e == DbEngine::PostgreSQL;
        sql.transaction();
        auto series = [pg](int n) { return numberseries::From(pg, n); };
        auto with = [pg](int n) { return numberseries::With(pg, n); };
        auto exec = [&q](const QString& s) {
            if (!q.exec(s)) qFatal("fixture: %s", qPrintable(q.lastError().text()));
        };
        exec(with(kCustomers) + QStringLiteral("insert into TKh (KhId, KhNum, KhName) select x, 'K' || (10000 + x), '客户' || x from ") +
             series(kCustomers));
        exec(with(kGoods) + QStringLiteral("insert into TSp (SpId, SpTm, SpNum, SpName) select x, '69' || (1000 + x), 'N' || x, "
                                           "'商品' || x from ") +
             series(kGoods));
        const QString day = pg ? QStringLiteral("TIMESTAMP '2026-03-01 08:00:00' + (x % 28) * INTERVAL '1 day' + (x % 3600) * "
                                                "INTERVAL '1 second'")
                               : QStringLiteral("'2026-03-' || printf('%02d', x % 28 + 1) || ' 08:' || "
                                                "printf('%02d', x % 60) || ':' || printf('%02d', x % 59)");
        for (const char* stem : {"Pfxsd", "Lsxsd"}) {
            const QString s = QString::fromLatin1(stem);
            exec(with(kHeaders) + QStringLiteral("insert into T%1 (%1Id, %1Num, %1KhId, %1CkId, %1YhfsId, %1YwyId, %1Date) "
                                                 "select x, 'D' || x, x % %2 + 1, 1, 1, 1, ")
                                      .arg(s)
                                      .arg(kCustomers) +
                 day + QStringLiteral(" from ") + series(kHeaders));
            exec(with(kLines) + QStringLiteral("insert into T%1Mx (%1MxId, %1Mx%1Id, %1MxSpId, %1MxSl, %1MxJe, %1MxCb, %1MxLr) "
                                               "select x, x % %2 + 1, (x + x / 1000) % %3 + 1, (x % 7) + 1.0, (x % 97) * 1.5, (x % 97) * 1.0, "
                                               "(x % 97) * 0.5 from ")
                                    .arg(s)
                                    .arg(kHeaders)
                                    .arg(kGoods) +
                 series(kLines));
        }
        sql.commit();
        testsupport::AnalyseMainDatabase();
    }
};

std::unique_ptr<Db> db;
// The customers with a line of goods 1 (nearly all of them), counted by the first query.
int resultRows = 0;

Db& dbFor(DbEngine e)
{
    if (!db || db->engine != e) {
        db.reset();
        resultRows = 0;
        db = std::make_unique<Db>(e);
    }
    return *db;
}

const QDateTime kA(QDate(2026, 3, 1), QTime(0, 0, 0));
const QDateTime kB(QDate(2026, 3, 31), QTime(23, 59, 59));

std::unique_ptr<ChosenGoodsRptFrame> readyForm()
{
    auto f = FormOf<ChosenGoodsRptFrame>("frmtj_PfLs_ZdsdZdspAkhHz");
    f->Ready();
    f->dtpDateA->SetValue(kA);
    f->dtpDateB->SetValue(kB);
    f->optFilter_0->click();
    if (!f->InitRowById_grdSp(1, 1)) qFatal("goods 1 not loaded");
    f->btnQry_Click();
    if (resultRows == 0) resultRows = f->grdView->Rows() - 1;
    if (resultRows < kCustomers / 2 || f->grdView->Rows() != resultRows + 1) qFatal("%d rows", f->grdView->Rows() - 1);
    return f;
}

void Report(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    auto f = readyForm();
    for (auto _ : state) {
        f->btnReset_Click();
        f->btnQry_Click();
        if (f->grdView->Rows() != resultRows + 1) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * 2 * kLines);
}

// The statement the form runs, read value by value.
void Bare(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    const QString sqlText = readyForm()->KeptSql();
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
    state.SetItemsProcessed(state.iterations() * 2 * kLines);
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MsgBoxResponder::Activate();
    gridservices::SetRightCheck([](const QString&) { return true; });
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        benchmark::RegisterBenchmark(("BM_ChosenPfLsByKh/" + en).c_str(), Report, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ChosenPfLsByKhBare/" + en).c_str(), Bare, e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    db.reset();
    testsupport::DropCreatedDatabases();
    return 0;
}
