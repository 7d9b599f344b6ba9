// An assembly by a 50-part recipe: the recipe read as part lines (RecipeLines: the
// recipe joined with its goods, the parts' packages in one read, each part's package texts) and the save of that
// assembly through the document engine (number check, header and 50 line writers, the
// whole goods in and 50 parts out by the kind's legs, one transaction), each against
// the bare statements that work needs, run directly on QtSql.  Runs on SQLite and, when
// TVRN_TEST_PG names a server, on PostgreSQL.  Goal: at most 3 times.
#include "data/dal.h"
#include "data/globals.h"
#include "documents/engine/docsave.h"
#include "documents/recipe/recipe.h"
#include "documents/spzzd/spzzd_row.h"
#include "platform/conv.h"
#include "rules/stock.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {
constexpr int kParts = 50;
constexpr int kWhole = 1000;

// The whole goods 1000 and its 50 parts 1..50 in stock in warehouse 1, each part with
// two visible packages.
struct Db {
    testsupport::ProgramFolder pf;
    explicit Db(DbEngine e)
    {
        testsupport::UseMainDatabase(e);
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        penmSetting_PackageNoteType = 1;
        Connection& c = *GetMainConn();
        MainTransaction t;
        // The warehouse the documents name: a save refuses one that is not there.
        c.Execute(QStringLiteral("INSERT INTO TCk (CkId, CkName) VALUES (1, 'C')"));
        c.Execute(QStringLiteral("INSERT INTO TSp (SpId, SpName, SpJldw, SpCbj, SpKc, SpJe) VALUES (?, 'W', 'x', 40, 0, 0)"), {kWhole});
        for (int i = 1; i <= kParts; ++i) {
            c.Execute(QStringLiteral("INSERT INTO TSp (SpId, SpName, SpJldw, SpCbj, SpKc, SpJe) VALUES (?, 'P', 'x', 0.5, 0, 0)"), {i});
            c.Execute(QStringLiteral("INSERT INTO TSpComponent (SpComponentId, SpComponentZjspId, SpComponentLjspId, SpComponentSl) "
                                     "VALUES (?, ?, ?, 1.5)"),
                      {i, kWhole, i});
            for (int p = 0; p < 2; ++p)
                c.Execute(QStringLiteral("INSERT INTO TSpPackage (SpPackageId, SpPackageSpId, SpPackageName, SpPackageRate, SpPackageVisible) "
                                         "VALUES (?, ?, ?, ?, 1)"),
                          {i * 10 + p, i, p ? QStringLiteral("箱") : QStringLiteral("盒"), p ? 24 : 6});
            AddSpkcSl(i, 1, 100000);
        }
        AddSpkcSl(kWhole, 1, 0);
        t.Commit();
    }
};

void Recipe(benchmark::State& state, DbEngine e)
{
    Db db(e);
    for (auto _ : state) {
        const std::vector<RecipeLine> lines = RecipeLines(kWhole, 4);
        if (lines.size() != size_t(kParts)) state.SkipWithError("the recipe was not read");
    }
    state.SetItemsProcessed(state.iterations() * kParts);
}

void RecipeBare(benchmark::State& state, DbEngine e)
{
    Db db(e);
    QSqlDatabase sql = GetMainConn()->Db();
    QSqlQuery recipe(sql), packages(sql);
    recipe.prepare(QStringLiteral("select TSpComponent.SpComponentLjspId, TSpComponent.SpComponentSl, TSp.SpId, TSp.SpName, TSp.SpJldw, "
                                  "TSp.SpCbj from TSpComponent left join TSp on TSpComponent.SpComponentLjspId=TSp.SpId "
                                  "where TSpComponent.SpComponentZjspId=? order by TSpComponent.SpComponentId"));
    QString in;
    for (int i = 1; i <= kParts; ++i) in += (i > 1 ? QStringLiteral(",") : QString()) + QString::number(i);
    packages.prepare(QStringLiteral("select SpPackageSpId, SpPackageId, SpPackageName, SpPackageRate from TSpPackage where SpPackageRate > 1 "
                                    "and SpPackageVisible=1 and SpPackageSpId in (") + in + QStringLiteral(") order by SpPackageSpId, SpPackageRate desc, SpPackageId"));
    for (auto _ : state) {
        recipe.addBindValue(kWhole);
        recipe.exec();
        std::vector<std::pair<qlonglong, double>> parts;
        while (recipe.next()) parts.emplace_back(recipe.value(0).toLongLong(), recipe.value(1).toDouble() * 4);
        packages.exec();
        double rest = 0;
        while (packages.next()) rest += packages.value(3).toDouble();
        for (const auto& [sp, sl] : parts) rest -= sl;
        benchmark::DoNotOptimize(rest);
    }
    state.SetItemsProcessed(state.iterations() * kParts);
}

DocDraft assemblyDraft(const QString& num)
{
    DocDraft d;
    const QDateTime day(QDate(2026, 3, 1), QTime(10, 0));
    d.header = {{"Num", num}, {"CkId", 1},        {"Date", day},   {"Ywyid", 1},          {"Bz", ""},       {"Jls", kParts},
                {"Slh", kParts * 6.0}, {"Jeh", kParts * 3.0}, {"Jec", 160 - kParts * 3.0}, {"SpId", kWhole}, {"Cbj", 40.0},
                {"Sl", 4.0},    {"Je", 160.0},    {"Package", "0*4"}, {"PackageNote", "4x"}, {"PackageLeftNote", "4x"}, {"PackageRightNote", ""}};
    for (int i = 1; i <= kParts; ++i) {
        DocDraftLine l;
        l.cells = {{"SpId", QString::number(i)}, {"SpzzdMxCbj", "0.5"}, {"SpzzdMxSl", "6"},  {"SpzzdMxJe", "3"},
                   {"SpzzdMxPackage", "11*1"},   {"SpzzdMxPackageNote", "1盒(1盒=6x)"}, {"SpzzdMxPackageLeftNote", "1盒"},
                   {"SpzzdMxPackageRightNote", "1盒=6x"}, {"SpName", "P"}, {"RowState", "2"}};
        d.lines.push_back(l);
    }
    return d;
}

void SaveAssembly(benchmark::State& state, DbEngine e)
{
    Db db(e);
    int n = 0;
    for (auto _ : state) {
        const DocSaveOutcome out = SaveNewDocument(SpzzdFormRow(), assemblyDraft(QStringLiteral("ZZ-%1").arg(++n)), true);
        if (!out.saved) state.SkipWithError("the save failed");
    }
    state.SetItemsProcessed(state.iterations() * kParts);
}

void SaveAssemblyBare(benchmark::State& state, DbEngine e)
{
    Db db(e);
    QSqlDatabase sql = GetMainConn()->Db();
    const QString audit = QStringLiteral("%1NDate,%1EDate,%1NCzyId,%1ECzyId,%1NPcNum,%1EPcNum,%1IdGene");
    QSqlQuery check(sql), head(sql), line(sql), post(sql), totals(sql);
    check.prepare(QStringLiteral("select count(SpzzdId) from TSpzzd where SpzzdNum = ?"));
    head.prepare(QStringLiteral("INSERT INTO TSpzzd (SpzzdId,SpzzdNum,SpzzdCkId,SpzzdDate,SpzzdYwyid,SpzzdBz,SpzzdJls,SpzzdSlh,SpzzdJeh,"
                                "SpzzdJec,SpzzdSpId,SpzzdCbj,SpzzdSl,SpzzdJe,SpzzdPackage,SpzzdPackageNote,SpzzdPackageLeftNote,"
                                "SpzzdPackageRightNote,") +
                 audit.arg(QStringLiteral("Spzzd")) + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(24) + QStringLiteral("?)"));
    line.prepare(QStringLiteral("INSERT INTO TSpzzdMx (SpzzdMxId,SpzzdMxSpzzdId,SpzzdMxSpId,SpzzdMxCbj,SpzzdMxSl,SpzzdMxJe,"
                                "SpzzdMxPackage,SpzzdMxPackageNote,SpzzdMxPackageLeftNote,SpzzdMxPackageRightNote,SpzzdMxIndex,") +
                 audit.arg(QStringLiteral("SpzzdMx")) + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(17) +
                 QStringLiteral("?)"));
    post.prepare(QStringLiteral("UPDATE TSpkc SET SpkcSl=SpkcSl+?, SpkcEDate=?, SpkcECzyId=?, SpkcEPcNum=? WHERE SpkcSpId=? AND SpkcCkId=?"));
    totals.prepare(QStringLiteral("UPDATE TSp SET SpKc=(SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=?), "
                                  "SpJe=SpCbj*(SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=?) WHERE SpId=?"));
    const QString now = QStringLiteral("2026-03-01 10:00:00");
    qlonglong gene = 1000000, lineGene = 1000000;  // clear of the writers' ids
    auto postOne = [&](int sp, double qty) {
        const QVariantList p{qty, now, 1, 1, sp, 1};
        for (int k = 0; k < p.size(); ++k) post.bindValue(k, p[k]);
        post.exec();
        for (int k = 0; k < 3; ++k) totals.bindValue(k, sp);
        totals.exec();
    };
    for (auto _ : state) {
        sql.transaction();
        const qlonglong id = 1000000000000LL + ++gene;
        const QString num = QStringLiteral("B-%1").arg(gene);
        check.addBindValue(num);
        check.exec();
        check.next();
        const QVariantList h{id, num, 1, now, 1, "", kParts, kParts * 6.0, kParts * 3.0, 10.0, kWhole, 40.0, 4.0, 160.0,
                             "0*4", "4x", "4x", "", now, now, 1, 1, 1, 1, gene};
        for (int k = 0; k < h.size(); ++k) head.bindValue(k, h[k]);
        head.exec();
        for (int i = 1; i <= kParts; ++i) {
            const QVariantList v{1000000000000LL + ++lineGene, id, i, 0.5, 6.0, 3.0, "11*1", "1盒(1盒=6x)", "1盒", "1盒=6x", i,
                                 now, now, 1, 1, 1, 1, lineGene};
            for (int k = 0; k < v.size(); ++k) line.bindValue(k, v[k]);
            line.exec();
        }
        postOne(kWhole, 4);
        for (int i = 1; i <= kParts; ++i) postOne(i, -6);
        sql.commit();
    }
    state.SetItemsProcessed(state.iterations() * kParts);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        benchmark::RegisterBenchmark(("BM_RecipeLines/" + en).c_str(), Recipe, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_RecipeLinesBare/" + en).c_str(), RecipeBare, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_SaveSpzzd/" + en).c_str(), SaveAssembly, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_SaveSpzzdBare/" + en).c_str(), SaveAssemblyBare, e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testsupport::DropCreatedDatabases();
    return 0;
}
