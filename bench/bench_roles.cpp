// Saving a role with every right ticked: the role dialog's save path (the role row
// through TJs_Addnew and one SetJsqx per node of the rights tree, the root included,
// in one transaction, yielding to the event loop after each node) against the same
// rows inserted with bare prepared statements on QtSql.  On SQLite always, on
// PostgreSQL when TVRN_TEST_PG names a server.  Prints the ratio per engine; the goal
// is at most 3.
#include "data/dal.h"
#include "data/functiontree.h"
#include "data/globals.h"
#include "master/frmyw_Js.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

struct Db {
    testsupport::ProgramFolder folder;
    explicit Db(DbEngine e)
    {
        testsupport::UseMainDatabase(e);
        RefreshTFunction();
    }
};
std::unique_ptr<Db> g_db;
DbEngine g_engine = DbEngine::None;
std::vector<JsqxNode> g_nodes;  // the root and every node of TFunction, all ticked

void use(DbEngine e)
{
    if (g_engine == e) return;
    g_db.reset();
    g_db = std::make_unique<Db>(e);
    g_engine = e;
    g_nodes.assign(1, JsqxNode{0, true});
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select FunctionId from TFunction order by FunctionId"));
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) g_nodes.push_back({long(rs->Fields(0).Lng()), true});
}

int g_role = 0;

void BM_SaveRole(benchmark::State& state, DbEngine engine)
{
    use(engine);
    const masterentry::EntryDef def = JsEntryDef(masterentry::EntryMode::New);
    for (auto _ : state) {
        masterentry::EntryValues v;
        v.SetText(QStringLiteral("txtNum"), QStringLiteral("R%1").arg(++g_role));
        v.SetText(QStringLiteral("txtName"), QStringLiteral("角色%1").arg(g_role));
        v.SetText(QStringLiteral("txtBz"), QString());
        masterentry::SaveEntry(def, v, 0, [](long id) {
            SaveJsqxNodes(id, g_nodes, [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        });
    }
    state.SetItemsProcessed(state.iterations() * qint64(g_nodes.size()));
}

void BM_BareInserts(benchmark::State& state, DbEngine engine)
{
    use(engine);
    QSqlDatabase db = GetMainConn()->Db();
    QSqlQuery role(db), right(db);
    role.prepare(QStringLiteral("INSERT INTO TJs (JsId,JsNum,JsName,JsBz,JsNDate,JsEDate,JsNCzyId,JsECzyId,JsNPcNum,"
                                "JsEPcNum,JsIdGene) VALUES (?,?,?,?,?,?,?,?,?,?,?)"));
    right.prepare(QStringLiteral("INSERT INTO TJsqx (JsqxJsId,JsqxFunctionId) VALUES (?,?)"));
    const QString now = QStringLiteral("2026-03-01 10:00:00");
    qlonglong gene = 5000000;  // clear of the writers' ids
    for (auto _ : state) {
        db.transaction();
        const qlonglong id = 100000000LL + ++gene;
        const QVariantList r{id, QStringLiteral("B%1").arg(gene), QStringLiteral("裸%1").arg(gene), QString(), now, now, 1, 1, 1, 1, gene};
        for (int k = 0; k < r.size(); ++k) role.bindValue(k, r[k]);
        role.exec();
        for (const JsqxNode& n : g_nodes) {
            right.bindValue(0, id);
            right.bindValue(1, qlonglong(n.functionId));
            right.exec();
        }
        db.commit();
    }
    state.SetItemsProcessed(state.iterations() * qint64(g_nodes.size()));
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perIteration;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.iterations > 0) perIteration[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};
} // namespace

int main(int argc, char** argv)
{
    // The save yields to the event loop as the dialog does, which needs the application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<DbEngine, std::string>> engines{{DbEngine::SQLite, "sqlite"}};
    if (testsupport::PgFromEnv()) engines.push_back({DbEngine::PostgreSQL, "postgresql"});
    for (const auto& [e, name] : engines) {
        benchmark::RegisterBenchmark(("BM_SaveRole/" + name).c_str(), BM_SaveRole, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BareInserts/" + name).c_str(), BM_BareInserts, e)->Unit(benchmark::kMillisecond);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [e, name] : engines) {
        const std::string w = "BM_SaveRole/" + name;
        const std::string b = "BM_BareInserts/" + name;
        if (reporter.perIteration.count(w) && reporter.perIteration.count(b) && reporter.perIteration[b] > 0)
            std::printf("ratio role save/bare (%s): %.2f (goal <= 3.00)\n", name.c_str(),
                        reporter.perIteration[w] / reporter.perIteration[b]);
    }
    g_db.reset();
    benchmark::Shutdown();
    std::fflush(stdout);
    std::exit(0);
}
