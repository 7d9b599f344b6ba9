// Posting a 200-line document's stock and goods totals in one transaction on SQLite:
// AddSpkcSl + UpdateSpKcJe per line, against the bare statements such a posting needs
// (add to the stock row, recompute the goods totals) run directly on QtSql.
#include "data/dal.h"
#include "data/globals.h"
#include "records/tabledef.h"
#include "rules/stock.h"
#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int kLines = 200;

struct Db {
    QTemporaryDir dir;
    Db()
    {
        InitGlobals(dir.path() + QStringLiteral("/"));
        plngArchitecture = 0;
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        QDir().mkpath(QFileInfo(pstrMainMdbFilePath).path());
        {
            Connection c;
            ConnectionSettings cs;
            cs.database = pstrMainMdbFilePath;
            c.Open(cs);
        }
        Connection& c = *GetMainConn();
        std::vector<TableDef> tables = StockTableDefs();
        if (!FindMainTable(QStringLiteral("TSp")))
            tables.push_back(StdTable(QStringLiteral("TSp"), false,
                                      {{QStringLiteral("SpCbj"), ColType::Double, {}},
                                       {QStringLiteral("SpKc"), ColType::Double, {}},
                                       {QStringLiteral("SpJe"), ColType::Double, {}}}));
        else
            CreateTables(c, MasterTableDefs());
        CreateTables(c, tables);
        c.BeginTrans();
        for (int i = 1; i <= kLines; ++i) {
            c.Execute(QStringLiteral("INSERT INTO TSp (SpId, SpCbj, SpKc, SpJe) VALUES (?, 2.5, 0, 0)"), {i});
            AddSpkcSl(i, 1, 1000);  // every goods item already has its stock row
            AddSpkcSl(i, 2, 10);
        }
        c.CommitTrans();
    }
    ~Db() { ReleaseGlobals(); }
};

void BM_PostDocument(benchmark::State& state)
{
    Db db;
    for (auto _ : state) {
        MainTransaction t;
        for (int i = 1; i <= kLines; ++i) {
            AddSpkcSl(i, 1, -1.5);
            UpdateSpKcJe(i, -1.5);
        }
        t.Commit();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_BareStatements(benchmark::State& state)
{
    Db db;
    QSqlDatabase sql = GetMainConn()->Db();
    QSqlQuery post(sql), totals(sql);
    post.prepare(QStringLiteral("UPDATE TSpkc SET SpkcSl=SpkcSl+?, SpkcEDate=?, SpkcECzyId=?, SpkcEPcNum=? WHERE SpkcSpId=? AND SpkcCkId=?"));
    totals.prepare(QStringLiteral("UPDATE TSp SET SpKc=(SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=?), "
                                  "SpJe=SpCbj*(SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=?) WHERE SpId=?"));
    const QString now = QStringLiteral("2024-01-01 00:00:00");
    for (auto _ : state) {
        sql.transaction();
        for (int i = 1; i <= kLines; ++i) {
            post.addBindValue(-1.5);
            post.addBindValue(now);
            post.addBindValue(1);
            post.addBindValue(1);
            post.addBindValue(i);
            post.addBindValue(1);
            post.exec();
            totals.addBindValue(i);
            totals.addBindValue(i);
            totals.addBindValue(i);
            totals.exec();
        }
        sql.commit();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
} // namespace

BENCHMARK(BM_PostDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareStatements)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
