// Two lists a clerk waits on while filling an order, on large data.
//  - The stock movement journal of one goods item (about 10,000 movements) among
//    1,000,008 movement lines of every stock-moving kind (12 line tables, 100 goods, 5
//    warehouses, a year after one opening), for "[总仓]" and for one warehouse: through
//    the window's query (btnQry_Click: the statement, the recordset, the grid and the
//    running balance) against the same statement iterated value by value.
//  - The goods sold together with one goods item (on every 20th document) over
//    1,000,000 sale lines (500,000 wholesale and 500,000 retail, 5 to a document, 1,000
//    goods), both kinds counted together: the window's query read through the program's
//    recordset against the same statement read with plain QSqlQuery.
// The fixtures are built set-wise in one transaction, outside the timed loops.  Runs on
// SQLite and, when TVRN_TEST_PG names a server, on PostgreSQL.  Goal: at most 3 times.
// A smoke run's data set holds 2,000 movement lines of each kind and 10,000 sale lines
// of each kind, on the same goods.
#include "data/dal.h"
#include "data/globals.h"
#include "grids/gridservices.h"
#include "platform/msgbox.h"
#include "platform/recordset.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/orderstock/selltogether.h"
#include "reports/stock/stockjournal.h"
#include "benchsize.h"
#include "testsupport.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {
// The journal's data.
constexpr int kJournalGoods = 100;      // goods 1 holds one line in a hundred: ~10,000
constexpr int kWarehouses = 5;
const int kLinesPerKind = benchsize::Of(83334, 2000);  // 12 line tables: 1,000,008 lines
constexpr int kLinesPerDoc = 10;
// The sales' data (goods ids above the journal's).
constexpr int kSaleGoods = 1000;
constexpr int kSaleGoodsBase = 1000;    // sale goods ids 1001 .. 2000
const int kSaleLines = benchsize::Of(500000, 10000);  // per kind
const int kSaleHeaders = kSaleLines / 5;                 // per kind
constexpr long kChosenSale = kSaleGoodsBase + 1;

const QDateTime kOpening(QDate(2026, 1, 1), QTime(8, 0, 0));

struct Db {
    DbEngine engine;
    testsupport::ProgramFolder pf;
    explicit Db(DbEngine e) : engine(e)
    {
        QElapsedTimer timer;
        timer.start();
        testsupport::UseMainDatabase(e);
        testsupport::CreateCfgStore();
        QSqlDatabase sql = GetMainConn()->Db();
        QSqlQuery q(sql);
        const bool pg = e == DbEngine::PostgreSQL;
        // A bigint series: the sale goods' hash multiplies past 32 bits.
        auto series = [&](int n) {
            return pg ? QStringLiteral("generate_series(1::bigint, %1) AS g(x)").arg(n) : QStringLiteral("n");
        };
        auto with = [&](int n) {
            return pg ? QString()
                      : QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM n WHERE x < %1) ").arg(n);
        };
        auto date = [&](const char* x) {
            return pg ? QStringLiteral("(timestamp '2026-01-02 00:00:00' + (%1 % 400000) * interval '1 minute')").arg(QLatin1String(x))
                      : QStringLiteral("datetime('2026-01-02 00:00:00', '+' || (%1 % 400000) || ' minutes')").arg(QLatin1String(x));
        };
        auto run = [&](const QString& s) {
            if (!q.exec(s)) qFatal("fixture: %s\n%s", qPrintable(q.lastError().text()), qPrintable(s));
        };
        sql.transaction();
        for (int c = 1; c <= kWarehouses; ++c)
            run(QStringLiteral("insert into TCk (CkId, CkNum, CkName) values (%1,'0%1','仓库%1')").arg(c));
        run(QStringLiteral("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values (1,0,'01','商品')"));
        run(with(kSaleGoodsBase + kSaleGoods) +
            QStringLiteral("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpGgxh, SpJldw, SpSplbId, SpVisible, SpKc, SpJe, "
                           "SpCbj, SpJhj, SpPfj, SpLsj, SpKcMin, SpKcMax) select x, '01-' || x, '69' || x, 'N' || x, '商品' || x, "
                           "'500ml*12', '瓶', 1, 1, 0, 0, 9.2, 9.5, 12.5, 15, 0, 0 from ") +
            series(kSaleGoodsBase + kSaleGoods));

        // The journal: an opening of the goods in two warehouses (and its total rows),
        // then every line kind, kLinesPerDoc lines to a document.  The warehouse goes by the
        // document id and its tenth, so that goods 1's documents (every tenth) reach all five.
        run(QStringLiteral("insert into TSzqc (SzqcId, SzqcDate, SzqcLast, SzqcPreId) values (1, '2026-01-01 08:00:00', 1, 0)"));
        for (int c : {1, 2, -2})
            run(with(kJournalGoods) + QStringLiteral("insert into TSzqcMx (SzqcMxId, SzqcMxSzqcId, SzqcMxCkId, SzqcMxSpId, SzqcMxSl) "
                                                     "select x + %1, 1, %2, x, %3 from ")
                                          .arg((c < 0 ? 3 : c) * kJournalGoods)
                                          .arg(c)
                                          .arg(c < 0 ? QStringLiteral("20.0") : QStringLiteral("10.0")) +
                series(kJournalGoods));
        const int docs = (kLinesPerKind + kLinesPerDoc - 1) / kLinesPerDoc;
        struct K {
            const char* stem;
            const char* headCols;  // beyond Id, Num, Date
            const char* headVals;
            const char* lineQty;
        };
        const K kinds[] = {
            {"Cgjhd", ", CgjhdCkId", ", (x + x / 10) % 5 + 1", "Sl"},   {"Cgthd", ", CgthdCkId", ", (x + x / 10) % 5 + 1", "Sl"},
            {"Pfxsd", ", PfxsdCkId", ", (x + x / 10) % 5 + 1", "Sl"},   {"Pfthd", ", PfthdCkId", ", (x + x / 10) % 5 + 1", "Sl"},
            {"Lsxsd", ", LsxsdCkId", ", (x + x / 10) % 5 + 1", "Sl"},   {"Lsthd", ", LsthdCkId", ", (x + x / 10) % 5 + 1", "Sl"},
            {"Qtjcd", ", QtjcdCkId", ", (x + x / 10) % 5 + 1", "Sl"},   {"Qtccd", ", QtccdCkId", ", (x + x / 10) % 5 + 1", "Sl"},
            {"Dkd", ", DkdOutCkId, DkdInCkId", ", (x + x / 10) % 5 + 1, (x + x / 10 + 1) % 5 + 1", "Sl"},
            {"Spzzd", ", SpzzdCkId, SpzzdSpId, SpzzdSl", ", (x + x / 10) % 5 + 1, x % 100 + 1, 2.0", "Sl"},
            {"Spcld", ", SpcldCkId, SpcldSpId, SpcldSl", ", (x + x / 10) % 5 + 1, x % 100 + 1, 1.0", "Sl"},
            {"Pdhzd", ", PdhzdCkId", ", (x + x / 10) % 5 + 1", "Yksl"},
        };
        for (const K& k : kinds) {
            const QString s = QString::fromLatin1(k.stem);
            run(with(docs) + QStringLiteral("insert into T%1 (%1Id, %1Num, %1Date%2) select x, '%1-' || x, %3%4 from ")
                                 .arg(s, QLatin1String(k.headCols), date("x"), QLatin1String(k.headVals)) +
                series(docs));
            run(with(kLinesPerKind) + QStringLiteral("insert into T%1Mx (%1MxId, %1Mx%1Id, %1MxSpId, %1Mx%2, %1MxIndex) "
                                                     "select x, (x - 1) / %3 + 1, (x * 7) % %4 + 1, x % 7 + 1.0, "
                                                     "(x - 1) % %3 + 1 from ")
                                          .arg(s, QLatin1String(k.lineQty))
                                          .arg(kLinesPerDoc)
                                          .arg(kJournalGoods) +
                series(kLinesPerKind));
        }

        // The sales: ids above the journal's documents, 5 lines to a document; the chosen
        // goods item is the first line of every 20th document, the others spread by a hash.
        const int base = docs + 1, lineBase = kLinesPerKind + 1;
        for (const char* stem : {"Pfxsd", "Lsxsd"}) {
            const QString s = QString::fromLatin1(stem);
            run(with(kSaleHeaders) + QStringLiteral("insert into T%1 (%1Id, %1Num, %1KhId, %1CkId, %1YhfsId, %1YwyId, %1Date) "
                                                    "select x + %2, 'S' || x, 1, 1, 1, 1, %3 from ")
                                         .arg(s)
                                         .arg(base)
                                         .arg(date("x")) +
                series(kSaleHeaders));
            run(with(kSaleLines) + QStringLiteral("insert into T%1Mx (%1MxId, %1Mx%1Id, %1MxSpId, %1MxSl, %1MxIndex) "
                                                  "select x + %2, (x - 1) / 5 + %3, case when x % 100 = 1 then %4 "
                                                  "else (x * 48271) % 2147483647 % %5 + %6 end, 1.0, (x - 1) % 5 + 1 from ")
                                       .arg(s)
                                       .arg(lineBase)
                                       .arg(base)
                                       .arg(kChosenSale)
                                       .arg(kSaleGoods - 1)
                                       .arg(kChosenSale + 1) +
                series(kSaleLines));
        }
        sql.commit();
        if (pg) run(QStringLiteral("ANALYZE"));
        pdatSzqcDate = kOpening;
        std::fprintf(stderr, "fixture on %s: %.1f s\n", qPrintable(testsupport::EngineName(e)), timer.elapsed() / 1000.0);
    }
};

// Released by main before the program's connections go.
std::unique_ptr<Db> db;

Db& dbFor(DbEngine e)
{
    if (!db || db->engine != e) {
        db.reset();
        db = std::make_unique<Db>(e);
    }
    return *db;
}

// The bare work: the statement's rows, each value read.
long bareRows(const QString& sqlText, long* rows = nullptr)
{
    QSqlQuery q(GetMainConn()->Db());
    q.setForwardOnly(true);
    q.exec(sqlText);
    long cells = 0, n = 0;
    const int fields = q.record().count();
    for (; q.next(); ++n)
        for (int f = 0; f < fields; ++f) cells += q.value(f).toString().size();
    if (rows) *rows = n;
    return cells;
}

std::unique_ptr<frmpop_SpkcLsz> journalForm(long ck)
{
    auto f = std::make_unique<frmpop_SpkcLsz>();
    f->mlngSpId = 1;
    f->mlngCkId = ck;
    f->Init();
    if (!f->InResultState()) qFatal("the journal did not run");
    return f;
}

void Journal(benchmark::State& state, DbEngine e, long ck)
{
    dbFor(e);
    auto f = journalForm(ck);
    const int rows = f->grdView->Rows();
    std::fprintf(stderr, "journal ck %ld: %d rows\n", ck, rows - f->grdView->FixedRows());
    for (auto _ : state) {
        f->btnReset_Click();
        f->btnQry_Click();
        if (f->grdView->Rows() != rows) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * (rows - 1));
}

void JournalBare(benchmark::State& state, DbEngine e, long ck)
{
    dbFor(e);
    const QString text = StockJournalSql(1, ck);
    long rows = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bareRows(text, &rows));
    state.SetItemsProcessed(state.iterations() * rows);
}

const SellTogetherFilter kEveryRow{};

void SellTogether(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    const QString text = SellTogetherSql(SellTogetherKinds::Both, kChosenSale, kEveryRow);
    long rows = 0;
    bareRows(text, &rows);
    std::fprintf(stderr, "sold together: %ld rows\n", rows);
    for (auto _ : state) {
        RecordsetPtr rs = GetRecordSetFromMainDB(SellTogetherSql(SellTogetherKinds::Both, kChosenSale, kEveryRow));
        if (!rs || rs->RecordCount() != rows) {
            state.SkipWithError("wrong row count");
            break;
        }
        long cells = 0;
        const int n = rs->FieldCount();
        for (; !rs->EOF_(); rs->MoveNext())
            for (int i = 0; i < n; ++i) cells += rs->FieldText(i).size();
        benchmark::DoNotOptimize(cells);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void SellTogetherBare(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    const QString text = SellTogetherSql(SellTogetherKinds::Both, kChosenSale, kEveryRow);
    long rows = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bareRows(text, &rows));
    state.SetItemsProcessed(state.iterations() * rows);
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
        auto reg = [&](const std::string& name, auto fn, auto... args) {
            benchmark::RegisterBenchmark((name + "/" + en).c_str(), fn, e, args...)->Unit(benchmark::kMillisecond);
        };
        reg("BM_SpkcLszAll", Journal, -2L);
        reg("BM_SpkcLszAllBare", JournalBare, -2L);
        reg("BM_SpkcLszOneCk", Journal, 3L);
        reg("BM_SpkcLszOneCkBare", JournalBare, 3L);
        reg("BM_SellTogether", SellTogether);
        reg("BM_SellTogetherBare", SellTogetherBare);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    db.reset();
    testsupport::DropCreatedDatabases();
    return 0;
}
