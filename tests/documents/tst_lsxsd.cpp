// The retail sale: the New form at the counter (receivable, received and change, the
// Enter and Ctrl+Enter steps, the retail price by the customer's category, exact
// barcodes), its save's faults and data effects (stock out, the customer's and the
// category's remembered prices); the list on its three pages, delete with the stock
// given back; the Edit form's date rules and stock differences; the Read form's stored
// totals.
#include "cgjhdfixture.h"
#include "daysupport.h"
#include "data/deletecheckrules.h"
#include "data/roundnum.h"
#include "documents/engine/doclist.h"
#include "documents/engine/docsave.h"
#include "documents/lsxsd/frmyw_Lsxsd_Edit.h"
#include "documents/lsxsd/frmyw_Lsxsd_New.h"
#include "documents/lsxsd/lsxsd_forms.h"
#include "documents/lsxsd/lsxsd_row.h"
#include "platform/bands.h"
#include "platform/datetexts.h"
#include "rules/money_totals.h"
#include "platform/formregistry.h"
#include "platform/recordset.h"
#include "platform/vsgrid.h"
#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QStyle>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>
#include <tuple>

using namespace cgjhdfx;

namespace {
// The retail rows beside the receipt fixture's goods, warehouses and ways:
//   categories 1 (agreed prices, one price for all its customers), 2 (the third
//   wholesale level), 3 (the retail price), 4 (an unknown code);
//   customers 501 (category 1, uses and remembers agreed prices, 2.2 agreed for goods
//   11), 502 (category 1), 503 (2), 504 (3), 505 (4), 506 (category 1, uses agreed
//   prices but has none).
// Goods 11: retail 2.7, wholesale levels 2.34 / 2.2 / 2.1 / 2.05 / 2.0.
void FillRetailRows()
{
    pdatSzqcDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    Exec("update TSp set SpPfj2=SpPfj-0.14, SpPfj3=SpPfj-0.24, SpPfj4=SpPfj-0.29, SpPfj5=SpPfj-0.34");
    Exec("insert into TZffs (ZffsId, ZffsName) values (1,'现金'),(2,'微信')");
    Exec("insert into TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName, KhlbDefPrice, KhlbKhPriceSameStep) values "
         "(1,0,'01','会员',0,?),(2,0,'02','批发',3,0),(3,0,'03','散客',6,0),(4,0,'04','其他',9,0)",
         {int(GetBolAsInt(true))});
    const int t = int(GetBolAsInt(true)), f = int(GetBolAsInt(false));
    Exec("insert into TKh (KhId, KhKhlbId, KhCode, KhNum, KhName, KhDefUseKhSpDj, KhAutoUpdateKhSpDj) values "
         "(501,1,'01','K1','会员甲',?,?),(502,1,'01','K2','会员乙',?,?),(503,2,'02','K3','批发丙',?,?),"
         "(504,3,'03','K4','散客丁',?,?),(505,4,'04','K5','其他戊',?,?),(506,1,'01','K6','会员己',?,?)",
         {t, t, f, f, f, f, f, f, f, f, t, f});
    Exec("insert into TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj) values (1,501,11,2.2)");
    SaveMrzszIndex(QStringLiteral("cboLsxsdKh"), 999);
    SaveMrzszIndex(QStringLiteral("cboLsxsdCk"), 1);
    SaveMrzszIndex(QStringLiteral("cboLsxsdYhfs"), 1);
    SaveMrzszIndex(QStringLiteral("cboLsxsdZffs"), 2);
    SaveMrzszIndex(QStringLiteral("cboLsxsdYwy"), 1);
    QVERIFY(RefreshTCheckBeforeDel());
    MsgBoxResponder::Clear();
}

void FillRetail()
{
    FillFixture();
    FillRetailRows();
}

bool Push(DocNewForm& f, long spId) { return static_cast<SpLineTarget&>(f).InitRowById(spId, f.grdMx->Rows() - 1); }

// A counter sale of the lines (goods, quantity, price) on the New form, saved.
double Sell(DocNewForm& f, const QString& num, long kh, const QDateTime& date, const std::vector<std::tuple<long, double, double>>& lines,
            double qtfy = 0, double sd = 0)
{
    f.ReadyForNew();
    f.txtNum->SetText(num);
    Choose(f, "cboKh", int(kh));
    Choose(f, "cboCk", 1);
    f.DateBox("dtpDate")->SetValue(date);
    f.DateBox("dtpZfrq")->SetValue(date);
    for (const auto& [sp, sl, price] : lines) {
        const int row = f.BlankRow();
        if (!Push(f, sp)) return 0;
        Type(f, row, "LsxsdMxSl", conv::NumText(sl));
        Type(f, row, "LsxsdMxLsj", conv::NumText(price));
    }
    f.txtQtfy->SetValue(qtfy);
    f.txtSd->SetValue(sd);
    f.btnSave_Click();
    return f.IsSaved() ? f.mdblId : 0;
}

// A sale saved before an opening that came after it: dated `date`, on or before the
// opening the fixture has.
double SellBeforeTheOpening(DocNewForm& f, const QString& num, long kh, const QDateTime& date,
                            const std::vector<std::tuple<long, double, double>>& lines)
{
    const QDateTime opening = pdatSzqcDate;
    pdatSzqcDate = date.addDays(-1);
    const double id = Sell(f, num, kh, date, lines);
    pdatSzqcDate = opening;
    return id;
}

QString NotAfterOpening(const QDateTime& date)
{
    return DocFaultMessage({QStringLiteral("“日期”（%1）要求大于期初日期（%2）；").arg(GetChsDateTimeString(date), GetChsDateTimeString(pdatSzqcDate))});
}

QStringList Nums(const DocListForm& f)
{
    QStringList out;
    const int c = f.grdView->ColIndex("LsxsdNum");
    for (int r = f.grdView->FixedRows(); r < f.grdView->Rows(); ++r) out << f.grdView->TextMatrix(r, c);
    out.sort();
    return out;
}

size_t CriterionAt(const char* control)
{
    const auto& c = LsxsdFormRow().list.criteria;
    for (size_t i = 0; i < c.size(); ++i)
        if (QLatin1String(c[i].control) == QLatin1String(control)) return i;
    QTest::qFail(control, __FILE__, __LINE__);
    return 0;
}

int EditLine(const DocNewForm& f, long sp)
{
    for (int r = f.FirstLineRow(); r < f.BlankRow(); ++r)
        if (Cell(f, r, "SpId") == conv::NumText(double(sp))) return r;
    return -1;
}

std::unique_ptr<frmyw_Lsxsd_Edit> EditOf(double id)
{
    auto f = Make<frmyw_Lsxsd_Edit>("frmyw_Lsxsd_Edit");
    if (f && !f->SetDocumentId(id)) f.reset();
    return f;
}

void PressKey(QWidget* w, int key, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, Qt::Key(key), m); }
} // namespace

class TestLsxsd : public QObject {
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

    void resetAndCounter_data() { testsupport::AddEngineRows(); }
    void resetAndCounter()
    {
        FillRetail();
        const testsupport::ShopMoment before;
        auto f = Make<frmyw_Lsxsd_New>("frmyw_Lsxsd_New");
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("新增《零售销售单》"));
        // The remembered customer is gone; the others are preselected.  Both dates now.
        QCOMPARE(f->Combo("cboKh")->ListIndex(), -1);
        QCOMPARE(f->Combo("cboZffs")->Text(), QStringLiteral("微信"));
        QCOMPARE(f->Combo("cboCk")->Text(), QStringLiteral("主仓库"));
        QVERIFY(f->txtNum->Text().startsWith(QStringLiteral("LSXSD-")));
        QCOMPARE(f->DateBox("dtpZfrq")->Value(), f->DateBox("dtpDate")->Value());
        QVERIFY(testsupport::TakenNow(before, f->DateBox("dtpDate")->Value()));
        // No pay-now, no price adjustment: the counter takes the money.
        QVERIFY(f->btnFk->isHidden() && f->btnTj->isHidden());
        QVERIFY(f->picJs && f->picJs->isEnabled());
        QCOMPARE(f->txtYs->objectName(), QStringLiteral("txtYs"));
        for (NumberBox* b : {f->txtJeh, f->txtQtfy, f->txtYs, f->txtSd, f->txtZl}) QCOMPARE(b->Value(), 0.0);
        QCOMPARE(f->grdMx->Row(), 1);
        // The counter: receivable 100 (+ fees), change = received − receivable, not limited.
        QVERIFY(Push(*f, 13));  // no customer: its retail price 3
        Type(*f, 1, "LsxsdMxSl", "100");
        Type(*f, 1, "LsxsdMxLsj", "1");
        QCOMPARE(f->txtJeh->Value(), 100.0);
        QCOMPARE(f->txtYs->Value(), 100.0);
        QCOMPARE(f->txtZl->Value(), -100.0);  // nothing received yet
        f->txtSd->SetValue(150);
        QCOMPARE(f->txtZl->Value(), 50.0);
        f->txtQtfy->SetValue(5);  // the fees move receivable and change together
        QCOMPARE(f->txtYs->Value(), 105.0);
        QCOMPARE(f->txtZl->Value(), 45.0);
        f->txtSd->SetValue(100.3);
        QCOMPARE(f->txtZl->Value(), -4.7);
        // The total profit is the receivable less the cost: the fees count as profit.
        Type(*f, 1, "LsxsdMxCbj", "0.6");
        QCOMPARE(f->txtCbhj->Value(), 60.0);
        QCOMPARE(f->txtLrhj->Value(), 40.0);
        QCOMPARE(f->txtZlr->Value(), 45.0);
        QCOMPARE(f->txtZl->Value(), -4.7);
        // The draft stores what the boxes show.
        const DocDraft d = f->Draft();
        QCOMPARE(d.Num("Ys"), 105.0);
        QCOMPARE(d.Num("Sd"), 100.3);
        QCOMPARE(d.Num("Zl"), -4.7);
        QCOMPARE(d.Num("Zlr"), 45.0);
        QVERIFY(formregistry::IsRegistered(QStringLiteral("frmyw_Lsxsd_New")));
    }

    void costAndEditGrid_data() { testsupport::AddEngineRows(); }
    void costAndEditGrid()
    {
        FillRetail();
        Exec("insert into TXsddMx (XsddMxId, XsddMxXsddId, XsddMxSpId, XsddMxDj, XsddMxSl, XsddMxPackage, XsddMxPackageNote, "
             "XsddMxPackageLeftNote, XsddMxPackageRightNote) values (701, 70, 11, 8, 5, '0*5', '5瓶', '5瓶', '')");
        auto n = Make<frmyw_Lsxsd_New>("frmyw_Lsxsd_New");
        const double id = Sell(*n, "L-1", 502, Day(2), {{13, 2, 3}, {12, 1, 2}});
        QVERIFY(id > 0);
        auto tool = [](DocNewForm& f) { return f.mnuMain->Bands("popMxBtn")->FindTool("tolMxBtnShowLr"); };
        // Both grids' layouts stored, every column a focus stop, as the grid settings make them.
        EditOf(id).reset();
        n.reset();
        QVERIFY(ExecSql4CfgDB(QStringLiteral("update TCol set ColFocusStop=") + conv::NumText(GetBolAsInt(true))));
        n = Make<frmyw_Lsxsd_New>("frmyw_Lsxsd_New");
        // Without the cost right the New form shows 显示成本 disabled, the Edit form not at all.
        GrantOnly({"Lsxsd_New", "Lsxsd_Edit"});
        auto e = EditOf(id);
        QVERIFY(e);
        n->BandOpen("popMxBtn");
        e->BandOpen("popMxBtn");
        QVERIFY(tool(*n)->Visible() && !tool(*n)->Enabled());
        QVERIFY(!tool(*e)->Visible());
        MsgBoxResponder::Clear();
        n->ToolClick("tolMxBtnShowLr");  // reached anyway: refused
        QCOMPARE(Boxes(), QStringList{QStringLiteral("你没有使用该功能的权限；")});
        QVERIFY(!n->IsLrShown());
        GrantOnly({"Lsxsd_New", "Lsxsd_Edit", "SpCbj_Gl"});
        n->BandOpen("popMxBtn");
        e->BandOpen("popMxBtn");
        QVERIFY(tool(*n)->Visible() && tool(*n)->Enabled());
        QVERIFY(tool(*e)->Visible());
        // The Edit grid: no row coloured by the profit's sign; the New grid colours it.
        const int r13 = EditLine(*e, 13);
        Type(*e, r13, "LsxsdMxLsj", "0.5");  // cost 10 a bottle: a loss
        QVERIFY(e->grdMx->ValueMatrix(r13, Col(*e, "LsxsdMxLr")) < 0);
        QCOMPARE(e->grdMx->CellBackColor(r13, Col(*e, "SpName")), GrdRowColor(1, false, IsOddNumber(r13)));
        n->ReadyForNew();
        QVERIFY(Push(*n, 13));
        Type(*n, 1, "LsxsdMxLsj", "0.5");
        QCOMPARE(n->grdMx->CellBackColor(1, Col(*n, "SpName")), GrdRowColor(-1, false, IsOddNumber(1)));
        // A goods line shows no stock in the Edit grid, an order line does, and the next
        // blank row keeps the quantity it had.
        QVERIFY(e->InitRowById(11, e->BlankRow()));
        QCOMPARE(Cell(*e, e->BlankRow() - 1, "Kc"), QString());
        Type(*e, e->BlankRow(), "LsxsdMxSl", "3");
        const int order = e->BlankRow();
        QVERIFY(e->InitRowByXsddMxId(701, order));
        QCOMPARE(Cell(*e, order, "LsxsdMxLsj"), QStringLiteral("8"));
        QCOMPARE(Cell(*e, order, "LsxsdMxSl"), QStringLiteral("5"));
        QCOMPARE(Cell(*e, order, "Kc"), conv::NumText(Num("select SpKc from TSp where SpId=11")));
        QCOMPARE(Cell(*e, e->BlankRow(), "LsxsdMxSl"), QStringLiteral("3"));
        bool cancel = false;
        e->grdMx_BeforeEdit(order, Col(*e, "Kc"), cancel);
        QVERIFY(cancel);  // no stock viewer behind it here
        // A goods number typed in the Edit grid leaves the cell on the number; in the
        // New grid the cell moves on.
        const int en = e->BlankRow();
        e->grdMx->SetCol(Col(*e, "SpNum"));
        Type(*e, en, "SpNum", "B-1");
        QCOMPARE(Cell(*e, en, "SpId"), QStringLiteral("13"));
        QCOMPARE(e->grdMx->Col(), Col(*e, "SpNum"));
        const int nn = n->BlankRow();
        Type(*n, nn, "SpNum", "B-1");
        QCOMPARE(Cell(*n, nn, "SpId"), QStringLiteral("13"));
        QVERIFY(n->grdMx->Col() != Col(*n, "SpNum"));
    }

    void counterKeys_data() { testsupport::AddEngineRows(); }
    void counterKeys()
    {
        FillRetail();
        auto f = Make<frmyw_Lsxsd_New>("frmyw_Lsxsd_New");
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        // Grid → received (Ctrl+Enter only) → save (Enter); other fees → received (Enter).
        f->grdMx->setFocus();
        PressKey(f->grdMx, Qt::Key_Return);
        QVERIFY(!f->txtSd->hasFocus());
        PressKey(f->grdMx, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!f->txtSd->hasFocus());
        PressKey(f->grdMx, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(f->txtSd->hasFocus());
        PressKey(f->txtSd, Qt::Key_Return);
        QVERIFY(f->btnSave->hasFocus());
        QVERIFY(MsgBoxResponder::Records().empty());  // moved, not saved
        QCOMPARE(Num("select count(*) from TLsxsd"), 0.0);
        f->txtQtfy->setFocus();
        PressKey(f->txtQtfy, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(f->txtSd->hasFocus());
    }

    // What the clerk types at the counter replaces what the box shows: Ctrl+Enter from
    // the grid to 收到, "20" gives 20 and the change; Enter to 保存, which shows its focus,
    // and Enter there saves.
    void counterTypesOverTheShownAmount_data() { testsupport::AddEngineRows(); }
    void counterTypesOverTheShownAmount()
    {
        FillRetail();
        auto f = Make<frmyw_Lsxsd_New>("frmyw_Lsxsd_New");
        f->resize(1180, 680);
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->ReadyForNew();
        f->txtNum->SetText(QStringLiteral("LSXSD-COUNTER-1"));
        Choose(*f, "cboKh", 501);
        Choose(*f, "cboCk", 1);
        QVERIFY(Push(*f, 11));
        Type(*f, 1, "LsxsdMxSl", "6");
        Type(*f, 1, "LsxsdMxLsj", "2.5");
        f->txtQtfy->SetValue(1);
        QCOMPARE(f->txtYs->Value(), 16.0);
        f->grdMx->setFocus();
        PressKey(f->grdMx, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(f->txtSd->hasFocus());
        QTest::keyClicks(f->txtSd, QStringLiteral("20"));
        QCOMPARE(f->txtSd->Value(), 20.0);
        QCOMPARE(f->txtZl->Value(), 4.0);
        QVERIFY(f->grab().save(QCoreApplication::applicationDirPath() + "/lsxsd_counter_typed.png"));
        PressKey(f->txtSd, Qt::Key_Return);
        QVERIFY(f->btnSave->hasFocus());
        QVERIFY(f->window()->testAttribute(Qt::WA_KeyboardFocusChange));  // the focus frame is drawn
        QCOMPARE(Num("select count(*) from TLsxsd"), 0.0);
        PressKey(f->btnSave, Qt::Key_Return);
        QCOMPARE(Num("select count(*) from TLsxsd"), 1.0);
        QCOMPARE(Num("select LsxsdSd from TLsxsd"), 20.0);
        // A click into the box places the cursor instead.
        f->ReadyForNew();
        f->txtSd->SetValue(5);
        f->grdMx->setFocus();
        QTest::mouseClick(f->txtSd->findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(2, 5));
        QVERIFY(f->txtSd->findChild<QLineEdit*>()->selectedText().isEmpty());
    }

    // The widths the columns were made with hold their longest usual texts in the
    // program's font: the list's date with its time, a 13-digit barcode on a line.
    void columnsHoldTheirTexts_data() { testsupport::AddEngineRows(); }
    void columnsHoldTheirTexts()
    {
        FillRetail();
        Exec("update TSp set SpTm='6901234567890' where SpId=11");
        auto n = Make<frmyw_Lsxsd_New>("frmyw_Lsxsd_New");
        QVERIFY(Sell(*n, "L-W", 501, QDateTime(QDate(2026, 3, 17), QTime(10, 21, 37)), {{11, 1, 2.5}}, 0, 10) > 0);
        auto fits = [](VSFlexGrid& g, int col, const QString& text, int besides = 0) {
            const int margin = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
            return QFontMetrics(g.font()).horizontalAdvance(text) + margin + besides <= g.columnWidth(col);
        };
        auto v = Make<frmyw_Lsxsd_View>("frmyw_Lsxsd_View");
        v->resize(1180, 680);
        v->btnQry_Click();
        v->show();
        const int date = v->grdView->ColIndex("LsxsdDate");
        QCOMPARE(v->grdView->TextMatrix(1, date), QStringLiteral("2026-03-17 10:21:37"));
        QVERIFY(fits(*v->grdView, date, QStringLiteral("2026-12-17 10:21:37")));
        n->ReadyForNew();
        n->resize(1180, 680);
        n->show();
        QVERIFY(Push(*n, 11));
        const int tm = n->grdMx->ColIndex("SpTm");
        QCOMPARE(n->grdMx->TextMatrix(1, tm), QStringLiteral("6901234567890"));
        QVERIFY(fits(*n->grdMx, tm, QStringLiteral("6901234567890"), 18));  // and room for the cell's button
        // The stock note and the package note of goods in boxes and packs show whole,
        // however long the packages make them.
        Exec("insert into TSpPackage (SpPackageId, SpPackageSpId, SpPackageName, SpPackageRate, SpPackageVisible) "
             "values (71, 11, '箱', 20, ?), (72, 11, '盒', 5, ?)",
             {int(GetBolAsInt(true)), int(GetBolAsInt(true))});
        Exec("update TSpkc set SpkcSl=167 where SpkcSpId=11");
        n->ReadyForNew();
        QVERIFY(Push(*n, 11));
        Type(*n, 1, "LsxsdMxSl", "48");
        QCoreApplication::processEvents();
        for (const char* key : {"KcNote", "LsxsdMxPackageNote"}) {
            const int c = n->grdMx->ColIndex(QString::fromLatin1(key));
            QVERIFY2(n->grdMx->TextMatrix(1, c).contains(u'('), key);
            const QString cut = testsupport::CellTextCut(*n->grdMx, n->grdMx->Model()->index(1 - n->grdMx->FixedRows(), c));
            QVERIFY2(cut.isEmpty(), qPrintable(QString::fromLatin1(key) + QStringLiteral(": ") + cut));
        }
        QVERIFY(n->grab().save(QCoreApplication::applicationDirPath() + "/lsxsd_new_notes.png"));
        QVERIFY(v->grab().save(QCoreApplication::applicationDirPath() + "/lsxsd_view_widths.png"));
        QVERIFY(n->grab().save(QCoreApplication::applicationDirPath() + "/lsxsd_new_widths.png"));
    }

    void retailPrice_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("kh");
        QTest::addColumn<QString>("price");  // of goods 11
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e);
            auto row = [&](const char* name) { return &QTest::newRow(qPrintable(n + " " + name)); };
            *row("no customer: retail price") << int(e) << -1 << "2.7";
            *row("code 0 with an agreed price") << int(e) << 501 << "2.2";
            *row("code 0, agreed prices not used") << int(e) << 502 << "2.7";
            *row("code 0, no agreed price") << int(e) << 506 << "2.7";
            *row("code 3: third wholesale level") << int(e) << 503 << "2.1";
            *row("code 6: retail price") << int(e) << 504 << "2.7";
            *row("any other code: 0") << int(e) << 505 << "0";
        }
    }
    void retailPrice()
    {
        QFETCH(int, kh);
        QFETCH(QString, price);
        FillRetail();
        auto f = Make<frmyw_Lsxsd_New>("frmyw_Lsxsd_New");
        if (kh > 0) Choose(*f, "cboKh", kh);
        QVERIFY(Push(*f, 11));
        QCOMPARE(Cell(*f, 1, "LsxsdMxLsj"), price);
        QCOMPARE(Cell(*f, 1, "LsxsdMxCbj"), QStringLiteral("1.5"));
    }

    void exactBarcode_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("edit");
        for (DbEngine e : testsupport::Engines()) {
            QTest::newRow(qPrintable(testsupport::EngineName(e) + " New")) << int(e) << false;
            QTest::newRow(qPrintable(testsupport::EngineName(e) + " Edit")) << int(e) << true;
        }
    }
    void exactBarcode()
    {
        QFETCH(bool, edit);
        FillRetail();
        // Goods 11 "690123" and 13 "123690" both contain "123"; none is "123".
        std::unique_ptr<DocNewForm> f;
        if (edit) {
            auto n = Make<frmyw_Lsxsd_New>("frmyw_Lsxsd_New");
            const double id = Sell(*n, "L-1", 502, Day(2), {{12, 1, 2}});
            QVERIFY(id > 0);
            f = EditOf(id);
        } else {
            f = Make<frmyw_Lsxsd_New>("frmyw_Lsxsd_New");
        }
        QVERIFY(f);
        const int row = f->BlankRow();
        Operator op;  // a picker would be cancelled
        MsgBoxResponder::Clear();
        Type(*f, row, "SpTm", "123");
        QCOMPARE(Cell(*f, row, "SpId"), QStringLiteral("-1"));
        QVERIFY(op.shown.isEmpty());
        QCOMPARE(Boxes(), QStringList{QStringLiteral("找不到条码为“123”的商品，请检查后重试。")});
        // The whole barcode finds its goods.
        Type(*f, row, "SpTm", "123690");
        QCOMPARE(Cell(*f, row, "SpId"), QStringLiteral("13"));
        // Two goods with the very barcode: the picker, with the text.
        Exec("update TSp set SpTm='690456' where SpId=11");
        const int next = f->BlankRow();
        Type(*f, next, "SpTm", "690456");
        QCOMPARE(op.shown, QStringList{QStringLiteral("frmpop_FindSpByTm")});
        QCOMPARE(Cell(*f, next, "SpId"), QStringLiteral("-1"));
    }

    void saveFaults_data() { testsupport::AddEngineRows(); }
    void saveFaults()
    {
        FillRetail();
        Exec("delete from TZffs");
        auto f = Make<frmyw_Lsxsd_New>("frmyw_Lsxsd_New");
        f->txtNum->SetText(QStringLiteral("  "));
        f->Combo("cboCk")->SetListIndex(-1);
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n"
                                                     "    “单号”不能空；\r\n"
                                                     "    请选择“客户”；\r\n"
                                                     "    请选择“仓库”；\r\n"
                                                     "    请选择“支付方式”；\r\n"
                                                     "    “货物明细列表”中至少要包含一种商品；")});
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        // Line quantities and the opening date itself; a number in use told alone.
        Exec("insert into TZffs (ZffsId, ZffsName) values (1,'现金')");
        f->ReadyForNew();
        Choose(*f, "cboKh", 502);
        Choose(*f, "cboZffs", 1);
        for (long sp : {11, 12, 13}) QVERIFY(Push(*f, sp));
        f->grdMx->SetTextMatrix(3, Col(*f, "LsxsdMxSl"), QStringLiteral("0"));
        f->DateBox("dtpDate")->SetValue(pdatSzqcDate);
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n"
                                                     "    商品数量要求大于0,但是第3行商品“芬达”的数量不符合要求；\r\n"
                                                     "    “日期”（2026年01月01日00时00分00秒）要求大于期初日期（2026年01月01日00时00分00秒）；")});
        Exec("insert into TLsxsd (LsxsdId, LsxsdNum) values (7, 'L-7')");
        f->grdMx->SetTextMatrix(3, Col(*f, "LsxsdMxSl"), QStringLiteral("1"));
        f->DateBox("dtpDate")->SetValue(Day(2));
        f->txtNum->SetText(QStringLiteral(" l-7"));
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n    “单号”已经被占用；")});
        QCOMPARE(Num("select count(*) from TLsxsd"), 1.0);
        QVERIFY(f->btnSave->isEnabled());
    }

    void saveEffects_data() { testsupport::AddEngineRows(); }
    void saveEffects()
    {
        FillRetail();
        auto f = Make<frmyw_Lsxsd_New>("frmyw_Lsxsd_New");
        // Customer 501 remembers prices, and its category gives them to all its customers.
        const double id = Sell(*f, " L-1 ", 501, Day(2), {{13, 4, 3.5}, {11, 2, 2.4}}, 1, 20);
        QVERIFY(id > 0);
        QVERIFY(Boxes().contains(QStringLiteral("成功保存！")));
        const QString sid = conv::NumText(id);
        QCOMPARE(testsupport::Value("select LsxsdNum from TLsxsd where LsxsdId=" + sid).toString(), QStringLiteral(" L-1 "));
        QCOMPARE(Num("select LsxsdJeh from TLsxsd where LsxsdId=" + sid), 14 + 4.8);
        QCOMPARE(Num("select LsxsdQtfy from TLsxsd where LsxsdId=" + sid), 1.0);
        QCOMPARE(Num("select LsxsdYs from TLsxsd where LsxsdId=" + sid), 19.8);
        QCOMPARE(Num("select LsxsdSd from TLsxsd where LsxsdId=" + sid), 20.0);
        QCOMPARE(Num("select LsxsdZl from TLsxsd where LsxsdId=" + sid), 0.2);
        QCOMPARE(Num("select LsxsdZffsId from TLsxsd where LsxsdId=" + sid), 2.0);
        QCOMPARE(Num("select LsxsdJls from TLsxsd where LsxsdId=" + sid), 2.0);
        QCOMPARE(testsupport::Value("select LsxsdMxSpId from TLsxsdMx where LsxsdMxIndex=2").toLongLong(), 11LL);
        // Stock leaves the warehouse chosen; the goods totals follow.
        QCOMPARE(Stock(13, 1), 36.0);
        QCOMPARE(Stock(11, 1), -2.0);
        QCOMPARE(Num("select SpKc from TSp where SpId=13"), 36.0);
        // The customer's prices, and the category's other customers get them too.
        QCOMPARE(Num("select KhSpDj from TKhSp where KhSpKhId=501 and KhSpSpId=11"), 2.4);
        QCOMPARE(Num("select KhSpDj from TKhSp where KhSpKhId=501 and KhSpSpId=13"), 3.5);
        QCOMPARE(Num("select KhSpDj from TKhSp where KhSpKhId=502 and KhSpSpId=13"), 3.5);
        QCOMPARE(Num("select KhSpDj from TKhSp where KhSpKhId=506 and KhSpSpId=11"), 2.4);
        QCOMPARE(Num("select count(*) from TKhSp where KhSpKhId=503"), 0.0);
        // Saved: locked, print offered with the focus on it.
        QVERIFY(!f->picTop->isEnabled() && !f->picMx->isEnabled() && !f->picJs->isEnabled());
        QVERIFY(f->btnPrint->isEnabled() && f->btnPreview->isEnabled() && f->btnNext->isEnabled());
        // A customer who keeps no prices leaves the price lists alone.  A sale dated
        // before the opening is refused by its date before any question of the stock:
        // its cash would be in no figure, the opening's cash having been taken before it.
        const double kh = Num("select count(*) from TKhSp"), cash = GetXj();
        MsgBoxResponder::Clear();
        QCOMPARE(Sell(*f, "L-2", 503, QDateTime(QDate(2025, 12, 5), QTime(8, 0)), {{13, 1, 3}}), 0.0);
        QCOMPARE(Boxes(), QStringList{NotAfterOpening(QDateTime(QDate(2025, 12, 5), QTime(8, 0)))});
        QCOMPARE(Num("select count(*) from TLsxsd where LsxsdNum='L-2'"), 0.0);
        QCOMPARE(GetXj(), cash);
        QVERIFY(Sell(*f, "L-2", 503, Day(2, 10), {{13, 1, 3}}) > 0);
        QCOMPARE(GetXj(), cash + 3);
        QCOMPARE(Num("select count(*) from TKhSp"), kh);
        QCOMPARE(Stock(13, 1), 35.0);
        QCOMPARE(Num("select count(*) from TLsxsdMx"), 3.0);
        // A negative change is stored as shown.
        QVERIFY(Sell(*f, "L-3", 503, Day(3), {{12, 1, 10}}, 0, 5) > 0);
        QCOMPARE(Num("select LsxsdZl from TLsxsd where LsxsdNum='L-3'"), -5.0);
    }

    void listPages_data() { testsupport::AddEngineRows(); }
    void listPages()
    {
        FillRetail();
        auto n = Make<frmyw_Lsxsd_New>("frmyw_Lsxsd_New");
        QVERIFY(Sell(*n, "L-1", 501, Day(2), {{11, 10, 2}, {13, 1, 12.5}}, 3, 50) > 0);  // Ys 35.5
        QVERIFY(Sell(*n, "L-2'x", 503, Day(3), {{12, 2, 15}}, 0, 30) > 0);              // Ys 30
        QVERIFY(Sell(*n, "Q-3", 504, Day(4, 15), {{11, 1, 1.8}}) > 0);                 // Ys 1.8
        auto f = Make<frmyw_Lsxsd_View>("frmyw_Lsxsd_View");
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("浏览《零售销售单》"));
        QCOMPARE(f->tabMain->count(), 3);
        QCOMPARE(f->tabMain->tabText(2), QStringLiteral("第三页(&3)"));
        QCOMPARE(f->Combo("cboCzy")->ListIndex(), -1);
        // Each criterion on its page: 13, 10 and 11.
        int perPage[3] = {0, 0, 0};
        for (const DocListCriterion& c : LsxsdFormRow().list.criteria) {
            QWidget* w = f->Control(c.control);
            for (int p = 0; p < 3; ++p)
                if (f->tabMain->widget(p)->isAncestorOf(w)) ++perPage[p];
        }
        QCOMPARE(perPage[0], 13);
        QCOMPARE(perPage[1], 10);
        QCOMPARE(perPage[2], 11);
        f->btnQry_Click();
        QCOMPARE(Nums(*f), (QStringList{"L-1", "L-2'x", "Q-3"}));
        QCOMPARE(f->txtResultZjehj->objectName(), QStringLiteral("txtResultYshj"));
        QCOMPARE(f->txtResultZjehj->Value(), 35.5 + 30 + 1.8);
        // Figures are bound: the statement holds a placeholder, the value is a parameter.
        std::vector<DocListValue> v = f->Values();
        v[CriterionAt("txtQtfy")].op = QStringLiteral(">");
        v[CriterionAt("txtQtfy")].number = 0;
        const DocListQuery q = BuildDocListQuery(LsxsdFormRow(), v);
        QVERIFY(q.sql.contains(QStringLiteral("TLsxsd.LsxsdQtfy > ?")));
        QCOMPARE(q.params, QVariantList{0.0});
        DocListResult r = RunDocList(LsxsdFormRow(), v);
        QCOMPARE(r.count, 1L);
        QCOMPARE(conv::ToText(r.rs->Value("LsxsdNum")), QStringLiteral("L-1"));
        // The change and the received amount, a line's price; with only page 3 set only the IN.
        v = f->Values();
        v[CriterionAt("txtZl")].op = QStringLiteral("<");
        v[CriterionAt("txtZl")].number = 0;
        QCOMPARE(RunDocList(LsxsdFormRow(), v).count, 1L);  // nothing received
        v = f->Values();
        v[CriterionAt("txtDj")].op = QStringLiteral(">=");
        v[CriterionAt("txtDj")].number = 12.5;
        const DocListQuery g = BuildDocListQuery(LsxsdFormRow(), v);
        QCOMPARE(g.sql.count(QStringLiteral(" where ")), 2);
        QVERIFY(g.sql.contains(QStringLiteral(" where LsxsdId in (select DISTINCT")));
        QCOMPARE(RunDocList(LsxsdFormRow(), v).count, 2L);
        // Page 1: a quoted number, the payment way, the operator kept by the reset.
        static_cast<TextBox*>(f->Control("txtNum"))->SetText(QStringLiteral(" 2'x "));
        f->btnQry_Click();
        QCOMPARE(Nums(*f), QStringList{"L-2'x"});
        f->btnReset_Click();
        f->Combo("cboZffs")->SetListIndex(GetCboIndexByItemData(*f->Combo("cboZffs"), 1));
        f->btnQry_Click();
        QCOMPARE(f->grdView->Rows(), f->grdView->FixedRows());  // every sale was paid by 微信
        QVERIFY(!f->btnRead->isEnabled());
        f->Combo("cboCzy")->SetListIndex(GetCboIndexByItemData(*f->Combo("cboCzy"), 1));
        f->btnReset_Click();
        QCOMPARE(f->Combo("cboZffs")->ListIndex(), -1);
        QCOMPARE(f->Combo("cboCzy")->ItemData(f->Combo("cboCzy")->ListIndex()), 1);
        f->btnQry_Click();
        QCOMPARE(f->txtResultJls->Value(), 3.0);
    }

    void deleteSale_data() { testsupport::AddEngineRows(); }
    void deleteSale()
    {
        FillRetail();
        auto n = Make<frmyw_Lsxsd_New>("frmyw_Lsxsd_New");
        // Two lines of one goods: both come back.
        const double id = Sell(*n, "L-1", 502, Day(2), {{13, 4, 3}, {13, 6, 3}});
        const double early = SellBeforeTheOpening(*n, "L-0", 502, QDateTime(QDate(2025, 12, 1), QTime(8, 0)), {{13, 5, 3}});
        // Saved while the opening was before it, the early sale took its stock.
        QCOMPARE(Stock(13, 1), 25.0);
        auto f = Make<frmyw_Lsxsd_View>("frmyw_Lsxsd_View");
        f->btnQry_Click();
        f->grdView->SetRow(int(FindGrdRowByColText(*f->grdView, "LsxsdId", conv::NumText(id))));
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbNo);
        f->btnDel_Click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("确认删除零售销售单“L-1”吗？"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请确认"));
        QCOMPARE(Stock(13, 1), 25.0);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->btnDel_Click();
        QCOMPARE(Num("select count(*) from TLsxsd where LsxsdId=" + conv::NumText(id)), 0.0);
        QCOMPARE(Num("select count(*) from TLsxsdMx where LsxsdMxLsxsdId=" + conv::NumText(id)), 0.0);
        QCOMPARE(Stock(13, 1), 35.0);
        QCOMPARE(Num("select SpKc from TSp where SpId=13"), 35.0);
        // The totals are those of the sale left (its receivable, 15).
        QCOMPARE(f->txtResultJls->Value(), 1.0);
        QCOMPARE(f->txtResultZjehj->Value(), 15.0);
        // Before the opening date: its cash is in the opening's 现金, which a delete would
        // leave holding what no sale holds.  Refused before any question, and by the
        // delete itself against the opening stored.
        f->grdView->SetRow(int(FindGrdRowByColText(*f->grdView, "LsxsdId", conv::NumText(early))));
        const double cash = GetXj();
        MsgBoxResponder::Clear();
        f->btnDel_Click();
        const QString frozen = QStringLiteral("该单据的“日期”（2025年12月01日08时00分00秒）不晚于期初日期（2026年01月01日00时00分00秒），"
                                              "它的金额已经计入期初的现金，删除它会使资产总表的现金与单据不符，所以不能删除。");
        QCOMPARE(Boxes(), QStringList{frozen});
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbExclamation);
        const DocSaveOutcome out = DeleteStoredDocument(LsxsdFormRow(), early, pdatSzqcDate);
        QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::Frozen));
        QCOMPARE(out.refusal.text, frozen);
        QCOMPARE(Num("select count(*) from TLsxsd"), 1.0);
        QCOMPARE(Num("select count(*) from TLsxsdMx"), 1.0);
        QCOMPARE(Stock(13, 1), 35.0);
        QCOMPARE(GetXj(), cash);
    }

    void editStock_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("stock");  // 11@1 11@2 13@1 13@2 after the save
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e);
            auto row = [&](const char* name) { return &QTest::newRow(qPrintable(n + " " + name)); };
            // Sold: 11×5 and 13×4 out of warehouse 1 (13 held 40 there).
            *row("quantity 5 to 3") << int(e) << "qty" << "-3 0 36 0";
            *row("warehouse") << int(e) << "ck" << "0 -5 40 -4";
            *row("line deleted") << int(e) << "delete" << "-5 0 40 0";
            *row("no change") << int(e) << "none" << "-5 0 36 0";
        }
    }
    void editStock()
    {
        QFETCH(QString, change);
        QFETCH(QString, stock);
        FillRetail();
        auto n = Make<frmyw_Lsxsd_New>("frmyw_Lsxsd_New");
        const double id = Sell(*n, "L-1", 502, Day(2), {{11, 5, 2}, {13, 4, 3}}, 0, 30);
        auto view = Make<frmyw_Lsxsd_View>("frmyw_Lsxsd_View");
        view->btnQry_Click();
        auto f = EditOf(id);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("修改《零售销售单》"));
        QCOMPARE(f->txtSd->Value(), 30.0);
        QCOMPARE(f->txtZl->Value(), 8.0);
        QVERIFY(f->btnFk->isHidden());
        const int r11 = EditLine(*f, 11), r13 = EditLine(*f, 13);
        if (change == "qty") Type(*f, r11, "LsxsdMxSl", "3");
        if (change == "ck") Choose(*f, "cboCk", 2);
        if (change == "delete") {
            f->grdMx->SetRow(r13);
            f->btnDel_Click();
        }
        f->txtSd->SetValue(50);
        Operator op;
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功修改。")});
        QVERIFY(!f->picJs->isEnabled() && f->btnPrint->isEnabled());
        QStringList got;
        for (long sp : {11, 13})
            for (long ck : {1, 2}) got << conv::NumText(Stock(sp, ck));
        QCOMPARE(got.join(' '), stock);
        const QString sid = conv::NumText(id);
        QCOMPARE(Num("select LsxsdSd from TLsxsd where LsxsdId=" + sid), 50.0);
        QCOMPARE(Num("select LsxsdZl from TLsxsd where LsxsdId=" + sid), RoundNum(50 - Num("select LsxsdYs from TLsxsd where LsxsdId=" + sid)));
        // The open list shows the saved row.
        const int row = int(FindGrdRowByColText(*view->grdView, "LsxsdId", sid));
        QCOMPARE(view->grdView->TextMatrix(row, view->grdView->ColIndex("LsxsdSd")), QStringLiteral("50"));
    }

    void editDates_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("wasAfter");
        QTest::addColumn<bool>("nowAfter");
        QTest::addColumn<QString>("change");   // "" the quantity 4 to 5, else that alone
        QTest::addColumn<QString>("box");      // the box shown first
        QTest::addColumn<QString>("stock13");  // in warehouse 1 afterwards
        const QDateTime before(QDate(2025, 12, 1), QTime(8, 0));
        const QString opening = GetChsDateTimeString(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        const QString fault = QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n    ");
        const QString notAfter = fault + QStringLiteral("“日期”（2025年12月02日08时00分00秒）要求大于期初日期（%1）；").arg(opening);
        const QString frozen = fault + QStringLiteral("本单的“日期”（2025年12月01日08时00分00秒）不晚于期初日期（%1），"
                                                      "它的金额已经计入期初的现金，修改时只能保持它的日期、金额和往来单位不变；").arg(opening);
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e);
            auto row = [&](const char* name) { return &QTest::newRow(qPrintable(n + " " + name)); };
            // Sold 4 of goods 13 (40 in stock), then 5 on the edit.  Its cash (the
            // receivable) counted in the opening's cash keeps the sale's date, cash and
            // customer; one after the opening takes no date at or before it.
            *row("after to after") << int(e) << true << true << "" << "成功修改。" << "35";
            *row("after to before") << int(e) << true << false << "" << notAfter << "36";
            *row("before to after") << int(e) << false << true << "" << frozen << "36";
            *row("before to before") << int(e) << false << false << "" << frozen << "36";
            *row("before, its remark") << int(e) << false << false << "bz" << "成功修改。" << "36";
            *row("before, its salesman") << int(e) << false << false << "ywy" << "成功修改。" << "36";
            *row("before, its customer") << int(e) << false << false << "kh" << frozen << "36";
        }
    }
    void editDates()
    {
        QFETCH(bool, wasAfter);
        QFETCH(bool, nowAfter);
        QFETCH(QString, change);
        QFETCH(QString, box);
        QFETCH(QString, stock13);
        FillRetail();
        const QDateTime before(QDate(2025, 12, 1), QTime(8, 0));
        auto n = Make<frmyw_Lsxsd_New>("frmyw_Lsxsd_New");
        const double id = wasAfter ? Sell(*n, "L-1", 502, Day(2), {{13, 4, 3}}) : SellBeforeTheOpening(*n, "L-1", 502, before, {{13, 4, 3}});
        QVERIFY(id > 0);
        const double cash = GetXj();
        Exec("insert into TYwy (YwyId, YwyName) values (2,'李四')");
        auto f = EditOf(id);
        if (change.isEmpty()) {
            Type(*f, EditLine(*f, 13), "LsxsdMxSl", "5");
            f->DateBox("dtpDate")->SetValue(nowAfter ? Day(3) : before.addDays(1));
        } else if (change == "bz") {
            f->TextBoxOf("txtBz")->SetText(QStringLiteral("改了备注"));
        } else if (change == "ywy") {
            Choose(*f, "cboYwy", 2);
        } else {
            Choose(*f, "cboKh", 503);
        }
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(MsgBoxResponder::Records().front().text, box);
        QCOMPARE(conv::NumText(Stock(13, 1)), stock13);
        const bool taken = box == QStringLiteral("成功修改。");
        QCOMPARE(Num("select LsxsdMxSl from TLsxsdMx"), taken && change.isEmpty() ? 5.0 : 4.0);
        if (change == "bz") QCOMPARE(testsupport::Value("select LsxsdBz from TLsxsd").toString(), QStringLiteral("改了备注"));
        // The cash follows the sales: one of the period moves it, one the opening holds does not.
        QCOMPARE(GetXj(), taken && wasAfter ? cash + 3 : cash);
    }

    void readForm_data() { testsupport::AddEngineRows(); }
    void readForm()
    {
        FillRetail();
        auto n = Make<frmyw_Lsxsd_New>("frmyw_Lsxsd_New");
        const double id = Sell(*n, "L-1", 501, QDateTime(QDate(2026, 1, 5), QTime(9, 30)), {{13, 4, 3}, {11, 5, 2}}, 2, 30);
        // The totals as stored, even when they differ from the lines.
        Exec("update TLsxsd set LsxsdYs=1, LsxsdZl=-7 where LsxsdId=" + conv::NumText(id));
        auto f = Make<frmyw_Lsxsd_Read>("frmyw_Lsxsd_Read");
        QVERIFY(f->SetDocumentId(id));
        QCOMPARE(f->windowTitle(), QStringLiteral("回顾《零售销售单》"));
        QCOMPARE(f->Box("txtKh")->Text(), QStringLiteral("会员甲"));
        QCOMPARE(f->Box("txtZffs")->Text(), QStringLiteral("微信"));
        QVERIFY(f->Box("txtZfrq")->Text().endsWith(QStringLiteral("秒")));
        QCOMPARE(f->Box("txtDate")->Text(), QStringLiteral("2026年01月05日09时30分00秒"));
        QCOMPARE(f->txtJeh->Value(), 22.0);
        QCOMPARE(f->txtQtfy->Value(), 2.0);
        QCOMPARE(f->txtYs->Value(), 1.0);
        QCOMPARE(f->txtSd->Value(), 30.0);
        QCOMPARE(f->txtZl->Value(), -7.0);
        QCOMPARE(f->grdMx->Rows() - f->grdMx->FixedRows(), 2);
        QCOMPARE(f->grdMx->ColIndex("Kc"), -1);
        QCOMPARE(f->grdMx->ColIndex("LsxsdMxSlOld"), -1);
        // The stored cost figures, hidden until the holder of the cost right shows them.
        QCOMPARE(f->txtCbhj->Value(), 40 + 7.5);
        QVERIFY(!f->txtCbhj->isVisibleTo(f.get()));
        QVERIFY(f->grdMx->ColHidden(f->grdMx->ColIndex("LsxsdMxLr")));
        f->BandOpen("popMxBtn");
        f->SwitchShowLr();
        QVERIFY(f->txtZlr->isVisibleTo(f.get()));
        QVERIFY(!f->grdMx->ColHidden(f->grdMx->ColIndex("LsxsdMxLr")));
        QCOMPARE(f->txtZlr->Value(), Num("select LsxsdZlr from TLsxsd"));
        f->SwitchShowLr();
        QVERIFY(f->grdMx->ColHidden(f->grdMx->ColIndex("LsxsdMxLr")));
        // Preview after its right: the sale's print preview shows.
        Operator op;
        MsgBoxResponder::Clear();
        f->btnPreview_Click();
        QVERIFY(Boxes().isEmpty());
        QCOMPARE(op.shown.size(), 1);
        QVERIFY(formregistry::IsRegistered(QStringLiteral("frmyw_Lsxsd_Read")));
    }

    void render()
    {
        testsupport::SqliteOnly("the pictures show the windows, which look the same on either engine");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        FillFixtureRows();
        FillRetailRows();
        const QString dir = QCoreApplication::applicationDirPath();
        auto n = Make<frmyw_Lsxsd_New>("frmyw_Lsxsd_New");
        QVERIFY(Sell(*n, "LSXSD-20260302-0001", 501, Day(2), {{11, 6, 2.5}, {13, 2, 12.5}}, 1, 50) > 0);
        QVERIFY(Sell(*n, "LSXSD-20260303-0002", 504, Day(3), {{12, 3, 2.55}}, 0, 10) > 0);
        n->ReadyForNew();
        n->resize(1180, 680);
        Choose(*n, "cboKh", 501);
        n->TextBoxOf("txtBz")->SetText(QStringLiteral("会员日"));
        QVERIFY(Push(*n, 11));
        Type(*n, 1, "LsxsdMxSl", "6");
        QVERIFY(Push(*n, 13));
        Type(*n, 2, "LsxsdMxSl", "2");
        n->txtQtfy->SetValue(1);
        n->txtSd->SetValue(50);
        n->grdMx->SetCol(1);
        n->grdMx->ShowCell(2, 1);
        n->show();
        QVERIFY(n->grab().save(dir + "/lsxsd_new_counter.png"));
        auto v = Make<frmyw_Lsxsd_View>("frmyw_Lsxsd_View");
        v->resize(1180, 680);
        v->btnQry_Click();
        v->show();
        QVERIFY(v->grab().save(dir + "/lsxsd_view.png"));
        v->tabMain->setCurrentIndex(1);
        QVERIFY(v->grab().save(dir + "/lsxsd_view_figures.png"));
        auto r = Make<frmyw_Lsxsd_Read>("frmyw_Lsxsd_Read");
        QVERIFY(r->SetDocumentId(conv::Val(v->grdView->TextMatrix(1, v->grdView->ColIndex("LsxsdId")))));
        r->resize(1180, 600);
        r->show();
        QVERIFY(r->grab().save(dir + "/lsxsd_read.png"));
    }
};

TVRN_TEST_MAIN(TestLsxsd)
#include "tst_lsxsd.moc"
