/*
 * Fills customers, suppliers, categories, goods and documents by SQL, calls the price functions
 * and compares either the price returned or the rows written. A customer (TKh) points to a
 * category (TKhlb) whose rule number decides between an agreed price from TKhSp and a price column
 * of the goods. Suppliers have no category here: a flag of their own decides whether TGysSp is
 * used. Saving a price for a customer can spread it to the others of the category. The globals
 * plngPcNum and pdblCurrentCzyId end up in the written rows, so a test sets them before the write
 * it wants to recognise.
 */
#include "fixture_rules.h"
#include "found.h"
#include "data/dialect.h"
#include "platform/err.h"
#include "records/dockinds.h"
#include "rules/prices.h"

using namespace rulesfixture;

// Proposed prices by customer category and agreed prices, last prices of the
// partner, and the remembered prices with their category-wide sync.
class TestPrices : public QObject {
    Q_OBJECT
private:
    static QString B(bool b) { return QString::number(GetBolAsInt(b)); }
    // rule goes into KhlbDefPrice, which selects the proposed price; sameStep is the flag that
    // lets a saved price spread through the category.
    void addKhlb(long id, long rule, bool sameStep)
    {
        Exec(QStringLiteral("insert into TKhlb (KhlbId, KhlbDefPrice, KhlbKhPriceSameStep) values (%1, %2, %3)").arg(id).arg(rule).arg(B(sameStep)));
    }
    // useAgreed matters where the category's rule is 0 or the category is gone; the rules 1 to 6
    // do not look at it.
    void addKh(long id, long khlb, bool useAgreed, bool autoUpdate = false)
    {
        Exec(QStringLiteral("insert into TKh (KhId, KhKhlbId, KhDefUseKhSpDj, KhAutoUpdateKhSpDj) values (%1, %2, %3, %4)")
                 .arg(id)
                 .arg(khlb)
                 .arg(B(useAgreed), B(autoUpdate)));
    }
    // Remark, item number, dates and stamps get fixed values, so a test can see afterwards which
    // columns a write has touched. NumText is used for the doubles because QString::arg would cut
    // them to six digits.
    void addKhSp(double id, long kh, long sp, double dj)
    {
        Exec(QStringLiteral("insert into TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj, KhSpDfhh, KhSpBz, KhSpDate, KhSpEDate, KhSpECzyId, "
                            "KhSpEPcNum) values (%1, %2, %3, %4, 'H1', 'note', '2001-01-01 00:00:00', '2001-01-01 00:00:00', 99, 9)")
                 .arg(conv::NumText(id))
                 .arg(kh)
                 .arg(sp)
                 .arg(conv::NumText(dj)));
    }

private slots:
    // Goods 1: SpJhj 5, SpPfj 10 (SpPfj2..5 = 10.2 .. 10.5), SpLsj 12.
    void defaultSalePrice_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<long>("rule");
        QTest::addColumn<bool>("useAgreed");
        QTest::addColumn<bool>("hasAgreed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<double>("price");
        QTest::addColumn<bool>("categoryStored");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e) + u' ';
            // Adds one case for the current engine. The last argument is left out wherever the
            // customer's category exists.
            auto row = [&](const char* n, long rule, bool use, bool has, const char* col, double p, bool stored = true) {
                QTest::newRow(qPrintable(en + QString::fromLatin1(n)))
                    << int(e) << rule << use << has << QString::fromLatin1(col) << p << stored;
            };
            // A customer whose category is gone (deleted elsewhere, an older file)
            // follows kind 0, whatever the rule of the category it once had.
            row("no stored category: agreed", 3, true, true, "SpPfj", 8.8, false);
            // Rule 6 would give the retail price 12. With its category gone the customer gets the
            // column asked for, SpPfj3, which is 10.3.
            row("no stored category: column", 6, false, false, "SpPfj3", 10.3, false);
            // Under rule 0 the agreed price comes first, but it takes both the customer's flag and
            // a row for these goods. If either is lacking, the column passed in decides.
            row("0 agreed", 0, true, true, "SpPfj", 8.8);
            row("0 agreed over retail column", 0, true, true, "SpLsj", 8.8);
            row("0 flag off: retail column", 0, false, true, "SpLsj", 12);
            row("0 flag off: wholesale column", 0, false, true, "SpPfj", 10);
            row("0 no agreed row", 0, true, false, "SpPfj3", 10.3);
            // An empty column name under rule 0 means SpPfj, hence 10.
            row("0 empty column", 0, false, false, "", 10);
            // Rules 1 to 5 stand for SpPfj and SpPfj2 to SpPfj5, and 6 for SpLsj. They override
            // both the agreed price 8.8 and the column passed in: rule 1 gives 10 although SpLsj
            // is asked for.
            row("1", 1, true, true, "SpLsj", 10);
            row("2", 2, true, true, "SpLsj", 10.2);
            row("3", 3, false, false, "", 10.3);
            row("4", 4, true, true, "", 10.4);
            row("5", 5, true, true, "", 10.5);
            row("6", 6, true, true, "SpPfj", 12);
            // A rule outside 0 to 6 proposes 0 and does not fall back to a column or to the agreed
            // price.
            row("7 unknown", 7, true, true, "SpPfj", 0);
            row("-1 unknown", -1, true, true, "SpPfj", 0);
        }
    }
    void defaultSalePrice()
    {
        QFETCH(long, rule);
        QFETCH(bool, useAgreed);
        QFETCH(bool, hasAgreed);
        QFETCH(QString, column);
        QFETCH(double, price);
        QFETCH(bool, categoryStored);
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        AddSp(1, 5, 10, 12);
        addKhlb(1, rule, false);
        addKh(1, 1, useAgreed);
        // Deleted after the customer was added, so the customer still points to category 1, which
        // no longer exists.
        if (!categoryStored) Exec(QStringLiteral("delete from TKhlb where KhlbId=1"));
        if (hasAgreed) addKhSp(1, 1, 1, 8.8);
        addKhSp(2, 2, 1, 7.7);  // another customer's agreed price never counts
        QCOMPARE(GetDefDjByKh(1, 1, column), price);
        // The read of many goods at once proposes the same price.
        if (column.isEmpty() || column == QStringLiteral("SpPfj")) {
            // The read ahead takes the document kind and no column, so it can be compared just for
            // the cases that ask for SpPfj or leave the column empty.
            const DocKind& sale = testsupport::Found(FindDocKind(QStringLiteral("Pfxsd")), QStringLiteral("Pfxsd"));
            // The extra columns are appended directly behind TSp.*, so that text has to bring its
            // own leading comma.
            RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select TSp.*") + ProposedPriceColumns(sale, 1, QStringLiteral("TSp.SpId")) +
                                                     QStringLiteral(" from TSp where TSp.SpId=1"));
            QVERIFY(rs && rs->RecordCount() == 1);
            rs->MoveFirst();
            const std::optional<double> ahead = ProposedPriceOfRow(sale, 1, *rs);
            // The result is an optional and must hold a value before it is dereferenced below.
            QVERIFY(ahead);
            QCOMPARE(*ahead, price);
        }
    }

    void purchaseAndLastPrices_data() { testsupport::AddEngineRows(); }
    void purchaseAndLastPrices()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        AddSp(1, 5, 10, 12);
        // The single argument fills %1 in both places, so both flags of supplier 1 are on.
        Exec(QStringLiteral("insert into TGys (GysId, GysDefUseGysSpDj, GysAutoUpdateGysSpDj) values (1, %1, %1)").arg(B(true)));
        Exec(QStringLiteral("insert into TGys (GysId, GysDefUseGysSpDj, GysAutoUpdateGysSpDj) values (2, %1, NULL)").arg(B(false)));
        QCOMPARE(GetDefJhjByGys(1, 1), 5.0);  // asks for agreed prices but has none
        Exec("insert into TGysSp (GysSpId, GysSpGysId, GysSpSpId, GysSpDj) values (1, 1, 1, 4.4)");
        Exec("insert into TGysSp (GysSpId, GysSpGysId, GysSpSpId, GysSpDj) values (2, 2, 1, 3.3)");
        QCOMPARE(GetDefJhjByGys(1, 1), 4.4);
        // Goods come first and the supplier second. Supplier 2 has an agreed price of 3.3, but its
        // flag is off, so the list price 5 is proposed.
        QCOMPARE(GetDefJhjByGys(1, 2), 5.0);  // has one but does not ask for it
        QVERIFY(GetGysAutoUpdateGysSpDj(1));
        QVERIFY(!GetGysAutoUpdateGysSpDj(2));  // null reads as false
        // A supplier that does not exist raises an error, unlike a stored null, which counts as
        // false.
        bool raised = false;
        try {
            GetGysAutoUpdateGysSpDj(3);
        } catch (const VbError&) {
            raised = true;
        }
        QVERIFY(raised);

        // Last prices: the newest document of the partner, else the list price.
        QCOMPARE(GetLastPfjOfKh(1, 1), 10.0);
        QCOMPARE(GetLastLsjOfKh(1, 1), 12.0);
        QCOMPARE(GetLastJhjOfGys(1, 1), 5.0);
        // For customer 1 and goods 1 the March document wins with 9.2 over January's 9.1. Document
        // 3 is newer but belongs to customer 2, and the line priced 1.5 is for other goods.
        Exec("insert into TPfxsd (PfxsdId, PfxsdKhId, PfxsdDate) values (1, 1, '2010-01-05 00:00:00')");
        Exec("insert into TPfxsd (PfxsdId, PfxsdKhId, PfxsdDate) values (2, 1, '2010-03-01 00:00:00')");
        Exec("insert into TPfxsd (PfxsdId, PfxsdKhId, PfxsdDate) values (3, 2, '2011-01-01 00:00:00')");
        Exec("insert into TPfxsdMx (PfxsdMxId, PfxsdMxPfxsdId, PfxsdMxSpId, PfxsdMxPfj) values (1, 1, 1, 9.1)");
        Exec("insert into TPfxsdMx (PfxsdMxId, PfxsdMxPfxsdId, PfxsdMxSpId, PfxsdMxPfj) values (2, 2, 1, 9.2)");
        Exec("insert into TPfxsdMx (PfxsdMxId, PfxsdMxPfxsdId, PfxsdMxSpId, PfxsdMxPfj) values (3, 2, 2, 1.5)");
        Exec("insert into TPfxsdMx (PfxsdMxId, PfxsdMxPfxsdId, PfxsdMxSpId, PfxsdMxPfj) values (4, 3, 1, 9.9)");
        QCOMPARE(GetLastPfjOfKh(1, 1), 9.2);
        // Retail sales have tables of their own. This document is older than the wholesale ones
        // and still sets the last retail price.
        Exec("insert into TLsxsd (LsxsdId, LsxsdKhId, LsxsdDate) values (1, 1, '2009-01-01 00:00:00')");
        Exec("insert into TLsxsdMx (LsxsdMxId, LsxsdMxLsxsdId, LsxsdMxSpId, LsxsdMxLsj) values (1, 1, 1, 11.5)");
        QCOMPARE(GetLastLsjOfKh(1, 1), 11.5);
        // Here the lower id has the later date, so 4.75 shows that the date decides and not the
        // id.
        Exec("insert into TCgjhd (CgjhdId, CgjhdGysId, CgjhdDate) values (1, 1, '2009-01-01 00:00:00')");
        Exec("insert into TCgjhd (CgjhdId, CgjhdGysId, CgjhdDate) values (2, 1, '2008-01-01 00:00:00')");
        Exec("insert into TCgjhdMx (CgjhdMxId, CgjhdMxCgjhdId, CgjhdMxSpId, CgjhdMxJhj) values (1, 1, 1, 4.75)");
        Exec("insert into TCgjhdMx (CgjhdMxId, CgjhdMxCgjhdId, CgjhdMxSpId, CgjhdMxJhj) values (2, 2, 1, 4.5)");
        QCOMPARE(GetLastJhjOfGys(1, 1), 4.75);
        // Supplier 2 has no purchase document, and the fallback is the list price 5, not its
        // agreed price 3.3.
        QCOMPARE(GetLastJhjOfGys(1, 2), 5.0);
    }

    void rememberedPrices_data() { testsupport::AddEngineRows(); }
    void rememberedPrices()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        MainTransaction save;  // the writes are steps of a save
        AddSp(1, 5, 10, 12);
        // The machine number leads the ids of new rows: with 2, the first new id is 2 * 10^12 + 1
        // = 2000000000001, as checked below.
        plngPcNum = 2;
        pdblCurrentCzyId = 21;
        // Category 1 spreads prices among customers 1, 2 and 3. Category 2 has the flag off and
        // holds 4 and 5, and category 3 has it on but holds customer 6 alone.
        addKhlb(1, 0, true);
        addKhlb(2, 0, false);
        addKhlb(3, 0, true);
        addKh(1, 1, true, true);
        addKh(2, 1, false);
        addKh(3, 1, false);
        addKh(4, 2, false);  // another category
        addKh(5, 2, false, false);
        addKh(6, 3, true);   // alone in its category
        QVERIFY(GetKhAutoUpdateKhSpDj(1));
        QVERIFY(!GetKhAutoUpdateKhSpDj(2));

        // A new price-list row: empty remark and item number, audit columns stamped.
        SaveKhSpDj(1, 1, 9.5);
        QCOMPARE(Num("select count(*) from TKhSp where KhSpKhId=1"), 1.0);
        QCOMPARE(Num("select KhSpDj from TKhSp where KhSpKhId=1"), 9.5);
        QCOMPARE(Num("select KhSpId from TKhSp where KhSpKhId=1"), 2000000000001.0);
        QCOMPARE(Num("select KhSpNPcNum from TKhSp where KhSpKhId=1"), 2.0);
        QCOMPARE(conv::ToText(Value("select KhSpBz from TKhSp where KhSpKhId=1")), QString());
        QVERIFY(!Value("select KhSpDate from TKhSp where KhSpKhId=1").isNull());
        // An existing row: only the price and the change columns.
        addKhSp(50, 2, 1, 7);
        // Another operator than for the first write, so that the change stamp of this save can be
        // told apart.
        pdblCurrentCzyId = 22;
        // Goods first, then customer. SyncKhSpDjInKhlb below takes them the other way round, and
        // since both are plain numbers a swap would go unnoticed.
        SaveKhSpDj(1, 2, 7.25);
        QCOMPARE(Num("select KhSpDj from TKhSp where KhSpId=50"), 7.25);
        QCOMPARE(Num("select KhSpECzyId from TKhSp where KhSpId=50"), 22.0);
        QCOMPARE(Num("select KhSpEPcNum from TKhSp where KhSpId=50"), 2.0);
        QCOMPARE(conv::ToText(Value("select KhSpBz from TKhSp where KhSpId=50")), QString("note"));
        QCOMPARE(conv::ToText(Value("select KhSpDfhh from TKhSp where KhSpId=50")), QString("H1"));
        QCOMPARE(conv::DateText(conv::ToDate(Value("select KhSpDate from TKhSp where KhSpId=50"))), QString("2001-01-01"));
        // The supplier list the same way.
        Exec("insert into TGys (GysId) values (1)");
        SaveGysSpDj(1, 1, 4.2);
        // The second save finds the row of the first and updates it, so the count stays at 1.
        SaveGysSpDj(1, 1, 4.3);
        QCOMPARE(Num("select count(*) from TGysSp"), 1.0);
        QCOMPARE(Num("select GysSpDj from TGysSp"), 4.3);

        // Category flag off: nothing changes.
        addKhSp(60, 5, 1, 1);
        // Customer 5 shares the category and has a row, which keeps its price 1; customer 4, who
        // is passed in, gets no row either.
        SyncKhSpDjInKhlb(4, 1, 3.3);
        QCOMPARE(Num("select KhSpDj from TKhSp where KhSpId=60"), 1.0);
        QCOMPARE(Num("select count(*) from TKhSp where KhSpKhId=4"), 0.0);
        // A category of one customer: nothing to change.
        const double before = Num("select count(*) from TKhSp");
        SyncKhSpDjInKhlb(6, 1, 3.3);
        QCOMPARE(Num("select count(*) from TKhSp"), before);
        // Flag on: the other customers' rows get the price, stamped; those without a
        // row get one; the customer itself and other categories are left alone.
        pdblCurrentCzyId = 23;
        // Customer 2 has row 50 and gets it updated, while customer 3 has none and gets a new one.
        // Customer 1 keeps 9.5, because the spread does not write the row of the customer it
        // starts from.
        SyncKhSpDjInKhlb(1, 1, 6.6);
        QCOMPARE(Num("select KhSpDj from TKhSp where KhSpId=50"), 6.6);
        QCOMPARE(Num("select KhSpECzyId from TKhSp where KhSpId=50"), 23.0);
        // The row was added with a change date in 2001, so a later year proves that the spread has
        // stamped it.
        QVERIFY(conv::ToDate(Value("select KhSpEDate from TKhSp where KhSpId=50")).date().year() > 2001);
        QCOMPARE(conv::ToText(Value("select KhSpBz from TKhSp where KhSpId=50")), QString("note"));
        QCOMPARE(Num("select count(*) from TKhSp where KhSpKhId=3"), 1.0);
        QCOMPARE(Num("select KhSpDj from TKhSp where KhSpKhId=3"), 6.6);
        QCOMPARE(Num("select KhSpDj from TKhSp where KhSpKhId=1"), 9.5);
        QCOMPARE(Num("select KhSpDj from TKhSp where KhSpId=60"), 1.0);
        QCOMPARE(Num("select count(*) from TKhSp where KhSpKhId=4"), 0.0);
        // The same price spread again: a row that holds it already is no change and
        // keeps its stamps; a row of another price is stamped.
        Exec("update TKhSp set KhSpECzyId=77, KhSpEDate='2001-01-01 00:00:00' where KhSpId=50");
        // Row 51 gives customer 2 the price 1 for goods 2, so the save below meets one row it must
        // change next to row 50, which already holds the price.
        addKhSp(51, 2, 2, 1);
        AddSp(2, 5, 10, 12);
        pdblCurrentCzyId = 24;
        // Writes customer 1's own rows and spreads both prices in one call. Goods 1 at 6.6 leaves
        // row 50 alone, while goods 2 at 4.4 changes row 51 and adds a row for customer 3.
        SaveKhSpDjs(1, {{1, 6.6}, {2, 4.4}});
        QCOMPARE(Num("select KhSpECzyId from TKhSp where KhSpId=50"), 77.0);
        QCOMPARE(conv::DateText(conv::ToDate(Value("select KhSpEDate from TKhSp where KhSpId=50"))), QString("2001-01-01"));
        QCOMPARE(Num("select KhSpDj from TKhSp where KhSpId=51"), 4.4);
        QCOMPARE(Num("select KhSpECzyId from TKhSp where KhSpId=51"), 24.0);
        QCOMPARE(Num("select KhSpDj from TKhSp where KhSpKhId=3 and KhSpSpId=2"), 4.4);
        // The customer's own row: rewritten and stamped whatever its price was.
        QCOMPARE(Num("select KhSpECzyId from TKhSp where KhSpKhId=1 and KhSpSpId=1"), 24.0);
        QCOMPARE(Num("select KhSpDj from TKhSp where KhSpKhId=1 and KhSpSpId=2"), 4.4);
        // A customer without a category, or of a category that is gone, fails the spread.
        Exec("insert into TKh (KhId, KhKhlbId) values (8, NULL), (9, 42)");
        // Three different causes: customer 8 has a null category, 9 points to category 42, which
        // does not exist, and there is no customer 999.
        QVERIFY_THROWS_EXCEPTION(VbError, SyncKhSpDjInKhlb(8, 1, 1.5));
        QVERIFY_THROWS_EXCEPTION(VbError, SyncKhSpDjInKhlb(9, 1, 1.5));
        QVERIFY_THROWS_EXCEPTION(VbError, SyncKhSpDjInKhlb(999, 1, 1.5));
        // A save reads the category with its own checks and hands it over: the same
        // failures, by the same error, and the same spread.
        auto readBySave = [](long kh) {
            QVariantList ids;
            // Each of the reads has one placeholder for the customer, so the same id is bound once
            // per read.
            for (int i = 0; i < KhCategoryReads().size(); ++i) ids << qlonglong(kh);
            RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select ") + KhCategoryReads().join(u','), ids);
            QVariantList values;
            // KhCategoryFrom takes bare values without names, so they must be passed in the order
            // of KhCategoryReads.
            for (int i = 0; i < rs->FieldCount(); ++i) values << rs->Fields(i).Value();
            return KhCategoryFrom(values);
        };
        // Gives the number of the error raised, or 0 if the call goes through.
        auto errorOf = [](auto&& f) {
            try {
                f();
            } catch (const VbError& e) {
                return e.Number();
            }
            return 0L;
        };
        for (long kh : {8L, 9L, 999L}) {
            const KhCategory read = readBySave(kh);
            const long own = errorOf([&] { SyncKhSpDjInKhlb(kh, 1, 1.5); });
            // Without this check two calls that both succeed would compare equal as 0 and 0.
            QVERIFY(own != 0);
            // With the third argument the save uses the category already read. It has to fail with
            // the same number as the call that reads the category itself.
            QCOMPARE(errorOf([&] { SaveKhSpDjs(kh, {{1, 1.5}}, &read); }), own);
        }
        const KhCategory shared = readBySave(1);
        // The spread with a category handed over reaches the same rows: customer 2's row 50 and
        // customer 3's row change to 8.8, and row 60 of the other category stays at 1.
        SaveKhSpDjs(1, {{1, 8.8}}, &shared);
        QCOMPARE(Num("select KhSpDj from TKhSp where KhSpId=50"), 8.8);
        QCOMPARE(Num("select KhSpDj from TKhSp where KhSpKhId=3 and KhSpSpId=1"), 8.8);
        QCOMPARE(Num("select KhSpDj from TKhSp where KhSpId=60"), 1.0);
    }
};

TVRN_TEST_MAIN(TestPrices)
#include "tst_prices.moc"
