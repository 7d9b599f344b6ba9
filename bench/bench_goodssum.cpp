// The goods period summary of wholesale and retail sales together (frmtj_PfLs_ZdsdAspHz),
// all rows, over 1,000,000 sale lines (500,000 wholesale, 500,000 retail, ten to a
// header, all in one month) of 20,000 goods: through the form (btnQry_Click: the
// statement, the recordset, the totals and the grid) against the same statement
// iterated value by value with plain QSqlQuery.  Runs on SQLite and, when TVRN_TEST_PG
// names a server, on PostgreSQL.  Goal: at most 1.5 times.  A smoke run's data set
// holds 10,000 lines of each kind of 1,000 goods, every goods item on some.
#include "data/dal.h"
#include "data/globals.h"
#include "grids/gridservices.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "reports/goodssum/goodssumforms.h"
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
// Has to be a multiple of kLinesPerHeader and at least kGoods: with fewer lines some goods would
// have no sale, and the check for one grid row per goods item would fail. At full size each item
// gets 25 lines of each kind.
const int kLinesPerKind = benchsize::Of(500000, 10000);
constexpr int kLinesPerHeader = 10;
const int kGoods = benchsize::Of(20000, 1000);

struct Db {
    DbEngine engine;
    testsupport::ProgramFolder pf;
    // Fills the goods first, then headers and lines of both kinds of sale. A failing statement
    // ends the process, so nothing is measured on partial data.
    explicit Db(DbEngine e) : engine(e)
    {
        testsupport::UseMainDatabase(e);
        testsupport::CreateCfgStore();
        QSqlDatabase sql = GetMainConn()->Db();
        QSqlQuery q(sql);
        const bool pg = e == DbEngine::PostgreSQL;
        // One transaction, each table filled by one statement over a number series.
        sql.transaction();
        auto series = [pg](int n) { return numberseries::From(pg, n); };
        auto with = [pg](int n) { return numberseries::With(pg, n); };
        auto run = [&](const QString& s) {
            if (!q.exec(s)) qFatal("fixture: %s", qPrintable(q.lastError().text()));
        };
        // Adding 100000 keeps the codes equally long, C100001 to C120000 at full size, so their
        // text order is also their number order.
        run(with(kGoods) + QStringLiteral("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpJldw) select x, "
                                          "'C' || (100000 + x), '69' || (100000 + x), 'N' || x, '商品' || x, '个' from ") +
            series(kGoods));
        // The remainder by 28 keeps every sale between 1 and 28 March, inside the range kA to kB.
        const QString day = pg ? QStringLiteral("TIMESTAMP '2026-03-01 08:00:00' + (x % 28) * INTERVAL '1 day' + (x % 3600) * "
                                                "INTERVAL '1 second'")
                               : QStringLiteral("'2026-03-' || printf('%02d', x % 28 + 1) || ' 08:' || "
                                                "printf('%02d', x % 60) || ':' || printf('%02d', x % 59)");
        const int headers = kLinesPerKind / kLinesPerHeader;
        for (const char* stem : {"Pfxsd", "Lsxsd"}) {
            const QString s = QString::fromLatin1(stem);
            run(with(headers) + QStringLiteral("insert into T%1 (%1Id, %1Num, %1KhId, %1CkId, %1YhfsId, %1YwyId, %1Date) "
                                               "select x, 'D' || x, 1, 1, 1, 1, ")
                                    .arg(s) +
                day + QStringLiteral(" from ") + series(headers));
            run(with(kLinesPerKind) + QStringLiteral("insert into T%1Mx (%1MxId, %1Mx%1Id, %1MxSpId, %1MxSl, %1MxJe, %1MxCb, "
                                                     "%1MxLr) select x, (x - 1) / %2 + 1, x % %3 + 1, x % 7 + 1, "
                                                     "(x % 97) * 1.5, (x % 97) * 1.0, (x % 97) * 0.5 from ")
                                          .arg(s)
                                          .arg(kLinesPerHeader)
                                          .arg(kGoods) +
                series(kLinesPerKind));
        }
        sql.commit();
        testsupport::AnalyseMainDatabase();
    }
};

std::unique_ptr<Db> db;

// Gives the engine's fixture, replacing that of another engine. The reset before make_unique ends
// the old one before the new constructor runs.
Db& dbFor(DbEngine e)
{
    if (!db || db->engine != e) {
        db.reset();
        db = std::make_unique<Db>(e);
    }
    return *db;
}

const QDateTime kA(QDate(2026, 3, 1), QTime(0, 0, 0));
const QDateTime kB(QDate(2026, 3, 31), QTime(23, 59, 59));

// Opens the form, sets the month and runs the query once, outside the timing. That first run also
// checks the data: the grid counts its heading as a row, so kGoods + 1 rows are expected, and any
// other number ends the process.
std::unique_ptr<GoodsSumRptFrame> readyForm()
{
    auto f = FormOf<GoodsSumRptFrame>("frmtj_PfLs_ZdsdAspHz");
    f->Ready();
    f->dtpDateA->SetValue(kA);
    f->dtpDateB->SetValue(kB);
    f->optFilter_0->click();
    f->btnQry_Click();
    if (f->grdView->Rows() != kGoods + 1) qFatal("%d rows", f->grdView->Rows() - 1);
    return f;
}

void Report(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    auto f = readyForm();
    for (auto _ : state) {
        // The reset lies inside the timed loop, so its cost counts towards the form.
        f->btnReset_Click();
        f->btnQry_Click();
        if (f->grdView->Rows() != kGoods + 1) state.SkipWithError("wrong row count");
    }
    // Counts the sale lines summed up, 1,000,000 per iteration at full size, not the goods rows
    // shown.
    state.SetItemsProcessed(state.iterations() * 2 * kLinesPerKind);
}

// The statement the form runs, read value by value.
void Bare(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    // The form is a temporary that is gone after this line; its statement lives on in the QString.
    // The fixture must be in place before, as the form queries it.
    const QString sqlText = readyForm()->KeptSql();
    QSqlDatabase sql = GetMainConn()->Db();
    for (auto _ : state) {
        QSqlQuery q(sql);
        q.setForwardOnly(true);
        q.exec(sqlText);
        // Sums text lengths, so that every value is fetched and converted to text.
        long cells = 0;
        const int n = q.record().count();
        while (q.next())
            for (int i = 0; i < n; ++i) cells += q.value(i).toString().size();
        benchmark::DoNotOptimize(cells);
    }
    state.SetItemsProcessed(state.iterations() * 2 * kLinesPerKind);
}
} // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which picks its platform plugin on construction.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MsgBoxResponder::Activate();
    gridservices::SetRightCheck([](const QString&) { return true; });
    // Form and bare run of one engine are registered next to each other, so that both use the same
    // filled database.
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        benchmark::RegisterBenchmark(("BM_GoodsSumPfLs/" + en).c_str(), Report, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_GoodsSumPfLsBare/" + en).c_str(), Bare, e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The fixture is let go before the databases are dropped and while the QApplication still
    // exists.
    db.reset();
    testsupport::DropCreatedDatabases();
    return 0;
}
