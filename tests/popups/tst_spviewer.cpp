// The goods browser: its tabs by the target's kind, the preselected customer and
// supplier, its size, the category, search and item lists, and the insertion into
// each kind of target, re-targeting, unloading with its callers and the refusals.
#include "popupfixture.h"
#include "listorder.h"
#include "typing.h"
#include "grids/gridservices.h"
#include "platform/formregistry.h"
#include "platform/treeview.h"
#include "popups/frmpop_SpViewer.h"
#include "popups/partnerpickers.h"
#include "popups/popupprotocol.h"
#include <QCheckBox>
#include <QProgressBar>
#include "platform/imagelist.h"
#include "platform/bands.h"
#include <QPushButton>
#include <QTabWidget>

using namespace popfx;

namespace {
// Stand-ins of the customer and supplier pickers: they confirm the id the test puts in
// g_pickAnswer (or cancel when it is 0) and record what they were given.
long g_pickAnswer = 0;
QStringList g_pickSeen;
class StandInKhViewer : public KhPickerPopup {
public:
    StandInKhViewer() { setObjectName("frmpop_KhViewer"); }
    void Init() override { g_pickSeen << QStringLiteral("Kh %1 [%2]").arg(mlngKhId).arg(mstrKhName); }
};
class StandInGysViewer : public GysPickerPopup {
public:
    StandInGysViewer() { setObjectName("frmpop_GysViewer"); }
    void Init() override { g_pickSeen << QStringLiteral("Gys %1 [%2]").arg(mlngGysId).arg(mstrGysName); }
};
[[maybe_unused]] const bool kKh = formregistry::Replace("frmpop_KhViewer", [] { return new StandInKhViewer; });
[[maybe_unused]] const bool kGys = formregistry::Replace("frmpop_GysViewer", [] { return new StandInGysViewer; });
// The salesman window comes with its own form; tests stand in for it by name.
[[maybe_unused]] const bool kYwy = formregistry::Replace("frmyw_Ywy_View", [] { return new BonusRateForm; });

void answerPicker(QDialog& d)
{
    if (g_pickAnswer == 0) {
        d.reject();
        return;
    }
    if (auto* k = qobject_cast<KhPickerPopup*>(&d)) k->mlngKhId = g_pickAnswer;
    if (auto* g = qobject_cast<GysPickerPopup*>(&d)) g->mlngGysId = g_pickAnswer;
    static_cast<PopupDialog&>(d).Confirm();
}

frmpop_SpViewer* loadedViewer() { return qobject_cast<frmpop_SpViewer*>(formregistry::FindLoaded("frmpop_SpViewer")); }

void clickNode(frmpop_SpViewer& v, const char* key) { v.SplbNodeClick(v.tvwSyb->Nodes().Item(QString::fromLatin1(key))); }

void pick(VSFlexGrid& g, std::initializer_list<int> rows)
{
    g.SetRow(*rows.begin());  // a current row of its own selects that row alone
    for (int r = g.FixedRows(); r < g.Rows(); ++r) g.SetIsSelected(r, false);
    for (int r : rows) g.SetIsSelected(r, true);
}
} // namespace

class TestSpViewer : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

    void fixture()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
    }

private slots:
    void init()
    {
        MsgBoxResponder::Clear();
        gridservices::SetRightCheck([](const QString&) { return true; });
        g_pickSeen.clear();
        g_pickAnswer = 0;
    }
    void cleanup()
    {
        UnloadSpViewer();
        gridservices::SetRightCheck({});
        m_pf.reset();
    }

    void tabsByTarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("kh");
        QTest::addColumn<bool>("gys");
        QTest::newRow("wholesale sale") << "frmyw_Pfxsd_New" << true << false;
        QTest::newRow("retail return edit") << "FRMYW_LSTHD_EDIT" << true << false;
        QTest::newRow("quotation") << "frmyw_Xsbjd_Edit" << true << false;
        QTest::newRow("customer window") << "frmyw_Kh_Syb" << true << false;
        QTest::newRow("purchase receipt") << "frmyw_cgjhd_new" << false << true;
        QTest::newRow("supplier window") << "frmyw_Gys_Syb" << false << true;
        QTest::newRow("wholesale return") << "frmyw_Pfthd_Edit" << false << false;
        QTest::newRow("purchase return") << "frmyw_Cgthd_New" << false << false;
        QTest::newRow("goods window") << "frmyw_Sp_Syb" << false << false;
        QTest::newRow("transfer") << "frmyw_Ckdbd_New" << false << false;
    }
    void tabsByTarget()
    {
        QFETCH(QString, target);
        QFETCH(bool, kh);
        QFETCH(bool, gys);
        testsupport::SqliteOnly("the tabs follow the target's name alone");
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::CreateCfgStore();
        LineForm form(target);
        auto* v = qobject_cast<frmpop_SpViewer*>(ShowSpViewer(&form, form.grdMx));
        QVERIFY(v);
        QVERIFY(v->isVisible());
        QCOMPARE(v->tabMain->SelectedIndex(), 0);
        QVERIFY(v->TabShown(0) && v->TabShown(1));
        QCOMPARE(v->TabShown(2), kh);
        QCOMPARE(v->TabShown(3), gys);
        QCOMPARE(v->tabMain->count(), 4);
        QCOMPARE(v->cboSearchWhere->currentText(), QStringLiteral("名称"));
        for (auto* c : {v->chkOnlyVisible1, v->chkOnlyVisible2, v->chkOnlyVisible3, v->chkOnlyVisible4}) QVERIFY(c->isChecked());
    }

    void preselectionAndItemLists_data() { testsupport::AddEngineRows(); }
    void preselectionAndItemLists()
    {
        fixture();
        LineForm receipt("frmyw_Cgjhd_New");
        auto* v = qobject_cast<frmpop_SpViewer*>(ShowSpViewer(&receipt, receipt.grdMx, 201, 301));
        QVERIFY(v);
        QCOMPARE(v->cboGys->currentText(), QStringLiteral("甲供应商"));
        QCOMPARE(v->cboKh->currentText(), QStringLiteral("甲客户"));
        QStringList gys = Column(*v->grdGysSp, "SpId");
        gys.sort();
        QCOMPARE(gys, (QStringList{"11", "14"}));
        QCOMPARE(v->grdGysSp->Row(), 1);
        QStringList kh = Column(*v->grdKhSp, "SpId");
        kh.sort();
        QCOMPARE(kh, (QStringList{"11", "12"}));  // 13 is not on sale
        const int r11 = FindGrdRowByColText(*v->grdKhSp, "SpId", "11");
        QCOMPARE(v->grdKhSp->TextMatrix(r11, v->grdKhSp->ColIndex("KhSpEDate")), QStringLiteral("2026-02-03 04:05:06"));
        QCOMPARE(v->grdKhSp->TextMatrix(r11, v->grdKhSp->ColIndex("KcNote")), QStringLiteral("2箱+6瓶(1箱=12瓶)"));
        QVERIFY(!v->grdKhSp->CellPicture(r11, v->grdKhSp->ColIndex("SpPicture")).isNull());
        QTest::mouseClick(v->chkOnlyVisible3, Qt::LeftButton);
        QCOMPARE(v->grdKhSp->Rows() - 1, 3);
        // The item-number filter, at every keystroke, without regard to case.
        QTest::keyClicks(v->txtKhHh, "kh-c");
        QCOMPARE(Column(*v->grdKhSp, "SpId"), QStringList{"11"});
        v->txtKhHh->SetText("  ");
        QCOMPARE(v->grdKhSp->Rows() - 1, 3);
        v->txtKhHh->SetText("x'y");
        QCOMPARE(v->grdKhSp->Rows(), 1);
        // No customer selected: the list is empty.
        v->cboKh->SetListIndex(-1);
        QCOMPARE(v->grdKhSp->Rows(), 1);
        v->txtGysHh->SetText("gy-2");
        QCOMPARE(Column(*v->grdGysSp, "SpId"), QStringList{"14"});

        // An unknown id preselects nothing.
        UnloadSpViewer();
        LineForm sale("frmyw_Pfxsd_New");
        v = qobject_cast<frmpop_SpViewer*>(ShowSpViewer(&sale, sale.grdMx, 999, -1));
        QCOMPARE(v->cboKh->ListIndex(), -1);
        QCOMPARE(v->grdKhSp->Rows(), 1);
    }

    // A customer's and a supplier's goods come by the goods' code (case ignored, then by
    // character code, whatever the server's locale), then by the agreed price's id, on
    // both engines: saved in another order.
    void itemListsInStableOrder_data() { testsupport::AddEngineRows(); }
    void itemListsInStableOrder()
    {
        fixture();
        const QStringList& codes = listorder::SavedCodes();
        for (int i = 0; i < codes.size(); ++i) {
            Goods(51 + i, codes[i], QStringLiteral("T%1").arg(i), QStringLiteral("N%1").arg(i), QStringLiteral("序%1").arg(i), 2, true);
            Exec("insert into TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj) values (?,202,?,1)", {31 + i, 51 + i});
            Exec("insert into TGysSp (GysSpId, GysSpGysId, GysSpSpId, GysSpDj) values (?,302,?,1)", {31 + i, 51 + i});
        }
        LineForm receipt("frmyw_Cgjhd_New");
        auto* v = qobject_cast<frmpop_SpViewer*>(ShowSpViewer(&receipt, receipt.grdMx, 202, 302));
        QVERIFY(v);
        const int tie = int(listorder::ListedCodes().indexOf(QStringLiteral("R-9")));
        // The customer's goods item of the fixture ("01-001") stands before them.
        QCOMPARE(listorder::Column(*v->grdKhSp, "SpCode"), QStringList{"01-001"} + listorder::ListedCodes());
        QCOMPARE(listorder::Column(*v->grdKhSp, "SpId").mid(1 + tie, 2), (QStringList{"53", "55"}));
        QCOMPARE(listorder::Column(*v->grdGysSp, "SpCode"), listorder::ListedCodes());
        QCOMPARE(listorder::Column(*v->grdGysSp, "SpId").mid(tie, 2), (QStringList{"53", "55"}));
    }

    void customerPicker_data() { testsupport::AddEngineRows(); }
    void customerPicker()
    {
        fixture();
        LineForm sale("frmyw_Pfxsd_New");
        auto* v = qobject_cast<frmpop_SpViewer*>(ShowSpViewer(&sale, sale.grdMx, 201, -1));
        Operator op;
        op.act = answerPicker;
        // Typed a name that is not in the list, then Enter: the picker searches for it.
        v->cboKh->setEditText("乙");
        g_pickAnswer = 0;
        QTest::keyClick(v->cboKh->lineEdit(), Qt::Key_Return);
        QCOMPARE(g_pickSeen, QStringList{"Kh -1 [乙]"});
        QCOMPARE(v->cboKh->ListIndex(), v->cboKh->findText("甲客户"));  // cancelled: as it was
        g_pickAnswer = 202;
        QTest::keyClick(v->cboKh->lineEdit(), Qt::Key_Return);
        QCOMPARE(v->cboKh->currentText(), QStringLiteral("乙客户"));
        QCOMPARE(Column(*v->grdKhSp, "SpId"), QStringList{"14"});
        // With a customer selected, the button gives the picker that customer.
        g_pickAnswer = 201;
        v->btnFindKh->click();
        QCOMPARE(g_pickSeen.last(), QStringLiteral("Kh 202 []"));
        QCOMPARE(v->cboKh->currentText(), QStringLiteral("甲客户"));
        g_pickAnswer = 302;
        v->btnFindGys->click();
        QCOMPARE(g_pickSeen.last(), QStringLiteral("Gys -1 []"));
        QCOMPARE(v->cboGys->currentText(), QStringLiteral("乙供应商"));
        QCOMPARE(v->grdGysSp->Rows(), 1);
        QCOMPARE(op.shown, (QStringList{"frmpop_KhViewer", "frmpop_KhViewer", "frmpop_KhViewer", "frmpop_GysViewer"}));
        QVERIFY(!formregistry::FindLoaded("frmpop_KhViewer"));
    }

    void sizeClampAndSave_data() { testsupport::AddEngineRows(); }
    void sizeClampAndSave()
    {
        fixture();
        SaveCfgParaValue("frmpop_SpViewer_Height", "3000");
        SaveCfgParaValue("frmpop_SpViewer_Width", "15000");
        LineForm form;
        auto* v = qobject_cast<frmpop_SpViewer*>(ShowSpViewer(&form, form.grdMx));
        QCOMPARE(v->height(), 4000 / 15);
        QCOMPARE(v->width(), 15000 / 15);
        v->resize(900, 500);
        UnloadSpViewer();
        QVERIFY(!loadedViewer());
        QCOMPARE(GetCfgParaValue("frmpop_SpViewer_Height"), QStringLiteral("7500"));
        QCOMPARE(GetCfgParaValue("frmpop_SpViewer_Width"), QStringLiteral("13500"));
        v = qobject_cast<frmpop_SpViewer*>(ShowSpViewer(&form, form.grdMx));
        QCOMPARE(v->size(), QSize(900, 500));
        // Layouts are kept: a column width set by the operator comes back.
        v->grdSpList2->SetColWidth(v->grdSpList2->ColIndex("SpName"), 4005);
        UnloadSpViewer();
        v = qobject_cast<frmpop_SpViewer*>(ShowSpViewer(&form, form.grdMx));
        QCOMPARE(v->grdSpList2->ColWidth(v->grdSpList2->ColIndex("SpName")), 4005);
        // A stored size below the least is raised to it.
        SaveCfgParaValue("frmpop_SpViewer_Width", "abc");
        UnloadSpViewer();
        SaveCfgParaValue("frmpop_SpViewer_Width", "abc");
        v = qobject_cast<frmpop_SpViewer*>(ShowSpViewer(&form, form.grdMx));
        // The least is the 9000 × 4000 twips the browser opens at: its layout fits it,
        // and so it is stored.
        QCOMPARE(v->width(), 9000 / 15);
        QVERIFY2(v->minimumSizeHint().width() <= 9000 / 15, qPrintable(QString::number(v->minimumSizeHint().width())));
        UnloadSpViewer();
        QCOMPARE(GetCfgParaValue("frmpop_SpViewer_Width"), QStringLiteral("9000"));
    }

    void categoryList_data() { testsupport::AddEngineRows(); }
    void categoryList()
    {
        fixture();
        LineForm form;
        auto* v = qobject_cast<frmpop_SpViewer*>(ShowSpViewer(&form, form.grdMx));
        TreeNodes& n = v->tvwSyb->Nodes();
        QCOMPARE(n.Item("0K")->Text(), QStringLiteral("商品分类"));
        QCOMPARE(n.Item("2K")->Parent()->Key(), QStringLiteral("1K"));
        QCOMPARE(n.Item("2K")->Text(), QStringLiteral("0101 饮料"));
        QCOMPARE(n.Item("2K")->Tag(), QStringLiteral("0101"));
        QCOMPARE(n.Item("3K")->Parent()->Key(), QStringLiteral("0K"));  // its parent is missing
        // It opens on the first category with its goods listed, the first current.
        QCOMPARE(v->RememberedNodeKey(), QStringLiteral("1K"));
        QCOMPARE(v->tvwSyb->SelectedItem(), n.Item("1K"));
        QCOMPARE(Column(*v->grdSpList1, "SpId"), QStringList{"14"});
        QCOMPARE(v->grdSpList1->Row(), 1);
        clickNode(*v, "2K");
        QCOMPARE(Column(*v->grdSpList1, "SpId"), (QStringList{"11", "12"}));
        QCOMPARE(Column(*v->grdSpList1, "KcNote").first(), QStringLiteral("2箱+6瓶(1箱=12瓶)"));
        // The same category again is not read again.
        Goods(15, "0101-000", "1", "1", "新品", 2, true);
        clickNode(*v, "2k");
        QCOMPARE(v->grdSpList1->Rows() - 1, 2);
        // The on-sale box reads it anew.
        v->tvwSyb->SetSelectedItem(n.Item("2K"));
        QTest::mouseClick(v->chkOnlyVisible1, Qt::LeftButton);
        QCOMPARE(Column(*v->grdSpList1, "SpId"), (QStringList{"15", "11", "12", "13"}));
        QTest::mouseClick(v->chkOnlyVisible1, Qt::LeftButton);
        QCOMPARE(Column(*v->grdSpList1, "SpId"), (QStringList{"15", "11", "12"}));
        clickNode(*v, "1K");  // only the category's own goods
        QCOMPARE(Column(*v->grdSpList1, "SpId"), QStringList{"14"});
        clickNode(*v, "0K");
        QCOMPARE(v->grdSpList1->Rows(), 1);
        QVERIFY(v->pgbGoing->isHidden());
    }

    void searchRanges_data() { testsupport::AddEngineRows(); }
    void searchRanges()
    {
        fixture();
        LineForm form;
        auto* v = qobject_cast<frmpop_SpViewer*>(ShowSpViewer(&form, form.grdMx));
        v->tabMain->SetSelectedIndex(1);
        v->txtSearchWhat->insert("可");  // searched at every change of the text
        QCOMPARE(Column(*v->grdSpList2, "SpId"), QStringList{"11"});
        v->txtSearchWhat->insert("乐");
        QCOMPARE(Column(*v->grdSpList2, "SpId"), QStringList{"11"});
        v->cboSearchWhere->SetListIndex(1);  // barcode: searched again at once
        QCOMPARE(v->grdSpList2->Rows(), 1);
        v->txtSearchWhat->SetText("690");
        QCOMPARE(Column(*v->grdSpList2, "SpId"), (QStringList{"11", "12"}));  // by barcode
        QTest::mouseClick(v->chkOnlyVisible2, Qt::LeftButton);
        QCOMPARE(Column(*v->grdSpList2, "SpId"), (QStringList{"13", "11", "12"}));
        v->cboSearchWhere->SetListIndex(2);
        v->txtSearchWhat->SetText("a-");
        QCOMPARE(Column(*v->grdSpList2, "SpId"), (QStringList{"11", "12"}));
        v->txtSearchWhat->SetText("c,1");  // one term: the comma is part of it
        QCOMPARE(Column(*v->grdSpList2, "SpId"), QStringList{"14"});
        v->txtSearchWhat->SetText("   ");
        QCOMPARE(v->grdSpList2->Rows(), 1);
        QVERIFY(v->SearchSql(3, "   ").isEmpty());
        v->cboSearchWhere->SetListIndex(0);
        v->txtSearchWhat->SetText("'s");
        QCOMPARE(Column(*v->grdSpList2, "SpId"), QStringList{"12"});
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // What the clerk types is what is looked for, on both engines: "%", "_" and a
    // backslash are the characters themselves, never wildcards ("%" listed every
    // goods, "_" any one character, and a backslash found nothing on PostgreSQL).
    void searchFindsWhatWasTyped_data() { testsupport::AddEngineRows(); }
    void searchFindsWhatWasTyped()
    {
        fixture();
        Goods(21, "0101-021", "69%1", "D_1", "100%果汁", 2, true);
        Goods(22, "0101-022", "6901", "D11", "a%b 饼", 2, true);
        Goods(23, "0101-023", "69\\1", "D\\1", "a\\b 糖", 2, true);
        Goods(24, "0101-024", "6991", "DX1", "axb 糖", 2, true);
        LineForm form;
        auto* v = qobject_cast<frmpop_SpViewer*>(ShowSpViewer(&form, form.grdMx));
        v->tabMain->SetSelectedIndex(1);
        struct Case {
            int where;  // 0 name, 1 barcode, 2 number
            QString typed;
            QStringList ids;
        };
        const Case cases[] = {
            {0, "%", {"21", "22"}},    {0, "_", {}},       {0, "a%b", {"22"}},   {0, "0%", {"21"}},
            {0, "\\", {"23"}},       {0, "A\\B", {"23"}}, {0, "%果", {"21"}},   {0, "'s", {"12"}},
            {1, "%", {"21"}},          {1, "9\\1", {"23"}}, {1, "69_1", {}},      {2, "_", {"21"}},
            {2, "d_1", {"21"}},        {2, "D\\", {"23"}},  {2, "D%", {}},
        };
        for (const Case& c : cases) {
            v->cboSearchWhere->SetListIndex(c.where);
            v->txtSearchWhat->SetText(QString());
            testsupport::TypeText(v->txtSearchWhat, c.typed);
            QCOMPARE(v->txtSearchWhat->Text(), c.typed);
            QStringList got = Column(*v->grdSpList2, "SpId"), want = c.ids;
            got.sort();
            want.sort();
            QVERIFY2(got == want, qPrintable(QStringLiteral("%1 in %2: %3").arg(c.typed).arg(c.where).arg(got.join(u','))));
        }
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // What each kind of target receives, by the tab the goods come from.
    void pushByTargetKind_data() { testsupport::AddEngineRows(); }
    void pushByTargetKind()
    {
        fixture();
        // A document form: successive blank rows at the bottom.
        LineForm sale("frmyw_Pfxsd_New");
        auto* v = qobject_cast<frmpop_SpViewer*>(ShowSpViewer(&sale, sale.grdMx, 201, -1));
        clickNode(*v, "2K");
        pick(*v->grdSpList1, {1, 2});
        v->btnInsert->click();
        QCOMPARE(sale.calls, (QStringList{"11@1", "12@2"}));
        QCOMPARE(Column(*sale.grdMx, "SpId"), (QStringList{"11", "12", ""}));
        QVERIFY(v->isVisible());
        QCOMPARE(v->grdSpList1->SelectedRows(), 2);  // the selection stays
        v->tabMain->SetSelectedIndex(2);
        pick(*v->grdKhSp, {2});
        QTest::keyClick(v->txtKhHh, Qt::Key_Return);
        QCOMPARE(sale.calls.last(), QStringLiteral("%1@3").arg(v->grdKhSp->TextMatrix(2, v->grdKhSp->ColIndex("SpId"))));
        UnloadSpViewer();

        // The customer window: below its current row, with the wholesale price 1.
        AgreedPriceForm kh("frmyw_Kh_Syb");
        kh.grdSellInfo->AddItem("\t90\t1");
        kh.grdSellInfo->AddItem("\t91\t1");
        kh.grdSellInfo->SetRow(2);
        v = qobject_cast<frmpop_SpViewer*>(ShowSpViewer(&kh, kh.grdSellInfo));
        clickNode(*v, "2K");
        v->tvwSyb->SetSelectedItem(v->tvwSyb->Nodes().Item("2K"));
        QTest::mouseClick(v->chkOnlyVisible1, Qt::LeftButton);
        QCOMPARE(v->grdSpList1->Rows() - 1, 3);
        pick(*v->grdSpList1, {1, 2, 3});
        v->btnInsert->click();
        QCOMPARE(kh.calls, (QStringList{"11@2:T:2.5", "12@3:T:2.4", "13@4:T:2.2"}));
        QCOMPARE(Column(*kh.grdSellInfo, "SpId"), (QStringList{"90", "91", "11", "12", "13"}));
        v->btnInsert->click();  // again: the window skips what it lists
        QCOMPARE(kh.grdSellInfo->Rows() - 1, 5);
        UnloadSpViewer();

        // The supplier window: the purchase price from the goods lists, the agreed
        // price of the item lists.
        AgreedPriceForm gys("frmyw_Gys_Syb");
        gys.grdSellInfo->AddItem("\t90\t1");
        gys.grdSellInfo->SetRow(1);
        v = qobject_cast<frmpop_SpViewer*>(ShowSpViewer(&gys, gys.grdSellInfo, 201, 301));
        v->tabMain->SetSelectedIndex(1);
        v->txtSearchWhat->SetText("饼干");
        pick(*v->grdSpList2, {1});
        QTest::keyClick(v->grdSpList2, Qt::Key_Return);
        QCOMPARE(gys.calls.last(), QStringLiteral("14@1:T:4"));
        v->tabMain->SetSelectedIndex(3);
        pick(*v->grdGysSp, {int(FindGrdRowByColText(*v->grdGysSp, "SpId", "11"))});
        emit v->grdGysSp->DblClick();
        QCOMPARE(gys.calls.last(), QStringLiteral("11@2:T:1.5"));
        v->tabMain->SetSelectedIndex(2);  // the customer list, re-targeted browser: still the agreed price
        pick(*v->grdKhSp, {int(FindGrdRowByColText(*v->grdKhSp, "SpId", "12"))});
        v->btnInsert->click();
        QCOMPARE(gys.calls.last(), QStringLiteral("12@3:T:2"));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    void hiddenPriceIsNotPushed_data() { testsupport::AddEngineRows(); }
    void hiddenPriceIsNotPushed()
    {
        fixture();
        gridservices::SetRightCheck([](const QString& r) { return r != "SpPfj_Gl"; });
        AgreedPriceForm kh("frmyw_Kh_Syb");
        auto* v = qobject_cast<frmpop_SpViewer*>(ShowSpViewer(&kh, kh.grdSellInfo));
        QVERIFY(v->grdSpList1->ColHidden(v->grdSpList1->ColIndex("SpPfj")));
        QVERIFY(!v->grdSpList1->ColHidden(v->grdSpList1->ColIndex("SpJhj")));
        clickNode(*v, "2K");
        pick(*v->grdSpList1, {1});
        v->btnInsert->click();
        QCOMPARE(kh.calls, QStringList{"11@-1:F:0"});  // an empty grid has no current row
    }

    void salesmanTarget_data() { testsupport::AddEngineRows(); }
    void salesmanTarget()
    {
        fixture();
        std::unique_ptr<QWidget> w(formregistry::Create("frmyw_Ywy_View"));
        auto* ywy = dynamic_cast<BonusRateForm*>(w.get());
        Operator op;
        op.act = [&](QDialog& d) {
            auto* v = qobject_cast<frmpop_SpViewer*>(&d);
            QVERIFY(v);
            QVERIFY(!v->TabShown(2) && !v->TabShown(3));
            clickNode(*v, "2K");
            pick(*v->grdSpList1, {1, 2});
            emit v->grdSpList1->DblClick();
            QTest::keyClick(v->grdSpList1, Qt::Key_Escape);
        };
        auto* browser = ShowSpViewer(ywy, ywy->grdBonusRate);
        QCOMPARE(op.shown, QStringList{"frmpop_SpViewer"});  // modal for the salesman window
        QCOMPARE(ywy->calls, (QStringList{"11", "12"}));
        QVERIFY(browser && browser->isHidden());  // hidden, still loaded
        QCOMPARE(loadedViewer(), browser);
        // Not unloaded by the salesman window's wait; unloaded with the window.
        w.reset();
        QVERIFY(!loadedViewer());
    }

    void retargetAndUnload_data() { testsupport::AddEngineRows(); }
    void retargetAndUnload()
    {
        fixture();
        auto first = std::make_unique<LineForm>("frmyw_Pfxsd_New");
        LineForm second("frmyw_Cgjhd_Edit");
        auto* v = qobject_cast<frmpop_SpViewer*>(ShowSpViewer(first.get(), first->grdMx, 201, -1));
        clickNode(*v, "2K");
        QCOMPARE(ShowSpViewer(&second, second.grdMx, -1, 301), v);  // the same instance
        // Load-time work is not repeated: tabs and preselection stay as made for the first caller.
        QVERIFY(v->TabShown(2) && !v->TabShown(3));
        QCOMPARE(v->cboGys->ListIndex(), -1);
        pick(*v->grdSpList1, {2});
        v->btnInsert->click();
        QVERIFY(first->calls.isEmpty());
        QCOMPARE(second.calls, QStringList{"12@1"});

        // A salesman asking while the browser is shown modeless: re-targeted, no modal wait.
        BonusRateForm ywy;
        Operator op;
        QCOMPARE(ShowSpViewer(&ywy, ywy.grdBonusRate), v);
        QVERIFY(op.shown.isEmpty());
        QCOMPARE(v->frmTarget.data(), &ywy);
        v->btnInsert->click();
        QCOMPARE(ywy.calls, QStringList{"12"});
        // From a customer list the salesman window offers no call-back: refused, nothing called.
        v->tabMain->SetSelectedIndex(2);
        pick(*v->grdKhSp, {1});
        v->btnInsert->click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("当前目标窗口不能接收选中的商品。"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QCOMPARE(ywy.calls, QStringList{"12"});

        // Closing the first caller unloads the browser, though it is no longer the target.
        QPointer<frmpop_SpViewer> guard(v);
        first.reset();
        QVERIFY(!loadedViewer());
        QVERIFY(guard.isNull());
    }

    void closedTargetUnloads_data() { testsupport::AddEngineRows(); }
    void closedTargetUnloads()
    {
        fixture();
        // The return edit forms do not unload the browser themselves.
        auto ret = std::make_unique<LineForm>("frmyw_Pfthd_Edit");
        QPointer<PushBrowser> v = ShowSpViewer(ret.get(), ret->grdMx);
        QVERIFY(v);
        ret.reset();
        QVERIFY(v.isNull());
        QVERIFY(!loadedViewer());
    }

    void refusals_data() { testsupport::AddEngineRows(); }
    void refusals()
    {
        fixture();
        // A target without the call-back its kind needs: a window named like a customer
        // window that has only the line call-back.
        LineForm fake("frmyw_Kh_Syb");
        auto* v = qobject_cast<frmpop_SpViewer*>(ShowSpViewer(&fake, fake.grdMx));
        clickNode(*v, "2K");
        pick(*v->grdSpList1, {1});
        v->btnInsert->click();
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("当前目标窗口不能接收选中的商品。"));
        QVERIFY(fake.calls.isEmpty());
        UnloadSpViewer();

        LineForm sale("frmyw_Pfxsd_New");
        v = qobject_cast<frmpop_SpViewer*>(ShowSpViewer(&sale, sale.grdMx, -1, 301));
        MsgBoxResponder::Clear();
        clickNode(*v, "0K");
        v->btnInsert->click();  // an empty list (the root's)
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("请选择一个商品。"));
        clickNode(*v, "2K");
        pick(*v->grdSpList1, {1});
        v->grdSpList1->SetIsSelected(1, false);  // a data row current, nothing selected
        MsgBoxResponder::Clear();
        v->btnInsert->click();
        QVERIFY(MsgBoxResponder::Records().empty());
        QVERIFY(sale.calls.isEmpty());
        v->tabMain->SetSelectedIndex(3);  // the supplier list needs a selected row
        v->grdGysSp->SetRow(1);
        v->grdGysSp->SetIsSelected(1, false);
        v->btnInsert->click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("请选择一个商品。"));
        QCOMPARE(MsgBoxResponder::Last().buttons, vb::vbOKOnly);
        QVERIFY(sale.calls.isEmpty());
    }

    void keys_data() { testsupport::AddEngineRows(); }
    void keys()
    {
        fixture();
        LineForm sale("frmyw_Pfxsd_New");
        auto* v = qobject_cast<frmpop_SpViewer*>(ShowSpViewer(&sale, sale.grdMx, 201, -1));
        clickNode(*v, "2K");
        pick(*v->grdSpList1, {1});
        v->grdSpList1->SetCol(v->grdSpList1->ColIndex("SpPicture"));
        QTest::keyClick(v->grdSpList1, Qt::Key_Return);  // the picture column: nothing
        emit v->grdSpList1->DblClick();
        QVERIFY(sale.calls.isEmpty());
        v->grdSpList1->SetCol(v->grdSpList1->ColIndex("SpName"));
        QTest::keyClick(v->grdSpList1, Qt::Key_Enter);
        QCOMPARE(sale.calls, QStringList{"11@1"});
        // Up and Down in the item-number box move the customer list's current row.
        v->tabMain->SetSelectedIndex(2);
        QCOMPARE(v->grdKhSp->Row(), 1);
        QTest::keyClick(v->txtKhHh, Qt::Key_Up);
        QCOMPARE(v->grdKhSp->Row(), 1);
        QTest::keyClick(v->txtKhHh, Qt::Key_Down);
        QTest::keyClick(v->txtKhHh, Qt::Key_Down);
        QCOMPARE(v->grdKhSp->Row(), 2);
        QTest::keyClick(v->txtKhHh, Qt::Key_Up);
        QCOMPARE(v->grdKhSp->Row(), 1);
        // Escape hides the browser; it stays loaded with its lists.
        QTest::keyClick(v->txtSearchWhat, Qt::Key_Escape);
        QVERIFY(v->isHidden());
        QCOMPARE(loadedViewer(), v);
        QCOMPARE(v->grdSpList1->Rows() - 1, 2);
        QCOMPARE(ShowSpViewer(&sale, sale.grdMx), v);
        QVERIFY(v->isVisible());
        v->btnExit->click();
        QVERIFY(v->isHidden());
        // The picture cell's button shows the goods' pictures, centred, and unloads them.
        Operator op;
        op.act = [](QDialog& d) { d.reject(); };
        emit v->grdSpList1->CellButtonClick(1, v->grdSpList1->ColIndex("SpPicture"));
        QCOMPARE(op.shown, QStringList{"frmpop_SpPicList"});
        // The lists' menu tools, by name without regard to case; an unknown tool does nothing.
        MsgBoxResponder::Clear();
        op.shown.clear();
        emit v->abrPopMenu->ToolClick("MNUKHSPGRIDSETTING");
        QCOMPARE(op.shown, QStringList{"frmsys_GridSetting"});
        emit v->abrPopMenu->ToolClick("mnuNothing");
        QCOMPARE(op.shown, QStringList{"frmsys_GridSetting"});
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
        for (const char* band : {"popSpList1", "popSpList2", "popKhSp", "popGysSp"})
            QCOMPARE(v->abrPopMenu->Bands(band)->ToolCount(), 2);
        QCOMPARE(v->abrPopMenu->Bands("popGysSp")->Tools("mnuGysSpExportExcel")->Caption(), QStringLiteral("导出为Excel文件"));
    }
};

TVRN_TEST_MAIN(TestSpViewer)
#include "tst_spviewer.moc"
