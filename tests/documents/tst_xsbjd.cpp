// The sales quotation on the document engine: goods and price alone, each goods once,
// at the customer's category or agreed prices; its save writes the quotation alone;
// 更新客户价目 makes the stored prices the customer's agreed prices (and its
// category's where it shares prices) in one transaction, for holders of the right;
// the edit by line states, the list with its count alone, the Read form, and the
// windows rendered for a look.
#include "cgjhdfixture.h"
#include "daysupport.h"
#include "found.h"
#include "data/deletecheckrules.h"
#include "data/dal.h"
#include "documents/engine/docsave.h"
#include "documents/xsbjd/xsbjd_forms.h"
#include "documents/xsbjd/xsbjd_row.h"
#include "grids/gridfw.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "rules/agreedprices.h"
#include <QPushButton>
#include <QToolButton>

using namespace cgjhdfx;

namespace {
bool Push(DocNewForm& f, long spId) { return static_cast<SpLineTarget&>(f).InitRowById(spId, f.grdMx->Rows() - 1); }

// The sales fixture with two goods more (14 冰茶 D-4, 15 矿泉水 E-5) and the delete checks.
void FillQuotes()
{
    FillSales();
    Goods(14, "770014", "D-4", "冰茶", 2, 1.5);
    Goods(15, "770015", "E-5", "矿泉水", 1, 0.5);
    QVERIFY(RefreshTCheckBeforeDel());
}

struct QLine {
    long sp;
    double dj;
};

// A quotation saved without a window.
double SaveQuote(const QString& num, long kh, const std::vector<QLine>& lines, const QDateTime& date = Day(2), const QString& bz = {})
{
    DocDraft d;
    d.header = {{"Num", num}, {"KhId", qlonglong(kh)}, {"Date", date}, {"Ywyid", qlonglong(1)}, {"Bz", bz},
                {"Jls", qlonglong(lines.size())}};
    for (const QLine& l : lines) {
        DocDraftLine dl;
        dl.cells = {{"SpId", conv::NumText(double(l.sp))}, {"XsbjdMxDj", conv::NumText(l.dj)}, {"RowState", "2"}};
        dl.rowState = 2;
        d.lines.push_back(dl);
    }
    const DocSaveOutcome out = SaveNewDocument(XsbjdFormRow(), d, true);
    if (!out.saved) QTest::qFail("quotation not saved", __FILE__, __LINE__);
    return out.id;
}

std::unique_ptr<frmyw_Xsbjd_New> NewQuote(int kh = 402)
{
    auto f = Make<frmyw_Xsbjd_New>("frmyw_Xsbjd_New");
    if (f) {
        if (kh > 0) Choose(*f, "cboKh", kh);
        Choose(*f, "cboYwy", 1);
    }
    MsgBoxResponder::Clear();
    return f;
}

// Every agreed price as "customer/goods=price", in order.
QStringList Prices()
{
    QStringList out;
    RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select KhSpKhId, KhSpSpId, KhSpDj from TKhSp order by KhSpKhId, KhSpSpId"), {});
    for (rs->MoveFirst(); rs && !rs->IsEOF(); rs->MoveNext())
        out << QStringLiteral("%1/%2=%3").arg(conv::ToText(rs->Fields(0).Value()), conv::ToText(rs->Fields(1).Value()),
                                              conv::NumText(conv::ToDouble(rs->Fields(2).Value())));
    return out;
}

QString StockPicture()
{
    return QString::number(Num("select COALESCE(sum(SpkcSl),0) from TSpkc")) + QLatin1Char('/') +
           QString::number(Num("select COALESCE(sum(SpKc),0) from TSp")) + QLatin1Char('/') + QString::number(Num("select count(*) from TSpkc"));
}

QStringList GoodsOrder(const DocNewForm& f)
{
    QStringList out;
    for (int r = f.FirstLineRow(); r < f.BlankRow(); ++r) out << Cell(f, r, "SpId");
    return out;
}

// A: 401 (11 at 5), B: 402 (11 at 4) and C: 403, the three customers of the sharing category 1.
void SharingCategory()
{
    Exec("update TKhSp set KhSpDj=5 where KhSpKhId=401 and KhSpSpId=11");
    Exec("insert into TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj) values (2,402,11,4)");
}
} // namespace

class TestXsbjd : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init() { m_folder = std::make_unique<testsupport::ProgramFolder>(); }
    void cleanup()
    {
        SetModalRunner({});
        agreedprices::SetCopyStepHookForTests({});
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
        m_folder.reset();
    }

    // The New form: caption, the twelve columns, the count alone, the menus, the push
    // button locked until the save.
    void newForm_data() { testsupport::AddEngineRows(); }
    void newForm()
    {
        FillQuotes();
        const QDate today = ShopToday();
        auto f = NewQuote();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("新增《销售报价单》"));
        QVERIFY(f->txtNum->Text().startsWith(QStringLiteral("XSBJD-")));
        const QDate shown = f->DateBox("dtpDate")->Value().date();
        QCOMPARE(shown, testsupport::ExpectedDay(today, shown));
        QCOMPARE(f->grdMx->Cols(), 12);
        QCOMPARE(f->grdMx->ColWidth(Col(*f, "SpName")), 4155);
        QVERIFY(f->txtJls && !f->txtSlh && !f->txtJeh && !f->txtZje);
        QCOMPARE(f->findChildren<NumberBox*>().size(), 1);
        QPushButton* push = f->findChild<QPushButton*>("btnUpdateKhSpPrice");
        QVERIFY(push);
        QCOMPARE(push->text(), QStringLiteral("更新客户价目(&N)"));
        QVERIFY(!push->isEnabled());
        Band* other = f->mnuMain->Bands("popMxBtn");
        QCOMPARE(other->ToolCount(), 1);
        QCOMPARE(testsupport::Found(other->FindTool("tolMxBtnMergeSl"), "tolMxBtnMergeSl").text(), QStringLiteral("合并相同单价同一商品的数量"));
        Band* setting = f->mnuMain->Bands("bndSetting");
        QVERIFY(setting->FindTool("tolSettingAutoSort") && setting->FindTool("tolSettingNumFormat") && setting->FindTool("tolSettingComboDef"));
        QVERIFY(!setting->FindTool("tolSettingOpAuto"));
        QVERIFY(f->mnuMain->Bands("bndHelp")->FindTool("tolHelpHelp"));
        // The merge asks, then finds nothing to join.
        QVERIFY(Push(*f, 11));
        QVERIFY(Push(*f, 12));
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->ToolClick("tolMxBtnMergeSl");
        QCOMPARE(MsgBoxResponder::Records().front().text, QStringLiteral("程序将把相同单价同一商品的数量合并在一起，确认合并？"));
        QCOMPARE(GoodsOrder(*f), QStringList({"11", "12"}));
        // The blank row's price takes neither typing nor its picker.
        bool cancel = false;
        f->grdMx_BeforeEdit(f->BlankRow(), Col(*f, "XsbjdMxDj"), cancel);
        QVERIFY(cancel);
        cancel = false;
        f->grdMx_BeforeEdit(1, Col(*f, "XsbjdMxDj"), cancel);
        QVERIFY(!cancel);
        f->btnSave_Click();
        QCOMPARE(Boxes().last(), QStringLiteral("成功保存！"));
        QVERIFY(push->isEnabled());
        QVERIFY(f->btnNext->isEnabled());
        f->btnNext_Click();
        QVERIFY(!push->isEnabled());
    }

    // The price of a new line of goods 11 by the customer category's price code.
    void defaultPrice_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("kh");
        QTest::addColumn<int>("defPrice");
        QTest::addColumn<double>("price");
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e) + QLatin1Char(' ');
            auto row = [&](const char* name) { return &QTest::newRow(qPrintable(n + QLatin1String(name))); };
            *row("no customer") << int(e) << -1 << 0 << 2.3;
            *row("0 with agreed price") << int(e) << 401 << 0 << 2.2;
            *row("0 without") << int(e) << 402 << 0 << 2.3;
            *row("3") << int(e) << 401 << 3 << 2.1;
            *row("6 retail") << int(e) << 402 << 6 << 2.8;
            *row("9 outside") << int(e) << 402 << 9 << 0.0;
        }
    }
    void defaultPrice()
    {
        QFETCH(int, kh);
        QFETCH(int, defPrice);
        QFETCH(double, price);
        FillQuotes();
        Exec("update TKhlb set KhlbDefPrice=? where KhlbId=1", {defPrice});
        auto f = NewQuote(kh);
        QVERIFY(Push(*f, 11));
        QCOMPARE(Cell(*f, 1, "XsbjdMxDj").toDouble(), price);
    }

    // A changed customer keeps the prices of the lines already entered.
    void changedCustomer_data() { testsupport::AddEngineRows(); }
    void changedCustomer()
    {
        FillQuotes();
        auto f = NewQuote(402);
        QVERIFY(Push(*f, 11));
        Choose(*f, "cboKh", 401);
        QCOMPARE(Cell(*f, 1, "XsbjdMxDj"), QStringLiteral("2.3"));
        QVERIFY(Push(*f, 12));
        QCOMPARE(Cell(*f, 2, "XsbjdMxDj").toDouble(), 2.21);
        // The first line filled afresh takes the new customer's agreed price.
        QVERIFY(f->InitRowById(13, 1));
        QVERIFY(f->InitRowById(11, 1));
        QCOMPARE(Cell(*f, 1, "XsbjdMxDj"), QStringLiteral("2.2"));
    }

    // Goods once: another line's goods refused with each form's text, by every way
    // goods come in; the barcode and number look-ups with one, several and no match.
    void goodsOnce_data() { testsupport::AddEngineRows(); }
    void goodsOnce()
    {
        FillQuotes();
        Operator op;
        auto f = NewQuote();
        QVERIFY(Push(*f, 11));
        QVERIFY(Push(*f, 12));
        QVERIFY(!f->InitRowById(11, 1));
        QVERIFY(Boxes().isEmpty());
        QVERIFY(!Push(*f, 12));
        QCOMPARE(Boxes(), QStringList{QStringLiteral("商品“雪碧”已经存在于商品明细列表中,不允许重复输入,请检查!")});
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        // By barcode: one match, held by another line.
        MsgBoxResponder::Clear();
        Type(*f, f->BlankRow(), "SpTm", QStringLiteral("0456"));
        QCOMPARE(Boxes(), QStringList{QStringLiteral("商品“雪碧”已经存在于商品明细列表中,不允许重复输入,请检查!")});
        QCOMPARE(GoodsOrder(*f), QStringList({"11", "12"}));
        // One match free: filled at once.
        MsgBoxResponder::Clear();
        Type(*f, f->BlankRow(), "SpTm", QStringLiteral("3690"));
        QCOMPARE(GoodsOrder(*f), QStringList({"11", "12", "13"}));
        QVERIFY(Boxes().isEmpty());
        // Several: the barcode picker, cancelled; none: the box.
        Type(*f, f->BlankRow(), "SpTm", QStringLiteral("690"));
        QCOMPARE(op.shown, QStringList{QStringLiteral("frmpop_FindSpByTm")});
        Type(*f, f->BlankRow(), "SpTm", QStringLiteral("999"));
        QCOMPARE(Boxes(), QStringList{QStringLiteral("找不到条码为“999”的商品，请检查后重试。")});
        MsgBoxResponder::Clear();
        Type(*f, f->BlankRow(), "SpNum", QStringLiteral("E-5"));
        Type(*f, f->BlankRow(), "SpNum", QStringLiteral("-"));
        QCOMPARE(op.shown.last(), QStringLiteral("frmpop_FindSpByNum"));
        Type(*f, f->BlankRow(), "SpNum", QStringLiteral("Z"));
        QCOMPARE(Boxes(), QStringList{QStringLiteral("找不到自编号为“Z”的商品，请检查后重试。")});
        QCOMPARE(GoodsOrder(*f), QStringList({"11", "12", "13", "15"}));
        QCOMPARE(f->txtJls->Value(), 4.0);
        // Price typing: a text that is no figure refused, the price kept; negatives kept.
        const QString kept = Cell(*f, 2, "XsbjdMxDj");
        MsgBoxResponder::Clear();
        Type(*f, 1, "XsbjdMxDj", QStringLiteral("12abc"));
        Type(*f, 1, "XsbjdMxDj", QStringLiteral("12"));
        Type(*f, 2, "XsbjdMxDj", QStringLiteral("abc"));
        Type(*f, 3, "XsbjdMxDj", QStringLiteral("-1.5"));
        const QString caption = f->grdMx->TextMatrix(0, f->grdMx->ColIndex(QStringLiteral("XsbjdMxDj"))).trimmed();
        QCOMPARE(Boxes(), (QStringList{QStringLiteral("“%1”中输入的“12abc”不是有效的数字，未予接受。").arg(caption),
                                       QStringLiteral("“%1”中输入的“abc”不是有效的数字，未予接受。").arg(caption)}));
        QCOMPARE(Cell(*f, 1, "XsbjdMxDj"), QStringLiteral("12"));
        QCOMPARE(Cell(*f, 2, "XsbjdMxDj"), kept);
        QCOMPARE(Cell(*f, 3, "XsbjdMxDj"), QStringLiteral("-1.5"));
        f->btnSave_Click();
        QCOMPARE(Boxes().last(), QStringLiteral("成功保存！"));

        // The Edit form's own words.
        auto e = Make<frmyw_Xsbjd_Edit>("frmyw_Xsbjd_Edit");
        QVERIFY(e->SetDocumentId(f->mdblId));
        MsgBoxResponder::Clear();
        QVERIFY(!Push(*e, 13));
        QCOMPARE(Boxes(), QStringList{QStringLiteral("该商品已经存在于商品明细列表中,不允许重复输入,请检查,重新输入!")});
        QVERIFY(!e->InitRowById(11, 1));
        QCOMPARE(Boxes().size(), 1);
    }

    // The save: the four faults in order and no taken-number line; a taken number
    // alone; the opening date saves; rows, count, indexes and the auto-sort order;
    // no agreed price or stock changes.
    void save_data() { testsupport::AddEngineRows(); }
    void save()
    {
        FillQuotes();
        SaveQuote(QStringLiteral("BJ-1"), 402, {{11, 1}});
        auto f = NewQuote();
        f->txtNum->SetText(QStringLiteral("  "));
        f->Combo("cboKh")->SetListIndex(-1);
        f->Combo("cboYwy")->SetListIndex(-1);
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n"
                                                     "    “单号”不能空；\r\n"
                                                     "    请选择“客户”；\r\n"
                                                     "    请选择“业务员”；\r\n"
                                                     "    “货物明细列表”中至少要包含一种商品；")});
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        Choose(*f, "cboKh", 404);
        Choose(*f, "cboYwy", 1);
        f->txtNum->SetText(QStringLiteral(" BJ-1 "));
        QVERIFY(Push(*f, 11));
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n    “单号”已经被占用；")});
        QVERIFY(!f->IsSaved());

        // The automatic sort by number, descending; dated on the opening date.
        SaveCfgParaValue(QStringLiteral("frmyw_Xsbjd_New_AutoSort"), QStringLiteral("true"));
        SaveCfgParaValue(QStringLiteral("frmyw_Xsbjd_New_SortColName"), QStringLiteral("SpNum"));
        SaveCfgParaValue(QStringLiteral("frmyw_Xsbjd_New_SortOrder"), QStringLiteral("DESC"));
        auto g = NewQuote(401);
        QVERIFY(g->mblnAutoSort);
        g->txtNum->SetText(QStringLiteral(" BJ-2 "));
        g->DateBox("dtpDate")->SetValue(pdatSzqcDate);
        for (long sp : {11, 14, 13}) QVERIFY(Push(*g, sp));
        Type(*g, 2, "XsbjdMxDj", QStringLiteral("6.5"));
        const QStringList prices = Prices();
        const QString stock = StockPicture();
        g->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbInformation);
        QCOMPARE(GoodsOrder(*g), QStringList({"14", "13", "11"}));
        QCOMPARE(Num("select count(*) from TXsbjd where XsbjdId=? and trim(XsbjdNum)='BJ-2' and XsbjdJls=3 and XsbjdKhId=401 and XsbjdYwyid=1",
                     {g->mdblId}),
                 1.0);
        QCOMPARE(Num("select XsbjdMxSpId from TXsbjdMx where XsbjdMxXsbjdId=? and XsbjdMxIndex=1", {g->mdblId}), 14.0);
        QCOMPARE(Num("select XsbjdMxDj from TXsbjdMx where XsbjdMxXsbjdId=? and XsbjdMxIndex=1", {g->mdblId}), 6.5);
        QCOMPARE(Num("select XsbjdMxSpId from TXsbjdMx where XsbjdMxXsbjdId=? and XsbjdMxIndex=2", {g->mdblId}), 13.0);
        QCOMPARE(Num("select XsbjdMxSpId from TXsbjdMx where XsbjdMxXsbjdId=? and XsbjdMxIndex=3", {g->mdblId}), 11.0);
        QCOMPARE(Prices(), prices);
        QCOMPARE(StockPicture(), stock);
        // Locked: a browser's push reaches nothing.
        QVERIFY(!Push(*g, 12));
        QVERIFY(!g->picTop->isEnabled() && !g->picMx->isEnabled() && !g->btnSave->isEnabled());
    }

    // The push: A, B and C of a sharing category all end with the quoted prices,
    // stamped, and a second push gives the same.
    void push_data() { testsupport::AddEngineRows(); }
    void push()
    {
        FillQuotes();
        SharingCategory();
        auto f = NewQuote(401);
        QVERIFY(Push(*f, 11));
        QVERIFY(Push(*f, 12));
        Type(*f, 1, "XsbjdMxDj", QStringLiteral("7"));
        Type(*f, 2, "XsbjdMxDj", QStringLiteral("3"));
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        // A row pushed into the locked grid is not pushed.
        QVERIFY(!Push(*f, 13));
        Exec("update TKhSp set KhSpECzyId=0");
        MsgBoxResponder::Clear();
        f->findChild<QPushButton*>("btnUpdateKhSpPrice")->click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功更新客户价目！")});
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbInformation);
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        const QStringList pushed{"401/11=7", "401/12=3", "402/11=7", "402/12=3", "403/11=7", "403/12=3"};
        QCOMPARE(Prices(), pushed);
        QCOMPARE(Num("select count(*) from TKhSp where KhSpECzyId<>1"), 0.0);
        MsgBoxResponder::Clear();
        f->findChild<QPushButton*>("btnUpdateKhSpPrice")->click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功更新客户价目！")});
        QCOMPARE(Prices(), pushed);

        // A category that does not share: the customer's own rows alone.
        const double d = SaveQuote(QStringLiteral("BJ-9"), 404, {{13, -2}, {11, 0}});
        QCOMPARE(agreedprices::PushXsbjdPrices(d), agreedprices::XsbjdPush::Pushed);
        QCOMPARE(Prices(), pushed + QStringList({"404/11=0", "404/13=-2"}));
    }

    // Refused or failed, no price changes: without the right; a failure at the
    // second line rolls the first back; a quotation deleted meanwhile.
    void pushRefused_data() { testsupport::AddEngineRows(); }
    void pushRefused()
    {
        FillQuotes();
        SharingCategory();
        const double id = SaveQuote(QStringLiteral("BJ-1"), 401, {{11, 7}, {12, 3}});
        QStringList before = Prices();
        GrantOnly({"Xsbjd_New", "Xsbjd_Edit"});
        auto e = Make<frmyw_Xsbjd_Edit>("frmyw_Xsbjd_Edit");
        QVERIFY(e->SetDocumentId(id));
        QPushButton* push = e->findChild<QPushButton*>("btnUpdateKhSpPrice");
        QVERIFY(push && !push->isEnabled());
        MsgBoxResponder::Clear();
        e->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功修改。")});
        QVERIFY(push->isEnabled());
        MsgBoxResponder::Clear();
        push->click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("你没有使用该功能的权限；")});
        QCOMPARE(MsgBoxResponder::Last().icon, 0);
        QCOMPARE(Prices(), before);
        // The right granted counts at the next press.
        GrantOnly({"Xsbjd_Edit", "KhSjml_Gl"});
        MsgBoxResponder::Clear();
        push->click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功更新客户价目！")});
        QVERIFY(Prices().contains(QStringLiteral("403/12=3")));
        Exec("update TKhSp set KhSpDj=1");
        before = Prices();
        pdblCurrentCzyId = 1;
        ForgetCachedRights();

        int steps = 0;
        agreedprices::SetCopyStepHookForTests([&steps](long, long sp) {
            if (++steps == 2) throw VbError(5, QStringLiteral("第二行失败 %1").arg(sp));
        });
        MsgBoxResponder::Clear();
        push->click();
        QCOMPARE(steps, 2);
        QVERIFY(!Boxes().contains(QStringLiteral("成功更新客户价目！")));
        QCOMPARE(Prices(), before);
        agreedprices::SetCopyStepHookForTests({});

        QVERIFY(DeleteStoredDocument(XsbjdFormRow(), id, pdatSzqcDate).saved);
        MsgBoxResponder::Clear();
        push->click();
        QCOMPARE(Boxes(), QStringList{kDocGone});
        QCOMPARE(Prices(), before);
    }

    // The edit: L1-L3 (11, 12, 13); L2's goods replaced by 14, L3 deleted, 15 added,
    // sorted 15, 14, 11; then the change counter's refusal.
    void edit_data() { testsupport::AddEngineRows(); }
    void edit()
    {
        FillQuotes();
        const double id = SaveQuote(QStringLiteral("BJ-1"), 402, {{11, 1}, {12, 2}, {13, 3}});
        const double l1 = Num("select XsbjdMxId from TXsbjdMx where XsbjdMxSpId=11");
        auto e = Make<frmyw_Xsbjd_Edit>("frmyw_Xsbjd_Edit");
        QVERIFY(e->SetDocumentId(id));
        QCOMPARE(e->windowTitle(), QStringLiteral("修改《销售报价单》"));
        QVERIFY(!e->btnNext->isVisibleTo(e.get()) && !e->btnRefreshNum->isVisibleTo(e.get()) && !e->btnOtherFunc->isVisibleTo(e.get()));
        QCOMPARE(testsupport::Found(e->mnuMain->Bands("bndSetting")->FindTool("tolSettingOpAuto"), "tolSettingOpAuto").text(), QStringLiteral("操作自动化"));
        QVERIFY(!e->mnuMain->Bands("bndSetting")->FindTool("tolSettingAutoSort"));
        QVERIFY(!e->mnuMain->FindBand("bndHelp"));
        QCOMPARE(e->txtJls->Value(), 3.0);
        QVERIFY(e->InitRowById(14, 2));
        QCOMPARE(Cell(*e, 2, "RowState"), QStringLiteral("2"));
        e->grdMx->SetRow(3);
        e->btnDel_Click();
        QVERIFY(Push(*e, 15));
        SortGrdByColKey(*e->grdMx, QStringLiteral("SpNum"), QStringLiteral("DESC"));
        e->grdMx_AfterSort();
        QCOMPARE(GoodsOrder(*e), QStringList({"15", "14", "11"}));
        QCOMPARE(e->mdblDelMxIds.size(), size_t(2));
        MsgBoxResponder::Clear();
        e->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功修改。")});
        QCOMPARE(Num("select XsbjdMxIndex from TXsbjdMx where XsbjdMxId=?", {l1}), 3.0);
        QCOMPARE(Num("select count(*) from TXsbjdMx where XsbjdMxXsbjdId=?", {id}), 3.0);
        QCOMPARE(Num("select count(*) from TXsbjdMx where XsbjdMxSpId in (12,13)"), 0.0);
        QCOMPARE(Num("select XsbjdMxSpId from TXsbjdMx where XsbjdMxIndex=1"), 15.0);
        QCOMPARE(Num("select XsbjdMxSpId from TXsbjdMx where XsbjdMxIndex=2"), 14.0);
        QCOMPARE(Num("select XsbjdJls from TXsbjd where XsbjdId=?", {id}), 3.0);

        // A confirmed price edit marks a stored line changed, even at the same price;
        // another workstation's change meanwhile refuses the save.
        auto g = Make<frmyw_Xsbjd_Edit>("frmyw_Xsbjd_Edit");
        QVERIFY(g->SetDocumentId(id));
        const int last = g->BlankRow() - 1;
        Type(*g, last, "XsbjdMxDj", Cell(*g, last, "XsbjdMxDj"));
        QCOMPARE(Cell(*g, last, "RowState"), QStringLiteral("1"));
        Exec("update TXsbjd set XsbjdVer=XsbjdVer+1");
        MsgBoxResponder::Clear();
        g->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{kDocChangedElsewhere});
    }

    // The list: its criteria (barcode and price on one line, the upper bound at
    // midnight, quotes matched literally), the count alone, a reloaded row, the delete.
    void list_data() { testsupport::AddEngineRows(); }
    void list()
    {
        FillQuotes();
        SharingCategory();
        const QDate end = QDate::currentDate().addDays(30);
        const double a = SaveQuote(QStringLiteral("A'1"), 401, {{11, 3}, {12, 2}, {13, 5}}, QDateTime(end, QTime(0, 0)));
        SaveQuote(QStringLiteral("B"), 402, {{11, 5}, {12, 3}}, QDateTime(end, QTime(0, 0, 1)), QStringLiteral("说'明"));
        auto f = Make<frmyw_Xsbjd_View>("frmyw_Xsbjd_View");
        QCOMPARE(f->windowTitle(), QStringLiteral("浏览《销售报价单》"));
        QVERIFY(!f->txtResultZjehj->isVisibleTo(f.get()));
        QVERIFY(!f->txtResultCbhj);
        QStringList keys;
        for (int c = 0; c < f->grdView->Cols(); ++c) keys << f->grdView->ColKey(c);
        QCOMPARE(keys, QStringList({"Fix", "XsbjdNum", "KhName", "XsbjdDate", "YwyName", "CzyName", "XsbjdBz", "XsbjdJls", "XsbjdId", "RowState"}));
        for (const char* none : {"cboSl", "txtSl", "cboJe", "txtJe"}) QVERIFY2(!f->Control(none), none);
        QVERIFY(f->Control("txtDj"));
        f->btnQry_Click();
        QCOMPARE(f->txtResultJls->Value(), 2.0);
        // Barcode 0456 (goods 12) and price >= 3: only B's line of 12 has both.
        static_cast<TextBox*>(f->Control("txtSpTm"))->SetText(QStringLiteral("0456"));
        ComboBox* dj = f->Combo("cboDj");
        dj->SetListIndex(dj->findText(">="));
        static_cast<NumberBox*>(f->Control("txtDj"))->SetValue(3);
        f->btnQry_Click();
        QCOMPARE(f->txtResultJls->Value(), 1.0);
        QCOMPARE(f->grdView->TextMatrix(1, f->grdView->ColIndex("XsbjdNum")), QStringLiteral("B"));
        f->btnReset_Click();
        // The upper bound "<=" at midnight of today + 30 takes A, not B a second later.
        ComboBox* to = f->Combo("cboDateB");
        to->SetListIndex(to->findText("<="));
        f->btnQry_Click();
        QCOMPARE(f->txtResultJls->Value(), 1.0);
        QCOMPARE(f->grdView->TextMatrix(1, f->grdView->ColIndex("XsbjdNum")), QStringLiteral("A'1"));
        f->btnReset_Click();
        static_cast<TextBox*>(f->Control("txtBz"))->SetText(QStringLiteral("说'明"));
        f->btnQry_Click();
        QCOMPARE(f->txtResultJls->Value(), 1.0);
        f->btnReset_Click();
        static_cast<TextBox*>(f->Control("txtNum"))->SetText(QStringLiteral("A'"));
        f->btnQry_Click();
        QCOMPARE(f->txtResultJls->Value(), 1.0);
        // A reloaded row after an edit elsewhere; 记录数 as stored.
        Exec("update TXsbjd set XsbjdBz='改过', XsbjdJls=7 where XsbjdId=?", {a});
        f->ReloadOneRowOfGrdView(a);
        QCOMPARE(f->grdView->TextMatrix(1, f->grdView->ColIndex("XsbjdBz")), QStringLiteral("改过"));
        QCOMPARE(f->grdView->TextMatrix(1, f->grdView->ColIndex("XsbjdJls")), QStringLiteral("7"));
        // Push A's prices, then delete it: the question, and the prices stay.
        QCOMPARE(agreedprices::PushXsbjdPrices(a), agreedprices::XsbjdPush::Pushed);
        const QStringList prices = Prices();
        f->grdView->SetRow(1);
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->btnDel_Click();
        QCOMPARE(MsgBoxResponder::Records().front().text, QStringLiteral("确认删除销售报价单“A'1”吗？"));
        QCOMPARE(MsgBoxResponder::Records().front().title, QStringLiteral("请确认"));
        QCOMPARE(Num("select count(*) from TXsbjd"), 1.0);
        QCOMPARE(Num("select count(*) from TXsbjdMx"), 2.0);
        QCOMPARE(Prices(), prices);
    }

    // The Read form: the stored count, the last editor, the menu's one tool, another
    // id reloads.
    void readForm_data() { testsupport::AddEngineRows(); }
    void readForm()
    {
        FillQuotes();
        const double a = SaveQuote(QStringLiteral("A"), 401, {{13, 12}, {11, 3}}, Day(2, 14), QStringLiteral("加急"));
        const double b = SaveQuote(QStringLiteral("B"), 402, {{12, 2}});
        Exec("update TXsbjd set XsbjdJls=5 where XsbjdId=?", {a});
        Exec("insert into TCzy (CzyId, CzyNum, CzyName) values (3,'003','王五')");
        Exec("update TXsbjd set XsbjdECzyId=3 where XsbjdId=?", {b});
        auto f = Make<frmyw_Xsbjd_Read>("frmyw_Xsbjd_Read");
        QVERIFY(f->SetDocumentId(a));
        QCOMPARE(f->windowTitle(), QStringLiteral("回顾《销售报价单》"));
        QCOMPARE(f->Box("txtKh")->Text(), QStringLiteral("甲客户"));
        QCOMPARE(f->Box("txtYwy")->Text(), QStringLiteral("张三"));
        QCOMPARE(f->Box("txtCzy")->Text(), QStringLiteral("管理员"));
        QVERIFY(f->Box("txtDate")->Text().contains(QStringLiteral("14时")));
        QCOMPARE(f->txtJls->Value(), 5.0);
        QCOMPARE(f->grdMx->Cols(), 12);
        QCOMPARE(f->grdMx->TextMatrix(1, f->grdMx->ColIndex("SpId")), QStringLiteral("13"));
        QCOMPARE(f->mnuMain->Bands("bndQuick")->ToolCount(), 1);
        QVERIFY(!f->mnuMain->FindBand("popMxBtn") || f->mnuMain->Bands("popMxBtn")->ToolCount() == 0);
        bool cancel = false;
        emit f->grdMx->BeforeEdit(1, f->grdMx->ColIndex("XsbjdMxDj"), cancel);
        QVERIFY(cancel);
        QVERIFY(f->SetDocumentId(b));
        QCOMPARE(f->Box("txtKh")->Text(), QStringLiteral("乙客户"));
        QCOMPARE(f->Box("txtCzy")->Text(), QStringLiteral("王五"));
        QCOMPARE(f->txtJls->Value(), 1.0);
        QCOMPARE(f->grdMx->Rows(), f->grdMx->FixedRows() + 1);
    }

    void render()
    {
        testsupport::SqliteOnly("the pictures show the windows, which look the same on either engine");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        FillSalesRows();
        Goods(14, "770014", "D-4", "冰茶", 2, 1.5);
        const double a = SaveQuote(QStringLiteral("XSBJD-1-1"), 401, {{11, 2.2}, {13, 2.5}}, Day(2), QStringLiteral("月底前有效"));
        SaveQuote(QStringLiteral("XSBJD-1-2"), 402, {{12, 2.1}}, Day(3));
        const QString dir = QCoreApplication::applicationDirPath();
        auto n = NewQuote(401);
        n->resize(1100, 620);
        for (long sp : {11, 12, 14}) QVERIFY(Push(*n, sp));
        n->btnSave_Click();
        QVERIFY(n->IsSaved());
        n->show();
        QCoreApplication::processEvents();
        QVERIFY(n->grab().save(dir + "/xsbjd_new.png"));
        auto v = Make<frmyw_Xsbjd_View>("frmyw_Xsbjd_View");
        v->resize(1100, 620);
        v->btnQry_Click();
        v->show();
        QCoreApplication::processEvents();
        QVERIFY(v->grab().save(dir + "/xsbjd_list.png"));
        auto r = Make<frmyw_Xsbjd_Read>("frmyw_Xsbjd_Read");
        QVERIFY(r->SetDocumentId(a));
        r->resize(1100, 620);
        r->show();
        QCoreApplication::processEvents();
        QVERIFY(r->grab().save(dir + "/xsbjd_read.png"));
    }
};

TVRN_TEST_MAIN(TestXsbjd)
#include "tst_xsbjd.moc"
