// The sales order on the document engine: where it differs from the purchase order and
// the wholesale sale (the customer's prices, the cost and profit behind the cost right,
// the delivery date a month on, its own other tools, the list without cost), its
// totals, what its saves and edits write and leave alone, its open quantities and its
// lines taken by the sales, the Read form and the windows rendered for a look.
#include "daysupport.h"
#include "found.h"
#include "cgjhdfixture.h"
#include "data/deletecheckrules.h"
#include "documents/engine/docsave.h"
#include "documents/lsxsd/frmyw_Lsxsd_New.h"
#include "documents/pfxsd/frmyw_Pfxsd_New.h"
#include "documents/xsdd/xsdd_forms.h"
#include "documents/xsdd/xsdd_row.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "data/roundnum.h"
#include <QPushButton>

using namespace cgjhdfx;

namespace {
bool Push(DocNewForm& f, long spId) { return static_cast<SpLineTarget&>(f).InitRowById(spId, f.grdMx->Rows() - 1); }

// One order line for SaveOrder: goods id, quantity, unit price and unit cost. Amount, cost and
// profit are worked out from these, so a test gives only the inputs.
struct Line {
    long sp;
    double sl;
    double dj;
    double cbj;
};

// Starting data for the database tests: the sales data, the three order states and the opening
// date. The state ids matter, because SaveOrder takes them as plain numbers: 1 is 执行中, 2 is 已中止
// and 3 is 已完成.
void FillOrders()
{
    // Has to come first, as the count below and the inserts work on the database this sets up.
    FillSales();
    if (Num("select count(*) from TDdzt") == 0)
        Exec("insert into TDdzt (DdztId, DdztNum, DdztName) values (1,'01','执行中'),(2,'02','已中止'),(3,'03','已完成')");
    // A program-wide value, set before a document is saved; openQuantitiesAndSales passes the same
    // date on when it deletes an order.
    pdatSzqcDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    QVERIFY(RefreshTCheckBeforeDel());
}

// Stores an order straight through the document engine, without a form, and returns its id. The
// caller gives the goods and figures, while the header totals are summed here. For lines {13, 2,
// 12, 10} and {11, 1, 3, 1.5} the amounts are 24 and 3, the costs 20 and 1.5, so the order holds
// 27 in amount, 21.5 in cost and 5.5 in profit.
double SaveOrder(const QString& num, long kh, long ddzt, const std::vector<Line>& lines)
{
    DocDraft d;
    // Header keys are written without the table's prefix, whereas the line cells further down
    // carry full column names such as XsddMxDj.
    d.header = {{"Num", num}, {"KhId", qlonglong(kh)}, {"YhfsId", qlonglong(1)}, {"DdztId", qlonglong(ddzt)}, {"Date", Day(2)},
                {"Jhrq", Day(20)}, {"Ywyid", qlonglong(1)}, {"Bz", QString()}, {"Jhdz", QStringLiteral("南街")}};
    double slh = 0, jeh = 0, cbh = 0;
    for (const Line& l : lines) {
        DocDraftLine dl;
        // Amount and cost are rounded for each line before they are summed, so the header totals
        // agree with the line figures as stored and not with unrounded products.
        const double je = RoundNum(l.sl * l.dj), cb = RoundNum(l.sl * l.cbj);
        dl.cells = {{"SpId", conv::NumText(double(l.sp))}, {"XsddMxDj", conv::NumText(l.dj)}, {"XsddMxSl", conv::NumText(l.sl)},
                    {"XsddMxJe", conv::NumText(je)},   {"XsddMxCbj", conv::NumText(l.cbj)},  {"XsddMxCb", conv::NumText(cb)},
                    {"XsddMxLr", conv::NumText(RoundNum(je - cb))}, {"XsddMxPackage", "0*" + conv::NumText(l.sl)},
                    {"XsddMxPackageNote", conv::NumText(l.sl) + QStringLiteral("瓶")}};
        slh += l.sl;
        jeh = RoundNum(jeh + je);
        cbh = RoundNum(cbh + cb);
        d.lines.push_back(dl);
    }
    // The line count is a stored header figure; the list test filters on it with “>= 3”.
    d.header.insert("Jls", qlonglong(lines.size()));
    d.header.insert("Slh", slh);
    d.header.insert("Jeh", jeh);
    // With no other costs the grand total equals the goods amount, and the final profit equals the
    // line profit, which is why jeh and jeh - cbh are each stored twice.
    d.header.insert("Qtfy", 0.0);
    d.header.insert("Zje", jeh);
    d.header.insert("Cbhj", cbh);
    d.header.insert("Lrhj", RoundNum(jeh - cbh));
    d.header.insert("Zlr", RoundNum(jeh - cbh));
    const DocSaveOutcome out = SaveNewDocument(XsddFormRow(), d, true);
    // qFail records the failure but does not leave this function, so the caller still gets out.id
    // and runs on within a test already marked as failed.
    if (!out.saved) QTest::qFail("order not saved", __FILE__, __LINE__);
    return out.id;
}

// Opens a New form with the three choices that a save asks for and that are not preset; the order
// state is left at the form's own default. Passing -1 for kh leaves the customer unchosen. The
// result is null if the form could not be made.
std::unique_ptr<frmyw_Xsdd_New> NewOrder(int kh = 402)
{
    auto f = Make<frmyw_Xsdd_New>("frmyw_Xsdd_New");
    if (f) {
        Choose(*f, "cboKh", kh);
        Choose(*f, "cboYhfs", 1);
        Choose(*f, "cboYwy", 1);
    }
    // Cleared after the choices, so that Boxes() in a test lists only the messages raised by that
    // test's own steps.
    MsgBoxResponder::Clear();
    return f;
}

// Puts the stock into one string to compare before and after a save: the quantity sum in TSpkc,
// the sum kept on the goods themselves, and the TSpkc row count. The count would also show a new
// row with quantity zero, which neither sum can. COALESCE turns the null sum of an empty table
// into 0.
QString StockPicture()
{
    return QString::number(Num("select COALESCE(sum(SpkcSl),0) from TSpkc")) + QLatin1Char('/') +
           QString::number(Num("select COALESCE(sum(SpKc),0) from TSp")) + QLatin1Char('/') +
           QString::number(Num("select count(*) from TSpkc"));
}

bool Hidden(const DocNewForm& f, const char* key) { return f.grdMx->ColHidden(Col(f, key)); }
} // namespace

// Qt Test runs init and cleanup around each data row, so every engine's run starts in a new
// program folder. Most tests follow one path: FillOrders, then SaveOrder or NewOrder, then checks
// on the form, the message boxes and the stored rows.
class TestXsdd : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init() { m_folder = std::make_unique<testsupport::ProgramFolder>(); }
    void cleanup()
    {
        // These globals outlive a test. A failed check returns from the test early, so they are
        // put back here and not left to the test body; otherwise restricted rights from
        // totalsAndCost could reach the next test.
        SetModalRunner({});
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
        m_folder.reset();
    }

    // Every kind an order pushes into takes its lines from the order's line table.
    void pushedIntoKindsReadTheOrder()
    {
        // Both order kinds are checked, purchase and sales, since the link from an order to the
        // kinds it pushes into is held as plain names in the kind tables.
        for (const char* code : {"Cgdd", "Xsdd"}) {
            const DocKind& order = testsupport::Found(FindDocKind(QString::fromLatin1(code)), QString::fromLatin1(code));
            // An empty list would let the loop below pass without checking anything.
            QVERIFY(!order.pushesInto.empty());
            for (const char* into : order.pushesInto) {
                const DocKind* k = FindDocKind(QString::fromLatin1(into));
                QVERIFY2(k, into);
                // Compared as QString, so the texts are compared and not the addresses of two
                // character arrays.
                QCOMPARE(QString::fromLatin1(k->orderLineTable), QString::fromLatin1(order.lineTable));
                QCOMPARE(QString::fromLatin1(k->orderLineStem), QString::fromLatin1(order.lineStem));
            }
        }
    }

    void newFormDifferences_data() { testsupport::AddEngineRows(); }
    void newFormDifferences()
    {
        FillOrders();
        // Read before the form opens, as the form works out its own delivery date at that moment;
        // ExpectedDay is given both this day and the date shown.
        const QDate today = ShopToday();
        auto f = NewOrder();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("新增《销售订单》"));
        QVERIFY(!f->findChild<QWidget*>("cboCk"));
        // The state is preset on a new order, unlike the customer, shipping way and salesman,
        // which NewOrder has to choose.
        QCOMPARE(f->Combo("cboDdzt")->Text(), QStringLiteral("执行中"));
        const QDate jhrq = f->DateBox("dtpJhrq")->Value().date();
        QCOMPARE(jhrq, testsupport::ExpectedDay(today, jhrq, 30));
        QVERIFY(f->txtNum->Text().startsWith(QStringLiteral("XSDD-")));
        for (const char* k : {"XsddMxCbj", "XsddMxCb", "XsddMxLr"}) QVERIFY(Hidden(*f, k));
        Band* other = f->mnuMain->Bands("popMxBtn");
        QVERIFY(other->FindTool("tolMxBtnSpSellTogether"));
        QVERIFY(other->FindTool("tolMxBtnKcOverList"));
        QVERIFY(!other->FindTool("tolMxBtnViewXsdd"));
        QVERIFY(f->mnuMain->Bands("bndSetting")->FindTool("tolSettingAutoSort"));
        // The sold-together list needs a filled line.
        f->grdMx->SetRow(f->BlankRow());
        f->ToolClick("tolMxBtnSpSellTogether");
        QCOMPARE(Boxes(), QStringList{QStringLiteral("请先在商品明细列表中选择一个商品。")});
    }

    // The price of a new line of goods 11 by the customer category's price code; the
    // cost price always the goods' own.
    void defaultPrice_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("kh");
        QTest::addColumn<int>("defPrice");
        QTest::addColumn<double>("price");
        // Five cases for each engine, with the engine's name in front to keep the row names
        // distinct. Under code 0, customer 401 has an agreed price and gets 2.2, while 402 has
        // none and falls back to 2.3, the same price as with no customer chosen. Codes 3 and 6
        // give 2.1 and 2.8.
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e) + QLatin1Char(' ');
            auto row = [&](const char* name) { return &QTest::newRow(qPrintable(n + QLatin1String(name))); };
            *row("no customer") << int(e) << -1 << 0 << 2.3;
            *row("0 with agreed price") << int(e) << 401 << 0 << 2.2;
            *row("0 without") << int(e) << 402 << 0 << 2.3;
            *row("3") << int(e) << 401 << 3 << 2.1;
            *row("6 retail") << int(e) << 402 << 6 << 2.8;
        }
    }
    void defaultPrice()
    {
        QFETCH(int, kh);
        QFETCH(int, defPrice);
        QFETCH(double, price);
        FillOrders();
        // Set before the form opens and the customer is chosen, so the new code is already stored
        // whenever the form reads it. Customers 401 and 402 both belong to category 1, so one
        // update serves every case that has a customer.
        Exec("update TKhlb set KhlbDefPrice=? where KhlbId=1", {defPrice});
        auto f = NewOrder(kh);
        QVERIFY(Push(*f, 11));
        QCOMPARE(Cell(*f, 1, "XsddMxDj").toDouble(), price);
        QCOMPARE(Cell(*f, 1, "XsddMxCbj"), QStringLiteral("1.5"));
    }

    // 3 × 10 at cost 6 and other costs 5; stored as shown.  The cost display needs the right.
    void totalsAndCost_data() { testsupport::AddEngineRows(); }
    void totalsAndCost()
    {
        FillOrders();
        auto f = NewOrder();
        // The quantity goes into the blank line before any goods are there, and Push must keep it.
        // Price and cost are typed after Push because choosing goods fills in both of them.
        Type(*f, 1, "XsddMxSl", QStringLiteral("3"));
        QVERIFY(Push(*f, 13));
        Type(*f, 1, "XsddMxDj", QStringLiteral("10"));
        Type(*f, 1, "XsddMxCbj", QStringLiteral("6"));
        QCOMPARE(f->txtJeh->Value(), 30.0);
        QCOMPARE(f->txtCbhj->Value(), 18.0);
        QCOMPARE(f->txtLrhj->Value(), 12.0);
        f->txtQtfy->SetValue(5);
        // Other costs are added to the total and to the profit alike: 30 + 5 = 35 and 12 + 5 = 17.
        // The goods amount, 30, and the line profit, 12, stay as they were.
        QCOMPARE(f->txtZje->Value(), 35.0);
        QCOMPARE(f->txtZlr->Value(), 17.0);
        const QString stock = StockPicture();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        QCOMPARE(Num("select XsddZje from TXsdd"), 35.0);
        QCOMPARE(Num("select XsddCbhj from TXsdd"), 18.0);
        QCOMPARE(Num("select XsddLrhj from TXsdd"), 12.0);
        QCOMPARE(Num("select XsddZlr from TXsdd"), 17.0);
        QCOMPARE(Num("select XsddMxCb from TXsddMx"), 18.0);
        // An order only promises goods, so saving it must leave the stock exactly as it was
        // before.
        QCOMPARE(StockPicture(), stock);
        // Without the cost right 显示成本 is not offered.
        GrantOnly({"Xsdd_New"});
        // A second form is opened after the rights have changed; BandOpen then stands in for the
        // user opening the menu, before the tool's visibility is read.
        auto g = NewOrder();
        g->BandOpen("popMxBtn");
        QVERIFY(!testsupport::Found(g->mnuMain->Bands("popMxBtn")->FindTool("tolMxBtnShowLr"), "tolMxBtnShowLr").Visible());
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
    }

    // The faults: the customer's, and the state's after the shipping way's.
    void faults_data() { testsupport::AddEngineRows(); }
    void faults()
    {
        FillOrders();
        auto f = NewOrder();
        // A number made only of spaces counts as empty.
        f->txtNum->SetText(QStringLiteral("  "));
        // Undoes what NewOrder chose, and the preset state as well, so that each of these four
        // boxes has a fault to report.
        for (const char* c : {"cboKh", "cboYhfs", "cboDdzt", "cboYwy"}) f->Combo(c)->SetListIndex(-1);
        f->btnSave_Click();
        // All faults come in a single box, and the comparison is exact, so the order and the line
        // breaks of the list are part of the check.
        QCOMPARE(Boxes(), QStringList{QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n"
                                                     "    “单号”不能空；\r\n"
                                                     "    请选择“客户”；\r\n"
                                                     "    请选择“运货方式”；\r\n"
                                                     "    请选择“执行状态”；\r\n"
                                                     "    请选择“业务员”；\r\n"
                                                     "    “货物明细列表”中至少要包含一种商品；")});
    }

    // Prices remembered for the customer that asks, the lower line winning and its
    // category's other customers following; never from an edit.
    void rememberedPrices_data() { testsupport::AddEngineRows(); }
    void rememberedPrices()
    {
        FillOrders();
        auto f = NewOrder(401);
        QVERIFY(Push(*f, 11));
        Type(*f, 1, "XsddMxDj", QStringLiteral("3"));
        // The same goods pushed twice make two lines and are not merged; the test needs both,
        // priced 3 and 2.5, to see which one is remembered.
        QVERIFY(Push(*f, 11));
        Type(*f, 2, "XsddMxDj", QStringLiteral("2.5"));
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        QCOMPARE(Num("select KhSpDj from TKhSp where KhSpKhId=401 and KhSpSpId=11"), 2.5);
        // Customer 403 shares the category of 401 and takes over 2.5 as well; 404 must get
        // nothing.
        QCOMPARE(Num("select KhSpDj from TKhSp where KhSpKhId=403 and KhSpSpId=11"), 2.5);
        QCOMPARE(Num("select count(*) from TKhSp where KhSpKhId=404"), 0.0);
        // The edit: 成功保存！, no price remembered.
        auto e = Make<frmyw_Xsdd_Edit>("frmyw_Xsdd_Edit");
        // After the save the New form holds the stored order's id in mdblId, which the Edit form
        // loads here.
        QVERIFY(e->SetDocumentId(f->mdblId));
        QCOMPARE(e->windowTitle(), QStringLiteral("修改《销售订单》"));
        Type(*e, 1, "XsddMxDj", QStringLiteral("9"));
        // The two stored lines fill rows 1 and 2, so the blank row is row 3.
        QVERIFY(e->InitRowById(12, e->BlankRow()));
        QCOMPARE(Cell(*e, 3, "XsddMxCbj"), QStringLiteral("1.7"));  // the cost price filled as on the New form
        MsgBoxResponder::Clear();
        e->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        QCOMPARE(Num("select XsddMxDj from TXsddMx where XsddMxIndex=1"), 9.0);
        QCOMPARE(Num("select count(*) from TXsddMx"), 3.0);
        // Still 2.5 although the edit stored 9 for the same customer and goods. Goods 12, added
        // only in the edit, must leave no price at all.
        QCOMPARE(Num("select KhSpDj from TKhSp where KhSpKhId=401 and KhSpSpId=11"), 2.5);
        QCOMPARE(Num("select count(*) from TKhSp where KhSpSpId=12"), 0.0);
    }

    // A sort in the Edit form stores the new line order and nothing else of the lines
    // (same ids, goods and figures); the open list shows the edited row afresh; the New
    // form's automatic sort orders the lines it stores.
    void sortedAndReloaded_data() { testsupport::AddEngineRows(); }
    void sortedAndReloaded()
    {
        FillOrders();
        const double a = SaveOrder("A", 401, 1, {{13, 2, 12, 10}, {11, 1, 3, 1.5}, {12, 4, 2, 1.7}});
        // Reads the lines of one order in two ways. By index it gives just the goods ids in line
        // order; by line id it gives whole rows joined with “|”. The first shows whether the order
        // changed, the second whether anything else did.
        auto stored = [](double id, bool byIndex) {
            RecordsetPtr rs = GetRecordSetFromMainDBBound(
                QStringLiteral("select XsddMxId, XsddMxSpId, XsddMxSl, XsddMxDj, XsddMxJe, XsddMxCbj, XsddMxPackageNote from TXsddMx "
                               "where XsddMxXsddId=? order by ") + (byIndex ? QStringLiteral("XsddMxIndex") : QStringLiteral("XsddMxId")),
                {id});
            QStringList out;
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
                QStringList f;
                for (int i = 0; i < rs->FieldCount(); ++i) f << rs->FieldText(i);
                out << (byIndex ? rs->FieldText(1) : f.join(u'|'));
            }
            return out;
        };
        const QStringList before = stored(a, false);
        QCOMPARE(stored(a, true), (QStringList{"13", "11", "12"}));
        // The list is opened and queried before the edit, so it already shows the row “A” that the
        // save has to refresh.
        auto v = Make<frmyw_Xsdd_View>("frmyw_Xsdd_View");
        v->btnQry_Click();
        auto e = Make<frmyw_Xsdd_Edit>("frmyw_Xsdd_Edit");
        QVERIFY(e->SetDocumentId(a));
        // The sort works on the current column, so the column has to be set first.
        e->grdMx->SetCol(e->grdMx->ColIndex(QStringLiteral("SpId")));
        e->grdMx->SetSort(flex::flexSortGenericAscending);
        e->txtNum->SetText(QStringLiteral("A-2"));
        MsgBoxResponder::Clear();
        e->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        QCOMPARE(stored(a, true), (QStringList{"11", "12", "13"}));
        // Equal rows under equal ids show that the lines were renumbered in place and not deleted
        // and inserted again.
        QCOMPARE(stored(a, false), before);
        const int row = int(FindGrdRowByColText(*v->grdView, QStringLiteral("XsddId"), conv::NumText(a)));
        // A row below FixedRows would be a heading or a failed search, and its text would prove
        // nothing.
        QVERIFY(row >= v->grdView->FixedRows());
        QCOMPARE(v->grdView->TextMatrix(row, v->grdView->ColIndex(QStringLiteral("XsddNum"))), QStringLiteral("A-2"));

        // The three settings are stored before the form opens, since it reads them while opening;
        // mblnAutoSort is already true right after that.
        SaveCfgParaValue("frmyw_Xsdd_New_AutoSort", "true");
        SaveCfgParaValue("frmyw_Xsdd_New_SortColName", "SpNum");
        SaveCfgParaValue("frmyw_Xsdd_New_SortOrder", "desc");
        auto f = NewOrder(401);
        QVERIFY(f->mblnAutoSort);
        // 12, 11, 13 runs neither upwards nor downwards, so the lines cannot come out sorted
        // merely because of the order they were entered in.
        for (long sp : {12, 11, 13}) QVERIFY(Push(*f, sp));
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        RecordsetPtr rs = GetRecordSetFromMainDBBound(
            QStringLiteral("select SpNum from TXsddMx inner join TSp on XsddMxSpId=SpId where XsddMxXsddId=? order by XsddMxIndex"), {f->mdblId});
        QStringList nums;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) nums << rs->FieldText(0);
        // The expected order is a sorted copy of what was read, descending without regard to case.
        // The size check is needed with it, because two empty lists would also be equal.
        QStringList want = nums;
        std::sort(want.begin(), want.end(), [](const QString& x, const QString& y) { return x.compare(y, Qt::CaseInsensitive) > 0; });
        QCOMPARE(nums.size(), 3);
        QCOMPARE(nums, want);
    }

    // Open quantities in a sale's line, and a saved line taken by both sales.
    void openQuantitiesAndSales_data() { testsupport::AddEngineRows(); }
    void openQuantitiesAndSales()
    {
        FillOrders();
        const double x = SaveOrder("X", 402, 1, {{12, 5, 2.05, 1.7}});
        // Order Y has the same goods but state 2, 已中止. The open quantity must therefore be 5 and
        // not 5 + 7 = 12.
        SaveOrder("Y", 402, 2, {{12, 7, 2.05, 1.7}});
        // Opens a new sale form on each call, so the second reading, after the deletion, cannot
        // reuse a figure held by the first form.
        auto willOut = [] {
            auto s = Make<frmyw_Pfxsd_New>("frmyw_Pfxsd_New");
            static_cast<SpLineTarget&>(*s).InitRowById(12, s->grdMx->Rows() - 1);
            return Cell(*s, 1, "XsddWillOut");
        };
        QCOMPARE(willOut(), QStringLiteral("5"));
        // The sales take over a single order line, so they are given the line's id and not the
        // order's.
        const double mx = Num("select XsddMxId from TXsddMx where XsddMxXsddId=?", {x});
        auto p = Make<frmyw_Pfxsd_New>("frmyw_Pfxsd_New");
        QVERIFY(p->InitRowByXsddMxId(mx, p->BlankRow()));
        QCOMPARE(Cell(*p, 1, "SpId"), QStringLiteral("12"));
        // The order's price of 2.05 lands in the wholesale price column here and in the retail
        // price column of the other sale below; the quantity 5 is carried into both.
        QCOMPARE(Cell(*p, 1, "PfxsdMxPfj"), QStringLiteral("2.05"));
        QCOMPARE(Cell(*p, 1, "PfxsdMxSl"), QStringLiteral("5"));
        QCOMPARE(Cell(*p, 1, "PfxsdMxPackageNote"), QStringLiteral("5瓶"));
        auto l = Make<frmyw_Lsxsd_New>("frmyw_Lsxsd_New");
        QVERIFY(l->InitRowByXsddMxId(mx, l->BlankRow()));
        QCOMPARE(Cell(*l, 1, "LsxsdMxLsj"), QStringLiteral("2.05"));
        QCOMPARE(Cell(*l, 1, "LsxsdMxSl"), QStringLiteral("5"));
        QVERIFY(DeleteStoredDocument(XsddFormRow(), x, pdatSzqcDate).saved);
        // With X deleted, only the stopped order Y is left, and its 7 must still not count.
        QCOMPARE(willOut(), QStringLiteral("0"));
    }

    // The list: 回顾(&A), no cost figures, even for holders of the cost right.
    void list_data() { testsupport::AddEngineRows(); }
    void list()
    {
        FillOrders();
        SaveOrder("A", 401, 1, {{11, 2, 3, 1.5}, {12, 3, 2, 1.7}, {13, 4, 12, 10}});
        SaveOrder("B", 402, 2, {{11, 9, 3, 1.5}});
        auto f = Make<frmyw_Xsdd_View>("frmyw_Xsdd_View");
        QCOMPARE(f->windowTitle(), QStringLiteral("浏览《销售订单》"));
        QCOMPARE(f->btnRead->text(), QStringLiteral("回顾(&A)"));
        // The cost total, its button and its column are missing altogether, not just hidden: the
        // member is null, the button is not found and the column index is -1.
        QVERIFY(!f->txtResultCbhj);
        QVERIFY(!f->findChild<QPushButton*>("btnShowLr"));
        QCOMPARE(f->grdView->ColIndex("XsddCbhj"), -1);
        f->btnQry_Click();
        QCOMPARE(f->txtResultJls->Value(), 2.0);
        // A comes to 6 + 6 + 48 = 60 and B to 27, together 87.
        QCOMPARE(f->txtResultZjehj->Value(), 87.0);
        ComboBox* jls = f->Combo("cboJls");
        jls->SetListIndex(jls->findText(">="));
        // Only A has three lines, so it is the one order left and stands in row 1 for the deletion
        // below.
        static_cast<NumberBox*>(f->Control("txtJls"))->SetValue(3);
        f->btnQry_Click();
        QCOMPARE(f->txtResultJls->Value(), 1.0);
        f->grdView->SetRow(1);
        MsgBoxResponder::Clear();
        // The answer has to be queued before the click, because the deletion asks its question
        // while btnDel_Click is running.
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->btnDel_Click();
        QCOMPARE(MsgBoxResponder::Records().front().text, QStringLiteral("确认删除销售订单“A”吗？"));
        QCOMPARE(Num("select count(*) from TXsdd"), 1.0);
    }

    // The Read form: 其他功能 holds 显示成本 alone, shown with the right; another id reloads.
    void readForm_data() { testsupport::AddEngineRows(); }
    void readForm()
    {
        FillOrders();
        const double a = SaveOrder("A", 401, 1, {{13, 2, 12, 10}, {11, 1, 3, 1.5}});
        const double b = SaveOrder("B", 402, 3, {{12, 4, 2, 1.7}});
        auto f = Make<frmyw_Xsdd_Read>("frmyw_Xsdd_Read");
        QVERIFY(f->SetDocumentId(a));
        QCOMPARE(f->windowTitle(), QStringLiteral("回顾《销售订单》"));
        QCOMPARE(f->Box("txtKh")->Text(), QStringLiteral("甲客户"));
        QCOMPARE(f->Box("txtDdzt")->Text(), QStringLiteral("执行中"));
        // 2 × 10 + 1 × 1.5 = 21.5, from the total that SaveOrder stored.
        QCOMPARE(f->txtCbhj->Value(), 21.5);
        QCOMPARE(f->mnuMain->Bands("popMxBtn")->ToolCount(), 1);
        QVERIFY(f->mnuMain->Bands("popMxBtn")->FindTool("tolMxBtnShowLr"));
        QVERIFY(f->SetDocumentId(b));
        QCOMPARE(f->Box("txtKh")->Text(), QStringLiteral("乙客户"));
        QCOMPARE(f->Box("txtDdzt")->Text(), QStringLiteral("已完成"));
        // The first order had two lines and this one has one, so a line left over from the first
        // load would show here. The Read form adds no blank line.
        QCOMPARE(f->grdMx->Rows(), f->grdMx->FixedRows() + 1);
    }

    // Runs once, without engine rows, and therefore picks its database itself. It checks only that
    // the three pictures could be saved beside the test program; their look is judged by eye.
    void render()
    {
        testsupport::SqliteOnly("the pictures show the windows, which look the same on either engine");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        FillSalesRows();
        Exec("insert into TDdzt (DdztId, DdztNum, DdztName) values (1,'01','执行中'),(2,'02','已中止'),(3,'03','已完成')");
        pdatSzqcDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        const double a = SaveOrder("XSDD-1-1", 401, 1, {{11, 24, 2.2, 1.5}, {13, 6, 12, 10}});
        const QString dir = QCoreApplication::applicationDirPath();
        auto n = NewOrder(401);
        n->resize(1240, 720);
        QVERIFY(Push(*n, 11));
        QVERIFY(Push(*n, 13));
        // Shows the cost side, so that it appears in the picture of the New form.
        n->ShowLr(true);
        n->show();
        // Lets the shown window handle its pending layout and paint events before it is grabbed.
        QCoreApplication::processEvents();
        QVERIFY(n->grab().save(dir + "/xsdd_new.png"));
        auto v = Make<frmyw_Xsdd_View>("frmyw_Xsdd_View");
        v->resize(1240, 720);
        v->btnQry_Click();
        v->show();
        QCoreApplication::processEvents();
        QVERIFY(v->grab().save(dir + "/xsdd_list.png"));
        auto r = Make<frmyw_Xsdd_Read>("frmyw_Xsdd_Read");
        QVERIFY(r->SetDocumentId(a));
        r->resize(1240, 720);
        r->show();
        QCoreApplication::processEvents();
        QVERIFY(r->grab().save(dir + "/xsdd_read.png"));
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so its generated
// moc code has to be included below, after the class is complete.
TVRN_TEST_MAIN(TestXsdd)
#include "tst_xsdd.moc"
