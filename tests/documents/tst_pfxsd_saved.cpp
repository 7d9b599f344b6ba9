// Saved wholesale sales: the list (criteria on header and lines, the cost criteria and
// totals that need the cost right, delete with its settled refusal and the stock given
// back), the Edit form (the opening-date table, the warehouse change, an order line
// pushed in) and the Read form.
#include "salefixture.h"
#include "data/deletecheckrules.h"
#include "documents/engine/doclist.h"
#include "documents/engine/docsave.h"
#include "documents/pfxsd/frmyw_Pfxsd_Edit.h"
#include "documents/pfxsd/pfxsd_forms.h"
#include "documents/pfxsd/pfxsd_row.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "records/doc_writers_settlements.h"
#include "rules/money.h"
#include "data/roundnum.h"
#include "platform/conv.h"
#include <QLabel>
#include <QPushButton>

using namespace cgjhdfx;

namespace {
// Puts the opening date at 2026-01-01, so a sale saved on a Day(n) of March 2026 counts as after
// it. A QVERIFY that fails in here returns from this helper only: the failure is recorded, but the
// calling test runs on.
void FillSaved()
{
    FillSales();
    pdatSzqcDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    QVERIFY(RefreshTCheckBeforeDel());  // the delete checks, as every start writes them
}

// Reads the sale numbers off the grid, not out of the database, so it shows what the last query
// put on screen. The fixed heading rows are skipped, and the result is sorted so that the
// comparisons don't depend on the list's own order.
QStringList Nums(const DocListForm& f)
{
    QStringList out;
    const int c = f.grdView->ColIndex("PfxsdNum");
    for (int r = f.grdView->FixedRows(); r < f.grdView->Rows(); ++r) out << f.grdView->TextMatrix(r, c);
    out.sort();
    return out;
}

// Sets a comparison criterion of the list: its comparison and its number.
void Compare(DocListForm& f, const char* combo, const char* box, const QString& op, double v)
{
    // Both controls are looked up by name, and the cast to NumberBox is unchecked, so box must
    // name a number box. An op the combo doesn't offer makes findText return -1, which selects
    // nothing.
    ComboBox* c = f.Combo(combo);
    c->SetListIndex(c->findText(op));
    static_cast<NumberBox*>(f.Control(box))->SetValue(v);
}

// Opens the Edit form on a stored sale. The result is null when the form couldn't be made or
// SetDocumentId refused the id.
std::unique_ptr<frmyw_Pfxsd_Edit> EditOf(double id)
{
    auto f = Make<frmyw_Pfxsd_Edit>("frmyw_Pfxsd_Edit");
    if (f && !f->SetDocumentId(id)) f.reset();
    return f;
}
} // namespace

// Each test saves its sales through SaveSale, drives a form by its controls and handlers, then
// checks the message boxes, the grid and the tables. Qt Test pairs a slot with its _data slot by
// name and runs it once for each data row, with init and cleanup around every such run, so no row
// sees another's sales.
class TestPfxsdSaved : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init() { m_folder = std::make_unique<testsupport::ProgramFolder>(); }
    // Runs after a failed test too, which is why the globals are put back here and not at the end
    // of each test. GrantOnly changes what the operator may do, so the cached rights must go or
    // the next test would start with them.
    void cleanup()
    {
        SetModalRunner({});
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
        m_folder.reset();
    }

    void listCriteriaAndTotals_data() { testsupport::AddEngineRows(); }
    void listCriteriaAndTotals()
    {
        FillSaved();
        // Lines read goods, quantity, price, unit cost. S-1 comes to 10*3 + 2*12 = 54 at cost 15 +
        // 20 = 35, profit 19; S-2 to 8 at cost 6.8, profit 1.2; S-3 to 9 at cost 10, a loss of 1.
        // The later criteria are picked to split these figures.
        SaveSale("S-1", 401, 1, Day(2), {{11, 10, 3, 1.5}, {13, 2, 12, 10}});
        SaveSale("S-2", 402, 2, Day(5), {{12, 4, 2, 1.7}});
        SaveSale("S-3", 401, 1, Day(8), {{13, 1, 9, 10}});
        auto f = Make<frmyw_Pfxsd_View>("frmyw_Pfxsd_View");
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("浏览《批发销售单》"));
        QCOMPARE(f->grdView->Rows(), f->grdView->FixedRows());  // nothing until asked
        QVERIFY(!f->btnRead->isEnabled());
        f->btnQry_Click();
        QCOMPARE(Nums(*f), (QStringList{"S-1", "S-2", "S-3"}));
        QCOMPARE(f->txtResultJls->Value(), 3.0);
        QCOMPARE(f->txtResultZjehj->Value(), 54 + 8 + 9.0);
        QCOMPARE(f->txtResultCbhj->Value(), 35 + 6.8 + 10);
        // The expected profit is 19 + 1.2 - 1 = 19.2. The subtraction is rounded because 51.8 has
        // no exact binary form.
        QCOMPARE(f->txtResultZlrhj->Value(), RoundNum(71 - 51.8));
        // Cost hidden at first; the button shows the columns and totals.
        QVERIFY(f->grdView->ColHidden(f->grdView->ColIndex("PfxsdZlr")));
        QVERIFY(!f->txtResultCbhj->isVisibleTo(f.get()));
        QVERIFY(f->btnShowLr->isEnabled());
        f->btnShowLr->click();
        QVERIFY(!f->grdView->ColHidden(f->grdView->ColIndex("PfxsdCbhj")));
        QVERIFY(f->txtResultZlrhj->isVisibleTo(f.get()));
        QStringList offered;
        // Collects the columns the grid's settings would offer when the cost columns are passed as
        // a skip list. A cost column among them would be a second way to show cost, past the
        // button.
        for (const GrdSettingItem& i : GetGrdSettingItems(*f->grdView, DocFormRow::CostSkipList(PfxsdFormRow().list.columns))) offered << i.key;
        QVERIFY(offered.contains("PfxsdZje"));
        QVERIFY(!offered.contains("PfxsdCbhj") && !offered.contains("PfxsdLrhj") && !offered.contains("PfxsdZlr"));
        // Header criteria: the customer; a cost comparison on the total profit.
        ComboBox* kh = f->Combo("cboKh");
        kh->SetListIndex(GetCboIndexByItemData(*kh, 401));
        f->btnQry_Click();
        QCOMPARE(Nums(*f), (QStringList{"S-1", "S-3"}));
        // Joins the customer criterion, which still stands: of S-1 with profit 19 and S-3 with -1,
        // only S-1 is above 10.
        Compare(*f, "cboZlr", "txtZlr", ">", 10);
        f->btnQry_Click();
        QCOMPARE(Nums(*f), QStringList{"S-1"});
        QCOMPARE(f->txtResultZlrhj->Value(), 19.0);
        // Goods criteria meet on one line: goods 11's barcode at price 12 is no line of S-1.
        f->btnReset_Click();
        // The reset before this cleared the customer and profit criteria, so an empty result can
        // only come from barcode and price together. S-1 has goods 11 at 3 and another line at 12;
        // matching each criterion on a different line would wrongly list it.
        static_cast<TextBox*>(f->Control("txtSpTm"))->SetText(QStringLiteral("690123"));
        Compare(*f, "cboDj", "txtDj", "=", 12);
        f->btnQry_Click();
        QVERIFY(Nums(*f).isEmpty());
        QCOMPARE(f->txtResultJls->Value(), 0.0);
        QVERIFY(!f->btnEdit->isEnabled());
        static_cast<TextBox*>(f->Control("txtSpTm"))->SetText(QStringLiteral("123690"));
        // The price of 12 is still set from the query before. The line of 2 at unit cost 10 costs
        // exactly 20, so this also shows that >= takes in the limit and that the figure compared
        // is the line's cost, not the unit cost.
        Compare(*f, "cboCb", "txtCb", ">=", 20);
        f->btnQry_Click();
        QCOMPARE(Nums(*f), QStringList{"S-1"});
        // Without the cost right the cost comparisons and the button stay disabled, and a
        // comparison chosen anyway counts for nothing.
        GrantOnly({"Pfxsd_View"});
        auto g = Make<frmyw_Pfxsd_View>("frmyw_Pfxsd_View");
        QVERIFY(!g->btnShowLr->isEnabled());
        for (const char* c : {"cboCbhj", "cboLrhj", "cboZlr", "cboCbj", "cboCb", "cboLr"}) QVERIFY2(!g->Combo(c)->isEnabled(), c);
        QVERIFY(g->Combo("cboZje")->isEnabled());
        // Set from code, the comparison gets into the disabled controls. Were it applied, only S-1
        // with its profit of 19 would be listed; all three sales show that it was ignored.
        Compare(*g, "cboZlr", "txtZlr", ">", 10);
        g->btnQry_Click();
        QCOMPARE(Nums(*g), (QStringList{"S-1", "S-2", "S-3"}));
        QVERIFY(g->grdView->ColHidden(g->grdView->ColIndex("PfxsdLrhj")));
    }

    void deleteSale_data() { testsupport::AddEngineRows(); }
    void deleteSale()
    {
        FillSaved();
        const double settled = SaveSale("S-1", 402, 1, Day(2), {{11, 10, 3, 1.5}});
        {
            // The settlement, its line and the 5 booked on the sale go in under one transaction.
            // The block ends it before the next SaveSale.
            MainTransaction t;
            const double js = TPfxsjsd_Addnew(QStringLiteral("JS-1"), 1, 402, Day(3), 1, QString(), 1, 5);
            TPfxsjsdMx_Addnew(js, settled, 5, 1);
            AddPfxsdYs(settled, 5);
            QVERIFY(t.Commit());
        }
        const double posted = SaveSale("S-2", 402, 1, Day(3), {{13, 4, 12, 10}, {11, 2, 3, 1.5}});
        QCOMPARE(Stock(13, 1), 36.0);
        auto f = Make<frmyw_Pfxsd_View>("frmyw_Pfxsd_View");
        f->btnQry_Click();
        f->grdView->SetRow(int(FindGrdRowByColText(*f->grdView, "PfxsdId", conv::NumText(settled))));
        MsgBoxResponder::Clear();
        // No answer is queued, and the only box expected is the refusal, so the refusal has to
        // come before any question.
        f->btnDel_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("不能删除该批发销售单，详细原因如下：\r\n"
                                                     "    该批发销售单已经发生结算业务，在批发销售结算单的 1 处明细数据中用到。")});
        QCOMPARE(Num("select count(*) from TPfxsd where PfxsdId=?", {settled}), 1.0);
        // The grid's warehouse is not what is stored: the stored one gets the stock back.
        const int row = int(FindGrdRowByColText(*f->grdView, "PfxsdId", conv::NumText(posted)));
        f->grdView->SetRow(row);
        // Plants a wrong warehouse in the grid row. A delete that used it would put the 4 of goods
        // 13 into warehouse 2 and leave warehouse 1 at 36.
        f->grdView->SetTextMatrix(row, f->grdView->ColIndex("PfxsdCkId"), "2");
        MsgBoxResponder::Clear();
        // The answer is queued before the click, since the question comes up and is answered
        // inside btnDel_Click.
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->btnDel_Click();
        QCOMPARE(MsgBoxResponder::Records().front().text, QStringLiteral("确认删除批发销售单“S-2”吗？"));
        QCOMPARE(MsgBoxResponder::Records().front().title, QStringLiteral("请确认"));
        QCOMPARE(Num("select count(*) from TPfxsdMx where PfxsdMxPfxsdId=?", {posted}), 0.0);
        QCOMPARE(Stock(13, 1), 40.0);
        // The two sales took 10 and 2 of goods 11, leaving -12; deleting S-2 returns its 2, while
        // the settled S-1 keeps its 10 out.
        QCOMPARE(Stock(11, 1), -10.0);
        QCOMPARE(Stock(13, 2), 0.0);
        QCOMPARE(Num("select SpKc from TSp where SpId=13"), 40.0);
        QCOMPARE(Num("select KhSpDj from TKhSp where KhSpKhId=401 and KhSpSpId=11"), 2.2);  // prices stay
    }

    // The opening date, 2026-01-01, against the date as loaded and as saved; the sale
    // holds one line of goods 13, 5 at 12 from warehouse 1 (40 before any sale).
    void editDates_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("oldAfter");
        QTest::addColumn<bool>("newAfter");
        QTest::addColumn<int>("ck");      // the warehouse saved
        QTest::addColumn<QString>("sl");  // the line's quantity saved
        QTest::addColumn<int>("answer");  // to the question, when one comes
        QTest::addColumn<QString>("boxes");
        // Stock of goods 13 in warehouses 1 and 2 after the save. With both dates after the
        // opening, the old quantity comes back and the new one goes out: 40 - 5 + 5 - 8 = 32.
        // Moved to before the opening, the 5 come back and the 8 are not taken, giving 40. With
        // both dates before it, stock never moves.
        QTest::addColumn<double>("stockA");
        QTest::addColumn<double>("stockB");
        QTest::addColumn<double>("storedSl");
        const QString question = QStringLiteral("本单原来的“日期”晚于期初日期，通过修改后，“日期”早于期初日期，这种情况将不会更新商品的库存，确认要保存吗？");
        const QString refusal = QStringLiteral("本单原来的“日期”早于期初日期，通过修改后，“日期”晚于期初日期，这是不允许的。");
        const QString ok = QStringLiteral("成功修改。");
        for (DbEngine e : testsupport::Engines()) {
            // The engine's name goes in front because the same seven cases are added for each
            // engine and their names must differ.
            const QString n = testsupport::EngineName(e) + QLatin1Char(' ');
            // Returns a pointer because a lambda's deduced return type drops the reference newRow
            // gives, and QTestData can't be copied.
            auto row = [&](const char* name) { return &QTest::newRow(qPrintable(n + QLatin1String(name))); };
            *row("after, after: 5 to 8") << int(e) << true << true << 1 << "8" << 0 << ok << 32.0 << 0.0 << 8.0;
            *row("after, after: warehouse A to B") << int(e) << true << true << 2 << "5" << 0 << ok << 40.0 << -5.0 << 5.0;
            *row("after, after: A to B, 5 to 8") << int(e) << true << true << 2 << "8" << 0 << ok << 40.0 << -8.0 << 8.0;
            *row("after to before, yes") << int(e) << true << false << 1 << "8" << int(vb::vbYes) << question + "|" + ok << 40.0 << 0.0 << 8.0;
            *row("after to before, no") << int(e) << true << false << 1 << "8" << int(vb::vbNo) << question << 35.0 << 0.0 << 5.0;
            *row("before to after") << int(e) << false << true << 1 << "8" << 0 << refusal << 40.0 << 0.0 << 5.0;
            *row("before, before: A to B, 5 to 8") << int(e) << false << false << 2 << "8" << 0 << ok << 40.0 << 0.0 << 8.0;
        }
    }
    void editDates()
    {
        QFETCH(bool, oldAfter);
        QFETCH(bool, newAfter);
        QFETCH(int, ck);
        QFETCH(QString, sl);
        QFETCH(int, answer);
        QFETCH(QString, boxes);
        QFETCH(double, stockA);
        QFETCH(double, stockB);
        QFETCH(double, storedSl);
        FillSaved();
        const QDateTime after = Day(2), before(QDate(2025, 12, 1), QTime(8, 0));
        const double id = SaveSale("S-1", 402, 1, oldAfter ? after : before, {{13, 5, 12, 10}});
        auto f = EditOf(id);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("修改《批发销售单》"));
        // The line keeps the quantity it was loaded with beside the editable one. The Edit grid
        // has no Kc column, for which ColIndex gives -1, and the profit shown is 5 * (12 - 10) =
        // 10.
        QCOMPARE(Cell(*f, 1, "PfxsdMxSlOld"), QStringLiteral("5"));
        QCOMPARE(f->grdMx->ColIndex("Kc"), -1);
        QCOMPARE(f->txtZlr->Value(), 10.0);
        // The date changes in every case, even where it stays on the same side: 2 to 4 March, or 1
        // to 2 December 2025.
        f->DateBox("dtpDate")->SetValue(newAfter ? Day(4) : before.addDays(1));
        Choose(*f, "cboCk", ck);
        // The cell is typed into only for a new quantity, so the plain A to B case changes the
        // warehouse and date but leaves the line untouched.
        if (sl != QLatin1String("5")) Type(*f, 1, "PfxsdMxSl", sl);
        MsgBoxResponder::Clear();
        if (answer) MsgBoxResponder::PushAnswer(answer);
        f->btnSave_Click();
        QCOMPARE(Boxes().join(u'|'), boxes);
        QCOMPARE(Stock(13, 1), stockA);
        QCOMPARE(Stock(13, 2), stockB);
        // The goods' own stock figure must stay the sum over both warehouses, for example 40 - 8 =
        // 32 after a move to B with 8.
        QCOMPARE(Num("select SpKc from TSp where SpId=13"), stockA + stockB);
        QCOMPARE(Num("select PfxsdMxSl from TPfxsdMx where PfxsdMxPfxsdId=?", {id}), storedSl);
        // Only a completed save ends with this text. After the refusal or a No, the stored
        // quantity is still 5 and the header sum isn't checked.
        if (boxes.endsWith(QStringLiteral("成功修改。"))) {
            QCOMPARE(Num("select PfxsdQs from TPfxsd where PfxsdId=?", {id}), storedSl * 12);
            QVERIFY(!f->btnSave->isEnabled());
        }
    }

    // An order line pushed into the Edit form's blank row: the next blank row keeps the
    // quantity the blank row had; a removed stored line gives its stock back.
    void editLines_data() { testsupport::AddEngineRows(); }
    void editLines()
    {
        FillSaved();
        Exec("insert into TXsddMx (XsddMxId, XsddMxXsddId, XsddMxSpId, XsddMxDj, XsddMxSl, XsddMxPackage, XsddMxPackageNote) "
             "values (601, 60, 12, 2.05, 10, '0*10', '10瓶')");
        const double id = SaveSale("S-1", 401, 1, Day(2), {{13, 5, 12, 10}, {11, 2, 3, 1.5}});
        auto f = EditOf(id);
        // The sale's two lines fill rows 1 and 2, so the order line lands in row 3 and a new blank
        // row 4 follows it.
        QVERIFY(f->InitRowByXsddMxId(601, f->BlankRow()));
        QCOMPARE(Cell(*f, 3, "RowState"), QStringLiteral("2"));
        QCOMPARE(Cell(*f, 3, "PfxsdMxSl"), QStringLiteral("10"));
        QCOMPARE(Cell(*f, 4, "PfxsdMxSl"), QStringLiteral("1"));
        f->grdMx->SetRow(1);
        // Takes goods 13 out of the grid and notes the stored line's id in mdblDelMxIds. Its stock
        // returns only with the save below.
        f->btnDel_Click();
        QCOMPARE(f->mdblDelMxIds.size(), size_t(1));
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功修改。")});
        QCOMPARE(Stock(13, 1), 40.0);
        QCOMPARE(Stock(12, 1), -10.0);
        // Goods 11 and the pushed-in goods 12 remain; the blank row is not stored. The lines are
        // numbered afresh, so goods 12, third in the grid before the removal, gets index 2.
        QCOMPARE(Num("select count(*) from TPfxsdMx where PfxsdMxPfxsdId=?", {id}), 2.0);
        QCOMPARE(Num("select PfxsdMxIndex from TPfxsdMx where PfxsdMxPfxsdId=? and PfxsdMxSpId=12", {id}), 2.0);
        // No price memory from an edit, whatever the customer asks.
        QCOMPARE(Num("select count(*) from TKhSp where KhSpSpId=12"), 0.0);
    }

    void readForm_data() { testsupport::AddEngineRows(); }
    void readForm()
    {
        FillSaved();
        const double a = SaveSale("S-1", 401, 1, Day(2), {{13, 2, 12, 10}, {11, 1, 3, 1.5}});
        const double b = SaveSale("S-2", 402, 2, Day(3), {{12, 4, 2, 1.7}});
        GrantOnly({"Pfxsd_Read"});
        auto f = Make<frmyw_Pfxsd_Read>("frmyw_Pfxsd_Read");
        QVERIFY(f->SetDocumentId(a));
        QCOMPARE(f->windowTitle(), QStringLiteral("回顾《批发销售单》"));
        QCOMPARE(f->Box("txtKh")->Text(), QStringLiteral("甲客户"));
        QCOMPARE(f->Box("txtDate")->Text(), QStringLiteral("2026年03月02日09时00分00秒"));
        QCOMPARE(f->txtCbhj->Value(), 21.5);
        // Two lines give exactly two rows: the Read form adds no blank row for entry.
        QCOMPARE(f->grdMx->Rows(), f->grdMx->FixedRows() + 2);
        QVERIFY(f->grdMx->ColHidden(f->grdMx->ColIndex("PfxsdMxLr")));
        QVERIFY(!f->txtZlr->isVisibleTo(f.get()));
        f->BandOpen("popmxbtn");
        QVERIFY(!f->mnuMain->Bands("popMxBtn")->Tools("tolMxBtnShowLr")->Visible());
        // The tool reached by its key checks the right itself: refused, the cost stays hidden.
        MsgBoxResponder::Clear();
        f->ToolClick(QStringLiteral("tolMxBtnShowLr"));
        QVERIFY(f->grdMx->ColHidden(f->grdMx->ColIndex("PfxsdMxLr")));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        // Turns the cost columns on directly, so that loading the next sale has something to hide.
        f->SwitchShowLr();
        QVERIFY(!f->grdMx->ColHidden(f->grdMx->ColIndex("PfxsdMxLr")));
        // Handed another sale, it shows that one, with the cost hidden again.
        QVERIFY(f->SetDocumentId(b));
        QCOMPARE(f->mdblId, b);
        QCOMPARE(f->Box("txtKh")->Text(), QStringLiteral("乙客户"));
        QCOMPARE(f->Box("txtCk")->Text(), QStringLiteral("二号仓库"));
        QCOMPARE(f->grdMx->Rows(), f->grdMx->FixedRows() + 1);
        QCOMPARE(f->txtZje->Value(), 8.0);
        QVERIFY(f->grdMx->ColHidden(f->grdMx->ColIndex("PfxsdMxLr")));
        MsgBoxResponder::Clear();
        // The operator holds only the Read right, so printing ends in the refusal box.
        f->btnPrint_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("你没有使用该功能的权限；")});
    }

    void render()
    {
        testsupport::SqliteOnly("the pictures show the windows, which look the same on either engine");
        // There is no _data slot here to supply an engine, so the test picks SQLite itself.
        testsupport::UseMainDatabase(DbEngine::SQLite);
        FillSalesRows();
        pdatSzqcDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        SaveSale("PFXSD-1-1", 401, 1, Day(2), {{11, 24, 2.2, 1.5}, {13, 6, 12, 10}});
        SaveSale("PFXSD-1-2", 402, 2, Day(5), {{12, 12, 2.21, 1.7}});
        auto f = Make<frmyw_Pfxsd_View>("frmyw_Pfxsd_View");
        f->resize(1240, 720);
        f->btnQry_Click();
        f->ShowLr(true);
        f->show();
        // The window needs its layout done before ShowCell can scroll to the profit column, and
        // the second round of events lets the scrolled grid repaint before it is grabbed.
        QCoreApplication::processEvents();
        f->grdView->ShowCell(f->grdView->FixedRows(), f->grdView->ColIndex("PfxsdZlr"));
        QCoreApplication::processEvents();
        QVERIFY(f->grab().save(QCoreApplication::applicationDirPath() + "/pfxsd_list.png"));
    }
};

TVRN_TEST_MAIN(TestPfxsdSaved)
#include "tst_pfxsd_saved.moc"
