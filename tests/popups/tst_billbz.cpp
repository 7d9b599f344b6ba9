// The remark editor with its templates per document kind, the template editor and the
// remark reader, as EditBillBz and ShowBillBz open them, on both engines.
#include "popupfixture.h"
#include "listorder.h"
#include "data/dal.h"
#include "data/globals.h"
#include "pgproxy.h"
#include "platform/formregistry.h"
#include "popups/frmpop_BillBz.h"
#include "records/dockinds.h"
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace popfx;

namespace {
void bzFixture()
{
    testsupport::UseMainDatabase(testsupport::CurrentEngine());
    testsupport::CreateCfgStore();
}

// The template editor's part: types a name and a text and saves; `exitAfter` leaves
// with Exit when the save was refused.
struct DemoTyping {
    QString name, text;
    bool exitAfter = true;
    bool stayedOpen = false;
    void operator()(QDialog& d)
    {
        auto& demo = static_cast<frmpop_BillBzDemo&>(d);
        demo.show();
        demo.txtName->SetText(name);
        demo.txtBz->SetText(text);
        demo.btnSave->click();
        stayedOpen = demo.isVisible();
        if (stayedOpen && exitAfter) demo.btnExit->click();
    }
};

void addDemo(const QString& name, const QString& caption, const QString& value)
{
    MainTransaction tx;
    QVERIFY(AddnewMainPara(name, caption, value) > 0);
    QVERIFY(tx.Commit());
}

QStringList captions(const VSFlexGrid& g) { return Column(g, "ParaCaption"); }
} // namespace

class TestBillBz : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxResponder::Clear(); }

    void kinds_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("cn");
        QTest::newRow("receipt entry") << "frmyw_Cgjhd_New" << "Cgjhd" << "采购进货单";
        QTest::newRow("edit, other case") << "FRMYW_CGDD_EDIT" << "Cgdd" << "采购订单";
        QTest::newRow("purchase pay-now") << "frmyw_Cgjhd_Js" << "Cgjhjsd" << "采购进货结算单";
        QTest::newRow("return pay-now") << "frmyw_Cgthd_Js" << "Cgthjsd" << "采购退货结算单";
        QTest::newRow("sale pay-now") << "frmyw_Pfxsd_Js" << "Pfxsjsd" << "批发销售结算单";
        QTest::newRow("sale return pay-now") << "frmyw_Pfthd_Js" << "Pfthjsd" << "批发退货结算单";
        QTest::newRow("zone count show") << "frmyw_Fqpdd_Show" << "Fqpdd" << "分区盘点单";
        QTest::newRow("income and expense") << "frmyw_Qtszd_Edit" << "Qtszd" << "其他收支单";
        QTest::newRow("a list form") << "frmyw_Cgjhd_View" << "" << "";
        QTest::newRow("no form") << "" << "" << "";
    }
    void kinds()
    {
        QFETCH(QString, form);
        QFETCH(QString, key);
        QFETCH(QString, cn);
        QString k, c;
        QCOMPARE(BillBzKindOfForm(form, k, c), !key.isEmpty());
        QCOMPARE(k, key);
        QCOMPARE(c, cn);
    }

    // 22 kinds, 49 forms, every form of a kind leads back to it.
    void kindTableComplete()
    {
        int forms = 0, kinds = 0;
        for (const DocKind& dk : DocKinds()) {
            const QStringList list = BillBzFormsOfKind(dk.Code());
            if (list.isEmpty()) continue;
            ++kinds;
            for (const QString& f : list) {
                QString k, c;
                QVERIFY(BillBzKindOfForm(f, k, c));
                QCOMPARE(k, dk.Code());
                ++forms;
            }
        }
        QCOMPARE(kinds, 22);
        QCOMPARE(forms, 49);
    }

    void headingAndCancel_data() { testsupport::AddEngineRows(); }
    void headingAndCancel()
    {
        testsupport::ProgramFolder pf;
        bzFixture();
        Operator op;
        TextBox box;
        box.SetText("原来的备注");
        QString heading;
        op.act = [&](QDialog& d) {
            auto& e = static_cast<frmpop_BillBz_Edit&>(d);
            heading = e.lblCaption->text();
            QCOMPARE(e.txtBz->Text(), QStringLiteral("原来的备注"));
            e.txtBz->SetText("改过的");
            e.btnCancel->click();
        };
        QVERIFY(!EditBillBz("frmyw_Cgjhd_New", "CG-0001", box));
        QCOMPARE(heading, QStringLiteral("采购进货单“CG-0001”的备注：(&A)"));
        QCOMPARE(box.Text(), QStringLiteral("原来的备注"));
        op.act = [&](QDialog& d) {
            auto& e = static_cast<frmpop_BillBz_Edit&>(d);
            e.txtBz->SetText("改过的\n第二行");
            e.btnOk->click();
        };
        QVERIFY(EditBillBz("frmyw_Cgjhd_New", "CG-0001", box));
        QCOMPARE(box.Text(), QStringLiteral("改过的\n第二行"));
        QCOMPARE(op.shown, (QStringList{"frmpop_BillBz_Edit", "frmpop_BillBz_Edit"}));
        // The reader shows the text read-only and closes.
        op.act = [&](QDialog& d) {
            auto& r = static_cast<frmpop_BillBz_Read&>(d);
            QCOMPARE(r.txtBz->Text(), QStringLiteral("只读备注"));
            QVERIFY(r.txtBz->Locked());
            r.btnOk->click();
        };
        QVERIFY(ShowBillBz("只读备注"));
        QCOMPARE(op.shown.last(), QStringLiteral("frmpop_BillBz_Read"));
    }

    // Adding, refusing, renaming, choosing and deleting templates within a kind and
    // across kinds.
    // A kind's templates come by name (case ignored, then by character code, whatever
    // the server's locale), then in the order they were made, on both engines.
    void templatesInStableOrder_data() { testsupport::AddEngineRows(); }
    void templatesInStableOrder()
    {
        testsupport::ProgramFolder pf;
        bzFixture();
        for (const QString& c : listorder::SavedCodes()) addDemo(QStringLiteral("Cgjhd_BzDemo_") + c, c, QStringLiteral("文") + c);
        frmpop_BillBz_Edit e;
        e.mstrTargetFormName = "frmyw_Cgjhd_New";
        e.Init();
        QCOMPARE(captions(*e.grdDemo), listorder::ListedCodes());
        const int tie = 1 + int(listorder::ListedCodes().indexOf(QStringLiteral("R-9")));
        QVERIFY(e.grdDemo->ValueMatrix(tie, e.grdDemo->ColIndex("ParaId")) < e.grdDemo->ValueMatrix(tie + 1, e.grdDemo->ColIndex("ParaId")));
    }

    void templates_data() { testsupport::AddEngineRows(); }
    void templates()
    {
        testsupport::ProgramFolder pf;
        bzFixture();
        Operator op;
        DemoTyping typing;
        op.act = [&](QDialog& d) { typing(d); };
        frmpop_BillBz_Edit e;
        e.mstrTargetFormName = "frmyw_Cgjhd_New";
        e.Init();
        QCOMPARE(e.grdDemo->Rows(), 1);
        // Nothing to choose yet: the three buttons ask for a template.
        for (QPushButton* b : {e.btnUseDemo, e.btnEditDemo, e.btnDeleteDemo}) {
            MsgBoxResponder::Clear();
            b->click();
            QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("请先选择一则范本。"));
            QCOMPARE(MsgBoxResponder::Last().icon, int(vb::vbInformation));
        }
        // Added with the name trimmed; the text is stored as typed.
        typing = {QStringLiteral("  常用  "), QStringLiteral(" 货到付款 ")};
        e.btnAddnewDemo->click();
        QVERIFY(!typing.stayedOpen);
        QCOMPARE(captions(*e.grdDemo), QStringList{"常用"});
        QCOMPARE(e.grdDemo->Row(), 1);
        QCOMPARE(e.txtDemo->Text(), QStringLiteral("货到付款"));
        QCOMPARE(testsupport::Value("select ParaCaption from TPara where ParaName = 'Cgjhd_BzDemo_常用'").toString(),
                 QStringLiteral("常用"));
        QCOMPARE(testsupport::Value("select ParaValue from TPara where ParaName = 'Cgjhd_BzDemo_常用'").toString(),
                 QStringLiteral(" 货到付款 "));
        // The same name in the kind, and a blank name, are refused; the editor stays open.
        typing = {QStringLiteral("常用"), QStringLiteral("x")};
        e.btnAddnewDemo->click();
        QVERIFY(typing.stayedOpen);
        QCOMPARE(MsgBoxResponder::Last().text,
                 QStringLiteral("由于以下原因，保存中止，请修正后重试：\n    已经存在一则相同名称的范本!"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("进销存管理系统 提示信息"));
        typing = {QStringLiteral("   "), QStringLiteral("x")};
        e.btnAddnewDemo->click();
        QVERIFY(typing.stayedOpen);
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("由于以下原因，保存中止，请修正后重试：\n    范本名称不能为空；"));
        QCOMPARE(captions(*e.grdDemo), QStringList{"常用"});
        // A second template; renaming it to the first is refused, keeping its name is not.
        typing = {QStringLiteral("加急"), QStringLiteral("请加急处理")};
        e.btnAddnewDemo->click();
        QCOMPARE(e.grdDemo->Row(), 2);
        typing = {QStringLiteral("常用"), QStringLiteral("y")};
        e.btnEditDemo->click();
        QVERIFY(typing.stayedOpen);
        typing = {QStringLiteral("加急"), QStringLiteral("特急")};
        e.btnEditDemo->click();
        QVERIFY(!typing.stayedOpen);
        QCOMPARE(e.txtDemo->Text(), QStringLiteral("特急"));
        QCOMPARE(captions(*e.grdDemo), (QStringList{"常用", "加急"}));
        // Choosing replaces the remark, it does not append.
        e.txtBz->SetText("旧的");
        e.btnUseDemo->click();
        QCOMPARE(e.txtBz->Text(), QStringLiteral("特急"));

        // Another kind may use the same name; the receipt's templates are not listed there.
        frmpop_BillBz_Edit order;
        order.mstrTargetFormName = "frmyw_Cgdd_Edit";
        order.Init();
        QCOMPARE(order.grdDemo->Rows(), 1);
        typing = {QStringLiteral("常用"), QStringLiteral("订单用")};
        order.btnAddnewDemo->click();
        QVERIFY(!typing.stayedOpen);
        QCOMPARE(captions(*order.grdDemo), QStringList{"常用"});

        // Reopened, the receipt lists its own two in the database's order.
        frmpop_BillBz_Edit again;
        again.mstrTargetFormName = "FRMYW_CGJHD_EDIT";
        again.Init();
        QStringList got = captions(*again.grdDemo);
        got.sort();
        QCOMPARE(got, (QStringList{"加急", "常用"}));
        QCOMPARE(again.grdDemo->Row(), 1);

        // Deleting: No keeps it, Yes removes the row and the template.
        again.grdDemo->SetRow(again.grdDemo->Rows() - 1);
        const QString gone = again.grdDemo->TextMatrix(again.grdDemo->Row(), again.grdDemo->ColIndex("ParaCaption"));
        MsgBoxResponder::PushAnswer(vb::vbNo);
        again.btnDeleteDemo->click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("是否确认删除备注范本“") + gone + QStringLiteral("”？"));
        QCOMPARE(again.grdDemo->Rows(), 3);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        again.btnDeleteDemo->click();
        QCOMPARE(again.grdDemo->Rows(), 2);
        QCOMPARE(again.grdDemo->Row(), 1);
        QCOMPARE(again.txtDemo->Text(),
                 again.grdDemo->TextMatrix(1, again.grdDemo->ColIndex("ParaValue")));
        QCOMPARE(testsupport::Num("select count(*) from TPara where ParaName like 'Cgjhd_BzDemo_%'"), 1.0);
    }

    // The pay-now form lists the settlement's templates; a form outside the kinds lists
    // none and adds none; the name box holds at most 50 characters.
    void sharedAndOutside_data() { testsupport::AddEngineRows(); }
    void sharedAndOutside()
    {
        testsupport::ProgramFolder pf;
        bzFixture();
        addDemo("Cgjhjsd_BzDemo_结算", "结算", "月结");
        addDemo("Cgjhd_BzDemo_进货", "进货", "进货");
        addDemo("CgjhdXBzDemo_假", "假", "不是范本");
        frmpop_BillBz_Edit js;
        js.mstrTargetFormName = "frmyw_Cgjhd_Js";
        js.Init();
        QCOMPARE(captions(*js.grdDemo), QStringList{"结算"});
        frmpop_BillBz_Edit receipt;
        receipt.mstrTargetFormName = "frmyw_Cgjhd_New";
        receipt.Init();
        QCOMPARE(captions(*receipt.grdDemo), QStringList{"进货"});  // "_" matched no other name
        frmpop_BillBz_Edit outside;
        outside.mstrTargetFormName = "frmyw_Unknown";
        outside.mstrBillNum = "1";
        outside.Init();
        QCOMPARE(outside.grdDemo->Rows(), 1);
        QVERIFY(!outside.btnAddnewDemo->isEnabled());
        QCOMPARE(outside.lblCaption->text(), QStringLiteral("“1”的备注：(&A)"));
        frmpop_BillBzDemo demo;
        QCOMPARE(demo.txtName->MaxLength(), 50);
        demo.Init();
        QCOMPARE(demo.windowTitle(), QStringLiteral("新增《备注范本》"));
        demo.mblnIsAddnew = false;
        demo.mstrCaption = "名";
        demo.mstrBz = "文";
        demo.Init();
        QCOMPARE(demo.lblCaption->text(), QStringLiteral("修改《备注范本》"));
        QCOMPARE(demo.txtName->Text(), QStringLiteral("名"));
    }

    // The server, reached before, cannot be reached when a new template is saved: one
    // box says so, the editor stays open with what was typed, and nothing is listed.
    void serverAwayOneBox()
    {
        if (!testsupport::PgFromEnv()) QSKIP("a server to lose needs PostgreSQL (TVRN_TEST_PG)");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        testsupport::CreateCfgStore();
        testsupport::PgProxy proxy(testsupport::PgFromEnv()->port);
        pstrServer = proxy.Server();
        QVERIFY(Connect2MainSqldb(true));
        Operator op;
        DemoTyping typing{QStringLiteral("二"), QStringLiteral("2")};
        op.act = [&](QDialog& d) { typing(d); };
        frmpop_BillBz_Edit e;
        e.mstrTargetFormName = "frmyw_Tjd_New";
        e.Init();
        proxy.Stop();
        MsgBoxResponder::Clear();
        e.btnAddnewDemo->click();
        QVERIFY(typing.stayedOpen);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QVERIFY2(MsgBoxResponder::Last().text.contains(QStringLiteral("服务器“") + pstrServer + QStringLiteral("”")),
                 qPrintable(MsgBoxResponder::Last().text));
        QCOMPARE(e.grdDemo->Rows(), 1);
        proxy.Start();
    }

    // A template the database does not take: the template editor stays open and lists
    // nothing new; a delete the database refuses keeps the row.
    void refusedWrites_data() { testsupport::AddEngineRows(); }
    void refusedWrites()
    {
        testsupport::ProgramFolder pf;
        bzFixture();
        addDemo("Tjd_BzDemo_一", "一", "1");
        Operator op;
        DemoTyping typing{QStringLiteral("二"), QStringLiteral("2")};
        op.act = [&](QDialog& d) { typing(d); };
        frmpop_BillBz_Edit e;
        e.mstrTargetFormName = "frmyw_Tjd_New";
        e.Init();
        QCOMPARE(e.grdDemo->Rows(), 2);
        Exec("drop table TPara");
        e.btnAddnewDemo->click();
        QVERIFY(typing.stayedOpen);
        QCOMPARE(e.grdDemo->Rows(), 2);
        typing = {QStringLiteral("一改"), QStringLiteral("2")};
        e.btnEditDemo->click();
        QVERIFY(typing.stayedOpen);
        QCOMPARE(captions(*e.grdDemo), QStringList{"一"});
        MsgBoxResponder::PushAnswer(vb::vbYes);
        e.btnDeleteDemo->click();
        QCOMPARE(e.grdDemo->Rows(), 2);
    }
};

TVRN_TEST_MAIN(TestBillBz)
#include "tst_billbz.moc"
