// The price picker of a document line: the price rows and tabs by the caller's side and
// the operator's rights, the history labels, the result from the current tab, the
// refusal without a row, Escape.
#include "goods2fixture.h"
#include "popups/frmpop_PriceSelecter.h"
#include <QLabel>
#include <QPushButton>

using namespace popfx;

namespace {
// Gives the indexes of the visible tabs as text, in tab order. The result test below uses 0 as the
// price tab, 1 as the sales history, 3 as the retail history and 4 as the supplier list.
QStringList shownTabs(const frmpop_PriceSelecter& p)
{
    QStringList out;
    // The bound is fixed at five tabs, so a further tab would go unnoticed until this number
    // grows.
    for (int i = 0; i < 5; ++i)
        if (p.TabShown(i)) out << QString::number(i);
    return out;
}
// Joins the first two columns of each price row, skipping the fixed heading rows. A row without a
// price still counts: it reads "批发价2=" with nothing after the sign, which differs from the row
// being absent.
QStringList priceRows(const frmpop_PriceSelecter& p)
{
    QStringList out;
    const VSFlexGrid& g = *p.grdSpPrice;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out << g.TextMatrix(r, 0) + "=" + g.TextMatrix(r, 1);
    return out;
}
} // namespace

// Qt Test runs init and cleanup around every data row, so each row starts with no recorded message
// boxes and its own program folder.
class TestPriceSelecter : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;
    // Called from the tests and not from init, because labels builds a smaller setup of its own.
    // The folder has to exist before the two fill calls. cleanup has already emptied m_pf, so two
    // folders never overlap here.
    void load()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
        Trade();
    }

private slots:
    void init() { MsgBoxResponder::Clear(); }
    void cleanup() { m_pf.reset(); }

    // kh and gys use -1 for no customer and no supplier. The last two columns are the expected
    // history rows without the heading.
    void sides_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("form");
        QTest::addColumn<long>("kh");
        QTest::addColumn<long>("gys");
        QTest::addColumn<QStringList>("denied");
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<int>("sellRows");
        QTest::addColumn<int>("buyRows");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e) + ": ";
            // The long parameters convert the plain int literals below, since a test data cell
            // must have exactly the type its column was declared with.
            auto row = [&](const char* name, const char* form, long kh, long gys, const QStringList& denied,
                           const QStringList& prices, const QStringList& tabs, int sell, int buy) {
                QTest::newRow(qPrintable(en + name)) << int(e) << QString::fromLatin1(form) << kh << gys << denied << prices
                                                     << tabs << sell << buy;
            };
            // The full sales list for customer 201. The agreed price comes first, which is why
            // mid(1) gives the list expected when no customer is set.
            const QStringList allSales = {"约定价=3", "进货价=1.8", "批发价1=2.5", "批发价2=", "批发价3=",
                                          "批发价4=", "批发价5=", "零售价=3"};
            // The customer also narrows the sales history: 3 rows for 201 against 4 for everyone
            // in the next case.
            row("sale, customer, all rights", "frmyw_Pfxsd_New", 201, -1, {}, allSales, {"0", "1", "2", "3", "4"}, 3, 2);
            row("sale, no customer", "frmyw_Lsxsd_Edit", -1, -1, {}, allSales.mid(1), {"0", "1", "2", "3", "4"}, 4, 2);
            // The form name is matched regardless of case. On the sales side the denied rights
            // take away the 进货价 row, tabs 2 and 4 and the purchase history rows.
            row("sale in capitals, no cost or supply right", "FRMYW_XSDD_NEW", 201, -1, {"SpJhj_Gl", "SpHyxx_Gl"},
                {"约定价=3", "批发价1=2.5", "批发价2=", "批发价3=", "批发价4=", "批发价5=", "零售价=3"},
                {"0", "1", "3"}, 3, 0);
            row("purchase, supplier", "frmyw_Cgjhd_New", -1, 301, {}, {"约定价=1.5", "进货价=1.8"}, {"0", "2", "4"}, 0, 1);
            // With the same two rights denied, a purchase still lists 进货价=1.8; only the tabs and
            // the history shrink.
            row("purchase, no supply right, no cost right", "frmyw_Cgdd_Edit", -1, 301, {"SpHyxx_Gl", "SpJhj_Gl"},
                {"约定价=1.5", "进货价=1.8"}, {"0"}, 0, 0);
            row("purchase, supplier without agreed price", "frmyw_Cgthd_New", -1, 302, {}, {"进货价=1.8"}, {"0", "2", "4"},
                0, 1);
            // A form that is neither sale nor purchase gets no price rows, yet all five tabs stay
            // visible and the purchase history is filled.
            row("other form", "frmyw_Kh_Syb", 201, -1, {}, {}, {"0", "1", "2", "3", "4"}, 0, 2);
        }
    }
    void sides()
    {
        QFETCH(QString, form);
        QFETCH(long, kh);
        QFETCH(long, gys);
        QFETCH(QStringList, denied);
        load();
        Rights rights(denied);
        frmpop_PriceSelecter p;
        p.mlngSpId = 11;
        p.mlngKhId = kh;
        p.mlngGysId = gys;
        p.mstrTargetFormName = form;
        // Init works from the four fields above, so they must be set first.
        p.Init();
        QTEST(priceRows(p), "prices");
        QTEST(shownTabs(p), "tabs");
        QTEST(p.grdSellHistory->Rows() - 1, "sellRows");
        QTEST(p.grdBuyHistory->Rows() - 1, "buyRows");
        QCOMPARE(p.tabPrice->SelectedIndex(), 0);
        // The first price is preselected, row 0 being the heading. The "other form" case has only
        // that heading, hence the guard.
        if (p.grdSpPrice->Rows() > 1) QCOMPARE(p.grdSpPrice->Row(), 1);
    }

    void labels_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<long>("kh");
        QTest::addColumn<long>("gys");
        QTest::addColumn<QString>("sell");
        QTest::addColumn<QString>("buy");
        QTest::addColumn<QString>("lsxs");
        // The ids are written as -1L because these cells go straight into long columns, with no
        // lambda to convert them. The retail label follows the customer, just as the wholesale one
        // does.
        QTest::newRow("none") << int(DbEngine::SQLite) << -1L << -1L << "所有客户的批发销售历史(&B)" << "所有供应商的采购进货历史(&C)"
                              << "所有客户的零售销售历史(&D)";
        QTest::newRow("customer") << int(DbEngine::SQLite) << 201L << -1L << "当前客户的批发销售历史(&B)" << "所有供应商的采购进货历史(&C)"
                                  << "当前客户的零售销售历史(&D)";
        QTest::newRow("supplier") << int(DbEngine::SQLite) << -1L << 301L << "所有客户的批发销售历史(&B)" << "当前供应商的采购进货历史(&C)"
                                  << "所有客户的零售销售历史(&D)";
    }
    void labels()
    {
        // Trade() is left out since only label texts are compared. The folder is declared before
        // the picker and so outlives it.
        testsupport::ProgramFolder pf;
        FillFixture();
        frmpop_PriceSelecter p;
        QFETCH(long, kh);
        QFETCH(long, gys);
        p.mlngSpId = 11;
        p.mlngKhId = kh;
        p.mlngGysId = gys;
        p.mstrTargetFormName = "frmyw_Pfxsd_Edit";
        p.Init();
        QTEST(p.lblSellHistory->text(), "sell");
        QTEST(p.lblBuyHistory->text(), "buy");
        QTEST(p.lblLsxsHistory->text(), "lsxs");
    }

    void historiesNewestFirst_data() { testsupport::AddEngineRows(); }
    void historiesNewestFirst()
    {
        load();
        Rights rights;
        frmpop_PriceSelecter p;
        p.mlngSpId = 11;
        p.mstrTargetFormName = "frmyw_Pfxsd_New";
        p.Init();
        // PF-3 stands before PF-4, so the order comes from the document date and not from the
        // number. No customer was set, so all four sales appear.
        QCOMPARE(Column(*p.grdSellHistory, "PfxsdNum"), (QStringList{"PF-3", "PF-4", "PF-2", "PF-1"}));
        QCOMPARE(Column(*p.grdBuyHistory, "CgjhdNum"), (QStringList{"CG-2", "CG-1"}));
        QCOMPARE(Column(*p.grdLsxsHistory, "LsxsdNum"), (QStringList{"LS-2", "LS-1"}));
        const QString d = Column(*p.grdSellHistory, "PfxsdDate").first();
        QCOMPARE(d, daysAgo(3, 0, 1).toString("yyyy-MM-dd HH:mm:ss"));
        QCOMPARE(Column(*p.grdBuyInfo, "GysName"), QStringList{"甲供应商"});
        QCOMPARE(Column(*p.grdSellHistory, "RowState"), (QStringList{"0", "0", "0", "0"}));
    }

    // What the operator does and what reaches the line.
    void result_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("confirmed");
        // A cancelled case expects -1, the value the result variable starts with, so cancelling
        // must leave the caller's price untouched.
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("boxes");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e) + ": ";
            auto row = [&](const char* a, bool c, double price, int boxes) {
                QTest::newRow(qPrintable(en + a)) << int(e) << QString::fromLatin1(a) << c << price << boxes;
            };
            row("ok on the price tab, second row", true, 1.8, 0);
            row("enter in the price grid", true, 1.8, 0);
            row("history tab, double click", true, 2.6, 0);
            row("supplier tab, ok with the focus in the price grid", true, 1.5, 0);
            row("retail tab, enter", true, 3.2, 0);
            row("empty grid: message, then escape", false, -1, 1);
            row("cancel button", false, -1, 0);
            row("escape on the tab strip", false, -1, 0);
        }
    }
    void result()
    {
        QFETCH(QString, action);
        QFETCH(bool, confirmed);
        QFETCH(double, price);
        QFETCH(int, boxes);
        load();
        Rights rights;
        LineForm line("frmyw_Pfxsd_New");
        line.grdMx->SetRow(1);
        Operator op;
        // Runs while the picker is open. The final else takes any action name not listed, so a new
        // case without its own branch would merely press Escape on the tab strip.
        op.act = [&](QDialog& d) {
            auto& p = *qobject_cast<frmpop_PriceSelecter*>(&d);
            // Row 2 for customer 201 is 进货价, 1.8. Cases that move to another tab expect a
            // different figure, such as 2.6 or 1.5, which proves the price grid's row was not
            // used.
            p.grdSpPrice->SetRow(2);
            if (action == "ok on the price tab, second row") p.btnOk->click();
            else if (action == "enter in the price grid") QTest::keyClick(p.grdSpPrice, Qt::Key_Return);
            else if (action == "history tab, double click") {
                p.tabPrice->SetSelectedIndex(1);
                p.grdSellHistory->SetRow(3);
                emit p.grdSellHistory->DblClick();
            } else if (action == "supplier tab, ok with the focus in the price grid") {
                // Switching the tab by code is enough: OK reads the current tab and gives 1.5, not
                // the 1.8 still selected in the price grid.
                p.tabPrice->SetSelectedIndex(4);
                p.grdBuyInfo->SetRow(1);
                p.btnOk->click();
            } else if (action == "retail tab, enter") {
                p.tabPrice->SetSelectedIndex(3);
                p.grdLsxsHistory->SetRow(1);
                QTest::keyClick(p.grdLsxsHistory, Qt::Key_Return);
            } else if (action == "empty grid: message, then escape") {
                // Leaves only the heading, so OK finds no row, shows the message and keeps the
                // cancel flag set. The Escape afterwards is what ends the dialog.
                p.grdSpPrice->SetRows(1);
                p.btnOk->click();
                QVERIFY(p.mblnIsCancel);
                QTest::keyClick(p.grdSpPrice, Qt::Key_Escape);
            } else if (action == "cancel button") p.btnCancel->click();
            else QTest::keyClick(p.tabPrice->tabBar(), Qt::Key_Escape);
        };
        double got = -1;
        const bool ok = RunPriceSelecter(line.grdMx, 11, 201, -1, line.objectName(), got);
        // Exactly one dialog was opened, and it was the picker.
        QCOMPARE(op.shown, QStringList{"frmpop_PriceSelecter"});
        QCOMPARE(ok, confirmed);
        QCOMPARE(got, price);
        QCOMPARE(int(MsgBoxResponder::Records().size()), boxes);
        if (boxes) {
            QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("请选择一个价格。"));
            QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        }
        // The picker is unloaded after a confirmed choice and after a cancelled one.
        QVERIFY(!formregistry::FindLoaded("frmpop_PriceSelecter"));
    }

    void otherFormOkRefused_data() { testsupport::AddEngineRows(); }
    // Reaches the same refusal without emptying the grid by hand: this form name yields no price
    // rows, so only the heading exists when OK is clicked.
    void otherFormOkRefused()
    {
        load();
        frmpop_PriceSelecter p;
        p.mlngSpId = 11;
        p.mstrTargetFormName = "frmyw_Qtrkd_New";
        p.Init();
        QCOMPARE(p.grdSpPrice->Rows(), 1);
        p.btnOk->click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("请选择一个价格。"));
        QVERIFY(p.mblnIsCancel);
    }
};

TVRN_TEST_MAIN(TestPriceSelecter)
#include "tst_priceselecter.moc"
