// The wholesale sale's New form: the customer's price rule, the cost and profit
// columns and who may see them, a sales-order line pushed in, merging and the sorted
// save; the save's gathered faults and what a save writes (stock out, amounts owed, the
// customer's and its category's prices); the collect-now dialog; the customer debt
// shortcut's right.
#include "cgjhdfixture.h"
#include "platform/datetexts.h"
#include "found.h"
#include "documents/engine/docsave.h"
#include "documents/pfxsd/frmyw_Pfxsd_Js.h"
#include "documents/pfxsd/frmyw_Pfxsd_New.h"
#include "documents/pfxsd/pfxsd_row.h"
#include "data/deletecheckrules.h"
#include "data/sessionoperator.h"
#include "master/frmyw_Czy.h"
#include "master/frmyw_Js_Czy.h"
#include "master/frmyw_Ywy.h"
#include "platform/formregistry.h"
#include "records/master_writers.h"
#include "rules/money_totals.h"
#include "rules/opening.h"
#include "forms/openform.h"
#include "shell/frmxt_MDI.h"
#include <QApplication>
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/recordset.h"
#include "data/roundnum.h"
#include "platform/conv.h"
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace cgjhdfx;

namespace {
bool Push(DocNewForm& f, long spId) { return static_cast<SpLineTarget&>(f).InitRowById(spId, f.grdMx->Rows() - 1); }

QStringList Lines(const DocNewForm& f)
{
    QStringList out;
    for (int r = f.FirstLineRow(); r < f.BlankRow(); ++r)
        out << QStringLiteral("%1 %2@%3").arg(Cell(f, r, "SpId"), Cell(f, r, "PfxsdMxSl"), Cell(f, r, "PfxsdMxPfj"));
    return out;
}

void ChooseSale(DocNewForm& f, int kh = 401)
{
    Choose(f, "cboKh", kh);
    Choose(f, "cboCk", 1);
    Choose(f, "cboYhfs", 1);
    Choose(f, "cboJsfs", 1);
    Choose(f, "cboYwy", 1);
}

BandTool* ShowLrTool(DocNewForm& f) { return f.mnuMain->Bands("popMxBtn")->FindTool("tolMxBtnShowLr"); }

bool Hidden(const DocNewForm& f, const char* key) { return f.grdMx->ColHidden(Col(f, key)); }
} // namespace

class TestPfxsd : public QObject {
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

    // The price of a line filled from goods 11: by the customer category's price code,
    // the agreed price for code 0 when the customer asks for it; the cost price always
    // the goods' cost price.
    void priceByCategory_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("kh");        // -1: no customer chosen
        QTest::addColumn<int>("defPrice");  // the category's KhlbDefPrice
        QTest::addColumn<double>("price");
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e) + QLatin1Char(' ');
            auto row = [&](const char* name) { return &QTest::newRow(qPrintable(n + QLatin1String(name))); };
            *row("no customer") << int(e) << -1 << 0 << 2.3;
            *row("0 with agreed price") << int(e) << 401 << 0 << 2.2;
            *row("0 without its flag") << int(e) << 402 << 0 << 2.3;
            *row("1") << int(e) << 402 << 1 << 2.3;
            *row("2") << int(e) << 402 << 2 << 2.2;
            *row("3") << int(e) << 401 << 3 << 2.1;
            *row("4") << int(e) << 402 << 4 << 2.0;
            *row("5") << int(e) << 402 << 5 << 1.9;
            *row("6 retail") << int(e) << 402 << 6 << 2.8;
            *row("outside") << int(e) << 402 << 7 << 0.0;
        }
    }
    void priceByCategory()
    {
        QFETCH(int, kh);
        QFETCH(int, defPrice);
        QFETCH(double, price);
        FillSales();
        Exec("update TKhlb set KhlbDefPrice=? where KhlbId=1", {defPrice});
        auto f = Make<frmyw_Pfxsd_New>("frmyw_Pfxsd_New");
        QVERIFY(f);
        if (kh > 0) Choose(*f, "cboKh", kh);
        Type(*f, 1, "PfxsdMxSl", QStringLiteral("4"));
        QVERIFY(Push(*f, 11));
        QCOMPARE(Cell(*f, 1, "PfxsdMxPfj").toDouble(), price);
        QCOMPARE(Cell(*f, 1, "PfxsdMxCbj"), QStringLiteral("1.5"));
        QCOMPARE(Cell(*f, 1, "PfxsdMxCb"), QStringLiteral("6"));
        QCOMPARE(Cell(*f, 1, "PfxsdMxLr").toDouble(), RoundNum(4 * price - 6));
        QCOMPARE(f->txtZlr->Value(), RoundNum(4 * price - 6));
    }

    void newFormAndCost_data() { testsupport::AddEngineRows(); }
    void newFormAndCost()
    {
        FillSales();
        GrantOnly({"Pfxsd_New"});
        auto f = Make<frmyw_Pfxsd_New>("frmyw_Pfxsd_New");
        QCOMPARE(f->windowTitle(), QStringLiteral("新增《批发销售单》"));
        QCOMPARE(f->Combo("cboKh")->ListIndex(), -1);  // the remembered customer is gone
        QCOMPARE(f->Combo("cboCk")->Text(), QStringLiteral("主仓库"));
        QVERIFY(f->txtNum->Text().startsWith(QStringLiteral("PFXSD-")));
        QCOMPARE(f->btnFk->objectName(), QStringLiteral("btnSk"));
        QCOMPARE(f->btnFk->text(), QStringLiteral("收款(&M)"));
        QVERIFY(!f->btnTj->isVisibleTo(f.get()));
        QCOMPARE(f->grdMx->ColIndex("PfxsdMxSlOld"), -1);
        QVERIFY(f->grdMx->ColIndex("Kc") >= 0);
        // The cost group starts hidden, and 显示成本 is offered only with the cost right.
        for (const char* k : {"PfxsdMxCbj", "PfxsdMxCb", "PfxsdMxLr"}) QVERIFY(Hidden(*f, k));
        for (QWidget* w : std::initializer_list<QWidget*>{f->txtCbhj, f->txtLrhj, f->txtZlr, f->lblCaptionCbhj, f->lblCaptionZlr})
            QVERIFY(!w->isVisibleTo(f.get()));
        QStringList tools;
        for (BandTool* t : f->mnuMain->Bands("popMxBtn")->AllTools()) tools << t->Name();
        QCOMPARE(tools, (QStringList{"tolMxBtnShowLr", "tolMxBtnSpSellTogether", "tolMxBtnViewXsdd", "tolMxBtnKcOverList",
                                     "tolMxBtnMergeSl"}));
        f->BandOpen("POPMXBTN");
        QVERIFY(!ShowLrTool(*f)->Visible());
        // Granted meanwhile: the next opening of the band offers it.
        GrantOnly({"Pfxsd_New", "SpCbj_Gl"});
        f->BandOpen("popMxBtn");
        QVERIFY(ShowLrTool(*f)->Visible());
        f->ToolClick("tolMxBtnShowLr");
        QVERIFY(ShowLrTool(*f)->isChecked());
        for (const char* k : {"PfxsdMxCbj", "PfxsdMxCb", "PfxsdMxLr"}) QVERIFY(!Hidden(*f, k));
        QVERIFY(f->txtZlr->isVisibleTo(f.get()));
        f->SwitchShowLr();
        QVERIFY(Hidden(*f, "PfxsdMxLr"));
        // The grid settings never offer the cost columns, shown or not.
        f->ShowLr(true);
        QStringList offered;
        for (const GrdSettingItem& i : GetGrdSettingItems(*f->grdMx, DocFormRow::CostSkipList(PfxsdFormRow().LineColumns(DocColumnUse::NewOnly))))
            offered << i.key;
        QVERIFY(offered.contains("PfxsdMxPfj"));
        for (const char* k : {"PfxsdMxCbj", "PfxsdMxCb", "PfxsdMxLr"}) QVERIFY(!offered.contains(QLatin1String(k)));
        // Cost price typed: cost and profit follow, the amount stays; not on the blank row.
        Choose(*f, "cboKh", 402);
        QVERIFY(Push(*f, 13));
        Type(*f, 1, "PfxsdMxSl", QStringLiteral("3"));
        Type(*f, 1, "PfxsdMxCbj", QStringLiteral("2.5"));
        QCOMPARE(Cell(*f, 1, "PfxsdMxCbj"), QStringLiteral("2.5"));
        QCOMPARE(Cell(*f, 1, "PfxsdMxJe"), QStringLiteral("7.8"));
        QCOMPARE(Cell(*f, 1, "PfxsdMxLr"), QStringLiteral("0.3"));
        f->txtQtfy->SetValue(10);
        QCOMPARE(f->txtZje->Value(), 17.8);
        QCOMPARE(f->txtCbhj->Value(), 7.5);
        QCOMPARE(f->txtLrhj->Value(), 0.3);
        QCOMPARE(f->txtZlr->Value(), 10.3);
        bool cancel = false;
        f->grdMx_BeforeEdit(f->BlankRow(), Col(*f, "PfxsdMxCbj"), cancel);
        QVERIFY(cancel);
        // The sold-together list needs a filled line to start from.
        f->grdMx->SetRow(f->BlankRow());
        MsgBoxResponder::Clear();
        f->ToolClick("tolMxBtnSpSellTogether");
        QCOMPARE(Boxes(), QStringList{QStringLiteral("请先在商品明细列表中选择一个商品。")});
    }

    void salesOrderPush_data() { testsupport::AddEngineRows(); }
    void salesOrderPush()
    {
        FillSales();
        Exec("insert into TXsddMx (XsddMxId, XsddMxXsddId, XsddMxSpId, XsddMxDj, XsddMxSl, XsddMxPackage, XsddMxPackageNote, "
             "XsddMxPackageLeftNote, XsddMxPackageRightNote) values (601, 60, 12, 2.05, 10, '0*10', '10瓶', '10瓶', '')");
        auto f = Make<frmyw_Pfxsd_New>("frmyw_Pfxsd_New");
        Choose(*f, "cboKh", 401);
        auto* b = static_cast<OrderLineTarget*>(f.get());
        // The order's price and quantity, not the customer's price; the goods' cost price.
        QVERIFY(b->InitRowByOrderLine(testsupport::Found(FindDocKind(QStringLiteral("Xsdd")), QStringLiteral("Xsdd")), 601, 1));
        QCOMPARE(Lines(*f), QStringList{QStringLiteral("12 10@2.05")});
        QCOMPARE(Cell(*f, 1, "PfxsdMxPackageNote"), QStringLiteral("10瓶"));
        QCOMPARE(Cell(*f, 1, "PfxsdMxCbj"), QStringLiteral("1.7"));
        QCOMPARE(Cell(*f, 1, "PfxsdMxLr"), QStringLiteral("3.5"));
        QCOMPARE(Cell(*f, 2, "PfxsdMxSl"), QStringLiteral("10"));  // the next blank row carries it
        QCOMPARE(f->txtJeh->Value(), 20.5);
        // A purchase-order line is no line of a sale.
        QVERIFY(!b->InitRowByOrderLine(testsupport::Found(FindDocKind(QStringLiteral("Cgdd")), QStringLiteral("Cgdd")), 601, 2));
    }

    void mergeAndAutoSort_data() { testsupport::AddEngineRows(); }
    void mergeAndAutoSort()
    {
        FillSales();
        auto f = Make<frmyw_Pfxsd_New>("frmyw_Pfxsd_New");
        ChooseSale(*f, 402);
        const std::pair<long, const char*> lines[] = {{11, "2"}, {12, "1"}, {11, "3"}, {11, "1"}};
        for (const auto& [sp, sl] : lines) {
            Type(*f, f->BlankRow(), "PfxsdMxSl", QString::fromLatin1(sl));
            QVERIFY(Push(*f, sp));
        }
        Type(*f, 4, "PfxsdMxPfj", QStringLiteral("12"));
        for (int r : {1, 2, 3}) Type(*f, r, "PfxsdMxPfj", QStringLiteral("10"));
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->MergeSlOfSamePriceSp();
        QCOMPARE(Lines(*f), (QStringList{"11 5@10", "12 1@10", "11 1@12"}));
        QCOMPARE(Cell(*f, 1, "PfxsdMxJe"), QStringLiteral("50"));
        QCOMPARE(Cell(*f, 1, "PfxsdMxCb"), QStringLiteral("7.5"));
        QCOMPARE(f->txtJls->Value(), 3.0);
        // Sorted at save by name, descending: the stored order, numbered 1, 2, 3.
        SaveCfgParaValue("frmyw_Pfxsd_New_AutoSort", "true");
        SaveCfgParaValue("frmyw_Pfxsd_New_SortColName", "SpName");
        SaveCfgParaValue("frmyw_Pfxsd_New_SortOrder", "desc");
        auto g = Make<frmyw_Pfxsd_New>("frmyw_Pfxsd_New");
        QVERIFY(g->mblnAutoSort);
        ChooseSale(*g, 402);
        for (long sp : {11, 13, 12}) QVERIFY(Push(*g, sp));
        g->grdMx->SetRow(2);
        MsgBoxResponder::Clear();
        g->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        RecordsetPtr rs = GetRecordSetFromMainDBBound(
            "select PfxsdMxIndex, SpName from TPfxsdMx inner join TSp on PfxsdMxSpId=SpId where PfxsdMxPfxsdId=? order by PfxsdMxIndex",
            {g->mdblId});
        QStringList stored;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) stored << conv::ToText(rs->Value("PfxsdMxIndex")) + conv::ToText(rs->Value("SpName"));
        QCOMPARE(stored, (QStringList{"1雪碧", "2芬达", "3可乐"}));
        QCOMPARE(Cell(*g, g->BlankRow(), "RowState"), QStringLiteral("4"));
        QCOMPARE(g->grdMx->Row(), 2);
    }

    void gatheredFaults_data() { testsupport::AddEngineRows(); }
    void gatheredFaults()
    {
        FillSales();
        auto f = Make<frmyw_Pfxsd_New>("frmyw_Pfxsd_New");
        f->txtNum->SetText(QStringLiteral(" "));
        for (const char* c : {"cboCk", "cboYhfs", "cboJsfs", "cboYwy"}) f->Combo(c)->SetListIndex(-1);
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n"
                                                     "    “单号”不能空；\r\n"
                                                     "    请选择“客户”；\r\n"
                                                     "    请选择“仓库”；\r\n"
                                                     "    请选择“运货方式”；\r\n"
                                                     "    请选择“结算方式”；\r\n"
                                                     "    请选择“业务员”；\r\n"
                                                     "    “货物明细列表”中至少要包含一种商品；")});
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        f->ReadyForNew();
        ChooseSale(*f);
        for (long sp : {11, 12, 13}) QVERIFY(Push(*f, sp));
        f->grdMx->SetTextMatrix(1, Col(*f, "PfxsdMxSl"), QStringLiteral("0"));
        f->grdMx->SetTextMatrix(2, Col(*f, "PfxsdMxSl"), QStringLiteral("-1"));
        pdatSzqcDate = QDateTime(QDate(2026, 3, 1), QTime(8, 0));
        f->DateBox("dtpDate")->SetValue(pdatSzqcDate);
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n"
                                                     "    商品数量要求大于0,但是第1行商品“可乐”的数量不符合要求；\r\n"
                                                     "    商品数量要求大于0,但是第2行商品“雪碧”的数量不符合要求；\r\n"
                                                     "    “日期”不能和期初日期相同，要求日期要么大于期初日期，要么小于期初日期；")});
        QCOMPARE(Num("select count(*) from TPfxsd"), 0.0);
    }

    // A salesman deleted in the salesman window (确认删除业务员“…”吗？ 是) while a New form
    // has him chosen: 保存 is refused in the words of a gone customer, nothing is stored,
    // and the next salesman added, who takes his id, is named by no sale.
    void salesmanDeletedMeanwhile_data() { testsupport::AddEngineRows(); }
    void salesmanDeletedMeanwhile()
    {
        FillSales();
        QVERIFY(RefreshTCheckBeforeDel());  // the delete rules, as every start writes them
        const long ywy = testsupport::Saved([] { return TYwy_Addnew("Y9", "李四", "", "", "", 0); });
        auto f = Make<frmyw_Pfxsd_New>("frmyw_Pfxsd_New");
        ChooseSale(*f);
        Choose(*f, "cboYwy", int(ywy));
        f->txtNum->SetText(QStringLiteral("PF-9"));
        QVERIFY(Push(*f, 13));
        Type(*f, 1, "PfxsdMxSl", QStringLiteral("1"));

        std::unique_ptr<QWidget> list(formregistry::Create("frmyw_Ywy_View"));
        auto* v = qobject_cast<frmyw_Ywy_View*>(list.get());
        QVERIFY(v);
        for (int r = v->grdView->FixedRows(); r < v->grdView->Rows(); ++r)
            if (conv::Val(v->grdView->TextMatrix(r, v->grdView->ColIndex(QStringLiteral("YwyId")))) == ywy) v->grdView->SetRow(r);
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        list->findChild<ActiveBar*>(QStringLiteral("mnuMain"))->Bands(QStringLiteral("bndMenu"))->Tools(QStringLiteral("tolDel"))->trigger();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("确认删除业务员“李四”吗？")});
        QCOMPARE(Num("select count(*) from TYwy where YwyId=?", {qlonglong(ywy)}), 0.0);

        MsgBoxResponder::Clear();
        f->btnSave->click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n    “业务员”已经被删除，请重新选择；")});
        QCOMPARE(Num("select count(*) from TPfxsd"), 0.0);
        QCOMPARE(testsupport::Saved([] { return TYwy_Addnew("Y10", "王五", "", "", "", 0); }), ywy);
        QCOMPARE(Num("select count(*) from TPfxsd where PfxsdYwyId=?", {qlonglong(ywy)}), 0.0);
    }

    // The clerk 李四 (operator 2, playing a role that holds the sale's rights) has a sale
    // open while the shop owner, at another workstation, takes him out of his role and
    // deletes him at the operator list (确认删除操作员“李四”吗？ 是), or takes a right
    // from his role.  His 保存, the 保存 of the sale after 下一单 and his delete of a
    // stored sale are refused in words that say what happened; nothing is stored, and
    // no sale names the operator id the next new operator takes.
    void operatorGoneMeanwhile_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("path");
        for (DbEngine e : testsupport::Engines())
            for (const char* path : {"保存", "下一单", "删除", "权限"})
                QTest::newRow(qPrintable(testsupport::EngineName(e) + QLatin1Char(' ') + QString::fromUtf8(path))) << int(e) << QString::fromUtf8(path);
    }
    void operatorGoneMeanwhile()
    {
        QFETCH(QString, path);
        FillSales();
        QVERIFY(RefreshTCheckBeforeDel());  // the delete rules, as every start writes them
        GrantOnly({QStringLiteral("Pfxsd_New"), QStringLiteral("Pfxsd_Delete")});
        pstrCurrentCzyName = QStringLiteral("李四");
        auto sale = [](DocNewForm& f, const char* num) {
            ChooseSale(f, 402);  // a customer whose prices are not remembered: a sale writes nothing else
            f.txtNum->SetText(QString::fromLatin1(num));
            QVERIFY(Push(f, 13));
            Type(f, 1, "PfxsdMxSl", QStringLiteral("1"));
        };
        // The owner's work at the other workstation, as the administrator.
        auto asOwner = [](const std::function<void()>& work) {
            pdblCurrentCzyId = 1;
            ForgetCachedRights();
            work();
            pdblCurrentCzyId = 2;
            ForgetCachedRights();
        };
        auto deleteClerk = [] {
            std::vector<double> memberships;
            RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select JsCzyId from TJsCzy where JsCzyCzyId=2"));
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) memberships.push_back(rs->Fields(0).Dbl());
            DeleteJsCzyRows(memberships);
            std::unique_ptr<QWidget> list(formregistry::Create("frmyw_Czy_View"));
            auto* v = qobject_cast<frmyw_Czy_View*>(list.get());
            QVERIFY(v);
            VSFlexGrid& g = *v->Engine()->Grid();
            for (int r = g.FixedRows(); r < g.Rows(); ++r)
                if (conv::Val(g.TextMatrix(r, g.ColIndex(QStringLiteral("CzyId")))) == 2) g.SetRow(r);
            MsgBoxResponder::Clear();
            MsgBoxResponder::PushAnswer(vb::vbYes);
            list->findChild<ActiveBar*>(QStringLiteral("mnuMain"))->Bands(QStringLiteral("bndMenu"))->Tools(QStringLiteral("tolDel"))->trigger();
            QCOMPARE(Boxes(), QStringList{QStringLiteral("确认删除操作员“李四”吗？")});
            QCOMPARE(Num("select count(*) from TCzy where CzyId=2"), 0.0);
        };
        double stored = 0;  // a sale the owner saved, which the clerk deletes
        if (path == QStringLiteral("删除")) {
            asOwner([&] {
                auto o = Make<frmyw_Pfxsd_New>("frmyw_Pfxsd_New");
                sale(*o, "PF-0");
                o->btnSave_Click();
                stored = Num("select PfxsdId from TPfxsd where PfxsdNum='PF-0'");
            });
            QVERIFY(stored > 0);
        }
        auto f = Make<frmyw_Pfxsd_New>("frmyw_Pfxsd_New");
        sale(*f, "PF-1");
        if (path == QStringLiteral("下一单")) {
            // A sale saved, and deleted again by the owner (it was entered by mistake):
            // the clerk has stored nothing, and the owner may delete him.
            MsgBoxResponder::Clear();
            f->btnSave->click();
            QCOMPARE(Num("select count(*) from TPfxsd where PfxsdNCzyId=2"), 1.0);
            asOwner([] { QVERIFY(DeleteStoredDocument(PfxsdFormRow(), Num("select PfxsdId from TPfxsd where PfxsdNum='PF-1'"), pdatSzqcDate).saved); });
        }
        if (path == QStringLiteral("权限")) {
            asOwner([] {
                MainTransaction t;
                QVERIFY(SetJsqx(9, long(Num("select FunctionId from TFunction where FunctionName='Pfxsd_New'")), false));
                QVERIFY(t.Commit());
            });
        } else {
            asOwner(deleteClerk);
        }
        MsgBoxResponder::Clear();
        if (path == QStringLiteral("删除")) {
            const DocSaveOutcome out = DeleteStoredDocument(PfxsdFormRow(), stored, pdatSzqcDate);
            QVERIFY(!out.saved);
            QCOMPARE(Boxes(), QStringList{OperatorGoneText()});
            QCOMPARE(Num("select count(*) from TPfxsd where PfxsdId=?", {stored}), 1.0);
            return;
        }
        if (path == QStringLiteral("下一单")) {
            f->btnNext->click();
            sale(*f, "PF-2");
            MsgBoxResponder::Clear();
        }
        f->btnSave->click();
        if (path == QStringLiteral("权限"))
            QCOMPARE(Boxes(), QStringList{QStringLiteral("你没有保存批发销售单的权限（打开这个窗口以后被取消了），这张单据没有保存。")});
        else
            QCOMPARE(Boxes(), QStringList{OperatorGoneText()});
        QCOMPARE(Num("select count(*) from TPfxsd"), 0.0);
        if (path == QStringLiteral("权限")) return;
        // The next operator takes the id back: no sale names him.
        pdblCurrentCzyId = 1;
        Exec("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm) values (2,'003','王五','ww')");
        QCOMPARE(Num("select count(*) from TPfxsd where PfxsdNCzyId=2 or PfxsdECzyId=2"), 0.0);
    }

    // What a save writes, with a customer that remembers its prices (401, whose category
    // shares them) and one that does not (402), after and before the opening date.
    void saveEffects_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("kh");
        QTest::addColumn<bool>("early");
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e) + QLatin1Char(' ');
            QTest::newRow(qPrintable(n + "remembering")) << int(e) << 401 << false;
            QTest::newRow(qPrintable(n + "not remembering")) << int(e) << 402 << false;
            QTest::newRow(qPrintable(n + "remembering, before the opening")) << int(e) << 401 << true;
        }
    }
    void saveEffects()
    {
        QFETCH(int, kh);
        QFETCH(bool, early);
        FillSales();
        pdatSzqcDate = QDateTime(QDate(2026, 3, 1), QTime(8, 0));
        auto f = Make<frmyw_Pfxsd_New>("frmyw_Pfxsd_New");
        ChooseSale(*f, kh);
        f->DateBox("dtpDate")->SetValue(early ? pdatSzqcDate.addDays(-1) : pdatSzqcDate.addSecs(60));
        f->TextBoxOf("txtShdz")->SetText(QStringLiteral("东街'1号"));
        f->txtNum->SetText(QStringLiteral(" PF-1 "));
        Type(*f, 1, "PfxsdMxSl", QStringLiteral("6"));  // every line then carries 6
        QVERIFY(Push(*f, 13));
        Type(*f, 1, "PfxsdMxPfj", QStringLiteral("12"));
        QVERIFY(Push(*f, 11));
        Type(*f, 2, "PfxsdMxPfj", QStringLiteral("3"));
        QVERIFY(Push(*f, 11));
        Type(*f, 3, "PfxsdMxPfj", QStringLiteral("2.5"));
        f->txtQtfy->SetValue(4);
        if (early) MsgBoxResponder::PushAnswer(vb::vbYes);
        f->btnSave_Click();
        QVERIFY2(Boxes().contains(QStringLiteral("成功保存！")), qPrintable(Boxes().join('|')));
        const QVariantList id{f->mdblId};
        // Header: the totals, fully owed, the number as typed.
        RecordsetPtr h = GetRecordSetFromMainDBBound("select * from TPfxsd where PfxsdId=?", id);
        h->MoveFirst();
        const double zje = 72 + 6 * 3 + 6 * 2.5 + 4;
        QCOMPARE(conv::ToText(h->Value("PfxsdNum")), QStringLiteral(" PF-1 "));
        QCOMPARE(conv::ToText(h->Value("PfxsdShdz")), QStringLiteral("东街'1号"));
        QCOMPARE(conv::ToDouble(h->Value("PfxsdZje")), zje);
        QCOMPARE(conv::ToDouble(h->Value("PfxsdYs")), 0.0);
        QCOMPARE(conv::ToDouble(h->Value("PfxsdQs")), zje);
        QCOMPARE(conv::ToDouble(h->Value("PfxsdCbhj")), 60 + 18.0);
        QCOMPARE(conv::ToDouble(h->Value("PfxsdLrhj")), RoundNum(zje - 4 - 78));
        QCOMPARE(conv::ToDouble(h->Value("PfxsdZlr")), RoundNum(zje - 78));
        QCOMPARE(Num("select count(*) from TPfxsdMx where PfxsdMxPfxsdId=?", id), 3.0);
        QCOMPARE(Num("select PfxsdMxLr from TPfxsdMx where PfxsdMxPfxsdId=? and PfxsdMxIndex=1", id), 12.0);
        // Stock leaves warehouse 1 and the goods totals follow, unless dated before the opening.
        QCOMPARE(Stock(13, 1), early ? 40.0 : 34.0);
        QCOMPARE(Num("select SpKc from TSp where SpId=13"), early ? 40.0 : 34.0);
        QCOMPARE(Stock(11, 1), early ? 0.0 : -12.0);
        QCOMPARE(Num("select SpJe from TSp where SpId=13"), early ? 400.0 : 340.0);
        // Prices remembered only for the customer that asks: the lower line's price, for it
        // and for the other customers of its category (a row added where none was); the
        // category with prices of its own is left alone.
        if (kh == 401) {
            QCOMPARE(Num("select KhSpDj from TKhSp where KhSpKhId=401 and KhSpSpId=11"), 2.5);
            QCOMPARE(Num("select KhSpDj from TKhSp where KhSpKhId=403 and KhSpSpId=11"), 2.5);
            QCOMPARE(Num("select KhSpDj from TKhSp where KhSpKhId=402 and KhSpSpId=13"), 12.0);
            QCOMPARE(Num("select count(*) from TKhSp where KhSpKhId=404"), 0.0);
        } else {
            QCOMPARE(Num("select count(*) from TKhSp"), 1.0);
            QCOMPARE(Num("select KhSpDj from TKhSp where KhSpKhId=401"), 2.2);
        }
        // Saved: locked; collecting, printing and the next sale offered.
        QVERIFY(!f->picMx->isEnabled());
        for (QPushButton* b : {f->btnNext, f->btnPrint, f->btnPreview, f->btnFk}) QVERIFY(b->isEnabled());
    }

    void collectNow_data() { testsupport::AddEngineRows(); }
    void collectNow()
    {
        FillSales();
        auto f = Make<frmyw_Pfxsd_New>("frmyw_Pfxsd_New");
        ChooseSale(*f, 402);
        QVERIFY(Push(*f, 13));
        Type(*f, 1, "PfxsdMxSl", QStringLiteral("50"));
        Type(*f, 1, "PfxsdMxPfj", QStringLiteral("10"));
        f->btnSave_Click();
        const double saleId = f->mdblId;
        QVERIFY(saleId > 0);
        // The dialog's boxes and their arithmetic; closed without saving, collecting stays offered.
        Operator op;
        QStringList seen;
        op.act = [&](QDialog& d) {
            auto& js = dynamic_cast<frmyw_Pfxsd_Js&>(d);
            seen << js.windowTitle() << js.findChild<QLabel*>("lblPfxsdNum")->text() << js.findChild<QLabel*>("lblKh")->text()
                 << js.txtNum->Text() << js.tabMain->tabText(js.tabMain->currentIndex());
            auto v = [&](const char* n) { return conv::NumText(js.findChild<NumberBox*>(n)->Value()); };
            seen << v("txtYs") + "/" + v("txtXj") + "/" + v("txtSq") + "/" + v("txtSk") + "/" + v("txtZl");
            js.txtSk->SetValue(600);
            seen << v("txtSq") + "/" + v("txtZl");
            js.txtXj->SetValue(300);
            seen << v("txtSq") + "/" + v("txtZl");
            js.btnExit_Click();
        };
        f->btnFk_Click();
        QCOMPARE(seen, (QStringList{"新增《批发销售结算单》   " + f->txtNum->Text(), f->txtNum->Text(), "乙客户", "PFXSJS-1-1",
                                    "结算收款(&5)", "500/500/0/500/0", "0/100", "200/300"}));
        QVERIFY(f->btnFk->isEnabled());
        QCOMPARE(Num("select count(*) from TPfxsjsd"), 0.0);
        // More than the sale owes is refused inside the save; 300 is written and moved.
        int attempt = 0;
        op.act = [&](QDialog& d) {
            auto& js = dynamic_cast<frmyw_Pfxsd_Js&>(d);
            QCOMPARE(js.mdblPfxsdId, saleId);
            QCOMPARE(js.mlngKhId, 402L);
            js.txtXj->SetValue(attempt++ == 0 ? 600 : 300);
            MsgBoxResponder::Clear();
            js.btnSave_Click();
            if (!js.mblnSaveSuccess) {
                QCOMPARE(Boxes(), QStringList{DocFaultMessage({kPayNowAmountFault})});
                js.txtXj->SetValue(300);
                js.btnSave_Click();
            }
            QVERIFY(js.mblnSaveSuccess);
            QVERIFY(js.btnPrint->isEnabled());
            js.btnExit_Click();
        };
        f->btnFk_Click();
        QVERIFY(!f->btnFk->isEnabled());
        QCOMPARE(Num("select PfxsjsdJls from TPfxsjsd"), 1.0);
        QCOMPARE(Num("select PfxsjsdBcjshj from TPfxsjsd"), 300.0);
        QCOMPARE(Num("select PfxsjsdKhId from TPfxsjsd"), 402.0);
        QCOMPARE(testsupport::Value("select PfxsjsdNum from TPfxsjsd").toString(), QStringLiteral("PFXSJS-1-1"));
        QCOMPARE(Num("select PfxsjsdMxJsje from TPfxsjsdMx where PfxsjsdMxPfxsdId=?", {saleId}), 300.0);
        QCOMPARE(Num("select PfxsjsdMxIndex from TPfxsjsdMx"), 1.0);
        QCOMPARE(Num("select PfxsdYs from TPfxsd where PfxsdId=?", {saleId}), 300.0);
        QCOMPARE(Num("select PfxsdQs from TPfxsd where PfxsdId=?", {saleId}), 200.0);
    }

    // The collect-now dated at or before the opening: its cash would be in no figure
    // while the sale's owed amount fell, so the save button tells the date's fault and
    // stores nothing; dated after the opening it is stored, and the cash rises by it.
    void collectNowBeforeTheOpening_data() { testsupport::AddEngineRows(); }
    void collectNowBeforeTheOpening()
    {
        FillSales();
        const QDateTime qc(QDate(2026, 3, 1), QTime(8, 0));
        pdatSzqcDate = qc;
        Exec("insert into TSzqc (SzqcId, SzqcDate, SzqcLast, SzqcPreId) values (1, ?, ?, 0)", {qc, int(GetBolAsInt(true))});
        auto f = Make<frmyw_Pfxsd_New>("frmyw_Pfxsd_New");
        ChooseSale(*f, 402);
        f->DateBox("dtpDate")->SetValue(qc.addDays(1));
        QVERIFY(Push(*f, 13));
        Type(*f, 1, "PfxsdMxSl", QStringLiteral("50"));
        Type(*f, 1, "PfxsdMxPfj", QStringLiteral("10"));
        f->btnSave_Click();
        const double saleId = f->mdblId;
        QVERIFY(saleId > 0);
        const double cash = GetXj();
        QStringList told;
        Operator op;
        op.act = [&](QDialog& d) {
            auto& js = dynamic_cast<frmyw_Pfxsd_Js&>(d);
            for (const QDateTime& date : {qc.addSecs(-120), qc, qc.addSecs(3600)}) {
                js.dtpDate->SetValue(date);
                js.txtXj->SetValue(100);
                MsgBoxResponder::Clear();
                QTest::mouseClick(js.btnSave, Qt::LeftButton);
                told << Boxes().join(u'|');
                if (js.mblnSaveSuccess) break;
                QCOMPARE(Num("select count(*) from TPfxsjsd"), 0.0);
                QCOMPARE(Num("select PfxsdYs from TPfxsd where PfxsdId=?", {saleId}), 0.0);
            }
            js.btnExit_Click();
        };
        f->btnFk_Click();
        auto fault = [&](const QDateTime& date) {
            return DocFaultMessage({QStringLiteral("“日期”（%1）要求大于期初日期（2026年03月01日08时00分00秒）；期初日期以前的单据，可以用期初日期以后的日期结算；")
                                        .arg(GetChsDateTimeString(date))});
        };
        QCOMPARE(told.mid(0, 2), (QStringList{fault(qc.addSecs(-120)), fault(qc)}));
        QCOMPARE(Num("select count(*) from TPfxsjsd"), 1.0);
        QCOMPARE(Num("select PfxsdYs from TPfxsd where PfxsdId=?", {saleId}), 100.0);
        QCOMPARE(GetXj(), cash + 100);
    }

    // 客户欠款查询 asks first for the statistics right, then for a customer.
    void customerDebtShortcut_data() { testsupport::AddEngineRows(); }
    void customerDebtShortcut()
    {
        FillSales();
        GrantOnly({"Pfxsd_New"});
        auto f = Make<frmyw_Pfxsd_New>("frmyw_Pfxsd_New");
        QVERIFY(f->mnuMain->Bands("bndQuick")->FindTool("tolQuickKhQs"));
        Choose(*f, "cboKh", 401);
        f->ToolClick("tolQuickKhQs");
        QCOMPARE(Boxes(), QStringList{QStringLiteral("你没有使用该功能的权限；")});
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        GrantOnly({"Pfxsd_New", "Tjfx"});
        f->Combo("cboKh")->SetListIndex(-1);
        MsgBoxResponder::Clear();
        f->ToolClick("TOLQUICKKHQS");
        QCOMPARE(Boxes(), QStringList{QStringLiteral("请先指定客户，然后重试。")});
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
    }

    void render()
    {
        testsupport::SqliteOnly("the pictures show the windows, which look the same on either engine");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        FillSalesRows();
        auto f = Make<frmyw_Pfxsd_New>("frmyw_Pfxsd_New");
        f->resize(1240, 680);
        ChooseSale(*f, 401);
        f->TextBoxOf("txtShdz")->SetText(QStringLiteral("东门路18号"));
        f->TextBoxOf("txtBz")->SetText(QStringLiteral("周末送货"));
        QVERIFY(Push(*f, 11));
        Type(*f, 1, "PfxsdMxSl", QStringLiteral("24"));
        QVERIFY(Push(*f, 13));
        Type(*f, 2, "PfxsdMxSl", QStringLiteral("6"));
        Type(*f, 2, "PfxsdMxPfj", QStringLiteral("9.5"));
        f->ShowLr(true);
        f->grdMx->SetCol(1);
        f->show();
        QCoreApplication::processEvents();
        f->grdMx->ShowCell(2, Col(*f, "PfxsdMxLr"));  // the cost columns in sight
        QCoreApplication::processEvents();
        QVERIFY(f->grab().save(QCoreApplication::applicationDirPath() + "/pfxsd_new_cost.png"));
        f->btnSave_Click();
        Operator op;
        QImage dialogPicture;
        op.act = [&](QDialog& d) {
            auto& js = dynamic_cast<frmyw_Pfxsd_Js&>(d);
            js.txtSk->SetValue(120);
            d.show();
            dialogPicture = d.grab().toImage();
        };
        f->btnFk_Click();
        QVERIFY(!dialogPicture.isNull());
        QVERIFY(dialogPicture.save(QCoreApplication::applicationDirPath() + "/pfxsd_collectnow.png"));
    }
    // Another workstation makes a period opening while a sale dated before it is open
    // here: Alt+S tells the clerk so, nothing is stored and the window keeps the sale;
    // the status bar's opening date and the next save go by the new opening.  Dated
    // after it, the sale is stored with its stock.
    void openingMadeElsewhereMeanwhile_data() { testsupport::AddEngineRows(); }
    void openingMadeElsewhereMeanwhile()
    {
        FillSales();
        pdatSzqcDate = QDateTime(QDate(2026, 3, 1), QTime(8, 0));
        Exec("insert into TSzqc (SzqcId, SzqcDate, SzqcLast, SzqcPreId) values (1, ?, ?, 0)", {pdatSzqcDate, int(GetBolAsInt(true))});
        frmxt_MDI frame;
        frame.resize(1200, 800);
        frame.show();
        QApplication::setActiveWindow(&frame);
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        auto* f = qobject_cast<frmyw_Pfxsd_New*>(OpenForm(QStringLiteral("frmyw_Pfxsd_New")));
        QVERIFY(f);
        QCoreApplication::processEvents();
        ChooseSale(*f);
        f->DateBox("dtpDate")->SetValue(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        f->txtNum->SetText(QStringLiteral("PF-9"));
        QVERIFY(Push(*f, 11));
        Type(*f, 1, "PfxsdMxSl", QStringLiteral("2"));
        const QStringList lines = Lines(*f);
        const double stock = Stock(11, 1);
        const QDateTime qc(QDate(2026, 3, 3), QTime(10, 0));
        QCOMPARE(opening::MakeSzqc(qc, {}), opening::SzqcOutcome::Made);
        MsgBoxResponder::Clear();
        f->txtNum->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        QVERIFY(!f->IsSaved());
        QCOMPARE(Boxes(), QStringList{QStringLiteral("另一台电脑刚刚设置了新的期初（期初时间：2026年03月03日10时00分00秒）。"
                                                     "这张单据的日期（2026年03月02日09时00分00秒）不在新的期初之后。"
                                                     "这次没有保存任何内容，单据仍在窗口中。请核对单据日期，然后重新保存。")});
        QCOMPARE(Num("select count(*) from TPfxsd"), 0.0);
        QCOMPARE(Lines(*f), lines);
        QCOMPARE(pdatSzqcDate, qc);
        QCOMPARE(frame.Panel(QStringLiteral("Qc"))->text(), QStringLiteral("期初：2026年03月03日10时00分00秒"));
        // The date moved after the opening: stored, and its stock taken.
        f->DateBox("dtpDate")->SetValue(qc.addSecs(3600));
        MsgBoxResponder::Clear();
        f->txtNum->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        QVERIFY2(Boxes().contains(QStringLiteral("成功保存！")), qPrintable(Boxes().join(u'|')));
        QCOMPARE(Num("select count(*) from TPfxsd"), 1.0);
        QCOMPARE(Stock(11, 1), stock - 2);
    }
};

TVRN_TEST_MAIN(TestPfxsd)
#include "tst_pfxsd.moc"
