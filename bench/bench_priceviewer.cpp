// The price enquiry window's goods query with no criteria over 100,000 goods: the whole
// goods table into its list with the stock notes and first pictures, against the bare
// SQL it needs (the goods rows, their packages and their first pictures) read with
// plain QSqlQuery.  Runs on SQLite and, when TVRN_TEST_PG names a server, on
// PostgreSQL.  Goal: at most 3 times.  A smoke run's data set holds 5,000 goods (the
// goods are written 500 to a statement).
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "grids/gridservices.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "popups/frmpop_PriceViewer.h"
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
const int kGoods = benchsize::Of(100000, 5000);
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

// Dropped before the application ends, while its connections can still close.
std::unique_ptr<Db> db;

Db& dbFor(DbEngine e)
{
    if (!db || db->engine != e) {
        db.reset();
        db = std::make_unique<Db>(e);
    }
    return *db;
}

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

void Query(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    gridservices::SetRightCheck([](const QString&) { return true; });
    frmpop_PriceViewer w;
    w.btnQry_Click();  // the picture files are made once, at their first showing
    for (auto _ : state) {
        w.btnQry_Click();
        if (w.grdView->Rows() != kGoods + 1) state.SkipWithError("wrong row count");
    }
    gridservices::SetRightCheck({});
    state.SetItemsProcessed(state.iterations() * kGoods);
}

void QueryBare(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    for (auto _ : state) benchmark::DoNotOptimize(bareList(QStringLiteral("select * from TSp ")));
    state.SetItemsProcessed(state.iterations() * kGoods);
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MsgBoxResponder::Activate();
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        benchmark::RegisterBenchmark(("BM_PriceViewerQuery/" + en).c_str(), Query, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_PriceViewerQueryBare/" + en).c_str(), QueryBare, e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    db.reset();
    testsupport::DropCreatedDatabases();
    return 0;
}
