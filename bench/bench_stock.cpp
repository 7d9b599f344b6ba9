// Posting a 200-line document's stock and goods totals in one transaction:
// AddSpkcSl + UpdateSpKcJe per line, against the bare statements such a posting needs
// (add to the stock row, recompute the goods totals) run directly on QtSql.  Runs on
// SQLite and, when TVRN_TEST_PG names a server, on PostgreSQL.  Goal: at most 2 times.
#include "data/dal.h"
#include "data/globals.h"
#include "records/tabledef.h"
#include "rules/stock.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int kLines = 200;

// A main database of the engine with 200 goods items, each with its stock row in
// warehouse 1 (and 2).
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
        }
        t.Commit();
    }
};

void PostDocument(benchmark::State& state, DbEngine e)
{
    Db db(e);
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

void BareStatements(benchmark::State& state, DbEngine e)
{
    Db db(e);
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
