// The purchase receipt's New form: reset with its remembered defaults, goods typed by
// barcode and number, the typing rules of quantities and prices, pushes through
// the form's roles, merge, sort and delete; the save's gathered faults, the opening date, the
// data a save writes and a save that fails half-way; and the cost-price dialog.
#include "cgjhdfixture.h"
#include "daysupport.h"
#include "found.h"
#include "gridshot.h"
#include "documents/cgjhd/cgjhd_cbj.h"
#include "documents/cgjhd/cgjhd_row.h"
#include "documents/cgjhd/frmyw_Cgjhd_ChangeCbj.h"
#include "documents/engine/docsave.h"
#include "rules/stock.h"
#include "data/roundnum.h"
#include "platform/formregistry.h"
#include "platform/recordset.h"
#include "popups/partnerpickers.h"
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using namespace cgjhdfx;

namespace {
std::unique_ptr<frmyw_Cgjhd_New> NewForm()
{
    QWidget* w = formregistry::Create(QStringLiteral("frmyw_Cgjhd_New"));
    auto* f = qobject_cast<frmyw_Cgjhd_New*>(w);
    if (!f) delete w;
    return std::unique_ptr<frmyw_Cgjhd_New>(f);
}

// Pushes goods into the blank entry row as the goods browser does, through the form's
// goods line role.
bool Push(QWidget& form, long spId)
{
    SpLineTarget* b = dynamic_cast<SpLineTarget*>(&form);
    auto* f = qobject_cast<DocNewForm*>(&form);
    return b && f && b->InitRowById(spId, f->grdMx->Rows() - 1);
}

QStringList Lines(const DocNewForm& f)
{
    QStringList out;
    for (int r = f.FirstLineRow(); r < f.BlankRow(); ++r)
        out << QStringLiteral("%1 %2@%3").arg(Cell(f, r, "SpId"), Cell(f, r, "CgjhdMxSl"), Cell(f, r, "CgjhdMxJhj"));
    return out;
}

// The failure of a line insert, injected into the database: the insert of the line with
// index 2 is refused.
void FailSecondLineInsert()
{
    if (testsupport::CurrentEngine() == DbEngine::SQLite)
        Exec("CREATE TRIGGER tst_fail_mx BEFORE INSERT ON TCgjhdMx WHEN NEW.CgjhdMxIndex = 2 "
             "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    else {
        Exec("CREATE FUNCTION tst_fail_mx() RETURNS trigger AS $$ BEGIN IF NEW.CgjhdMxIndex = 2 THEN "
             "RAISE EXCEPTION 'injected'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        Exec("CREATE TRIGGER tst_fail_mx BEFORE INSERT ON TCgjhdMx FOR EACH ROW EXECUTE FUNCTION tst_fail_mx()");
    }
}
} // namespace

class TestCgjhd : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init() { m_folder = std::make_unique<testsupport::ProgramFolder>(); }
    void cleanup()
    {
        SetModalRunner({});
        m_folder.reset();
    }

    void resetWithDefaults_data() { testsupport::AddEngineRows(); }
    void resetWithDefaults()
    {
        FillFixture(false);
        const testsupport::ShopMoment before;
        auto f = NewForm();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("新增《采购进货单》"));
        // The remembered supplier was deleted: nothing chosen.  The others are preselected.
        QCOMPARE(f->Combo("cboGys")->ListIndex(), -1);
        QCOMPARE(f->Combo("cboCk")->Text(), QStringLiteral("二号仓库"));
        QCOMPARE(f->Combo("cboJsfs")->Text(), QStringLiteral("现金"));
        QCOMPARE(f->Combo("cboYwy")->Text(), QStringLiteral("张三"));
        // No shipping ways at all: the box is empty, and open for the first one.
        QCOMPARE(f->Combo("cboYhfs")->ListCount(), 0);
        QVERIFY(f->Combo("cboYhfs")->isEnabled());
        QVERIFY(f->txtNum->Text().startsWith(QStringLiteral("CGJHD-")));
        QCOMPARE(f->lblCzy->text(), QStringLiteral("管理员"));
        const QDateTime date = f->DateBox("dtpDate")->Value();
        QVERIFY2(testsupport::TakenNow(before, date), qPrintable(date.toString(Qt::ISODate)));
        QCOMPARE(f->DateBox("dtpJsqx")->Value().date(), date.date().addDays(30));
        // One blank entry row with the quantity 1.
        QCOMPARE(f->grdMx->Rows(), 2);
        QCOMPARE(Cell(*f, 1, "RowState"), QStringLiteral("4"));
        QCOMPARE(Cell(*f, 1, "SpId"), QStringLiteral("-1"));
        QCOMPARE(Cell(*f, 1, "CgjhdMxSl"), QStringLiteral("1"));
        for (NumberBox* b : {f->txtJls, f->txtSlh, f->txtJeh, f->txtQtfy, f->txtZje}) QCOMPARE(b->Value(), 0.0);
        QVERIFY(f->btnSave->isEnabled());
        for (QPushButton* b : {f->btnNext, f->btnPrint, f->btnPreview, f->btnFk, f->btnTj}) QVERIFY(!b->isEnabled());
        QCOMPARE(f->mdblId, 0.0);
        // The opener reaches it by name.
        QVERIFY(formregistry::IsRegistered(QStringLiteral("frmyw_Cgjhd_New")));
    }

    // On a database without shipping ways, 补充数据 → 运货方式 adds the first one; the
    // box selects it and the receipt saves with it.
    void firstShippingWayFromTheAddMenu_data() { testsupport::AddEngineRows(); }
    void firstShippingWayFromTheAddMenu()
    {
        FillFixture(false);
        auto f = NewForm();
        QVERIFY(f);
        ComboBox* yhfs = f->Combo("cboYhfs");
        QVERIFY(yhfs->isEnabled());
        Operator op;
        op.act = [](QDialog& d) {
            if (d.objectName() != QStringLiteral("frmyw_Yhfs_New")) return;
            d.findChild<TextBox*>(QStringLiteral("txtNum"))->SetText(QStringLiteral("01"));
            d.findChild<TextBox*>(QStringLiteral("txtName"))->SetText(QStringLiteral("快递"));
            d.findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
        };
        f->ToolClick(QStringLiteral("tolAddYhfs"));
        QVERIFY(op.shown.contains(QStringLiteral("frmyw_Yhfs_New")));
        const double id = Num("select YhfsId from TYhfs where YhfsName='快递'");
        QVERIFY(id > 0);
        QCOMPARE(yhfs->ListCount(), 1);
        QCOMPARE(yhfs->Text(), QStringLiteral("快递"));
        QCOMPARE(yhfs->ItemData(yhfs->ListIndex()), int(id));
        QVERIFY(yhfs->isEnabled());
        Choose(*f, "cboGys", 301);
        Choose(*f, "cboCk", 1);
        Choose(*f, "cboJsfs", 1);
        Choose(*f, "cboYwy", 1);
        QVERIFY(Push(*f, 11));
        Type(*f, 1, "CgjhdMxSl", QStringLiteral("3"));
        Type(*f, 1, "CgjhdMxJhj", QStringLiteral("2"));
        op.act = {};
        f->btnSave_Click();
        QVERIFY2(Boxes().contains(QStringLiteral("成功保存！")), qPrintable(Boxes().join(u'|')));
        QCOMPARE(Num("select CgjhdYhfsId from TCgjhd where CgjhdId=" + conv::NumText(f->mdblId)), id);
    }

    void typedLookups_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("spId");     // the goods the line then holds
        QTest::addColumn<QString>("shown");    // the cell's text afterwards
        QTest::addColumn<QString>("picker");   // the picker that opened, if any
        QTest::addColumn<QString>("message");  // the box shown, if any
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e);
            auto row = [&](const char* name) { return &QTest::newRow(qPrintable(n + QStringLiteral(" ") + QLatin1String(name))); };
            *row("barcode one") << int(e) << "SpTm" << "0123" << "11" << "690123" << "" << "";
            *row("barcode several") << int(e) << "SpTm" << "690" << "-1" << "" << "frmpop_FindSpByTm" << "";
            *row("barcode none") << int(e) << "SpTm" << " 999 " << "-1" << "" << ""
                                  << "找不到条码为“999”的商品，请检查后重试。";
            *row("number one") << int(e) << "SpNum" << "B-" << "13" << "B-1" << "" << "";
            *row("number several") << int(e) << "SpNum" << "A-" << "-1" << "" << "frmpop_FindSpByNum" << "";
            *row("number none") << int(e) << "SpNum" << "Z9" << "-1" << "" << ""
                                 << "找不到自编号为“Z9”的商品，请检查后重试。";
        }
    }
    void typedLookups()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QString, spId);
        QFETCH(QString, shown);
        QFETCH(QString, picker);
        QFETCH(QString, message);
        FillFixture();
        auto f = NewForm();
        Operator op;  // every picker is cancelled
        Type(*f, 1, column.toLatin1().constData(), text);
        QCOMPARE(Cell(*f, 1, "SpId"), spId);
        QCOMPARE(Cell(*f, 1, column.toLatin1().constData()), shown);
        QCOMPARE(op.shown.join(u','), picker);
        QCOMPARE(Boxes().join(u'|'), message);
        if (!message.isEmpty()) {
            QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
            QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        }
        // A filled blank row became a line and a new blank row follows.
        QCOMPARE(f->grdMx->Rows(), spId == QStringLiteral("-1") ? 2 : 3);
    }

    void typingRules_data() { testsupport::AddEngineRows(); }
    void typingRules()
    {
        FillFixture();
        auto f = NewForm();
        // A quantity typed on the blank row carries into the line the next goods makes.
        Type(*f, 1, "CgjhdMxSl", QStringLiteral("5"));
        QVERIFY(Push(*f, 12));
        QCOMPARE(Cell(*f, 1, "CgjhdMxSl"), QStringLiteral("5"));
        QCOMPARE(Cell(*f, 2, "CgjhdMxSl"), QStringLiteral("5"));
        QCOMPARE(Cell(*f, 1, "CgjhdMxJhj"), QStringLiteral("1.7"));  // no supplier: SpJhj
        QCOMPARE(Cell(*f, 1, "CgjhdMxJe"), QStringLiteral("8.5"));
        MsgBoxResponder::Clear();
        for (const char* bad : {"0", "-3", "abc"}) {
            Type(*f, 1, "CgjhdMxSl", QString::fromLatin1(bad));
            QCOMPARE(Cell(*f, 1, "CgjhdMxSl"), QStringLiteral("5"));
        }
        // Letters are no figure at all: refused in the words for what was typed.
        QCOMPARE(Boxes(), (QStringList{QStringLiteral("数量要求大于 0 。"), QStringLiteral("数量要求大于 0 。"),
                                       QStringLiteral("“数量”中输入的“abc”不是有效的数字，未予接受。")}));
        // A quantity or price whose amount the totals cannot hold is refused in the cell.
        MsgBoxResponder::Clear();
        // (Written out in full with a point: no exponent is a typed figure, and digits
        // alone so many are a scan.)
        Type(*f, 1, "CgjhdMxSl", QStringLiteral("100000000000000000000.5"));
        QCOMPARE(Cell(*f, 1, "CgjhdMxSl"), QStringLiteral("5"));
        Type(*f, 1, "CgjhdMxJhj", QStringLiteral("1") + QString(307, u'0') + QStringLiteral(".5"));
        QCOMPARE(Cell(*f, 1, "CgjhdMxJhj"), QStringLiteral("1.7"));
        QCOMPARE(Boxes(), QStringList(2, QStringLiteral("数量或金额超出了允许的范围。")));
        QCOMPARE(Cell(*f, 1, "CgjhdMxJe"), QStringLiteral("8.5"));
        MsgBoxResponder::Clear();
        Type(*f, 1, "CgjhdMxSl", QStringLiteral("2.5kg"));  // no figure: refused, kept
        QCOMPARE(Cell(*f, 1, "CgjhdMxSl"), QStringLiteral("5"));
        Type(*f, 1, "CgjhdMxSl", QStringLiteral("２．５"));  // full-width: the figure
        QCOMPARE(Cell(*f, 1, "CgjhdMxSl"), QStringLiteral("2.5"));
        QCOMPARE(Cell(*f, 1, "CgjhdMxJe"), QStringLiteral("4.25"));
        QVERIFY(!Cell(*f, 1, "CgjhdMxPackageNote").isEmpty());
        Type(*f, 1, "CgjhdMxJhj", QStringLiteral("abc"));
        QCOMPARE(Cell(*f, 1, "CgjhdMxJhj"), QStringLiteral("1.7"));
        QCOMPARE(Boxes(), (QStringList{QStringLiteral("“数量”中输入的“2.5kg”不是有效的数字，未予接受。"),
                                       QStringLiteral("“单价”中输入的“abc”不是有效的数字，未予接受。")}));
        Type(*f, 1, "CgjhdMxJhj", QStringLiteral("-5"));
        QCOMPARE(Cell(*f, 1, "CgjhdMxJhj"), QStringLiteral("-5"));
        QCOMPARE(f->txtJeh->Value(), -12.5);
        // Other fees change the grand total at once.
        f->txtQtfy->SetValue(20);
        QCOMPARE(f->txtZje->Value(), 7.5);
        // The price cannot be typed on the blank row; the name column takes no typing.
        bool cancel = false;
        f->grdMx_BeforeEdit(2, Col(*f, "CgjhdMxJhj"), cancel);
        QVERIFY(cancel);
        cancel = false;
        f->grdMx_BeforeEdit(2, Col(*f, "CgjhdMxSl"), cancel);
        QVERIFY(!cancel);
        cancel = false;
        f->grdMx_BeforeEdit(1, Col(*f, "SpGgxh"), cancel);
        QVERIFY(cancel);
        cancel = false;
        f->grdMx_BeforeEdit(1, Col(*f, "SpName"), cancel);
        QVERIFY(!cancel);  // its button opens the picker by name
        // With the supplier chosen whose agreed price is used, that price.
        Choose(*f, "cboGys", 301);
        QVERIFY(Push(*f, 11));
        QCOMPARE(Cell(*f, 2, "CgjhdMxJhj"), QStringLiteral("1.6"));
        // The same goods again into its own row changes nothing.
        QVERIFY(!f->InitRowById(11, 2));
        // A goods that does not exist: the message, the row unchanged.
        MsgBoxResponder::Clear();
        QVERIFY(!f->InitRowById(77, 3));
        QCOMPARE(Boxes(), QStringList{QStringLiteral("找不到该商品,请检查,重新输入!")});
        QCOMPARE(Cell(*f, 3, "RowState"), QStringLiteral("4"));
        // An order line that no longer exists.
        MsgBoxResponder::Clear();
        QVERIFY(!f->InitRowByCgddMxId(4242, 3));
        QCOMPARE(Boxes(), QStringList{QStringLiteral("找不到该订单明细，请刷新订单列表后重试。")});
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        QCOMPARE(Cell(*f, 3, "RowState"), QStringLiteral("4"));
    }

    void partnerPicker_data() { testsupport::AddEngineRows(); }
    void partnerPicker()
    {
        FillFixture();
        auto f = NewForm();
        ComboBox* gys = f->Combo("cboGys");
        QStringList searched;
        long pick = -1;
        Operator op;
        op.act = [&](QDialog& d) {
            auto* p = qobject_cast<GysPickerPopup*>(&d);
            QVERIFY(p);
            searched << QString::number(p->mlngGysId) + ":" + p->mstrGysName;
            if (pick < 0) return;
            p->mlngGysId = pick;
            p->Confirm();
        };
        // Enter with typed text and no supplier chosen: the picker searches for the text.
        gys->setEditText(QStringLiteral("乙"));
        QTest::keyClick(gys->lineEdit(), Qt::Key_Return);
        QCOMPARE(op.shown, QStringList{QStringLiteral("frmpop_GysViewer")});
        QCOMPARE(searched, QStringList{QStringLiteral("-1:乙")});
        QCOMPARE(gys->ListIndex(), -1);  // cancelled: nothing chosen
        // The button with a supplier chosen passes its id; the confirmed choice is selected.
        Choose(*f, "cboGys", 301);
        pick = 302;
        f->btnFindPartner_Click();
        QCOMPARE(searched.last(), QStringLiteral("301:"));
        QCOMPARE(gys->Text(), QStringLiteral("乙供应商"));
        // Enter with a supplier chosen opens nothing.
        op.shown.clear();
        QTest::keyClick(gys->lineEdit(), Qt::Key_Return);
        QVERIFY(op.shown.isEmpty());
    }

    void orderLinePush_data() { testsupport::AddEngineRows(); }
    void orderLinePush()
    {
        FillFixture();
        Exec("insert into TCgddMx (CgddMxId, CgddMxCgddId, CgddMxSpId, CgddMxDj, CgddMxSl, CgddMxPackage, CgddMxPackageNote, "
             "CgddMxPackageLeftNote, CgddMxPackageRightNote) values (501, 50, 12, 1.25, 12, '0*12', '12瓶', '12瓶', '')");
        auto f = NewForm();
        auto* b = dynamic_cast<OrderLineTarget*>(f.get());
        QVERIFY(b && b->InitRowByOrderLine(testsupport::Found(FindDocKind(QStringLiteral("Cgdd")), QStringLiteral("Cgdd")), 501, 1));
        QCOMPARE(Lines(*f), QStringList{QStringLiteral("12 12@1.25")});
        QCOMPARE(Cell(*f, 1, "CgjhdMxPackageNote"), QStringLiteral("12瓶"));
        QCOMPARE(Cell(*f, 1, "RowState"), QStringLiteral("2"));
        QCOMPARE(Cell(*f, 2, "CgjhdMxSl"), QStringLiteral("12"));  // the next blank row carries it
        QCOMPARE(f->txtJeh->Value(), 15.0);
    }

    void pushMergeSortDelete_data() { testsupport::AddEngineRows(); }
    void pushMergeSortDelete()
    {
        FillFixture();
        auto f = NewForm();
        // A 10 at 5, B, A 3 at 5, A 2 at 6, top to bottom.
        const struct {
            long sp;
            const char* sl;
            const char* price;
        } lines[] = {{11, "10", "5"}, {12, "1", "1.7"}, {11, "3", "5"}, {11, "2", "6"}};
        for (const auto& l : lines) {
            const int row = f->BlankRow();
            QVERIFY(Push(*f, l.sp));
            Type(*f, row, "CgjhdMxSl", QString::fromLatin1(l.sl));
            Type(*f, row, "CgjhdMxJhj", QString::fromLatin1(l.price));
        }
        QCOMPARE(f->txtJls->Value(), 4.0);
        QCOMPARE(f->txtSlh->Value(), 16.0);
        // Answered No: nothing merges.
        MsgBoxResponder::PushAnswer(vb::vbNo);
        f->MergeSlOfSamePriceSp();
        QCOMPARE(f->txtJls->Value(), 4.0);
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->MergeSlOfSamePriceSp();
        QCOMPARE(MsgBoxResponder::Records().front().title, QStringLiteral("确认合并？"));
        QCOMPARE(MsgBoxResponder::Records().front().icon, 0);  // the question shows no icon
        QCOMPARE(Lines(*f), (QStringList{"11 13@5", "12 1@1.7", "11 2@6"}));
        QCOMPARE(f->txtJls->Value(), 3.0);
        QCOMPARE(f->txtJeh->Value(), 65 + 1.7 + 12);
        // Sorting by price: the blank row returns to the foot with its quantity.
        const double carry = f->grdMx->ValueMatrix(f->BlankRow(), Col(*f, "CgjhdMxSl"));
        f->grdMx->SetRow(2);
        f->grdMx->SetCol(Col(*f, "CgjhdMxJhj"));
        f->grdMx->SetSort(flex::flexSortNumericAscending);
        QCOMPARE(Lines(*f), (QStringList{"12 1@1.7", "11 13@5", "11 2@6"}));
        QCOMPARE(Cell(*f, f->BlankRow(), "RowState"), QStringLiteral("4"));
        QCOMPARE(f->grdMx->ValueMatrix(f->BlankRow(), Col(*f, "CgjhdMxSl")), carry);
        QCOMPARE(f->grdMx->Row(), 2);
        // Deleting on the blank row does nothing; deleting a line updates the totals.
        f->grdMx->SetRow(f->BlankRow());
        f->btnDel_Click();
        QCOMPARE(f->txtJls->Value(), 3.0);
        f->grdMx->SetRow(2);
        f->btnDel_Click();
        QCOMPARE(Lines(*f), (QStringList{"12 1@1.7", "11 2@6"}));
        QCOMPARE(f->txtJeh->Value(), 13.7);
        QCOMPARE(f->txtZje->Value(), 13.7);
        for (int i = 0; i < 2; ++i) {
            f->grdMx->SetRow(1);
            f->btnDel_Click();
        }
        QCOMPARE(f->grdMx->Rows(), 2);
        QCOMPARE(f->txtJls->Value(), 0.0);
        QCOMPARE(f->txtJeh->Value(), 0.0);
    }

    void gatheredFaults_data() { testsupport::AddEngineRows(); }
    void gatheredFaults()
    {
        FillFixture(false);
        auto f = NewForm();
        f->txtNum->SetText(QStringLiteral("  "));
        f->Combo("cboCk")->SetListIndex(-1);
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n"
                                                     "    “单号”不能空；\r\n"
                                                     "    请选择“供应商”；\r\n"
                                                     "    请选择“仓库”；\r\n"
                                                     "    请选择“运货方式”；\r\n"
                                                     "    “货物明细列表”中至少要包含一种商品；")});
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        // Lines whose quantity is not above 0 each give a fault, with their row and name;
        // the date on the opening date is refused.
        Exec("insert into TYhfs (YhfsId, YhfsName) values (1,'自提')");
        f->ReadyForNew();
        ChooseAll(*f);
        QVERIFY(Push(*f, 11));
        QVERIFY(Push(*f, 12));
        QVERIFY(Push(*f, 13));
        f->grdMx->SetTextMatrix(1, Col(*f, "CgjhdMxSl"), QStringLiteral("0"));
        f->grdMx->SetTextMatrix(3, Col(*f, "CgjhdMxSl"), QStringLiteral("-2"));
        pdatSzqcDate = QDateTime(QDate(2026, 3, 1), QTime(8, 0));
        f->DateBox("dtpDate")->SetValue(pdatSzqcDate);
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n"
                                                     "    商品数量要求大于0,但是第1行商品“可乐”的数量不符合要求；\r\n"
                                                     "    商品数量要求大于0,但是第3行商品“芬达”的数量不符合要求；\r\n"
                                                     "    “日期”不能和期初日期相同，要求日期要么大于期初日期，要么小于期初日期；")});
        QCOMPARE(Num("select count(*) from TCgjhd"), 0.0);
        // A number in use is told alone, once all else is in order; the box turns red.
        Exec("insert into TCgjhd (CgjhdId, CgjhdNum) values (7, 'CG-7')");
        f->grdMx->SetTextMatrix(1, Col(*f, "CgjhdMxSl"), QStringLiteral("1"));
        f->grdMx->SetTextMatrix(3, Col(*f, "CgjhdMxSl"), QStringLiteral("1"));
        f->DateBox("dtpDate")->SetValue(pdatSzqcDate.addDays(1));
        f->txtNum->SetText(QStringLiteral("cg-7 "));
        f->CheckNum();
        QCOMPARE(f->txtNum->BackColor(), QColor(255, 0, 0));
        QCOMPARE(f->txtNum->toolTip(), QStringLiteral("“单号”已经被占用；"));
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n    “单号”已经被占用；")});
        f->btnRefreshNum_Click();
        QCOMPARE(f->txtNum->BackColor(), QColor(255, 255, 255));
        QVERIFY(f->btnSave->isEnabled());
    }

    void beforeOpening_data() { testsupport::AddEngineRows(); }
    void beforeOpening()
    {
        FillFixture();
        pdatSzqcDate = QDateTime(QDate(2026, 3, 1), QTime(8, 0));
        auto f = NewForm();
        ChooseAll(*f);
        QVERIFY(Push(*f, 11));
        Type(*f, 1, "CgjhdMxJhj", QStringLiteral("1.9"));
        f->DateBox("dtpDate")->SetValue(pdatSzqcDate.addSecs(-1));
        const QString question = QStringLiteral("“日期”比期初日期还要早，这样的单据不会更新商品库存，确认要保存吗？");
        // No: nothing written, no further message, still in Entry.
        MsgBoxResponder::PushAnswer(vb::vbNo);
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{question});
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbInformation);
        QCOMPARE(MsgBoxResponder::Last().buttons, vb::vbYesNo);
        QCOMPARE(Num("select count(*) from TCgjhd"), 0.0);
        QVERIFY(f->btnSave->isEnabled());
        // Yes: header, lines and the remembered price written, no stock, no cost dialog.
        Operator op;
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->btnSave_Click();
        QCOMPARE(Boxes(), (QStringList{question, QStringLiteral("成功保存！")}));
        QCOMPARE(Num("select count(*) from TCgjhdMx"), 1.0);
        QCOMPARE(Num("select count(*) from TSpkc where SpkcSpId=11"), 0.0);
        QCOMPARE(Num("select SpKc from TSp where SpId=11"), 0.0);
        QCOMPARE(Num("select GysSpDj from TGysSp where GysSpGysId=301 and GysSpSpId=11"), 1.9);
        QVERIFY(op.shown.isEmpty());
    }

    void dataEffects_data() { testsupport::AddEngineRows(); }
    // A receipt saved from the keyboard with the caret in the number the clerk typed
    // (Alt+S): the focus leaves the number as the save locks the header, and its check
    // then finds the receipt just stored under it, which is no other document's.
    void savedNumberIsItsOwn_data() { testsupport::AddEngineRows(); }
    void savedNumberIsItsOwn()
    {
        FillFixture();
        auto f = NewForm();
        QVERIFY(f);
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        ChooseAll(*f);
        QVERIFY(Push(*f, 11));
        Type(*f, 1, "CgjhdMxSl", QStringLiteral("10"));
        Type(*f, 1, "CgjhdMxJhj", QStringLiteral("2"));
        f->txtNum->setFocus(Qt::TabFocusReason);
        f->txtNum->selectAll();
        QTest::keyClicks(f->txtNum, QStringLiteral("JH-OWN-1"));
        Operator op;  // the cost dialog is cancelled
        MsgBoxResponder::Clear();
        QTest::keyClick(f->txtNum, Qt::Key_S, Qt::AltModifier);
        QCoreApplication::processEvents();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        QVERIFY(f->IsSaved());
        QVERIFY(f->txtNum != QApplication::focusWidget());
        QCOMPARE(f->txtNum->Text(), QStringLiteral("JH-OWN-1"));
        QCOMPARE(f->txtNum->toolTip(), QString());
        QCOMPARE(f->txtNum->BackColor(), QColor(255, 255, 255));
    }

    void dataEffects()
    {
        FillFixture();
        auto f = NewForm();
        ChooseAll(*f);
        f->TextBoxOf("txtLhdh")->SetText(QStringLiteral("LH-01"));
        f->TextBoxOf("txtBz")->SetText(QStringLiteral("备注'一"));
        // Two lines of one goods at different prices, then goods 13 into the second warehouse's
        // neighbour: warehouse 1 already holds 40 of it.
        QVERIFY(Push(*f, 11));
        Type(*f, 1, "CgjhdMxSl", QStringLiteral("10"));
        Type(*f, 1, "CgjhdMxJhj", QStringLiteral("2"));
        QVERIFY(Push(*f, 11));
        Type(*f, 2, "CgjhdMxSl", QStringLiteral("4"));
        Type(*f, 2, "CgjhdMxJhj", QStringLiteral("2.5"));
        QVERIFY(Push(*f, 13));
        Type(*f, 3, "CgjhdMxSl", QStringLiteral("10"));
        Type(*f, 3, "CgjhdMxJhj", QStringLiteral("12.5"));
        f->txtQtfy->SetValue(7);
        const QString num = f->txtNum->Text();
        Operator op;  // the cost dialog is cancelled
        f->btnSave_Click();
        QVERIFY(Boxes().contains(QStringLiteral("成功保存！")));
        QVERIFY(f->mdblId > 0);
        const QString id = conv::NumText(f->mdblId);
        QCOMPARE(Num("select CgjhdJeh from TCgjhd where CgjhdId=" + id), 20 + 10 + 125.0);
        QCOMPARE(Num("select CgjhdZje from TCgjhd where CgjhdId=" + id), 162.0);
        QCOMPARE(Num("select CgjhdYf from TCgjhd where CgjhdId=" + id), 0.0);
        QCOMPARE(Num("select CgjhdQf from TCgjhd where CgjhdId=" + id), 162.0);
        QCOMPARE(Num("select CgjhdJls from TCgjhd where CgjhdId=" + id), 3.0);
        QCOMPARE(testsupport::Value("select CgjhdNum from TCgjhd where CgjhdId=" + id).toString(), num);
        QCOMPARE(testsupport::Value("select CgjhdBz from TCgjhd where CgjhdId=" + id).toString(), QStringLiteral("备注'一"));
        QCOMPARE(testsupport::Value("select CgjhdLhdh from TCgjhd where CgjhdId=" + id).toString(), QStringLiteral("LH-01"));
        QCOMPARE(Num("select CgjhdCkId from TCgjhd where CgjhdId=" + id), 1.0);
        // The lines in grid order.
        RecordsetPtr rs = GetRecordSetFromMainDB("select CgjhdMxIndex, CgjhdMxSpId, CgjhdMxSl from TCgjhdMx order by CgjhdMxIndex");
        QStringList idx;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            idx << conv::ToText(rs->Value("CgjhdMxIndex")) + ":" + conv::ToText(rs->Value("CgjhdMxSpId")) + "x" +
                       conv::ToText(rs->Value("CgjhdMxSl"));
        QCOMPARE(idx, (QStringList{"1:11x10", "2:11x4", "3:13x10"}));
        // Stock: a new row for goods 11, 40 + 10 for goods 13; totals and value at the old cost.
        QCOMPARE(Num("select SpkcSl from TSpkc where SpkcSpId=11 and SpkcCkId=1"), 14.0);
        QCOMPARE(Num("select SpkcSl from TSpkc where SpkcSpId=13 and SpkcCkId=1"), 50.0);
        QCOMPARE(Num("select SpKc from TSp where SpId=11"), 14.0);
        QCOMPARE(Num("select SpJe from TSp where SpId=11"), 14 * 1.5);
        QCOMPARE(Num("select SpJe from TSp where SpId=13"), 500.0);
        QCOMPARE(Num("select SpCbj from TSp where SpId=13"), 10.0);
        // The supplier's remembered prices: the lower line's price stays.
        QCOMPARE(Num("select GysSpDj from TGysSp where GysSpGysId=301 and GysSpSpId=11"), 2.5);
        QCOMPARE(Num("select GysSpDj from TGysSp where GysSpGysId=301 and GysSpSpId=13"), 12.5);
        // Saved: locked, the number kept; the next receipt takes a fresh number.
        QVERIFY(!f->btnSave->isEnabled());
        QVERIFY(!f->picTop->isEnabled());
        QVERIFY(!f->picMx->isEnabled());
        for (QPushButton* b : {f->btnNext, f->btnPrint, f->btnPreview, f->btnFk, f->btnTj}) QVERIFY(b->isEnabled());
        QCOMPARE(f->txtNum->Text(), num);
        QCOMPARE(op.shown, QStringList{QStringLiteral("frmyw_Cgjhd_ChangeCbj")});
        // Preview goes to the one call point: the receipt's print preview shows.
        MsgBoxResponder::Clear();
        op.shown.clear();
        f->btnPreview_Click();
        QVERIFY(Boxes().isEmpty());
        QCOMPARE(op.shown.size(), 1);
        f->btnNext_Click();
        QVERIFY(f->txtNum->Text() != num);
        QCOMPARE(f->grdMx->Rows(), 2);
        QVERIFY(f->btnSave->isEnabled());
        QCOMPARE(f->mdblId, 0.0);
        // A supplier that does not ask for it keeps no prices.
        ChooseAll(*f, 302);
        QVERIFY(Push(*f, 12));
        f->btnSave_Click();
        QCOMPARE(Num("select count(*) from TGysSp where GysSpGysId=302"), 0.0);
        QCOMPARE(Num("select count(*) from TCgjhd"), 2.0);
    }

    void failedLineInsert_data() { testsupport::AddEngineRows(); }
    void failedLineInsert()
    {
        FillFixture();
        FailSecondLineInsert();
        auto f = NewForm();
        ChooseAll(*f);
        QVERIFY(Push(*f, 11));
        QVERIFY(Push(*f, 13));
        Operator op;
        f->btnSave_Click();
        QVERIFY(!Boxes().contains(QStringLiteral("成功保存！")));
        QVERIFY(!Boxes().isEmpty());  // the failure is told
        for (const char* t : {"TCgjhd", "TCgjhdMx", "TSpkc where SpkcSpId=11", "TGysSp where GysSpSpId=13"})
            QCOMPARE(Num(QStringLiteral("select count(*) from ") + QLatin1String(t)), 0.0);
        QCOMPARE(Num("select SpKc from TSp where SpId=13"), 40.0);
        // Still in Entry, with what was typed.
        QVERIFY(f->btnSave->isEnabled());
        QCOMPARE(f->mdblId, 0.0);
        QCOMPARE(f->txtJls->Value(), 2.0);
        QVERIFY(op.shown.isEmpty());
    }

    void costProposals()
    {
        // 40 at 10 and 10 received at 12.5 (stock 50 after the receipt): 10.5.
        QCOMPARE(ProposedCgjhdCbj(50, 10, 10, 12.5), 10.5);
        // No stock after the receipt: the price, to 3 decimals.
        QCOMPARE(ProposedCgjhdCbj(0, 3, 7, 1.23456), 1.235);
        // 10.333…
        QCOMPARE(ProposedCgjhdCbj(3, 1, 10, 11), 10.333);
        // A negative stock before the receipt weighs in unchanged: (-5 × 4 + 10 × 6) / 5.
        QCOMPARE(ProposedCgjhdCbj(5, 10, 4, 6), 8.0);
        // Half to even at the third decimal: 2.0625 → 2.062.
        QCOMPARE(ProposedCgjhdCbj(0, 1, 0, 2.0625), 2.062);
    }

    void costDialog_data() { testsupport::AddEngineRows(); }
    void costDialog()
    {
        FillFixture();
        auto f = NewForm();
        ChooseAll(*f, 302);
        // Goods 13: 40 at 10, received 10 at 12.5 → 10.5.  Goods 12 at its cost price:
        // not listed.  Goods 11 twice (0 stock before): two rows, the lower one wins.
        QVERIFY(Push(*f, 13));
        Type(*f, 1, "CgjhdMxSl", QStringLiteral("10"));
        Type(*f, 1, "CgjhdMxJhj", QStringLiteral("12.5"));
        QVERIFY(Push(*f, 12));
        QVERIFY(Push(*f, 11));
        Type(*f, 3, "CgjhdMxSl", QStringLiteral("3"));
        Type(*f, 3, "CgjhdMxJhj", QStringLiteral("2"));
        QVERIFY(Push(*f, 11));
        Type(*f, 4, "CgjhdMxSl", QStringLiteral("1"));
        Type(*f, 4, "CgjhdMxJhj", QStringLiteral("3"));
        QStringList listed;
        Operator op;
        op.act = [&](QDialog& d) {
            auto* dlg = qobject_cast<frmyw_Cgjhd_ChangeCbj*>(&d);
            QVERIFY(dlg);
            VSFlexGrid* g = dlg->grdMx;
            const int will = g->ColIndex("WillChange"), cbj = g->ColIndex("NewCbj");
            for (int r = 1; r < g->Rows(); ++r)
                listed << g->TextMatrix(r, g->ColIndex("SpId")) + ":" + g->TextMatrix(r, g->ColIndex("Ykc")) + ":" +
                              g->TextMatrix(r, cbj) + (g->CellChecked(r, will) ? "+" : "-");
            // Only the tick and the proposal may be edited.
            bool cancel = false;
            emit g->BeforeEdit(1, g->ColIndex("SpCbj"), cancel);
            QVERIFY(cancel);
            cancel = false;
            emit g->BeforeEdit(1, cbj, cancel);
            QVERIFY(!cancel);
            // Untick the first goods-11 row; overwrite the second one's proposal.
            g->SetCellChecked(2, will, false);
            g->SetTextMatrix(3, cbj, QStringLiteral("2.71828"));
            // Cancelling the question leaves the dialog open and writes nothing.
            MsgBoxResponder::PushAnswer(vb::vbCancel);
            dlg->btnOk_Click();
            QVERIFY(dlg->result() != QDialog::Accepted);
            MsgBoxResponder::PushAnswer(vb::vbOK);
            dlg->btnOk_Click();
        };
        f->btnSave_Click();
        QCOMPARE(op.shown, QStringList{QStringLiteral("frmyw_Cgjhd_ChangeCbj")});
        QCOMPARE(listed, (QStringList{"13:40:10.5+", "11:1:1.875+", "11:3:1.875+"}));
        QCOMPARE(Boxes().last(), QStringLiteral("调整成功。"));
        QCOMPARE(Num("select SpCbj from TSp where SpId=13"), 10.5);
        QCOMPARE(Num("select SpCbj from TSp where SpId=11"), 2.71828);
        QCOMPARE(Num("select SpCbj from TSp where SpId=12"), 1.7);
        // The stock value follows the new cost price: 50 × 10.5.
        QCOMPARE(Num("select SpJe from TSp where SpId=13"), 525.0);
        QCOMPARE(Num("select SpJe from TSp where SpId=11"), RoundNum(Num("select SpKc from TSp where SpId=11") * 2.71828));

        // Without the cost-price right no dialog is offered.
        GrantOnly({QStringLiteral("Cgjhd_New")});
        op.shown.clear();
        f->btnNext_Click();
        ChooseAll(*f, 302);
        QVERIFY(Push(*f, 13));
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        QVERIFY(op.shown.isEmpty());
        // A proposal that is no number is refused before anything is written.
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
        RecordsetPtr rows = GetCgjhdChangeCbjRows(f->mdblId);
        QCOMPARE(rows->RecordCount(), 1);
        frmyw_Cgjhd_ChangeCbj dlg;
        dlg.recMx = rows;
        dlg.Init();
        dlg.grdMx->SetTextMatrix(1, dlg.grdMx->ColIndex("NewCbj"), QString());
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbOK);
        dlg.btnOk_Click();
        QCOMPARE(Boxes().size(), 2);
        QVERIFY(Boxes().last().contains(QStringLiteral("“新成本价”不是有效的数字")));
        QCOMPARE(Num("select SpCbj from TSp where SpId=13"), 10.5);
    }

    // The cost-price change moves the stock value in the same transaction: 27 held at
    // 2.4 (64.8) and 15 moved from 2 to 2.6 give 103.8, the goods' rows and their total
    // agree; 42 moved from 2.4 to 2.471 is worth 42 × 2.471, not 42 × 2.4.
    void costChangeMovesStockValue_data() { testsupport::AddEngineRows(); }
    void costChangeMovesStockValue()
    {
        FillFixture();
        Exec("delete from TSpkc");
        const auto hold = [](long sp, double qty, double cbj) {
            MainTransaction t;
            AddSpkcSl(sp, 1, qty);
            QVERIFY(ExecSql4MainDBBound(QStringLiteral("update TSp set SpCbj=? where SpId=?"), {cbj, qlonglong(sp)}));
            UpdateSpKcJe(sp);
            QVERIFY(t.Commit());
        };
        hold(11, 42, 2.4);
        hold(12, 27, 2.4);
        hold(13, 15, 2);
        QCOMPARE(Num("select SpJe from TSp where SpId=11"), 100.8);
        QVERIFY(ApplyCgjhdCbj({{13, 2.6}, {11, 2.471}}));
        QCOMPARE(Num("select SpJe from TSp where SpId=13"), 39.0);
        QCOMPARE(Num("select SpJe from TSp where SpId=12"), 64.8);
        QCOMPARE(Num("select sum(SpJe) from TSp where SpId in (12, 13)"), 103.8);
        QCOMPARE(Num("select SpJe from TSp where SpId=11"), RoundNum(42 * 2.471));
    }

    void noOfferWithoutDifference_data() { testsupport::AddEngineRows(); }
    void noOfferWithoutDifference()
    {
        FillFixture();
        auto f = NewForm();
        ChooseAll(*f, 302);
        QVERIFY(Push(*f, 12));  // its price is its cost price
        Operator op;
        f->btnSave_Click();
        QVERIFY(op.shown.isEmpty());
        QCOMPARE(GetCgjhdChangeCbjRows(f->mdblId)->RecordCount(), 0);
    }

    // A clerk comes into the goods grid of a new receipt by its access key (or Tab) and
    // types a barcode at once: it goes into 条形码 of the blank entry row and finds the
    // goods.  The lines' first column, 类别码, shows whole beside the row markers.
    void keyboardIntoTheGrid_data()
    {
        QTest::addColumn<bool>("accessKey");
        QTest::newRow("Alt+L") << true;
        QTest::newRow("Tab") << false;
    }
    void keyboardIntoTheGrid()
    {
        QFETCH(bool, accessKey);
        testsupport::SqliteOnly("keys and pictures of the window; the goods looked up come from either engine alike");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        FillFixtureRows();
        auto f = NewForm();
        f->resize(1180, 640);
        ChooseAll(*f);
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->Combo("cboYwy")->setFocus();
        QCoreApplication::processEvents();
        VSFlexGrid& g = *f->grdMx;
        if (accessKey) QTest::keyClick(f.get(), Qt::Key_L, Qt::AltModifier);
        else g.setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&g));
        QCOMPARE(g.Row(), 1);
        QCOMPARE(f->BlankRow(), 1);
        QCOMPARE(g.ColKey(g.Col()), QStringLiteral("SpTm"));
        QTest::keyClick(&g, Qt::Key_6);
        QVERIFY(g.IsEditing());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("90123"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(Cell(*f, 1, "SpId"), QStringLiteral("11"));
        QCOMPARE(Cell(*f, 1, "SpTm"), QStringLiteral("690123"));
        QVERIFY(f->grab().save(QCoreApplication::applicationDirPath() + "/cgjhd_new_keyboard.png"));
        const QString covered = gridshot::FirstTextCovered(g);
        QVERIFY2(covered.isEmpty(), qPrintable(covered));
    }

    // Tab goes from 其它费用 on past 总金额, a figure the clerk cannot change, as past
    // every read-only total; a click still puts the cursor into it, to copy the figure.
    void tabPassesTheReadOnlyTotals()
    {
        testsupport::SqliteOnly("keys of the window alone");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        FillFixtureRows();
        auto f = NewForm();
        f->resize(1180, 640);
        ChooseAll(*f);
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->txtQtfy->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        QVERIFY(next);
        QVERIFY2(next != f->txtZje && !f->txtZje->isAncestorOf(next), qPrintable(next->objectName()));
        QVERIFY(!f->txtQtfy->isAncestorOf(next) && next != f->txtQtfy);
        for (NumberBox* b : f->findChildren<NumberBox*>())
            if (b->ReadOnly()) QVERIFY2(!(b->focusPolicy() & Qt::TabFocus), qPrintable(b->objectName()));
        auto* zje = f->txtZje->findChild<QLineEdit*>();
        QVERIFY(zje);
        QTest::mouseClick(zje, Qt::LeftButton, {}, QPoint(4, zje->height() / 2));
        QVERIFY(f->txtZje->hasFocus());
    }

    void render()
    {
        testsupport::SqliteOnly("the pictures show the windows, which look the same on either engine");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        FillFixtureRows();
        auto f = NewForm();
        f->resize(1180, 640);
        ChooseAll(*f);
        f->TextBoxOf("txtBz")->SetText(QStringLiteral("月初补货"));
        QVERIFY(Push(*f, 11));
        Type(*f, 1, "CgjhdMxSl", QStringLiteral("24"));
        QVERIFY(Push(*f, 13));
        Type(*f, 2, "CgjhdMxSl", QStringLiteral("10"));
        Type(*f, 2, "CgjhdMxJhj", QStringLiteral("12.5"));
        f->grdMx->SetCol(1);
        f->grdMx->ShowCell(2, 1);
        f->show();
        QVERIFY(f->grab().save(QCoreApplication::applicationDirPath() + "/cgjhd_new_entry.png"));
        QImage dialogPicture;
        Operator op;
        op.act = [&](QDialog& d) {
            d.show();
            dialogPicture = d.grab().toImage();
        };
        f->btnSave_Click();
        QVERIFY(!dialogPicture.isNull());
        QVERIFY(dialogPicture.save(QCoreApplication::applicationDirPath() + "/cgjhd_changecbj.png"));
        QVERIFY(f->grab().save(QCoreApplication::applicationDirPath() + "/cgjhd_new_saved.png"));
    }
};

TVRN_TEST_MAIN(TestCgjhd)
#include "tst_cgjhd.moc"
