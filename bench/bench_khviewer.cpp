// The customer picker's two lists on 50,000 customers in categories of at most 999:
// opening a 999-customer category (the category click) and a search on the short name
// that matches 5,000 customers, against the bare SQL such a list needs, read value by
// value with plain QSqlQuery.  Runs on SQLite and, when TVRN_TEST_PG names a server, on
// PostgreSQL.  Goal: at most 3 times.
#include "data/dal.h"
#include "platform/imagelist.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/masterpickers.h"
#include "testsupport.h"
#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
constexpr int kCustomers = 50000;
constexpr int kFirstCategory = 999;  // the category opened; the others hold 990 each
constexpr int kPerCategory = 990;

// One main database per engine, filled once: every tenth customer is named "特约…".
struct KhDb {
    DbEngine engine;
    testsupport::ProgramFolder pf;
    explicit KhDb(DbEngine e) : engine(e)
    {
        testsupport::UseMainDatabase(e);
        testsupport::CreateCfgStore();
        QSqlDatabase sql = GetMainConn()->Db();
        QSqlQuery q(sql);
        sql.transaction();
        QString cats = QStringLiteral("insert into TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName, KhlbDefPrice, "
                                      "KhlbKhPriceSameStep) values ");
        const int categories = 1 + (kCustomers - kFirstCategory + kPerCategory - 1) / kPerCategory;
        for (int c = 1; c <= categories; ++c)
            cats += QStringLiteral("%1(%2,0,'%3','分类%2',0,0)").arg(c > 1 ? "," : "").arg(c).arg(c, 3, 10, QChar('0'));
        q.exec(cats);
        QString rows;
        int inCategory = 0, category = 1;
        for (int i = 1; i <= kCustomers; ++i) {
            if (inCategory == (category == 1 ? kFirstCategory : kPerCategory)) ++category, inCategory = 0;
            ++inCategory;
            if (rows.isEmpty())
                rows = QStringLiteral("insert into TKh (KhId, KhKhlbId, KhCode, KhNum, KhName, KhQc, KhTel, KhMobile, KhAdr, "
                                      "KhLxr, KhXyd, KhBz) values ");
            else rows += u',';
            rows += QStringLiteral("(%1,%2,'%3-%4','K%1','%5客户%1','某某市某某贸易有限公司%1','021-%1','139%1',"
                                   "'某某路%1号','联系人',%6,'备注')")
                        .arg(i)
                        .arg(category)
                        .arg(category, 3, 10, QChar('0'))
                        .arg(inCategory, 3, 10, QChar('0'))
                        .arg(i % 10 == 0 ? QStringLiteral("特约") : QString())
                        .arg(i % 100);
            if (i % 500 == 0) {
                q.exec(rows);
                rows.clear();
            }
        }
        sql.commit();
    }
};

// Released by main before the program's connections go: a static fixture would close
// its database after Qt's connection list was already gone.
std::unique_ptr<KhDb> db;

KhDb& khDbFor(DbEngine e)
{
    if (!db || db->engine != e) {
        db.reset();
        db = std::make_unique<KhDb>(e);
    }
    return *db;
}

// The bare work of a list: the rows read, every value as text.
long bareRows(const QString& sqlText, const QVariantList& params)
{
    QSqlQuery q(GetMainConn()->Db());
    q.setForwardOnly(true);
    q.prepare(sqlText);
    for (const QVariant& p : params) q.addBindValue(p);
    q.exec();
    long cells = 0;
    const int n = q.record().count();
    while (q.next())
        for (int f = 0; f < n; ++f) cells += q.value(f).toString().size();
    return cells;
}

void OpenKhCategory(benchmark::State& state, DbEngine e)
{
    khDbFor(e);
    frmpop_KhViewer v;
    PartnerPickerEngine& en = v.Engine();
    TreeNode* root = en.tvwSyb->Nodes().Item(QStringLiteral("0K"));
    TreeNode* node = en.tvwSyb->Nodes().Item(QStringLiteral("1K"));
    for (auto _ : state) {
        en.ListCategory(root);
        en.ListCategory(node);
        if (en.grdList1->Rows() != kFirstCategory + 1) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kFirstCategory);
}

void OpenKhCategoryBare(benchmark::State& state, DbEngine e)
{
    khDbFor(e);
    for (auto _ : state)
        benchmark::DoNotOptimize(bareRows(QStringLiteral("select * from TKh where KhKhlbId = 1 order by KhCode"), {}));
    state.SetItemsProcessed(state.iterations() * kFirstCategory);
}

void KhSearch(benchmark::State& state, DbEngine e)
{
    khDbFor(e);
    frmpop_KhViewer v;
    PartnerPickerEngine& en = v.Engine();
    for (auto _ : state) {
        en.txtSearchWhat->SetText(QString());  // an empty text runs no query
        en.txtSearchWhat->SetText(QStringLiteral("特约"));
        if (en.grdList2->Rows() != kCustomers / 10 + 1) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kCustomers / 10);
}

void KhSearchBare(benchmark::State& state, DbEngine e)
{
    khDbFor(e);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            bareRows(QStringLiteral("select * from TKh where KhName like ? order by KhName"), {QStringLiteral("%特约%")}));
    state.SetItemsProcessed(state.iterations() * kCustomers / 10);
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MsgBoxResponder::Activate();
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        benchmark::RegisterBenchmark(("BM_OpenKhCategory/" + en).c_str(), OpenKhCategory, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_OpenKhCategoryBare/" + en).c_str(), OpenKhCategoryBare, e)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_KhSearch/" + en).c_str(), KhSearch, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_KhSearchBare/" + en).c_str(), KhSearchBare, e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    db.reset();
    testsupport::DropCreatedDatabases();
    return 0;
}
