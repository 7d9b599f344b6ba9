// Saving a 200-line wholesale sale through the record writers (TPfxsd_Addnew and
// TPfxsdMx_Addnew per line, in one transaction), and through the writers the saves use
// (WriteDocHeader and WriteDocLine over a draft), against the same rows inserted with
// bare prepared statements on QtSql (ids from a counter, the same columns and values).
// On SQLite always, on PostgreSQL when TVRN_TEST_PG names a server.  Prints the ratios
// writers / bare per engine; the goal is at most 1.5.
#include "data/dal.h"
#include "data/globals.h"
#include "records/doc_writers_sales.h"
#include "records/docdraft.h"
#include "records/dockinds.h"
#include "records/tabledef.h"
#include "records/writer.h"
#include "testsupport.h"
#include "benchsize.h"
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <map>
#include <memory>

namespace {
constexpr int kLines = 200;

// One program folder and one main database per engine, made on first use.
struct Db {
    testsupport::ProgramFolder folder;
    explicit Db(DbEngine e) { testsupport::UseMainDatabase(e); }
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

const QDateTime kDay(QDate(2026, 3, 1), QTime(0, 0));

void BM_Writers(benchmark::State& state, DbEngine engine)
{
    use(engine);
    for (auto _ : state) {
        MainTransaction t;
        const double head = TPfxsd_Addnew("P1", "", 1, 1, 1, 1, kDay, kDay, 1, "", "", kLines, kLines, kLines * 2.5, 0,
                                          kLines * 2.5, kLines * 2.0, kLines * 0.5, kLines * 0.5);
        for (int i = 1; i <= kLines; ++i)
            TPfxsdMx_Addnew(head, i, 2.5, 1, 2.5, 2.0, 2.0, 0.5, QStringLiteral("个"), QString(), i, QString(), QString());
        t.Commit();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The same sale as a form's draft hands it to the save.
DocDraft saleDraft()
{
    DocDraft d;
    d.header = {{"Num", "P1"},   {"Shdz", ""},          {"KhId", 1},   {"CkId", 1},           {"YhfsId", 1},
                {"JsfsId", 1},   {"Date", kDay},        {"Jsqx", kDay}, {"Ywyid", 1},         {"Bz", ""},
                {"Jsbz", ""},    {"Jls", kLines},       {"Slh", double(kLines)}, {"Jeh", kLines * 2.5}, {"Qtfy", 0.0},
                {"Zje", kLines * 2.5}, {"Cbhj", kLines * 2.0}, {"Lrhj", kLines * 0.5}, {"Zlr", kLines * 0.5}};
    for (int i = 1; i <= kLines; ++i) {
        DocDraftLine l;
        l.cells = {{"SpId", QString::number(i)}, {"PfxsdMxPfj", "2.5"}, {"PfxsdMxSl", "1"}, {"PfxsdMxJe", "2.5"},
                   {"PfxsdMxCbj", "2"}, {"PfxsdMxCb", "2"}, {"PfxsdMxLr", "0.5"}, {"PfxsdMxPackage", QStringLiteral("个")},
                   {"PfxsdMxPackageNote", ""}, {"PfxsdMxPackageLeftNote", ""}, {"PfxsdMxPackageRightNote", ""}};
        d.lines.push_back(l);
    }
    return d;
}

void BM_DraftWriters(benchmark::State& state, DbEngine engine)
{
    use(engine);
    const DocKind& kind = *FindDocKind(QStringLiteral("Pfxsd"));
    const DocDraft d = saleDraft();
    for (auto _ : state) {
        MainTransaction t;
        // As the saves write them: both tables' sequences in one read, every line in
        // one statement.
        ReadSequences({kind.HeadTable(), QString::fromLatin1(kind.lineTable)});
        const double head = WriteDocHeader(kind, d);
        std::vector<DocPlacedLine> lines;
        for (int i = 0; i < kLines; ++i) lines.push_back({&d.lines[size_t(i)], i + 1});
        WriteDocLines(kind, head, lines);
        t.Commit();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The bare paths count their own ids, after every row stored so far and clear of the
// writers' (which stay far below), so that each run, and each bare benchmark after
// the other, inserts rows rather than timing a refused statement.
qlonglong firstGene(QSqlDatabase& db, const char* stem)
{
    QSqlQuery q(db);
    const QString s = QString::fromLatin1(stem);
    q.exec(QStringLiteral("SELECT MAX(") + s + QStringLiteral("IdGene) FROM T") + s);
    const qlonglong stored = q.next() ? q.value(0).toLongLong() : 0;
    return std::max<qlonglong>(stored, 1000000);
}

void BM_BareStatements(benchmark::State& state, DbEngine engine)
{
    use(engine);
    QSqlDatabase db = GetMainConn()->Db();
    const QString audit = QStringLiteral("NDate,%1EDate,%1NCzyId,%1ECzyId,%1NPcNum,%1EPcNum,%1IdGene");
    QSqlQuery head(db), line(db);
    head.prepare(QStringLiteral("INSERT INTO TPfxsd (PfxsdId,PfxsdNum,PfxsdShdz,PfxsdKhId,PfxsdCkId,PfxsdYhfsId,PfxsdJsfsId,"
                                "PfxsdDate,PfxsdJsqx,PfxsdYwyid,PfxsdBz,PfxsdJsbz,PfxsdJls,PfxsdSlh,PfxsdJeh,PfxsdQtfy,"
                                "PfxsdZje,PfxsdYs,PfxsdQs,PfxsdCbhj,PfxsdLrhj,PfxsdZlr,Pfxsd") +
                 audit.arg(QStringLiteral("Pfxsd")) + QStringLiteral(") VALUES (") +
                 QStringLiteral("?,").repeated(28) + QStringLiteral("?)"));
    line.prepare(QStringLiteral("INSERT INTO TPfxsdMx (PfxsdMxId,PfxsdMxPfxsdId,PfxsdMxSpId,PfxsdMxPfj,PfxsdMxSl,PfxsdMxJe,"
                                "PfxsdMxCbj,PfxsdMxCb,PfxsdMxLr,PfxsdMxPackage,PfxsdMxPackageNote,PfxsdMxPackageLeftNote,"
                                "PfxsdMxPackageRightNote,PfxsdMxIndex,PfxsdMx") +
                 audit.arg(QStringLiteral("PfxsdMx")) + QStringLiteral(") VALUES (") +
                 QStringLiteral("?,").repeated(20) + QStringLiteral("?)"));
    const QString now = QStringLiteral("2026-03-01 10:00:00");
    const QString day = QStringLiteral("2026-03-01 00:00:00");
    qlonglong headGene = firstGene(db, "Pfxsd"), lineGene = firstGene(db, "PfxsdMx");
    for (auto _ : state) {
        db.transaction();
        const qlonglong headId = 1000000000000LL + ++headGene;
        const QVariantList h{headId, "P1", "", 1, 1, 1, 1, day, day, 1, "", "", kLines, kLines, kLines * 2.5, 0,
                             kLines * 2.5, 0, kLines * 2.5, kLines * 2.0, kLines * 0.5, kLines * 0.5,
                             now, now, 1, 1, 1, 1, headGene};
        for (int k = 0; k < h.size(); ++k) head.bindValue(k, h[k]);
        if (!head.exec()) { state.SkipWithError(("bare header refused: " + head.lastError().text()).toStdString().c_str()); db.rollback(); break; }
        for (int i = 1; i <= kLines; ++i) {
            const QVariantList v{1000000000000LL + ++lineGene, headId, i, 2.5, 1, 2.5, 2.0, 2.0, 0.5,
                                 QStringLiteral("个"), "", "", "", i, now, now, 1, 1, 1, 1, lineGene};
            for (int k = 0; k < v.size(); ++k) line.bindValue(k, v[k]);
            if (!line.exec()) { state.SkipWithError(("bare line refused: " + line.lastError().text()).toStdString().c_str()); db.rollback(); break; }
        }
        db.commit();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The bare work of a set-based save: the header and then the lines in multi-row
// statements, each prepared once.
void BM_BareLines(benchmark::State& state, DbEngine engine)
{
    use(engine);
    QSqlDatabase db = GetMainConn()->Db();
    const QString audit = QStringLiteral("NDate,%1EDate,%1NCzyId,%1ECzyId,%1NPcNum,%1EPcNum,%1IdGene");
    QSqlQuery head(db), many(db);
    head.prepare(QStringLiteral("INSERT INTO TPfxsd (PfxsdId,PfxsdNum,PfxsdShdz,PfxsdKhId,PfxsdCkId,PfxsdYhfsId,PfxsdJsfsId,"
                                "PfxsdDate,PfxsdJsqx,PfxsdYwyid,PfxsdBz,PfxsdJsbz,PfxsdJls,PfxsdSlh,PfxsdJeh,PfxsdQtfy,"
                                "PfxsdZje,PfxsdYs,PfxsdQs,PfxsdCbhj,PfxsdLrhj,PfxsdZlr,Pfxsd") +
                 audit.arg(QStringLiteral("Pfxsd")) + QStringLiteral(") VALUES (") +
                 QStringLiteral("?,").repeated(28) + QStringLiteral("?)"));
    // As many rows to a statement as the engine's limit on bound values lets the
    // writers put in one: on SQLite a few short statements bind faster than one of
    // thousands of values, on PostgreSQL one statement saves the round trips.
    constexpr int kWidth = 21;
    const int chunk = std::min<int>(kLines, int(RowsPerStatement(engine, kWidth)));
    auto rowsSql = [](int n) {
        QString rows;
        for (int i = 0; i < n; ++i) rows += (i ? QStringLiteral(",(") : QStringLiteral("(")) + QStringLiteral("?,").repeated(kWidth - 1) + QStringLiteral("?)");
        return rows;
    };
    const QString lhead = QStringLiteral("INSERT INTO TPfxsdMx (PfxsdMxId,PfxsdMxPfxsdId,PfxsdMxSpId,PfxsdMxPfj,PfxsdMxSl,PfxsdMxJe,"
                                "PfxsdMxCbj,PfxsdMxCb,PfxsdMxLr,PfxsdMxPackage,PfxsdMxPackageNote,PfxsdMxPackageLeftNote,"
                                "PfxsdMxPackageRightNote,PfxsdMxIndex,PfxsdMx") +
                 audit.arg(QStringLiteral("PfxsdMx")) + QStringLiteral(") VALUES ");
    many.prepare(lhead + rowsSql(chunk));
    QSqlQuery rest(db);  // the last, shorter statement
    if (kLines % chunk) rest.prepare(lhead + rowsSql(kLines % chunk));
    const QString now = QStringLiteral("2026-03-01 10:00:00");
    const QString day = QStringLiteral("2026-03-01 00:00:00");
    qlonglong headGene = firstGene(db, "Pfxsd"), lineGene = firstGene(db, "PfxsdMx");
    for (auto _ : state) {
        db.transaction();
        const qlonglong headId = 1000000000000LL + ++headGene;
        const QVariantList h{headId, "P1", "", 1, 1, 1, 1, day, day, 1, "", "", kLines, kLines, kLines * 2.5, 0,
                             kLines * 2.5, 0, kLines * 2.5, kLines * 2.0, kLines * 0.5, kLines * 0.5,
                             now, now, 1, 1, 1, 1, headGene};
        for (int k = 0; k < h.size(); ++k) head.bindValue(k, h[k]);
        if (!head.exec()) { state.SkipWithError(("bare header refused: " + head.lastError().text()).toStdString().c_str()); db.rollback(); break; }
        bool ok = true;
        for (int from = 1; from <= kLines; from += chunk) {
            const int n = std::min(chunk, kLines - from + 1);
            QSqlQuery& lines = n == chunk ? many : rest;
            int at = 0;
            for (int i = from; i < from + n; ++i) {
                const QVariantList v{1000000000000LL + ++lineGene, headId, i, 2.5, 1, 2.5, 2.0, 2.0, 0.5,
                                     QStringLiteral("个"), "", "", "", i, now, now, 1, 1, 1, 1, lineGene};
                for (int k = 0; k < v.size(); ++k) lines.bindValue(at++, v[k]);
            }
            ok = ok && lines.exec() && lines.numRowsAffected() == n;
        }
        if (!ok) { state.SkipWithError("bare lines refused"); db.rollback(); break; }
        db.commit();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// Keeps each run's time per iteration, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perIteration;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.iterations > 0) perIteration[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<DbEngine, std::string>> engines{{DbEngine::SQLite, "sqlite"}};
    if (testsupport::PgFromEnv()) engines.push_back({DbEngine::PostgreSQL, "postgresql"});
    for (const auto& [e, name] : engines) {
        // A save's time on SQLite is mostly its commit's wait for the disk, which a busy
        // machine spreads widely: a second of saves each, and each pair timed one right
        // after the other.
        benchmark::RegisterBenchmark(("BM_Writers/" + name).c_str(), BM_Writers, e)->Unit(benchmark::kMillisecond)->MinTime(benchsize::Seconds(1.0));
        benchmark::RegisterBenchmark(("BM_BareStatements/" + name).c_str(), BM_BareStatements, e)->Unit(benchmark::kMillisecond)->MinTime(benchsize::Seconds(1.0));
        benchmark::RegisterBenchmark(("BM_DraftWriters/" + name).c_str(), BM_DraftWriters, e)->Unit(benchmark::kMillisecond)->MinTime(benchsize::Seconds(1.0));
        benchmark::RegisterBenchmark(("BM_BareLines/" + name).c_str(), BM_BareLines, e)->Unit(benchmark::kMillisecond)->MinTime(benchsize::Seconds(1.0));
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [e, name] : engines) {
        for (const char* ours : {"BM_Writers", "BM_DraftWriters"}) {
            // The draft writers write as the saves do, set-based: their bare work is too.
            const std::string b = std::string(ours == std::string("BM_Writers") ? "BM_BareStatements/" : "BM_BareLines/") + name;
            const std::string w = ours + ("/" + name);
            if (reporter.perIteration.count(w) && reporter.perIteration.count(b) && reporter.perIteration[b] > 0)
                std::printf("ratio %s/bare (%s): %.2f (goal <= 1.50)\n", ours, name.c_str(),
                            reporter.perIteration[w] / reporter.perIteration[b]);
        }
    }
    g_db.reset();
    benchmark::Shutdown();
    std::fflush(stdout);
    // The PostgreSQL databases made for the run are dropped by an exit handler that
    // still needs the application object: leave before it is destroyed.
    std::exit(0);
}
