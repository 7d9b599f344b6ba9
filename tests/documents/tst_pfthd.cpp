// The wholesale return: each line priced from the customer's last wholesale sale of the
// goods; the save (stock back into one warehouse, the whole total owed to the
// customer, no remembered price); paying the customer at once; the list's delete
// refused while settled, else taking the stock off the stored warehouse; the windows as
// pictures.
#include "cgjhdfixture.h"
#include "data/deletecheckrules.h"
#include "data/roundnum.h"
#include "documents/engine/docsave.h"
#include "documents/pfthd/frmyw_Pfthd_Edit.h"
#include "documents/pfthd/frmyw_Pfthd_Js.h"
#include "documents/pfthd/frmyw_Pfthd_New.h"
#include "documents/pfthd/frmyw_Pfthd_View.h"
#include "documents/pfthd/pfthd_row.h"
#include "documents/pfxsd/pfxsd_row.h"
#include "grids/gridfw.h"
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
struct Line {
    long sp;
    double sl;
    double pfj;
};

// Saves a wholesale sale ("Pfxsd") or return ("Pfthd") as its New form does; its id.
double SaveDoc(const DocFormRow& row, const QString& num, long kh, long ck, const QDateTime& date, const std::vector<Line>& lines)
{
    DocDraft d;
    d.header = {{"Num", num}, {"Shdz", QString()}, {"KhId", qlonglong(kh)}, {"CkId", qlonglong(ck)}, {"YhfsId", qlonglong(1)},
                {"JsfsId", qlonglong(1)}, {"Date", date}, {"Jsqx", date.addDays(30)}, {"Ywyid", qlonglong(1)}, {"Bz", QString()},
                {"Jsbz", QString()}};
    const QString s = row.Kind().LineStem();
    double slh = 0, jeh = 0;
    for (const Line& l : lines) {
        DocDraftLine dl;
        const double je = RoundNum(l.sl * l.pfj);
        dl.cells = {{"SpId", conv::NumText(double(l.sp))}, {s + "Pfj", conv::NumText(l.pfj)}, {s + "Sl", conv::NumText(l.sl)},
                    {s + "Je", conv::NumText(je)}, {s + "Cbj", "1"}, {s + "Cb", conv::NumText(l.sl)}, {s + "Lr", "0"}};
        slh += l.sl;
        jeh = RoundNum(jeh + je);
        d.lines.push_back(dl);
    }
    d.header.insert("Jls", qlonglong(lines.size()));
    d.header.insert("Slh", slh);
    d.header.insert("Jeh", jeh);
    d.header.insert("Qtfy", 0.0);
    d.header.insert("Zje", jeh);
    d.header.insert("Cbhj", slh);
    d.header.insert("Lrhj", 0.0);
    d.header.insert("Zlr", 0.0);
    const DocSaveOutcome out = SaveNewDocument(row, d, !(date < pdatSzqcDate));
    if (!out.saved) QTest::qFail("document not saved", __FILE__, __LINE__);
    return out.id;
}

void FillReturns()
{
    FillSales();
    for (const char* k : {"cboPfthdCk", "cboPfthdYhfs", "cboPfthdJsfs", "cboPfthdYwy", "cboPfthjsdZffs", "cboPfthjsdYwy"})
        SaveMrzszIndex(QString::fromLatin1(k), 1);
    pdatSzqcDate = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    QVERIFY(RefreshTCheckBeforeDel());
    MsgBoxResponder::Clear();
}

bool Push(DocNewForm& f, long spId) { return static_cast<SpLineTarget&>(f).InitRowById(spId, f.grdMx->Rows() - 1); }

void ChooseReturn(DocNewForm& f, int kh)
{
    Choose(f, "cboKh", kh);
    Choose(f, "cboCk", 1);
    Choose(f, "cboYhfs", 1);
    Choose(f, "cboJsfs", 1);
    Choose(f, "cboYwy", 1);
}

QDateTime On(int m, int d) { return QDateTime(QDate(2024, m, d), QTime(9, 0)); }
} // namespace

class TestPfthd : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init() { m_folder = std::make_unique<testsupport::ProgramFolder>(); }
    void cleanup()
    {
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
            SaveDoc(PfxsdFormRow(), "S-1", 402, 1, On(2, 10), {{11, 1, 7.5}});
            SaveDoc(PfxsdFormRow(), "S-2", 402, 1, On(2, 10), {{11, 1, 7.0}});
        } else {
            SaveDoc(PfxsdFormRow(), "S-2", 402, 1, On(2, 10), {{11, 1, 8.5}});
            SaveDoc(PfxsdFormRow(), "S-1", 402, 1, On(1, 10), {{11, 1, 9.0}});
        }
        auto f = Make<frmyw_Pfthd_New>("frmyw_Pfthd_New");
        QVERIFY(f);
        if (kh > 0) Choose(*f, "cboKh", kh);
        QVERIFY(Push(*f, 11));
        QCOMPARE(Cell(*f, 1, "PfthdMxPfj"), conv::NumText(price));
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
        f->DateBox("dtpDate")->SetValue(On(3, 1));
        QVERIFY(Push(*f, 13));
        Type(*f, 1, "PfthdMxSl", QStringLiteral("50"));
        Type(*f, 1, "PfthdMxPfj", QStringLiteral("10"));
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        const double id = f->mdblId;
        QCOMPARE(Stock(13, 1), 90.0);
        QCOMPARE(Num("select SpKc from TSp where SpId=13"), 90.0);
        QCOMPARE(Num("select PfthdYf from TPfthd where PfthdId=?", {id}), 0.0);
        QCOMPARE(Num("select PfthdQf from TPfthd where PfthdId=?", {id}), 500.0);
        QCOMPARE(Num("select count(*) from TKhSp"), 1.0);
        Operator op;
        QStringList seen;
        op.act = [&](QDialog& d) {
            auto& js = dynamic_cast<frmyw_Pfthd_Js&>(d);
            QCOMPARE(js.mlngKhId, 401L);
            seen << js.windowTitle() << js.txtNum->Text().left(9) << js.tabMain->tabText(1);
            auto v = [&](const char* n) { return conv::NumText(js.findChild<NumberBox*>(n)->Value()); };
            js.txtXj->SetValue(600);
            MsgBoxResponder::Clear();
            js.btnSave_Click();
            QVERIFY(!js.mblnSaveSuccess);
            js.txtXj->SetValue(200);
            seen << v("txtYf") + "/" + v("txtSq");
            js.btnSave_Click();
            QVERIFY(js.mblnSaveSuccess);
            js.btnExit_Click();
        };
        f->btnFk_Click();
        QCOMPARE(seen, (QStringList{"新增《批发退货结算单》   " + f->txtNum->Text(), "PFTHJS-1-", "结算付款(&5)", "500/300"}));
        QVERIFY(!f->btnFk->isEnabled());
        QCOMPARE(Num("select PfthjsdKhId from TPfthjsd"), 401.0);
        QCOMPARE(Num("select PfthjsdMxJsje from TPfthjsdMx where PfthjsdMxPfthdId=?", {id}), 200.0);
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
        v->grdView->SetRow(int(FindGrdRowByColText(*v->grdView, "PfthdId", conv::NumText(id))));
        MsgBoxResponder::Clear();
        v->btnDel_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("不能删除该批发退货单，详细原因如下：\r\n"
                                                     "    该批发退货单已经发生结算业务，在批发退货结算单的 1 处明细数据中用到。")});
        v->grdView->SetRow(int(FindGrdRowByColText(*v->grdView, "PfthdId", conv::NumText(other))));
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        v->btnDel_Click();
        QCOMPARE(MsgBoxResponder::Records().front().text, QStringLiteral("确认删除批发退货单“T-2”吗？"));
        QCOMPARE(Stock(13, 2), 0.0);
        QCOMPARE(Num("select count(*) from TPfthd"), 1.0);
        // An edit of the paid return: 40 back instead of 50, the rest owed.
        auto e = Make<frmyw_Pfthd_Edit>("frmyw_Pfthd_Edit");
        QVERIFY(e->SetDocumentId(id));
        QVERIFY(e->btnOtherFunc->isHidden());
        Type(*e, 1, "PfthdMxSl", QStringLiteral("40"));
        MsgBoxResponder::Clear();
        e->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功修改。")});
        QCOMPARE(Stock(13, 1), 80.0);
        QCOMPARE(Num("select PfthdQf from TPfthd where PfthdId=?", {id}), 200.0);
    }

    void render()
    {
        testsupport::SqliteOnly("the pictures show the windows, which look the same on either engine");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        FillSalesRows();
        for (const char* k : {"cboPfthdCk", "cboPfthdYhfs", "cboPfthdJsfs", "cboPfthdYwy", "cboPfthjsdZffs", "cboPfthjsdYwy"})
            SaveMrzszIndex(QString::fromLatin1(k), 1);
        pdatSzqcDate = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
        SaveDoc(PfxsdFormRow(), "PFXSD-1-1", 402, 1, On(2, 1), {{11, 48, 2.25}});
        SaveDoc(PfthdFormRow(), "PFTHD-1-1", 402, 1, On(2, 2), {{11, 12, 2.25}});
        auto f = Make<frmyw_Pfthd_New>("frmyw_Pfthd_New");
        f->resize(1100, 620);
        ChooseReturn(*f, 402);
        QVERIFY(Push(*f, 11));
        Type(*f, 1, "PfthdMxSl", QStringLiteral("24"));
        QVERIFY(Push(*f, 13));
        f->show();
        QCoreApplication::processEvents();
        QVERIFY(f->grab().save(QCoreApplication::applicationDirPath() + "/pfthd_new.png"));
        f->btnSave_Click();
        Operator op;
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
        QVERIFY(v->grab().save(QCoreApplication::applicationDirPath() + "/pfthd_list.png"));
    }
};

TVRN_TEST_MAIN(TestPfthd)
#include "tst_pfthd.moc"
