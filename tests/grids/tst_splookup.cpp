/*
 * Checks the goods look-up routines by storing a small set of goods, stock, prices and documents,
 * calling one routine at a time and comparing the grid it fills with the expected texts. Each test
 * has a companion data function that supplies the engine rows, so the same steps run again for
 * each engine. The test builds its own database first, through the shared fixture or with rows of
 * its own, because nothing is prepared before it starts. Cleanup afterwards drops the hooks and
 * the program folder. Expected values follow from the ids and dates stored here, so changing a
 * stored row means changing the tests that read it.
 */
#include "testsupport.h"
#include "dbfixture.h"
#include "listorder.h"
#include "data/dal.h"
#include "data/globals.h"
#include "grids/gridfw.h"
#include "grids/gridservices.h"
#include "grids/splookup.h"

using testsupport::Exec;

namespace {
void priceGrid(VSFlexGrid& g) { g.DefineColumns({{"PriceName", "价格", 1200}, {"PriceValue", "值", 900}}); }
// Reads the first two columns by position, so it relies on priceGrid defining the name before the
// value. Starting at FixedRows leaves the heading out, and an empty result therefore means that no
// price was listed. A row reads like "约定价=12.5".
QStringList prices(VSFlexGrid& g)
{
    QStringList out;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out << g.TextMatrix(r, 0) + "=" + g.TextMatrix(r, 1);
    return out;
}
} // namespace

class TestSpLookup : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

    // Goods 7 is the item under test; the stock row and the sale line of goods 8 are there to show
    // up if a routine fails to filter by goods. Dates are counted from today, because the recent
    // sales list is measured back from the current day.
    void fixture()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        Exec("insert into TSp (SpId, SpName, SpJhj, SpPfj, SpPfj2, SpPfj3, SpPfj4, SpPfj5, SpLsj, SpCbj) values (7,'笔',3,5,5.2,5.4,5.6,5.8,8,3.1)");
        Exec("insert into TCk (CkId, CkName) values (1,'总仓'),(2,'门店'),(3,'备用')");
        Exec("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) values (1,7,1,0),(2,7,2,12),(3,7,3,30),(4,8,1,99)");
        Exec("insert into TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj) values (1,100000001,7,12.5)");
        Exec("insert into TGys (GysId, GysName) values (21,'甲供应商')");
        Exec("insert into TGysSp (GysSpId, GysSpGysId, GysSpSpId, GysSpDj) values (1,21,7,2.9)");
        const QDate today = QDate::currentDate();
        // PF-2 is stamped one second before the midnight at which PF-1 falls, so the pair
        // straddles the edge of a three-day window.
        const QVariantList docs[] = {
            {1, "PF-1", QDateTime(today.addDays(-3), QTime(0, 0)), qlonglong(100000001)},
            {2, "PF-2", QDateTime(today.addDays(-4), QTime(23, 59, 59)), qlonglong(100000002)},
            {3, "PF-3", QDateTime(today, QTime(9, 0)), qlonglong(100000002)}};
        for (const auto& d : docs) Exec("insert into TPfxsd (PfxsdId, PfxsdNum, PfxsdDate, PfxsdKhId) values (?,?,?,?)", d);
        Exec("insert into TPfxsdMx (PfxsdMxId, PfxsdMxPfxsdId, PfxsdMxSpId, PfxsdMxPfj, PfxsdMxSl, PfxsdMxJe) values "
             "(11,1,7,5,2,10),(12,2,7,5,1,5),(13,3,7,6,1,6),(14,3,7,6,3,18),(15,3,8,1,1,1)");
        Exec("insert into TCgjhd (CgjhdId, CgjhdNum, CgjhdDate, CgjhdGysId) values (?,?,?,?)",
             {5, "JH-1", QDateTime(today.addDays(-10), QTime(8, 0)), 21});
        Exec("insert into TCgjhdMx (CgjhdMxId, CgjhdMxCgjhdId, CgjhdMxSpId, CgjhdMxJhj, CgjhdMxSl, CgjhdMxJe) values (51,5,7,2.9,10,29)");
    }

private slots:
    // Runs after every data row, even a failed one, so a right check or package note set by one
    // test can't reach the next. It also leaves m_pf empty, so two program folders never exist
    // together.
    void cleanup()
    {
        gridservices::SetRightCheck({});
        gridservices::SetPackageNote({});
        m_pf.reset();
    }

    void priceList_data() { testsupport::AddEngineRows(); }
    void priceList()
    {
        fixture();
        VSFlexGrid g;
        priceGrid(g);
        // Grants two rights only. The goods also have 批发价 2 to 5 stored (5.2 to 5.8), and these
        // must stay out of the list.
        gridservices::SetRightCheck([](const QString& r) { return r == "SpPfj_Gl" || r == "SpLsj_Gl"; });
        // The form name is in capitals on purpose: the routine has to recognise it whatever its
        // case. The agreed price 12.5 is listed although neither granted right names it.
        ShowPriceListOfSp(7, 100000001.0, -1, g, "FRMYW_PFXSD_NEW");
        QCOMPARE(prices(g), (QStringList{"约定价=12.5", "批发价1=5", "零售价=8"}));
        // With -1 for both customer and supplier there is no agreed price, so the list starts at
        // the wholesale price. The three rows of the call before must be gone as well.
        ShowPriceListOfSp(7, -1, -1, g, "frmyw_Xsdd_Edit");
        QCOMPARE(prices(g), (QStringList{"批发价1=5", "零售价=8"}));
        gridservices::SetRightCheck([](const QString&) { return false; });
        ShowPriceListOfSp(7, -1, 21, g, "frmyw_Cgjhd_New");  // the purchase price needs no right here
        QCOMPARE(prices(g), (QStringList{"约定价=2.9", "进货价=3"}));
        // Customer and supplier both have an agreed price for goods 7, yet this form is given
        // none: the form name decides which prices are listed.
        ShowPriceListOfSp(7, 100000001.0, 21, g, "frmsp_Sp_Edit");
        QVERIFY(prices(g).isEmpty());
        ShowPriceListOfSp(99, 100000001.0, -1, g, "frmyw_Pfxsd_New");  // no such goods
        QVERIFY(prices(g).isEmpty());
    }

    void stockAndRecentSales_data() { testsupport::AddEngineRows(); }
    void stockAndRecentSales()
    {
        fixture();
        gridservices::SetPackageNote([](long id, double sl, const QString& unit, long) {
            return QString("%1:%2%3").arg(id).arg(sl).arg(unit);
        });
        VSFlexGrid g;
        g.DefineColumns({{"CkName", "仓库", 1200}, {"SpkcSl", "数量", 900}, {"KcNote", "包装", 1500}});
        ShowSpkcOfSp(7, "支", g);
        QStringList got;
        for (int r = 1; r < g.Rows(); ++r) got << g.TextMatrix(r, 0) + "/" + g.TextMatrix(r, 1) + "/" + g.TextMatrix(r, 2);
        // Sorted here because this test checks content only; the order is checked in
        // listsInStableOrder. The warehouse with zero stock still has to appear.
        got.sort();
        QCOMPARE(got, (QStringList{"备用/30/7:30支", "总仓/0/7:0支", "门店/12/7:12支"}));

        VSFlexGrid s;
        s.DefineColumns({{"PfxsdNum", "单号", 1200}, {"PfxsdDate", "日期", 1500}, {"PfxsdMxSl", "数量", 900}});
        ShowRecentPfxsdOfSp(7, 3, s);
        got.clear();
        for (int r = 1; r < s.Rows(); ++r) got << s.TextMatrix(r, 0) + "/" + s.TextMatrix(r, 2);
        got.sort();
        // The sale at 00:00 three days back counts; the one late the day before does not.
        QCOMPARE(got, (QStringList{"PF-1/2", "PF-3/1", "PF-3/3"}));
    }

    // A goods item's stock by warehouse number, its suppliers by code (case ignored,
    // then by character code, whatever the server's locale) and its recent sales by
    // date, then number, each then by id, on both engines: saved in another order.
    void listsInStableOrder_data() { testsupport::AddEngineRows(); }
    void listsInStableOrder()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        Exec("insert into TSp (SpId, SpName) values (9,'尺')");
        const QDateTime nine(QDate::currentDate(), QTime(9, 0));
        // The latest sale, saved first, with the number that would come first.
        Exec("insert into TPfxsd (PfxsdId, PfxsdNum, PfxsdDate) values (60,'A-0',?)", {nine.addSecs(3600)});
        // Ids 60 and 70 lie just below those the loop gives out (from 61 and 71). A-0 is thus
        // first by id and by number, and only its later time can put it last.
        Exec("insert into TPfxsdMx (PfxsdMxId, PfxsdMxPfxsdId, PfxsdMxSpId, PfxsdMxSl) values (70,60,9,1)");
        const QStringList& codes = listorder::SavedCodes();
        // Ids rise with the saving order, so a list that comes out in ListedCodes order was sorted
        // by code and not by id.
        for (int i = 0; i < codes.size(); ++i) {
            Exec("insert into TCk (CkId, CkNum, CkName) values (?,?,?)", {11 + i, codes[i], codes[i]});
            Exec("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) values (?,9,?,1)", {41 + i, 11 + i});
            Exec("insert into TGys (GysId, GysCode, GysName) values (?,?,?)", {111 + i, codes[i], codes[i]});
            Exec("insert into TGysSp (GysSpId, GysSpGysId, GysSpSpId, GysSpDj) values (?,?,9,1)", {41 + i, 111 + i});
            Exec("insert into TPfxsd (PfxsdId, PfxsdNum, PfxsdDate) values (?,?,?)", {61 + i, codes[i], nine});
            Exec("insert into TPfxsdMx (PfxsdMxId, PfxsdMxPfxsdId, PfxsdMxSpId, PfxsdMxSl) values (?,?,9,?)", {71 + i, 61 + i, i + 1});
        }
        VSFlexGrid k;
        // The zero-width id column is there for the tie check below, since two equal codes can't
        // be told apart by name.
        k.DefineColumns({{"CkName", "仓库", 1200}, {"SpkcId", "", 0}});
        ShowSpkcOfSp(9, "把", k);
        QCOMPARE(listorder::Column(k, "CkName"), listorder::ListedCodes());
        VSFlexGrid c;
        c.DefineColumns({{"GysName", "供应商", 1200}, {"GysSpId", "", 0}});
        ShowGysSpOfSp(9, c);
        QCOMPARE(listorder::Column(c, "GysName"), listorder::ListedCodes());
        VSFlexGrid r;
        r.DefineColumns({{"PfxsdNum", "单号", 1200}, {"PfxsdMxSl", "数量", 900}});
        ShowRecentPfxsdOfSp(9, 3, r);
        QCOMPARE(listorder::Column(r, "PfxsdNum"), listorder::ListedCodes() + QStringList{"A-0"});
        // The two rows from the first R-9 on are those saved at i = 2 and i = 4. Their ids are
        // 41+2 = 43 and 41+4 = 45, and their quantities, stored as i+1, are 3 and 5; the lower id
        // must come first.
        const int tie = int(listorder::ListedCodes().indexOf(QStringLiteral("R-9")));
        QCOMPARE(listorder::Column(k, "SpkcId").mid(tie, 2), (QStringList{"43", "45"}));
        QCOMPARE(listorder::Column(c, "GysSpId").mid(tie, 2), (QStringList{"43", "45"}));
        QCOMPARE(listorder::Column(r, "PfxsdMxSl").mid(tie, 2), (QStringList{"3", "5"}));
    }

    void histories_data() { testsupport::AddEngineRows(); }
    void histories()
    {
        fixture();
        VSFlexGrid g;
        g.DefineColumns({{"PfxsdNum", "单号", 1200}, {"PfxsdMxPfj", "单价", 900}, {"PfxsdMxSl", "数量", 900}, {"PfxsdMxJe", "金额", 900}});
        // Customer -1 means all customers. PF-2, four days old, is included here, unlike in the
        // three-day recent list.
        ShowPfxsdHistoryOfSp(7, -1, g);
        QStringList got;
        for (int r = 1; r < g.Rows(); ++r) got << g.TextMatrix(r, 0);
        QCOMPARE(got, (QStringList{"PF-3", "PF-3", "PF-1", "PF-2"}));  // newest first, a line each
        ShowPfxsdHistoryOfSp(7, 100000001.0, g);
        // One heading row and one sale: the four lines of the previous call were replaced, not
        // added to.
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(g.TextMatrix(1, 3), QStringLiteral("10"));

        VSFlexGrid p;
        p.DefineColumns({{"CgjhdNum", "单号", 1200}, {"CgjhdMxJhj", "进价", 900}});
        ShowCgjhdHistoryOfSp(7, 21, p);
        QCOMPARE(p.Rows(), 2);
        QCOMPARE(p.TextMatrix(1, 1), QStringLiteral("2.9"));
        // Supplier 22 has no purchases, so only the heading is left and the row found for supplier
        // 21 is cleared.
        ShowCgjhdHistoryOfSp(7, 22, p);
        QCOMPARE(p.Rows(), 1);

        VSFlexGrid c;
        c.DefineColumns({{"GysName", "供应商", 1200}, {"GysSpDj", "约定价", 900}});
        ShowGysSpOfSp(7, c);
        QCOMPARE(c.Rows(), 2);
        QCOMPARE(c.TextMatrix(1, 0) + c.TextMatrix(1, 1), QStringLiteral("甲供应商2.9"));
    }
};

TVRN_TEST_MAIN(TestSpLookup)
#include "tst_splookup.moc"
