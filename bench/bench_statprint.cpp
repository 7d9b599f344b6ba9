// The print data of a statistics report with 100,000 result rows (the wholesale sales
// of a period listed one per document): the builder copies the result the form shows
// and fills the parameter set, against running the report's query with a bare
// forward-only QSqlQuery that reads every value.  BM_StatPrintDataFromSql is the same
// builder for a caller that holds no result (it runs the query; no goal).  Runs on
// SQLite and, when TVRN_TEST_PG names a server, on PostgreSQL.  Goal: at most 1.5 times
// the bare query.
// Also the print data of a 1,000-line warehouse transfer (its header parameters, its
// lines with their goods) against its two queries read with a bare QSqlQuery.
// A smoke run's report holds 5,000 rows.
#include "data/dal.h"
#include "data/globals.h"
#include "printing/billprint/billprintkinds.h"
#include "printing/statbuild.h"
#include "records/doc_writers_stock.h"
#include "records/master_writers.h"
#include "dbfixture.h"
#include "testsupport.h"
#include "benchsize.h"
#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
// Seeds one database per engine with sales rows and one transfer, then times print-data builders
// and plain query loops over that same data. Every benchmark calls use() first, which makes the
// fixture for its engine or keeps the current one, so g_db and g_engine are shared state. Seeding
// stays outside the timed loops. Each iteration checks its row count, so a short or failed read is
// reported instead of passing as a fast one. main registers the benchmarks engine by engine and
// destroys the fixture before the databases are dropped.
const int kSales = benchsize::Of(100000, 5000);
const QString kSql = QStringLiteral(
    "select PfxsdNum, PfxsdDate, KhName, PfxsdJls, PfxsdSlh, PfxsdZje, PfxsdCbhj, PfxsdLrhj from TPfxsd inner join TKh on "
    "TPfxsd.PfxsdKhId=TKh.KhId order by PfxsdDate");

// The folder is the first member, so it exists before the constructor body opens a database and is
// destroyed after the other members.
struct Db {
    testsupport::ProgramFolder folder;
    explicit Db(DbEngine e)
    {
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(e);
        Connection& c = *GetMainConn();
        c.BeginTrans();
        c.Execute("insert into TCzy (CzyId, CzyNum, CzyName) values (1, '001', '系统管理员')");
        // Ids 1 to 500 match the 1 + x % 500 used for the sales below: x = 499 gives 500 and x =
        // 500 gives 1. Every sale therefore finds its customer, and the inner join in kSql returns
        // exactly kSales rows.
        for (int k = 1; k <= 500; ++k)
            c.Execute("insert into TKh (KhId, KhNum, KhName) values (?, ?, ?)",
                      {k, QString::number(k), QStringLiteral("客户") + QString::number(k)});
        const bool pg = e == DbEngine::PostgreSQL;
        // Both engines supply a row source with a column named x, running from 1 to kSales, so one
        // SELECT list serves both.
        const QString rows = pg ? QStringLiteral("generate_series(1, %1) AS g(x)").arg(kSales) : QStringLiteral("n");
        const QString with = pg ? QString()
                                : QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM n WHERE x < %1) ")
                                      .arg(kSales);
        // Sales lie 17 minutes apart, so no two share a date and the order of kSql is unambiguous.
        // Row 100,000 is 1,700,000 minutes, about 1,180 days, after the start, in March 2023,
        // inside the period the report arguments give.
        const QString date = pg ? QStringLiteral("TIMESTAMP '2020-01-01 08:00:00' + x * INTERVAL '17 minutes'")
                                : QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', '2020-01-01 08:00:00', '+' || (x * 17) || ' minutes')");
        // The date expression goes in twice, for PfxsdDate and PfxsdJsqx. PfxsdZje varies with x %
        // 7, from 120.5 to 126.5.
        c.Execute(with +
                  QStringLiteral("INSERT INTO TPfxsd (PfxsdId, PfxsdNum, PfxsdShdz, PfxsdKhId, PfxsdCkId, PfxsdYhfsId, PfxsdJsfsId, "
                                 "PfxsdDate, PfxsdJsqx, PfxsdYwyid, PfxsdBz, PfxsdJsbz, PfxsdJls, PfxsdSlh, PfxsdJeh, PfxsdQtfy, "
                                 "PfxsdZje, PfxsdYs, PfxsdQs, PfxsdCbhj, PfxsdLrhj, PfxsdZlr, PfxsdECzyId) SELECT 1000000000000 + x, "
                                 "'XS' || x, '', 1 + x % 500, 1, 1, 1, ") +
                  date + u',' + date +
                  QStringLiteral(", 1, '', '', 3, 12, 120.5, 0, 120.5 + x % 7, 0, 120.5, 80, 40.5, 40.5, 1 FROM ") + rows);
        c.CommitTrans();
        pdblCurrentCzyId = 1;
        // The transfer: 1,000 lines of 1,000 goods between two warehouses.
        testsupport::Saved([&] {
            const long ywy = TYwy_Addnew("Y1", "张三", "137", "深圳", "", 0);
            const long out = TCk_Addnew("01", "总仓", ""), in = TCk_Addnew("02", "门店仓", "");
            // The two closing arguments agree with the lines added below: 1,000 lines of quantity
            // 1 make a total of 1,000.
            dkdId = TDkd_Addnew("DK-1", out, in, QDateTime(QDate(2026, 12, 1), QTime(9, 0)), ywy, "", kLines, kLines);
            for (int i = 1; i <= kLines; ++i) {
                const long sp = TSp_Addnew("01", QString::number(690000 + i), QStringLiteral("SP-%1").arg(i),
                                           QStringLiteral("商品%1").arg(i), "", "", "个", 0, 5, 5, 5, 5, 5, 3, 8, 2.5, "", 0, true);
                TDkdMx_Addnew(dkdId, sp, 1, "", "1个", i, "1个", "1个=1个");
            }
        });
    }
    static constexpr int kLines = 1000;
    double dkdId = 0;
};
std::unique_ptr<Db> g_db;
DbEngine g_engine = DbEngine::None;

// The library may call a benchmark function several times while it settles the iteration count;
// the early return keeps those calls from seeding again. The reset comes first because assigning
// the new fixture directly would build it while the old one was still alive.
void use(DbEngine e)
{
    if (g_engine == e) return;
    g_db.reset();
    g_db = std::make_unique<Db>(e);
    g_engine = e;
}

void statPrintData(benchmark::State& state, DbEngine e, bool shown)
{
    use(e);
    const TjBuilder* b = FindTjBuilder(QStringLiteral("PrintPfLsZdsdTj"));
    TjPrintArgs a;
    a.datBegin = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    a.datEnd = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59));
    a.strShowNote = QStringLiteral("所有行");
    a.strSortNote = QStringLiteral("日期");
    a.strOrderNote = QStringLiteral("升序");
    // The totals are just figures to print, not sums of the seeded rows; 4345678.5 is 12345678.5
    // less 8000000. Only the row count is checked below.
    a.lngJls = kSales;
    a.dblJehj = 12345678.5;
    a.dblCbhj = 8000000;
    a.dblLrhj = 4345678.5;
    a.strSql = kSql;
    a.enmTjBill = enmTjBill_Pfxsd;
    a.enmTjKind = enmTjKind_Llywls;
    // The result the form shows, loaded when it ran its query.
    if (shown) a.rsShown = GetRecordSetFromMainDB(kSql);
    for (auto _ : state) {
        auto d = BuildTjPrintData(*b, a);
        if (!d || d->mx->RecordCount() != kSales) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(d);
    }
    state.SetItemsProcessed(state.iterations() * kSales);
}

void BM_StatPrintData(benchmark::State& state, DbEngine e) { statPrintData(state, e, true); }
void BM_StatPrintDataFromSql(benchmark::State& state, DbEngine e) { statPrintData(state, e, false); }

void BM_StatPrintQueryBare(benchmark::State& state, DbEngine e)
{
    use(e);
    QSqlDatabase db = GetMainConn()->Db();
    for (auto _ : state) {
        QSqlQuery q(db);
        // Has to be set before exec; it spares the driver from caching rows for backward moves.
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        q.exec(kSql);
        // Taken once per query, since record() builds a description of the columns on each call.
        // kSql has 8 columns, so a full run reads 800,000 values.
        const int n = q.record().count();
        int rows = 0;
        while (q.next()) {
            for (int i = 0; i < n; ++i) {
                QVariant v = q.value(i);
                benchmark::DoNotOptimize(v);
            }
            ++rows;
        }
        // A failed exec also ends here: next() returns false at once and rows stays 0.
        if (rows != kSales) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kSales);
}
void BM_TransferPrintData(benchmark::State& state, DbEngine e)
{
    use(e);
    const BillPrintKind* k = FindBillPrintKind(QStringLiteral("Dkd"));
    for (auto _ : state) {
        auto d = BuildBillPrintData(*k, g_db->dkdId);
        if (!d || d->mx->RecordCount() != Db::kLines) state.SkipWithError("wrong line count");
        benchmark::DoNotOptimize(d);
    }
    state.SetItemsProcessed(state.iterations() * Db::kLines);
}

void BM_TransferPrintBare(benchmark::State& state, DbEngine e)
{
    use(e);
    const BillPrintKind* k = FindBillPrintKind(QStringLiteral("Dkd"));
    // The SQL text is made before the loop, so only running the statements and reading their rows
    // is timed.
    const QString head = BillHeaderSql(*k, g_db->dkdId), lines = BillDetailSql(*k, g_db->dkdId, 0);
    QSqlDatabase db = GetMainConn()->Db();
    for (auto _ : state) {
        int rows = 0;
        for (const QString& sql : {head, lines}) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
            q.exec(sql);
            const int n = q.record().count();
            while (q.next()) {
                for (int i = 0; i < n; ++i) {
                    QVariant v = q.value(i);
                    benchmark::DoNotOptimize(v);
                }
                ++rows;
            }
        }
        // One header row plus 1,000 lines: 1,001 rows over the two queries.
        if (rows != Db::kLines + 1) state.SkipWithError("wrong line count");
    }
    // Counts the lines without the header row, as BM_TransferPrintData does, so the two item rates
    // compare directly.
    state.SetItemsProcessed(state.iterations() * Db::kLines);
}
} // namespace

int main(int argc, char** argv)
{
    // Must precede the QApplication, which picks its platform plugin when constructed. A value
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Registering all of one engine's benchmarks together lets them share a fixture; alternating
    // engines would make use() seed again at each switch.
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        benchmark::RegisterBenchmark(("BM_StatPrintQueryBare/" + en).c_str(), BM_StatPrintQueryBare, e)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_StatPrintData/" + en).c_str(), BM_StatPrintData, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_StatPrintDataFromSql/" + en).c_str(), BM_StatPrintDataFromSql, e)
            ->Unit(benchmark::kMillisecond);
        // About 10 ms an iteration: a second of them each, so one busy moment of the
        // machine is not the whole figure.
        benchmark::RegisterBenchmark(("BM_TransferPrintBare/" + en).c_str(), BM_TransferPrintBare, e)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(benchsize::Seconds(1.0));
        benchmark::RegisterBenchmark(("BM_TransferPrintData/" + en).c_str(), BM_TransferPrintData, e)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(benchsize::Seconds(1.0));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Done here, not left to static destruction, so the fixture goes while the QApplication still
    // exists and before its databases are dropped.
    g_db.reset();
    testsupport::DropCreatedDatabases();
    return 0;
}
