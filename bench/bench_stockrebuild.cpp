// The stock rebuilt from the documents over 1,000,000 document lines of every
// stock-moving kind and 20,000 goods in 5 warehouses, after one period opening: the
// history stock (all rows, for "[总仓]" and for one warehouse; the form's query and grid)
// and the stock check (every tick, every goods item listed; the form's check and grid),
// against the same statements iterated value by value with plain QSqlQuery.  The history
// stock's two shapes (one grouped union, or one grouped join per column) are measured
// bare, side by side, so that the faster one stays.  Runs on SQLite and, when
// TVRN_TEST_PG names a server, on PostgreSQL.  Goal: at most 1.5 times.  A smoke run's
// data set holds 1,000 goods and 2,000 lines of each kind, every goods item on some.
#include "data/dal.h"
#include "data/globals.h"
#include "grids/gridservices.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "reports/stock/frmtj_Spkchc.h"
#include "reports/stock/stockforms.h"
#include "reports/stock/stockrebuild.h"
#include "benchsize.h"
#include "testsupport.h"
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {
// Has to stay free of the factor 7 and no larger than kLinesPerKind: the line fixture picks goods
// by (x * 7) % kGoods + 1, which reaches every goods item only under both conditions. At 20,000
// goods and 83,334 lines each item gets four or five lines of each kind.
const int kGoods = benchsize::Of(20000, 1000);
constexpr int kWarehouses = 5;
const int kLinesPerKind = benchsize::Of(83334, 2000);  // 12 line tables: 1,000,008 lines
constexpr int kLinesPerDoc = 10;

// Must name the same moment as the text in the TSzqc row below; the criteria of both reports start
// from it.
const QDateTime kOpening(QDate(2026, 1, 1), QTime(8, 0, 0));

// One engine's filled main database together with the program folder it runs in. The constructor
// also sets process-wide state (main connection, package note type, opening date), so only the
// fixture built last is in force.
struct Db {
    DbEngine engine;
    testsupport::ProgramFolder pf;
    explicit Db(DbEngine e) : engine(e)
    {
        QElapsedTimer timer;
        timer.start();
        testsupport::UseMainDatabase(e);
        testsupport::CreateCfgStore();
        penmSetting_PackageNoteType = 1;
        QSqlDatabase sql = GetMainConn()->Db();
        QSqlQuery q(sql);
        const bool pg = e == DbEngine::PostgreSQL;
        // Works as a pair with `with`: PostgreSQL needs no prefix and counts in generate_series,
        // while SQLite declares the recursive table n in the prefix and only names it here. On
        // SQLite the count given here is ignored, so both calls must get the same number.
        auto series = [&](int n) {
            return pg ? QStringLiteral("generate_series(1, %1) AS g(x)").arg(n) : QStringLiteral("n");
        };
        auto with = [&](int n) {
            return pg ? QString()
                      : QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM n WHERE x < %1) ").arg(n);
        };
        // A document's moment: spread over the year after the opening, minute by minute.
        auto date = [&](const char* x) {
            // Document x falls x minutes after 2 January. With 8,334 documents the last one is at
            // 18:54 on 7 January, so all lie after the opening and before the end date in
            // historyOf.
            return pg ? QStringLiteral("(timestamp '2026-01-02 00:00:00' + (%1 % 400000) * interval '1 minute')").arg(QLatin1String(x))
                      : QStringLiteral("datetime('2026-01-02 00:00:00', '+' || (%1 % 400000) || ' minutes')").arg(QLatin1String(x));
        };
        // A failing statement is printed and the fill goes on; the timed runs through the forms
        // then check the row count.
        auto run = [&](const QString& s) {
            if (!q.exec(s)) std::fprintf(stderr, "fixture: %s\n%s\n", qPrintable(q.lastError().text()), qPrintable(s));
        };
        sql.transaction();
        for (int c = 1; c <= kWarehouses; ++c)
            run(QStringLiteral("insert into TCk (CkId, CkNum, CkName) values (%1,'0%1','仓库%1')").arg(c));
        run(QStringLiteral("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values (1,0,'01','商品')"));
        run(with(kGoods) + QStringLiteral("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpGgxh, SpJldw, SpSplbId, "
                                          "SpVisible, SpKc, SpJe, SpCbj, SpJhj, SpPfj, SpLsj, SpKcMin, SpKcMax) "
                                          "select x, '01-' || x, '69' || x, 'N' || x, '商品' || x, '500ml*12', '瓶', 1, 1, "
                                          "0, 0, 9.2, 9.5, 12.5, 15, 0, 0 from ") +
            series(kGoods));
        // The opening: every goods item in two warehouses, and its total.
        run(QStringLiteral("insert into TSzqc (SzqcId, SzqcDate, SzqcLast, SzqcPreId) values (1, '2026-01-01 08:00:00', 1, 0)"));
        // Warehouse -2 stands for the total, so its 20 is the sum of the two tens. Each pass takes
        // its own block of ids: x + 20,000, x + 40,000 and x + 60,000 at full size.
        for (int c : {1, 2, -2})
            run(with(kGoods) + QStringLiteral("insert into TSzqcMx (SzqcMxId, SzqcMxSzqcId, SzqcMxCkId, SzqcMxSpId, SzqcMxSl) "
                                              "select x + %1, 1, %2, x, %3 from ")
                                   .arg((c < 0 ? 3 : c) * kGoods)
                                   .arg(c)
                                   .arg(c < 0 ? QStringLiteral("20.0") : QStringLiteral("10.0")) +
                series(kGoods));
        // Every line kind: kLinesPerKind lines, kLinesPerDoc to a document.
        const int docs = (kLinesPerKind + kLinesPerDoc - 1) / kLinesPerDoc;
        struct K {
            const char* stem;
            const char* headCols;  // beyond Id, Num, Date
            const char* headVals;  // %5: the number of goods
            const char* lineQty;
        };
        // The 5 in these expressions has to match kWarehouses. Dkd takes two neighbouring
        // warehouses that never coincide: document 3 goes from 4 to 5, document 4 from 5 to 1.
        // Spzzd and Spcld carry a goods item and a quantity in the header as well as in their
        // lines, and Pdhzd keeps its line quantity in Yksl.
        const K kinds[] = {
            {"Cgjhd", ", CgjhdCkId", ", x % 5 + 1", "Sl"},   {"Cgthd", ", CgthdCkId", ", x % 5 + 1", "Sl"},
            {"Pfxsd", ", PfxsdCkId", ", x % 5 + 1", "Sl"},   {"Pfthd", ", PfthdCkId", ", x % 5 + 1", "Sl"},
            {"Lsxsd", ", LsxsdCkId", ", x % 5 + 1", "Sl"},   {"Lsthd", ", LsthdCkId", ", x % 5 + 1", "Sl"},
            {"Qtjcd", ", QtjcdCkId", ", x % 5 + 1", "Sl"},   {"Qtccd", ", QtccdCkId", ", x % 5 + 1", "Sl"},
            {"Dkd", ", DkdOutCkId, DkdInCkId", ", x % 5 + 1, (x + 1) % 5 + 1", "Sl"},
            {"Spzzd", ", SpzzdCkId, SpzzdSpId, SpzzdSl", ", x % 5 + 1, x % %5 + 1, 2.0", "Sl"},
            {"Spcld", ", SpcldCkId, SpcldSpId, SpcldSl", ", x % 5 + 1, x % %5 + 1, 1.0", "Sl"},
            {"Pdhzd", ", PdhzdCkId", ", x % 5 + 1", "Yksl"},
        };
        for (const K& k : kinds) {
            const QString s = QString::fromLatin1(k.stem);
            // The %5 is filled in before the call because arg with several strings replaces in one
            // pass and does not look again inside the text it inserts.
            run(with(docs) + QStringLiteral("insert into T%1 (%1Id, %1Num, %1Date%2) select x, '%1-' || x, %3%4 from ")
                                 .arg(s, QLatin1String(k.headCols), date("x"),
                                      QString::fromLatin1(k.headVals).replace(QLatin1String("%5"), QString::number(kGoods))) +
                series(docs));
            run(with(kLinesPerKind) + QStringLiteral("insert into T%1Mx (%1MxId, %1Mx%1Id, %1MxSpId, %1Mx%2, %1MxIndex) "
                                                     "select x, (x - 1) / %3 + 1, (x * 7) % %4 + 1, x % 7 + 1.0, "
                                                     "(x - 1) % %3 + 1 from ")
                                          .arg(s, QLatin1String(k.lineQty))
                                          .arg(kLinesPerDoc)
                                          .arg(kGoods) +
                series(kLinesPerKind));
        }
        sql.commit();
        // Comes after the commit, so that the planner's statistics describe the filled tables.
        testsupport::AnalyseMainDatabase();
        pdatSzqcDate = kOpening;
        std::fprintf(stderr, "fixture on %s: %.1f s\n", qPrintable(testsupport::EngineName(e)), timer.elapsed() / 1000.0);
    }
};

// Released by main before the program's connections go.
std::unique_ptr<Db> db;

// The benchmark library may call a function several times to settle its iteration count, and many
// benchmarks share an engine, so the fixture is kept until another engine is asked for. The old
// one is released before the new one is built, because both set the same main connection and
// globals; a plain assignment would build the new one first.
Db& dbFor(DbEngine e)
{
    if (!db || db->engine != e) {
        db.reset();
        db = std::make_unique<Db>(e);
    }
    return *db;
}

// The bare work: the statement's rows, each value read.
long bareRows(const QString& sqlText)
{
    QSqlQuery q(GetMainConn()->Db());
    // Has to precede exec; it spares the driver from keeping rows already read.
    q.setForwardOnly(true);
    q.exec(sqlText);
    // The summed text lengths give the caller a result to hand to DoNotOptimize, so the reading
    // cannot be dropped.
    long cells = 0;
    const int n = q.record().count();
    while (q.next())
        for (int f = 0; f < n; ++f) cells += q.value(f).toString().size();
    return cells;
}

// HistoryBare searches the form's statement for the text built from these criteria, so they must
// agree with what historyForm sets up.
HistoryCriteria historyOf(long ck)
{
    HistoryCriteria c;
    c.szqcId = 1;
    c.from = kOpening;
    c.upTo = QDateTime(QDate(2027, 12, 31), QTime(23, 59, 59));
    c.ckId = ck;
    return c;
}

// A positive ck is chosen by the name the fixture gave the warehouse, such as 仓库3; for -2 the box
// is left as Ready set it.
std::unique_ptr<frmtj_Kcbb_Hglskc> historyForm(long ck)
{
    auto f = std::make_unique<frmtj_Kcbb_Hglskc>();
    f->Ready();
    f->optFilter_0->click();
    f->dtpDateEnd->SetValue(historyOf(ck).upTo);
    if (ck > 0) f->cboCk->SetListIndex(f->cboCk->findText(QStringLiteral("仓库%1").arg(ck)));
    return f;
}

void History(benchmark::State& state, DbEngine e, long ck)
{
    dbFor(e);
    auto f = historyForm(ck);
    // One query runs untimed, so first-use costs stay out of the figures; in the loop both the
    // reset and the query are timed.
    f->btnQry_Click();
    for (auto _ : state) {
        f->btnReset_Click();
        f->btnQry_Click();
        if (f->grdView->Rows() != kGoods + 1) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kGoods);
}

void HistoryBare(benchmark::State& state, DbEngine e, long ck, HistoryShape shape)
{
    dbFor(e);
    // The form's statement: the rebuild wrapped for the sort.
    auto f = historyForm(ck);
    f->btnQry_Click();
    QString text = f->KeptSql();
    // The other shape is swapped in inside the form's own wrapping, so the two differ in the
    // rebuild alone. The replacement needs an exact match: if the inner text is not found, the
    // statement stays as it was.
    if (shape != kHistoryShape) text.replace(HistoryStockSql(historyOf(ck)), HistoryStockSql(historyOf(ck), shape));
    for (auto _ : state) benchmark::DoNotOptimize(bareRows(text));
    state.SetItemsProcessed(state.iterations() * kGoods);
}

void Check(benchmark::State& state, DbEngine e, long ck)
{
    dbFor(e);
    frmtj_Spkchc f;
    // Goods with zero stock have to be listed too, or the row count would not reach kGoods + 1.
    // CheckBare asks for the same with isZero.
    f.chkKcIsZero->setChecked(true);
    if (ck > 0) f.cboCk->SetListIndex(f.cboCk->findText(QStringLiteral("仓库%1").arg(ck)));
    for (auto _ : state) {
        f.btnReset_Click();
        f.btnQry_Click();
        if (f.grdSp->Rows() != kGoods + 1) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kGoods);
}

void CheckBare(benchmark::State& state, DbEngine e, long ck)
{
    dbFor(e);
    StockCheckCriteria c;
    c.ckId = ck;
    c.isZero = true;
    c.opening = kOpening;
    // Built once outside the loop, so only running the statement and reading its values is timed.
    const QString text = StockCheckSql(c);
    for (auto _ : state) benchmark::DoNotOptimize(bareRows(text));
    state.SetItemsProcessed(state.iterations() * kGoods);
}
} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which is when Qt picks its platform plugin;
    // a value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MsgBoxResponder::Activate();
    // Grants every right asked for, so no grid function is held back for want of a user.
    gridservices::SetRightCheck([](const QString&) { return true; });
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        auto reg = [&](const std::string& name, auto fn, auto... args) {
            // The library keeps copies of the name, the engine and the arguments, which is needed
            // because the loop's variables are gone by the time the benchmarks run.
            benchmark::RegisterBenchmark((name + "/" + en).c_str(), fn, e, args...)->Unit(benchmark::kMillisecond);
        };
        reg("BM_HglskcAll", History, -2L);
        reg("BM_HglskcAllBare", HistoryBare, -2L, kHistoryShape);
        reg("BM_HglskcOneCk", History, 3L);
        reg("BM_HglskcOneCkBare", HistoryBare, 3L, kHistoryShape);
        // These four name their shape outright, so both are compared whatever kHistoryShape is set
        // to.
        reg("BM_HglskcAllUnionBare", HistoryBare, -2L, HistoryShape::GroupedUnion);
        reg("BM_HglskcAllJoinsBare", HistoryBare, -2L, HistoryShape::GroupedJoins);
        reg("BM_HglskcOneCkUnionBare", HistoryBare, 3L, HistoryShape::GroupedUnion);
        reg("BM_HglskcOneCkJoinsBare", HistoryBare, 3L, HistoryShape::GroupedJoins);
        reg("BM_SpkchcAll", Check, -2L);
        reg("BM_SpkchcAllBare", CheckBare, -2L);
        reg("BM_SpkchcOneCk", Check, 3L);
        reg("BM_SpkchcOneCkBare", CheckBare, 3L);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // As a namespace-scope object the fixture would otherwise live until after main returns, past
    // the application object and the dropping of its database.
    db.reset();
    testsupport::DropCreatedDatabases();
    return 0;
}
