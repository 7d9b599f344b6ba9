// The purchase order on the document engine: where it differs from the receipt (no
// warehouse, the execution state that starts open, no stock and no money, the delivery
// date and address), its prices and totals, what its saves, edits and deletes write and
// leave alone, its open quantities and its lines taken by a receipt, the list and the
// Read form, and the windows rendered for a look.
#include "daysupport.h"
#include "found.h"
#include "cgjhdfixture.h"
#include "documents/cgdd/cgdd_row.h"
#include "documents/cgdd/cgdd_forms.h"
#include "data/deletecheckrules.h"
#include "documents/engine/docsave.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "data/roundnum.h"
#include <QPushButton>

using namespace cgjhdfx;

namespace {
// Aims at the grid's last row, the blank one waiting for goods, so each call adds a line below
// those already there. The result is false when the form refuses the goods, which saveEffects
// relies on after a save.
bool Push(DocNewForm& f, long spId) { return static_cast<SpLineTarget&>(f).InitRowById(spId, f.grdMx->Rows() - 1); }

// One order line as a test writes it: goods id, quantity and unit price. {13, 6, 2.25} is six of
// goods 13 at 2.25, amount 13.5.
struct Line {
    long sp;
    double sl;
    double dj;
};

// The order rows: the states as every new main database has them, the opening date
// 2026-01-01.
void FillOrders()
{
    FillFixture();
    // Filled only when the table is empty, so states already there are not given a second time.
    // The tests use the ids directly: 1 is the open state, 2 and 3 are the ones that must not
    // count as open.
    if (Num("select count(*) from TDdzt") == 0)
        Exec("insert into TDdzt (DdztId, DdztNum, DdztName) values (1,'01','执行中'),(2,'02','已中止'),(3,'03','已完成')");
    // Midnight exactly, because faults() steps one second to either side of this value.
    pdatSzqcDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    // QVERIFY returns from this helper alone: a failure here marks the test failed, but the
    // calling test still runs on.
    QVERIFY(RefreshTCheckBeforeDel());
}

// Saves an order as the New form does; its id.
double SaveOrder(const QString& num, long gys, long ddzt, const std::vector<Line>& lines, const QDateTime& date = Day(2))
{
    // Header keys go without the table's prefix, while the line cells below carry the full column
    // names. The delivery date is three days after the order's, so the default Day(2) gives the
    // Day(5) that edit() and readForm() expect.
    DocDraft d;
    d.header = {{"Num", num}, {"GysId", qlonglong(gys)}, {"YhfsId", qlonglong(1)}, {"DdztId", qlonglong(ddzt)}, {"Date", date},
                {"Jhrq", date.addDays(3)}, {"Ywyid", qlonglong(1)}, {"Bz", QString()}, {"Jhdz", QStringLiteral("北门仓库")}};
    // No form works out the totals here, so they are added up by hand alongside the lines.
    double slh = 0, jeh = 0;
    for (const Line& l : lines) {
        DocDraftLine dl;
        // Each amount is rounded before it is added, so the header total is the sum of the amounts
        // the lines themselves carry.
        const double je = RoundNum(l.sl * l.dj);
        // Cells are passed as text. For a quantity of 6 the package cell reads "0*6" and its note
        // "6瓶": no whole packages, all loose.
        dl.cells = {{"SpId", conv::NumText(double(l.sp))}, {"CgddMxDj", conv::NumText(l.dj)}, {"CgddMxSl", conv::NumText(l.sl)},
                    {"CgddMxJe", conv::NumText(je)}, {"CgddMxPackage", "0*" + conv::NumText(l.sl)},
                    {"CgddMxPackageNote", conv::NumText(l.sl) + QStringLiteral("瓶")}};
        slh += l.sl;
        // Rounded again after each addition, so that binary remainders such as those of 5.1 do not
        // build up over many lines.
        jeh = RoundNum(jeh + je);
        d.lines.push_back(dl);
    }
    d.header.insert("Jls", qlonglong(lines.size()));
    d.header.insert("Slh", slh);
    d.header.insert("Jeh", jeh);
    d.header.insert("Qtfy", 0.0);
    // The total equals the goods amount because the other cost just above is zero.
    d.header.insert("Zje", jeh);
    const DocSaveOutcome out = SaveNewDocument(CgddFormRow(), d, true);
    // qFail records the failure without leaving the function. QVERIFY cannot stand here, since it
    // expands to a bare return and this function returns a value.
    if (!out.saved) QTest::qFail("order not saved", __FILE__, __LINE__);
    return out.id;
}

// A New form ready to save except for its lines. The state is left alone on purpose, so tests see
// the one the form picks itself. Supplier 302 is the one without agreed prices; a test that needs
// them chooses 301 afterwards. Boxes shown on the way are cleared, so Boxes() later holds only
// what the test caused.
std::unique_ptr<frmyw_Cgdd_New> NewOrder()
{
    auto f = Make<frmyw_Cgdd_New>("frmyw_Cgdd_New");
    if (f) {
        Choose(*f, "cboGys", 302);
        Choose(*f, "cboYhfs", 1);
        Choose(*f, "cboYwy", 1);
    }
    MsgBoxResponder::Clear();
    return f;
}

// Null when the form cannot be made or does not load the order, so one QVERIFY on the pointer
// covers both.
std::unique_ptr<frmyw_Cgdd_Edit> EditOf(double id)
{
    auto f = Make<frmyw_Cgdd_Edit>("frmyw_Cgdd_Edit");
    if (f && !f->SetDocumentId(id)) f.reset();
    return f;
}

// What a save must never touch: the stock of every goods.
QString StockPicture()
{
    // Three figures in one string: the warehouse quantities, the goods' own totals and the number
    // of stock rows. The count is there because a row added with quantity zero would leave both
    // sums as they were. COALESCE turns the null sum of an empty table into 0.
    return QString::number(Num("select COALESCE(sum(SpkcSl),0) from TSpkc")) + QLatin1Char('/') +
           QString::number(Num("select COALESCE(sum(SpKc),0) from TSp")) + QLatin1Char('/') +
           QString::number(Num("select count(*) from TSpkc"));
}
} // namespace

// Every slot but render runs once per engine through its _data partner and fills its own rows
// first, so no test depends on what another one stored.
class TestCgdd : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    // Qt Test calls this before each data row, not just each function, so every engine and every
    // case gets a program folder of its own.
    void init() { m_folder = std::make_unique<testsupport::ProgramFolder>(); }
    void cleanup()
    {
        // The modal runner, the current user and the rights cache are global and outlive a test.
        // They are put back here, since cleanup runs even when a check has ended the test early.
        SetModalRunner({});
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
        m_folder.reset();
    }

    // The form's own header: no warehouse, the state, the delivery date and address;
    // the state falls back on the open one while nothing is remembered.
    void newFormDifferences_data() { testsupport::AddEngineRows(); }
    void newFormDifferences()
    {
        FillOrders();
        // Read before the form is built: should midnight pass in between, this is the earlier of
        // the two days given to ExpectedDay.
        const QDate today = ShopToday();
        auto f = NewOrder();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("新增《采购订单》"));
        QVERIFY(!f->findChild<QWidget*>("cboCk"));
        QCOMPARE(f->Combo("cboDdzt")->Text(), QStringLiteral("执行中"));
        // Exactly the three states of FillOrders, so the list has no blank entry of its own.
        QCOMPARE(f->Combo("cboDdzt")->count(), 3);
        const QDate jhrq = f->DateBox("dtpJhrq")->Value().date();
        QCOMPARE(jhrq, testsupport::ExpectedDay(today, jhrq));
        QCOMPARE(f->TextBoxOf("txtJhdz")->MaxLength(), 50);
        QVERIFY(f->txtNum->Text().startsWith(QStringLiteral("CGDD-")));
        // ColIndex answers -1 for a column the grid does not have. The order shows the open
        // quantity but carries no CgddMxCbj column.
        QVERIFY(f->grdMx->ColIndex("CgddWillIn") >= 0);
        QCOMPARE(f->grdMx->ColIndex("CgddMxCbj"), -1);
        QVERIFY(f->mnuMain->Bands("popMxBtn")->FindTool("tolMxBtnKcShortList"));
        // A remembered state wins over the fallback.
        SaveMrzszIndex(QStringLiteral("cboCgddDdzt"), 2);
        // The form was set up before the value was stored, so it is made ready again to pick it
        // up. The stored 2 comes back as 已中止, the state with id 2.
        f->ReadyForNew();
        QCOMPARE(f->Combo("cboDdzt")->Text(), QStringLiteral("已中止"));
    }

    // The price of a new line of goods 11: the supplier's agreed price when it asks for
    // it, else the purchase price.
    void defaultPrice_data()
    {
        // Supplier 301 has an agreed price of 1.6 for goods 11, whose purchase price is 1.8. Only
        // 301 with the flag on gives 1.6. The 302 row shows that the flag alone is not enough, and
        // -1 leaves the supplier unchosen.
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("gys");
        QTest::addColumn<bool>("useAgreed");
        QTest::addColumn<double>("price");
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e) + QLatin1Char(' ');
            QTest::newRow(qPrintable(n + "agreed")) << int(e) << 301 << true << 1.6;
            QTest::newRow(qPrintable(n + "flag off")) << int(e) << 301 << false << 1.8;
            QTest::newRow(qPrintable(n + "no agreed price")) << int(e) << 302 << true << 1.8;
            QTest::newRow(qPrintable(n + "no supplier")) << int(e) << -1 << true << 1.8;
        }
    }
    void defaultPrice()
    {
        QFETCH(int, gys);
        QFETCH(bool, useAgreed);
        QFETCH(double, price);
        FillOrders();
        // No where clause: both suppliers get the same flag, so the cases differ only in what the
        // data row says.
        Exec("update TGys set GysDefUseGysSpDj=?", {int(GetBolAsInt(useAgreed))});
        auto f = NewOrder();
        // The supplier has to be chosen before the goods go in, because the price is settled as
        // the line is filled.
        Choose(*f, "cboGys", gys);
        QVERIFY(Push(*f, 11));
        QCOMPARE(Cell(*f, 1, "CgddMxDj").toDouble(), price);
    }

    void totals_data() { testsupport::AddEngineRows(); }
    void totals()
    {
        FillOrders();
        auto f = NewOrder();
        // Typed while row 1 is still blank. The goods pushed next must land in that row and keep
        // the 5; a quantity set back to 1 would give a total of 2 instead of 6.
        Type(*f, 1, "CgddMxSl", QStringLiteral("5"));
        QVERIFY(Push(*f, 11));
        Type(*f, 1, "CgddMxDj", QStringLiteral("2.5"));
        QVERIFY(Push(*f, 12));
        Type(*f, 2, "CgddMxSl", QStringLiteral("1"));
        Type(*f, 2, "CgddMxDj", QStringLiteral("3"));
        // Raises the grand total only: 5 × 2.5 + 1 × 3 = 15.5 stays the goods amount, and 15.5 +
        // 10 = 25.5 becomes the total.
        f->txtQtfy->SetValue(10);
        QCOMPARE(f->txtJls->Value(), 2.0);
        QCOMPARE(f->txtSlh->Value(), 6.0);
        QCOMPARE(f->txtJeh->Value(), 15.5);
        QCOMPARE(f->txtZje->Value(), 25.5);
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        // The stored header is checked against the same figures as the boxes, so a save that
        // writes other totals than the clerk saw is caught.
        QCOMPARE(Num("select CgddJls from TCgdd"), 2.0);
        QCOMPARE(Num("select CgddSlh from TCgdd"), 6.0);
        QCOMPARE(Num("select CgddJeh from TCgdd"), 15.5);
        QCOMPARE(Num("select CgddQtfy from TCgdd"), 10.0);
        QCOMPARE(Num("select CgddZje from TCgdd"), 25.5);
    }

    // The faults in their order; a taken number alone; the state must be chosen; the
    // opening date itself refused, a second either side saved without a question.
    void faults_data() { testsupport::AddEngineRows(); }
    void faults()
    {
        FillOrders();
        auto f = NewOrder();
        // Spaces alone must count as an empty number.
        f->txtNum->SetText(QStringLiteral("  "));
        for (const char* c : {"cboGys", "cboYhfs", "cboDdzt", "cboYwy"}) f->Combo(c)->SetListIndex(-1);
        f->btnSave_Click();
        // All faults come in one box, so the comparison fixes their wording, their order and the
        // line breaks between them.
        QCOMPARE(Boxes(), QStringList{QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n"
                                                     "    “单号”不能空；\r\n"
                                                     "    请选择“供应商”；\r\n"
                                                     "    请选择“运货方式”；\r\n"
                                                     "    请选择“执行状态”；\r\n"
                                                     "    请选择“业务员”；\r\n"
                                                     "    “货物明细列表”中至少要包含一种商品；")});
        // Sets the header up afresh. The state is not chosen again below: ReadyForNew supplies it,
        // and its fault must therefore be missing from the next box.
        f->ReadyForNew();
        for (const auto& [c, id] : {std::pair{"cboGys", 302}, {"cboYhfs", 1}, {"cboYwy", 1}}) Choose(*f, c, id);
        QVERIFY(Push(*f, 11));
        QVERIFY(Push(*f, 12));
        // Row 2 holds goods 12, the 雪碧 named in the message, which also shows that the row number
        // in the text counts from the first goods line.
        f->grdMx->SetTextMatrix(2, Col(*f, "CgddMxSl"), QStringLiteral("0"));
        f->DateBox("dtpDate")->SetValue(pdatSzqcDate);
        // A bare header row is enough to occupy the number. While the quantity and the date are
        // wrong the box does not mention it; it appears by itself once those two are put right.
        Exec("insert into TCgdd (CgddId, CgddNum) values (7, 'CG-7')");
        f->txtNum->SetText(QStringLiteral("CG-7"));
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n"
                                                     "    商品数量要求大于0,但是第2行商品“雪碧”的数量不符合要求；\r\n"
                                                     "    “日期”不能和期初日期相同，要求日期要么大于期初日期，要么小于期初日期；")});
        f->grdMx->SetTextMatrix(2, Col(*f, "CgddMxSl"), QStringLiteral("1"));
        // One second before the opening moment is already allowed, so the rule refuses that one
        // instant, not the whole day.
        f->DateBox("dtpDate")->SetValue(pdatSzqcDate.addSecs(-1));
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n    “单号”已经被占用；")});
        // Before the opening date: saved without the stock question, as after it.
        for (int secs : {-1, 1}) {
            // ReadyForNew also replaces the taken number CG-7, without which both rounds would be
            // refused again.
            f->ReadyForNew();
            for (const auto& [c, id] : {std::pair{"cboGys", 302}, {"cboYhfs", 1}, {"cboYwy", 1}}) Choose(*f, c, id);
            QVERIFY(Push(*f, 11));
            f->DateBox("dtpDate")->SetValue(pdatSzqcDate.addSecs(secs));
            MsgBoxResponder::Clear();
            f->btnSave_Click();
            QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        }
        // The bare CG-7 row and the two orders saved in the loop; the refused saves added nothing.
        QCOMPARE(Num("select count(*) from TCgdd"), 3.0);
    }

    // What a save writes: the header, the lines in grid order, the agreed prices only
    // for a supplier that asks (the lower line of the same goods wins); no stock.
    void saveEffects_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("gys");
        QTest::addColumn<double>("agreed");  // TGysSp of goods 11 afterwards; 0 none
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e) + QLatin1Char(' ');
            QTest::newRow(qPrintable(n + "remembers")) << int(e) << 301 << 1.2;
            QTest::newRow(qPrintable(n + "does not")) << int(e) << 302 << 0.0;
        }
    }
    void saveEffects()
    {
        QFETCH(int, gys);
        QFETCH(double, agreed);
        FillOrders();
        const QString stock = StockPicture();
        auto f = NewOrder();
        Choose(*f, "cboGys", gys);
        f->TextBoxOf("txtJhdz")->SetText(QStringLiteral("东门"));
        QVERIFY(Push(*f, 11));
        QVERIFY(Push(*f, 13));
        // The same goods a second time makes a third line instead of raising the first. The prices
        // typed next, 1.7 above and 1.2 below, tell which line the agreed price is taken from.
        QVERIFY(Push(*f, 11));
        Type(*f, 1, "CgddMxDj", QStringLiteral("1.7"));
        Type(*f, 3, "CgddMxDj", QStringLiteral("1.2"));
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        // A saved New form cannot be saved twice, while printing becomes possible.
        QVERIFY(!f->btnSave->isEnabled());
        QVERIFY(f->btnPrint->isEnabled());
        const double id = Num("select CgddId from TCgdd");
        QCOMPARE(Num("select CgddGysId from TCgdd"), double(gys));
        QCOMPARE(Num("select CgddDdztId from TCgdd"), 1.0);
        // Num gives back only numbers, so the address is checked by counting the rows that hold
        // it.
        QCOMPARE(Num("select count(*) from TCgdd where CgddJhdz=?", {QStringLiteral("东门")}), 1.0);
        // The goods pushed second must be stored with index 2, so line numbers follow the grid.
        QCOMPARE(Num("select CgddMxSpId from TCgddMx where CgddMxIndex=2 and CgddMxCgddId=?", {id}), 13.0);
        QCOMPARE(Num("select CgddMxDj from TCgddMx where CgddMxIndex=3 and CgddMxCgddId=?", {id}), 1.2);
        QCOMPARE(StockPicture(), stock);
        // With no agreed price on record max() is null and becomes 0, which is what the 302 case
        // expects.
        QCOMPARE(Num("select COALESCE(max(GysSpDj),0) from TGysSp where GysSpGysId=? and GysSpSpId=11", {gys}), agreed == 0 ? 0.0 : agreed);
        QCOMPARE(Num("select count(*) from TGysSp where GysSpGysId=302"), 0.0);
        // A push into the saved form is refused and changes nothing.
        const int rows = f->grdMx->Rows();
        QVERIFY(!Push(*f, 12));
        // The other way into the grid, a line taken from a stored order, has to be refused as well
        // as a plain push.
        QVERIFY(!f->InitRowByOrderLine(testsupport::Found(FindDocKind("Cgdd"), "Cgdd"), Num("select min(CgddMxId) from TCgddMx"), f->BlankRow()));
        QCOMPARE(f->grdMx->Rows(), rows);
    }

    // Open quantities: state-1 lines count, others do not; a finished or deleted order
    // takes its quantity away.
    void openQuantities_data() { testsupport::AddEngineRows(); }
    void openQuantities()
    {
        FillOrders();
        // X is open with 5 and Y suspended with 7, both of goods 12. A count that ignored the
        // state would show 12.
        const double x = SaveOrder("X", 302, 1, {{12, 5, 1.7}});
        SaveOrder("Y", 302, 2, {{12, 7, 1.7}});
        // Builds a new receipt for each reading and puts goods 12 in it, so the figure comes from
        // the database as it is now and not from a row filled earlier.
        auto willIn = [] {
            auto r = Make<frmyw_Cgjhd_New>("frmyw_Cgjhd_New");
            static_cast<SpLineTarget&>(*r).InitRowById(12, r->grdMx->Rows() - 1);
            return Cell(*r, 1, "CgddWillIn");
        };
        QCOMPARE(willIn(), QStringLiteral("5"));
        Exec("update TCgdd set CgddDdztId=3 where CgddId=?", {x});
        QCOMPARE(willIn(), QStringLiteral("0"));
        // Opened again before the delete; otherwise the 0 afterwards would be owed to the state
        // and prove nothing about deleting.
        Exec("update TCgdd set CgddDdztId=1 where CgddId=?", {x});
        const QString stock = StockPicture();
        MsgBoxResponder::Clear();
        // The outcome type is shared with saving, so its saved flag here means the delete went
        // through.
        QVERIFY(DeleteStoredDocument(CgddFormRow(), x, pdatSzqcDate).saved);
        QCOMPARE(willIn(), QStringLiteral("0"));
        QCOMPARE(StockPicture(), stock);
    }

    // A saved line taken by a receipt: goods, price, quantity and package texts.
    void lineIntoReceipt_data() { testsupport::AddEngineRows(); }
    void lineIntoReceipt()
    {
        FillOrders();
        const double id = SaveOrder("X", 302, 1, {{13, 6, 2.25}});
        // The receipt takes the id of the order's line, not of the order.
        const double mx = Num("select CgddMxId from TCgddMx where CgddMxCgddId=?", {id});
        auto r = Make<frmyw_Cgjhd_New>("frmyw_Cgjhd_New");
        QVERIFY(r->InitRowByCgddMxId(mx, r->BlankRow()));
        QCOMPARE(Cell(*r, 1, "SpId"), QStringLiteral("13"));
        QCOMPARE(Cell(*r, 1, "CgjhdMxJhj"), QStringLiteral("2.25"));
        QCOMPARE(Cell(*r, 1, "CgjhdMxSl"), QStringLiteral("6"));
        // 6 × 2.25 = 13.5, worked out again from the quantity and price taken over.
        QCOMPARE(Cell(*r, 1, "CgjhdMxJe"), QStringLiteral("13.5"));
        QVERIFY(!Cell(*r, 1, "CgjhdMxPackageNote").isEmpty());
    }

    // Merge, the sort and delete of the New form's grid.
    void mergeAndDelete_data() { testsupport::AddEngineRows(); }
    void mergeAndDelete()
    {
        FillOrders();
        auto f = NewOrder();
        const std::vector<Line> typed = {{11, 10, 5}, {12, 1, 1}, {11, 3, 5}, {11, 2, 6}};
        for (size_t i = 0; i < typed.size(); ++i) {
            QVERIFY(Push(*f, typed[i].sp));
            Type(*f, int(i + 1), "CgddMxSl", conv::NumText(typed[i].sl));
            Type(*f, int(i + 1), "CgddMxDj", conv::NumText(typed[i].dj));
        }
        // The merge asks first, so the answer is queued before the call.
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->MergeSlOfSamePriceSp();
        QStringList lines;
        // BlankRow is the end and not a line, so the loop stops before it.
        for (int r = f->FirstLineRow(); r < f->BlankRow(); ++r)
            lines << Cell(*f, r, "SpId") + " " + Cell(*f, r, "CgddMxSl") + "@" + Cell(*f, r, "CgddMxDj");
        QCOMPARE(lines, (QStringList{"11 13@5", "12 1@1", "11 2@6"}));
        // 13 × 5 + 1 × 1 + 2 × 6 = 78, the same as before the merge: joining lines must not change
        // the amount.
        QCOMPARE(f->txtJeh->Value(), 78.0);
        // Row 2 is now goods 12 with amount 1, so deleting it leaves two lines and 77.
        f->grdMx->SetRow(2);
        f->btnDel_Click();
        QCOMPARE(f->txtJls->Value(), 2.0);
        QCOMPARE(f->txtJeh->Value(), 77.0);
    }

    // The edit: a line deleted, one replaced by other goods (a new line id), one added;
    // the lines renumbered; no agreed price from an edit; the saved text of the order;
    // an order changed elsewhere refused.
    void edit_data() { testsupport::AddEngineRows(); }
    void edit()
    {
        FillOrders();
        const double id = SaveOrder("X", 301, 1, {{11, 2, 1.5}, {12, 3, 1.7}, {13, 4, 2}});
        // Noted before the edit, because the line stored at index 3 afterwards is a different one.
        const double oldMx3 = Num("select CgddMxId from TCgddMx where CgddMxIndex=3 and CgddMxCgddId=?", {id});
        const QString stock = StockPicture();
        auto f = EditOf(id);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("修改《采购订单》"));
        // The quantity as loaded is kept in a column of its own beside the one the clerk changes.
        QCOMPARE(Cell(*f, 1, "CgddMxSlOld"), QStringLiteral("2"));
        QCOMPARE(f->Combo("cboDdzt")->Text(), QStringLiteral("执行中"));
        QCOMPARE(f->DateBox("dtpJhrq")->Value(), Day(5));
        // Deleting row 1 moves the others up: goods 12 is then in row 1 and 13 in row 2, the row
        // the next step replaces.
        f->grdMx->SetRow(1);
        f->btnDel_Click();                           // 11 goes
        QVERIFY(f->InitRowById(11, 2));              // 13's line becomes 11: a new line
        QCOMPARE(Cell(*f, 2, "RowState"), QStringLiteral("2"));
        // Both the deleted line of goods 11 and the replaced line of 13 must be listed, since each
        // still has a stored row that the save has to remove.
        QCOMPARE(f->mdblDelMxIds.size(), size_t(2));
        QVERIFY(std::find(f->mdblDelMxIds.begin(), f->mdblDelMxIds.end(), oldMx3) != f->mdblDelMxIds.end());
        // Differs from the 1.5 the New save stored as the agreed price for 301, so an edit that
        // wrote agreed prices would show up below.
        Type(*f, 2, "CgddMxDj", QStringLiteral("0.9"));
        QVERIFY(Push(*f, 13));
        Choose(*f, "cboDdzt", 3);
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        QCOMPARE(Num("select count(*) from TCgddMx where CgddMxCgddId=?", {id}), 3.0);
        QCOMPARE(Num("select CgddMxSpId from TCgddMx where CgddMxIndex=1 and CgddMxCgddId=?", {id}), 12.0);
        QCOMPARE(Num("select CgddMxSpId from TCgddMx where CgddMxIndex=2 and CgddMxCgddId=?", {id}), 11.0);
        QCOMPARE(Num("select CgddMxDj from TCgddMx where CgddMxIndex=2 and CgddMxCgddId=?", {id}), 0.9);
        QCOMPARE(Num("select CgddMxSpId from TCgddMx where CgddMxIndex=3 and CgddMxCgddId=?", {id}), 13.0);
        QCOMPARE(Num("select CgddDdztId from TCgdd where CgddId=?", {id}), 3.0);
        QCOMPARE(Num("select GysSpDj from TGysSp where GysSpGysId=301 and GysSpSpId=11"), 1.5);  // from the New save only
        QCOMPARE(StockPicture(), stock);
        // Changed elsewhere since loading: refused, nothing written.
        auto g = EditOf(id);
        // Must come after the form has loaded: the version it read is then one behind the stored
        // one, as if someone else had saved meanwhile.
        Exec("update TCgdd set CgddVer=CgddVer+1 where CgddId=?", {id});
        Type(*g, 1, "CgddMxSl", QStringLiteral("9"));
        MsgBoxResponder::Clear();
        g->btnSave_Click();
        // The wording is left open; what matters is that one box appears and that it does not
        // report success.
        QCOMPARE(Boxes().size(), 1);
        QVERIFY(Boxes().front() != QStringLiteral("成功保存！"));
        QCOMPARE(Num("select CgddMxSl from TCgddMx where CgddMxIndex=1 and CgddMxCgddId=?", {id}), 3.0);
    }

    // The list: a figure criterion, a goods criterion (name and quantity on one line),
    // the count and total; the delete asks once whatever the date and moves no stock.
    void list_data() { testsupport::AddEngineRows(); }
    void list()
    {
        FillOrders();
        // Amounts 3, 5.1 and 8 make 16.1 for A. B comes to 9 and C, dated before the opening date,
        // to 3.
        SaveOrder("A", 301, 1, {{11, 2, 1.5}, {12, 3, 1.7}, {13, 4, 2}});
        SaveOrder("B", 302, 2, {{11, 9, 1}});
        const double c = SaveOrder("C", 302, 1, {{12, 1, 1}, {11, 1, 1}, {13, 1, 1}}, QDateTime(QDate(2025, 6, 1), QTime(8, 0)));
        auto f = Make<frmyw_Cgdd_View>("frmyw_Cgdd_View");
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("浏览《采购订单》"));
        QCOMPARE(f->btnRead->text(), QStringLiteral("回顾(&W)"));
        f->btnQry_Click();
        QCOMPARE(f->grdView->Rows() - f->grdView->FixedRows(), 3);
        ComboBox* jls = f->Combo("cboJls");
        jls->SetListIndex(jls->findText(">="));
        static_cast<NumberBox*>(f->Control("txtJls"))->SetValue(3);
        f->btnQry_Click();
        // At least three lines leaves A and C: 16.1 + 3 = 19.1.
        QCOMPARE(f->txtResultJls->Value(), 2.0);
        QCOMPARE(f->txtResultZjehj->Value(), 19.1);
        // Clearing the comparison switches the criterion off although the 3 stays in its box. B,
        // with a single line, could not be found below otherwise.
        jls->SetListIndex(-1);
        static_cast<TextBox*>(f->Control("txtSpName"))->SetText(QStringLiteral("可乐"));
        ComboBox* sl = f->Combo("cboSl");
        sl->SetListIndex(sl->findText(">"));
        // B orders nine of the named goods. A has it too, but only two, and its other lines must
        // not help it match.
        static_cast<NumberBox*>(f->Control("txtSl"))->SetValue(5);
        f->btnQry_Click();
        QCOMPARE(f->txtResultJls->Value(), 1.0);
        QCOMPARE(f->grdView->TextMatrix(1, f->grdView->ColIndex("CgddNum")), QStringLiteral("B"));
        QCOMPARE(f->grdView->TextMatrix(1, f->grdView->ColIndex("DdztName")), QStringLiteral("已中止"));
        // The one before the opening date gets the same question.
        f->btnReset_Click();
        f->btnQry_Click();
        const QString stock = StockPicture();
        // The row is found by the order's id, so the test does not depend on how the list is
        // sorted.
        f->grdView->SetRow(int(FindGrdRowByColText(*f->grdView, "CgddId", conv::NumText(c))));
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->btnDel_Click();
        QCOMPARE(MsgBoxResponder::Records().front().text, QStringLiteral("确认删除采购订单“C”吗？"));
        QCOMPARE(MsgBoxResponder::Records().front().title, QStringLiteral("请确认"));
        // The lines go together with the header.
        QCOMPARE(Num("select count(*) from TCgddMx where CgddMxCgddId=?", {c}), 0.0);
        QCOMPARE(Num("select count(*) from TCgdd"), 2.0);
        // The list shows the two remaining orders without a new query from the test.
        QCOMPARE(f->grdView->Rows() - f->grdView->FixedRows(), 2);
        QCOMPARE(StockPicture(), stock);
    }

    void readForm_data() { testsupport::AddEngineRows(); }
    void readForm()
    {
        FillOrders();
        const double a = SaveOrder("A", 301, 1, {{11, 2, 1.5}, {12, 3, 1.7}});
        const double b = SaveOrder("B", 302, 2, {{13, 4, 2}});
        auto f = Make<frmyw_Cgdd_Read>("frmyw_Cgdd_Read");
        QVERIFY(f->SetDocumentId(a));
        QCOMPARE(f->windowTitle(), QStringLiteral("回顾《采购订单》"));
        QCOMPARE(f->Box("txtGys")->Text(), QStringLiteral("甲供应商"));
        QCOMPARE(f->Box("txtDdzt")->Text(), QStringLiteral("执行中"));
        // The default order date plus three days, with the time of day kept.
        QCOMPARE(f->Box("txtJhrq")->Text(), QStringLiteral("2026年03月05日09时00分00秒"));
        QCOMPARE(f->Box("txtJhdz")->Text(), QStringLiteral("北门仓库"));
        QVERIFY(!f->findChild<QPushButton*>("btnOtherFunc"));
        // Just the two lines: the Read grid has no blank row at its end.
        QCOMPARE(f->grdMx->Rows(), f->grdMx->FixedRows() + 2);
        // The same form is given a second order. The row count checked below drops from two to
        // one, so lines of the first order must not stay behind.
        QVERIFY(f->SetDocumentId(b));
        QCOMPARE(f->Box("txtGys")->Text(), QStringLiteral("乙供应商"));
        QCOMPARE(f->Box("txtDdzt")->Text(), QStringLiteral("已中止"));
        QCOMPARE(f->grdMx->Rows(), f->grdMx->FixedRows() + 1);
        QCOMPARE(f->txtZje->Value(), 8.0);
    }

    // Without a _data partner this runs once, so the engine is named here instead of coming from a
    // row.
    void render()
    {
        testsupport::SqliteOnly("the pictures show the windows, which look the same on either engine");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        FillFixtureRows();
        Exec("insert into TDdzt (DdztId, DdztNum, DdztName) values (1,'01','执行中'),(2,'02','已中止'),(3,'03','已完成')");
        pdatSzqcDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        const double a = SaveOrder("CGDD-1-1", 301, 1, {{11, 24, 1.6}, {13, 6, 2}});
        SaveOrder("CGDD-1-2", 302, 2, {{12, 12, 1.7}});
        // The pictures land beside the test program and replace those of an earlier run. Only
        // their being written is checked; judging them is left to the eye.
        const QString dir = QCoreApplication::applicationDirPath();
        auto n = NewOrder();
        n->resize(1240, 720);
        QVERIFY(Push(*n, 11));
        QVERIFY(Push(*n, 13));
        n->show();
        // Lets the pending layout and paint events run before the window is grabbed.
        QCoreApplication::processEvents();
        QVERIFY(n->grab().save(dir + "/cgdd_new.png"));
        auto v = Make<frmyw_Cgdd_View>("frmyw_Cgdd_View");
        v->resize(1240, 720);
        v->btnQry_Click();
        v->show();
        QCoreApplication::processEvents();
        QVERIFY(v->grab().save(dir + "/cgdd_list.png"));
        auto r = Make<frmyw_Cgdd_Read>("frmyw_Cgdd_Read");
        QVERIFY(r->SetDocumentId(a));
        r->resize(1240, 720);
        r->show();
        QCoreApplication::processEvents();
        QVERIFY(r->grab().save(dir + "/cgdd_read.png"));
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included after it;
// without that the Q_OBJECT parts would not link.
TVRN_TEST_MAIN(TestCgdd)
#include "tst_cgdd.moc"
