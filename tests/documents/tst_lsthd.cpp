// The retail return: each line priced from the customer's last retail sale of the goods;
// the payment way's fault in its place; the save puts the stock back and leaves no
// amount owed; the list finds by payment date and deletes without a settlement check.
#include "cgjhdfixture.h"
#include "rules/money_totals.h"
#include "data/deletecheckrules.h"
#include "data/roundnum.h"
#include "documents/engine/docsave.h"
#include "documents/lsthd/lsthd_forms.h"
#include "platform/datetexts.h"
#include "platform/widgets.h"
#include "documents/lsthd/lsthd_row.h"
#include "documents/lsxsd/lsxsd_row.h"
#include "grids/gridfw.h"
#include "platform/conv.h"
#include "rules/prices.h"
#include <QPushButton>

using namespace cgjhdfx;

namespace {
// Saves a retail sale or return of one line as its New form does; its id.
double SaveDoc(const DocFormRow& row, const QString& num, long kh, const QDateTime& date, long sp, double sl, double lsj)
{
    // The kind's stem prefixes the line's cell keys, so this one helper writes lines for a sale
    // row or a return row without naming either's columns.
    const QString s = row.Kind().LineStem();
    const double je = RoundNum(sl * lsj);
    DocDraft d;
    // Paid in full: receivable and received both equal the amount and the change is 0. The unit
    // cost is fixed at 1, so the cost total equals the quantity. Jls must stay 1 while the draft
    // holds a single line.
    d.header = {{"Num", num}, {"Shdz", QString()}, {"KhId", qlonglong(kh)}, {"CkId", qlonglong(1)}, {"YhfsId", qlonglong(1)},
                {"ZffsId", qlonglong(1)}, {"Date", date}, {"Zfrq", date}, {"Ywyid", qlonglong(1)}, {"Bz", QString()},
                {"Jls", qlonglong(1)}, {"Slh", sl}, {"Jeh", je}, {"Qtfy", 0.0}, {"Zje", je}, {"Ys", je}, {"Sd", je}, {"Zl", 0.0},
                {"Cbhj", sl}, {"Lrhj", 0.0}, {"Zlr", 0.0}};
    DocDraftLine dl;
    dl.cells = {{"SpId", conv::NumText(double(sp))}, {s + "Lsj", conv::NumText(lsj)}, {s + "Sl", conv::NumText(sl)},
                {s + "Je", conv::NumText(je)}, {s + "Cbj", "1"}, {s + "Cb", conv::NumText(sl)}, {s + "Lr", "0"}};
    d.lines.push_back(dl);
    // The flag is true from the opening moment on, equality included, so pdatSzqcDate must be set
    // before this call: with an opening of 2024-01-01 00:00, a sale of 10 January gives true.
    const DocSaveOutcome out = SaveNewDocument(row, d, !(date < pdatSzqcDate));
    // qFail records the failure but does not leave the function, so the id is still returned and
    // the calling test runs on.
    if (!out.saved) QTest::qFail("document not saved", __FILE__, __LINE__);
    return out.id;
}

// The year is fixed, so each test has to put its opening before these dates; both tests and the
// picture use 2024-01-01 00:00.
QDateTime On(int m, int d) { return QDateTime(QDate(2024, m, d), QTime(9, 0)); }
// Fills the last row of the grid, which is the blank one: the first push lands in row 1, the next
// in row 2.
bool Push(DocNewForm& f, long spId) { return static_cast<SpLineTarget&>(f).InitRowById(spId, f.grdMx->Rows() - 1); }
} // namespace

// Qt Test runs each private slot as a test, calling init and cleanup around every data row; a slot
// ending in _data only supplies the rows for its namesake.
class TestLsthd : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init() { m_folder = std::make_unique<testsupport::ProgramFolder>(); }
    void cleanup()
    {
        // Qt Test calls cleanup after a failed check too, so a runner left set cannot reach the
        // next test.
        SetModalRunner({});
        m_folder.reset();
    }

    void retailReturn_data() { testsupport::AddEngineRows(); }
    void retailReturn()
    {
        FillSales();
        // The remembered choices have to be stored before the form is made, since it starts on
        // them.
        for (const char* k : {"cboLsthdCk", "cboLsthdYhfs", "cboLsthdYwy"}) SaveMrzszIndex(QString::fromLatin1(k), 1);
        pdatSzqcDate = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
        QVERIFY(RefreshTCheckBeforeDel());
        // The newer sale is stored first on purpose: picking the last one saved would give 3.9,
        // while picking by date gives 3.4.
        SaveDoc(LsxsdFormRow(), "L-2", 402, On(2, 10), 11, 1, 3.4);
        SaveDoc(LsxsdFormRow(), "L-1", 402, On(1, 10), 11, 1, 3.9);
        auto f = Make<frmyw_Lsthd_New>("frmyw_Lsthd_New");
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("新增《零售退货单》"));
        QVERIFY(f->btnFk->isHidden());
        // No customer: the retail price; customer 402: its newest retail sale.
        QVERIFY(Push(*f, 11));
        QCOMPARE(Cell(*f, 1, "LsthdMxLsj"), QStringLiteral("2.8"));
        // Chosen only after row 1 is filled. That row keeps 2.8 and the next takes 3.4, which
        // makes the total of 6.2 checked after the save.
        Choose(*f, "cboKh", 402);
        QVERIFY(Push(*f, 11));
        QCOMPARE(Cell(*f, 2, "LsthdMxLsj"), QStringLiteral("3.4"));
        QCOMPARE(GetLastLsjOfKh(11, 402), 3.4);
        // The payment way's fault after the shipping way's.
        f->Combo("cboZffs")->SetListIndex(-1);
        f->Combo("cboYhfs")->SetListIndex(-1);
        // Boxes() is compared as a whole list, so the records of earlier steps must be dropped
        // before each click.
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n"
                                                     "    请选择“运货方式”；\r\n"
                                                     "    请选择“支付方式”；")});
        Choose(*f, "cboZffs", 1);
        Choose(*f, "cboYhfs", 1);
        // Dated before the opening: its cash would be in no figure, the opening's cash
        // having been taken before it.  Refused before any question of the stock.
        const double cash = GetXj();
        f->DateBox("dtpDate")->SetValue(QDateTime(QDate(2023, 12, 30), QTime(9, 0)));
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n"
                                                     "    “日期”（2023年12月30日09时00分00秒）要求大于期初日期（2024年01月01日00时00分00秒）；")});
        // A refused save must leave neither a header row nor any movement of the cash.
        QCOMPARE(Num("select count(*) from TLsthd"), 0.0);
        QCOMPARE(GetXj(), cash);
        // The document date and the payment date differ by a day, so the stored LsthdZfrq and the
        // list's filter cannot pass by reading the wrong one.
        f->DateBox("dtpDate")->SetValue(On(3, 1));
        f->DateBox("dtpZfrq")->SetValue(On(3, 2));
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        const double id = f->mdblId;
        QCOMPARE(Stock(11, 1), 0.0);  // two sold, two back
        // The refund leaves the till: 2.8 + 3.4 = 6.2. RoundNum removes the binary remainder of
        // the subtraction before the comparison.
        QCOMPARE(GetXj(), RoundNum(cash - 6.2));
        QCOMPARE(Num("select LsthdZje from TLsthd where LsthdId=?", {id}), 6.2);
        QCOMPARE(Num("select count(*) from TLsthd where LsthdId=? and LsthdZfrq=?", {id, On(3, 2)}), 1.0);
        QCOMPARE(Num("select count(*) from TKhSp"), 1.0);
        // The list by payment date; the delete asks and takes the stock off again.
        auto v = Make<frmyw_Lsthd_View>("frmyw_Lsthd_View");
        ComboBox* a = v->Combo("cboZfrqA");
        a->SetListIndex(a->findText(">="));
        // The bound is the very moment stored as the payment date, so >= has to include equality
        // for the return to be found.
        static_cast<DatePicker*>(v->Control("dtpZfrqA"))->SetValue(On(3, 2));
        v->btnQry_Click();
        QCOMPARE(v->txtResultJls->Value(), 1.0);
        // The delete works on the current row, so the row is looked up by id and not by position.
        v->grdView->SetRow(int(FindGrdRowByColText(*v->grdView, "LsthdId", conv::NumText(id))));
        MsgBoxResponder::Clear();
        // The answer is queued before the click, because the question is asked and answered within
        // it.
        MsgBoxResponder::PushAnswer(vb::vbYes);
        v->btnDel_Click();
        QCOMPARE(MsgBoxResponder::Records().front().text, QStringLiteral("确认删除零售退货单“") + f->txtNum->Text() + QStringLiteral("”吗？"));
        QCOMPARE(Num("select count(*) from TLsthd"), 0.0);
        // Only the two sales are left: the return's 2 pieces go out again, 0 - 2 = -2.
        QCOMPARE(Stock(11, 1), -2.0);
    }

    // A counter keeps a walk-in customer as the remembered choice "cboLsthdKh": every
    // new return starts on it.  The Edit form's grid has the stored line's id and the
    // loaded quantity and amount, a price without cell button, and its save ends with
    // "成功保存！".
    void walkInAndEdit_data() { testsupport::AddEngineRows(); }
    void walkInAndEdit()
    {
        FillSales();
        // The payment way is remembered here as well, so the save passes without choosing one on
        // the form.
        for (const char* k : {"cboLsthdCk", "cboLsthdYhfs", "cboLsthdYwy", "cboLsthdZffs"}) SaveMrzszIndex(QString::fromLatin1(k), 1);
        SaveMrzszIndex(QStringLiteral("cboLsthdKh"), 403);
        pdatSzqcDate = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
        auto f = Make<frmyw_Lsthd_New>("frmyw_Lsthd_New");
        QVERIFY(f);
        ComboBox* kh = f->Combo("cboKh");
        QCOMPARE(kh->ItemData(kh->ListIndex()), 403L);
        QCOMPARE(f->grdMx->Cols(), 17);
        QVERIFY(f->grdMx->ColIndex("LsthdMxId") < 0);
        f->DateBox("dtpDate")->SetValue(On(3, 1));
        QVERIFY(Push(*f, 11));
        // 3 at the retail price of 2.8 makes 8.4, the amount the Edit form later holds in
        // LsthdMxJeOld.
        Type(*f, 1, "LsthdMxSl", QStringLiteral("3"));
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        const double id = f->mdblId;
        QCOMPARE(Num("select LsthdKhId from TLsthd where LsthdId=?", {id}), 403.0);
        f->btnNext_Click();
        // Moving on to the next document must bring the remembered customer back, not an empty
        // choice.
        QCOMPARE(kh->ItemData(kh->ListIndex()), 403L);
        auto e = Make<frmyw_Lsthd_Edit>("frmyw_Lsthd_Edit");
        QVERIFY(e && e->SetDocumentId(id));
        QCOMPARE(e->windowTitle(), QStringLiteral("修改《零售退货单》"));
        // The New grid's 17 columns plus the three checked below.
        QCOMPARE(e->grdMx->Cols(), 20);
        for (const char* k : {"LsthdMxSlOld", "LsthdMxJeOld", "LsthdMxId"}) QVERIFY2(e->grdMx->ColIndex(k) >= 0, k);
        QCOMPARE(e->grdMx->ColComboList(Col(*e, "LsthdMxLsj")), QString());
        QCOMPARE(f->grdMx->ColComboList(Col(*f, "LsthdMxLsj")), QStringLiteral("..."));
        QCOMPARE(Cell(*e, 1, "LsthdMxJeOld"), QStringLiteral("8.4"));
        Type(*e, 1, "LsthdMxSl", QStringLiteral("5"));
        MsgBoxResponder::Clear();
        e->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        // The edit books only the difference: 3 came in with the first save and 2 more now. Adding
        // the new quantity without taking off the old one would give 8.
        QCOMPARE(Stock(11, 1), 5.0);
        QCOMPARE(Num("select LsthdJeh from TLsthd where LsthdId=?", {id}), 14.0);

        // The Read form of the edited return: its header as stored, its line, the totals.
        auto r = Make<frmyw_Lsthd_Read>("frmyw_Lsthd_Read");
        QVERIFY(r && r->SetDocumentId(id));
        QCOMPARE(r->windowTitle(), QStringLiteral("回顾《零售退货单》"));
        // Expected texts are read from the database, not written out. The queries on TLsthd have
        // no condition, so they rely on the edited return being the only one stored.
        auto name = [](const char* sql) { return testsupport::Value(sql).toString(); };
        QCOMPARE(r->Box("txtNum")->Text(), name("select LsthdNum from TLsthd"));
        QCOMPARE(r->Box("txtKh")->Text(), name("select KhName from TKh where KhId=403"));
        QCOMPARE(r->Box("txtCk")->Text(), name("select CkName from TCk where CkId=1"));
        QCOMPARE(r->Box("txtZffs")->Text(), name("select ZffsName from TZffs where ZffsId=1"));
        QCOMPARE(r->Box("txtYhfs")->Text(), name("select YhfsName from TYhfs where YhfsId=1"));
        QCOMPARE(r->Box("txtYwy")->Text(), name("select YwyName from TYwy where YwyId=1"));
        QCOMPARE(r->Box("txtDate")->Text(), GetChsDateTimeString(On(3, 1)));
        QVERIFY(r->Box("txtZfrq") && r->Box("txtCzy"));
        // The Read grid has no blank entry row at its end, unlike the New grid, so the rows below
        // the fixed ones are exactly the stored lines.
        QCOMPARE(r->grdMx->Rows() - r->grdMx->FixedRows(), 1);
        QCOMPARE(r->grdMx->TextMatrix(1, r->grdMx->ColIndex(QStringLiteral("SpId"))), QStringLiteral("11"));
        QCOMPARE(r->grdMx->TextMatrix(1, r->grdMx->ColIndex(QStringLiteral("LsthdMxSl"))), QStringLiteral("5"));
        QCOMPARE(r->txtJls->Value(), 1.0);
        QCOMPARE(r->txtSlh->Value(), 5.0);
        QCOMPARE(r->txtJeh->Value(), 14.0);
        QCOMPARE(r->txtZje->Value(), 14.0);
    }

    void render()
    {
        // This slot has no data rows, so it runs once and has to select its database itself before
        // filling it.
        testsupport::SqliteOnly("the picture shows the window, which looks the same on either engine");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        FillSalesRows();
        for (const char* k : {"cboLsthdCk", "cboLsthdYhfs", "cboLsthdYwy", "cboLsthdZffs"}) SaveMrzszIndex(QString::fromLatin1(k), 1);
        pdatSzqcDate = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
        SaveDoc(LsxsdFormRow(), "LSXSD-1-1", 402, On(2, 10), 11, 6, 3.4);
        auto f = Make<frmyw_Lsthd_New>("frmyw_Lsthd_New");
        f->resize(1100, 620);
        Choose(*f, "cboKh", 402);
        QVERIFY(Push(*f, 11));
        Type(*f, 1, "LsthdMxSl", QStringLiteral("2"));
        QVERIFY(Push(*f, 13));
        f->show();
        // Lets the pending layout and paint events run, so that the grab shows the finished
        // window.
        QCoreApplication::processEvents();
        // Checks only that the picture could be written beside the test program; its content is
        // compared with nothing.
        QVERIFY(f->grab().save(QCoreApplication::applicationDirPath() + "/lsthd_new.png"));
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its moc file must be included after it or the
// link fails.
TVRN_TEST_MAIN(TestLsthd)
#include "tst_lsthd.moc"
