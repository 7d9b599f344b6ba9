// Working with saved purchase receipts.  The list's query with its count and summed
// total over 100,000 receipts (RunDocList: the header joined with its six master
// records, every row fetched and its total added with RoundNum) against the bare joined
// query iterated with QSqlQuery; and an edit save changing the quantity of every one
// of 200 lines (SaveEditedDocument: stamp and line check, header and line updates, the
// stock difference) against its bare statements; the sales order list over 100,000
// orders (the header joined with its four masters and its operator) the same way; the
// quotation list over 100,000 quotations (two masters and the operator, a count alone).  Runs on SQLite and, when
// TVRN_TEST_PG names a server, on PostgreSQL.  Goals: at most 3 times.
#include "benchdrafts.h"
#include "data/dal.h"
#include "data/globals.h"
#include "data/roundnum.h"
#include "documents/cgjhd/cgjhd_row.h"
#include "documents/xsbjd/xsbjd_row.h"
#include "documents/xsdd/xsdd_row.h"
#include "documents/engine/doclist.h"
#include "documents/engine/docsave.h"
#include "platform/conv.h"
#include "rules/stock.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

namespace {
constexpr int kReceipts = 100000;
constexpr int kLines = 200;

void masters(Connection& c)
{
    c.Execute(QStringLiteral("INSERT INTO TGys (GysId, GysName) VALUES (301, '甲供应商')"));
    c.Execute(QStringLiteral("INSERT INTO TCk (CkId, CkName) VALUES (1, '主仓库'), (2, '二号仓库')"));
    c.Execute(QStringLiteral("INSERT INTO TYhfs (YhfsId, YhfsName) VALUES (1, '自提')"));
    c.Execute(QStringLiteral("INSERT INTO TJsfs (JsfsId, JsfsName) VALUES (1, '现金')"));
    c.Execute(QStringLiteral("INSERT INTO TYwy (YwyId, YwyName) VALUES (1, '张三')"));
    if (conv::ToDouble(GetRecordSetFromMainDB(QStringLiteral("select count(*) from TCzy where CzyId=1"))->Fields(0).Value()) == 0)
        c.Execute(QStringLiteral("INSERT INTO TCzy (CzyId, CzyNum, CzyName) VALUES (1, '001', '管理员')"));
}

// 100,000 receipt headers, as the writers store them.
struct ListDb {
    testsupport::ProgramFolder pf;
    explicit ListDb(DbEngine e)
    {
        testsupport::UseMainDatabase(e);
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        Connection& c = *GetMainConn();
        MainTransaction t;
        masters(c);
        QSqlQuery q(c.Db());
        q.prepare(QStringLiteral("INSERT INTO TCgjhd (CgjhdId, CgjhdNum, CgjhdLhdh, CgjhdGysId, CgjhdCkId, CgjhdYhfsId, CgjhdJsfsId, "
                                 "CgjhdDate, CgjhdJsqx, CgjhdYwyid, CgjhdBz, CgjhdJsbz, CgjhdJls, CgjhdSlh, CgjhdJeh, CgjhdQtfy, "
                                 "CgjhdZje, CgjhdYf, CgjhdQf, CgjhdNDate, CgjhdEDate, CgjhdNCzyId, CgjhdECzyId, CgjhdNPcNum, "
                                 "CgjhdEPcNum, CgjhdIdGene) VALUES (?,?,'',301,?,1,1,?,?,1,'备注','',3,6,12.34,0,12.34,0,12.34,?,?,1,1,1,1,?)"));
        const QString day = QStringLiteral("2026-03-01 10:00:00");
        for (int i = 1; i <= kReceipts; ++i) {
            q.bindValue(0, 1000000000000LL + i);
            q.bindValue(1, QStringLiteral("CGJHD-%1").arg(i));
            q.bindValue(2, 1 + i % 2);
            for (int k = 3; k <= 6; ++k) q.bindValue(k, day);
            q.bindValue(7, i);
            q.exec();
        }
        t.Commit();
    }
};

void ListCgjhd(benchmark::State& state, DbEngine e)
{
    ListDb db(e);
    const std::vector<DocListValue> none(CgjhdFormRow().list.criteria.size());
    for (auto _ : state) {
        const DocListResult r = RunDocList(CgjhdFormRow(), none);
        if (r.count != kReceipts) state.SkipWithError("the list did not find every receipt");
        benchmark::DoNotOptimize(r.total);
    }
    state.SetItemsProcessed(state.iterations() * kReceipts);
}

void ListBare(benchmark::State& state, DbEngine e)
{
    ListDb db(e);
    QSqlDatabase sql = GetMainConn()->Db();
    const QString text = DocHeaderJoinSql(CgjhdFormRow());
    for (auto _ : state) {
        QSqlQuery q(sql);
        q.setForwardOnly(true);
        q.exec(text);
        const int zje = q.record().indexOf(QStringLiteral("CgjhdZje")) >= 0 ? q.record().indexOf(QStringLiteral("CgjhdZje"))
                                                                          : q.record().indexOf(QStringLiteral("cgjhdzje"));
        const int cols = q.record().count();
        long n = 0;
        double total = 0;
        while (q.next()) {
            for (int c = 0; c < cols; ++c) benchmark::DoNotOptimize(q.value(c));
            total = RoundNum(total + q.value(zje).toDouble());
            ++n;
        }
        if (n != kReceipts) state.SkipWithError("the bare query did not find every receipt");
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kReceipts);
}

// 100,000 sales order headers, as the writers store them.
struct OrderListDb {
    testsupport::ProgramFolder pf;
    explicit OrderListDb(DbEngine e)
    {
        testsupport::UseMainDatabase(e);
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        Connection& c = *GetMainConn();
        MainTransaction t;
        masters(c);
        c.Execute(QStringLiteral("INSERT INTO TKh (KhId, KhName) VALUES (401, '甲客户')"));
        if (conv::ToDouble(GetRecordSetFromMainDB(QStringLiteral("select count(*) from TDdzt"))->Fields(0).Value()) == 0)
            c.Execute(QStringLiteral("INSERT INTO TDdzt (DdztId, DdztNum, DdztName) VALUES (1, '01', '执行中'), (2, '02', '已中止')"));
        QSqlQuery q(c.Db());
        q.prepare(QStringLiteral("INSERT INTO TXsdd (XsddId, XsddNum, XsddKhId, XsddYhfsId, XsddDdztId, XsddDate, XsddJhrq, XsddYwyid, "
                                 "XsddBz, XsddJhdz, XsddJls, XsddSlh, XsddJeh, XsddQtfy, XsddZje, XsddCbhj, XsddLrhj, XsddZlr, "
                                 "XsddNDate, XsddEDate, XsddNCzyId, XsddECzyId, XsddNPcNum, XsddEPcNum, XsddIdGene) "
                                 "VALUES (?,?,401,1,?,?,?,1,'备注','南街',3,6,12.34,0,12.34,8,4.34,4.34,?,?,1,1,1,1,?)"));
        const QString day = QStringLiteral("2026-03-01 10:00:00");
        for (int i = 1; i <= kReceipts; ++i) {
            q.bindValue(0, 1000000000000LL + i);
            q.bindValue(1, QStringLiteral("XSDD-%1").arg(i));
            q.bindValue(2, 1 + i % 2);
            for (int k = 3; k <= 6; ++k) q.bindValue(k, day);
            q.bindValue(7, i);
            q.exec();
        }
        t.Commit();
    }
};

void ListXsdd(benchmark::State& state, DbEngine e)
{
    OrderListDb db(e);
    const std::vector<DocListValue> none(XsddFormRow().list.criteria.size());
    for (auto _ : state) {
        const DocListResult r = RunDocList(XsddFormRow(), none);
        if (r.count != kReceipts) state.SkipWithError("the list did not find every order");
        benchmark::DoNotOptimize(r.total);
    }
    state.SetItemsProcessed(state.iterations() * kReceipts);
}

void ListXsddBare(benchmark::State& state, DbEngine e)
{
    OrderListDb db(e);
    QSqlDatabase sql = GetMainConn()->Db();
    const QString text = DocHeaderJoinSql(XsddFormRow());
    for (auto _ : state) {
        QSqlQuery q(sql);
        q.setForwardOnly(true);
        q.exec(text);
        const int zje = q.record().indexOf(QStringLiteral("XsddZje")) >= 0 ? q.record().indexOf(QStringLiteral("XsddZje"))
                                                                         : q.record().indexOf(QStringLiteral("xsddzje"));
        const int cols = q.record().count();
        long n = 0;
        double total = 0;
        while (q.next()) {
            for (int c = 0; c < cols; ++c) benchmark::DoNotOptimize(q.value(c));
            total = RoundNum(total + q.value(zje).toDouble());
            ++n;
        }
        if (n != kReceipts) state.SkipWithError("the bare query did not find every order");
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kReceipts);
}

// 100,000 quotation headers, as the writers store them.
struct QuoteListDb {
    testsupport::ProgramFolder pf;
    explicit QuoteListDb(DbEngine e)
    {
        testsupport::UseMainDatabase(e);
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        Connection& c = *GetMainConn();
        MainTransaction t;
        masters(c);
        c.Execute(QStringLiteral("INSERT INTO TKh (KhId, KhName) VALUES (401, '甲客户')"));
        QSqlQuery q(c.Db());
        q.prepare(QStringLiteral("INSERT INTO TXsbjd (XsbjdId, XsbjdNum, XsbjdKhId, XsbjdDate, XsbjdYwyid, XsbjdBz, XsbjdJls, "
                                 "XsbjdNDate, XsbjdEDate, XsbjdNCzyId, XsbjdECzyId, XsbjdNPcNum, XsbjdEPcNum, XsbjdIdGene) "
                                 "VALUES (?,?,401,?,1,'备注',3,?,?,1,1,1,1,?)"));
        const QString day = QStringLiteral("2026-03-01 10:00:00");
        for (int i = 1; i <= kReceipts; ++i) {
            q.bindValue(0, 1000000000000LL + i);
            q.bindValue(1, QStringLiteral("XSBJD-%1").arg(i));
            for (int k = 2; k <= 4; ++k) q.bindValue(k, day);
            q.bindValue(5, i);
            q.exec();
        }
        t.Commit();
    }
};

// The quotation list counts its rows and sums nothing.
void ListXsbjd(benchmark::State& state, DbEngine e)
{
    QuoteListDb db(e);
    const std::vector<DocListValue> none(XsbjdFormRow().list.criteria.size());
    for (auto _ : state) {
        const DocListResult r = RunDocList(XsbjdFormRow(), none);
        if (r.count != kReceipts) state.SkipWithError("the list did not find every quotation");
    }
    state.SetItemsProcessed(state.iterations() * kReceipts);
}

void ListXsbjdBare(benchmark::State& state, DbEngine e)
{
    QuoteListDb db(e);
    QSqlDatabase sql = GetMainConn()->Db();
    const QString text = DocHeaderJoinSql(XsbjdFormRow());
    for (auto _ : state) {
        QSqlQuery q(sql);
        q.setForwardOnly(true);
        q.exec(text);
        const int cols = q.record().count();
        long n = 0;
        while (q.next()) {
            for (int c = 0; c < cols; ++c) benchmark::DoNotOptimize(q.value(c));
            ++n;
        }
        if (n != kReceipts) state.SkipWithError("the bare query did not find every quotation");
    }
    state.SetItemsProcessed(state.iterations() * kReceipts);
}

// One receipt of 200 lines, each goods with its stock in warehouse 1.
struct EditDb {
    testsupport::ProgramFolder pf;
    double id = 0;
    explicit EditDb(DbEngine e)
    {
        testsupport::UseMainDatabase(e);
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        pdatSzqcDate = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        {
            Connection& c = *GetMainConn();
            MainTransaction t;
            masters(c);
            for (int i = 1; i <= kLines; ++i)
                c.Execute(QStringLiteral("INSERT INTO TSp (SpId, SpName, SpJldw, SpCbj, SpKc, SpJe) VALUES (?, 'S', 'x', 2.5, 0, 0)"), {i});
            t.Commit();
        }
        DocDraft d;
        const QDateTime day(QDate(2026, 3, 1), QTime(10, 0));
        d.header = {{"Num", "CG-1"}, {"Lhdh", ""}, {"GysId", 301}, {"CkId", 1}, {"YhfsId", 1}, {"JsfsId", 1}, {"Date", day},
                    {"Jsqx", day},   {"Ywyid", 1}, {"Bz", ""},     {"Jsbz", ""}, {"Jls", kLines}, {"Slh", kLines * 2.0},
                    {"Jeh", kLines * 5.0}, {"Qtfy", 0.0}, {"Zje", kLines * 5.0}};
        for (int i = 1; i <= kLines; ++i) {
            DocDraftLine l;
            l.cells = {{"SpId", QString::number(i)}, {"CgjhdMxJhj", "2.5"}, {"CgjhdMxSl", "2"}, {"CgjhdMxJe", "5"}, {"SpName", "S"}};
            d.lines.push_back(l);
        }
        id = SaveNewDocument(CgjhdFormRow(), d, true).id;
    }
};

void EditCgjhd(benchmark::State& state, DbEngine e)
{
    EditDb db(e);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto [d, b] = benchdrafts::ReceiptEdit(db.id, 2 + (++n % 2), kLines);
        state.ResumeTiming();
        if (!SaveEditedDocument(CgjhdFormRow(), d, b, pdatSzqcDate, false).saved) state.SkipWithError("the edit failed");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void EditBare(benchmark::State& state, DbEngine e)
{
    EditDb db(e);
    QSqlDatabase sql = GetMainConn()->Db();
    QSqlQuery stamp(sql), lines(sql), num(sql), settled(sql), head(sql), line(sql), post(sql), totals(sql);
    stamp.prepare(QStringLiteral("select CgjhdEDate, CgjhdEPcNum from TCgjhd where CgjhdId=?"));
    lines.prepare(QStringLiteral("select CgjhdMxId, CgjhdMxSl from TCgjhdMx where CgjhdMxCgjhdId=? order by CgjhdMxId"));
    num.prepare(QStringLiteral("select count(CgjhdId) from TCgjhd where CgjhdNum = ? and CgjhdId <> ?"));
    settled.prepare(QStringLiteral("select count(*) from TCgjhjsdMx where CgjhjsdMxCgjhdId=?"));
    head.prepare(QStringLiteral("UPDATE TCgjhd SET CgjhdNum=?,CgjhdLhdh=?,CgjhdGysId=?,CgjhdCkId=?,CgjhdYhfsId=?,CgjhdJsfsId=?,CgjhdDate=?,"
                                "CgjhdJsqx=?,CgjhdYwyid=?,CgjhdBz=?,CgjhdJsbz=?,CgjhdJls=?,CgjhdSlh=?,CgjhdJeh=?,CgjhdQtfy=?,CgjhdZje=?,"
                                "CgjhdQf=?-CgjhdYf,CgjhdEDate=?,CgjhdECzyId=?,CgjhdEPcNum=? WHERE CgjhdId=?"));
    line.prepare(QStringLiteral("UPDATE TCgjhdMx SET CgjhdMxCgjhdId=?,CgjhdMxSpId=?,CgjhdMxJhj=?,CgjhdMxSl=?,CgjhdMxJe=?,CgjhdMxPackage=?,"
                                "CgjhdMxPackageNote=?,CgjhdMxIndex=?,CgjhdMxPackageLeftNote=?,CgjhdMxPackageRightNote=?,"
                                "CgjhdMxEDate=?,CgjhdMxECzyId=?,CgjhdMxEPcNum=? WHERE CgjhdMxId=?"));
    post.prepare(QStringLiteral("UPDATE TSpkc SET SpkcSl=SpkcSl+?, SpkcEDate=?, SpkcECzyId=?, SpkcEPcNum=? WHERE SpkcSpId=? AND SpkcCkId=?"));
    totals.prepare(QStringLiteral("UPDATE TSp SET SpKc=(SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=?), "
                                  "SpJe=SpCbj*(SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=?) WHERE SpId=?"));
    std::vector<qlonglong> ids;
    {
        QSqlQuery q(sql);
        q.exec(QStringLiteral("select CgjhdMxId from TCgjhdMx order by CgjhdMxIndex"));
        while (q.next()) ids.push_back(q.value(0).toLongLong());
    }
    const QString now = QStringLiteral("2026-03-01 10:00:00");
    const qlonglong id = qlonglong(db.id);
    int n = 0;
    for (auto _ : state) {
        const double sl = 2 + (++n % 2), old = 2 + ((n + 1) % 2);
        sql.transaction();
        for (QSqlQuery* q : {&stamp, &lines, &settled}) {
            q->bindValue(0, id);
            q->exec();
            while (q->next()) benchmark::DoNotOptimize(q->value(0));
        }
        num.bindValue(0, QStringLiteral("CG-1"));
        num.bindValue(1, id);
        num.exec();
        num.next();
        const QVariantList h{"CG-1", "", 301, 1, 1, 1, now, now, 1, "", "", kLines, kLines * sl, kLines * sl * 2.5, 0.0,
                             kLines * sl * 2.5, kLines * sl * 2.5, now, 1, 1, id};
        for (int k = 0; k < h.size(); ++k) head.bindValue(k, h[k]);
        head.exec();
        for (int i = 0; i < kLines; ++i) {
            const QVariantList v{id, i + 1, 2.5, sl, sl * 2.5, "", "", i + 1, "", "", now, 1, 1, ids[size_t(i)]};
            for (int k = 0; k < v.size(); ++k) line.bindValue(k, v[k]);
            line.exec();
        }
        for (int i = 1; i <= kLines; ++i) {
            const QVariantList p{sl - old, now, 1, 1, i, 1};
            for (int k = 0; k < p.size(); ++k) post.bindValue(k, p[k]);
            post.exec();
            for (int k = 0; k < 3; ++k) totals.bindValue(k, i);
            totals.exec();
        }
        sql.commit();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        benchmark::RegisterBenchmark(("BM_ListCgjhd/" + en).c_str(), ListCgjhd, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ListBare/" + en).c_str(), ListBare, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ListXsdd/" + en).c_str(), ListXsdd, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ListXsddBare/" + en).c_str(), ListXsddBare, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_EditCgjhd/" + en).c_str(), EditCgjhd, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_EditBare/" + en).c_str(), EditBare, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ListXsbjd/" + en).c_str(), ListXsbjd, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ListXsbjdBare/" + en).c_str(), ListXsbjdBare, e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testsupport::DropCreatedDatabases();
    return 0;
}
