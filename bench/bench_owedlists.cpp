// Filling the receivables list of the query page (LoadPfxsdJqyjsList: the six-join
// query through the recordset, the rounded total, the grid fill, the row colours and
// the date texts) from 100,000 open wholesale sales with their master rows, against
// the same query iterated with a plain forward-only QSqlQuery that reads every value
// and sums the open amounts.  On SQLite always, on PostgreSQL when TVRN_TEST_PG names
// a server.  Goal: the list costs at most 3 times the plain read.  A smoke run's list
// holds 5,000 sales.
#include "data/dal.h"
#include "data/globals.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "shell/owedlists.h"
#include "shell/querypage.h"
#include "benchsize.h"
#include "testsupport.h"
#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
// Both the number of sales inserted and the row count each benchmark demands, so the fixture must
// not hold a sale that the list's query leaves out.
const int kSales = benchsize::Of(100000, 5000);

// Builds the data in its constructor: one row in each small master table, 500 customers, then all
// sales in a single INSERT ... SELECT, everything in one transaction. The sales refer to the
// master rows by the fixed id 1, so those ids must stay in step with the constants in the SELECT.
struct Db {
    testsupport::ProgramFolder folder;
    explicit Db(DbEngine e)
    {
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(e);
        Connection& c = *GetMainConn();
        c.BeginTrans();
        c.Execute("insert into TCk (CkId, CkNum, CkName) values (1, '01', '总仓')");
        c.Execute("insert into TYwy (YwyId, YwyNum, YwyName) values (1, '01', '张业务')");
        c.Execute("insert into TCzy (CzyId, CzyNum, CzyName) values (1, '001', '系统管理员')");
        c.Execute("insert into TYhfs (YhfsId, YhfsNum, YhfsName) values (1, '01', '送货上门')");
        c.Execute("insert into TJsfs (JsfsId, JsfsNum, JsfsName) values (1, '01', '月结')");
        // Sale x belongs to customer 1 + x % 500: sale 499 goes to customer 500, sale 500 to
        // customer 1. The ids 1 to 500 made here therefore cover every sale.
        for (int k = 1; k <= 500; ++k)
            c.Execute("insert into TKh (KhId, KhNum, KhName) values (?, ?, ?)",
                      {k, QString::number(k), QStringLiteral("客户") + QString::number(k)});
        const bool pg = e == DbEngine::PostgreSQL;
        // Either engine supplies the numbers 1 to kSales in a column called x, so one SELECT text
        // serves both.
        const QString rows = pg ? QStringLiteral("generate_series(1, %1) AS g(x)").arg(kSales)
                                : QStringLiteral("n");
        const QString with = pg ? QString()
                                : QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM n WHERE x < %1) ")
                                      .arg(kSales);
        // Sales lie 17 minutes apart: sale 100,000 comes 1,700,000 minutes after the start, on
        // 2023-03-26 at 21:20. In SQLite || binds tighter than *, hence the brackets around the
        // product.
        const QString date = pg ? QStringLiteral("TIMESTAMP '2020-01-01 08:00:00' + x * INTERVAL '17 minutes'")
                                : QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', '2020-01-01 08:00:00', '+' || (x * 17) || ' minutes')");
        // The open amount is the total less the 20 paid, and never zero: sale 8 has 121.5 in total
        // and 101.5 open. The same date expression fills both PfxsdDate and PfxsdJsqx.
        c.Execute(with +
                  QStringLiteral("INSERT INTO TPfxsd (PfxsdId, PfxsdNum, PfxsdShdz, PfxsdKhId, PfxsdCkId, PfxsdYhfsId, PfxsdJsfsId, "
                                 "PfxsdDate, PfxsdJsqx, PfxsdYwyid, PfxsdBz, PfxsdJsbz, PfxsdJls, PfxsdSlh, PfxsdJeh, PfxsdQtfy, "
                                 "PfxsdZje, PfxsdYs, PfxsdQs, PfxsdECzyId) SELECT 1000000000000 + x, 'XS' || x, '城东路' || x, "
                                 "1 + x % 500, 1, 1, 1, ") +
                  date + u',' + date +
                  QStringLiteral(", 1, '', '月底结清', 3, 12, 120.5, 0, 120.5 + x % 7, 20, 100.5 + x % 7, 1 FROM ") + rows);
        c.CommitTrans();
        // BM_PlainQuery derives its cut-off from this global, so it has to be set before the query
        // text is built.
        pintPfxsdJqyjsDays = 10;
    }
};
std::unique_ptr<Db> g_db;
DbEngine g_engine = DbEngine::None;

// Keeps the fixture while the engine stays the same. The old one is released first, because
// make_unique alone would build the new one while the old still existed.
void use(DbEngine e)
{
    if (g_engine == e) return;
    g_db.reset();
    g_db = std::make_unique<Db>(e);
    g_engine = e;
}

void BM_LoadPfxsdJqyjsList(benchmark::State& state, DbEngine e)
{
    use(e);
    QWidget host;
    host.setObjectName(QStringLiteral("frmxt_Main"));
    // Built once outside the timed loop, so later iterations refill a grid that already holds
    // rows; the count check would catch rows being appended.
    auto* page = new QryPage(QStringLiteral("frmxt_Main"), &host);
    for (auto _ : state) {
        LoadPfxsdJqyjsList(*page->grdYs, *page->txtQsJls, *page->txtQshj);
        if (page->grdYs->Rows() - page->grdYs->FixedRows() != kSales) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kSales);
}

void BM_PlainQuery(benchmark::State& state, DbEngine e)
{
    use(e);
    // The text is made once, so building it is not part of the measured time.
    const QString sql = OwedListSql(PfxsdOwedList(), OwedListCutOff(pintPfxsdJqyjsDays));
    QSqlDatabase db = GetMainConn()->Db();
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        q.exec(sql);
        const int n = q.record().count();
        // PostgreSQL folds unquoted column names to lower case.
        const int open = q.record().indexOf(e == DbEngine::PostgreSQL ? QStringLiteral("pfxsdqs") : QStringLiteral("PfxsdQs"));
        int rows = 0;
        double total = 0;
        while (q.next()) {
            for (int i = 0; i < n; ++i) {
                QVariant v = q.value(i);
                // Keeps the compiler from dropping reads whose values are otherwise unused.
                benchmark::DoNotOptimize(v);
            }
            total += q.value(open).toDouble();
            ++rows;
        }
        benchmark::DoNotOptimize(total);
        if (rows != kSales) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kSales);
}
} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication picks its platform plugin; a value already in the
    // environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        // Registering both benchmarks engine by engine lets them share one fixture, as use()
        // rebuilds only when the engine changes.
        benchmark::RegisterBenchmark(("BM_PlainQuery/" + en).c_str(), BM_PlainQuery, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_LoadPfxsdJqyjsList/" + en).c_str(), BM_LoadPfxsdJqyjsList, e)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The fixture goes before the databases it filled are dropped, and while the application
    // object still exists.
    g_db.reset();
    testsupport::DropCreatedDatabases();
    return 0;
}
