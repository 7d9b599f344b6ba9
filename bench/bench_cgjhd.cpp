// Saving a new 200-line purchase receipt through the document engine (SaveNewDocument
// over a draft: number check, header and line writers, stock legs, remembered supplier
// prices, one transaction) against the bare statements that save needs, run directly
// on QtSql: the number check, the header and line inserts, the stock row and goods
// totals per line, the supplier's flag and one remembered price per line.  The retail
// row saves a 200-line counter sale the same way for a customer who remembers prices in
// a category that gives them to its 20 customers (so each line also rewrites the other
// customers' prices).  Runs on SQLite and, when TVRN_TEST_PG names a server, on
// PostgreSQL.  Goal: at most 3 times.
// The purchase return saves 200 lines the same way (stock out, the whole total owed,
// nothing remembered); its price proposal reads for 200 goods the supplier's newest
// receipt line among 100,000, against the one statement it needs per goods item.
// A 200-line quotation saves against its number check and inserts, and its price push
// into a category of 1,000 customers against the reads and updates it needs per line.
#include "benchdrafts.h"
#include "data/dal.h"
#include "data/globals.h"
#include "documents/cgjhd/cgjhd_row.h"
#include "documents/cgthd/cgthd_row.h"
#include "documents/lsxsd/lsxsd_row.h"
#include "documents/xsbjd/xsbjd_row.h"
#include "documents/engine/docsave.h"
#include "platform/conv.h"
#include "rules/agreedprices.h"
#include "rules/prices.h"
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
        // The warehouse the documents name: a save refuses one that is not there.
        c.Execute(QStringLiteral("INSERT INTO TCk (CkId, CkName) VALUES (1, 'C')"));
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
    return benchdrafts::RetailSale(num, QDateTime(QDate(2026, 3, 1), QTime(10, 0)), kLines);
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
DocDraft returnDraft(const QString& num)
{
    DocDraft d = receiptDraft(num);
    d.header.remove("Lhdh");
    for (DocDraftLine& l : d.lines) {
        DocCells cells;
        for (const DocCells::Cell& c : l.cells)
            cells.insert(QString(c.key).replace(QStringLiteral("CgjhdMx"), QStringLiteral("CgthdMx")), c.value);
        l.cells = cells;
    }
    return d;
}

void SaveCgthd(benchmark::State& state, DbEngine e)
{
    Db db(e);
    int n = 0;
    for (auto _ : state) {
        const DocSaveOutcome out = SaveNewDocument(CgthdFormRow(), returnDraft(QStringLiteral("CT-%1").arg(++n)), true);
        if (!out.saved) state.SkipWithError("the save failed");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The return's least: the number check, the header and the lines, the stock out and
// the goods totals per line.
void BareCgthd(benchmark::State& state, DbEngine e)
{
    Db db(e);
    QSqlDatabase sql = GetMainConn()->Db();
    const QString audit = QStringLiteral("%1NDate,%1EDate,%1NCzyId,%1ECzyId,%1NPcNum,%1EPcNum,%1IdGene");
    QSqlQuery check(sql), head(sql), line(sql), post(sql), totals(sql);
    check.prepare(QStringLiteral("select count(CgthdId) from TCgthd where CgthdNum = ? and CgthdId <> ?"));
    head.prepare(QStringLiteral("INSERT INTO TCgthd (CgthdId,CgthdNum,CgthdGysId,CgthdCkId,CgthdYhfsId,CgthdJsfsId,"
                                "CgthdDate,CgthdJsqx,CgthdYwyid,CgthdBz,CgthdJsbz,CgthdJls,CgthdSlh,CgthdJeh,CgthdQtfy,CgthdZje,"
                                "CgthdYs,CgthdQs,") +
                 audit.arg(QStringLiteral("Cgthd")) + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(24) +
                 QStringLiteral("?)"));
    line.prepare(QStringLiteral("INSERT INTO TCgthdMx (CgthdMxId,CgthdMxCgthdId,CgthdMxSpId,CgthdMxJhj,CgthdMxSl,CgthdMxJe,"
                                "CgthdMxPackage,CgthdMxPackageNote,CgthdMxIndex,CgthdMxPackageLeftNote,CgthdMxPackageRightNote,") +
                 audit.arg(QStringLiteral("CgthdMx")) + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(17) +
                 QStringLiteral("?)"));
    post.prepare(QStringLiteral("UPDATE TSpkc SET SpkcSl=SpkcSl+?, SpkcEDate=?, SpkcECzyId=?, SpkcEPcNum=? WHERE SpkcSpId=? AND SpkcCkId=?"));
    totals.prepare(QStringLiteral("UPDATE TSp SET SpKc=(SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=?), "
                                  "SpJe=SpCbj*(SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=?) WHERE SpId=?"));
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
        run(head, {id, num, 301, 1, 1, 1, now, now, 1, "", "", kLines, kLines * 2.0, kLines * 5.0, 0.0, kLines * 5.0, 0.0,
                   kLines * 5.0, now, now, 1, 1, 1, 1, gene});
        for (int i = 1; i <= kLines; ++i)
            run(line, {1000000000000LL + ++lineGene, id, i, 2.5, 2.0, 5.0, "0*2", "2x", i, "2x", "", now, now, 1, 1, 1, 1, lineGene});
        for (int i = 1; i <= kLines; ++i) {
            run(post, {-2.0, now, 1, 1, i, 1});
            run(totals, {i, i, i});
        }
        sql.commit();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// 100,000 receipt lines of supplier 301 over 500 receipts (200 goods each, the dates
// spread over a year) besides the 200 goods of Db.
struct ReceiptsDb : Db {
    explicit ReceiptsDb(DbEngine e) : Db(e)
    {
        Connection& c = *GetMainConn();
        MainTransaction t;
        c.Execute(QStringLiteral("UPDATE TSp SET SpJhj=2.2"));
        qlonglong mx = 0;
        for (int h = 1; h <= 500; ++h) {
            const QDateTime day = QDateTime(QDate(2025, 1, 1), QTime(9, 0)).addSecs(qint64(h) * 60000);
            c.Execute(QStringLiteral("INSERT INTO TCgjhd (CgjhdId, CgjhdNum, CgjhdGysId, CgjhdCkId, CgjhdDate) VALUES (?, ?, 301, 1, ?)"),
                      {h, QStringLiteral("R-%1").arg(h), day});
            for (int i = 1; i <= kLines; ++i)
                c.Execute(QStringLiteral("INSERT INTO TCgjhdMx (CgjhdMxId, CgjhdMxCgjhdId, CgjhdMxSpId, CgjhdMxJhj, CgjhdMxSl) "
                                         "VALUES (?, ?, ?, ?, 1)"),
                          {++mx, h, i, 2 + (h % 7) * 0.1});
        }
        t.Commit();
    }
};

void ProposeCgthdPrices(benchmark::State& state, DbEngine e)
{
    ReceiptsDb db(e);
    const DocKind& source = *FindDocKind(QStringLiteral("Cgjhd"));
    double sum = 0;
    for (auto _ : state)
        for (int i = 1; i <= kLines; ++i) sum += LastPartnerPrice(source, i, 301);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BareProposeCgthdPrices(benchmark::State& state, DbEngine e)
{
    ReceiptsDb db(e);
    QSqlDatabase sql = GetMainConn()->Db();
    QSqlQuery goods(sql), last(sql);
    goods.prepare(QStringLiteral("select SpJhj from TSp where SpId=?"));
    last.prepare(QStringLiteral("select TCgjhdMx.CgjhdMxJhj from TCgjhdMx inner join TCgjhd on TCgjhdMx.CgjhdMxCgjhdId = TCgjhd.CgjhdId "
                                "where TCgjhdMx.CgjhdMxSpId=? and TCgjhd.CgjhdGysId=? order by TCgjhd.CgjhdDate desc, TCgjhd.CgjhdId desc limit 1"));
    double sum = 0;
    for (auto _ : state)
        for (int i = 1; i <= kLines; ++i) {
            goods.bindValue(0, i);
            goods.exec();
            goods.next();
            last.bindValue(0, i);
            last.bindValue(1, 301);
            last.exec();
            sum += last.next() ? last.value(0).toDouble() : goods.value(0).toDouble();
        }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kLines);
}
// ---------------------------------------------------------------- the quotation
// A 200-line quotation for customer 2001 of a category of 1,000 customers that share
// prices, each already keeping a price of every goods item.
constexpr int kQuoteKh = 1000;
struct QuoteDb : Db {
    explicit QuoteDb(DbEngine e) : Db(e)
    {
        Connection& c = *GetMainConn();
        MainTransaction t;
        c.Execute(QStringLiteral("INSERT INTO TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName, KhlbDefPrice, KhlbKhPriceSameStep) "
                                 "VALUES (2, 0, '02', 'Q', 0, 1)"));
        c.Execute(QStringLiteral("INSERT INTO TYwy (YwyId, YwyName) VALUES (1, 'Y')"));
        for (int k = 2001; k < 2001 + kQuoteKh; ++k)
            c.Execute(QStringLiteral("INSERT INTO TKh (KhId, KhKhlbId, KhName, KhDefUseKhSpDj, KhAutoUpdateKhSpDj) VALUES (?, 2, 'Q', 1, 0)"), {k});
        c.Execute(QStringLiteral("INSERT INTO TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj) SELECT 10000000 + KhId * 1000 + SpId, KhId, SpId, 3 "
                                 "FROM TKh, TSp WHERE KhKhlbId = 2"));
        t.Commit();
    }
};

DocDraft quoteDraft(const QString& num)
{
    DocDraft d;
    d.header = {{"Num", num}, {"KhId", 2001}, {"Date", QDateTime(QDate(2026, 3, 1), QTime(10, 0))}, {"Ywyid", 1}, {"Bz", ""}, {"Jls", kLines}};
    for (int i = 1; i <= kLines; ++i) {
        DocDraftLine l;
        l.cells = {{"SpId", QString::number(i)}, {"XsbjdMxDj", "4.5"}, {"SpName", "S"}, {"RowState", "2"}};
        l.rowState = 2;
        d.lines.push_back(l);
    }
    return d;
}

void SaveXsbjd(benchmark::State& state, DbEngine e)
{
    QuoteDb db(e);
    int n = 0;
    for (auto _ : state) {
        const DocSaveOutcome out = SaveNewDocument(XsbjdFormRow(), quoteDraft(QStringLiteral("BJ-%1").arg(++n)), true);
        if (!out.saved) state.SkipWithError("the save failed");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The quotation's save at the least: the number check, the header and the lines.
void BareXsbjd(benchmark::State& state, DbEngine e)
{
    QuoteDb db(e);
    QSqlDatabase sql = GetMainConn()->Db();
    const QString audit = QStringLiteral("%1NDate,%1EDate,%1NCzyId,%1ECzyId,%1NPcNum,%1EPcNum,%1IdGene");
    QSqlQuery check(sql), head(sql), line(sql);
    check.prepare(QStringLiteral("select count(XsbjdId) from TXsbjd where XsbjdNum = ? and XsbjdId <> ?"));
    head.prepare(QStringLiteral("INSERT INTO TXsbjd (XsbjdId,XsbjdNum,XsbjdKhId,XsbjdDate,XsbjdYwyid,XsbjdBz,XsbjdJls,XsbjdVer,") +
                 audit.arg(QStringLiteral("Xsbjd")) + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(14) + QStringLiteral("?)"));
    line.prepare(QStringLiteral("INSERT INTO TXsbjdMx (XsbjdMxId,XsbjdMxXsbjdId,XsbjdMxSpId,XsbjdMxDj,XsbjdMxIndex,") +
                 audit.arg(QStringLiteral("XsbjdMx")) + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(11) + QStringLiteral("?)"));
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
        run(head, {id, num, 2001, now, 1, "", kLines, 0, now, now, 1, 1, 1, 1, gene});
        for (int i = 1; i <= kLines; ++i) run(line, {1000000000000LL + ++lineGene, id, i, 4.5, i, now, now, 1, 1, 1, 1, lineGene});
        sql.commit();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// 更新客户价目 of the saved quotation: each line's price the customer's and the 999
// other customers' of its category.
void PushXsbjd(benchmark::State& state, DbEngine e)
{
    QuoteDb db(e);
    const DocSaveOutcome out = SaveNewDocument(XsbjdFormRow(), quoteDraft(QStringLiteral("BJ-1")), true);
    if (!out.saved) state.SkipWithError("the save failed");
    for (auto _ : state)
        if (agreedprices::PushXsbjdPrices(out.id) != agreedprices::XsbjdPush::Pushed) state.SkipWithError("the push failed");
    state.SetItemsProcessed(state.iterations() * kLines);
}

// What the push needs at the least: the quotation's customer and lines, and per line the
// customer's own row found and rewritten, its category read and the others' rows
// rewritten (none lacks one).
void BarePushXsbjd(benchmark::State& state, DbEngine e)
{
    QuoteDb db(e);
    const DocSaveOutcome out = SaveNewDocument(XsbjdFormRow(), quoteDraft(QStringLiteral("BJ-1")), true);
    if (!out.saved) state.SkipWithError("the save failed");
    QSqlDatabase sql = GetMainConn()->Db();
    QSqlQuery head(sql), lines(sql), own(sql), price(sql), khlb(sql), step(sql), others(sql), missing(sql);
    head.prepare(QStringLiteral("select XsbjdKhId from TXsbjd where XsbjdId=?"));
    lines.prepare(QStringLiteral("select XsbjdMxSpId, XsbjdMxDj from TXsbjdMx where XsbjdMxXsbjdId=? order by XsbjdMxIndex"));
    own.prepare(QStringLiteral("select KhSpId from TKhSp where KhSpSpId=? and KhSpKhId=?"));
    price.prepare(QStringLiteral("UPDATE TKhSp SET KhSpDj=?, KhSpEDate=?, KhSpECzyId=?, KhSpEPcNum=? WHERE KhSpId=?"));
    khlb.prepare(QStringLiteral("select KhKhlbId from TKh where KhId=?"));
    step.prepare(QStringLiteral("select KhlbKhPriceSameStep from TKhlb where KhlbId=?"));
    others.prepare(QStringLiteral("UPDATE TKhSp SET KhSpDj=?, KhSpEDate=?, KhSpECzyId=?, KhSpEPcNum=? WHERE KhSpSpId=? AND KhSpKhId<>? "
                                  "AND KhSpKhId IN (SELECT KhId FROM TKh WHERE KhKhlbId=?)"));
    missing.prepare(QStringLiteral("select KhId from TKh where KhKhlbId=? and KhId<>? and not exists "
                                   "(select 1 from TKhSp where TKhSp.KhSpKhId = TKh.KhId and TKhSp.KhSpSpId=?)"));
    const QString now = QStringLiteral("2026-03-01 10:00:00");
    auto run = [](QSqlQuery& q, const QVariantList& v) {
        for (int k = 0; k < v.size(); ++k) q.bindValue(k, v[k]);
        q.exec();
        q.next();
    };
    for (auto _ : state) {
        sql.transaction();
        run(head, {out.id});
        const QVariant kh = head.value(0);
        lines.bindValue(0, out.id);
        lines.exec();
        while (lines.next()) {
            const QVariant sp = lines.value(0), dj = lines.value(1);
            run(own, {sp, kh});
            run(price, {dj, now, 1, 1, own.value(0)});
            run(khlb, {kh});
            run(step, {khlb.value(0)});
            run(others, {dj, now, 1, 1, sp, kh, khlb.value(0)});
            run(missing, {khlb.value(0), kh, sp});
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
        benchmark::RegisterBenchmark(("BM_SaveCgthd/" + en).c_str(), SaveCgthd, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BareCgthd/" + en).c_str(), BareCgthd, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ProposeCgthdPrices/" + en).c_str(), ProposeCgthdPrices, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BareProposeCgthdPrices/" + en).c_str(), BareProposeCgthdPrices, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_SaveXsbjd/" + en).c_str(), SaveXsbjd, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BareXsbjd/" + en).c_str(), BareXsbjd, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_PushXsbjd/" + en).c_str(), PushXsbjd, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BarePushXsbjd/" + en).c_str(), BarePushXsbjd, e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testsupport::DropCreatedDatabases();
    return 0;
}
