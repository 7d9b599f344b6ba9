// The goods-line list of wholesale sales over 1,000,000 lines of one month (100,000
// sales of ten lines, 1,000 customers, 2,000 goods): "前" 1,000 by "金额" descending,
// through the form (btnQry_Click: the statement, the recordset, the totals, the grid,
// the pictures and the dates) against the same statement iterated value by value with
// plain QSqlQuery.  Runs on SQLite and, when TVRN_TEST_PG names a server, on PostgreSQL.
// Goal: at most 1.5 times.  A smoke run's data set holds 20,000 lines, the first
// thousand still few of many.
#include "data/dal.h"
#include "data/globals.h"
#include "grids/gridservices.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "reports/lists/listforms.h"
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
// Keep this a multiple of kPerSale, or the last lines would name a sale that has no header.
const int kLines = benchsize::Of(1000000, 20000);
constexpr int kPerSale = 10;
constexpr int kCustomers = 1000;
constexpr int kGoods = 2000;
constexpr int kTop = 1000;

// The filled main database of one engine. The program folder is a member, so it exists before the
// constructor body opens the database in it.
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
        // The two helpers go in pairs around a statement: the text from with() in front, the one
        // from series() as the source of x, both for the same count.
        auto series = [pg](int n) { return numberseries::From(pg, n); };
        auto with = [pg](int n) { return numberseries::With(pg, n); };
        // A failed insert ends the program, so nothing is timed on half a data set.
        auto run = [&q](const QString& s) {
            if (!q.exec(s)) qFatal("fixture: %s", qPrintable(q.lastError().text()));
        };
        run(with(kCustomers) + QStringLiteral("insert into TKh (KhId, KhNum, KhName) select x, 'K' || (10000 + x), '客户' || x from ") +
            series(kCustomers));
        run(with(kGoods) + QStringLiteral("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpJldw, SpCbj) select x, "
                                          "'C' || (x % 50), '69' || (100000 + x), 'N' || x, '商品' || x, '个', 2.5 from ") +
            series(kGoods));
        // Both forms give the same day for the same x: 30 falls on 3 March, as 30 % 28 is 2. Only
        // the times of day differ. Days run from 1 to 28, inside the period the form asks for, and
        // the zero padding keeps SQLite's text dates in date order.
        const QString day = pg ? QStringLiteral("TIMESTAMP '2026-03-01 08:00:00' + (x % 28) * INTERVAL '1 day' + (x % 3600) * "
                                                "INTERVAL '1 second'")
                               : QStringLiteral("'2026-03-' || printf('%02d', x % 28 + 1) || ' 08:' || "
                                                "printf('%02d', x % 60) || ':' || printf('%02d', x % 59)");
        const int sales = kLines / kPerSale;
        // The day expression is joined on after arg() has run, which keeps its own percent signs
        // out of the substitution. Customer ids come out as 1 to 1,000, the ids inserted above.
        run(with(sales) + QStringLiteral("insert into TPfxsd (PfxsdId, PfxsdNum, PfxsdKhId, PfxsdCkId, PfxsdYwyId, PfxsdDate, "
                                         "PfxsdZje, PfxsdCbhj, PfxsdZlr) select x, 'D' || x, x % %1 + 1, 1, 1, ")
                              .arg(kCustomers) +
            day + QStringLiteral(", 10.0, 5.0, 5.0 from ") + series(sales));
        // Amounts spread so that the first thousand by amount are few of many.
        run(with(kLines) + QStringLiteral("insert into TPfxsdMx (PfxsdMxId, PfxsdMxPfxsdId, PfxsdMxSpId, PfxsdMxPfj, PfxsdMxSl, "
                                          "PfxsdMxJe, PfxsdMxCbj, PfxsdMxCb, PfxsdMxLr) select x, (x - 1) / %1 + 1, x % %2 + 1, "
                                          "(x % 997) * 0.5, 1 + x % 7, (x % 997) * 0.5 * (1 + x % 7) + x * 0.000001, 2.5, "
                                          "2.5 * (1 + x % 7), (x % 997) * 0.5 * (1 + x % 7) - 2.5 * (1 + x % 7) from ")
                               .arg(kPerSale)
                               .arg(kGoods) +
            series(kLines));
        sql.commit();
        // Runs after the commit, when all rows are in place.
        testsupport::AnalyseMainDatabase();
    }
};

// Holds one engine's data at a time; main releases it while the application object still lives.
std::unique_ptr<Db> db;

Db& dbFor(DbEngine e)
{
    // The old fixture goes before the new one is built; assigning the result of make_unique alone
    // would build the second while the first still held its folder and database.
    if (!db || db->engine != e) {
        db.reset();
        db = std::make_unique<Db>(e);
    }
    return *db;
}

const QDateTime kA(QDate(2026, 3, 1), QTime(0, 0, 0));
const QDateTime kB(QDate(2026, 3, 31), QTime(23, 59, 59));

// Returns a form that has already run its query once, outside the timing. Report repeats that
// query, and Bare takes the statement from the form.
std::unique_ptr<PeriodListRptFrame> readyForm()
{
    auto f = FormOf<PeriodListRptFrame>("frmtj_Pfxsd_ZdsdLlspmx");
    f->Ready();
    f->dtpDateA->SetValue(kA);
    f->dtpDateB->SetValue(kB);
    f->optFilter_1->click();
    f->txtTopRows->SetValue(kTop);
    f->cboSort->SetListIndex(f->cboSort->findText(QStringLiteral("金额")));
    f->cboOrder->SetListIndex(0);
    f->btnQry_Click();
    // The grid counts its heading as a row, so a full list has 1,001.
    if (f->grdView->Rows() != kTop + 1) qFatal("%d rows", f->grdView->Rows() - 1);
    return f;
}

// Times the form's whole path. The criteria are set once, in readyForm, and the row check on each
// run shows that they still hold after the reset.
void Report(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    auto f = readyForm();
    for (auto _ : state) {
        // The reset is part of the measured time.
        f->btnReset_Click();
        f->btnQry_Click();
        if (f->grdView->Rows() != kTop + 1) state.SkipWithError("wrong row count");
    }
    // Counts the lines in the table, not the thousand listed; Bare uses the same figure, so the
    // two rates compare.
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The statement the form runs, read value by value.
void Bare(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    // The form is a temporary and is gone after this line; the text is kept as a copy.
    const QString sqlText = readyForm()->KeptSql();
    QSqlDatabase sql = GetMainConn()->Db();
    for (auto _ : state) {
        QSqlQuery q(sql);
        // Has to be set before exec; it lets the driver pass rows on without keeping them for
        // scrolling back.
        q.setForwardOnly(true);
        q.exec(sqlText);
        long cells = 0;
        const int n = q.record().count();
        while (q.next())
            for (int i = 0; i < n; ++i) cells += q.value(i).toString().size();
        // Keeps the compiler from dropping the reads, whose sum is used nowhere else.
        benchmark::DoNotOptimize(cells);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Set up before any form opens, as nobody is there to answer a message box.
    MsgBoxResponder::Activate();
    // Grants every right asked for, so the result does not depend on a user's rights.
    gridservices::SetRightCheck([](const QString&) { return true; });
    // Both benchmarks of one engine are registered together, so in registration order dbFor fills
    // each database once; alternating engines would rebuild it at every change.
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        benchmark::RegisterBenchmark(("BM_LineListTop1000/" + en).c_str(), Report, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_LineListTop1000Bare/" + en).c_str(), Bare, e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The fixture must let go of its database before the created databases are dropped.
    db.reset();
    testsupport::DropCreatedDatabases();
    return 0;
}
