// The purchase return: each line priced from the supplier's last receipt of the goods;
// its forms' differences from the receipt (no stock or order columns, 收款 for the
// refund, no 其他功能 on the Edit form, the New form's repack on a price edit); the
// save's gathered faults and what it writes (stock out of one warehouse, the whole
// total owed by the supplier, no remembered price); the refund now; the list, the
// edit across the opening date and the settled rules, the delete; the windows as pictures.
#include "daysupport.h"
#include "found.h"
#include "cgjhdfixture.h"
#include "data/deletecheckrules.h"
#include "data/roundnum.h"
#include "documents/cgjhd/cgjhd_row.h"
#include "documents/cgthd/cgthd_row.h"
#include "documents/cgthd/cgthd_forms.h"
#include "documents/cgthd/frmyw_Cgthd_Js.h"
#include "documents/engine/docsave.h"
#include "documents/settlement/settlementsave.h"
#include "grids/gridfw.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/recordset.h"
#include "records/doc_writers_settlements.h"
#include "rules/money.h"
#include "rules/prices.h"
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace cgjhdfx;

namespace {
// One goods line handed to SaveDoc: the goods id, the quantity and the unit price. The amount is
// left out because SaveDoc derives it.
struct Line {
    long sp;
    double sl;
    double jhj;
};

// Saves a receipt ("Cgjhd") or a return ("Cgthd") as its New form does; its id.
double SaveDoc(const DocFormRow& row, const QString& num, long gys, long ck, const QDateTime& date, const std::vector<Line>& lines)
{
    // The header keys carry no document prefix, so one draft serves both kinds of document. The
    // choices a test does not vary are fixed at id 1.
    DocDraft d;
    d.header = {{"Num", num}, {"Lhdh", QString()}, {"GysId", qlonglong(gys)}, {"CkId", qlonglong(ck)}, {"YhfsId", qlonglong(1)},
                {"JsfsId", qlonglong(1)}, {"Date", date}, {"Jsqx", date.addDays(30)}, {"Ywyid", qlonglong(1)}, {"Bz", QString()},
                {"Jsbz", QString()}};
    // The line cells, unlike the header, are keyed with the stem of the document kind. Only SpId
    // goes without it.
    const QString s = row.Kind().LineStem();
    double slh = 0, jeh = 0;
    for (const Line& l : lines) {
        DocDraftLine dl;
        // Each amount is rounded before it is added, so the header total is the sum of the amounts
        // the lines store, not of unrounded products. The running total is rounded again after
        // each addition to keep binary fractions out of it.
        const double je = RoundNum(l.sl * l.jhj);
        dl.cells = {{"SpId", conv::NumText(double(l.sp))}, {s + "Jhj", conv::NumText(l.jhj)}, {s + "Sl", conv::NumText(l.sl)},
                    {s + "Je", conv::NumText(je)}};
        slh += l.sl;
        jeh = RoundNum(jeh + je);
        d.lines.push_back(dl);
    }
    // The header totals can only be filled in once the lines are summed. Qtfy is 0, so Zje equals
    // Jeh.
    d.header.insert("Jls", qlonglong(lines.size()));
    d.header.insert("Slh", slh);
    d.header.insert("Jeh", jeh);
    d.header.insert("Qtfy", 0.0);
    d.header.insert("Zje", jeh);
    // The last argument is true from the opening date on, that very moment included. It decides
    // whether stock moves: a return of 5 leaves 35 of 40 when dated after the opening, and 40 when
    // dated before it.
    const DocSaveOutcome out = SaveNewDocument(row, d, !(date < pdatSzqcDate));
    // The function returns a value, so QVERIFY, which expands to a bare return, cannot be used
    // here. qFail marks the test as failed but does not leave the function.
    if (!out.saved) QTest::qFail("document not saved", __FILE__, __LINE__);
    return out.id;
}

// pdatSzqcDate must be set before the call, since SaveDoc compares the date with it.
double SaveReturn(const QString& num, long gys, long ck, const QDateTime& date, const std::vector<Line>& lines)
{
    return SaveDoc(CgthdFormRow(), num, gys, ck, date, lines);
}

// The fixture with the return's remembered choices and the refund's payment way.
void FillReturns()
{
    FillFixture();
    Exec("insert into TZffs (ZffsId, ZffsName) values (1,'现金支付')");
    // These are the choices the New form and the refund dialog open with. The value 1 is looked up
    // as an item's id, not as a position in the box.
    for (const char* k : {"cboCgthdCk", "cboCgthdYhfs", "cboCgthdJsfs", "cboCgthdYwy", "cboCgthjsdZffs", "cboCgthjsdYwy"})
        SaveMrzszIndex(QString::fromLatin1(k), 1);
    // No supplier has the id 999, so the New form opens with none chosen. The rows without a
    // supplier and the gathered faults depend on that.
    SaveMrzszIndex(QStringLiteral("cboCgthdGys"), 999);
    // Dates before 2026 therefore count as before the opening. A test that needs another boundary
    // sets it again after this call.
    pdatSzqcDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    // A QVERIFY that fails here returns from this helper alone, not from the test that called it.
    QVERIFY(RefreshTCheckBeforeDel());
    // Boxes raised while filling are dropped, so that a test's Boxes() holds only its own.
    MsgBoxResponder::Clear();
}

// Puts the goods into the grid's last row, which is the blank one. A quantity typed there
// beforehand is kept, and a new blank row follows, so the line just filled is then at BlankRow() -
// 1.
bool Push(DocNewForm& f, long spId) { return static_cast<SpLineTarget&>(f).InitRowById(spId, f.grdMx->Rows() - 1); }

// Writes each line as "goods quantity@price", for example "11 7@2", in grid order. The blank row
// is left out even when it holds a quantity.
QStringList Lines(const DocNewForm& f)
{
    QStringList out;
    for (int r = f.FirstLineRow(); r < f.BlankRow(); ++r)
        out << QStringLiteral("%1 %2@%3").arg(Cell(f, r, "SpId"), Cell(f, r, "CgthdMxSl"), Cell(f, r, "CgthdMxJhj"));
    return out;
}

// Opens the Edit form on a stored return. The result is null when the form cannot be made or the
// document does not load.
std::unique_ptr<frmyw_Cgthd_Edit> EditOf(double id)
{
    auto f = Make<frmyw_Cgthd_Edit>("frmyw_Cgthd_Edit");
    if (f && !f->SetDocumentId(id)) f.reset();
    return f;
}

// A refund of `amount` written for the return, as the refund dialog's save does.
void Settle(double id, long gys, double amount)
{
    // The refund's header, its line and the return's paid figure are written in one transaction,
    // since the three have to agree.
    MainTransaction t;
    const double js = TCgthjsd_Addnew(QStringLiteral("JS-%1").arg(id), 1, gys, Day(3), 1, QString(), 1, amount);
    TCgthjsdMx_Addnew(js, id, amount, 1);
    // Writing the settlement rows alone would leave CgthdYs at 0. This call moves the amount from
    // owed to paid: a total of 50 with 30 refunded leaves 20 owed.
    AddCgthdYs(id, amount);
    QVERIFY(t.Commit());
}
} // namespace

// Every test fills its own database and builds its own forms, so none relies on another having
// run. The _data functions give one set of rows per engine, and render, which has no data
// function, picks its engine itself. The test bodies do not fetch the "engine" column themselves.
class TestCgthd : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    // Qt Test calls init and cleanup around every data row, not once per function, so each engine
    // and each case starts in a new folder.
    void init() { m_folder = std::make_unique<testsupport::ProgramFolder>(); }
    void cleanup()
    {
        // The modal runner, the current operator and the cached rights outlive a test. They are
        // put back here because cleanup also runs after a failed check, where the end of the test
        // body is never reached.
        SetModalRunner({});
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
        m_folder.reset();
    }

    // The price a line of goods 11 gets: the supplier's newest receipt line of it (the
    // later date, then the newer id), else the goods' purchase price 1.8; the agreed
    // price of supplier 301 (1.6) plays no part.
    void lastReceiptPrice_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("gys");  // -1: none chosen
        QTest::addColumn<bool>("tie");
        QTest::addColumn<double>("price");
        for (DbEngine e : testsupport::Engines()) {
            // The engine's name leads each row name, so that rows stay distinct and a failure
            // shows its engine.
            const QString n = testsupport::EngineName(e) + QLatin1Char(' ');
            QTest::newRow(qPrintable(n + "January 3.0, February 3.5")) << int(e) << 301 << false << 3.5;
            QTest::newRow(qPrintable(n + "one date: the newer receipt")) << int(e) << 301 << true << 3.2;
            QTest::newRow(qPrintable(n + "no supplier")) << int(e) << -1 << false << 1.8;
            QTest::newRow(qPrintable(n + "a supplier without receipts")) << int(e) << 302 << false << 1.8;
        }
    }
    // Saves receipts in an order that tells the rules apart, then compares the price on the form's
    // line with the two price functions.
    void lastReceiptPrice()
    {
        QFETCH(int, gys);
        QFETCH(bool, tie);
        QFETCH(double, price);
        FillReturns();
        if (tie) {
            // Both receipts bear one date, so only the id can decide. The later one has the lower
            // price, 3.2 against 3.9, so picking the highest price would fail too.
            SaveDoc(CgjhdFormRow(), "R-1", 301, 1, Day(2), {{11, 1, 3.9}});
            SaveDoc(CgjhdFormRow(), "R-2", 301, 1, Day(2), {{11, 1, 3.2}});
        } else {
            // The February receipt is saved first and so has the older id. An answer of 3.5 shows
            // that the date is compared before the id; going by the id alone would give 3.0.
            SaveDoc(CgjhdFormRow(), "R-2", 301, 1, QDateTime(QDate(2026, 2, 3), QTime(9, 0)), {{11, 1, 3.5}});
            SaveDoc(CgjhdFormRow(), "R-1", 301, 1, QDateTime(QDate(2026, 1, 3), QTime(9, 0)), {{11, 1, 3.0}});
        }
        // Supplier 302 thus has a receipt, but not of goods 11, so its row still falls back to 1.8
        // and must not show 9.9.
        SaveDoc(CgjhdFormRow(), "R-3", 302, 1, Day(9), {{12, 1, 9.9}});  // another goods item
        auto f = Make<frmyw_Cgthd_New>("frmyw_Cgthd_New");
        QVERIFY(f);
        if (gys > 0) Choose(*f, "cboGys", gys);
        QVERIFY(Push(*f, 11));
        QCOMPARE(Cell(*f, 1, "CgthdMxJhj"), conv::NumText(price));
        // GetLastJhjOfGys makes the fallback itself: for supplier 302 it is expected to give 1.8
        // rather than 0.
        if (gys > 0) QCOMPARE(GetLastJhjOfGys(11, gys), price);
        // This asks for supplier 301 whatever the form has chosen, so the expected price depends
        // on the receipts alone.
        QCOMPARE(LastPartnerPrice(testsupport::Found(FindDocKind("Cgjhd"), "Cgjhd"), 11, 301), tie ? 3.2 : 3.5);
        // Another supplier chosen afterwards leaves the line's price alone.
        Choose(*f, "cboGys", 302);
        QCOMPARE(Cell(*f, 1, "CgthdMxJhj"), conv::NumText(price));
        // A line added after the change is priced for the new supplier, so the two lines may stand
        // at different prices for the same goods.
        QVERIFY(Push(*f, 11));
        QCOMPARE(Cell(*f, 2, "CgthdMxJhj"), QStringLiteral("1.8"));
    }

    // The forms' own captions and buttons, the grid without stock or order figures, the
    // merge of the same goods at the same price, the repack on a price edit.
    void formsAndGrid_data() { testsupport::AddEngineRows(); }
    void formsAndGrid()
    {
        FillReturns();
        const QDate today = ShopToday();
        auto f = Make<frmyw_Cgthd_New>("frmyw_Cgthd_New");
        QCOMPARE(f->windowTitle(), QStringLiteral("新增《采购退货单》"));
        // The member is called btnFk, but the button's object name is btnSk, so a lookup by object
        // name has to use the latter.
        QCOMPARE(f->btnFk->objectName(), QStringLiteral("btnSk"));
        QCOMPARE(f->btnFk->text(), QStringLiteral("收款(&M)"));
        // Nothing can be refunded before a save. saveEffects finds the button enabled afterwards.
        QVERIFY(!f->btnFk->isEnabled());
        QVERIFY(!f->btnOtherFunc->isHidden());
        QCOMPARE(f->mnuMain->Bands("popMxBtn")->ToolCount(), 1);  // the merge alone
        QCOMPARE(f->Combo("cboGys")->ListIndex(), -1);              // remembered 999 is gone
        QCOMPARE(f->Combo("cboCk")->ListIndex(), GetCboIndexByItemData(*f->Combo("cboCk"), 1));
        const QDate jsqx = f->DateBox("dtpJsqx")->Value().date();
        QCOMPARE(jsqx, testsupport::ExpectedDay(today, jsqx, 30));
        // Col gives -1 for a column the grid lacks. CgthdMxSlOld is in the list because only the
        // Edit form has it, as checked further down.
        for (const char* k : {"Kc", "KcNote", "CgddSl", "XsddSl", "CgthdMxCbj", "CgthdMxSlOld"}) QCOMPARE(Col(*f, k), -1);
        QStringList keys;
        for (int c = 0; c < f->grdMx->Cols(); ++c) keys << f->grdMx->ColKey(c);
        // The names above only catch known columns; the count also catches one added under another
        // name.
        QCOMPARE(keys.size(), 18);
        // The Part's merge: (A,2,3), (A,2,4), (A,2.5,1), (B,2,1).
        Choose(*f, "cboGys", 302);
        const std::tuple<long, const char*, const char*> lines[] = {{11, "3", "2"}, {11, "4", "2"}, {11, "1", "2.5"}, {12, "1", "2"}};
        for (const auto& [sp, sl, jhj] : lines) {
            // The quantity goes into the blank row before the goods are chosen. Push turns that
            // row into a line, so the price is then typed one row above the new blank row.
            Type(*f, f->BlankRow(), "CgthdMxSl", QString::fromLatin1(sl));
            QVERIFY(Push(*f, sp));
            Type(*f, f->BlankRow() - 1, "CgthdMxJhj", QString::fromLatin1(jhj));
        }
        // The answer has to be queued before the call that raises the box. After No, all four
        // lines remain.
        MsgBoxResponder::PushAnswer(vb::vbNo);
        f->MergeSlOfSamePriceSp();
        QCOMPARE(Lines(*f).size(), 4);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->MergeSlOfSamePriceSp();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("程序将把相同单价同一商品的数量合并在一起，确认合并？"));
        // Both goods and price must match: 3 + 4 gives 7 at price 2, while the line at 2.5 and
        // goods 12 at the same price 2 stay apart. The totals follow as 3 lines, quantity 7 + 1 +
        // 1 = 9 and amount 14 + 2.5 + 2 = 18.5.
        QCOMPARE(Lines(*f), (QStringList{"11 7@2", "11 1@2.5", "12 1@2"}));
        QCOMPARE(Cell(*f, 1, "CgthdMxJe"), QStringLiteral("14"));
        QCOMPARE(f->txtJls->Value(), 3.0);
        QCOMPARE(f->txtSlh->Value(), 9.0);
        QCOMPARE(f->txtJeh->Value(), 18.5);
        // Typed quantities above 0 only; letters are no quantity or price, the cell keeps
        // its figure.
        MsgBoxResponder::Clear();
        for (const char* bad : {"0", "-1", "abc"}) {
            Type(*f, 3, "CgthdMxSl", QString::fromLatin1(bad));
            QCOMPARE(Cell(*f, 3, "CgthdMxSl"), QStringLiteral("1"));
        }
        QCOMPARE(Boxes(), (QStringList{QStringLiteral("数量要求大于 0 。"), QStringLiteral("数量要求大于 0 。"),
                                       QStringLiteral("“数量”中输入的“abc”不是有效的数字，未予接受。")}));
        // Fractions are accepted as quantities. The amount is now 2.5 × 2 = 5, and the refused
        // price below must leave both figures as they are.
        Type(*f, 3, "CgthdMxSl", QStringLiteral("2.5"));
        const QString jhj = Cell(*f, 3, "CgthdMxJhj"), je = Cell(*f, 3, "CgthdMxJe");
        MsgBoxResponder::Clear();
        Type(*f, 3, "CgthdMxJhj", QStringLiteral("abc"));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(Cell(*f, 3, "CgthdMxJhj"), jhj);
        QCOMPARE(Cell(*f, 3, "CgthdMxJe"), je);
        // Price 2 and quantity 1 are put back because the sums further down count on them.
        Type(*f, 3, "CgthdMxJhj", QStringLiteral("2"));
        Type(*f, 3, "CgthdMxSl", QStringLiteral("1"));
        // Sorted by price: the blank row back at the foot with its quantity.
        Type(*f, f->BlankRow(), "CgthdMxSl", QStringLiteral("4"));
        // The sort takes its key from the cursor's column. The cursor's row does not limit it: the
        // line from row 1 moves as well.
        f->grdMx->SetRow(2);
        f->grdMx->SetCol(Col(*f, "CgthdMxJhj"));
        f->grdMx->SetSort(flex::flexSortNumericDescending);
        // The two lines at price 2 keep their earlier order.
        QCOMPARE(Lines(*f), (QStringList{"11 1@2.5", "11 7@2", "12 1@2"}));
        // RowState 4 marks the blank row, and the 4 typed as its quantity shows that it is the
        // same row, not a fresh one.
        QCOMPARE(Cell(*f, f->BlankRow(), "RowState"), QStringLiteral("4"));
        QCOMPARE(Cell(*f, f->BlankRow(), "CgthdMxSl"), QStringLiteral("4"));
        f->txtQtfy->SetValue(12.5);
        // 18.5 for the lines plus 12.5 makes 31. The quantity waiting in the blank row adds
        // nothing.
        QCOMPARE(f->txtZje->Value(), 31.0);
        // A price edit on the New form recomputes the package texts; a negative price is taken.
        const QString note = Cell(*f, 2, "CgthdMxPackageNote");
        QVERIFY(!note.isEmpty());
        // The text is overwritten directly, past the form's edit handling. If it comes back after
        // the price edit, it was recomputed and not merely left alone.
        f->grdMx->SetTextMatrix(2, Col(*f, "CgthdMxPackageNote"), QStringLiteral("x"));
        Type(*f, 2, "CgthdMxJhj", QStringLiteral("-3"));
        QCOMPARE(Cell(*f, 2, "CgthdMxPackageNote"), note);
        // Row 2 holds quantity 7 after the sort, so price -3 gives -21. Unlike a quantity, a price
        // may go below 0.
        QCOMPARE(Cell(*f, 2, "CgthdMxJe"), QStringLiteral("-21"));
        // The Edit form: the loaded figures, no 其他功能, and a price edit keeps the texts.
        MsgBoxResponder::Clear();
        const double id = SaveReturn("T-1", 301, 1, Day(2), {{11, 7, 2}});
        auto e = EditOf(id);
        QVERIFY(e);
        QCOMPARE(e->windowTitle(), QStringLiteral("修改《采购退货单》"));
        QVERIFY(e->btnOtherFunc->isHidden());
        // A missing column would be -1 and fail the comparison, so this checks that the column
        // exists as well as where it stands.
        QVERIFY(Col(*e, "CgthdMxSlOld") > Col(*e, "CgthdMxSl"));
        QVERIFY(Col(*e, "CgthdMxJeOld") > Col(*e, "CgthdMxJe"));
        QCOMPARE(Cell(*e, 1, "CgthdMxSlOld"), QStringLiteral("7"));
        // The same marker as on the New form, but here it has to survive the price edit.
        e->grdMx->SetTextMatrix(1, Col(*e, "CgthdMxPackageNote"), QStringLiteral("x"));
        Type(*e, 1, "CgthdMxJhj", QStringLiteral("3"));
        QCOMPARE(Cell(*e, 1, "CgthdMxPackageNote"), QStringLiteral("x"));
        QCOMPARE(Cell(*e, 1, "RowState"), QStringLiteral("1"));
    }

    void gatheredFaults_data() { testsupport::AddEngineRows(); }
    void gatheredFaults()
    {
        FillReturns();
        auto f = Make<frmyw_Cgthd_New>("frmyw_Cgthd_New");
        // A number made of blanks alone counts as empty.
        f->txtNum->SetText(QStringLiteral(" "));
        // The supplier is not in this list because it already opens unchosen.
        for (const char* c : {"cboCk", "cboYhfs", "cboJsfs", "cboYwy"}) f->Combo(c)->SetListIndex(-1);
        // One save attempt must report all seven faults in a single box, in the order of the form
        // with the goods list last.
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n"
                                                     "    “单号”不能空；\r\n"
                                                     "    请选择“供应商”；\r\n"
                                                     "    请选择“仓库”；\r\n"
                                                     "    请选择“运货方式”；\r\n"
                                                     "    请选择“结算方式”；\r\n"
                                                     "    请选择“业务员”；\r\n"
                                                     "    “货物明细列表”中至少要包含一种商品；")});
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        f->ReadyForNew();
        ChooseAll(*f);
        for (long sp : {11, 12, 13}) QVERIFY(Push(*f, sp));
        // Typing 0 would be refused and the cell would keep its figure, so the value is set past
        // the edit handling for the save's own check to find.
        f->grdMx->SetTextMatrix(3, Col(*f, "CgthdMxSl"), QStringLiteral("0"));
        // The opening moment itself is neither before nor after, so the save cannot tell whether
        // stock should move and refuses it.
        f->DateBox("dtpDate")->SetValue(pdatSzqcDate);
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n"
                                                     "    商品数量要求大于0,但是第3行商品“芬达”的数量不符合要求；\r\n"
                                                     "    “日期”不能和期初日期相同，要求日期要么大于期初日期，要么小于期初日期；")});
        // A taken number is reported once the rest is right; dated before the opening, No saves nothing.
        SaveReturn("T-9", 302, 1, Day(2), {{12, 1, 1}});
        // This and the new date remove the two faults just reported, since the check for a taken
        // number shows only when no other fault is left.
        f->grdMx->SetTextMatrix(3, Col(*f, "CgthdMxSl"), QStringLiteral("1"));
        f->DateBox("dtpDate")->SetValue(pdatSzqcDate.addDays(-1));
        // The trailing blank does not make it a different number: "T-9 " still clashes with "T-9".
        // The question about the early date does not appear, because the fault stops the save
        // first.
        f->txtNum->SetText(QStringLiteral("T-9 "));
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n    “单号”已经被占用；")});
        f->txtNum->SetText(QStringLiteral("T-10"));
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbNo);
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("“日期”比期初日期还要早，这样的单据不会更新商品库存，确认要保存吗？")});
        // The single row is T-9, saved above by the helper.
        QCOMPARE(Num("select count(*) from TCgthd"), 1.0);
        QVERIFY(f->btnSave->isEnabled());
    }

    // What a save writes, for supplier 301 (which remembers prices), after and before
    // the opening date.  Goods 13 holds 40 in warehouse 1, cost price 10.
    void saveEffects_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("early");
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e) + QLatin1Char(' ');
            QTest::newRow(qPrintable(n + "after the opening")) << int(e) << false;
            QTest::newRow(qPrintable(n + "before the opening, yes")) << int(e) << true;
        }
    }
    // Saves one return through the form and reads back the header, the lines, both stock figures
    // and the remembered prices. Both cases write the same document and differ only in stock.
    void saveEffects()
    {
        QFETCH(bool, early);
        FillReturns();
        pdatSzqcDate = QDateTime(QDate(2026, 3, 1), QTime(8, 0));
        auto f = Make<frmyw_Cgthd_New>("frmyw_Cgthd_New");
        ChooseAll(*f, 301);
        // The later case lies one minute after the opening on the same day, so a comparison by day
        // alone would not pass.
        f->DateBox("dtpDate")->SetValue(early ? pdatSzqcDate.addDays(-1) : pdatSzqcDate.addSecs(60));
        f->txtNum->SetText(QStringLiteral(" CT-1 "));
        Type(*f, 1, "CgthdMxSl", QStringLiteral("2"));
        QVERIFY(Push(*f, 13));
        Type(*f, 2, "CgthdMxSl", QStringLiteral("3"));
        QVERIFY(Push(*f, 13));
        QVERIFY(Push(*f, 11));  // none in stock: the warehouse goes below 0
        // No quantity was typed for this line. It is expected to carry 3, the quantity of the line
        // above it.
        Type(*f, 3, "CgthdMxJhj", QStringLiteral("1.5"));
        f->txtQtfy->SetValue(4);
        // Only an early date raises the question, and the answer must be waiting when the save
        // asks it.
        if (early) MsgBoxResponder::PushAnswer(vb::vbYes);
        f->btnSave_Click();
        // The early case shows the question as well, so the success message is searched for rather
        // than expected alone.
        QVERIFY2(Boxes().contains(QStringLiteral("成功保存！")), qPrintable(Boxes().join('|')));
        const QVariantList id{f->mdblId};
        RecordsetPtr h = GetRecordSetFromMainDBBound("select * from TCgthd where CgthdId=?", id);
        h->MoveFirst();
        // 4 + 6 + 4.5 + 4 = 18.5. Goods 13 comes in at price 2, which differs from its cost price
        // 10.
        const double zje = 2 * 2 + 3 * 2 + 3 * 1.5 + 4;
        // The number is stored with its outer blanks, as typed.
        QCOMPARE(conv::ToText(h->Value("CgthdNum")), QStringLiteral(" CT-1 "));
        QCOMPARE(conv::ToDouble(h->Value("CgthdGysId")), 301.0);
        QCOMPARE(conv::ToDouble(h->Value("CgthdZje")), zje);
        QCOMPARE(conv::ToDouble(h->Value("CgthdYs")), 0.0);
        QCOMPARE(conv::ToDouble(h->Value("CgthdQs")), zje);
        QCOMPARE(Num("select CgthdMxIndex from TCgthdMx where CgthdMxCgthdId=? and CgthdMxSpId=11", id), 3.0);
        // The two lines of goods 13 take 2 + 3 from 40.
        QCOMPARE(Stock(13, 1), early ? 40.0 : 35.0);
        QCOMPARE(Stock(11, 1), early ? 0.0 : -3.0);
        QCOMPARE(Num("select SpKc from TSp where SpId=13"), early ? 40.0 : 35.0);
        // Stock value falls by the cost price and not by the return's price: 5 × 10 = 50 off 400.
        // With 35 left at 350, the cost price stays 10.
        QCOMPARE(Num("select SpJe from TSp where SpId=13"), early ? 400.0 : 350.0);
        QCOMPARE(Num("select SpCbj from TSp where SpId=13"), 10.0);
        // No price remembered, though the supplier remembers its receipts' prices.
        QCOMPARE(Num("select count(*) from TGysSp"), 1.0);
        // This is the agreed price from the fixture; a return must neither change it nor add a
        // row.
        QCOMPARE(Num("select GysSpDj from TGysSp"), 1.6);
        QVERIFY(!f->picMx->isEnabled());
        for (QPushButton* b : {f->btnNext, f->btnPrint, f->btnPreview, f->btnFk}) QVERIFY(b->isEnabled());
    }

    // The refund of a return of 500: the dialog's boxes, 600 and 0 refused, 200 written
    // and moved, 收款 then disabled; a return given another supplier elsewhere is refused.
    void refundNow_data() { testsupport::AddEngineRows(); }
    void refundNow()
    {
        FillReturns();
        auto f = Make<frmyw_Cgthd_New>("frmyw_Cgthd_New");
        ChooseAll(*f, 302);
        QVERIFY(Push(*f, 13));
        Type(*f, 1, "CgthdMxSl", QStringLiteral("50"));
        Type(*f, 1, "CgthdMxJhj", QStringLiteral("10"));
        f->btnSave_Click();
        const double id = f->mdblId;
        QVERIFY(id > 0);
        Operator op;
        QStringList seen;
        // The handler is set before the button is clicked because it works the dialog while the
        // dialog is open. The references it takes to id and seen must outlive the click.
        op.act = [&](QDialog& d) {
            auto& js = dynamic_cast<frmyw_Cgthd_Js&>(d);
            QCOMPARE(js.mdblCgthdId, id);
            QCOMPARE(js.mlngGysId, 302L);
            QCOMPARE(js.mdblYs, 500.0);
            seen << js.windowTitle() << js.findChild<QLabel*>("lblCgthdNum")->text() << js.findChild<QLabel*>("lblGys")->text()
                 << js.tabMain->tabText(1);
            auto v = [&](const char* n) { return conv::NumText(js.findChild<NumberBox*>(n)->Value()); };
            // Owed, received now and still open: the dialog proposes the whole 500, which leaves
            // 0.
            seen << v("txtYs") + "/" + v("txtXj") + "/" + v("txtSq");
            // 600 is more than the 500 owed and 0 refunds nothing. Both get the same message, and
            // the dialog stays open for another try.
            for (double amount : {600.0, 0.0}) {
                js.txtXj->SetValue(amount);
                MsgBoxResponder::Clear();
                js.btnSave_Click();
                QVERIFY(!js.mblnSaveSuccess);
                QCOMPARE(Boxes(), QStringList{DocFaultMessage({kPayNowAmountFault})});
            }
            js.txtXj->SetValue(200);
            // 500 − 200 leaves 300, shown before anything is saved.
            seen << v("txtSq");
            js.btnSave_Click();
            QVERIFY(js.mblnSaveSuccess);
            js.btnExit_Click();
        };
        f->btnFk_Click();
        QCOMPARE(seen, (QStringList{"新增《采购退货结算单》   " + f->txtNum->Text(), f->txtNum->Text(), "乙供应商", "结算收款(&5)",
                                    "500/500/0", "300"}));
        // One refund per visit to the form: the button goes off although 300 is still owed.
        QVERIFY(!f->btnFk->isEnabled());
        QCOMPARE(Num("select CgthjsdGysId from TCgthjsd"), 302.0);
        QCOMPARE(Num("select CgthjsdJls from TCgthjsd"), 1.0);
        QCOMPARE(Num("select CgthjsdBcjshj from TCgthjsd"), 200.0);
        QCOMPARE(Num("select CgthjsdMxJsje from TCgthjsdMx where CgthjsdMxCgthdId=?", {id}), 200.0);
        QCOMPARE(Num("select CgthjsdMxIndex from TCgthjsdMx"), 1.0);
        QCOMPARE(Num("select CgthdYs from TCgthd where CgthdId=?", {id}), 200.0);
        QCOMPARE(Num("select CgthdQs from TCgthd where CgthdId=?", {id}), 300.0);
        // The proposal: the workstation and its next sequence.
        plngPcNum = 3;
        {
            MainTransaction t;
            // The numbers W3-0 to W3-3 do not have the form of a proposal, yet the next sequence
            // is expected to be 5, so it is not read from the number text.
            for (int i = 0; i < 4; ++i) TCgthjsd_Addnew(QStringLiteral("W3-%1").arg(i), 1, 302, Day(3), 1, QString(), 1, 1);
            QVERIFY(t.Commit());
        }
        QCOMPARE(ProposedPayNowNum(*CgthdFormRow().payNow, 3), QStringLiteral("CGTHJS-3-5"));
        // cleanup does not restore this global, so it is put back here.
        plngPcNum = 1;
        // Given supplier 301 elsewhere after the save: the refund for 302 writes nothing.
        Exec("update TCgthd set CgthdGysId=301 where CgthdId=?", {id});
        DocPayNowDraft d;
        d.num = QStringLiteral("CGTHJS-X");
        d.wayId = 1;
        d.ywyId = 1;
        d.date = Day(4);
        d.docId = id;
        d.partnerId = 302;
        d.amount = 100;
        const DocSaveOutcome out = SaveSettlement(testsupport::Found(FindDocKind(QString::fromLatin1(CgthdFormRow().payNow->settlementCode)), QString::fromLatin1(CgthdFormRow().payNow->settlementCode)), OneLineSettlement(d));
        QVERIFY(!out.saved);
        QCOMPARE(out.refusal.kind, DocRefusalKind::ChangedElsewhere);
        QCOMPARE(out.refusal.text, kDocChangedElsewhere);
        // The refusal leaves no header behind, and the owed 300 is untouched.
        QCOMPARE(Num("select count(*) from TCgthjsd where CgthjsdNum='CGTHJS-X'"), 0.0);
        QCOMPARE(Num("select CgthdQs from TCgthd where CgthdId=?", {id}), 300.0);
        // The same draft passes with the supplier corrected, which shows that nothing else stood
        // in the way: 300 − 100 = 200.
        d.partnerId = 301;
        QVERIFY(SaveSettlement(testsupport::Found(FindDocKind(QString::fromLatin1(CgthdFormRow().payNow->settlementCode)), QString::fromLatin1(CgthdFormRow().payNow->settlementCode)), OneLineSettlement(d)).saved);
        QCOMPARE(Num("select CgthdQs from TCgthd where CgthdId=?", {id}), 200.0);
    }

    // The list: nothing until asked, the supplier and goods criteria, the total, a row
    // reloaded after an edit; the delete refused while settled, else giving the stock
    // back into the stored warehouse.
    void listAndDelete_data() { testsupport::AddEngineRows(); }
    void listAndDelete()
    {
        FillReturns();
        // 5 × 10 + 2 × 3 = 56. With 8 for T-2 and 9 for T-3 the list totals 73, and supplier 301
        // alone 65.
        const double a = SaveReturn("T-1", 301, 1, Day(2), {{13, 5, 10}, {11, 2, 3}});
        const double b = SaveReturn("T-2", 302, 1, Day(5), {{12, 4, 2}});
        SaveReturn("T-3", 301, 2, Day(8), {{12, 1, 9}});
        Settle(b, 302, 5);
        auto f = Make<frmyw_Cgthd_View>("frmyw_Cgthd_View");
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("浏览《采购退货单》"));
        QCOMPARE(f->grdView->Rows(), f->grdView->FixedRows());
        QCOMPARE(f->grdView->Cols(), 21);
        f->btnQry_Click();
        QCOMPARE(f->txtResultJls->Value(), 3.0);
        QCOMPARE(f->txtResultZjehj->Value(), 56 + 8 + 9.0);
        ComboBox* gys = f->Combo("cboGys");
        gys->SetListIndex(GetCboIndexByItemData(*gys, 301));
        f->btnQry_Click();
        QCOMPARE(f->txtResultJls->Value(), 2.0);
        QCOMPARE(f->txtResultZjehj->Value(), 65.0);
        static_cast<TextBox*>(f->Control("txtSpName"))->SetText(QStringLiteral("芬达"));
        f->btnQry_Click();
        // The criteria add up: the supplier is still 301, and of its two returns only T-1 has a
        // line with these goods.
        QCOMPARE(f->txtResultJls->Value(), 1.0);
        QCOMPARE(f->grdView->TextMatrix(f->grdView->FixedRows(), f->grdView->ColIndex("CgthdNum")), QStringLiteral("T-1"));
        QCOMPARE(f->grdView->TextMatrix(f->grdView->FixedRows(), f->grdView->ColIndex("CgthdShdz")), QString());
        // An edit reloads its row of the open list.
        {
            // The Edit form lives in its own scope and is gone before the list is read. No new
            // query runs, so the 66 (56 + 10) must have come from the reload.
            auto e = EditOf(a);
            e->txtQtfy->SetValue(10);
            MsgBoxResponder::Clear();
            e->btnSave_Click();
            QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        }
        QCOMPARE(f->grdView->TextMatrix(f->grdView->FixedRows(), f->grdView->ColIndex("CgthdZje")), QStringLiteral("66"));
        // Delete: the settled one refused with its count; the other gives its stock back
        // into the warehouse it names, not the one the grid shows.
        f->btnReset_Click();
        f->btnQry_Click();
        // The row is found by its id, so the test does not depend on how the list is sorted.
        f->grdView->SetRow(int(FindGrdRowByColText(*f->grdView, "CgthdId", conv::NumText(b))));
        MsgBoxResponder::Clear();
        f->btnDel_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("不能删除该采购退货单，详细原因如下：\r\n"
                                                     "    该采购退货单已经发生结算业务，在采购退货结算单的 1 处明细数据中用到。")});
        QCOMPARE(Num("select count(*) from TCgthd where CgthdId=?", {b}), 1.0);
        // 40 less the 5 of T-1, which is not deleted yet.
        QCOMPARE(Stock(13, 1), 35.0);
        const int row = int(FindGrdRowByColText(*f->grdView, "CgthdId", conv::NumText(a)));
        f->grdView->SetRow(row);
        f->grdView->SetTextMatrix(row, f->grdView->ColIndex("CgthdCkId"), "2");
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->btnDel_Click();
        QCOMPARE(MsgBoxResponder::Records().front().text, QStringLiteral("确认删除采购退货单“T-1”吗？"));
        QCOMPARE(MsgBoxResponder::Records().front().title, QStringLiteral("请确认"));
        QCOMPARE(Num("select count(*) from TCgthdMx where CgthdMxCgthdId=?", {a}), 0.0);
        // T-1 gives back 5 of goods 13 and 2 of goods 11, both into warehouse 1. Warehouse 2 stays
        // at 0 although the grid was made to show it.
        QCOMPARE(Stock(13, 1), 40.0);
        QCOMPARE(Stock(11, 1), 0.0);
        QCOMPARE(Stock(13, 2), 0.0);
        QCOMPARE(Num("select SpKc from TSp where SpId=13"), 40.0);
        // Before the opening date: the stock stays.
        const double early = SaveReturn("T-0", 301, 1, QDateTime(QDate(2025, 12, 1), QTime(8, 0)), {{13, 5, 10}});
        f->btnQry_Click();
        f->grdView->SetRow(int(FindGrdRowByColText(*f->grdView, "CgthdId", conv::NumText(early))));
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->btnDel_Click();
        QCOMPARE(MsgBoxResponder::Records().front().text,
                 QStringLiteral("该单据的“日期”比期初日期还要早，删除这样的单据不会更新商品库存，确认要删除吗？"));
        QCOMPARE(Num("select count(*) from TCgthd where CgthdId=?", {early}), 0.0);
        // Saving T-0 took nothing out, so deleting it must put nothing back; returning its 5 would
        // give 45.
        QCOMPARE(Stock(13, 1), 40.0);
    }

    // The opening date 2026-01-01 against the date as loaded and as saved: both
    // crossings refused; the stock corrected by the difference (warehouse and quantity).
    void editDates_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("oldAfter");
        QTest::addColumn<bool>("newAfter");
        QTest::addColumn<int>("ck");
        QTest::addColumn<QString>("sl");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<double>("stockA");
        QTest::addColumn<double>("stockB");
        QTest::addColumn<double>("storedSl");
        const QString ok = QStringLiteral("成功保存！");
        const QString leaves = QStringLiteral("本单原来的“日期”晚于期初日期，通过修改后，“日期”早于期初日期，这是不允许的。");
        const QString enters = QStringLiteral("本单原来的“日期”早于期初日期，通过修改后，“日期”晚于期初日期，这是不允许的。");
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e) + QLatin1Char(' ');
            // newRow returns a reference to an object that cannot be copied, and a plain auto
            // return type would try to copy it. Hence the address, which each row below
            // dereferences.
            auto row = [&](const char* name) { return &QTest::newRow(qPrintable(n + QLatin1String(name))); };
            *row("after, after: 5 to 8") << int(e) << true << true << 1 << "8" << ok << 32.0 << 0.0 << 8.0;
            *row("after, after: A to B") << int(e) << true << true << 2 << "5" << ok << 40.0 << -5.0 << 5.0;
            *row("after, after: A to B, 5 to 2") << int(e) << true << true << 2 << "2" << ok << 40.0 << -2.0 << 2.0;
            *row("after to before") << int(e) << true << false << 1 << "8" << leaves << 35.0 << 0.0 << 5.0;
            *row("before to after") << int(e) << false << true << 1 << "8" << enters << 40.0 << 0.0 << 5.0;
            *row("before, before: A to B, 5 to 8") << int(e) << false << false << 2 << "8" << ok << 40.0 << 0.0 << 8.0;
        }
    }
    // Each case starts from a return of 5 out of warehouse 1, which held 40. From 35, a change to
    // 8 gives 32; a move to the second warehouse gives 40 and -5. Refused cases must keep both the
    // stock and the stored 5.
    void editDates()
    {
        QFETCH(bool, oldAfter);
        QFETCH(bool, newAfter);
        QFETCH(int, ck);
        QFETCH(QString, sl);
        QFETCH(QString, boxes);
        QFETCH(double, stockA);
        QFETCH(double, stockB);
        QFETCH(double, storedSl);
        FillReturns();
        const QDateTime after = Day(2), before(QDate(2025, 12, 1), QTime(8, 0));
        const double id = SaveReturn("T-1", 302, 1, oldAfter ? after : before, {{13, 5, 10}});
        auto f = EditOf(id);
        QVERIFY(f);
        f->DateBox("dtpDate")->SetValue(newAfter ? Day(4) : before.addDays(1));
        Choose(*f, "cboCk", ck);
        // 5 is the loaded quantity, so the case that only changes the warehouse leaves the line
        // untouched. Its stock has to move all the same.
        if (sl != QLatin1String("5")) Type(*f, 1, "CgthdMxSl", sl);
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes().join(u'|'), boxes);
        QCOMPARE(Stock(13, 1), stockA);
        QCOMPARE(Stock(13, 2), stockB);
        // The goods' own total must stay the sum of the two warehouses.
        QCOMPARE(Num("select SpKc from TSp where SpId=13"), stockA + stockB);
        QCOMPARE(Num("select CgthdMxSl from TCgthdMx where CgthdMxCgthdId=?", {id}), storedSl);
        // The price is 10 and nothing is refunded, so the owed part equals the new total.
        if (boxes == QLatin1String("成功保存！")) QCOMPARE(Num("select CgthdQs from TCgthd where CgthdId=?", {id}), storedSl * 10);
    }

    // A refunded return keeps its supplier and a total of at least the refund; the
    // owed part follows the new total.
    void settledEdit_data() { testsupport::AddEngineRows(); }
    void settledEdit()
    {
        FillReturns();
        const double id = SaveReturn("T-1", 302, 1, Day(2), {{13, 5, 10}});
        // 30 of the 50 are refunded, which makes 30 the lowest total an edit may reach.
        Settle(id, 302, 30);
        auto f = EditOf(id);
        Choose(*f, "cboGys", 301);
        // 2 × 10 = 20 falls below the refunded 30, so both faults have to appear in one box.
        Type(*f, 1, "CgthdMxSl", QStringLiteral("2"));
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n"
                                                     "    该单据已经发生结算业务，不能更换“供应商”；\r\n"
                                                     "    “总金额”不能小于已经结算的金额；")});
        QCOMPARE(Num("select CgthdGysId from TCgthd where CgthdId=?", {id}), 302.0);
        Choose(*f, "cboGys", 302);
        // 4 × 10 = 40 is less than the original 50 but covers the refund. It leaves 10 owed and
        // takes 4 instead of 5 from stock.
        Type(*f, 1, "CgthdMxSl", QStringLiteral("4"));
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        QCOMPARE(Num("select CgthdYs from TCgthd where CgthdId=?", {id}), 30.0);
        QCOMPARE(Num("select CgthdQs from TCgthd where CgthdId=?", {id}), 10.0);
        QCOMPARE(Stock(13, 1), 36.0);
    }

    void readForm_data() { testsupport::AddEngineRows(); }
    void readForm()
    {
        FillReturns();
        const double id = SaveReturn("T-1", 301, 2, Day(2), {{13, 2, 10}, {11, 1, 3}});
        auto f = Make<frmyw_Cgthd_Read>("frmyw_Cgthd_Read");
        QVERIFY(f);
        QVERIFY(f->SetDocumentId(id));
        QCOMPARE(f->windowTitle(), QStringLiteral("回顾《采购退货单》"));
        QCOMPARE(f->Box("txtGys")->Text(), QStringLiteral("甲供应商"));
        QCOMPARE(f->Box("txtCk")->Text(), QStringLiteral("二号仓库"));
        // Exactly the two stored lines: the Read form has no blank row at the foot.
        QCOMPARE(f->grdMx->Rows(), f->grdMx->FixedRows() + 2);
        QCOMPARE(f->txtZje->Value(), 23.0);
    }

    void render()
    {
        // Not a data-driven test, so the engine is named here and the rows are filled without
        // FillReturns. The choices and the opening date are therefore set again by hand.
        testsupport::SqliteOnly("the pictures show the windows, which look the same on either engine");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        FillFixtureRows();
        Exec("insert into TZffs (ZffsId, ZffsName) values (1,'现金支付')");
        for (const char* k : {"cboCgthdCk", "cboCgthdYhfs", "cboCgthdJsfs", "cboCgthdYwy", "cboCgthjsdZffs", "cboCgthjsdYwy"})
            SaveMrzszIndex(QString::fromLatin1(k), 1);
        pdatSzqcDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        // This receipt gives goods 11 the price 1.75 on the New form below.
        SaveDoc(CgjhdFormRow(), "CGJHD-1-1", 301, 1, Day(1), {{11, 48, 1.75}});
        const double a = SaveReturn("CGTHD-1-1", 301, 1, Day(2), {{11, 24, 1.75}, {13, 6, 9.5}});
        SaveReturn("CGTHD-1-2", 302, 2, Day(5), {{12, 12, 1.7}});
        auto f = Make<frmyw_Cgthd_New>("frmyw_Cgthd_New");
        f->resize(1100, 620);
        ChooseAll(*f, 301);
        f->TextBoxOf("txtBz")->SetText(QStringLiteral("破损退回"));
        QVERIFY(Push(*f, 11));
        Type(*f, 1, "CgthdMxSl", QStringLiteral("24"));
        QVERIFY(Push(*f, 13));
        Type(*f, 2, "CgthdMxSl", QStringLiteral("6"));
        f->show();
        // The pending events let the window lay itself out and paint before its picture is taken.
        QCoreApplication::processEvents();
        QVERIFY(f->grab().save(QCoreApplication::applicationDirPath() + "/cgthd_new.png"));
        // The picture shows the unsaved form. The save comes next because the refund button needs
        // a saved return.
        f->btnSave_Click();
        Operator op;
        QImage dialogPicture;
        op.act = [&](QDialog& d) {
            auto& js = dynamic_cast<frmyw_Cgthd_Js&>(d);
            js.tabMain->setCurrentIndex(1);
            js.txtXj->SetValue(40);
            d.show();
            // The picture has to be taken inside the handler, while the dialog exists, and is kept
            // outside it as an image.
            dialogPicture = d.grab().toImage();
        };
        f->btnFk_Click();
        // The image stays null if the dialog never opened, so this also checks that the click
        // reached it.
        QVERIFY(!dialogPicture.isNull());
        QVERIFY(dialogPicture.save(QCoreApplication::applicationDirPath() + "/cgthd_refund.png"));
        auto v = Make<frmyw_Cgthd_View>("frmyw_Cgthd_View");
        v->resize(1240, 720);
        v->btnQry_Click();
        v->show();
        QCoreApplication::processEvents();
        QVERIFY(v->grab().save(QCoreApplication::applicationDirPath() + "/cgthd_list.png"));
        auto r = Make<frmyw_Cgthd_Read>("frmyw_Cgthd_Read");
        QVERIFY(r->SetDocumentId(a));
        r->resize(1100, 620);
        r->show();
        QCoreApplication::processEvents();
        QVERIFY(r->grab().save(QCoreApplication::applicationDirPath() + "/cgthd_read.png"));
    }
};

// The test class is declared in a .cpp file, so its generated moc code has to be included below,
// after the class.
TVRN_TEST_MAIN(TestCgthd)
#include "tst_cgthd.moc"
