// Roles, their rights and their members: the rights tree from TFunction, a tick that
// cascades down only, a save of one row per ticked node shown again by the Edit
// dialog, CanUseFunction following membership changes, operators added and removed in
// the members window, and the delete refused while a role has members or rights.
#include "masterfixture.h"
#include "master/frmyw_Js.h"
#include "master/frmyw_Js_Czy.h"
#include "platform/bands.h"
#include "platform/formregistry.h"
#include "platform/imagelist.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "records/master_writers.h"
#include "rules/permissions.h"
#include <memory>

using namespace masterfx;

namespace {
void tool(QWidget& w, const char* name)
{
    w.findChild<ActiveBar*>(QStringLiteral("mnuMain"))->Bands(QStringLiteral("bndMenu"))->Tools(QString::fromLatin1(name))->trigger();
}

// A tick by the operator (the tree tells it from one set by code).
void operatorTicks(TreeView& t, const QString& key, bool on)
{
    t.Nodes().Item(key)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

bool ticked(TreeView& t, const QString& key) { return t.Nodes().Item(key)->Checked(); }

long newCzy(const char* num, const char* name)
{
    return testsupport::Saved([&] { return TCzy_Addnew(num, name, QString::fromUtf8(name), EmptyPasswordHash(), ""); });
}

// A role dialog that looks at itself while its rights are being written and tries to
// start a second save then.
class ProbedJsNew : public frmyw_Js_New {
public:
    bool buttonsEnabledWhileWriting = true;
    int writes = 0;

protected:
    void SaveExtra(long id) override
    {
        ++writes;
        buttonsEnabledWhileWriting = findChild<QPushButton*>("btnSave")->isEnabled() || findChild<QPushButton*>("btnExit")->isEnabled();
        btnSave_Click();
        btnExit_Click();
        frmyw_Js_New::SaveExtra(id);
    }
};

int rowOf(VSFlexGrid& g, const char* key, double value)
{
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        if (conv::Val(g.TextMatrix(r, g.ColIndex(key))) == value) return r;
    return -1;
}
} // namespace

class TestRoles : public QObject {
    Q_OBJECT
private slots:
    void rightsTree_data() { testsupport::AddEngineRows(); }
    void rightsTree()
    {
        MasterDb db(testsupport::CurrentEngine());
        frmyw_Js_New d;
        QCOMPARE(d.windowTitle(), QStringLiteral("新增《角色》"));
        TreeView& t = *d.tvwFunc;
        QCOMPARE(t.objectName(), QStringLiteral("tvwFunc"));
        QCOMPARE(t.Nodes().Count(), 1 + count("select * from TFunction"));
        TreeNode* root = t.Nodes().Item("0K");
        QCOMPARE(root->Text(), QStringLiteral("请勾选角色所拥有的权限"));
        QCOMPARE(root->Image().toString(), QStringLiteral("Root"));
        QVERIFY(root->Expanded());
        TreeNode* folder = t.Nodes().Item("1610K");
        QCOMPARE(folder->Text(), QStringLiteral("操作员"));
        QCOMPARE(folder->Parent()->Key(), QStringLiteral("16K"));
        QCOMPARE(folder->Image().toString(), QStringLiteral("ClosedFolder"));
        QCOMPARE(folder->SelectedImage().toString(), QStringLiteral("OpenedFolder"));
        QVERIFY(!folder->Expanded());
        QVERIFY(!t.Nodes().Item("16K")->Expanded());
        QCOMPARE(t.Nodes().Item("161011K")->Image().toString(), QStringLiteral("Key"));
        QCOMPARE(t.Nodes().Item("14K")->Text(), QStringLiteral("统计分析"));
        QCOMPARE(d.imlIcons->Count(), 4);
        for (int i = 1; i <= 4; ++i) QVERIFY(!d.imlIcons->Picture(i).isNull());
        for (const JsqxNode& n : d.TreeTicks()) QVERIFY(!n.ticked);
        QCOMPARE(d.TreeTicks().front().functionId, 0L);

        // A tick goes down the subtree only; code-set states raise nothing further.
        operatorTicks(t, "1610K", true);
        for (const char* k : {"1610K", "161010K", "161011K", "161012K", "161013K"}) QVERIFY2(ticked(t, k), k);
        QVERIFY(!ticked(t, "16K"));
        operatorTicks(t, "161011K", false);
        QVERIFY(ticked(t, "1610K"));
        QVERIFY(!ticked(t, "161011K"));
        operatorTicks(t, "16K", true);
        QVERIFY(ticked(t, "161011K"));
        QVERIFY(!ticked(t, "0K"));
        operatorTicks(t, "16K", false);
        QVERIFY(!ticked(t, "1610K"));
        QVERIFY(!ticked(t, "161010K"));
    }

    // The role and its rights in one save; the Edit dialog shows what was stored; 退出
    // stores nothing; a role with rights or members cannot be deleted.
    void saveAndEdit_data() { testsupport::AddEngineRows(); }
    void saveAndEdit()
    {
        MasterDb db(testsupport::CurrentEngine());
        std::unique_ptr<QWidget> w(formregistry::Create("frmyw_Js_View"));
        QVERIFY(qobject_cast<QDialog*>(w.get()));
        QCOMPARE(w->windowTitle(), QStringLiteral("浏览《角色》"));
        Operator op;
        op.then([](QDialog& d) {
            auto& js = static_cast<frmyw_Js_Dialog&>(d);
            operatorTicks(*js.tvwFunc, "1610K", true);
            operatorTicks(*js.tvwFunc, "161013K", false);
            operatorTicks(*js.tvwFunc, "14K", true);
            fillAndSave("R1", "仓管", "管仓库")(d);
        });
        tool(*w, "tolNew");
        QVERIFY(MsgBoxResponder::Records().empty());
        VSFlexGrid& g = *w->findChild<VSFlexGrid*>("grdView");
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(g.TextMatrix(1, g.ColIndex("JsName")), QStringLiteral("仓管"));
        const double jsId = testsupport::Num("select JsId from TJs");
        QCOMPARE(count("select * from TJsqx where JsqxJsId=" + conv::NumText(jsId)), 5);
        QCOMPARE(count("select * from TJsqx where JsqxFunctionId in (1610, 161010, 161011, 161012, 14)"), 5);

        // Shown again as saved; a changed tick closed with 退出 is not stored.
        g.SetRow(1);
        op.then([](QDialog& d) {
            auto& js = static_cast<frmyw_Js_Dialog&>(d);
            QCOMPARE(js.findChild<TextBox*>("txtBz")->Text(), QStringLiteral("管仓库"));
            int n = 0;
            for (const JsqxNode& node : js.TreeTicks()) n += node.ticked;
            QCOMPARE(n, 5);
            QVERIFY(!js.tvwFunc->Nodes().Item("161013K")->Checked());
            QVERIFY(js.tvwFunc->Nodes().Item("161012K")->Checked());
            operatorTicks(*js.tvwFunc, "0K", true);
            click(d, "btnExit");
        });
        tool(*w, "tolEdit");
        QCOMPARE(count("select * from TJsqx"), 5);

        // The root ticks everything: one row per node, the root's with function id 0;
        // saved with its own number and name.
        op.then([](QDialog& d) {
            auto& js = static_cast<frmyw_Js_Dialog&>(d);
            operatorTicks(*js.tvwFunc, "0K", true);
            click(d, "btnSave");
            QVERIFY(!js.blnIsCancel);
        });
        tool(*w, "tolEdit");
        QCOMPARE(count("select * from TJsqx"), 1 + count("select * from TFunction"));
        QCOMPARE(count("select * from TJsqx where JsqxFunctionId=0"), 1);
        op.then([](QDialog& d) {
            QVERIFY(static_cast<frmyw_Js_Dialog&>(d).tvwFunc->Nodes().Item("0K")->Checked());
            click(d, "btnExit");
        });
        tool(*w, "tolEdit");

        // With rights and a member the role stays.
        const long czy = newCzy("E1", "郑一");
        testsupport::Saved([&] { return AddJsCzy(long(jsId), czy); });
        MsgBoxResponder::Clear();
        tool(*w, "tolDel");
        QStringList lines = MsgBoxResponder::Last().text.split("\r\n");
        QCOMPARE(lines.takeFirst(), QStringLiteral("不能删除该角色，详细原因如下："));
        lines.sort();
        QCOMPARE(lines, (QStringList{"    该角色有 1 个操作员在饰演着。",
                                     QStringLiteral("    该角色有 %1 项功能的操作权限。").arg(count("select * from TJsqx"))}));
        QCOMPARE(count("select * from TJs"), 1);

        // Unticked and without members it goes.
        op.then([](QDialog& d) {
            operatorTicks(*static_cast<frmyw_Js_Dialog&>(d).tvwFunc, "0K", false);
            click(d, "btnSave");
        });
        tool(*w, "tolEdit");
        QCOMPARE(count("select * from TJsqx"), 0);
        testsupport::Exec("delete from TJsCzy");
        MsgBoxResponder::PushAnswer(vb::vbYes);
        tool(*w, "tolDel");
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("确认删除角色“仓管”吗？"));
        QCOMPARE(count("select * from TJs"), 0);
        QCOMPARE(g.Rows(), 1);
    }

    // While the rights are written the buttons are off: no second save, no leaving.
    void oneSaveAtATime_data() { testsupport::AddEngineRows(); }
    void oneSaveAtATime()
    {
        MasterDb db(testsupport::CurrentEngine());
        ProbedJsNew d;
        operatorTicks(*d.tvwFunc, "0K", true);
        type(d, "txtNum", "R9");
        type(d, "txtName", "全部");
        d.btnSave_Click();
        QCOMPARE(d.writes, 1);
        QVERIFY(!d.buttonsEnabledWhileWriting);
        QVERIFY(!d.blnIsCancel);
        QVERIFY(d.findChild<QPushButton*>("btnSave")->isEnabled());
        QCOMPARE(count("select * from TJs"), 1);
        QCOMPARE(count("select * from TJsqx"), 1 + count("select * from TFunction"));
    }

    // The members window: the administrator in neither grid, selected operators added
    // once, selected members removed exactly, the rights check following at once and,
    // for a change made elsewhere, at the next command.
    void members_data() { testsupport::AddEngineRows(); }
    void members()
    {
        MasterDb db(testsupport::CurrentEngine());
        const long a = newCzy("M1", "甲"), b = newCzy("M2", "乙"), c = newCzy("M3", "丙"), e = newCzy("M4", "丁");
        const long js = testsupport::Saved([] { return TJs_Addnew("J1", "审核", ""); });
        const long js2 = testsupport::Saved([] { return TJs_Addnew("J2", "空角色", ""); });
        testsupport::Saved([&] { return SetJsqx(js, 161011, true); });  // Js_Zlgl, folder unticked

        std::unique_ptr<QWidget> w(formregistry::Create("frmyw_Js_Czy"));
        auto* f = qobject_cast<frmyw_Js_Czy*>(w.get());
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("饰演角色的操作员"));
        VSFlexGrid& roles = *f->grdJs;
        VSFlexGrid& members = *f->grdJsCzy;
        VSFlexGrid& all = *f->grdAllCzy;
        QCOMPARE(all.Rows(), 5);  // four operators, not the administrator
        QCOMPARE(rowOf(all, "CzyId", 1), -1);
        QCOMPARE(roles.Row(), 1);  // the first role is current, its members shown
        QCOMPARE(members.Rows(), 1);
        roles.SetRow(rowOf(roles, "JsId", js));

        pdblCurrentCzyId = a;
        QVERIFY(!CanUseFunction("Js_Zlgl"));
        all.SetRow(rowOf(all, "CzyId", a));
        for (long id : {a, b, c}) all.SetIsSelected(rowOf(all, "CzyId", id), true);
        QCOMPARE(all.SelectedRows(), 3);
        f->btnAdd->click();
        QCOMPARE(members.Rows(), 4);
        QCOMPARE(count("select * from TJsCzy"), 3);
        QVERIFY(CanUseFunction("Js_Zlgl"));  // at once, with the folder unticked
        f->btnAdd->click();
        QCOMPARE(count("select * from TJsCzy"), 3);
        QCOMPARE(rowOf(members, "CzyId", 1), -1);

        // The all-operators grid on its header: nothing added, the members refreshed.
        testsupport::Exec(QStringLiteral("insert into TJsCzy (JsCzyJsId, JsCzyCzyId) values (%1, %2)").arg(js).arg(e));
        all.SetRow(0);
        f->btnAdd->click();
        QCOMPARE(count("select * from TJsCzy"), 4);
        QCOMPARE(members.Rows(), 5);

        // Two selected members removed, the others stay.
        members.SetRow(rowOf(members, "CzyId", c));
        for (int r = members.FixedRows(); r < members.Rows(); ++r) members.SetIsSelected(r, false);
        members.SetIsSelected(rowOf(members, "CzyId", a), true);
        members.SetIsSelected(rowOf(members, "CzyId", c), true);
        QCOMPARE(members.SelectedRows(), 2);
        f->btnDel->click();
        QCOMPARE(members.Rows(), 3);
        QCOMPARE(rowOf(members, "CzyId", a), -1);
        QCOMPARE(rowOf(members, "CzyId", c), -1);
        QVERIFY(rowOf(members, "CzyId", b) > 0 && rowOf(members, "CzyId", e) > 0);
        QVERIFY(!CanUseFunction("Js_Zlgl"));  // a no longer plays the role
        pdblCurrentCzyId = b;
        QVERIFY(CanUseFunction("Js_Zlgl"));

        // Written by another workstation: seen at the next command.
        testsupport::Exec("delete from TJsCzy where JsCzyCzyId=" + QString::number(b));
        QCoreApplication::processEvents();
        QVERIFY(!CanUseFunction("Js_Zlgl"));
        testsupport::Exec(QStringLiteral("insert into TJsCzy (JsCzyJsId, JsCzyCzyId) values (%1, %2)").arg(js).arg(b));
        QCoreApplication::processEvents();
        QVERIFY(CanUseFunction("Js_Zlgl"));
        pdblCurrentCzyId = 1;

        // Another role: its own members; the header row empties the grid, and then both
        // buttons do nothing.
        roles.SetRow(rowOf(roles, "JsId", js2));
        QCOMPARE(members.Rows(), 1);
        roles.SetRow(0);
        QCOMPARE(members.Rows(), 1);
        all.SetRow(1);
        f->btnAdd->click();
        f->btnDel->click();
        QCOMPARE(count("select * from TJsCzy"), 2);
        QVERIFY(MsgBoxResponder::Records().empty());

        // The least window of the operator's side: "Form1", empty, with its close box.
        std::unique_ptr<QWidget> form1(formregistry::Create("frmyw_Czy_Js"));
        QVERIFY(qobject_cast<QDialog*>(form1.get()));
        QCOMPARE(form1->windowTitle(), QStringLiteral("Form1"));
        QVERIFY(form1->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(form1->findChildren<QWidget*>().isEmpty());
    }
};

TVRN_TEST_MAIN(TestRoles)
#include "tst_roles.moc"
