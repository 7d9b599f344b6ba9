// The wholesale return: each line priced from the customer's last wholesale sale of the
// goods; the save (stock back into one warehouse, the whole total owed to the
// customer, no remembered price); paying the customer at once; the list's delete
// refused while settled, else taking the stock off the stored warehouse; the windows as
// pictures.
#include "cgjhdfixture.h"
#include "data/deletecheckrules.h"
#include "data/roundnum.h"
#include "documents/engine/docsave.h"
#include "documents/pfthd/pfthd_forms.h"
#include "documents/pfthd/frmyw_Pfthd_Js.h"
#include "documents/pfthd/pfthd_row.h"
#include "documents/pfxsd/pfxsd_row.h"
#include "forms/rptform.h"
#include "platform/bands.h"
#include "platform/formregistry.h"
#include "shell/frmxt_MDI.h"
#include "forms/readopeners.h"
#include "grids/gridfw.h"
#include "platform/conv.h"
#include "platform/recordset.h"
#include "records/doc_writers_settlements.h"
#include "rules/money.h"
#include "rules/prices.h"
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>

using namespace cgjhdfx;

namespace {
// One line of goods for SaveDoc: goods id, quantity and unit price. The amount is not given but
// worked out as sl times pfj, so {13, 4, 10} stands for 4 pieces worth 40.
struct Line {
    long sp;
    double sl;
    double pfj;
};

// Saves a wholesale sale ("Pfxsd") or return ("Pfthd") as its New form does; its id.
double SaveDoc(const DocFormRow& row, const QString& num, long kh, long ck, const QDateTime& date, const std::vector<Line>& lines)
{
    // The keys are plain names here. The header needs pdatSzqcDate set beforehand, because the
    // date is compared with it at the save below.
    DocDraft d;
    d.header = {{"Num", num}, {"Shdz", QString()}, {"KhId", qlonglong(kh)}, {"CkId", qlonglong(ck)}, {"YhfsId", qlonglong(1)},
                {"JsfsId", qlonglong(1)}, {"Date", date}, {"Jsqx", date.addDays(30)}, {"Ywyid", qlonglong(1)}, {"Bz", QString()},
                {"Jsbz", QString()}};
    // The stem is put before the names of the price, quantity and amount cells, which is how one
    // function serves both kinds of document; SpId alone goes without it.
    const QString s = row.Kind().LineStem();
    double slh = 0, jeh = 0;
    for (const Line& l : lines) {
        DocDraftLine dl;
        // Each amount is rounded by itself and the running total again after each addition, so the
        // header total is the sum of the rounded lines. Lines of 5, 2 and 3 pieces at 2 give 10 +
        // 4 + 6 = 20.
        const double je = RoundNum(l.sl * l.pfj);
        // Cbj is fixed at 1, so Cb equals the quantity, and the header's Cbhj below can simply
        // take the quantity total.
        dl.cells = {{"SpId", conv::NumText(double(l.sp))}, {s + "Pfj", conv::NumText(l.pfj)}, {s + "Sl", conv::NumText(l.sl)},
                    {s + "Je", conv::NumText(je)}, {s + "Cbj", "1"}, {s + "Cb", conv::NumText(l.sl)}, {s + "Lr", "0"}};
        slh += l.sl;
        jeh = RoundNum(jeh + je);
        d.lines.push_back(dl);
    }
    // The totals can go in only after the loop. Qtfy is 0, which is why Zje is the same figure as
    // Jeh.
    d.header.insert("Jls", qlonglong(lines.size()));
    d.header.insert("Slh", slh);
    d.header.insert("Jeh", jeh);
    d.header.insert("Qtfy", 0.0);
    d.header.insert("Zje", jeh);
    d.header.insert("Cbhj", slh);
    d.header.insert("Lrhj", 0.0);
    d.header.insert("Zlr", 0.0);
    // The last argument is true from the opening date on and false before it. A return dated
    // 2023-12-01 against an opening of 2024-01-01 passes false, and editCases relies on such a
    // return bringing in no stock.
    const DocSaveOutcome out = SaveNewDocument(row, d, !(date < pdatSzqcDate));
    // The QFAIL and QVERIFY macros contain a bare return, which does not compile in a function
    // giving a double, so the failure is recorded by the plain call and the function carries on to
    // its own return.
    if (!out.saved) QTest::qFail("document not saved", __FILE__, __LINE__);
    return out.id;
}

// Common start of the tests that run on both engines: sales data first, then the settings, the
// opening date and the delete rules. It returns void because QVERIFY needs that.
void FillReturns()
{
    FillSales();
    // Index 1 is stored for the combos of both the return form and its payment window; the payment
    // steps in these tests choose nothing in cboPfthjsdZffs or cboPfthjsdYwy themselves.
    for (const char* k : {"cboPfthdCk", "cboPfthdYhfs", "cboPfthdJsfs", "cboPfthdYwy", "cboPfthjsdZffs", "cboPfthjsdYwy"})
        SaveMrzszIndex(QString::fromLatin1(k), 1);
    // Midnight of New Year's Day lies before the dates made by On(), which are at nine o'clock in
    // 2024, so documents dated with On() count as after the opening.
    pdatSzqcDate = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    QVERIFY(RefreshTCheckBeforeDel());
    // Leaves the message list empty, so a test's first look at Boxes() shows just what it caused
    // itself.
    MsgBoxResponder::Clear();
}

// Fills the grid's last row, the blank one kept below the lines. On an empty form that is row 1;
// on an edited return with three lines Rows() is 5 and the goods land in row 4. False means the
// goods were not taken.
bool Push(DocNewForm& f, long spId) { return static_cast<SpLineTarget&>(f).InitRowById(spId, f.grdMx->Rows() - 1); }

// Only the customer varies between callers; the other four combos get id 1, so the stock of these
// returns goes into warehouse 1.
void ChooseReturn(DocNewForm& f, int kh)
{
    Choose(f, "cboKh", kh);
    Choose(f, "cboCk", 1);
    Choose(f, "cboYhfs", 1);
    Choose(f, "cboJsfs", 1);
    Choose(f, "cboYwy", 1);
}

QDateTime On(int m, int d) { return QDateTime(QDate(2024, m, d), QTime(9, 0)); }

// Every stock row that holds something, as "goods@warehouse=quantity", in order.
QStringList StockRows()
{
    // Rows with quantity 0 are left out, so a warehouse that was emptied and one that never held
    // the goods look the same. A failed query gives an empty list, which cannot match the
    // non-empty lists expected by editCases.
    QStringList out;
    RecordsetPtr rs = GetRecordSetFromMainDB("select SpkcSpId, SpkcCkId, SpkcSl from TSpkc where SpkcSl<>0 order by SpkcSpId, SpkcCkId");
    if (rs && rs->RecordCount() > 0)
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            out << QStringLiteral("%1@%2=%3").arg(rs->Fields(0).Lng()).arg(rs->Fields(1).Lng()).arg(conv::NumText(rs->Fields(2).Dbl()));
    return out;
}

// The stored lines of a return as "goods:quantity@index", in index order.
QStringList StoredLines(double id)
{
    // The index is part of the text so that a test sees the renumbering too: with the middle of
    // three lines removed, the third comes back as "13:3@2".
    QStringList out;
    RecordsetPtr rs = GetRecordSetFromMainDBBound(
        "select PfthdMxSpId, PfthdMxSl, PfthdMxIndex from TPfthdMx where PfthdMxPfthdId=? order by PfthdMxIndex", {id});
    if (rs && rs->RecordCount() > 0)
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            out << QStringLiteral("%1:%2@%3").arg(rs->Fields(0).Lng()).arg(conv::NumText(rs->Fields(1).Dbl())).arg(rs->Fields(2).Lng());
    return out;
}

// Builds the one box that a refused save shows: the heading, then each fault on a line of its own
// after four spaces. The texts must match the program's to the character, since the boxes are
// compared whole.
QString SaveFaults(const QStringList& faults)
{
    QString s = QStringLiteral("由于以下原因，未能成功保存，请修正后重试：");
    for (const QString& f : faults) s += QStringLiteral("\r\n    ") + f;
    return s;
}

// The frame's windows holding a form of that name.
QList<QWidget*> FramedForms(frmxt_MDI& frame, const QString& name)
{
    // Gives the inner forms, not the subwindows around them, so a caller can cast the result to
    // the form's class. Subwindows without a widget are skipped before their name is read.
    QList<QWidget*> out;
    for (QMdiSubWindow* w : frame.MdiArea()->subWindowList())
        if (w->widget() && w->widget()->objectName().compare(name, Qt::CaseInsensitive) == 0) out << w->widget();
    return out;
}

// The statement a New form's 客户欠款查询 opens, standing in for the report: it keeps
// the customer it was handed.
class FakeStatement : public QWidget, public RptForm {
public:
    // Static because the form registry creates the window and the test holds no pointer to it. It
    // also survives from one data row to the next, so the test sets it back to 0 before the click
    // that counts.
    static inline long handed = 0;
    // FramedForms finds the window by this object name, which is the same text as the key it is
    // registered under.
    FakeStatement() { setObjectName(QStringLiteral("frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd")); }
    void Ready() override {}
    void btnQry_Click() override {}
    void Init4Context(long lngKhId) override { handed = lngKhId; }
};
} // namespace

// QTest runs init and cleanup around each data row, so a row starts in a program folder of its own
// and cannot lean on documents saved by an earlier one. A slot ending in _data supplies the rows
// for the slot of the same name.
class TestPfthd : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init() { m_folder = std::make_unique<testsupport::ProgramFolder>(); }
    void cleanup()
    {
        // These settings belong to the whole process and not to the folder, so they would reach
        // the next test. Emptying the modal runner also keeps a dialog handler from outliving the
        // locals it captures.
        SetModalRunner({});
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
        m_folder.reset();
    }

    // Goods 11: sales to 402 at 9.0 (2024-01-10) and 8.5 (2024-02-10) give 8.5; no
    // customer, or one without sales, the goods' wholesale price 2.3 (customer 401's
    // agreed price 2.2 plays no part); on one date the newer sale.
    void lastSalePrice_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("kh");
        QTest::addColumn<bool>("tie");
        QTest::addColumn<double>("price");
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e) + QLatin1Char(' ');
            QTest::newRow(qPrintable(n + "January 9.0, February 8.5")) << int(e) << 402 << false << 8.5;
            QTest::newRow(qPrintable(n + "one date: the newer sale")) << int(e) << 402 << true << 7.0;
            // A customer of -1 means that none is chosen: the test then leaves the combo alone and
            // does not ask GetLastPfjOfKh.
            QTest::newRow(qPrintable(n + "no customer")) << int(e) << -1 << false << 2.3;
            QTest::newRow(qPrintable(n + "a customer without sales")) << int(e) << 401 << false << 2.3;
        }
    }
    void lastSalePrice()
    {
        QFETCH(int, kh);
        QFETCH(bool, tie);
        QFETCH(double, price);
        FillReturns();
        if (tie) {
            // Both sales carry the same day and hour, so the date cannot decide. The one saved
            // last, at 7.0, has to win, although it is the cheaper one.
            SaveDoc(PfxsdFormRow(), "S-1", 402, 1, On(2, 10), {{11, 1, 7.5}});
            SaveDoc(PfxsdFormRow(), "S-2", 402, 1, On(2, 10), {{11, 1, 7.0}});
        } else {
            // The February sale is saved first on purpose. A lookup that went by the order of
            // saving would find January's 9.0; the expected 8.5 shows that the date comes before
            // that order.
            SaveDoc(PfxsdFormRow(), "S-2", 402, 1, On(2, 10), {{11, 1, 8.5}});
            SaveDoc(PfxsdFormRow(), "S-1", 402, 1, On(1, 10), {{11, 1, 9.0}});
        }
        auto f = Make<frmyw_Pfthd_New>("frmyw_Pfthd_New");
        QVERIFY(f);
        // The customer has to be chosen before the goods are pushed in, because the row gets its
        // price at that moment.
        if (kh > 0) Choose(*f, "cboKh", kh);
        QVERIFY(Push(*f, 11));
        QCOMPARE(Cell(*f, 1, "PfthdMxPfj"), conv::NumText(price));
        // The function is asked directly as well. For customer 401, who has no sales, it must
        // itself fall back to 2.3 and not leave that to the form.
        if (kh > 0) QCOMPARE(GetLastPfjOfKh(11, kh), price);
    }

    // The save: stock back into warehouse 1, nothing paid and the whole total owed, no
    // price remembered for the customer who remembers prices; 付款 then pays 200 of 500.
    void saveAndPay_data() { testsupport::AddEngineRows(); }
    void saveAndPay()
    {
        FillReturns();
        auto f = Make<frmyw_Pfthd_New>("frmyw_Pfthd_New");
        QCOMPARE(f->windowTitle(), QStringLiteral("新增《批发退货单》"));
        QCOMPARE(f->btnFk->text(), QStringLiteral("付款(&M)"));
        ChooseReturn(*f, 401);
        // A date after the opening, without which the return would not touch the stock checked
        // below.
        f->DateBox("dtpDate")->SetValue(On(3, 1));
        QVERIFY(Push(*f, 13));
        Type(*f, 1, "PfthdMxSl", QStringLiteral("50"));
        Type(*f, 1, "PfthdMxPfj", QStringLiteral("10"));
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        const double id = f->mdblId;
        // Goods 13 start with 40 in warehouse 1, and 40 + 50 = 90. The total kept with the goods
        // has to move along with the warehouse row.
        QCOMPARE(Stock(13, 1), 90.0);
        QCOMPARE(Num("select SpKc from TSp where SpId=13"), 90.0);
        QCOMPARE(Num("select PfthdYf from TPfthd where PfthdId=?", {id}), 0.0);
        // 50 pieces at 10 make 500, all of it owed because a save by itself pays nothing.
        QCOMPARE(Num("select PfthdQf from TPfthd where PfthdId=?", {id}), 500.0);
        QCOMPARE(Num("select count(*) from TKhSp"), 1.0);
        Operator op;
        QStringList seen;
        // Must be set before btnFk_Click, as it runs while the payment window is open inside that
        // click. A failing check in here leaves only the lambda, and seen then stays too short for
        // the comparison after the click.
        op.act = [&](QDialog& d) {
            // Casting to a reference throws if some other dialog opens, so a wrong window cannot
            // pass unnoticed.
            auto& js = dynamic_cast<frmyw_Pfthd_Js&>(d);
            QCOMPARE(js.mlngKhId, 401L);
            seen << js.windowTitle() << js.txtNum->Text().left(9) << js.tabMain->tabText(1);
            auto v = [&](const char* n) { return conv::NumText(js.findChild<NumberBox*>(n)->Value()); };
            // 600 is more than the 500 owed, so this save has to be refused and the window has to
            // stay usable for the second try.
            js.txtXj->SetValue(600);
            MsgBoxResponder::Clear();
            js.btnSave_Click();
            QVERIFY(!js.mblnSaveSuccess);
            js.txtXj->SetValue(200);
            // Read before the save: 500 to pay, and 500 - 200 = 300 left over.
            seen << v("txtYf") + "/" + v("txtSq");
            js.btnSave_Click();
            QVERIFY(js.mblnSaveSuccess);
            js.btnExit_Click();
        };
        f->btnFk_Click();
        QCOMPARE(seen, (QStringList{"新增《批发退货结算单》   " + f->txtNum->Text(), "PFTHJS-1-", "结算付款(&5)", "500/300"}));
        // The button is off after one payment even though 300 is still owed.
        QVERIFY(!f->btnFk->isEnabled());
        QCOMPARE(Num("select PfthjsdKhId from TPfthjsd"), 401.0);
        QCOMPARE(Num("select PfthjsdMxJsje from TPfthjsdMx where PfthjsdMxPfthdId=?", {id}), 200.0);
        // Paid and owed are both stored with the return and must keep adding up to its total: 200
        // + 300 = 500.
        QCOMPARE(Num("select PfthdYf from TPfthd where PfthdId=?", {id}), 200.0);
        QCOMPARE(Num("select PfthdQf from TPfthd where PfthdId=?", {id}), 300.0);
        // Settled: the list refuses the delete; an unsettled one takes its stock off the
        // warehouse it names.
        const double other = SaveDoc(PfthdFormRow(), "T-2", 402, 2, On(3, 2), {{13, 4, 10}});
        QCOMPARE(Stock(13, 2), 4.0);
        auto v = Make<frmyw_Pfthd_View>("frmyw_Pfthd_View");
        QCOMPARE(v->windowTitle(), QStringLiteral("浏览《批发退货单》"));
        v->btnQry_Click();
        QCOMPARE(v->txtResultJls->Value(), 2.0);
        // The row is looked up by the document's id, so the test does not depend on how the list
        // is sorted.
        v->grdView->SetRow(int(FindGrdRowByColText(*v->grdView, "PfthdId", conv::NumText(id))));
        MsgBoxResponder::Clear();
        v->btnDel_Click();
        // The refusal is the only box: no question is asked first. The 1 in it counts settlement
        // lines, not money.
        QCOMPARE(Boxes(), QStringList{QStringLiteral("不能删除该批发退货单，详细原因如下：\r\n"
                                                     "    该批发退货单已经发生结算业务，在批发退货结算单的 1 处明细数据中用到。")});
        v->grdView->SetRow(int(FindGrdRowByColText(*v->grdView, "PfthdId", conv::NumText(other))));
        MsgBoxResponder::Clear();
        // The answer has to be waiting before the click, since the question is put and answered
        // inside btnDel_Click.
        MsgBoxResponder::PushAnswer(vb::vbYes);
        v->btnDel_Click();
        QCOMPARE(MsgBoxResponder::Records().front().text, QStringLiteral("确认删除批发退货单“T-2”吗？"));
        QCOMPARE(Stock(13, 2), 0.0);
        QCOMPARE(Num("select count(*) from TPfthd"), 1.0);
        // An edit of the paid return: 40 back instead of 50, the rest owed.
        auto e = Make<frmyw_Pfthd_Edit>("frmyw_Pfthd_Edit");
        QVERIFY(e->SetDocumentId(id));
        QVERIFY(e->btnOtherFunc->isHidden());
        // 40 pieces at 10 make 400, less the 200 already paid leaves 200 owed. The stock gives up
        // the old 50 and takes the new 40: 90 - 50 + 40 = 80.
        Type(*e, 1, "PfthdMxSl", QStringLiteral("40"));
        MsgBoxResponder::Clear();
        e->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        QCOMPARE(Stock(13, 1), 80.0);
        QCOMPARE(Num("select PfthdQf from TPfthd where PfthdId=?", {id}), 200.0);
    }

    // The edit of a stored return, one change each, against the return T-1 of March 1st
    // in warehouse 1 (可乐 11 × 5, 雪碧 12 × 2, 芬达 13 × 3, goods 13 holding 40 before)
    // or T-0, dated before the opening and so without stock: the boxes, the stock rows
    // and T-1's stored lines after the save.  Warehouse 2 holds 美年达 14 × 1 throughout.
    void editCases_data()
    {
        QTest::addColumn<int>("engine");
        // The change is both the row's name and the switch the test body compares with. A text
        // changed here alone would match no branch there, and the return would be saved unaltered.
        // The beginnings "settled" and "before" carry meaning as well.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("stock");
        QTest::addColumn<QStringList>("lines");
        const QStringList saved{QStringLiteral("成功保存！")};
        // Goods 13 show 43 because the 3 returned pieces lie on top of the 40 already there.
        // Refused saves must leave exactly this stock and the lines below.
        const QStringList before{"11@1=5", "12@1=2", "13@1=43", "14@2=1"};
        const QStringList stored{"11:5@1", "12:2@2", "13:3@3"};
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e) + QLatin1Char(' ');
            auto row = [&](const char* change, const QStringList& boxes, const QStringList& stock, const QStringList& lines) {
                QTest::newRow(qPrintable(n + QString::fromUtf8(change))) << int(e) << QString::fromUtf8(change) << boxes << stock << lines;
            };
            // The whole return moves: warehouse 1 loses 5, 2 and 3 pieces and warehouse 2 gains
            // them. The 40 older pieces of goods 13 stay behind.
            row("warehouse only", saved, {"11@2=5", "12@2=2", "13@1=40", "13@2=3", "14@2=1"}, stored);
            row("quantity 5 to 8", saved, {"11@1=8", "12@1=2", "13@1=43", "14@2=1"}, {"11:8@1", "12:2@2", "13:3@3"});
            // The old quantity leaves the old warehouse and the new one enters the new: 5 off
            // warehouse 1, 8 into warehouse 2. Mixing the two would leave a remainder of 3
            // somewhere.
            row("warehouse and quantity", saved, {"11@2=8", "12@2=2", "13@1=40", "13@2=3", "14@2=1"}, {"11:8@1", "12:2@2", "13:3@3"});
            row("line added", saved, {"11@1=5", "12@1=2", "13@1=43", "14@1=4", "14@2=1"}, {"11:5@1", "12:2@2", "13:3@3", "14:4@4"});
            // The removed line leaves the warehouse the return had when it was loaded.
            row("line removed, warehouse changed", saved, {"11@2=5", "13@1=40", "13@2=3", "14@2=1"}, {"11:5@1", "13:3@2"});
            // The row keeps its quantity and its place: goods 14 come in with 5 pieces at index 1,
            // and the 5 pieces of goods 11 go out again.
            row("goods replaced", saved, {"12@1=2", "13@1=43", "14@1=5", "14@2=1"}, {"14:5@1", "12:2@2", "13:3@3"});
            row("middle line removed", saved, {"11@1=5", "13@1=43", "14@2=1"}, {"11:5@1", "13:3@2"});
            row("every line removed", {SaveFaults({QStringLiteral("“货物明细列表”中至少要包含一种商品；")})}, before, stored);
            row("another return's number", {SaveFaults({QStringLiteral("“单号”已经被占用；")})}, before, stored);
            // No branch of the test body answers to this text, so the return is saved as loaded.
            // The check for a number in use must not trip over the return's own row.
            row("own number kept", saved, before, stored);
            row("quantity 0 on the third line", {SaveFaults({QStringLiteral("商品数量要求大于0,但是第3行商品“芬达”的数量不符合要求；")})}, before, stored);
            // The opening moment itself is neither before nor after, so it is refused as an
            // ordinary fault. The two crossings below are refused with a box of their own, without
            // the usual heading.
            row("date on the opening",
                {SaveFaults({QStringLiteral("“日期”不能和期初日期相同，要求日期要么大于期初日期，要么小于期初日期；")})}, before, stored);
            row("after to before", {QStringLiteral("本单原来的“日期”晚于期初日期，通过修改后，“日期”早于期初日期，这是不允许的。")}, before, stored);
            row("before to after", {QStringLiteral("本单原来的“日期”早于期初日期，通过修改后，“日期”晚于期初日期，这是不允许的。")}, before, stored);
            // This edits T-0, so warehouse 1 gives up nothing and warehouse 2 gains nothing. The
            // lines compared are still T-1's.
            row("before the opening, warehouse changed", saved, before, stored);
            row("settled, customer changed", {SaveFaults({QStringLiteral("该单据已经发生结算业务，不能更换“客户”；")})}, before, stored);
            row("settled, total below the settled part", {SaveFaults({QStringLiteral("“总金额”不能小于已经结算的金额；")})}, before, stored);
        }
    }
    void editCases()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, stock);
        QFETCH(QStringList, lines);
        FillReturns();
        Goods(14, "690789", "C-1", "美年达", 2, 2);
        const double id = SaveDoc(PfthdFormRow(), "T-1", 402, 1, On(3, 1), {{11, 5, 2}, {12, 2, 2}, {13, 3, 2}});
        // T-9 does two jobs: it puts goods 14 into warehouse 2, which no edit may disturb, and it
        // owns the number that one case tries to take.
        SaveDoc(PfthdFormRow(), "T-9", 402, 2, On(3, 2), {{14, 1, 2}});
        const double early = SaveDoc(PfthdFormRow(), "T-0", 402, 1, QDateTime(QDate(2023, 12, 1), QTime(9, 0)), {{11, 1, 2}});
        if (change.startsWith(QStringLiteral("settled"))) {
            // 10 of T-1's 20 paid back already.
            testsupport::Saved([&] {
                // The settlement is written straight to its tables, without the payment window, so
                // the paid and owed amounts of the return are set by hand below: 10 + 10 = 20.
                const double js = TPfthjsd_Addnew("PFTHJS-1-1", 1, 402, On(3, 3), 1, "", 1, 10);
                return TPfthjsdMx_Addnew(js, id, 10, 1);
            });
            Exec("update TPfthd set PfthdYf=10, PfthdQf=10 where PfthdId=?", {id});
        }
        // Checks the starting point before anything is edited. Goods 11 stand at 5 and not 6,
        // which shows that T-0's single piece never reached the stock.
        QCOMPARE(StockRows(), (QStringList{"11@1=5", "12@1=2", "13@1=43", "14@2=1"}));
        // True for "before to after" and "before the opening, warehouse changed", but not for
        // "after to before", which begins with another word and edits T-1.
        const bool onEarly = change.startsWith(QStringLiteral("before"));
        auto e = Make<frmyw_Pfthd_Edit>("frmyw_Pfthd_Edit");
        QVERIFY(e && e->SetDocumentId(onEarly ? early : id));
        QCOMPARE(e->windowTitle(), QStringLiteral("修改《批发退货单》"));
        // The delete button works on the current row, so the row has to be selected first.
        auto removeRow = [&](int r) {
            e->grdMx->SetRow(r);
            e->btnDel_Click();
        };
        if (change == "warehouse only" || change == "warehouse and quantity" || change == "before the opening, warehouse changed")
            Choose(*e, "cboCk", 2);
        if (change == "quantity 5 to 8" || change == "warehouse and quantity") Type(*e, 1, "PfthdMxSl", "8");
        if (change == "line added") {
            QVERIFY(Push(*e, 14));
            Type(*e, 4, "PfthdMxSl", "4");
        }
        // The line goes while warehouse 1 is still chosen, and the warehouse changes afterwards.
        // Its 2 pieces must come off warehouse 1 and must not turn up in warehouse 2.
        if (change == "line removed, warehouse changed") {
            removeRow(2);
            Choose(*e, "cboCk", 2);
        }
        if (change == "goods replaced") QVERIFY(static_cast<SpLineTarget&>(*e).InitRowById(14, 1));
        if (change == "middle line removed") removeRow(2);
        // Row 1 is removed three times because the remaining lines move up after each removal.
        if (change == "every line removed")
            for (int i = 0; i < 3; ++i) removeRow(1);
        if (change == "another return's number") e->txtNum->SetText("T-9");
        // The 0 and the row's state are written straight into the grid, not typed, so that it is
        // the check at the save that meets them.
        if (change == "quantity 0 on the third line") {
            e->grdMx->SetTextMatrix(3, Col(*e, "PfthdMxSl"), "0");
            e->grdMx->SetTextMatrix(3, Col(*e, "RowState"), "1");
        }
        if (change == "date on the opening") e->DateBox("dtpDate")->SetValue(pdatSzqcDate);
        if (change == "after to before") e->DateBox("dtpDate")->SetValue(QDateTime(QDate(2023, 12, 15), QTime(9, 0)));
        if (change == "before to after") e->DateBox("dtpDate")->SetValue(On(3, 5));
        if (change == "settled, customer changed") Choose(*e, "cboKh", 401);
        // Three single pieces at 2 total 6, which is less than the 10 already settled.
        if (change == "settled, total below the settled part")
            for (int r = 1; r <= 3; ++r) Type(*e, r, "PfthdMxSl", "1");
        MsgBoxResponder::Clear();
        e->btnSave_Click();
        QCOMPARE(Boxes(), boxes);
        QCOMPARE(StockRows(), stock);
        QCOMPARE(StoredLines(id), lines);
        // Saved, the form is locked; print and preview are open to it.
        QCOMPARE(!e->btnSave->isEnabled(), boxes == QStringList{QStringLiteral("成功保存！")});
        QCOMPARE(e->btnPrint->isEnabled(), !e->btnSave->isEnabled());
        if (change == "before the opening, warehouse changed")
            QCOMPARE(Num("select PfthdCkId from TPfthd where PfthdId=?", {early}), 2.0);
        // Goods totals follow the stock rows.
        for (long sp : {11L, 12L, 13L, 14L})
            QCOMPARE(Num("select SpKc from TSp where SpId=?", {qlonglong(sp)}),
                     Num("select coalesce(sum(SpkcSl),0) from TSpkc where SpkcSpId=?", {qlonglong(sp)}));
    }

    // The grids: 17 columns on the New form and 20 on the Edit form, in the order of the
    // design; the Edit grid's price takes typing but has no cell button.
    void grids()
    {
        testsupport::SqliteOnly("the grids' make-up is the same on either engine");
        // This test has no data rows to name an engine, so it selects the database itself. The
        // opening date must also be set before SaveDoc compares with it.
        testsupport::UseMainDatabase(DbEngine::SQLite);
        FillSalesRows();
        pdatSzqcDate = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
        const double id = SaveDoc(PfthdFormRow(), "T-1", 402, 1, On(3, 1), {{11, 5, 2}});
        auto f = Make<frmyw_Pfthd_New>("frmyw_Pfthd_New");
        auto e = Make<frmyw_Pfthd_Edit>("frmyw_Pfthd_Edit");
        QVERIFY(f && e && e->SetDocumentId(id));
        auto keys = [](const VSFlexGrid& g) {
            QStringList out;
            for (int c = 0; c < g.Cols(); ++c) out << g.ColKey(c);
            return out;
        };
        QCOMPARE(keys(*f->grdMx), (QStringList{"Fix", "SpCode", "SpPicture", "SpTm", "SpNum", "SpName", "SpGgxh", "SpJldw", "PfthdMxPfj",
                                               "PfthdMxSl", "PfthdMxJe", "PfthdMxPackageNote", "PfthdMxPackageLeftNote",
                                               "PfthdMxPackageRightNote", "PfthdMxPackage", "SpId", "RowState"}));
        // The three extra columns are PfthdMxSlOld, PfthdMxJeOld and PfthdMxId. The package
        // columns also stand in another order than on the New form, so columns are best addressed
        // by key and not by number.
        QCOMPARE(keys(*e->grdMx), (QStringList{"Fix", "SpCode", "SpPicture", "SpTm", "SpNum", "SpName", "SpGgxh", "SpJldw", "PfthdMxPfj",
                                               "PfthdMxSl", "PfthdMxSlOld", "PfthdMxJe", "PfthdMxJeOld", "PfthdMxPackageNote",
                                               "PfthdMxPackage", "PfthdMxPackageLeftNote", "PfthdMxPackageRightNote", "SpId",
                                               "PfthdMxId", "RowState"}));
        QCOMPARE(e->grdMx->ColWidth(Col(*e, "PfthdMxJeOld")), 1590);
        QCOMPARE(f->grdMx->ColWidth(Col(*f, "SpTm")), 1770);
        QCOMPARE(f->grdMx->ColComboList(Col(*f, "PfthdMxPfj")), QStringLiteral("..."));
        QCOMPARE(e->grdMx->ColComboList(Col(*e, "PfthdMxPfj")), QString());
        QCOMPARE(e->grdMx->ColComboList(Col(*e, "PfthdMxSl")), QStringLiteral("..."));
        QCOMPARE(e->grdMx->ColIndent(Col(*e, "PfthdMxPfj")), 0);
        // The loaded amount is the stored one.
        QCOMPARE(Cell(*e, 1, "PfthdMxJeOld"), QStringLiteral("10"));
        // 5 pieces at 2.5 make 12.5, against the stored 5 × 2 = 10: a typed price recalculates the
        // amount at once.
        Type(*e, 1, "PfthdMxPfj", "2.5");
        QCOMPARE(Cell(*e, 1, "PfthdMxJe"), QStringLiteral("12.5"));
    }

    // 客户欠款查询 on the New form: the statistics right, then a customer, then the
    // statement opened on that customer.
    void statementTool_data() { testsupport::AddEngineRows(); }
    void statementTool()
    {
        FillReturns();
        // Has to be replaced before the tool is clicked. The cast gives the lambda the return type
        // QWidget*, where it would otherwise be FakeStatement*.
        formregistry::Replace("frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd", [] { return static_cast<QWidget*>(new FakeStatement); });
        frmxt_MDI frame;
        frame.show();
        GrantOnly({"Pfthd_New"});
        auto f = Make<frmyw_Pfthd_New>("frmyw_Pfthd_New");
        QVERIFY(f->mnuMain->Bands("bndQuick")->FindTool("tolQuickKhQs"));
        // With a customer already chosen, the missing right is the only thing left that can stop
        // the tool.
        Choose(*f, "cboKh", 402);
        MsgBoxResponder::Clear();
        f->ToolClick("tolQuickKhQs");
        QCOMPARE(Boxes(), QStringList{QStringLiteral("你没有使用该功能的权限；")});
        GrantOnly({"Pfthd_New", "Tjfx"});
        // Index -1 takes the choice away again, so that with the right granted only the missing
        // customer is left to complain about.
        f->Combo("cboKh")->SetListIndex(-1);
        MsgBoxResponder::Clear();
        f->ToolClick("tolQuickKhQs");
        QCOMPARE(Boxes(), QStringList{QStringLiteral("请先指定客户，然后重试。")});
        FakeStatement::handed = 0;
        Choose(*f, "cboKh", 402);
        MsgBoxResponder::Clear();
        f->ToolClick("tolQuickKhQs");
        QVERIFY(Boxes().isEmpty());
        QCOMPARE(FakeStatement::handed, 402L);
        QCOMPARE(FramedForms(frame, "frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd").size(), qsizetype(1));
    }

    // The list's delete of a return paid back by two settlement lines names both.
    void deleteTwiceSettled_data() { testsupport::AddEngineRows(); }
    void deleteTwiceSettled()
    {
        FillReturns();
        const double id = SaveDoc(PfthdFormRow(), "T-1", 402, 1, On(3, 1), {{13, 5, 10}});
        // Two settlements with one line each, for 10 and 20, both pointing at the same return.
        // PfthdYf is not updated here as it is in editCases, so the refusal has to come from the
        // settlement lines.
        testsupport::Saved([&] {
            const double a = TPfthjsd_Addnew("PFTHJS-1-1", 1, 402, On(3, 2), 1, "", 1, 10);
            const double b = TPfthjsd_Addnew("PFTHJS-1-2", 1, 402, On(3, 3), 1, "", 1, 20);
            TPfthjsdMx_Addnew(a, id, 10, 1);
            return TPfthjsdMx_Addnew(b, id, 20, 1);
        });
        auto v = Make<frmyw_Pfthd_View>("frmyw_Pfthd_View");
        v->btnQry_Click();
        v->grdView->SetRow(int(FindGrdRowByColText(*v->grdView, "PfthdId", conv::NumText(id))));
        MsgBoxResponder::Clear();
        v->btnDel_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("不能删除该批发退货单，详细原因如下：\r\n"
                                                     "    该批发退货单已经发生结算业务，在批发退货结算单的 2 处明细数据中用到。")});
        QCOMPARE(Num("select count(*) from TPfthd"), 1.0);
        // 40 + 5 = 45: the refused delete has taken nothing off the warehouse.
        QCOMPARE(Stock(13, 1), 45.0);
    }

    // ShowPfthdRead: its own refusal without the right; with it the Read form, which a
    // second call turns to the other return.
    void showRead_data() { testsupport::AddEngineRows(); }
    void showRead()
    {
        FillReturns();
        const double a = SaveDoc(PfthdFormRow(), "T-1", 402, 1, On(3, 1), {{13, 5, 10}});
        // Another customer and another number than T-1, so that the boxes checked at the end can
        // tell whether the window was really reloaded.
        const double b = SaveDoc(PfthdFormRow(), "T-2", 401, 1, On(3, 2), {{11, 2, 3}});
        frmxt_MDI frame;
        frame.show();
        // The right to create returns does not include the right to look at them.
        GrantOnly({"Pfthd_New"});
        ShowPfthdRead(a);
        QCOMPARE(Boxes(), QStringList{QStringLiteral("你没有回顾批发退货单的权限；")});
        QVERIFY(FramedForms(frame, "frmyw_Pfthd_Read").isEmpty());
        GrantOnly({"Pfthd_Read"});
        MsgBoxResponder::Clear();
        ShowPfthdRead(a);
        ShowPfthdRead(b);
        QVERIFY(Boxes().isEmpty());
        const QList<QWidget*> windows = FramedForms(frame, "frmyw_Pfthd_Read");
        // One window after two calls: the second call reuses the open form, which then has to
        // report the id of the second return.
        QCOMPARE(windows.size(), qsizetype(1));
        auto* r = dynamic_cast<frmyw_Pfthd_Read*>(windows.front());
        QVERIFY(r);
        QCOMPARE(r->DocumentId(), b);
        QCOMPARE(r->Box("txtNum")->Text(), QStringLiteral("T-2"));
        QCOMPARE(r->Box("txtKh")->Text(), QStringLiteral("甲客户"));
    }

    void render()
    {
        testsupport::SqliteOnly("the pictures show the windows, which look the same on either engine");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        FillSalesRows();
        // The same settings as in FillReturns, repeated because this test fills SQLite through
        // FillSalesRows and does not call that function.
        for (const char* k : {"cboPfthdCk", "cboPfthdYhfs", "cboPfthdJsfs", "cboPfthdYwy", "cboPfthjsdZffs", "cboPfthjsdYwy"})
            SaveMrzszIndex(QString::fromLatin1(k), 1);
        pdatSzqcDate = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
        // This sale gives customer 402 a last price for goods 11, so the row pushed in below opens
        // at 2.25 and 24 pieces come to 54.
        SaveDoc(PfxsdFormRow(), "PFXSD-1-1", 402, 1, On(2, 1), {{11, 48, 2.25}});
        SaveDoc(PfthdFormRow(), "PFTHD-1-1", 402, 1, On(2, 2), {{11, 12, 2.25}});
        auto f = Make<frmyw_Pfthd_New>("frmyw_Pfthd_New");
        f->resize(1100, 620);
        ChooseReturn(*f, 402);
        QVERIFY(Push(*f, 11));
        Type(*f, 1, "PfthdMxSl", QStringLiteral("24"));
        QVERIFY(Push(*f, 13));
        f->show();
        // Lets the pending show, layout and paint events run, so that the picture shows the
        // finished window.
        QCoreApplication::processEvents();
        QVERIFY(f->grab().save(QCoreApplication::applicationDirPath() + "/pfthd_new.png"));
        // The return has to be stored before it can be paid, so the save comes ahead of the
        // payment window.
        f->btnSave_Click();
        Operator op;
        // The picture is taken inside the handler, while the dialog is open, and written after the
        // click. If the dialog never appears, the image stays null, its save returns false and the
        // test fails.
        QImage dialogPicture;
        op.act = [&](QDialog& d) {
            auto& js = dynamic_cast<frmyw_Pfthd_Js&>(d);
            js.tabMain->setCurrentIndex(1);
            js.txtXj->SetValue(20);
            d.show();
            dialogPicture = d.grab().toImage();
        };
        f->btnFk_Click();
        QVERIFY(dialogPicture.save(QCoreApplication::applicationDirPath() + "/pfthd_refund.png"));
        auto v = Make<frmyw_Pfthd_View>("frmyw_Pfthd_View");
        v->resize(1240, 720);
        v->btnQry_Click();
        v->show();
        QCoreApplication::processEvents();
        // The pictures land beside the test program. The test checks that they could be written;
        // how they look is left to whoever opens them.
        QVERIFY(v->grab().save(QCoreApplication::applicationDirPath() + "/pfthd_list.png"));
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included at the end
// of this same file, after the class.
TVRN_TEST_MAIN(TestPfthd)
#include "tst_pfthd.moc"
