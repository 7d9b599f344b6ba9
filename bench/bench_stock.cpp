// Posting a 200-line document's stock and goods totals in one transaction, as every
// document's save, edit and delete posts them (AddStockLines: the goods locked in one
// statement, the quantities added to their stock rows, the stored sums rounded, the
// goods totals written), against the set-based statements such a posting needs at the
// least (setbare: the goods locked, the stock rows added to in one UPDATE … FROM
// (VALUES …), their sums read and the totals written) run directly on QtSql.  Before
// timing, one posting of each on a fresh fixture must leave the same rows.  Runs on
// SQLite and, when TVRN_TEST_PG names a server, on PostgreSQL.  Goal: at most 2 times.
#include "data/dal.h"
#include "data/globals.h"
#include "records/tabledef.h"
#include "rules/stock.h"
#include "setbare.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {
constexpr int kLines = 200;
constexpr double kQty = -1.5;

// A main database of the engine with 200 goods items, each with its stock row in
// warehouse 1 (and 2) and its totals.
struct Db {
    testsupport::ProgramFolder pf;
    explicit Db(DbEngine e)
    {
        testsupport::UseMainDatabase(e);
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        Connection& c = *GetMainConn();
        MainTransaction t;
        for (int i = 1; i <= kLines; ++i) {
            c.Execute(QStringLiteral("INSERT INTO TSp (SpId, SpCbj, SpKc, SpJe) VALUES (?, 2.5, 0, 0)"), {i});
            AddSpkcSl(i, 1, 1000);  // every goods item already has its stock row
            AddSpkcSl(i, 2, 10);
            UpdateSpKcJe(i);
        }
        t.Commit();
    }
};

// The document's lines: every goods item out of warehouse 1.
std::vector<StockLine> documentLines()
{
    std::vector<StockLine> lines;
    for (int i = 1; i <= kLines; ++i) lines.push_back({i, 1, kQty});
    return lines;
}

void ourPosting(const std::vector<StockLine>& lines)
{
    MainTransaction t;
    AddStockLines(lines);
    t.Commit();
}

// The bare posting of the same lines.
class BarePosting {
public:
    BarePosting() : m_sql(GetMainConn()->Db()), m_goods(m_sql, kLines), m_stock(m_sql, kLines)
    {
        for (int i = 1; i <= kLines; ++i) {
            m_ids.push_back(i);
            m_moves.emplace_back(i, 1, kQty);
        }
    }
    void Run()
    {
        m_sql.transaction();
        const std::map<long, double> cbj = m_goods.Run(m_ids);
        m_stock.Run(m_moves, cbj, {setbare::Now(), pdblCurrentCzyId, qlonglong(plngPcNum)});
        m_sql.commit();
    }

private:
    QSqlDatabase m_sql;
    setbare::GoodsLock m_goods;
    setbare::StockPost m_stock;
    std::vector<long> m_ids;
    std::vector<std::tuple<long, long, double>> m_moves;
};

// Where one posting of ours and one of the bare, each on a fresh fixture, leave other
// rows: empty when they leave the same.
QString bareDiffers(DbEngine e)
{
    const QStringList tables{"TSp", "TSpkc"};
    QStringList ours, bare;
    {
        Db db(e);
        ourPosting(documentLines());
        ours = setbare::Dump(GetMainConn()->Db(), tables);
    }
    {
        Db db(e);
        try {
            BarePosting().Run();
        } catch (const std::exception& x) {
            GetMainConn()->Db().rollback();
            return QString::fromUtf8(x.what());
        }
        bare = setbare::Dump(GetMainConn()->Db(), tables);
    }
    return ours == bare ? QString() : setbare::FirstDifference(ours, bare);
}

void PostDocument(benchmark::State& state, DbEngine e)
{
    Db db(e);
    const std::vector<StockLine> lines = documentLines();
    for (auto _ : state) ourPosting(lines);
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BareStatements(benchmark::State& state, DbEngine e)
{
    const QString differs = bareDiffers(e);
    if (!differs.isEmpty()) {
        state.SkipWithError(differs.toStdString().c_str());
        return;
    }
    Db db(e);
    try {
        BarePosting bare;
        for (auto _ : state) bare.Run();
    } catch (const std::exception& x) {
        GetMainConn()->Db().rollback();
        state.SkipWithError(x.what());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        benchmark::RegisterBenchmark(("BM_PostDocument/" + en).c_str(), PostDocument, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BareStatements/" + en).c_str(), BareStatements, e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testsupport::DropCreatedDatabases();
    return 0;
}
