// Saving a new 200-line purchase receipt through the document engine (SaveNewDocument
// over a draft: number check, header and line writers, stock legs, remembered supplier
// prices, one transaction) against the bare statements that save needs, run directly
// on QtSql: the number check, the header and line inserts, the stock row and goods
// totals per line, the supplier's flag and one remembered price per line.  The retail
// row saves a 200-line counter sale the same way for a customer who remembers prices in
// a category that gives them to its 20 customers (so each line also rewrites the other
// customers' prices); the sales order row saves a 200-line order for that customer,
// with its cost and profit and no stock.  Runs on SQLite and, when TVRN_TEST_PG names a server, on
// PostgreSQL.  Goal: at most 3 times.
#include "data/dal.h"
#include "data/globals.h"
#include "documents/cgjhd/cgjhd_row.h"
#include "documents/lsxsd/lsxsd_row.h"
#include "documents/xsdd/xsdd_row.h"
#include "documents/engine/docsave.h"
#include "platform/conv.h"
#include "rules/stock.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {
constexpr int kLines = 200;
constexpr int kCategoryKh = 20;  // the retail customer's category: 601 … 620

// 200 goods items with their stock rows in warehouse 1 and the supplier's agreed
// price of each; the supplier asks for its prices to be kept.
struct Db {
    testsupport::ProgramFolder pf;
    explicit Db(DbEngine e)
    {
        testsupport::UseMainDatabase(e);
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        Connection& c = *GetMainConn();
        MainTransaction t;
        c.Execute(QStringLiteral("INSERT INTO TGys (GysId, GysName, GysDefUseGysSpDj, GysAutoUpdateGysSpDj) VALUES (301, 'G', 1, 1)"));
        for (int i = 1; i <= kLines; ++i) {
            c.Execute(QStringLiteral("INSERT INTO TSp (SpId, SpName, SpJldw, SpCbj, SpKc, SpJe) VALUES (?, 'S', 'x', 2.5, 0, 0)"), {i});
            c.Execute(QStringLiteral("INSERT INTO TGysSp (GysSpId, GysSpGysId, GysSpSpId, GysSpDj) VALUES (?, 301, ?, 2)"), {i, i});
            AddSpkcSl(i, 1, 1000);
        }
        // The retail customers, each with its price of every goods already kept.
        c.Execute(QStringLiteral("INSERT INTO TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName, KhlbDefPrice, KhlbKhPriceSameStep) "
                                 "VALUES (1, 0, '01', 'L', 0, 1)"));
        qlonglong kh = 0;
        for (int k = 601; k < 601 + kCategoryKh; ++k) {
            c.Execute(QStringLiteral("INSERT INTO TKh (KhId, KhKhlbId, KhName, KhDefUseKhSpDj, KhAutoUpdateKhSpDj) VALUES (?, 1, 'K', 1, 1)"), {k});
            for (int i = 1; i <= kLines; ++i)
                c.Execute(QStringLiteral("INSERT INTO TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj) VALUES (?, ?, ?, 3)"), {++kh, k, i});
        }
        t.Commit();
    }
};

DocDraft receiptDraft(const QString& num)
{
    DocDraft d;
    const QDateTime day(QDate(2026, 3, 1), QTime(10, 0));
    d.header = {{"Num", num},       {"Lhdh", ""},     {"GysId", 301}, {"CkId", 1},          {"YhfsId", 1},
                {"JsfsId", 1},      {"Date", day},    {"Jsqx", day},  {"Ywyid", 1},         {"Bz", ""},
                {"Jsbz", ""},       {"Jls", kLines},  {"Slh", kLines * 2.0}, {"Jeh", kLines * 5.0}, {"Qtfy", 0.0},
                {"Zje", kLines * 5.0}};
    for (int i = 1; i <= kLines; ++i) {
        DocDraftLine l;
        l.cells = {{"SpId", QString::number(i)}, {"CgjhdMxJhj", "2.5"}, {"CgjhdMxSl", "2"}, {"CgjhdMxJe", "5"},
                   {"CgjhdMxPackage", "0*2"}, {"CgjhdMxPackageNote", "2x"}, {"CgjhdMxPackageLeftNote", "2x"},
                   {"CgjhdMxPackageRightNote", ""}, {"SpName", "S"}, {"RowState", "2"}};
        d.lines.push_back(l);
    }
    return d;
}

DocDraft saleDraft(const QString& num)
{
    DocDraft d;
    const QDateTime day(QDate(2026, 3, 1), QTime(10, 0));
    d.header = {{"Num", num},      {"Shdz", ""},    {"KhId", 601},   {"CkId", 1},           {"YhfsId", 1},
                {"ZffsId", 1},     {"Date", day},   {"Zfrq", day},   {"Ywyid", 1},          {"Bz", ""},
                {"Jls", kLines},   {"Slh", kLines * 2.0}, {"Jeh", kLines * 7.0}, {"Qtfy", 0.0}, {"Ys", kLines * 7.0},
                {"Sd", kLines * 7.0}, {"Zl", 0.0}, {"Cbhj", kLines * 5.0}, {"Lrhj", kLines * 2.0}, {"Zlr", kLines * 2.0}};
    for (int i = 1; i <= kLines; ++i) {
        DocDraftLine l;
        l.cells = {{"SpId", QString::number(i)}, {"LsxsdMxLsj", "3.5"}, {"LsxsdMxSl", "2"}, {"LsxsdMxJe", "7"},
                   {"LsxsdMxCbj", "2.5"}, {"LsxsdMxCb", "5"}, {"LsxsdMxLr", "2"}, {"LsxsdMxPackage", "0*2"},
                   {"LsxsdMxPackageNote", "2x"}, {"LsxsdMxPackageLeftNote", "2x"}, {"LsxsdMxPackageRightNote", ""},
                   {"SpName", "S"}, {"RowState", "2"}};
        d.lines.push_back(l);
    }
    return d;
}

void SaveLsxsd(benchmark::State& state, DbEngine e)
{
    Db db(e);
    int n = 0;
    for (auto _ : state) {
        const DocSaveOutcome out = SaveNewDocument(LsxsdFormRow(), saleDraft(QStringLiteral("LS-%1").arg(++n)), true);
        if (!out.saved) state.SkipWithError("the save failed");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// What the retail save needs at the least: the number check, the header and the lines,
// the stock out and the goods totals per line, the customer's flag, and per line its
// own kept price found and rewritten, its category read and the others' prices
// rewritten (none of them lacks one).
void BareLsxsd(benchmark::State& state, DbEngine e)
{
    Db db(e);
    QSqlDatabase sql = GetMainConn()->Db();
    const QString audit = QStringLiteral("%1NDate,%1EDate,%1NCzyId,%1ECzyId,%1NPcNum,%1EPcNum,%1IdGene");
    QSqlQuery check(sql), head(sql), line(sql), post(sql), totals(sql), flag(sql), own(sql), price(sql), khlb(sql), step(sql),
        others(sql), missing(sql);
    check.prepare(QStringLiteral("select count(LsxsdId) from TLsxsd where LsxsdNum = ? and LsxsdId <> ?"));
    head.prepare(QStringLiteral("INSERT INTO TLsxsd (LsxsdId,LsxsdNum,LsxsdShdz,LsxsdKhId,LsxsdCkId,LsxsdYhfsId,LsxsdZffsId,LsxsdDate,"
                                "LsxsdZfrq,LsxsdYwyid,LsxsdBz,LsxsdJls,LsxsdSlh,LsxsdJeh,LsxsdQtfy,LsxsdYs,LsxsdSd,LsxsdZl,LsxsdCbhj,"
                                "LsxsdLrhj,LsxsdZlr,") +
                 audit.arg(QStringLiteral("Lsxsd")) + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(27) +
                 QStringLiteral("?)"));
    line.prepare(QStringLiteral("INSERT INTO TLsxsdMx (LsxsdMxId,LsxsdMxLsxsdId,LsxsdMxSpId,LsxsdMxLsj,LsxsdMxSl,LsxsdMxJe,LsxsdMxCbj,"
                                "LsxsdMxCb,LsxsdMxLr,LsxsdMxPackage,LsxsdMxPackageNote,LsxsdMxIndex,LsxsdMxPackageLeftNote,"
                                "LsxsdMxPackageRightNote,") +
                 audit.arg(QStringLiteral("LsxsdMx")) + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(20) +
                 QStringLiteral("?)"));
    post.prepare(QStringLiteral("UPDATE TSpkc SET SpkcSl=SpkcSl+?, SpkcEDate=?, SpkcECzyId=?, SpkcEPcNum=? WHERE SpkcSpId=? AND SpkcCkId=?"));
    totals.prepare(QStringLiteral("UPDATE TSp SET SpKc=(SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=?), "
                                  "SpJe=SpCbj*(SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=?) WHERE SpId=?"));
    flag.prepare(QStringLiteral("select KhAutoUpdateKhSpDj from TKh where KhId=?"));
    own.prepare(QStringLiteral("select KhSpId from TKhSp where KhSpSpId=? and KhSpKhId=?"));
    price.prepare(QStringLiteral("UPDATE TKhSp SET KhSpDj=?, KhSpEDate=?, KhSpECzyId=?, KhSpEPcNum=? WHERE KhSpId=?"));
    khlb.prepare(QStringLiteral("select KhKhlbId from TKh where KhId=?"));
    step.prepare(QStringLiteral("select KhlbKhPriceSameStep from TKhlb where KhlbId=?"));
    others.prepare(QStringLiteral("UPDATE TKhSp SET KhSpDj=?, KhSpEDate=?, KhSpECzyId=?, KhSpEPcNum=? WHERE KhSpSpId=? AND KhSpKhId<>? "
                                  "AND KhSpKhId IN (SELECT KhId FROM TKh WHERE KhKhlbId=?)"));
    missing.prepare(QStringLiteral("select KhId from TKh where KhKhlbId=? and KhId<>? and not exists "
                                   "(select 1 from TKhSp where TKhSp.KhSpKhId = TKh.KhId and TKhSp.KhSpSpId=?)"));
    const QString now = QStringLiteral("2026-03-01 10:00:00");
    qlonglong gene = 1000000, lineGene = 1000000;
    auto run = [](QSqlQuery& q, const QVariantList& v) {
        for (int k = 0; k < v.size(); ++k) q.bindValue(k, v[k]);
        q.exec();
        q.next();
    };
    for (auto _ : state) {
        sql.transaction();
        const qlonglong id = 1000000000000LL + ++gene;
        const QString num = QStringLiteral("B-%1").arg(gene);
        run(check, {num, 0});
        run(head, {id, num, "", 601, 1, 1, 1, now, now, 1, "", kLines, kLines * 2.0, kLines * 7.0, 0.0, kLines * 7.0,
                   kLines * 7.0, 0.0, kLines * 5.0, kLines * 2.0, kLines * 2.0, now, now, 1, 1, 1, 1, gene});
        for (int i = 1; i <= kLines; ++i)
            run(line, {1000000000000LL + ++lineGene, id, i, 3.5, 2.0, 7.0, 2.5, 5.0, 2.0, "0*2", "2x", i, "2x", "", now, now, 1, 1, 1, 1,
                       lineGene});
        for (int i = 1; i <= kLines; ++i) {
            run(post, {-2.0, now, 1, 1, i, 1});
            run(totals, {i, i, i});
        }
        run(flag, {601});
        for (int i = 1; i <= kLines; ++i) {
            run(own, {i, 601});
            run(price, {3.5, now, 1, 1, own.value(0)});
            run(khlb, {601});
            run(step, {khlb.value(0)});
            run(others, {3.5, now, 1, 1, i, 601, 1});
            run(missing, {1, 601, i});
        }
        sql.commit();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void SaveCgjhd(benchmark::State& state, DbEngine e)
{
    Db db(e);
    int n = 0;
    for (auto _ : state) {
        const DocSaveOutcome out = SaveNewDocument(CgjhdFormRow(), receiptDraft(QStringLiteral("CG-%1").arg(++n)), true);
        if (!out.saved) state.SkipWithError("the save failed");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BareStatements(benchmark::State& state, DbEngine e)
{
    Db db(e);
    QSqlDatabase sql = GetMainConn()->Db();
    const QString audit = QStringLiteral("%1NDate,%1EDate,%1NCzyId,%1ECzyId,%1NPcNum,%1EPcNum,%1IdGene");
    QSqlQuery check(sql), head(sql), line(sql), post(sql), totals(sql), flag(sql), price(sql);
    check.prepare(QStringLiteral("select count(CgjhdId) from TCgjhd where CgjhdNum = ? and CgjhdId <> ?"));
    head.prepare(QStringLiteral("INSERT INTO TCgjhd (CgjhdId,CgjhdNum,CgjhdLhdh,CgjhdGysId,CgjhdCkId,CgjhdYhfsId,CgjhdJsfsId,"
                                "CgjhdDate,CgjhdJsqx,CgjhdYwyid,CgjhdBz,CgjhdJsbz,CgjhdJls,CgjhdSlh,CgjhdJeh,CgjhdQtfy,CgjhdZje,"
                                "CgjhdYf,CgjhdQf,") +
                 audit.arg(QStringLiteral("Cgjhd")) + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(25) +
                 QStringLiteral("?)"));
    line.prepare(QStringLiteral("INSERT INTO TCgjhdMx (CgjhdMxId,CgjhdMxCgjhdId,CgjhdMxSpId,CgjhdMxJhj,CgjhdMxSl,CgjhdMxJe,"
                                "CgjhdMxPackage,CgjhdMxPackageNote,CgjhdMxIndex,CgjhdMxPackageLeftNote,CgjhdMxPackageRightNote,") +
                 audit.arg(QStringLiteral("CgjhdMx")) + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(17) +
                 QStringLiteral("?)"));
    post.prepare(QStringLiteral("UPDATE TSpkc SET SpkcSl=SpkcSl+?, SpkcEDate=?, SpkcECzyId=?, SpkcEPcNum=? WHERE SpkcSpId=? AND SpkcCkId=?"));
    totals.prepare(QStringLiteral("UPDATE TSp SET SpKc=(SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=?), "
                                  "SpJe=SpCbj*(SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=?) WHERE SpId=?"));
    flag.prepare(QStringLiteral("select GysAutoUpdateGysSpDj from TGys where GysId=?"));
    price.prepare(QStringLiteral("UPDATE TGysSp SET GysSpDj=?, GysSpEDate=?, GysSpECzyId=?, GysSpEPcNum=? WHERE GysSpGysId=? AND GysSpSpId=?"));
    const QString now = QStringLiteral("2026-03-01 10:00:00");
    qlonglong gene = 1000000, lineGene = 1000000;  // clear of the writers' ids
    for (auto _ : state) {
        sql.transaction();
        const qlonglong id = 1000000000000LL + ++gene;
        const QString num = QStringLiteral("B-%1").arg(gene);
        check.addBindValue(num);
        check.addBindValue(0);
        check.exec();
        check.next();
        const QVariantList h{id, num, "", 301, 1, 1, 1, now, now, 1, "", "", kLines, kLines * 2.0, kLines * 5.0, 0.0,
                             kLines * 5.0, 0.0, kLines * 5.0, now, now, 1, 1, 1, 1, gene};
        for (int k = 0; k < h.size(); ++k) head.bindValue(k, h[k]);
        head.exec();
        for (int i = 1; i <= kLines; ++i) {
            const QVariantList v{1000000000000LL + ++lineGene, id, i, 2.5, 2.0, 5.0, "0*2", "2x", i, "2x", "",
                                 now, now, 1, 1, 1, 1, lineGene};
            for (int k = 0; k < v.size(); ++k) line.bindValue(k, v[k]);
            line.exec();
        }
        for (int i = 1; i <= kLines; ++i) {
            const QVariantList p{2.0, now, 1, 1, i, 1};
            for (int k = 0; k < p.size(); ++k) post.bindValue(k, p[k]);
            post.exec();
            for (int k = 0; k < 3; ++k) totals.bindValue(k, i);
            totals.exec();
        }
        flag.addBindValue(301);
        flag.exec();
        flag.next();
        for (int i = 1; i <= kLines; ++i) {
            const QVariantList p{2.5, now, 1, 1, 301, i};
            for (int k = 0; k < p.size(); ++k) price.bindValue(k, p[k]);
            price.exec();
        }
        sql.commit();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
DocDraft orderDraft(const QString& num)
{
    DocDraft d;
    const QDateTime day(QDate(2026, 3, 1), QTime(10, 0));
    d.header = {{"Num", num},    {"KhId", 601},  {"YhfsId", 1},   {"DdztId", 1},         {"Date", day},
                {"Jhrq", day},   {"Ywyid", 1},   {"Bz", ""},      {"Jhdz", ""},          {"Jls", kLines},
                {"Slh", kLines * 2.0}, {"Jeh", kLines * 7.0}, {"Qtfy", 0.0}, {"Zje", kLines * 7.0},
                {"Cbhj", kLines * 5.0}, {"Lrhj", kLines * 2.0}, {"Zlr", kLines * 2.0}};
    for (int i = 1; i <= kLines; ++i) {
        DocDraftLine l;
        l.cells = {{"SpId", QString::number(i)}, {"XsddMxDj", "3.5"}, {"XsddMxSl", "2"}, {"XsddMxJe", "7"},
                   {"XsddMxCbj", "2.5"}, {"XsddMxCb", "5"}, {"XsddMxLr", "2"}, {"XsddMxPackage", "0*2"},
                   {"XsddMxPackageNote", "2x"}, {"XsddMxPackageLeftNote", "2x"}, {"XsddMxPackageRightNote", ""},
                   {"SpName", "S"}, {"RowState", "2"}};
        d.lines.push_back(l);
    }
    return d;
}

void SaveXsdd(benchmark::State& state, DbEngine e)
{
    Db db(e);
    int n = 0;
    for (auto _ : state) {
        const DocSaveOutcome out = SaveNewDocument(XsddFormRow(), orderDraft(QStringLiteral("XD-%1").arg(++n)), true);
        if (!out.saved) state.SkipWithError("the save failed");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// What the sales order's save needs at the least: the number check, the header and the
// lines, the customer's flag and per line its kept prices as in the retail save; no stock.
void BareXsdd(benchmark::State& state, DbEngine e)
{
    Db db(e);
    QSqlDatabase sql = GetMainConn()->Db();
    const QString audit = QStringLiteral("%1NDate,%1EDate,%1NCzyId,%1ECzyId,%1NPcNum,%1EPcNum,%1IdGene");
    QSqlQuery check(sql), head(sql), line(sql), flag(sql), own(sql), price(sql), khlb(sql), step(sql), others(sql), missing(sql);
    check.prepare(QStringLiteral("select count(XsddId) from TXsdd where XsddNum = ? and XsddId <> ?"));
    head.prepare(QStringLiteral("INSERT INTO TXsdd (XsddId,XsddNum,XsddKhId,XsddYhfsId,XsddDdztId,XsddDate,XsddJhrq,XsddYwyid,XsddBz,"
                                "XsddJhdz,XsddJls,XsddSlh,XsddJeh,XsddQtfy,XsddZje,XsddCbhj,XsddLrhj,XsddZlr,") +
                 audit.arg(QStringLiteral("Xsdd")) + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(24) +
                 QStringLiteral("?)"));
    line.prepare(QStringLiteral("INSERT INTO TXsddMx (XsddMxId,XsddMxXsddId,XsddMxSpId,XsddMxDj,XsddMxSl,XsddMxJe,XsddMxCbj,"
                                "XsddMxCb,XsddMxLr,XsddMxPackage,XsddMxPackageNote,XsddMxIndex,XsddMxPackageLeftNote,"
                                "XsddMxPackageRightNote,") +
                 audit.arg(QStringLiteral("XsddMx")) + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(20) +
                 QStringLiteral("?)"));
    flag.prepare(QStringLiteral("select KhAutoUpdateKhSpDj from TKh where KhId=?"));
    own.prepare(QStringLiteral("select KhSpId from TKhSp where KhSpSpId=? and KhSpKhId=?"));
    price.prepare(QStringLiteral("UPDATE TKhSp SET KhSpDj=?, KhSpEDate=?, KhSpECzyId=?, KhSpEPcNum=? WHERE KhSpId=?"));
    khlb.prepare(QStringLiteral("select KhKhlbId from TKh where KhId=?"));
    step.prepare(QStringLiteral("select KhlbKhPriceSameStep from TKhlb where KhlbId=?"));
    others.prepare(QStringLiteral("UPDATE TKhSp SET KhSpDj=?, KhSpEDate=?, KhSpECzyId=?, KhSpEPcNum=? WHERE KhSpSpId=? AND KhSpKhId<>? "
                                  "AND KhSpKhId IN (SELECT KhId FROM TKh WHERE KhKhlbId=?)"));
    missing.prepare(QStringLiteral("select KhId from TKh where KhKhlbId=? and KhId<>? and not exists "
                                   "(select 1 from TKhSp where TKhSp.KhSpKhId = TKh.KhId and TKhSp.KhSpSpId=?)"));
    const QString now = QStringLiteral("2026-03-01 10:00:00");
    qlonglong gene = 1000000, lineGene = 1000000;
    auto run = [](QSqlQuery& q, const QVariantList& v) {
        for (int k = 0; k < v.size(); ++k) q.bindValue(k, v[k]);
        q.exec();
        q.next();
    };
    for (auto _ : state) {
        sql.transaction();
        const qlonglong id = 1000000000000LL + ++gene;
        const QString num = QStringLiteral("B-%1").arg(gene);
        run(check, {num, 0});
        run(head, {id, num, 601, 1, 1, now, now, 1, "", "", kLines, kLines * 2.0, kLines * 7.0, 0.0, kLines * 7.0, kLines * 5.0,
                   kLines * 2.0, kLines * 2.0, now, now, 1, 1, 1, 1, gene});
        for (int i = 1; i <= kLines; ++i)
            run(line, {1000000000000LL + ++lineGene, id, i, 3.5, 2.0, 7.0, 2.5, 5.0, 2.0, "0*2", "2x", i, "2x", "", now, now, 1, 1, 1, 1,
                       lineGene});
        run(flag, {601});
        for (int i = 1; i <= kLines; ++i) {
            run(own, {i, 601});
            run(price, {3.5, now, 1, 1, own.value(0)});
            run(khlb, {601});
            run(step, {khlb.value(0)});
            run(others, {3.5, now, 1, 1, i, 601, 1});
            run(missing, {1, 601, i});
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
        benchmark::RegisterBenchmark(("BM_SaveCgjhd/" + en).c_str(), SaveCgjhd, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BareStatements/" + en).c_str(), BareStatements, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_SaveLsxsd/" + en).c_str(), SaveLsxsd, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BareLsxsd/" + en).c_str(), BareLsxsd, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_SaveXsdd/" + en).c_str(), SaveXsdd, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BareXsdd/" + en).c_str(), BareXsdd, e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testsupport::DropCreatedDatabases();
    return 0;
}
