// The goods browser's two big lists on 100,000 goods in categories of at most 999:
// opening a 999-goods category (the category click) and a name search that matches
// 10,000 goods, each filled with its stock notes and first pictures, against the bare
// SQL such a list needs (the goods rows, their packages and their first pictures) read
// with plain QSqlQuery.  Runs on SQLite and, when TVRN_TEST_PG names a server, on
// PostgreSQL.  Goal: at most 3 times.  A smoke run's data set holds 25,000 goods: the
// search still matches more than 2,000 (a long list), the opened category still 999.
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "platform/imagelist.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "popups/frmpop_SpViewer.h"
#include "benchsize.h"
#include "testsupport.h"
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
const int kGoods = benchsize::Of(100000, 25000);
constexpr int kFirstCategory = 999;  // the category opened; the others hold 990 each
constexpr int kPerCategory = 990;

QByteArray tinyJpeg()
{
    QImage img(60, 40, QImage::Format_RGB32);
    img.fill(QColor(200, 60, 60));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 80);
    return bytes;
}

// One main database per engine, filled once: every tenth goods item is named "特价…",
// every third has a package, every hundredth a picture.
struct Db {
    DbEngine engine;
    testsupport::ProgramFolder pf;
    explicit Db(DbEngine e) : engine(e)
    {
        testsupport::UseMainDatabase(e);
        testsupport::CreateCfgStore();
        penmSetting_PackageNoteType = 1;
        QSqlDatabase sql = GetMainConn()->Db();
        QSqlQuery q(sql);
        sql.transaction();
        QString cats = QStringLiteral("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values ");
        const int categories = 1 + (kGoods - kFirstCategory + kPerCategory - 1) / kPerCategory;
        for (int c = 1; c <= categories; ++c)
            cats += QStringLiteral("%1(%2,0,'%3','分类%2')").arg(c > 1 ? "," : "").arg(c).arg(c, 3, 10, QChar('0'));
        q.exec(cats);
        QString goods, packages;
        int inCategory = 0, category = 1;
        for (int i = 1; i <= kGoods; ++i) {
            if (inCategory == (category == 1 ? kFirstCategory : kPerCategory)) ++category, inCategory = 0;
            ++inCategory;
            if (goods.isEmpty())
                goods = QStringLiteral("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpGgxh, SpJldw, SpSplbId, SpVisible, "
                                       "SpKc, SpPfj, SpPfj2, SpJhj, SpLsj, SpCbj, SpBz) values ");
            else goods += u',';
            goods += QStringLiteral("(%1,'%2-%3','69%4','N%1','%5商品%1','500ml*12','瓶',%6,1,%7,12.5,12,9.5,15,9.2,'备注')")
                         .arg(i)
                         .arg(category, 3, 10, QChar('0'))
                         .arg(inCategory, 3, 10, QChar('0'))
                         .arg(i, 8, 10, QChar('0'))
                         .arg(i % 10 == 0 ? QStringLiteral("特价") : QString())
                         .arg(category)
                         .arg(i % 50);
            if (i % 3 == 0) {
                packages += packages.isEmpty() ? QStringLiteral("insert into TSpPackage (SpPackageId, SpPackageSpId, "
                                                                "SpPackageName, SpPackageRate, SpPackageVisible) values ")
                                               : QStringLiteral(",");
                packages += QStringLiteral("(%1,%1,'箱',12,1)").arg(i);
            }
            if (i % 500 == 0) {
                q.exec(goods);
                if (!packages.isEmpty()) q.exec(packages);
                goods.clear();
                packages.clear();
            }
        }
        QSqlQuery pic(sql);
        pic.prepare(QStringLiteral("insert into TSpPic (SpPicId, SpPicSpId, SpPicNum, SpPicName, SpPicIndex, SpPicEDate, "
                                   "SpPicImage) values (?,?,?,?,1,?,?)"));
        const QByteArray image = tinyJpeg();
        for (int i = 100; i <= kGoods; i += 100) {
            pic.addBindValue(i);
            pic.addBindValue(i);
            pic.addBindValue(QStringLiteral("P%1").arg(i));
            pic.addBindValue(QStringLiteral("图片"));
            pic.addBindValue(Connection::BindValue(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))));
            pic.addBindValue(image);
            pic.exec();
        }
        sql.commit();
    }
};

// Released by main before the program's connections go: a static fixture would close
// its database after Qt's connection list was already gone.
std::unique_ptr<Db> db;

Db& dbFor(DbEngine e)
{
    if (!db || db->engine != e) {
        db.reset();
        db = std::make_unique<Db>(e);
    }
    return *db;
}

struct Browser {
    QWidget target;
    frmpop_SpViewer v;
    Browser()
    {
        target.setObjectName(QStringLiteral("frmyw_Ckdbd_New"));
        v.frmTarget = &target;
        v.LoadForFirstCaller();
    }
};

// The bare work of a goods list: the goods rows, then their packages and first
// pictures, each read value by value as text.
long bareList(const QString& listSql)
{
    QSqlDatabase sql = GetMainConn()->Db();
    long cells = 0;
    QSqlQuery q(sql);
    q.setForwardOnly(true);
    q.exec(listSql);
    QStringList ids;
    const int n = q.record().count(), idCol = q.record().indexOf(QStringLiteral("spid"));
    while (q.next()) {
        for (int f = 0; f < n; ++f) cells += q.value(f).toString().size();
        ids << q.value(idCol).toString();
    }
    const QString in = ids.join(u',');
    QSqlQuery p(sql);
    p.setForwardOnly(true);
    p.exec(QStringLiteral("select SpPackageSpId, SpPackageId, SpPackageName, SpPackageRate from TSpPackage where SpPackageRate > 1 "
                          "and SpPackageVisible=1 and SpPackageSpId in (") + in + QStringLiteral(") order by SpPackageSpId, SpPackageRate desc"));
    while (p.next()) cells += p.value(2).toString().size() + int(p.value(3).toDouble());
    QSqlQuery i(sql);
    i.setForwardOnly(true);
    i.exec(QStringLiteral("select SpPicSpId, SpPicId, SpPicEDate from TSpPic where SpPicSpId in (") + in +
           QStringLiteral(") order by SpPicSpId, SpPicIndex"));
    while (i.next()) cells += i.value(2).toString().size();
    return cells;
}

const QString kCategorySql = QStringLiteral("select * from TSp where SpSplbId=1 and SpVisible = 1 order by SpCode");
const QString kSearchSql = QStringLiteral("select * from TSp  where SpVisible = 1 And  SpName like '%特价%' order by SpName");

void OpenCategory(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    Browser b;
    TreeNode* root = b.v.tvwSyb->Nodes().Item(QStringLiteral("0K"));
    TreeNode* node = b.v.tvwSyb->Nodes().Item(QStringLiteral("1K"));
    b.v.SplbNodeClick(node);  // the picture files are made once, at their first showing
    for (auto _ : state) {
        b.v.SplbNodeClick(root);
        b.v.SplbNodeClick(node);
        if (b.v.grdSpList1->Rows() != kFirstCategory + 1) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kFirstCategory);
}

void OpenCategoryBare(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    for (auto _ : state) benchmark::DoNotOptimize(bareList(kCategorySql));
    state.SetItemsProcessed(state.iterations() * kFirstCategory);
}

void NameSearch(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    Browser b;
    b.v.ShowSearchList(3, QStringLiteral("特价"));  // the picture files are made once
    for (auto _ : state) {
        b.v.ShowSearchList(3, QStringLiteral("特价"));
        if (b.v.grdSpList2->Rows() != kGoods / 10 + 1) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kGoods / 10);
}

void NameSearchBare(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    for (auto _ : state) benchmark::DoNotOptimize(bareList(kSearchSql));
    state.SetItemsProcessed(state.iterations() * kGoods / 10);
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MsgBoxResponder::Activate();
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        benchmark::RegisterBenchmark(("BM_OpenCategory/" + en).c_str(), OpenCategory, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_OpenCategoryBare/" + en).c_str(), OpenCategoryBare, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_NameSearch/" + en).c_str(), NameSearch, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_NameSearchBare/" + en).c_str(), NameSearchBare, e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    db.reset();
    testsupport::DropCreatedDatabases();
    return 0;
}
