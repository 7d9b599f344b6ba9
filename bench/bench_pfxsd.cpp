// Saving a new 200-line wholesale sale through the document engine (SaveNewDocument
// over a draft: number check, header and line writers, stock legs, the customer's
// remembered prices spread to its category, one transaction) for a customer whose
// category shares its prices with 1,000 customers, against the bare set-based
// statements the same save needs, run directly on QtSql (bench/setbare.h), prepared
// once, writing the same rows: the number checked under its lock, the goods locked in
// one statement, the sequences, masters, the customer's flag and category read in one,
// the header, one multi-row insert of the lines, one UPDATE … FROM (VALUES …) of the
// stock rows, one of the goods totals, one of the customer's prices, one of the other
// customers' prices and one read of the customers lacking one, each split only where
// the engine's limit on bound values splits ours.  The bare is first run once beside
// our save on a fresh fixture and must leave the same rows.  Runs on SQLite and, when
// TVRN_TEST_PG names a server, on PostgreSQL.  Goal: at most 2 times.  In a smoke run
// the category holds 100 customers.
#include "benchdrafts.h"
#include "benchsize.h"
#include "setbare.h"
#include "data/dal.h"
#include "data/globals.h"
#include "documents/engine/docsave.h"
#include "documents/pfxsd/pfxsd_row.h"
#include "rules/prices.h"
#include "rules/stock.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {
constexpr int kLines = 200;
const int kCustomers = benchsize::Of(1000, 100);

// 200 goods items in stock in warehouse 1; the category 1 gives one price to all its
// 1,000 customers, each of whom has an agreed price for every goods item already (the
// state after the first sale); customer 1 asks for its prices to be kept.
struct Db {
    testsupport::ProgramFolder pf;
    explicit Db(DbEngine e)
    {
        testsupport::UseMainDatabase(e);
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        Connection& c = *GetMainConn();
        MainTransaction t;
        // The warehouse and masters the documents name: a save refuses one that is not there.
        c.Execute(QStringLiteral("INSERT INTO TCk (CkId, CkName) VALUES (1, 'C')"));
        benchdrafts::AddDraftMasters(c);
        c.Execute(QStringLiteral("INSERT INTO TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName, KhlbDefPrice, KhlbKhPriceSameStep) "
                                 "VALUES (1, 0, '01', 'L', 0, 1)"));
        for (int k = 1; k <= kCustomers; ++k)
            c.Execute(QStringLiteral("INSERT INTO TKh (KhId, KhName, KhKhlbId, KhDefUseKhSpDj, KhAutoUpdateKhSpDj) VALUES (?, 'K', 1, 1, 1)"),
                      {k});
        for (int i = 1; i <= kLines; ++i) {
            c.Execute(QStringLiteral("INSERT INTO TSp (SpId, SpName, SpJldw, SpCbj, SpKc, SpJe) VALUES (?, 'S', 'x', 2.5, 0, 0)"), {i});
            AddSpkcSl(i, 1, 100000);
        }
        c.Execute(QStringLiteral("INSERT INTO TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj) SELECT KhId * 1000 + SpId, KhId, SpId, 3 "
                                 "FROM TKh, TSp"));
        t.Commit();
    }
};

DocDraft saleDraft(const QString& num, double price)
{
    return benchdrafts::WholesaleSale(num, QDateTime(QDate(2026, 3, 1), QTime(10, 0)), kLines, price, 1);
}

void SavePfxsd(benchmark::State& state, DbEngine e)
{
    Db db(e);
    int n = 0;
    for (auto _ : state) {
        ++n;
        const DocSaveOutcome out = SaveNewDocument(PfxsdFormRow(), saleDraft(QStringLiteral("PF-%1").arg(n), 3 + n % 7), true);
        if (!out.saved) state.SkipWithError("the save failed");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The sale's bare: the number checked under its lock, the goods locked, the sequences,
// the masters, the customer's flag and category read in one statement, the header and
// the lines inserted, the stock out added and the goods totals written, the customer's
// prices rewritten and given to the other 999 customers of its category, the customers
// lacking one read.
class BareSale {
public:
    explicit BareSale(const QSqlDatabase& sql)
        : m_sql(sql),
          m_doc(sql, QStringLiteral("Pfxsd"),
                setbare::SaleReads(QStringLiteral("Pfxsd")),
                setbare::columns(QStringLiteral("Pfxsd"), {"Num", "Shdz", "KhId", "CkId", "YhfsId", "JsfsId", "Date", "Jsqx", "Ywyid", "Bz",
                                                           "Jsbz", "Jls", "Slh", "Jeh", "Qtfy", "Zje", "Cbhj", "Lrhj", "Zlr", "Ys", "Qs"}),
                setbare::columns(QStringLiteral("PfxsdMx"), {"PfxsdId", "SpId", "Pfj", "Sl", "Je", "Cbj", "Cb", "Lr", "Package", "PackageNote",
                                                             "PackageLeftNote", "PackageRightNote", "Index"}),
                kLines),
          m_stock(sql, kLines), m_prices(sql, true, kLines), m_category(sql, kLines)
    {
    }
    // The n-th sale: its price 3 + n % 7, as our benchmark's.
    void Save(const QString& num, int n)
    {
        const double price = 3 + n % 7;
        m_sql.transaction();
        std::map<long, double> cbj;
        QSqlQuery& r = m_doc.Begin(num, setbare::Goods(kLines), cbj, setbare::pcNums(4) + QVariantList{1, 1, 1, 1, 1, 1, 1});
        const setbare::SaleRead read(r);
        const double gene = read.gene, lineGene = read.lineGene;
        const bool remember = read.remember, shares = read.shares;
        const QVariant& category = read.category;
        const QString now = setbare::Now(), day = QStringLiteral("2026-03-01 10:00:00");
        const qlonglong id = qlonglong(GetNewLongId(plngPcNum, gene));
        const double zje = kLines * 2 * price, lr = kLines * (2 * price - 5);
        m_doc.Head(QVariantList{id, num, "", 1, 1, 1, 1, day, day, 1, "", "", kLines, kLines * 2.0, zje, 0.0, zje, kLines * 5.0, lr, lr, 0.0,
                                zje} +
                   setbare::InsertStamp(now, gene));
        QVariantList lines;
        for (int i = 1; i <= kLines; ++i) {
            const double g = lineGene + i - 1;
            lines << qlonglong(GetNewLongId(plngPcNum, g)) << id << i << price << 2.0 << 2 * price << 2.5 << 5.0 << 2 * price - 5 << "0*2"
                  << "2x" << "2x" << "" << i << setbare::InsertStamp(now, g);
        }
        m_doc.Lines(lines);
        const QVariantList stamp{now, pdblCurrentCzyId, qlonglong(plngPcNum)};
        m_stock.Run(setbare::Stock(kLines, 1, -2), cbj, stamp);
        if (remember) {
            m_prices.Run(stamp, setbare::Prices(kLines, price), 1);
            if (shares) m_category.Run(stamp, setbare::Prices(kLines, price), 1, category);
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

void BareStatements(benchmark::State& state, DbEngine e)
{
    if (!setbare::SameAsOurs<Db, BareSale>(state, e, PfxsdFormRow(), saleDraft(QStringLiteral("S-1"), 4), QStringLiteral("S-1"),
                                           {"TPfxsd", "TPfxsdMx", "TSp", "TSpkc", "TKhSp"}))
        return;
    setbare::TimeBare<Db, BareSale>(state, e, kLines);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        benchmark::RegisterBenchmark(("BM_SavePfxsd/" + en).c_str(), SavePfxsd, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BareStatements/" + en).c_str(), BareStatements, e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testsupport::DropCreatedDatabases();
    return 0;
}
