// Opening the header-defaults dialog of wholesale sales (its load: five combos filled
// from their master tables in name order, each preselected from the remembered
// choice) over 20,000 customers and 1,000 salesmen, against the bare work: the same
// five queries (id and name of every row, in name order) and five remembered-choice
// reads run with QSqlQuery, every value read.  On SQLite always, on PostgreSQL when TVRN_TEST_PG names a server.
// Prints the ratio dialog / bare per engine; the goal is at most 3.
#include "data/dal.h"
#include "data/globals.h"
#include "platform/recordset.h"
#include "rules/mrzsz.h"
#include "admin/frmsys_DefSetting.h"
#include "testsupport.h"
#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {
constexpr int kCustomers = 20000;
constexpr int kSalesmen = 1000;

void fill(QSqlDatabase db, const QString& table, const QString& stem, int rows)
{
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into %1 (%2Id, %2Num, %2Name) values (?, ?, ?)").arg(table, stem));
    for (int i = 1; i <= rows; ++i) {
        q.bindValue(0, i);
        q.bindValue(1, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
        // Names that do not come in id order, so that the sort has work to do.
        q.bindValue(2, stem + QStringLiteral("名称%1").arg((i * 7919) % rows, 6, 10, QLatin1Char('0')));
        q.exec();
    }
    db.commit();
}

struct Db {
    testsupport::ProgramFolder folder;
    explicit Db(DbEngine e)
    {
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(e);
        QSqlDatabase db = GetMainConn()->Db();
        fill(db, QStringLiteral("TKh"), QStringLiteral("Kh"), kCustomers);
        fill(db, QStringLiteral("TYwy"), QStringLiteral("Ywy"), kSalesmen);
        fill(db, QStringLiteral("TCk"), QStringLiteral("Ck"), 5);
        fill(db, QStringLiteral("TYhfs"), QStringLiteral("Yhfs"), 5);
        fill(db, QStringLiteral("TJsfs"), QStringLiteral("Jsfs"), 5);
        SaveMrzszIndex(QStringLiteral("cboPfxsdKh"), 12345);
        SaveMrzszIndex(QStringLiteral("cboPfxsdYwy"), 500);
        SaveMrzszIndex(QStringLiteral("cboPfxsdCk"), 3);
    }
};
std::unique_ptr<Db> g_db;
DbEngine g_engine = DbEngine::None;

void use(DbEngine e)
{
    if (g_engine == e) return;
    g_db.reset();
    g_db = std::make_unique<Db>(e);
    g_engine = e;
}

void openOnce()
{
    frmsys_DefSetting f;
    f.strUserFormName = QStringLiteral("frmyw_Pfxsd_New");
    f.Init();
    benchmark::DoNotOptimize(f.Frame());
}

void BM_OpenDefSetting(benchmark::State& state, DbEngine engine)
{
    use(engine);
    // The program's first window of a run loads fonts and the style once; that is not
    // the dialog's cost.
    openOnce();
    for (auto _ : state) openOnce();
}

void BM_BareQueries(benchmark::State& state, DbEngine engine)
{
    use(engine);
    QSqlDatabase main = GetMainConn()->Db();
    Connect2CfgDB();
    QSqlDatabase cfg = pcnnCfgDB->Db();
    const char* const fields[] = {"Kh", "Yhfs", "Jsfs", "Ywy", "Ck"};
    for (auto _ : state) {
        qlonglong sum = 0;
        for (const char* f : fields) {
            const QString s = QString::fromLatin1(f);
            QSqlQuery q(main);
            q.setForwardOnly(true);
            q.exec(QStringLiteral("select %1Id, %1Name from T%1 Order by %1Name").arg(s));
            const int id = q.record().indexOf(s + QStringLiteral("Id"));
            const int name = q.record().indexOf(s + QStringLiteral("Name"));
            while (q.next()) {
                sum += q.value(id).toLongLong();
                sum += q.value(name).toString().size();
            }
        }
        for (const char* f : fields) {
            QSqlQuery q(cfg);
            q.exec(QStringLiteral("select MrzszIndex from TMrzsz where MrzszName='cboPfxsd%1'").arg(QString::fromLatin1(f)));
            if (q.next()) sum += q.value(0).toLongLong();
        }
        benchmark::DoNotOptimize(sum);
    }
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<DbEngine, std::string>> engines{{DbEngine::SQLite, "sqlite"}};
    if (testsupport::PgFromEnv()) engines.push_back({DbEngine::PostgreSQL, "postgresql"});
    for (const auto& [e, name] : engines) {
        benchmark::RegisterBenchmark(("BM_OpenDefSetting/" + name).c_str(), BM_OpenDefSetting, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BareQueries/" + name).c_str(), BM_BareQueries, e)->Unit(benchmark::kMillisecond);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [e, name] : engines) {
        const std::string w = "BM_OpenDefSetting/" + name;
        const std::string b = "BM_BareQueries/" + name;
        if (reporter.perIteration.count(w) && reporter.perIteration.count(b) && reporter.perIteration[b] > 0)
            std::printf("ratio dialog/bare (%s): %.2f (goal <= 3.00)\n", name.c_str(), reporter.perIteration[w] / reporter.perIteration[b]);
    }
    g_db.reset();
    benchmark::Shutdown();
    std::fflush(stdout);
    std::exit(0);
}
