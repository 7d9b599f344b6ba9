// The customer window on 50,000 customers in categories of at most 999: building the
// category tree with its price-kind pictures (the data part of loading the window),
// opening a 999-customer category (the node click fills the list), the renumbering
// after the first of 999 customers is deleted (the row and 998 codes), the customer
// search with no criteria (every customer listed) and with one name criterion, and a
// row change to a customer whose sales history holds 20,000 lines (the three pages
// filled), each against the bare SQL the work needs, run with plain QSqlQuery.  Runs
// on SQLite and, when TVRN_TEST_PG names a server, on PostgreSQL.  Goal: at most 3 times.
#include "data/dal.h"
#include "data/globals.h"
#include "master/engine/codedtree.h"
#include "master/frmyw_Kh_Syb.h"
#include "master/partnerfind.h"
#include "data/dialect.h"
#include "platform/widgets.h"
#include <QDateTime>
#include "platform/imagelist.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "dbfixture.h"
#include "testsupport.h"
#include "benchsize.h"
#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
constexpr int kCustomers = 50000;
constexpr int kFirstCategory = 999;
constexpr int kPerCategory = 990;
constexpr int kCategories = 1 + (kCustomers - kFirstCategory + kPerCategory - 1) / kPerCategory;
// The customer with the long history (the second of category 1) and its lines.
constexpr int kHistoryKh = 2;
constexpr int kGoods = 500;
constexpr int kSales = 1000;
constexpr int kLinesPerSale = 20;
const QString kNameCriterion = QStringLiteral("客户1");
// The tree's repetitions, their number and their least length in seconds.
constexpr int kTreeRepetitions = 31;
constexpr double kTreeMinTime = 0.02;

QString codeOf(int category, int place)
{
    return QStringLiteral("%1-%2").arg(category, 2, 10, QChar('0')).arg(place, 3, 10, QChar('0'));
}

struct Db {
    DbEngine engine;
    testsupport::ProgramFolder pf;
    explicit Db(DbEngine e) : engine(e)
    {
        testsupport::UseMainDatabase(e);
        testsupport::CreateCfgStore();
        QSqlDatabase sql = GetMainConn()->Db();
        QSqlQuery q(sql);
        sql.transaction();
        QString cats = QStringLiteral("insert into TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName, KhlbDefPrice, "
                                      "KhlbKhPriceSameStep) values ");
        for (int c = 1; c <= kCategories; ++c)
            cats += QStringLiteral("%1(%2,0,'%3','分类%2',%4,0)").arg(c > 1 ? "," : "").arg(c).arg(c, 2, 10, QChar('0')).arg(c % 7);
        q.exec(cats);
        QString rows;
        int inCategory = 0, category = 1;
        for (int i = 1; i <= kCustomers; ++i) {
            if (inCategory == (category == 1 ? kFirstCategory : kPerCategory)) ++category, inCategory = 0;
            ++inCategory;
            rows += rows.isEmpty() ? QStringLiteral("insert into TKh (KhId, KhKhlbId, KhCode, KhNum, KhName, KhQc, KhTel, "
                                                    "KhAdr, KhLxr, KhXyd, KhBz, KhDefUseKhSpDj, KhAutoUpdateKhSpDj) values ")
                                   : QStringLiteral(",");
            rows += QStringLiteral("(%1,%2,'%3','K%1','客户%1','杭州某某贸易有限公司%1','0571-8888%1','西湖区文三路%1号','张三',%4,'备注',1,0)")
                        .arg(i)
                        .arg(category)
                        .arg(codeOf(category, inCategory))
                        .arg(i % 100);
            if (i % 500 == 0) {
                q.exec(rows);
                rows.clear();
            }
        }
        QString goods;
        for (int g = 1; g <= kGoods; ++g)
            goods += (g > 1 ? QStringLiteral(",") : QStringLiteral("insert into TSp (SpId, SpSplbId, SpCode, SpNum, SpName, SpJldw, SpPfj) values ")) +
                     QStringLiteral("(%1,1,'01-%2','S%1','商品%1','个',%3)").arg(g).arg(g, 3, 10, QChar('0')).arg(g % 50 + 0.5);
        q.exec(goods);
        QString heads;
        for (int d = 1; d <= kSales; ++d)
            heads += (d > 1 ? QStringLiteral(",") : QStringLiteral("insert into TPfxsd (PfxsdId, PfxsdNum, PfxsdKhId, PfxsdDate) values ")) +
                     QStringLiteral("(%1,'XS%1',%2,'%3')").arg(d).arg(kHistoryKh).arg(QDateTime(QDate(2025, 1, 1), QTime(9, 0)).addSecs(3600LL * d).toString("yyyy-MM-dd HH:mm:ss"));
        q.exec(heads);
        QString lines;
        for (int l = 1; l <= kSales * kLinesPerSale; ++l) {
            lines += lines.isEmpty() ? QStringLiteral("insert into TPfxsdMx (PfxsdMxId, PfxsdMxPfxsdId, PfxsdMxSpId, PfxsdMxPfj, PfxsdMxSl, "
                                                      "PfxsdMxJe) values ")
                                     : QStringLiteral(",");
            lines += QStringLiteral("(%1,%2,%3,%4,%5,%6)").arg(l).arg((l - 1) / kLinesPerSale + 1).arg((l - 1) % kGoods + 1).arg(12.5).arg(l % 9 + 1).arg(12.5 * (l % 9 + 1));
            if (l % 500 == 0) {
                q.exec(lines);
                lines.clear();
            }
        }
        sql.commit();
    }
};

std::unique_ptr<Db> db;
Db& dbFor(DbEngine e)
{
    if (!db || db->engine != e) {
        db.reset();
        db = std::make_unique<Db>(e);
    }
    return *db;
}

long bareRead(const QString& s)
{
    QSqlQuery q(GetMainConn()->Db());
    q.setForwardOnly(true);
    q.exec(s);
    long cells = 0;
    const int n = q.record().count();
    while (q.next())
        for (int f = 0; f < n; ++f) cells += q.value(f).toString().size();
    return cells;
}

void LoadTree(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    frmyw_Kh_Syb w;
    for (auto _ : state) {
        w.LoadSybTree();
        if (w.tvwSyb->Nodes().Count() != kCategories + 1) state.SkipWithError("wrong node count");
    }
    state.SetItemsProcessed(state.iterations() * kCategories);
}

void LoadTreeBare(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    for (auto _ : state) benchmark::DoNotOptimize(bareRead(QStringLiteral("select * from TKhlb  order by KhlbCode")));
    state.SetItemsProcessed(state.iterations() * kCategories);
}

void OpenCategory(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    frmyw_Kh_Syb w;
    TreeNode* root = w.tvwSyb->Nodes().Item(QStringLiteral("0K"));
    TreeNode* node = w.tvwSyb->Nodes().Item(QStringLiteral("1K"));
    for (auto _ : state) {
        w.tvwSyb_NodeClick(root);
        w.tvwSyb_NodeClick(node);
        if (w.grdKhList->Rows() != kFirstCategory + 1) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kFirstCategory);
}

void OpenCategoryBare(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    for (auto _ : state) benchmark::DoNotOptimize(bareRead(QStringLiteral("select * from TKh where KhKhlbId=1 order by KhCode")));
    state.SetItemsProcessed(state.iterations() * kFirstCategory);
}

// Puts customer 1 back at the head of category 1 and the others on their old places.
void restoreFirst()
{
    QSqlDatabase sql = GetMainConn()->Db();
    sql.transaction();
    QSqlQuery q(sql);
    q.exec(QStringLiteral("insert into TKh (KhId, KhKhlbId, KhCode, KhNum, KhName) values (1, 1, '01-001', 'K1', '客户1')"));
    QSqlQuery u(sql);
    u.prepare(QStringLiteral("update TKh set KhCode=? where KhId=?"));
    for (int i = 2; i <= kFirstCategory; ++i) {
        u.addBindValue(codeOf(1, i));
        u.addBindValue(i);
        u.exec();
    }
    sql.commit();
}

void DeleteFirstOf999(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    for (auto _ : state) {
        QString refusal;
        if (!codedtree::DeleteRecord(codedtree::KhTree(), 1, refusal))
            state.SkipWithError(qPrintable(refusal));
        state.PauseTiming();
        if (testsupport::Value("select KhCode from TKh where KhId=999").toString() != codeOf(1, 998))
            state.SkipWithError("not renumbered");
        restoreFirst();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (kFirstCategory - 1));
}

// The same statements by hand: the row, the category's codes read and the 998 that
// changed written, in one transaction.
void DeleteFirstOf999Bare(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    QSqlDatabase sql = GetMainConn()->Db();
    for (auto _ : state) {
        sql.transaction();
        QSqlQuery q(sql);
        q.exec(QStringLiteral("delete from TKh where KhId=1"));
        QSqlQuery rows(sql);
        rows.setForwardOnly(true);
        rows.exec(QStringLiteral("select KhId, KhCode from TKh where KhKhlbId=1 order by KhCode"));
        std::vector<std::pair<qlonglong, QString>> list;
        while (rows.next()) list.emplace_back(rows.value(0).toLongLong(), rows.value(1).toString());
        QSqlQuery u(sql);
        u.prepare(QStringLiteral("update TKh set KhCode=? where KhId=?"));
        for (size_t i = 0; i < list.size(); ++i) {
            const QString code = codeOf(1, int(i + 1));
            if (code == list[i].second) continue;
            u.addBindValue(code);
            u.addBindValue(list[i].first);
            u.exec();
        }
        sql.commit();
        state.PauseTiming();
        restoreFirst();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (kFirstCategory - 1));
}
// The search form's query as the form runs it, filled into its grid.
void FindKh(benchmark::State& state, DbEngine e, bool byName)
{
    dbFor(e);
    frmyw_Kh_Find f;
    f.Criteria(QStringLiteral("txtName"))->SetText(byName ? kNameCriterion : QString());
    const int expected = byName ? testsupport::Value("select count(*) from TKh where KhName like '%" + kNameCriterion + "%'").toInt()
                                : kCustomers;
    for (auto _ : state) {
        f.btnQry_Click();
        if (f.grdView->Rows() != expected + 1) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * expected);
}

void FindKhBare(benchmark::State& state, DbEngine e, bool byName)
{
    dbFor(e);
    // The hits come in the order a clerk reads them (by code, then id): the sort is work
    // the search needs.
    const QString order = QStringLiteral(" order by ") + SqlOrderText(QStringLiteral("KhCode")) + QStringLiteral(", KhId");
    const QString sql = (byName ? QStringLiteral("select * from TKh  where ") + SqlLike(QStringLiteral(" KhName"), "'%" + kNameCriterion + "%'")
                                : QStringLiteral("select * from TKh ")) +
                        order;
    for (auto _ : state) benchmark::DoNotOptimize(bareRead(sql));
}

void FindAll(benchmark::State& state, DbEngine e) { FindKh(state, e, false); }
void FindAllBare(benchmark::State& state, DbEngine e) { FindKhBare(state, e, false); }
void FindByName(benchmark::State& state, DbEngine e) { FindKh(state, e, true); }
void FindByNameBare(benchmark::State& state, DbEngine e) { FindKhBare(state, e, true); }

// The row change to the customer with 20,000 sales lines: its contacts, agreed prices
// and history read and shown (from the category's first customer, who has none).
void SellHistoryRowChange(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    frmyw_Kh_Syb w;
    TreeNode* node = w.tvwSyb->Nodes().Item(QStringLiteral("1K"));
    w.tvwSyb->SetSelectedItem(node);
    w.tvwSyb_NodeClick(node);
    const int lines = kSales * kLinesPerSale;
    for (auto _ : state) {
        state.PauseTiming();
        w.grdKhList->SetRow(1);
        state.ResumeTiming();
        w.grdKhList->SetRow(kHistoryKh);
        if (w.grdSellHistory->Rows() != lines + 1) state.SkipWithError("wrong line count");
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

void SellHistoryBare(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    const QString id = QString::number(kHistoryKh);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bareRead("select * from TKhlxr where KhlxrKhId=" + id));
        benchmark::DoNotOptimize(bareRead("select * from TKhSp inner join TSp on TKhSp.KhSpSpId=TSp.SpId where TKhSp.KhSpKhId=" + id));
        benchmark::DoNotOptimize(bareRead("select * from (TPfxsdMx inner join TSp on TPfxsdMx.PfxsdMxSpId=TSp.SpId)  inner join TPfxsd on "
                                          "TPfxsdMx.PfxsdMxPfxsdId=TPfxsd.PfxsdId  where TPfxsd.PfxsdKhId=" +
                                          id + " Order by TPfxsd.PfxsdDate Desc"));
    }
    state.SetItemsProcessed(state.iterations() * kSales * kLinesPerSale);
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MsgBoxResponder::Activate();
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        // The tree takes a few tenths of a millisecond.  A repetition of the usual length
        // runs whole at one of the two speeds a core of this shared machine has at the
        // moment (its sibling thread busy or idle: 1.7 times apart, in ours and the bare
        // alike), and a median of five had ours at one and the bare at the other as often
        // as not.  Many short repetitions, shuffled among the others, give both the same
        // mix of the two.
        benchmark::RegisterBenchmark(("BM_LoadKhTree/" + en).c_str(), LoadTree, e)
            ->Unit(benchmark::kMillisecond)->Repetitions(benchsize::Runs(kTreeRepetitions))->MinTime(benchsize::Seconds(kTreeMinTime));
        benchmark::RegisterBenchmark(("BM_LoadKhTreeBare/" + en).c_str(), LoadTreeBare, e)
            ->Unit(benchmark::kMillisecond)->Repetitions(benchsize::Runs(kTreeRepetitions))->MinTime(benchsize::Seconds(kTreeMinTime));
        benchmark::RegisterBenchmark(("BM_OpenKhCategory/" + en).c_str(), OpenCategory, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_OpenKhCategoryBare/" + en).c_str(), OpenCategoryBare, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_DeleteFirstKhOf999/" + en).c_str(), DeleteFirstOf999, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_DeleteFirstKhOf999Bare/" + en).c_str(), DeleteFirstOf999Bare, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_KhFindAll/" + en).c_str(), FindAll, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_KhFindAllBare/" + en).c_str(), FindAllBare, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_KhFindByName/" + en).c_str(), FindByName, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_KhFindByNameBare/" + en).c_str(), FindByNameBare, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_KhSellHistory/" + en).c_str(), SellHistoryRowChange, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_KhSellHistoryBare/" + en).c_str(), SellHistoryBare, e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    db.reset();
    testsupport::DropCreatedDatabases();
    return 0;
}
