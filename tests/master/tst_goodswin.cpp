// The goods window driven by object name: categories and the band rule, adding,
// copying, deleting, reordering and moving goods (by dialog and by drop) with codes
// renumbered in database and list, the in-cell edits, category deletes, ShowSp, the
// keywords, the new-goods form, the search window, withheld pages and price columns,
// failures midway that leave tree, list and database as they were, and pictures of
// the three windows in the build folder.
#include "masterfixture.h"
#include "listorder.h"
#include "data/dialect.h"
#include "grids/combos.h"
#include "grids/gridlayout.h"
#include "platform/imagelist.h"
#include "grids/headerchoices.h"
#include "master/engine/codedtree.h"
#include "master/frmyw_Lb.h"
#include "master/frmyw_Sp_Find.h"
#include "master/frmyw_Sp_LbKey.h"
#include "master/frmyw_Sp_New.h"
#include "master/frmyw_Sp_Syb.h"
#include "master/quickgoods.h"
#include "data/serverloss.h"
#include "forms/openform.h"
#include "shell/frmxt_MDI.h"
#include "platform/bands.h"
#include "platform/err.h"
#include "platform/formregistry.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/lbdialogs.h"
#include "records/master_writers.h"
#include "records/tabledef.h"
#include "rules/permissions.h"
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <memory>

using namespace masterfx;

namespace {
void lb(long id, long parent, const QString& code, const QString& name)
{
    testsupport::Exec(QStringLiteral("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values (?,?,?,?)"),
                      {qlonglong(id), qlonglong(parent), code, name});
}
void sp(long id, long lbId, const QString& code, const QString& name, const QString& jldw = QStringLiteral("瓶"))
{
    testsupport::Exec(QStringLiteral("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpJldw, SpSplbId, SpVisible, "
                                     "SpMainGysId, SpPfj, SpCbj) values (?,?,?,'',?,?,?,1,0,12.5,9)"),
                      {qlonglong(id), code, QStringLiteral("69") + QString::number(id), name, jldw, qlonglong(lbId)});
}
QString codeText(const QString& lbCode, int n) { return lbCode + QStringLiteral("-%1").arg(n, 3, 10, QChar('0')); }

// The ground: 01 饮料 (five goods, sub-category 0101), 02 食品 (two goods), 03 日用 (empty).
void ground()
{
    lb(1, 0, QStringLiteral("01"), QStringLiteral("饮料"));
    lb(11, 1, QStringLiteral("0101"), QStringLiteral("果汁"));
    lb(2, 0, QStringLiteral("02"), QStringLiteral("食品"));
    lb(3, 0, QStringLiteral("03"), QStringLiteral("日用"));
    const char* names[] = {"可乐", "雪碧", "芬达", "矿泉水", "O'Neil 果汁"};
    for (int i = 0; i < 5; ++i) sp(100 + i, 1, codeText("01", i + 1), QString::fromUtf8(names[i]));
    sp(200, 2, codeText("02", 1), QStringLiteral("饼干"), QStringLiteral("包"));
    sp(201, 2, codeText("02", 2), QStringLiteral("面包"), QStringLiteral("个"));
    sp(300, 11, codeText("0101", 1), QStringLiteral("橙汁"));
    testsupport::Exec("insert into TGys (GysId, GysCode, GysName, GysGyslbId) values (7, '01-001', '华联批发', 0)");
}

// A window that notes which loaders ran, in order.
class Syb : public frmyw_Sp_Syb {
public:
    QStringList trace;
    void ShowPackageBySpId(long id) override { trace << QStringLiteral("Package%1").arg(id); }
    void ShowKcLimitBySpId(long) override { trace << QStringLiteral("KcLimit"); }
    void ShowSellInfoBySpId(long) override { trace << QStringLiteral("SellInfo"); }
    void ShowBuyInfoBySpId(long) override { trace << QStringLiteral("BuyInfo"); }
    void ShowComponentBySpId(long) override { trace << QStringLiteral("Component"); }
    void ShowKcBySpId(long) override { trace << QStringLiteral("Kc"); }
    void ShowYwyBonusRateBySpId(long) override { trace << QStringLiteral("YwyBonusRate"); }
    void ShowPicturesBySpId(long) override { trace << QStringLiteral("Pictures"); }
};

void openNode(frmyw_Sp_Syb& w, const char* key)
{
    TreeNode* n = w.tvwSyb->Nodes().Item(QString::fromLatin1(key));
    w.tvwSyb->SetSelectedItem(n);
    w.tvwSyb_NodeClick(n);
}
QString cell(const VSFlexGrid& g, int row, const char* key) { return g.TextMatrix(row, g.ColIndex(QString::fromLatin1(key))); }
// The list as name=code, top to bottom.
QStringList listed(const frmyw_Sp_Syb& w)
{
    QStringList l;
    for (int r = 1; r < w.grdSpList->Rows(); ++r) l << cell(*w.grdSpList, r, "SpName") + u'=' + cell(*w.grdSpList, r, "SpCode");
    return l;
}
QStringList stored(long lbId)
{
    QStringList l;
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select SpName, SpCode from TSp where SpSplbId=") + QString::number(lbId) +
                                             QStringLiteral(" order by SpCode"));
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) l << rs->Fields("SpName").Str() + u'=' + rs->Fields("SpCode").Str();
    return l;
}
void editCell(VSFlexGrid& g, int row, const char* key, const QString& text)
{
    g.Model()->setData(g.Model()->index(row - g.FixedRows(), g.ColIndex(QString::fromLatin1(key))), text, Qt::EditRole);
}
bool enabled(frmyw_Sp_Syb& w, const char* band, const char* tool)
{
    w.EnableBandTools(QString::fromLatin1(band));
    return w.mnuMain->Bands(QString::fromLatin1(band))->Tools(QString::fromLatin1(tool))->Enabled();
}
// Fills the new-goods form and saves it (a refused save leaves with 退出).
std::function<void(QDialog&)> newGoods(const QString& tm, const QString& name, QStringList* prefill = nullptr)
{
    return [=](QDialog& d) {
        if (prefill) *prefill << static_cast<frmyw_Sp_New&>(d).findChild<TextBox*>("txtTm")->Text()
                              << static_cast<frmyw_Sp_New&>(d).findChild<TextBox*>("txtName")->Text();
        // The button's caption as the clerk reads it, its letter in brackets.
        QCOMPARE(d.findChild<QPushButton*>(QStringLiteral("btnSave"))->text(), QStringLiteral("保存(&S)"));
        type(d, "txtTm", tm);
        type(d, "txtName", name);
        click(d, "btnSave");
        if (d.result() != QDialog::Accepted) click(d, "btnExit");
    };
}
// A stand-in for the quick goods editor: renames the goods and saves it.  It answers
// the interface cast by the interface's id, as the dialog's meta-object does.
class EditSpStandIn : public PopupDialog, public SpEditPopup {
public:
    PopupDialog& Popup() override { return *this; }
    void* qt_metacast(const char* name) override
    {
        if (name && qstrcmp(name, qobject_interface_iid<SpEditPopup*>()) == 0) return static_cast<SpEditPopup*>(this);
        return PopupDialog::qt_metacast(name);
    }
};
void editSpSaves(QDialog& d)
{
    auto& e = dynamic_cast<SpEditPopup&>(d);
    testsupport::Exec(QStringLiteral("update TSp set SpName='改名', SpBz='已改' where SpId=") + QString::number(e.mlngSpId));
    e.Popup().Confirm();
}
} // namespace

class TestGoodsWindow : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        codedtree::SetStepHookForTests({});
        MsgBoxResponder::Clear();
    }
    void cleanup() { codedtree::SetStepHookForTests({}); }

    // The category name dialog has one box: Enter there saves as Alt+S does; an empty
    // name is still refused.  Its buttons read as the clerk reads them, the letter in
    // brackets.
    void categoryNameSavesOnEnter()
    {
        testsupport::ProgramFolder pf;
        frmyw_Lb dlg;
        dlg.blnIsEdit = false;
        dlg.Init();
        dlg.show();
        QCOMPARE(dlg.findChild<QPushButton*>(QStringLiteral("btnSave"))->text(), QStringLiteral("保存(&S)"));
        QCOMPARE(dlg.findChild<QPushButton*>(QStringLiteral("btnExit"))->text(), QStringLiteral("退出(&U)"));
        TextBox* name = dlg.findChild<TextBox*>(QStringLiteral("txtName"));
        QVERIFY(name);
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QVERIFY(dlg.blnIsCancel);
        name->insert(QStringLiteral("五金"));  // typed through the input method
        QTest::keyClick(name, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!dlg.blnIsCancel);
        QCOMPARE(dlg.strName, QStringLiteral("五金"));
        QVERIFY(!dlg.isVisible());
    }

    // A damaged goods table in the single-user file (the categories', which the window
    // reads as it opens): the window the clerk asks for from the frame is not opened,
    // after one box, rather than opened empty.  The file restored, it opens with its
    // tree.
    void damagedGoodsTableOpensNoWindow()
    {
        testsupport::SqliteOnly("a damaged file is the single-user database's own (the server's reads are in tst_clerkreads)");
        MasterDb db(DbEngine::SQLite);
        ground();
        const auto value = [](const QString& sql) {
            RecordsetPtr rs = GetRecordSetFromMainDB(sql);
            rs->MoveFirst();
            return rs->Fields(0).Value().toLongLong();
        };
        const qint64 pageSize = value(QStringLiteral("pragma page_size"));
        const qint64 root = value(QStringLiteral("select rootpage from sqlite_master where name = 'TSplb'"));
        pcnnMainMdb->Close();
        const QString copy = pstrMainMdbFilePath + QStringLiteral(".sound");
        QVERIFY(QFile::copy(pstrMainMdbFilePath, copy));
        {
            // The table's first page overwritten, as a failing disk leaves it.
            QFile f(pstrMainMdbFilePath);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek((root - 1) * pageSize));
            f.write(QByteArray(int(pageSize), char(0xff)));
        }
        frmxt_MDI frame;
        frame.show();
        MsgBoxResponder::Clear();
        QPointer<QWidget> opened;
        {
            ClerkAction click;
            opened = OpenForm(QStringLiteral("frmyw_Sp_Syb"));
        }
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QVERIFY(!opened);
        QCOMPARE(frame.MdiArea()->findChildren<frmyw_Sp_Syb*>().size(), qsizetype(0));
        pcnnMainMdb->Close();
        QVERIFY(QFile::remove(pstrMainMdbFilePath));
        QVERIFY(QFile::rename(copy, pstrMainMdbFilePath));
        MsgBoxResponder::Clear();
        {
            ClerkAction click;
            opened = OpenForm(QStringLiteral("frmyw_Sp_Syb"));
        }
        QVERIFY(MsgBoxResponder::Records().empty());
        auto* w = qobject_cast<frmyw_Sp_Syb*>(opened.data());
        QVERIFY(w);
        QCOMPARE(w->tvwSyb->Nodes().Item("11K")->Text(), QStringLiteral("0101 果汁"));
        w->close();
    }

    // Opening by name, the tree, the band rule on the root and on a category, adding
    // and renaming categories through the name dialog.
    void treeAndBands_data() { testsupport::AddEngineRows(); }
    void treeAndBands()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        std::unique_ptr<QWidget> made(formregistry::Create(QStringLiteral("frmyw_Sp_Syb")));
        auto* w = qobject_cast<frmyw_Sp_Syb*>(made.get());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("商品管理"));
        QCOMPARE(w->tvwSyb->Nodes().Item("0K")->Text(), QStringLiteral("商品分类"));
        QCOMPARE(w->tvwSyb->Nodes().Item("11K")->Text(), QStringLiteral("0101 果汁"));
        QCOMPARE(w->tvwSyb->Nodes().Item("11K")->Tag(), QStringLiteral("0101"));
        QVERIFY(w->mstrListedSybKey.isEmpty());

        // No node: every tree tool off.  The root: only 插入下级类别.
        w->tvwSyb->SetSelectedItem(nullptr);
        QVERIFY(!enabled(*w, "bndSyb", "tolSybInsertChild"));
        openNode(*w, "0K");
        QVERIFY(enabled(*w, "bndSyb", "tolSybInsertChild"));
        for (const char* t : {"tolSybInsertBrother", "tolSybEdit", "tolSybDel", "tolSybSplbKey"}) QVERIFY(!enabled(*w, "bndSyb", t));
        QVERIFY(!enabled(*w, "bndSpList", "tolSpListInsert"));
        QVERIFY(enabled(*w, "bndSpList", "tolSpListFind"));
        QCOMPARE(w->grdSpList->Rows(), 1);
        openNode(*w, "1K");
        QCOMPARE(listed(*w).size(), 5);
        QVERIFY(enabled(*w, "bndSyb", "tolSybDel"));
        QVERIFY(enabled(*w, "bndSpList", "tolSpListInsert"));
        QVERIFY(!enabled(*w, "bndSpList", "tolSpListEdit"));  // no current row yet
        w->grdSpList->SetRow(2);
        QVERIFY(enabled(*w, "bndSpList", "tolSpListEdit"));
        QVERIFY(enabled(*w, "bndSpList", "tolSpListChange2Lb"));

        // A child of 01 (which has 0101) is 0102; a brother of 01 is 04; cancelled: nothing.
        Operator op;
        op.then([](QDialog& d) {
              type(d, "txtName", "  茶饮 ");
              click(d, "btnSave");
          })
            .then([](QDialog& d) {
                type(d, "txtName", "");
                click(d, "btnSave");  // refused: the name is required
                click(d, "btnExit");
            })
            .then([](QDialog& d) {
                type(d, "txtName", "文具");
                click(d, "btnSave");
            })
            .then([](QDialog& d) {
                QCOMPARE(d.findChild<TextBox*>("txtName")->Text(), QStringLiteral("饮料"));
                type(d, "txtName", "O'Neil 饮料");
                click(d, "btnSave");
            });
        QVERIFY(w->InsertSplb(true));
        TreeNode* tea = w->tvwSyb->Nodes().Item("1K")->Child(1);
        QCOMPARE(tea->Text(), QStringLiteral("0102 茶饮"));
        QCOMPARE(testsupport::Value("select SplbName from TSplb where SplbCode='0102'").toString(), QStringLiteral("茶饮"));
        QVERIFY(!w->InsertSplb(false));
        QCOMPARE(boxTexts(), QStringList({"由于以下原因，保存中止，请修正后重试：\r\n    名称不能为空；"}));
        QVERIFY(w->InsertSplb(false));
        QVERIFY(w->tvwSyb->Nodes().Item("0K")->Child(3)->Text() == QStringLiteral("04 文具"));
        QVERIFY(w->RenameSelectedSplb());
        QCOMPARE(w->tvwSyb->Nodes().Item("1K")->Text(), QStringLiteral("01 O'Neil 饮料"));
        QCOMPARE(testsupport::Value("select SplbName from TSplb where SplbId=1").toString(), QStringLiteral("O'Neil 饮料"));

        // 退出 closes the window with its frame in the main window's area.
        QMdiArea area;
        QPointer<QMdiSubWindow> sub = area.addSubWindow(made.release());
        sub->setAttribute(Qt::WA_DeleteOnClose);
        area.show();
        sub->show();
        static_cast<frmyw_Sp_Syb*>(sub->widget())->ExecTool(QStringLiteral("tolexit"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!sub || !sub->isVisible());
    }

    // A main supplier deleted in the supplier window after the goods window listed him:
    // chosen in the list's cell, or in the new-goods form, the save is refused in words
    // and stores nothing: no goods name him, so a supplier given his id later inherits none.
    void mainSupplierDeletedMeanwhile_data() { testsupport::AddEngineRows(); }
    void mainSupplierDeletedMeanwhile()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        Syb w;
        openNode(w, "1K");
        VSFlexGrid& g = *w.grdSpList;
        QString refusal;
        QVERIFY(codedtree::DeleteRecord(codedtree::GysTree(), 7, refusal));  // the supplier window's delete
        MsgBoxResponder::Clear();
        editCell(g, 1, "SpMainGysId", QStringLiteral("7"));
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("“主供应商”已经被删除，请重新选择；")});
        QCOMPARE(testsupport::Num("select SpMainGysId from TSp where SpId=100"), 0.0);
        QCOMPARE(g.TextDisplay(1, g.ColIndex(QStringLiteral("SpMainGysId"))), QStringLiteral("无"));
        QVERIFY(!g.ColComboList(g.ColIndex(QStringLiteral("SpMainGysId"))).contains(QStringLiteral("华联批发")));

        // The new-goods form lists him when it opens; he is deleted before 保存.
        testsupport::Exec("insert into TGys (GysId, GysCode, GysName, GysGyslbId) values (7, '01-001', '华联批发', 0)");
        openNode(w, "3K");
        Operator op;
        op.then([](QDialog& d) {
            auto& f = static_cast<frmyw_Sp_New&>(d);
            f.cboGys->SetListIndex(GetCboIndexByItemData(*f.cboGys, 7));
            QString no;
            QVERIFY(codedtree::DeleteRecord(codedtree::GysTree(), 7, no));
            newGoods("6911", "毛巾")(d);
        });
        MsgBoxResponder::Clear();
        QVERIFY(!w.AddnewSp(false));
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("“主供应商”已经被删除，请重新选择；")});
        QCOMPARE(testsupport::Num("select count(*) from TSp where SpName='毛巾'"), 0.0);
        QCOMPARE(testsupport::Num("select count(*) from TSp where SpMainGysId=7"), 0.0);
    }

    // Adding below the current row, as a copy, deleting, moving up and down; the limit.
    void goodsCommands_data() { testsupport::AddEngineRows(); }
    void goodsCommands()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        Syb w;
        openNode(w, "3K");
        Operator op;
        QStringList prefill;
        op.then(newGoods("6911", "毛巾")).then(newGoods("6912", "牙刷"));
        QVERIFY(w.AddnewSp(false));
        QCOMPARE(listed(w), QStringList({"毛巾=03-001"}));
        QVERIFY(w.AddnewSp(false));
        QCOMPARE(listed(w), QStringList({"毛巾=03-001", "牙刷=03-002"}));
        QCOMPARE(w.grdSpList->Row(), 2);

        openNode(w, "1K");
        w.grdSpList->SetRow(2);  // the second of five
        // A copy keeps the barcode, which is refused while it must be unique; then saved
        // with a barcode of its own.
        op.then(newGoods("69101", "雪碧", &prefill));
        MsgBoxResponder::Clear();
        QVERIFY(!w.AddnewSp(true));
        QCOMPARE(prefill, QStringList({"69101", "雪碧"}));
        QCOMPARE(boxTexts(), QStringList({"由于以下原因，保存中止，请修正后重试：\r\n    数据库中已存在一条相同条形码的记录；\r\n"
                                          "    数据库中已存在一条相同名称的记录；"}));
        w.grdSpList->SetRow(2);
        op.then([](QDialog& d) {
            type(d, "txtTm", "69999");
            type(d, "txtName", "雪碧 大瓶");
            click(d, "btnSave");
        });
        QVERIFY(w.AddnewSp(true));
        const QStringList after = {"可乐=01-001", "雪碧=01-002", "雪碧 大瓶=01-003", "芬达=01-004", "矿泉水=01-005", "O'Neil 果汁=01-006"};
        QCOMPARE(listed(w), after);
        QCOMPARE(stored(1), after);
        QCOMPARE(cell(*w.grdSpList, 3, "SpPfj"), QStringLiteral("12.5"));
        QCOMPARE(w.grdSpList->Row(), 3);

        // Delete the third (after the question): the later ones close up.
        w.grdSpList->SetRow(3);
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbNo);
        w.DeleteSelectedSp();
        QCOMPARE(listed(w), after);
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("确认删除商品“雪碧 大瓶”吗？"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请确认"));
        MsgBoxResponder::PushAnswer(vb::vbYes);
        w.DeleteSelectedSp();
        const QStringList left = {"可乐=01-001", "雪碧=01-002", "芬达=01-003", "矿泉水=01-004", "O'Neil 果汁=01-005"};
        QCOMPARE(listed(w), left);
        // The row that took the deleted one's place has its details loaded.
        QCOMPARE(w.trace.value(w.trace.size() - 8), QStringLiteral("Package102"));
        QCOMPARE(stored(1), left);
        QCOMPARE(w.grdSpList->Row(), 3);

        // Up and down; the first does not go up, the last not down.
        w.MoveSpUp();
        QCOMPARE(listed(w).mid(1, 2), QStringList({"芬达=01-002", "雪碧=01-003"}));
        QCOMPARE(w.grdSpList->Row(), 2);
        QCOMPARE(stored(1), listed(w));
        w.MoveSpDown();
        QCOMPARE(listed(w), left);
        w.grdSpList->SetRow(1);
        w.MoveSpUp();
        w.grdSpList->SetRow(5);
        w.MoveSpDown();
        QCOMPARE(stored(1), left);

        // The quick editor (a stand-in under its name) saves; the row shows what it stored.
        formregistry::Replace(QStringLiteral("frmpop_EditSp"), [] { return static_cast<QWidget*>(new EditSpStandIn); });
        w.grdSpList->SetRow(2);
        op.then(editSpSaves);
        w.EditSelectedSp();
        QCOMPARE(cell(*w.grdSpList, 2, "SpName"), QStringLiteral("改名"));
        QCOMPARE(cell(*w.grdSpList, 2, "SpBz"), QStringLiteral("已改"));
        QCOMPARE(cell(*w.grdSpList, 2, "SpCode"), QStringLiteral("01-002"));

        // 999 goods: both insert tools refuse before any form opens.
        testsupport::Exec("delete from TSp where SpSplbId=3");
        QString ins;
        for (int i = 1; i <= 999; ++i)
            ins += (ins.isEmpty() ? QStringLiteral("insert into TSp (SpId, SpCode, SpName, SpTm, SpJldw, SpSplbId) values ")
                                  : QStringLiteral(",")) +
                   QStringLiteral("(%1,'%2','G%1','T%1','件',3)").arg(5000 + i).arg(codeText("03", i));
        testsupport::Exec(ins);
        openNode(w, "3K");
        w.grdSpList->SetRow(1);
        MsgBoxResponder::Clear();
        const int shown = op.shown;
        QVERIFY(!w.AddnewSp(false));
        QVERIFY(!w.AddnewSp(true));
        QCOMPARE(op.shown, shown);
        QCOMPARE(boxTexts().value(0), QStringLiteral("由于以下原因，不能增加商品\r\n    同一个分类下不允许存在999个以上的商品；"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
    }

    // The in-cell edits of the list: emptiness refusals, the duplicate question both
    // ways, the on-sale tick with its stamp, the main supplier "无".
    void inCellEdits_data() { testsupport::AddEngineRows(); }
    void inCellEdits()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        frmyw_Sp_Syb w;
        openNode(w, "1K");
        VSFlexGrid& g = *w.grdSpList;
        for (const auto& [key, msg] : std::vector<std::pair<const char*, const char*>>{
                 {"SpTm", "条形码不能空。"}, {"SpName", "名称不能空。"}, {"SpJldw", "计量单位不能空。"}}) {
            MsgBoxResponder::Clear();
            const QString before = cell(g, 1, key);
            editCell(g, 1, key, QStringLiteral("   "));
            QCOMPARE(cell(g, 1, key), before);
            QCOMPARE(MsgBoxResponder::Last().text, QString::fromUtf8(msg));
            QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        }
        // The own barcode again: no question.
        MsgBoxResponder::Clear();
        editCell(g, 1, "SpTm", QStringLiteral("69100"));
        QVERIFY(MsgBoxResponder::Records().empty());
        // Another's name: 是 keeps the old one silently, 否 stores the duplicate trimmed.
        MsgBoxResponder::PushAnswer(vb::vbYes);
        editCell(g, 1, "SpName", QStringLiteral("雪碧"));
        QCOMPARE(cell(g, 1, "SpName"), QStringLiteral("可乐"));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text,
                 QStringLiteral("名称重复冲突,数据库中已存在一条相同名称的记录，是否放弃更改？\r\n    放弃更改，请按“是”；\r\n"
                                "    坚持要把名称更改为“雪碧”，请按“否”；"));
        MsgBoxResponder::PushAnswer(vb::vbNo);
        editCell(g, 1, "SpTm", QStringLiteral(" 69101 "));
        QCOMPARE(cell(g, 1, "SpTm"), QStringLiteral(" 69101 "));
        QCOMPARE(testsupport::Value("select SpTm from TSp where SpId=100").toString(), QStringLiteral("69101"));
        editCell(g, 1, "SpBz", QStringLiteral("O'Neil"));
        QCOMPARE(testsupport::Value("select SpBz from TSp where SpId=100").toString(), QStringLiteral("O'Neil"));
        // The tick: 0 then 1, each with the edit time.
        const int vis = g.ColIndex(QStringLiteral("SpVisible"));
        QVERIFY(g.CellChecked(1, vis));
        g.Model()->setData(g.Model()->index(0, vis), Qt::Unchecked, Qt::CheckStateRole);
        QCOMPARE(testsupport::Num("select SpVisible from TSp where SpId=100"), 0.0);
        QVERIFY(!testsupport::Value("select SpEDate from TSp where SpId=100").isNull());
        QVERIFY(!g.CellChecked(1, vis));
        g.Model()->setData(g.Model()->index(0, vis), Qt::Checked, Qt::CheckStateRole);
        QCOMPARE(testsupport::Num("select SpVisible from TSp where SpId=100"), 1.0);
        // The main supplier: the list shows names, stores ids; 0 is "无".
        editCell(g, 1, "SpMainGysId", QStringLiteral("7"));
        QCOMPARE(testsupport::Num("select SpMainGysId from TSp where SpId=100"), 7.0);
        QCOMPARE(g.TextDisplay(1, g.ColIndex(QStringLiteral("SpMainGysId"))), QStringLiteral("华联批发"));
        editCell(g, 1, "SpMainGysId", QStringLiteral("0"));
        QCOMPARE(testsupport::Num("select SpMainGysId from TSp where SpId=100"), 0.0);
        QCOMPARE(g.TextDisplay(1, g.ColIndex(QStringLiteral("SpMainGysId"))), QStringLiteral("无"));
        // Columns not marked 0 take no edit at all.
        bool cancel = false;
        emit g.BeforeEdit(1, g.ColIndex(QStringLiteral("SpPfj")), cancel);
        QVERIFY(cancel);
        cancel = false;
        emit g.BeforeEdit(1, g.ColIndex(QStringLiteral("SpName")), cancel);
        QVERIFY(!cancel);
    }

    // Another workstation deletes a category this window still shows: goods added
    // there with the window's own tool, or dropped on it, are refused in one box in
    // words, nothing is stored and the tree is read again.  Goods filed under no stored
    // category are listed under the root and can be moved from there.
    void categoryDeletedElsewhere_data() { testsupport::AddEngineRows(); }
    void categoryDeletedElsewhere()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        lb(4, 0, QStringLiteral("04"), QStringLiteral("文具"));
        lb(5, 0, QStringLiteral("05"), QStringLiteral("杂货"));
        sp(400, 77, codeText("07", 1), QStringLiteral("旧货"));
        frmyw_Sp_Syb w;
        const QString gone = QStringLiteral("该商品类别已经被删除（可能是在另一台电脑上），不能");
        const QString tail = QStringLiteral("，没有保存任何数据。类别目录已重新读取。");
        const auto deleteElsewhere = [](long id) {
            QString refusal;
            std::vector<codedtree::CodedRow> changed;
            QVERIFY(codedtree::DeleteCategory(codedtree::SpTree(), id, refusal, changed));
        };
        const int goods = count("select * from TSp");
        Operator op;
        openNode(w, "3K");
        deleteElsewhere(3);
        op.then(newGoods("6988", "毛巾"));
        QVERIFY(enabled(w, "bndSpList", "tolSpListInsert"));
        w.mnuMain->Bands("bndSpList")->Tools("tolSpListInsert")->trigger();
        QCOMPARE(op.shown, 1);
        QCOMPARE(boxTexts(), QStringList({gone + QStringLiteral("在其下增加商品") + tail}));
        QCOMPARE(count("select * from TSp"), goods);
        QVERIFY(!w.tvwSyb->Nodes().Exists("3K"));
        QCOMPARE(w.tvwSyb->Nodes().Item("4K")->Tag(), QStringLiteral("03"));
        QCOMPARE(w.tvwSyb->SelectedItem()->Key(), QStringLiteral("0K"));
        // The root lists the goods filed nowhere; a drop on a category deleted
        // elsewhere keeps them there.
        QCOMPARE(listed(w), QStringList({"旧货=07-001"}));
        // The codes of goods filed nowhere give them no places: no 上移 or 下移.
        w.grdSpList->SetRow(1);
        QVERIFY(!enabled(w, "bndSpList", "tolSpListMoveUp"));
        QVERIFY(!enabled(w, "bndSpList", "tolSpListMoveDown"));
        QVERIFY(enabled(w, "bndSpList", "tolSpListDel"));
        deleteElsewhere(4);
        MsgBoxResponder::Clear();
        w.grdSpList->SetIsSelected(1, true);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        w.tvwSyb_OLEDragDrop(w.tvwSyb->Nodes().Item("4K"));
        QCOMPARE(boxTexts().mid(1), QStringList({gone + QStringLiteral("把商品迁移到该类别下") + tail}));
        QCOMPARE(listed(w), QStringList({"旧货=07-001"}));
        QVERIFY(!w.tvwSyb->Nodes().Exists("4K"));
        // Into 食品, after its two goods.
        w.grdSpList->SetIsSelected(1, true);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        QVERIFY(w.tvwSyb_OLEDragDrop(w.tvwSyb->Nodes().Item("2K")));
        QCOMPARE(stored(2), QStringList({"饼干=02-001", "面包=02-002", "旧货=02-003"}));
        QCOMPARE(w.grdSpList->Rows(), 1);

        // A rename of a category deleted elsewhere: refused, the tree read again.
        openNode(w, "2K");
        w.grdSpList->SetRow(1);
        QVERIFY(enabled(w, "bndSpList", "tolSpListMoveUp"));
        openNode(w, "5K");
        deleteElsewhere(5);
        MsgBoxResponder::Clear();
        op.then([](QDialog& d) {
            type(d, "txtName", "新名");
            click(d, "btnSave");
        });
        QVERIFY(!w.RenameSelectedSplb());
        QCOMPARE(boxTexts(), QStringList({gone + QStringLiteral("修改该类别") + tail}));
        QCOMPARE(count("select * from TSplb where SplbName='新名'"), 0);
        QVERIFY(!w.tvwSyb->Nodes().Exists("5K"));
        QCOMPARE(w.tvwSyb->SelectedItem()->Key(), QStringLiteral("0K"));

        // A cell of goods deleted elsewhere: refused in words, nothing stored.
        openNode(w, "2K");
        testsupport::Exec("delete from TSp where SpId=201");
        MsgBoxResponder::Clear();
        editCell(*w.grdSpList, 2, "SpName", QStringLiteral("面包改"));
        QCOMPARE(boxTexts(), QStringList({QStringLiteral("该商品已经被删除（可能是在另一台电脑上），没有保存任何数据。")}));
        QCOMPARE(count("select * from TSp where SpName='面包改'"), 0);
        // The list as stored, once the cell's edit has ended.
        QTRY_COMPARE(listed(w), QStringList({"饼干=02-001", "旧货=02-003"}));
        QCOMPARE(w.grdSpList->Row(), 2);
        QCOMPARE(boxTexts().size(), 1);
    }

    // Goods deleted at another workstation, saved here from the edit dialog (修改):
    // refused in words, nothing stored, and the list read again without it.
    void editOfGoodsGoneElsewhere_data() { testsupport::AddEngineRows(); }
    void editOfGoodsGoneElsewhere()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        formregistry::Replace(QStringLiteral("frmpop_EditSp"), [] { return static_cast<QWidget*>(new frmpop_EditSp); });
        frmyw_Sp_Syb w;
        openNode(w, "1K");
        w.grdSpList->SetRow(2);
        Operator op;
        op.then([](QDialog& d) {
            testsupport::Exec("delete from TSp where SpId=101");
            type(d, "txtName", "雪碧改");
            click(d, "btnSave");
            if (d.result() != QDialog::Accepted) click(d, "btnExit");
        });
        MsgBoxResponder::Clear();
        QVERIFY(enabled(w, "bndSpList", "tolSpListEdit"));
        w.mnuMain->Bands("bndSpList")->Tools("tolSpListEdit")->trigger();
        QCOMPARE(op.shown, 1);
        QCOMPARE(boxTexts(), QStringList({QStringLiteral("该商品已经被删除（可能是在另一台电脑上），没有保存任何数据。")}));
        QCOMPARE(count("select * from TSp where SpName='雪碧改'"), 0);
        QCOMPARE(listed(w), QStringList({"可乐=01-001", "芬达=01-003", "矿泉水=01-004", "O'Neil 果汁=01-005"}));
        QCOMPARE(w.grdSpList->Row(), 2);
    }

    // The tree opens with its root current: Alt+I and Enter on 插入下级类别, pressed
    // before any click, add a category under the root.
    void treeToolsByKeyboard_data() { testsupport::AddEngineRows(); }
    void treeToolsByKeyboard()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        frmyw_Sp_Syb w;
        QCOMPARE(w.tvwSyb->SelectedItem() ? w.tvwSyb->SelectedItem()->Key() : QString(), QStringLiteral("0K"));
        Operator op;
        op.then([](QDialog& d) {
            type(d, "txtName", "文具");
            click(d, "btnSave");
        });
        QMenu* menu = OpenMenuByKey(w, *w.grdSpList, Qt::Key_I);
        QVERIFY(menu);
        // The first tool the root allows is active: 插入下级类别.
        QVERIFY(menu->activeAction());
        QCOMPARE(menu->activeAction()->objectName(), QStringLiteral("tolSybInsertChild"));
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_COMPARE(op.shown, 1);
        QCOMPARE(testsupport::Value("select SplbName from TSplb where SplbCode='04'").toString(), QStringLiteral("文具"));
        QCOMPARE(w.tvwSyb->Nodes().Item("0K")->Children(), 4);
    }

    // Moves by the dialog and by a drop: refused drops, the question, both categories
    // renumbered; a failure midway leaves database, tree and list.
    void moves_data() { testsupport::AddEngineRows(); }
    void moves()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        frmyw_Sp_Syb w;
        openNode(w, "1K");
        VSFlexGrid& g = *w.grdSpList;
        g.SetRow(1);
        g.SetIsSelected(1, true);
        g.SetIsSelected(3, true);
        Operator op;
        op.then([](QDialog& d) {
            auto& m = static_cast<frmpop_Change2Lb&>(d);
            m.tvwSyb->SetSelectedItem(m.tvwSyb->Nodes().Item("2K"));
            emit m.tvwSyb->NodeClick(m.tvwSyb->Nodes().Item("2K"));
            m.btnSave->click();
        });
        w.ChangeSpLb();
        QCOMPARE(stored(2), QStringList({"饼干=02-001", "面包=02-002", "可乐=02-003", "芬达=02-004"}));
        QCOMPARE(stored(1), QStringList({"雪碧=01-001", "矿泉水=01-002", "O'Neil 果汁=01-003"}));
        QCOMPARE(listed(w), stored(1));

        // Drops: nowhere, on the listed node, on the root: refused without a question.
        g.SetIsSelected(2, true);
        MsgBoxResponder::Clear();
        QVERIFY(!w.tvwSyb_OLEDragDrop(nullptr));
        QVERIFY(!w.tvwSyb_OLEDragDrop(w.tvwSyb->Nodes().Item("1K")));
        QVERIFY(!w.tvwSyb_OLEDragDrop(w.tvwSyb->Nodes().Item("0K")));
        QVERIFY(MsgBoxResponder::Records().empty());
        // The question, answered No, then Yes through a real drop on the tree.
        MsgBoxResponder::PushAnswer(vb::vbNo);
        QVERIFY(!w.tvwSyb_OLEDragDrop(w.tvwSyb->Nodes().Item("3K")));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("确认转移所选中的商品到分类“03 日用”下？"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("确认转移？"));
        QCOMPARE(stored(3), QStringList());

        // A failure in the middle of the move: nothing changes anywhere.
        const QStringList treeBefore = {w.tvwSyb->Nodes().Item("1K")->Text(), w.tvwSyb->Nodes().Item("3K")->Text()};
        const QStringList listBefore = listed(w);
        codedtree::SetStepHookForTests([](const char* s) {
            if (QByteArray(s) == "MoveRecordsToLb") throw VbError(errnum::kInvalidUse, QStringLiteral("injected"));
        });
        MsgBoxResponder::PushAnswer(vb::vbYes);
        w.tvwSyb_OLEDragDrop(w.tvwSyb->Nodes().Item("3K"));
        codedtree::SetStepHookForTests({});
        QCOMPARE(stored(1), listBefore);
        QCOMPARE(stored(3), QStringList());
        QCOMPARE(listed(w), listBefore);
        QCOMPARE(QStringList({w.tvwSyb->Nodes().Item("1K")->Text(), w.tvwSyb->Nodes().Item("3K")->Text()}), treeBefore);

        g.SetIsSelected(2, true);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        TreeNode* target = w.tvwSyb->Nodes().Item("3K");
        w.show();
        QCoreApplication::processEvents();
        const QPoint at = w.tvwSyb->visualItemRect(target).center();
        QMimeData mime;
        mime.setData(kGridRowsMimeType, QByteArrayLiteral("grdSpList"));
        QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.tvwSyb->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.tvwSyb->viewport(), &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(stored(3), QStringList({"矿泉水=03-001"}));
        QCOMPARE(stored(1), QStringList({"雪碧=01-001", "O'Neil 果汁=01-002"}));
        QCOMPARE(listed(w), stored(1));
        w.hide();
    }

    // Category deletes: refused with the reasons, or renumbering the later siblings
    // with their sub-trees and goods; the tree follows after the commit; a failure in
    // the middle leaves tree and database; keywords go with the category.
    void categoryDelete_data() { testsupport::AddEngineRows(); }
    void categoryDelete()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        lb(4, 0, QStringLiteral("04"), QStringLiteral("文具"));
        lb(41, 4, QStringLiteral("0401"), QStringLiteral("笔"));
        sp(400, 41, QStringLiteral("0401-001"), QStringLiteral("铅笔"));
        testsupport::Exec("insert into TSplbKey (SplbKeyId, SplbKeySplbId, SplbKeyName) values (1, 3, '毛巾')");
        frmyw_Sp_Syb w;
        openNode(w, "1K");
        w.DelSybNode();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("不能删除该商品类别，详细原因如下：\r\n    存在 5 种商品属于该类别。\r\n    该类别存在下级类别。"));
        QVERIFY(w.tvwSyb->Nodes().Exists("1K"));

        openNode(w, "3K");
        codedtree::SetStepHookForTests([](const char* s) {
            if (QByteArray(s) == "RenumberCategories") throw VbError(errnum::kInvalidUse, QStringLiteral("injected"));
        });
        MsgBoxResponder::PushAnswer(vb::vbYes);
        w.DelSybNode();
        codedtree::SetStepHookForTests({});
        QVERIFY(w.tvwSyb->Nodes().Exists("3K"));
        QCOMPARE(w.tvwSyb->Nodes().Item("4K")->Text(), QStringLiteral("04 文具"));
        QCOMPARE(testsupport::Value("select SplbCode from TSplb where SplbId=4").toString(), QStringLiteral("04"));
        QCOMPARE(count("select * from TSplbKey"), 1);

        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        w.DelSybNode();
        QCOMPARE(MsgBoxResponder::Records().front().text, QStringLiteral("确认删除商品类别“03 日用”吗？"));
        QVERIFY(!w.tvwSyb->Nodes().Exists("3K"));
        QCOMPARE(w.tvwSyb->Nodes().Item("4K")->Text(), QStringLiteral("03 文具"));
        QCOMPARE(w.tvwSyb->Nodes().Item("41K")->Tag(), QStringLiteral("0301"));
        QCOMPARE(testsupport::Value("select SpCode from TSp where SpId=400").toString(), QStringLiteral("0301-001"));
        QCOMPARE(count("select * from TSplbKey"), 0);
        // The list shows the node the tree selected instead.
        TreeNode* sel = w.tvwSyb->SelectedItem();
        QVERIFY(sel);
        QCOMPARE(w.mstrListedSybKey, sel->Key());
    }

    // ShowSp opens the category (expanding a collapsed branch) and the row; a goods
    // item that is gone is told and changes nothing.  The goods delete failing midway
    // keeps its row.
    void showSpAndDeleteFailure_data() { testsupport::AddEngineRows(); }
    void showSpAndDeleteFailure()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        frmyw_Sp_Syb w;
        openNode(w, "2K");
        w.tvwSyb->Nodes().Item("1K")->SetExpanded(false);
        w.ShowSp(300);
        QCOMPARE(w.tvwSyb->SelectedItem()->Key(), QStringLiteral("11K"));
        QVERIFY(w.tvwSyb->Nodes().Item("1K")->Expanded());
        QCOMPARE(cell(*w.grdSpList, w.grdSpList->Row(), "SpName"), QStringLiteral("橙汁"));
        MsgBoxResponder::Clear();
        w.ShowSp(987654);
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("该商品已经不存在。"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QCOMPARE(w.tvwSyb->SelectedItem()->Key(), QStringLiteral("11K"));

        openNode(w, "1K");
        w.grdSpList->SetRow(2);
        const QStringList before = listed(w);
        codedtree::SetStepHookForTests([](const char* s) {
            if (QByteArray(s) == "DeleteRecord") throw VbError(errnum::kInvalidUse, QStringLiteral("injected"));
        });
        MsgBoxResponder::PushAnswer(vb::vbYes);
        w.DeleteSelectedSp();
        codedtree::SetStepHookForTests({});
        QCOMPARE(listed(w), before);
        QCOMPARE(stored(1), before);
    }

    // The withheld pages (page, band entry and loader), the loaders' order, and price
    // columns marked 45 whatever the saved layout says.
    void pagesAndPrices_data() { testsupport::AddEngineRows(); }
    void pagesAndPrices()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        {
            Syb w;
            openNode(w, "1K");
            w.grdSpList->SetRow(1);
            QCOMPARE(w.trace, QStringList({"Package100", "KcLimit", "SellInfo", "BuyInfo", "Component", "Kc", "YwyBonusRate", "Pictures"}));
            w.trace.clear();
            w.grdSpList->SetCol(5);
            QVERIFY(w.trace.isEmpty());  // another column of the same row
            QCOMPARE(w.tabSpProperty->TabCount(), 8);
            QVERIFY(w.tabSpProperty->isTabVisible(2));
            QCOMPARE(w.tabSpProperty->TabKey(7), QStringLiteral("Pictures"));
            // Even a layout that shows the cost price is saved with it visible.
            const int cbj = w.grdSpList->ColIndex(QStringLiteral("SpCbj"));
            QCOMPARE(w.grdSpList->ColIndent(cbj), 15);
            QVERIFY(!w.grdSpList->ColHidden(cbj));
        }
        testsupport::Exec(QStringLiteral("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm, CzyMm, CzyBz) values "
                                         "(2, '002', '收银员', 'cash', ?, '')"),
                          {EmptyPasswordHash()});
        pdblCurrentCzyId = 2;
        ForgetCachedRights();
        Syb w;
        QVERIFY(!w.tabSpProperty->isTabVisible(2));
        QVERIFY(!w.tabSpProperty->isTabVisible(3));
        QVERIFY(w.tabSpProperty->isTabVisible(4));
        QVERIFY(!w.mnuMain->Bands("bndMenu")->Tools("tolPopSellInfo")->Visible());
        QVERIFY(!w.mnuMain->Bands("bndMenu")->Tools("tolPopBuyInfo")->Visible());
        QVERIFY(w.mnuMain->Bands("bndMenu")->Tools("tolPopComponent")->Visible());
        openNode(w, "1K");
        w.grdSpList->SetRow(1);
        QCOMPARE(w.trace, QStringList({"Package100", "KcLimit", "Component", "Kc", "YwyBonusRate", "Pictures"}));
        for (const char* key : {"SpJhj", "SpCbj", "SpPfj", "SpPfj2", "SpPfj3", "SpPfj4", "SpPfj5", "SpLsj"}) {
            const int c = w.grdSpList->ColIndex(QString::fromLatin1(key));
            QCOMPARE(w.grdSpList->ColIndent(c), 45);
            QVERIFY(w.grdSpList->ColHidden(c));
        }
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
    }

    // The keyword dialog: add (stored empty), edit with an apostrophe, delete.
    void keywords_data() { testsupport::AddEngineRows(); }
    void keywords()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        frmyw_Sp_Syb w;
        openNode(w, "2K");
        Operator op;
        op.then([](QDialog& d) {
            auto& k = static_cast<frmyw_Sp_LbKey&>(d);
            QCOMPARE(k.windowTitle(), QStringLiteral("自动归类关键词--02 食品"));
            QCOMPARE(k.grdView->Rows(), 1);
            k.DeleteSplbKey();  // no row: nothing
            k.btnNew->click();
            QCOMPARE(k.grdView->Rows(), 2);
            QCOMPARE(count("select * from TSplbKey where SplbKeySplbId=2 and SplbKeyName=''"), 1);
            editCell(*k.grdView, 1, "SplbKeyName", QStringLiteral(" O'Neil "));
            k.btnNew->click();
            MsgBoxResponder::PushAnswer(vb::vbYes);
            k.grdView->SetRow(2);
            k.btnDel->click();
            QCOMPARE(k.grdView->Rows(), 2);
            k.btnExit->click();
        });
        w.ShowSplbKey();
        QCOMPARE(op.shown, 1);
        QCOMPARE(testsupport::Value("select SplbKeyName from TSplbKey where SplbKeySplbId=2").toString(), QStringLiteral("O'Neil"));
        QCOMPARE(count("select * from TSplbKey"), 1);
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("确认删除关键词“”吗？"));
    }

    // A category's keywords come by name (case ignored, then by character code,
    // whatever the server's locale), then in the order they were made, on both engines.
    void keywordsInStableOrder_data() { testsupport::AddEngineRows(); }
    void keywordsInStableOrder()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        const QStringList& codes = listorder::SavedCodes();
        for (int i = 0; i < codes.size(); ++i)
            testsupport::Exec("insert into TSplbKey (SplbKeyId, SplbKeySplbId, SplbKeyName) values (?, 2, ?)", {31 + i, codes[i]});
        frmyw_Sp_Syb w;
        openNode(w, "2K");
        Operator op;
        QStringList names, ids;
        op.then([&](QDialog& d) {
            auto& k = static_cast<frmyw_Sp_LbKey&>(d);
            names = listorder::Column(*k.grdView, "SplbKeyName");
            ids = listorder::Column(*k.grdView, "SplbKeyId");
            k.btnExit->click();
        });
        w.ShowSplbKey();
        QCOMPARE(op.shown, 1);
        QCOMPARE(names, listorder::ListedCodes());
        const int tie = int(listorder::ListedCodes().indexOf(QStringLiteral("R-9")));
        QCOMPARE(ids.mid(tie, 2), (QStringList{"33", "35"}));
    }

    // The new-goods form: the fault stages, the pinyin number, library hits, the
    // remembered choices, the supplier picked.
    void newGoodsForm_data() { testsupport::AddEngineRows(); }
    void newGoodsForm()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        const QString folder = QString::fromLocal8Bit(qgetenv("TVRN_HOME"));
        QDir().mkpath(folder + "/SYS");
        testsupport::CreateStoreFile(folder + "/SYS/Env.sys", SpkStoreTableDefs());
        QVERIFY(Connect2Spk());
        pcnnSpk->Execute("insert into TSp (SpTm, SpName, SpGgxh, SpJldw, SpCd, SpBz) values ('6901','可口可乐','500ml','瓶','上海','甲')", {});
        {
            frmyw_Sp_New f;
            f.Init();
            QCOMPARE(f.windowTitle(), QStringLiteral("新增《商品》"));
            QCOMPARE(f.findChild<TextBox*>("txtJldw")->Text(), QStringLiteral("件"));
            QCOMPARE(f.cboGys->Text(), QStringLiteral("无"));
            QVERIFY(!f.btnSearchSpkByName->isEnabled());
            // Stage one: the required fields and the supplier; uniqueness not looked at.
            type(f, "txtJldw", "");
            f.cboGys->SetListIndex(-1);
            MsgBoxResponder::Clear();
            click(f, "btnSave");
            QCOMPARE(MsgBoxResponder::Last().text,
                     QStringLiteral("由于以下原因，保存中止，请修正后重试：\r\n    条形码不能为空；\r\n    名称不能为空；\r\n"
                                    "    计量单位不能为空；\r\n    请选择“主供应商”；"));
            QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("进销存管理系统 提示信息"));
            // A stored name turns the box red on leaving it, refused only while ticked.
            type(f, "txtName", "雪碧");
            f.FieldLeave(QStringLiteral("txtName"));
            QCOMPARE(f.findChild<TextBox*>("txtName")->toolTip(), QStringLiteral("数据库中已存在一条相同品名的记录!"));
            f.chkNameCantDouble->setChecked(false);
            type(f, "txtTm", "777");
            type(f, "txtJldw", "箱");
            f.cboGys->SetListIndex(f.cboGys->findData(7));
            // The pinyin number follows the name and the number box is closed.
            f.chkBuildNumByPY->setChecked(true);
            QVERIFY(!f.findChild<TextBox*>("txtNum")->isEnabled());
            type(f, "txtName", "雪碧2L");
            QCOMPARE(f.findChild<TextBox*>("txtNum")->Text(), QStringLiteral("XB"));
            f.chkKeepNumChar->setChecked(true);
            type(f, "txtName", "");
            type(f, "txtName", "雪碧2L");
            QCOMPARE(f.findChild<TextBox*>("txtNum")->Text(), QStringLiteral("XB2"));
            f.NumBox("txtPfj")->SetValue(3.5);
            click(f, "btnSave");
            QVERIFY(!f.blnIsCancel);
            QCOMPARE(f.strName, QStringLiteral("雪碧2L"));
            QCOMPARE(f.strNum, QStringLiteral("XB2"));
            QCOMPARE(f.mlngMainGysId, 7L);
            QCOMPARE(f.dblPfj, 3.5);
            QVERIFY(f.mblnVisible);
            f.chkFindSpk->setChecked(true);
            f.optMhcz->setChecked(true);
        }
        // The choices come back; one library hit fills five fields, not the barcode.
        frmyw_Sp_New f;
        QVERIFY(f.chkFindSpk->isChecked());
        QVERIFY(f.optMhcz->isChecked());
        QVERIFY(f.chkBuildNumByPY->isChecked());
        QVERIFY(f.btnSearchSpkByName->isEnabled());
        type(f, "txtTm", "123");
        type(f, "txtName", "口可");
        f.SearchSpkByName();
        QCOMPARE(f.findChild<TextBox*>("txtName")->Text(), QStringLiteral("可口可乐"));
        QCOMPARE(f.findChild<TextBox*>("txtCd")->Text(), QStringLiteral("上海"));
        QCOMPARE(f.findChild<TextBox*>("txtBz")->Text(), QStringLiteral("甲"));
        QCOMPARE(f.findChild<TextBox*>("txtTm")->Text(), QStringLiteral("123"));
        // Copy prefill.
        frmyw_Sp_New c;
        c.blnIsCopy = true;
        c.strTm = QStringLiteral("69100");
        c.strName = QStringLiteral("可乐");
        c.dblLsj = 4;
        c.mlngMainGysId = 7;
        c.mblnVisible = false;
        c.Init();
        QCOMPARE(c.findChild<TextBox*>("txtTm")->Text(), QStringLiteral("69100"));
        QCOMPARE(c.NumBox("txtLsj")->Value(), 4.0);
        QCOMPARE(c.cboGys->Text(), QStringLiteral("华联批发"));
        QVERIFY(!c.chkVisible->isChecked());
    }

    // The search window: criteria and count, blanks ignored, an apostrophe, locate,
    // hidden and shown again with its results, a failed search keeping grid and count.
    void search_data() { testsupport::AddEngineRows(); }
    void search()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        frmyw_Sp_Syb w;
        w.ExecTool(QStringLiteral("TOLSPLISTFIND"));
        frmyw_Sp_Find* f = w.frmFind;
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("查找商品"));
        f->btnQry_Click();
        QCOMPARE(f->lblJls->text(), QStringLiteral("8 条记录"));
        f->Criteria("txtName")->SetText(QStringLiteral(" 汁 "));
        f->Criteria("txtJldw")->SetText(QStringLiteral("瓶"));
        f->Criteria("txtCd")->SetText(QStringLiteral("   "));
        f->btnQry_Click();
        QCOMPARE(f->lblJls->text(), QStringLiteral("2 条记录"));
        QCOMPARE(cell(*f->grdView, 1, "SpPicture"), QStringLiteral("无图片"));
        f->btnReset_Click();
        f->Criteria("txtName")->SetText(QStringLiteral("O'neil"));
        f->btnQry_Click();
        QCOMPARE(f->lblJls->text(), QStringLiteral("1 条记录"));
        QCOMPARE(mastersearch::BuildSearchSql(f->Def(), {"", "", "", " a'b "}),
                 QStringLiteral("select * from TSp  where ") + SqlLike(QStringLiteral("SpName"), QStringLiteral("'%a''b%'")) +
                     QStringLiteral(" order by ") + SqlOrderText(QStringLiteral("SpCode")) + QStringLiteral(", SpId"));
        f->btnGo_Click();
        QCOMPARE(w.tvwSyb->SelectedItem()->Key(), QStringLiteral("1K"));
        QCOMPARE(cell(*w.grdSpList, w.grdSpList->Row(), "SpId"), QStringLiteral("104"));
        f->show();
        f->btnExit->click();
        QVERIFY(f->isHidden());
        w.ShowSpFind();
        QCOMPARE(w.frmFind.data(), f);
        QCOMPARE(f->lblJls->text(), QStringLiteral("1 条记录"));
        // A query that fails is reported and leaves grid and count.
        testsupport::Exec("alter table TSp rename to TSpAway");
        f->btnQry_Click();
        testsupport::Exec("alter table TSpAway rename to TSp");
        QCOMPARE(f->lblJls->text(), QStringLiteral("1 条记录"));
        QCOMPARE(f->grdView->Rows(), 2);
        f->hide();
    }

    void render()
    {
        testsupport::SqliteOnly("pictures of the windows; their behaviour runs on both engines above");
        MasterDb db(DbEngine::SQLite);
        ground();
        // A 13-digit barcode shows whole in the column made for it.
        testsupport::Exec("update TSp set SpTm='6901234567892' where SpId=100");
        frmyw_Sp_Syb w;
        w.resize(1200, 700);
        w.tvwSyb->Nodes().Item("1K")->SetExpanded(true);
        openNode(w, "1K");
        w.grdSpList->SetRow(1);
        grabTo(w, QStringLiteral("goods_window.png"));
        VSFlexGrid& g = *w.grdSpList;
        QCOMPARE(cell(g, 1, "SpTm"), QStringLiteral("6901234567892"));
        const QString cut = testsupport::CellTextCut(g, g.Model()->index(1 - g.FixedRows(), g.ColIndex(QStringLiteral("SpTm"))));
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        frmyw_Sp_New f;
        f.Init();
        grabTo(f, QStringLiteral("goods_new.png"));
        w.ShowSpFind();
        w.frmFind->Criteria("txtName")->SetText(QStringLiteral("可"));
        w.frmFind->btnQry_Click();
        grabTo(*w.frmFind, QStringLiteral("goods_find.png"));
    }
};

TVRN_TEST_MAIN(TestGoodsWindow)
#include "tst_goodswin.moc"
