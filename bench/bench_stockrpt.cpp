// The stock statistics over 100,000 goods in 5 warehouses, all rows, for "[总仓]" and for
// one warehouse: the form's query, totals and grid with its package notes and
// pictures (btnQry_Click), against the bare statements such a result needs (the stock
// rows, their packages and their first pictures) read value by value with plain
// QSqlQuery.  Every third goods item has a package, every hundredth a picture.  Runs
// on SQLite and, when TVRN_TEST_PG names a server, on PostgreSQL.  Goal: at most 2 times.
// A smoke run's data set holds 3,000 goods: still a long list, which reads the
// packages and pictures of the whole tables.
#include "data/dal.h"
#include "data/globals.h"
#include "grids/gridservices.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "reports/stock/stockforms.h"
#include "benchforms.h"
#include "benchsize.h"
#include "testsupport.h"
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
const int kGoods = benchsize::Of(100000, 3000);
constexpr int kWarehouses = 5;

QByteArray tinyJpeg()
{
    QImage img(60, 40, QImage::Format_RGB32);
    img.fill(QColor(60, 120, 200));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 80);
    return bytes;
}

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
        const bool pg = e == DbEngine::PostgreSQL;
        const QString n = pg ? QStringLiteral("generate_series(1, %1) AS g(x)").arg(kGoods)
                             : QStringLiteral("n");
        const QString with = pg ? QString()
                                : QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM n WHERE x < %1) ")
                                      .arg(kGoods);
        for (int c = 1; c <= kWarehouses; ++c)
            q.exec(QStringLiteral("insert into TCk (CkId, CkNum, CkName) values (%1,'0%1','仓库%1')").arg(c));
        q.exec(QStringLiteral("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values (1,0,'01','商品')"));
        q.exec(with + QStringLiteral("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpGgxh, SpJldw, SpSplbId, SpVisible, "
                                     "SpKc, SpJe, SpCbj, SpJhj, SpPfj, SpLsj, SpKcMin, SpKcMax) "
                                     "select x, '01-' || x, '69' || x, 'N' || x, '商品' || x, '500ml*12', '瓶', 1, 1, "
                                     "x % 50 * 5.0, x % 50 * 5.0 * 9.2, 9.2, 9.5, 12.5, 15, 0, 0 from ") +
               n);
        for (int c = 1; c <= kWarehouses; ++c)
            q.exec(with + QStringLiteral("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) select x + %1, x, %2, x % 50 "
                                         "from ")
                              .arg((c - 1) * kGoods)
                              .arg(c) +
                   n);
        q.exec(with + QStringLiteral("insert into TSpPackage (SpPackageId, SpPackageSpId, SpPackageName, SpPackageRate, "
                                     "SpPackageVisible) select x, x, '箱', 12, 1 from ") +
               n + QStringLiteral(" where x % 3 = 0"));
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
        if (pg) q.exec(QStringLiteral("ANALYZE"));
    }
};

// Released by main before the program's connections go.
std::unique_ptr<Db> db;

Db& dbFor(DbEngine e)
{
    if (!db || db->engine != e) {
        db.reset();
        db = std::make_unique<Db>(e);
    }
    return *db;
}

// The bare work: the stock rows, then the packages and first pictures of the listed
// goods, each value read.  A long list takes the rows of every goods item (no list of
// 100,000 ids to parse), as the program does.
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
    // A long list reads the whole tables, as the program does.
    const QString in = ids.size() > 2000 ? QStringLiteral("select SpId from TSp") : ids.join(u',');
    QSqlQuery p(sql);
    p.setForwardOnly(true);
    p.exec(QStringLiteral("select SpPackageSpId, SpPackageId, SpPackageName, SpPackageRate from TSpPackage where "
                          "SpPackageSpId in (") +
           in + QStringLiteral(") order by SpPackageSpId, SpPackageRate desc"));
    while (p.next()) cells += p.value(2).toString().size() + int(p.value(3).toDouble());
    QSqlQuery i(sql);
    i.setForwardOnly(true);
    i.exec(QStringLiteral("select SpPicSpId, SpPicId, SpPicEDate from TSpPic where SpPicSpId in (") + in +
           QStringLiteral(") order by SpPicSpId, SpPicIndex"));
    while (i.next()) cells += i.value(2).toString().size();
    return cells;
}

const QString kAllSql = QStringLiteral(
    "select *, SpKc as Kc, SpJe as Cbje, (SpPfj * SpKc) as Pfsz, (SpLsj * SpKc) as Lssz from TSp order by SpCode DESC");
const QString kOneSql = QStringLiteral(
    "select *, SpkcSl as Kc, (SpCbj * SpkcSl) as Cbje, (SpPfj * SpkcSl) as Pfsz, (SpLsj * SpkcSl) as Lssz "
    "from TSpkc inner join TSp on TSpkc.SpkcSpId = TSp.SpId where SpkcCkId = 3 order by SpCode DESC");

void Report(benchmark::State& state, DbEngine e, bool oneCk)
{
    dbFor(e);
    const auto form = FormOf<StockRptFrame>("frmtj_Kcbb_Kctj");
    StockRptFrame& f = *form;
    f.Ready();
    f.optFilter_0->click();
    if (oneCk) f.cboCk->SetListIndex(f.cboCk->findText(QStringLiteral("仓库3")));
    f.btnQry_Click();  // the picture files are made once, at their first showing
    for (auto _ : state) {
        f.btnReset_Click();
        f.btnQry_Click();
        if (f.grdView->Rows() != kGoods + 1) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kGoods);
}

void Bare(benchmark::State& state, DbEngine e, bool oneCk)
{
    dbFor(e);
    for (auto _ : state) benchmark::DoNotOptimize(bareList(oneCk ? kOneSql : kAllSql));
    state.SetItemsProcessed(state.iterations() * kGoods);
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MsgBoxResponder::Activate();
    gridservices::SetRightCheck([](const QString&) { return true; });
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        benchmark::RegisterBenchmark(("BM_KctjAll/" + en).c_str(), Report, e, false)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_KctjAllBare/" + en).c_str(), Bare, e, false)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_KctjOneCk/" + en).c_str(), Report, e, true)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_KctjOneCkBare/" + en).c_str(), Bare, e, true)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    db.reset();
    testsupport::DropCreatedDatabases();
    return 0;
}
