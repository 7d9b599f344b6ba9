// The goods window on 100,000 goods in categories of at most 999: opening a 999-goods
// category (the node click fills the goods list), a name search matching 10,000 goods in
// the goods search window (rows and first pictures), and the renumbering after the
// first of 999 goods is deleted (its detail rows, the row, 998 codes), each against the
// bare SQL the work needs, run with plain QSqlQuery.  Runs on SQLite and, when
// TVRN_TEST_PG names a server, on PostgreSQL.  Goal: at most 3 times.  A smoke run's
// data set holds 25,000 goods: the search still matches more than 2,000, the first
// category still holds 999.
#include "data/dal.h"
#include "data/globals.h"
#include "master/engine/codedtree.h"
#include "master/frmyw_Sp_Find.h"
#include "master/frmyw_Sp_Syb.h"
#include "platform/imagelist.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "benchsize.h"
#include "dbfixture.h"
#include "testsupport.h"
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
// Has to be a multiple of 500, since the constructor sends the goods in batches of that size and a
// rest would not be sent. The search benchmark also counts on exactly a tenth of the goods
// matching.
const int kGoods = benchsize::Of(100000, 25000);
// Together with kPerCategory this keeps the place within three digits, the width codeOf() pads to.
constexpr int kFirstCategory = 999;
constexpr int kPerCategory = 990;

// Encodes a single-coloured picture in memory; the same bytes serve every picture row.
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

// codeOf(2, 15) gives "002-015". The zero padding makes text order equal number order up to 999,
// which the queries sorted by SpCode rely on.
QString codeOf(int category, int place)
{
    return QStringLiteral("%1-%2").arg(category, 3, 10, QChar('0')).arg(place, 3, 10, QChar('0'));
}

// One main database per engine, filled once: every tenth goods item is named "特价…",
// every hundredth has a picture.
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
        QString cats = QStringLiteral("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values ");
        // The first category plus the rest divided by 990, rounded up. For 100,000 goods that is 1
        // + (99,001 + 989) / 990 = 102, the last category holding a single item.
        const int categories = 1 + (kGoods - kFirstCategory + kPerCategory - 1) / kPerCategory;
        for (int c = 1; c <= categories; ++c)
            cats += QStringLiteral("%1(%2,0,'%3','分类%2')").arg(c > 1 ? "," : "").arg(c).arg(c, 3, 10, QChar('0'));
        q.exec(cats);
        QString goods;
        int inCategory = 0, category = 1;
        for (int i = 1; i <= kGoods; ++i) {
            // Moves on once the current category is full: goods 1 to 999 get 001-001 to 001-999,
            // goods 1000 gets 002-001. Goods i of the first category thus stands at place i, which
            // restoreFirst() depends on.
            if (inCategory == (category == 1 ? kFirstCategory : kPerCategory)) ++category, inCategory = 0;
            ++inCategory;
            // An empty text means that a new batch begins and needs the insert head; otherwise a
            // comma joins the next row to the batch.
            goods += goods.isEmpty() ? QStringLiteral("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpGgxh, SpJldw, "
                                                      "SpSplbId, SpVisible, SpKc, SpPfj, SpJhj, SpLsj, SpCbj, SpBz, SpMainGysId) values ")
                                     : QStringLiteral(",");
            // The arg() calls fill the markers from %1 upwards, and %1 appears three times, so the
            // id also ends up in the number and the name. Item 10 is named "特价商品10".
            goods += QStringLiteral("(%1,'%2','69%3','N%1','%4商品%1','500ml*12','瓶',%5,1,%6,12.5,9.5,15,9.2,'备注',0)")
                         .arg(i)
                         .arg(codeOf(category, inCategory))
                         .arg(i, 8, 10, QChar('0'))
                         .arg(i % 10 == 0 ? QStringLiteral("特价") : QString())
                         .arg(category)
                         .arg(i % 50);
            // Sends 500 rows in one insert, which costs far fewer statements than one per row
            // without letting the text grow to all the goods.
            if (i % 500 == 0) {
                q.exec(goods);
                goods.clear();
            }
        }
        QSqlQuery pic(sql);
        pic.prepare(QStringLiteral("insert into TSpPic (SpPicId, SpPicSpId, SpPicNum, SpPicName, SpPicIndex, SpPicEDate, "
                                   "SpPicImage) values (?,?,?,?,0,?,?)"));
        const QByteArray image = tinyJpeg();
        // Every hundredth item is also a tenth one, so all pictures belong to goods the name
        // search finds: 1,000 pictures among 10,000 matches at full size. Goods 1 has none, so
        // restoreFirst() need not put a picture back.
        for (int i = 100; i <= kGoods; i += 100) {
            // The values are bound by position, in the order of the column list; after exec() the
            // next addBindValue() starts again at the first placeholder.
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

std::unique_ptr<Db> db;
// Gives the engine's fixture and builds it on first use or after a change of engine. Benchmarks of
// one engine share it, so each must leave the data as it found them.
Db& dbFor(DbEngine e)
{
    if (!db || db->engine != e) {
        db.reset();
        db = std::make_unique<Db>(e);
    }
    return *db;
}

// The bare read of a list query: every value as text; with `pictures`, the first
// pictures of the rows in one more query.
long bareList(const QString& listSql, bool pictures)
{
    QSqlDatabase sql = GetMainConn()->Db();
    long cells = 0;
    QSqlQuery q(sql);
    q.setForwardOnly(true);
    q.exec(listSql);
    QStringList ids;
    // The lookup by name ignores case, so it finds the column both as SpId and in the lower case
    // that PostgreSQL gives unquoted names.
    const int n = q.record().count(), idCol = q.record().indexOf(QStringLiteral("spid"));
    while (q.next()) {
        for (int f = 0; f < n; ++f) cells += q.value(f).toString().size();
        ids << q.value(idCol).toString();
    }
    // Without ids the second query would end in an empty "in ()", which PostgreSQL rejects.
    if (pictures && !ids.isEmpty()) {
        QSqlQuery i(sql);
        i.setForwardOnly(true);
        i.exec(QStringLiteral("select SpPicSpId, SpPicId, SpPicEDate from TSpPic where SpPicSpId in (") + ids.join(u',') +
               QStringLiteral(") order by SpPicSpId, SpPicIndex"));
        while (i.next()) cells += i.value(2).toString().size();
    }
    return cells;
}

// Category 1 is the one that holds 999 goods; the bare runs read these two texts through
// bareList().
const QString kCategorySql = QStringLiteral("select * from TSp where SpSplbId=1 order by SpCode");
const QString kSearchSql = QStringLiteral("select * from TSp  where SpName like '%特价%'");

// The window is built once, outside the timing. Each iteration clicks the root first, so that the
// click on the category is a change of node; both clicks are timed.
void OpenCategory(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    frmyw_Sp_Syb w;
    TreeNode* root = w.tvwSyb->Nodes().Item(QStringLiteral("0K"));
    TreeNode* node = w.tvwSyb->Nodes().Item(QStringLiteral("1K"));
    for (auto _ : state) {
        w.tvwSyb_NodeClick(root);
        w.tvwSyb_NodeClick(node);
        // The heading counts as a row, so a full list has 1,000.
        if (w.grdSpList->Rows() != kFirstCategory + 1) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kFirstCategory);
}

void OpenCategoryBare(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    for (auto _ : state) benchmark::DoNotOptimize(bareList(kCategorySql, false));
    state.SetItemsProcessed(state.iterations() * kFirstCategory);
}

// One search window serves all iterations, and its first query runs before the timing starts. Then
// every click must show a tenth of the goods plus the heading, 10,001 rows at full size.
void NameSearch(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    frmyw_Sp_Find f;
    f.Criteria(QStringLiteral("txtName"))->SetText(QStringLiteral("特价"));
    f.btnQry_Click();  // the picture files are made once, at their first showing
    for (auto _ : state) {
        f.btnQry_Click();
        if (f.grdView->Rows() != kGoods / 10 + 1) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kGoods / 10);
}

void NameSearchBare(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    // The pictures are asked for here, unlike in OpenCategoryBare, because the search window lists
    // them with its rows.
    for (auto _ : state) benchmark::DoNotOptimize(bareList(kSearchSql, true));
    state.SetItemsProcessed(state.iterations() * kGoods / 10);
}

// Puts goods 1 back at the head of category 1 and the others on their old places.
void restoreFirst()
{
    QSqlDatabase sql = GetMainConn()->Db();
    sql.transaction();
    QSqlQuery q(sql);
    // After the renumbering goods 2 holds 001-001, so goods 1 and 2 share that code until the loop
    // below moves goods 2 back to 001-002. The transaction keeps that state from being seen
    // outside.
    q.exec(QStringLiteral("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpJldw, SpSplbId, SpVisible) values "
                          "(1, '001-001', '6900000001', 'N1', '商品1', '瓶', 1, 1)"));
    QSqlQuery u(sql);
    u.prepare(QStringLiteral("update TSp set SpCode=? where SpId=?"));
    for (int i = 2; i <= kFirstCategory; ++i) {
        u.addBindValue(codeOf(1, i));
        u.addBindValue(i);
        u.exec();
    }
    sql.commit();
}

// Times the deletion of goods 1 with the renumbering it causes. The check and the repair run with
// the clock stopped.
void DeleteFirstOf999(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    for (auto _ : state) {
        QString refusal;
        if (!codedtree::DeleteRecord(codedtree::SpTree(), 1, refusal))
            state.SkipWithError(qPrintable(refusal));
        state.PauseTiming();
        // Goods 999 is the last to move, from 001-999 to 001-998, so its new code shows that the
        // renumbering reached the end of the category.
        if (testsupport::Value("select SpCode from TSp where SpId=999").toString() != codeOf(1, 998))
            state.SkipWithError("not renumbered");
        // Needed in every iteration: without it the next one would find no goods 1 to delete, and
        // later benchmarks would miss a row.
        restoreFirst();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (kFirstCategory - 1));
}

// The same statements by hand: the detail rows, the row, the category's codes read
// and the 998 that changed written, in one transaction.
void DeleteFirstOf999Bare(benchmark::State& state, DbEngine e)
{
    dbFor(e);
    QSqlDatabase sql = GetMainConn()->Db();
    for (auto _ : state) {
        sql.transaction();
        QSqlQuery q(sql);
        // The detail statements come from the same tree definition that DeleteRecord is given.
        // Each is completed by the id appended at its end, here 1.
        for (const QString& d : codedtree::SpTree().recDetailDeletes) q.exec(d + QStringLiteral("1"));
        q.exec(QStringLiteral("delete from TSp where SpId=1"));
        QSqlQuery rows(sql);
        rows.setForwardOnly(true);
        // Read after the deletion, so goods 2 comes first and the position in the list directly
        // gives the new place.
        rows.exec(QStringLiteral("select SpId, SpCode from TSp where SpSplbId=1 order by SpCode"));
        std::vector<std::pair<qlonglong, QString>> list;
        while (rows.next()) list.emplace_back(rows.value(0).toLongLong(), rows.value(1).toString());
        QSqlQuery u(sql);
        u.prepare(QStringLiteral("update TSp set SpCode=? where SpId=?"));
        // Index 0 is goods 2, whose 001-002 becomes 001-001. Rows that already have the right code
        // are passed over; after deleting the first item all 998 differ.
        for (size_t i = 0; i < list.size(); ++i) {
            const QString code = codeOf(1, int(i + 1));
            if (code == list[i].second) continue;
            u.addBindValue(code);
            u.addBindValue(list[i].first);
            u.exec();
        }
        // The commit is part of the timed work. It also has to come before restoreFirst(), which
        // opens a transaction of its own on the same connection.
        sql.commit();
        state.PauseTiming();
        restoreFirst();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (kFirstCategory - 1));
}
} // namespace

int main(int argc, char** argv)
{
    // Set before the QApplication exists, because the platform plugin is loaded by its
    // constructor; a value from outside wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MsgBoxResponder::Activate();
    // All six benchmarks of an engine are registered in a row, so its goods are filled in once.
    // The two that delete come last and put the category back after each iteration.
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        benchmark::RegisterBenchmark(("BM_OpenCategory/" + en).c_str(), OpenCategory, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_OpenCategoryBare/" + en).c_str(), OpenCategoryBare, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_NameSearch/" + en).c_str(), NameSearch, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_NameSearchBare/" + en).c_str(), NameSearchBare, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_DeleteFirstOf999/" + en).c_str(), DeleteFirstOf999, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_DeleteFirstOf999Bare/" + en).c_str(), DeleteFirstOf999Bare, e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Ends the fixture before the databases are dropped, and before the QApplication is destroyed
    // on return.
    db.reset();
    testsupport::DropCreatedDatabases();
    return 0;
}
