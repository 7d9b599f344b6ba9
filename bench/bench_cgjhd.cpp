// Saving a new 200-line purchase receipt through the document engine (SaveNewDocument
// over a draft: number check, header and line writers, stock legs, remembered supplier
// prices, one transaction) against the bare set-based statements the same save needs,
// run directly on QtSql (bench/setbare.h), prepared once, writing the same rows: the
// number checked under its lock, the goods locked in one statement, the sequences and
// masters read in one, the header, one multi-row insert of the lines, one UPDATE …
// FROM (VALUES …) of the stock rows and one of the goods totals, one of the supplier's
// prices, each split only where the engine's limit on bound values splits ours.  The
// retail row saves a 200-line counter sale the same way for a customer who remembers
// prices in a category that gives them to its 20 customers (its bare also rewrites the
// others' prices in one statement and reads the customers lacking one in another).
// Each bare is first run once beside our save on a fresh fixture and must leave the
// same rows.  Runs on SQLite and, when TVRN_TEST_PG names a server, on PostgreSQL.
// Goal: at most 2 times.
// The purchase return saves 200 lines the same way (stock out, the whole total owed,
// nothing remembered); its price proposal reads for 200 goods the supplier's newest
// receipt line among 100,000, against the one statement it needs per goods item
// (goal: 3 times).
// A 200-line quotation saves against its set-based bare the same way (goal: 2 times),
// and its price push into a category of 1,000 customers against the reads and updates
// it needs per line (goal: 3 times).
// A smoke run's proposal reads among the lines of 50 receipts, and the quotation's
// category holds 100 customers.
#include "benchdrafts.h"
#include "benchsize.h"
#include "numberseries.h"
#include "setbare.h"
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
        // The warehouse and masters the documents name: a save refuses one that is not there.
        c.Execute(QStringLiteral("INSERT INTO TCk (CkId, CkName) VALUES (1, 'C')"));
        benchdrafts::AddDraftMasters(c);
        for (int i = 1; i <= kLines; ++i) {
            c.Execute(QStringLiteral("INSERT INTO TSp (SpId, SpName, SpJldw, SpCbj, SpKc, SpJe) VALUES (?, 'S', 'x', 2.5, 0, 0)"), {i});
            c.Execute(QStringLiteral("INSERT INTO TGysSp (GysSpId, GysSpGysId, GysSpSpId, GysSpDj) VALUES (?, 301, ?, 2)"), {i, i});
            AddSpkcSl(i, 1, 1000);
        }
        // The retail customers, each with its price of every goods already kept.
        c.Execute(QStringLiteral("INSERT INTO TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName, KhlbDefPrice, KhlbKhPriceSameStep) "
                                 "VALUES (1, 0, '01', 'L', 0, 1)"));
        for (int k = 601; k < 601 + kCategoryKh; ++k)
            c.Execute(QStringLiteral("INSERT INTO TKh (KhId, KhKhlbId, KhName, KhDefUseKhSpDj, KhAutoUpdateKhSpDj) VALUES (?, 1, 'K', 1, 1)"), {k});
        c.Execute(QStringLiteral("INSERT INTO TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj) SELECT (KhId - 601) * ? + SpId, KhId, SpId, 3 "
                                 "FROM TKh, TSp WHERE KhKhlbId = 1"),
                  {kLines});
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

const QString kDay = QStringLiteral("2026-03-01 10:00:00");  // the drafts' dates, as stored

std::vector<long> lineGoods() { return setbare::Goods(kLines); }
QVariantList pricesOf(double price) { return setbare::Prices(kLines, price); }
std::vector<std::tuple<long, long, double>> stockOf(double qty) { return setbare::Stock(kLines, 1, qty); }
using setbare::columns;
using setbare::pcNums;
template <typename Fixture, typename Bare>
bool sameAsOurs(benchmark::State& state, DbEngine e, const DocFormRow& row, const DocDraft& draft, const QString& num,
                const QStringList& tables)
{
    return setbare::SameAsOurs<Fixture, Bare>(state, e, row, draft, num, tables);
}
template <typename Fixture, typename Bare>
void timeBare(benchmark::State& state, DbEngine e)
{
    setbare::TimeBare<Fixture, Bare>(state, e, kLines);
}

// The retail sale's bare: as the receipt's, the stock out, and the customer's prices
// rewritten and given to the other customers of its category, the customers lacking
// one read.
class BareSale {
public:
    explicit BareSale(const QSqlDatabase& sql)
        : m_sql(sql),
          m_doc(sql, QStringLiteral("Lsxsd"),
                setbare::SaleReads(QStringLiteral("Lsxsd")),
                columns(QStringLiteral("Lsxsd"), {"Num", "Shdz", "KhId", "CkId", "YhfsId", "ZffsId", "Date", "Zfrq", "Ywyid", "Bz", "Jls",
                                                  "Slh", "Jeh", "Qtfy", "Ys", "Sd", "Zl", "Cbhj", "Lrhj", "Zlr"}),
                columns(QStringLiteral("LsxsdMx"), {"LsxsdId", "SpId", "Lsj", "Sl", "Je", "Cbj", "Cb", "Lr", "Package", "PackageNote",
                                                    "PackageLeftNote", "PackageRightNote", "Index"}),
                kLines),
          m_stock(sql, kLines), m_prices(sql, true, kLines), m_category(sql, kLines)
    {
    }
    void Save(const QString& num, int)
    {
        m_sql.transaction();
        std::map<long, double> cbj;
        QSqlQuery& r = m_doc.Begin(num, lineGoods(), cbj, pcNums(4) + QVariantList{601, 1, 601, 601, 601, 601, 601});
        const setbare::SaleRead read(r);
        const double gene = read.gene, lineGene = read.lineGene;
        const bool remember = read.remember, shares = read.shares;
        const QVariant& category = read.category;
        const QString now = setbare::Now();
        const qlonglong id = qlonglong(GetNewLongId(plngPcNum, gene));
        m_doc.Head(QVariantList{id, num, "", 601, 1, 1, 1, kDay, kDay, 1, "", kLines, kLines * 2.0, kLines * 7.0, 0.0, kLines * 7.0,
                                kLines * 7.0, 0.0, kLines * 5.0, kLines * 2.0, kLines * 2.0} +
                   setbare::InsertStamp(now, gene));
        QVariantList lines;
        for (int i = 1; i <= kLines; ++i) {
            const double g = lineGene + i - 1;
            lines << qlonglong(GetNewLongId(plngPcNum, g)) << id << i << 3.5 << 2.0 << 7.0 << 2.5 << 5.0 << 2.0 << "0*2" << "2x" << "2x"
                  << "" << i << setbare::InsertStamp(now, g);
        }
        m_doc.Lines(lines);
        const QVariantList stamp{now, pdblCurrentCzyId, qlonglong(plngPcNum)};
        m_stock.Run(stockOf(-2), cbj, stamp);
        if (remember) {
            m_prices.Run(stamp, pricesOf(3.5), 601);
            if (shares) m_category.Run(stamp, pricesOf(3.5), 601, category);
        }
        m_sql.commit();
    }

private:
    QSqlDatabase m_sql;
    setbare::DocInserts m_doc;
    setbare::StockPost m_stock;
    setbare::PartnerPrices m_prices;
    setbare::CategoryPrices m_category;
};

void BareLsxsd(benchmark::State& state, DbEngine e)
{
    if (!sameAsOurs<Db, BareSale>(state, e, LsxsdFormRow(), saleDraft(QStringLiteral("S-1")), QStringLiteral("S-1"),
                                  {"TLsxsd", "TLsxsdMx", "TSp", "TSpkc", "TKhSp"}))
        return;
    timeBare<Db, BareSale>(state, e);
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

// The receipt's bare: the number checked under its lock, the goods locked, the
// sequences, the masters and the supplier's flag read in one statement, the header and
// the lines inserted, the stock added and the goods totals written, the supplier's
// prices rewritten.
class BareReceipt {
public:
    explicit BareReceipt(const QSqlDatabase& sql)
        : m_sql(sql),
          m_doc(sql, QStringLiteral("Cgjhd"),
                QStringLiteral("SELECT (SELECT MAX(CgjhdIdGene) FROM TCgjhd WHERE CgjhdNPcNum=?),(SELECT MAX(CgjhdMxIdGene) FROM TCgjhdMx "
                               "WHERE CgjhdMxNPcNum=?),(SELECT MAX(SpkcIdGene) FROM TSpkc WHERE SpkcNPcNum=?),(SELECT MAX(GysSpIdGene) FROM "
                               "TGysSp WHERE GysSpNPcNum=?),(SELECT COUNT(*) FROM TGys WHERE GysId=?),(SELECT COUNT(*) FROM TCk WHERE CkId=?),"
                               "(SELECT GysAutoUpdateGysSpDj FROM TGys WHERE GysId=?)"),
                columns(QStringLiteral("Cgjhd"), {"Num", "Lhdh", "GysId", "CkId", "YhfsId", "JsfsId", "Date", "Jsqx", "Ywyid", "Bz", "Jsbz",
                                                  "Jls", "Slh", "Jeh", "Qtfy", "Zje", "Yf", "Qf"}),
                columns(QStringLiteral("CgjhdMx"), {"CgjhdId", "SpId", "Jhj", "Sl", "Je", "Package", "PackageNote", "PackageLeftNote",
                                                    "PackageRightNote", "Index"}),
                kLines),
          m_stock(sql, kLines), m_prices(sql, false, kLines)
    {
    }
    void Save(const QString& num, int)
    {
        m_sql.transaction();
        std::map<long, double> cbj;
        QSqlQuery& r = m_doc.Begin(num, lineGoods(), cbj, pcNums(4) + QVariantList{301, 1, 301});
        const double gene = setbare::NextGene(r.value(0)), lineGene = setbare::NextGene(r.value(1));
        if (r.value(4).toLongLong() == 0 || r.value(5).toLongLong() == 0) throw std::runtime_error("a master is missing");
        const bool remember = r.value(6).toInt() != 0;
        const QString now = setbare::Now();
        const qlonglong id = qlonglong(GetNewLongId(plngPcNum, gene));
        m_doc.Head(QVariantList{id, num, "", 301, 1, 1, 1, kDay, kDay, 1, "", "", kLines, kLines * 2.0, kLines * 5.0, 0.0, kLines * 5.0, 0.0,
                                kLines * 5.0} +
                   setbare::InsertStamp(now, gene));
        QVariantList lines;
        for (int i = 1; i <= kLines; ++i) {
            const double g = lineGene + i - 1;
            lines << qlonglong(GetNewLongId(plngPcNum, g)) << id << i << 2.5 << 2.0 << 5.0 << "0*2" << "2x" << "2x" << "" << i
                  << setbare::InsertStamp(now, g);
        }
        m_doc.Lines(lines);
        const QVariantList stamp{now, pdblCurrentCzyId, qlonglong(plngPcNum)};
        m_stock.Run(stockOf(2), cbj, stamp);
        if (remember) m_prices.Run(stamp, pricesOf(2.5), 301);
        m_sql.commit();
    }

private:
    QSqlDatabase m_sql;
    setbare::DocInserts m_doc;
    setbare::StockPost m_stock;
    setbare::PartnerPrices m_prices;
};

void BareStatements(benchmark::State& state, DbEngine e)
{
    if (!sameAsOurs<Db, BareReceipt>(state, e, CgjhdFormRow(), receiptDraft(QStringLiteral("S-1")), QStringLiteral("S-1"),
                                     {"TCgjhd", "TCgjhdMx", "TSp", "TSpkc", "TGysSp"}))
        return;
    timeBare<Db, BareReceipt>(state, e);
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

// The return's bare: as the receipt's, the stock out and nothing remembered.
class BareReturn {
public:
    explicit BareReturn(const QSqlDatabase& sql)
        : m_sql(sql),
          m_doc(sql, QStringLiteral("Cgthd"),
                QStringLiteral("SELECT (SELECT MAX(CgthdIdGene) FROM TCgthd WHERE CgthdNPcNum=?),(SELECT MAX(CgthdMxIdGene) FROM TCgthdMx "
                               "WHERE CgthdMxNPcNum=?),(SELECT MAX(SpkcIdGene) FROM TSpkc WHERE SpkcNPcNum=?),(SELECT COUNT(*) FROM TGys "
                               "WHERE GysId=?),(SELECT COUNT(*) FROM TCk WHERE CkId=?)"),
                columns(QStringLiteral("Cgthd"), {"Num", "GysId", "CkId", "YhfsId", "JsfsId", "Date", "Jsqx", "Ywyid", "Bz", "Jsbz", "Jls",
                                                  "Slh", "Jeh", "Qtfy", "Zje", "Ys", "Qs"}),
                columns(QStringLiteral("CgthdMx"), {"CgthdId", "SpId", "Jhj", "Sl", "Je", "Package", "PackageNote", "PackageLeftNote",
                                                    "PackageRightNote", "Index"}),
                kLines),
          m_stock(sql, kLines)
    {
    }
    void Save(const QString& num, int)
    {
        m_sql.transaction();
        std::map<long, double> cbj;
        QSqlQuery& r = m_doc.Begin(num, lineGoods(), cbj, pcNums(3) + QVariantList{301, 1});
        const double gene = setbare::NextGene(r.value(0)), lineGene = setbare::NextGene(r.value(1));
        if (r.value(3).toLongLong() == 0 || r.value(4).toLongLong() == 0) throw std::runtime_error("a master is missing");
        const QString now = setbare::Now();
        const qlonglong id = qlonglong(GetNewLongId(plngPcNum, gene));
        m_doc.Head(QVariantList{id, num, 301, 1, 1, 1, kDay, kDay, 1, "", "", kLines, kLines * 2.0, kLines * 5.0, 0.0, kLines * 5.0, 0.0,
                                kLines * 5.0} +
                   setbare::InsertStamp(now, gene));
        QVariantList lines;
        for (int i = 1; i <= kLines; ++i) {
            const double g = lineGene + i - 1;
            lines << qlonglong(GetNewLongId(plngPcNum, g)) << id << i << 2.5 << 2.0 << 5.0 << "0*2" << "2x" << "2x" << "" << i
                  << setbare::InsertStamp(now, g);
        }
        m_doc.Lines(lines);
        m_stock.Run(stockOf(-2), cbj, {now, pdblCurrentCzyId, qlonglong(plngPcNum)});
        m_sql.commit();
    }

private:
    QSqlDatabase m_sql;
    setbare::DocInserts m_doc;
    setbare::StockPost m_stock;
};

void BareCgthd(benchmark::State& state, DbEngine e)
{
    if (!sameAsOurs<Db, BareReturn>(state, e, CgthdFormRow(), returnDraft(QStringLiteral("S-1")), QStringLiteral("S-1"),
                                    {"TCgthd", "TCgthdMx", "TSp", "TSpkc"}))
        return;
    timeBare<Db, BareReturn>(state, e);
}
// 100,000 receipt lines of supplier 301 over 500 receipts (200 goods each, the dates
// spread over a year) besides the 200 goods of Db.
const int kReceipts = benchsize::Of(500, 50);
struct ReceiptsDb : Db {
    explicit ReceiptsDb(DbEngine e) : Db(e)
    {
        Connection& c = *GetMainConn();
        MainTransaction t;
        c.Execute(QStringLiteral("UPDATE TSp SET SpJhj=2.2"));
        for (int h = 1; h <= kReceipts; ++h) {
            const QDateTime day = QDateTime(QDate(2025, 1, 1), QTime(9, 0)).addSecs(qint64(h) * 60000);
            c.Execute(QStringLiteral("INSERT INTO TCgjhd (CgjhdId, CgjhdNum, CgjhdGysId, CgjhdCkId, CgjhdDate) VALUES (?, ?, 301, 1, ?)"),
                      {h, QStringLiteral("R-%1").arg(h), day});
        }
        // Line x is goods (x-1) % 200 + 1 of receipt (x-1) / 200 + 1, at 2 + (receipt % 7) * 0.1,
        // in one statement: one insert per line made this fixture cost more than its rows.
        const bool pg = e == DbEngine::PostgreSQL;
        const int lines = kReceipts * kLines;
        c.Execute(numberseries::With(pg, lines) +
                  QStringLiteral("INSERT INTO TCgjhdMx (CgjhdMxId, CgjhdMxCgjhdId, CgjhdMxSpId, CgjhdMxJhj, CgjhdMxSl) "
                                 "SELECT x, (x - 1) / %1 + 1, (x - 1) % %1 + 1, 2 + ((x - 1) / %1 + 1) % 7 * CAST(0.1 AS DOUBLE PRECISION), 1 FROM ")
                      .arg(kLines) +
                  numberseries::From(pg, lines));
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
const int kQuoteKh = benchsize::Of(1000, 100);
struct QuoteDb : Db {
    explicit QuoteDb(DbEngine e) : Db(e)
    {
        Connection& c = *GetMainConn();
        MainTransaction t;
        c.Execute(QStringLiteral("INSERT INTO TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName, KhlbDefPrice, KhlbKhPriceSameStep) "
                                 "VALUES (2, 0, '02', 'Q', 0, 1)"));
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

// The quotation's bare: the number checked under its lock, the goods locked, the
// sequences and the customer read in one statement, the header and the lines inserted.
class BareQuote {
public:
    explicit BareQuote(const QSqlDatabase& sql)
        : m_sql(sql),
          m_doc(sql, QStringLiteral("Xsbjd"),
                QStringLiteral("SELECT (SELECT MAX(XsbjdIdGene) FROM TXsbjd WHERE XsbjdNPcNum=?),(SELECT MAX(XsbjdMxIdGene) FROM TXsbjdMx "
                               "WHERE XsbjdMxNPcNum=?),(SELECT COUNT(*) FROM TKh WHERE KhId=?)"),
                columns(QStringLiteral("Xsbjd"), {"Num", "KhId", "Date", "Ywyid", "Bz", "Jls"}),
                columns(QStringLiteral("XsbjdMx"), {"XsbjdId", "SpId", "Dj", "Index"}), kLines)
    {
    }
    void Save(const QString& num, int)
    {
        m_sql.transaction();
        std::map<long, double> cbj;
        QSqlQuery& r = m_doc.Begin(num, lineGoods(), cbj, pcNums(2) + QVariantList{2001});
        const double gene = setbare::NextGene(r.value(0)), lineGene = setbare::NextGene(r.value(1));
        if (r.value(2).toLongLong() == 0) throw std::runtime_error("the customer is missing");
        const QString now = setbare::Now();
        const qlonglong id = qlonglong(GetNewLongId(plngPcNum, gene));
        m_doc.Head(QVariantList{id, num, 2001, kDay, 1, "", kLines} + setbare::InsertStamp(now, gene));
        QVariantList lines;
        for (int i = 1; i <= kLines; ++i) {
            const double g = lineGene + i - 1;
            lines << qlonglong(GetNewLongId(plngPcNum, g)) << id << i << 4.5 << i << setbare::InsertStamp(now, g);
        }
        m_doc.Lines(lines);
        m_sql.commit();
    }

private:
    QSqlDatabase m_sql;
    setbare::DocInserts m_doc;
};

void BareXsbjd(benchmark::State& state, DbEngine e)
{
    if (!sameAsOurs<QuoteDb, BareQuote>(state, e, XsbjdFormRow(), quoteDraft(QStringLiteral("S-1")), QStringLiteral("S-1"),
                                        {"TXsbjd", "TXsbjdMx", "TSp"}))
        return;
    timeBare<QuoteDb, BareQuote>(state, e);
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
