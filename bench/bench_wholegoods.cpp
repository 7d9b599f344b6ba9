// An assembly by a 50-part recipe: the recipe read as part lines (RecipeLines: the
// recipe joined with its goods, the parts' packages in one read, each part's package
// texts) against the bare reads of that work (goal: at most 3 times), and the save of
// that assembly through the document engine (over a draft made before the timing:
// number check, header and 50 line writers, the whole goods in and 50 parts out by
// the kind's legs, one transaction) against the bare statements it needs at the least,
// set-based on QtSql: the number checked under the kind's lock, the goods locked in one
// statement in ascending id order, the warehouse read again, the header, the lines in
// one multi-row insert, the stock rows in one UPDATE … FROM (VALUES …) and the goods
// totals in one more (goal: at most 2 times; before timing, a save by each on a fresh
// fixture must leave the same rows).  Runs on SQLite and, when TVRN_TEST_PG names a
// server, on PostgreSQL.
#include "benchdrafts.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "documents/engine/docsave.h"
#include "documents/recipe/recipe.h"
#include "documents/spzzd/spzzd_row.h"
#include "platform/conv.h"
#include "rules/billnum.h"
#include "rules/stock.h"
#include "setbare.h"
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
        // The warehouse and masters the documents name: a save refuses one that is not there.
        c.Execute(QStringLiteral("INSERT INTO TCk (CkId, CkName) VALUES (1, 'C')"));
        benchdrafts::AddDraftMasters(c);
        c.Execute(QStringLiteral("INSERT INTO TSp (SpId, SpName, SpJldw, SpCbj, SpKc, SpJe) VALUES (?, 'W', 'x', 40, 0, 0)"), {kWhole});
        for (int i = 1; i <= kParts; ++i) {
            // The goods totals as the stock row below makes them.
            c.Execute(QStringLiteral("INSERT INTO TSp (SpId, SpName, SpJldw, SpCbj, SpKc, SpJe) VALUES (?, 'P', 'x', 0.5, 100000, 50000)"), {i});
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
        // The draft is the form's, made from its grid before the save: not timed.
        state.PauseTiming();
        DocDraft d = assemblyDraft(QStringLiteral("ZZ-%1").arg(++n));
        state.ResumeTiming();
        const DocSaveOutcome out = SaveNewDocument(SpzzdFormRow(), std::move(d), true);
        if (!out.saved) state.SkipWithError("the save failed");
    }
    state.SetItemsProcessed(state.iterations() * kParts);
}

// The assembly's bare statements: the number checked under the kind's lock, the parts
// and the whole goods read and locked in one statement in ascending id order, the
// warehouse read again, the header, the lines in one multi-row insert, the whole goods'
// stock in and the parts' out in one UPDATE … FROM (VALUES …) and their totals in one
// more (setbare::BareStock).
class BareAssembly {
public:
    BareAssembly()
        : m_sql(GetMainConn()->Db()), m_stock({{QStringLiteral("TCk"), QStringLiteral("CkId")}}, goods(), kParts + 1, kNow),
          m_lines(m_sql,
                  QStringLiteral("INSERT INTO TSpzzdMx (SpzzdMxId,SpzzdMxSpzzdId,SpzzdMxSpId,SpzzdMxCbj,SpzzdMxSl,SpzzdMxJe,"
                                 "SpzzdMxPackage,SpzzdMxPackageNote,SpzzdMxPackageLeftNote,SpzzdMxPackageRightNote,SpzzdMxIndex,") +
                      kAudit.arg(QStringLiteral("SpzzdMx")) + QStringLiteral(") VALUES "), setbare::RowsForm::Groups,
                  std::vector<ColType>(18, ColType::Double), QString(), 0, kParts)
    {
        m_lock = SqlXactLock(BillNumLockKey(QStringLiteral("Spzzd")));
        m_check = std::make_unique<QSqlQuery>(m_sql);
        m_check->prepare(QStringLiteral("select count(SpzzdId) from TSpzzd where %1 = ? and SpzzdId <> ?").arg(SqlTrimmedText(QStringLiteral("SpzzdNum"))));
        m_head = std::make_unique<QSqlQuery>(m_sql);
        m_head->prepare(QStringLiteral("INSERT INTO TSpzzd (SpzzdId,SpzzdNum,SpzzdCkId,SpzzdDate,SpzzdYwyid,SpzzdBz,SpzzdJls,SpzzdSlh,SpzzdJeh,"
                                       "SpzzdJec,SpzzdSpId,SpzzdCbj,SpzzdSl,SpzzdJe,SpzzdPackage,SpzzdPackageNote,SpzzdPackageLeftNote,"
                                       "SpzzdPackageRightNote,") +
                        kAudit.arg(QStringLiteral("Spzzd")) + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(24) + QStringLiteral("?)"));
    }

    bool Save(const QString& num, qlonglong gene)
    {
        const qlonglong id = 1000000000000LL + gene;
        if (!m_sql.transaction()) return false;
        bool ok = setbare::NumberFree(m_sql, m_lock, *m_check, num, 0);
        ok = ok && m_stock.LockGoods() && m_stock.MastersThere({1});
        const QVariantList h{id, num, 1, kNow, 1, "", kParts, kParts * 6.0, kParts * 3.0, 160 - kParts * 3.0, kWhole, 40.0, 4.0, 160.0,
                             "0*4", "4x", "4x", "", kNow, kNow, 1, 1, 1, 1, gene};
        for (int k = 0; k < h.size(); ++k) m_head->bindValue(k, h[k]);
        ok = ok && m_head->exec();
        QVariantList v;
        v.reserve(kParts * 18);
        std::vector<std::tuple<long, long, double>> moves;
        for (int i = 1; i <= kParts; ++i) {
            const qlonglong lineGene = gene * kParts + i;
            v << 1000000000000LL + lineGene << id << i << 0.5 << 6.0 << 3.0 << "11*1" << "1盒(1盒=6x)" << "1盒" << "1盒=6x" << i << kNow << kNow
              << 1 << 1 << 1 << 1 << lineGene;
            moves.emplace_back(i, 1, -6.0);
        }
        moves.emplace_back(kWhole, 1, 4.0);
        ok = ok && setbare::Ran([&] { m_lines.Run({}, v); }) && m_stock.Post(moves);
        return setbare::Finish(m_sql, ok);
    }

private:
    static std::vector<qlonglong> goods()
    {
        std::vector<qlonglong> ids;
        for (int i = 1; i <= kParts; ++i) ids.push_back(i);
        ids.push_back(kWhole);
        return ids;
    }
    const QString kNow = QStringLiteral("2026-03-01 10:00:00");
    const QString kAudit = QStringLiteral("%1NDate,%1EDate,%1NCzyId,%1ECzyId,%1NPcNum,%1EPcNum,%1IdGene");
    QSqlDatabase m_sql;
    setbare::BareStock m_stock;
    setbare::RowsStatement m_lines;
    QString m_lock;
    std::unique_ptr<QSqlQuery> m_check, m_head;
};

// What an assembly leaves: the document, its lines, the stock rows and the goods,
// without ids and times.
QStringList written()
{
    QStringList rows = setbare::TableRows(QStringLiteral("TSpzzd"), QStringLiteral("SpzzdNum"));
    rows << setbare::TableRows(QStringLiteral("TSpzzdMx"), QStringLiteral("SpzzdMxIndex"), {QStringLiteral("SpzzdMxSpzzdId")});
    rows << setbare::TableRows(QStringLiteral("TSpkc"), QStringLiteral("SpkcSpId, SpkcCkId"));
    rows << setbare::TableRows(QStringLiteral("TSp"), QStringLiteral("SpId"));
    return rows;
}

void SaveAssemblyBare(benchmark::State& state, DbEngine e)
{
    // Once, before timing: a save by ours and one by the bare, each on a fresh fixture,
    // leave the same rows.
    QStringList ours;
    {
        Db db(e);
        if (!SaveNewDocument(SpzzdFormRow(), assemblyDraft(QStringLiteral("ZZ-1")), true).saved) state.SkipWithError("our save failed");
        ours = written();
    }
    Db db(e);
    BareAssembly bare;
    if (!bare.Save(QStringLiteral("ZZ-1"), 1)) state.SkipWithError("the bare save failed");
    if (const QString d = setbare::FirstDifference(ours, written()); !d.isEmpty())
        state.SkipWithError(("the bare writes otherwise: " + d).toStdString().c_str());
    qlonglong gene = 1;
    for (auto _ : state) {
        ++gene;
        if (!bare.Save(QStringLiteral("B-%1").arg(gene), gene)) state.SkipWithError("the bare save failed");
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
