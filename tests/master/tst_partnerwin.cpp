// The customer and supplier windows driven by object name, every case over both kinds
// and both engines: the tree and its pictures, the band rules, categories added,
// changed and deleted (codes from the parent, renumbering with sub-trees and records),
// the new-record forms, in-grid edits, adding at a place, the edit dialog, up and down,
// moves by dialog and by drop, deletes, ShowKh/ShowGys, failures midway that leave
// database, tree and list as they were, and pictures of the windows in the build folder.
#include "partnerfixture.h"
#include "master/engine/codedtree.h"
#include "master/engine/partnerwindow.h"
#include "master/frmyw_Gys_Syb.h"
#include "master/frmyw_Kh_Syb.h"
#include "master/partnerforms.h"
#include "platform/bands.h"
#include "platform/err.h"
#include "platform/formregistry.h"
#include "platform/imagelist.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/lbdialogs.h"
#include "rules/permissions.h"
#include "grids/combos.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTabBar>
#include <memory>

using namespace masterfx;
using namespace partnerfx;
using partnerwin::PartnerWindow;

namespace {

QStringList listed(const PartnerWindow& w, const Kind& k)
{
    QStringList l;
    for (int r = 1; r < w.grdList->Rows(); ++r) l << cell(w, r, k.col("Name")) + u'=' + cell(w, r, k.col("Code"));
    return l;
}
QStringList stored(const Kind& k, long lbId)
{
    QStringList l;
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select %1Name, %1Code from T%1 where %1%1lbId=").arg(k.s) +
                                             QString::number(lbId) + QStringLiteral(" order by %1Code").arg(k.s));
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) l << rs->Fields(k.col("Name")).Str() + u'=' + rs->Fields(k.col("Code")).Str();
    return l;
}
void failAt(const char* step)
{
    const QByteArray s(step);
    codedtree::SetStepHookForTests([s](const char* at) {
        if (QByteArray(at) == s) throw VbError(errnum::kInvalidUse, QStringLiteral("injected"));
    });
}
// The category dialog of the kind: a name, and for customers a kind and the flag.
std::function<void(QDialog&)> category(const QString& name, int kind = 0, bool flag = false)
{
    return [=](QDialog& d) {
        type(d, "txtName", name);
        if (auto* kl = qobject_cast<frmyw_Kh_Lb*>(&d)) {
            kl->cboDefPrice->SetListIndex(kind);
            kl->chkKhPriceSameStep->setChecked(flag);
        }
        click(d, "btnSave");
        if (d.result() != QDialog::Accepted) click(d, "btnExit");
    };
}
std::function<void(QDialog&)> newRecord(const QString& num, const QString& name)
{
    return [=](QDialog& d) {
        type(d, "txtNum", num);
        type(d, "txtName", name);
        click(d, "btnSave");
        if (d.result() != QDialog::Accepted) click(d, "btnExit");
    };
}
int image(TreeNode* n) { return n->Image().toInt(); }
// Windows that note which detail loaders ran, in order.
class KhTrace : public frmyw_Kh_Syb {
public:
    QStringList trace;
    void ShowLxr(long id) override { trace << QStringLiteral("Lxr%1").arg(id); }
    void ShowSellInfo(long) override { trace << QStringLiteral("Info"); }
    void ShowSellHistory(long) override { trace << QStringLiteral("History"); }
};
class GysTrace : public frmyw_Gys_Syb {
public:
    QStringList trace;
    void ShowLxr(long id) override { trace << QStringLiteral("Lxr%1").arg(id); }
    void ShowBuyInfo(long) override { trace << QStringLiteral("Info"); }
    void ShowBuyHistory(long) override { trace << QStringLiteral("History"); }
};
} // namespace

class TestPartnerWindows : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        codedtree::SetStepHookForTests({});
        MsgBoxResponder::Clear();
    }
    void cleanup() { codedtree::SetStepHookForTests({}); }

    // Opened by name as the dispatcher opens it: caption, tree, pictures, the first
    // click after loading, menus and the enabling of every band's tools.
    void frameAndBands_data() { kindRows(); }
    void frameAndBands()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = currentKind();
        ground(k);
        auto w = open(k);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), k.kh ? QStringLiteral("客户管理") : QStringLiteral("供应商管理"));
        QCOMPARE(w->grdList->objectName(), k.kh ? QStringLiteral("grdKhList") : QStringLiteral("grdGysList"));
        QCOMPARE(w->grdList->Cols(), k.kh ? 25 : 23);
        QCOMPARE(w->tvwSyb->Nodes().Item("0K")->Text(), k.w + QStringLiteral("分类"));
        QCOMPARE(w->tvwSyb->Nodes().Item("11K")->Text(), QStringLiteral("0101 上海"));
        QCOMPARE(w->tvwSyb->Nodes().Item("11K")->Tag(), QStringLiteral("0101"));
        QCOMPARE(image(w->tvwSyb->Nodes().Item("0K")), 9);
        // Customers: kind 0 is 7 (10 with the flag), kind 3 is 14; suppliers 7 and 8.
        QCOMPARE(image(w->tvwSyb->Nodes().Item("1K")), 7);
        QCOMPARE(image(w->tvwSyb->Nodes().Item("11K")), k.kh ? 10 : 7);
        QCOMPARE(image(w->tvwSyb->Nodes().Item("2K")), k.kh ? 14 : 7);
        QCOMPARE(w->tvwSyb->Nodes().Item("2K")->SelectedImage().toInt(), k.kh ? 14 : 8);
        QCOMPARE(w->tabMain->tabText(1), k.kh ? QStringLiteral("售价目录&2") : QStringLiteral("进价目录&2"));
        QCOMPARE(w->mnuMain->Bands("bndMenu")->Tools(QStringLiteral("tolPop") + k.s + QStringLiteral("List"))->Caption(),
                 k.w + QStringLiteral("(&G)"));

        // The first click fills the list; the root empties it.
        QVERIFY(w->mstrListedSybKey.isEmpty());
        QCOMPARE(w->grdList->Rows(), 1);
        openNode(*w, "1K");
        QCOMPARE(listed(*w, k).size(), 5);
        openNode(*w, "0K");
        QCOMPARE(w->grdList->Rows(), 1);

        const QString list = QStringLiteral("bnd") + k.s + QStringLiteral("List");
        const QString lt = QStringLiteral("tol") + k.s + QStringLiteral("List");
        const QString info = k.kh ? QStringLiteral("bndSellInfo") : QStringLiteral("bndBuyInfo");
        const QString it = k.kh ? QStringLiteral("tolSellInfo") : QStringLiteral("tolBuyInfo");
        // The root: only 插入下级类别 of the tree tools, no insert.
        QVERIFY(enabled(*w, "bndSyb", "tolSybInsertChild"));
        for (const char* t : {"tolSybInsertBrother", "tolSybEdit", "tolSybDel"}) QVERIFY(!enabled(*w, "bndSyb", t));
        QVERIFY(!enabled(*w, list, lt + "Insert"));
        // A category without a current row: insert on, the record tools off.
        openNode(*w, "1K");
        for (const char* t : {"tolSybInsertBrother", "tolSybEdit", "tolSybDel", "tolSybInsertChild"}) QVERIFY(enabled(*w, "bndSyb", t));
        QVERIFY(enabled(*w, list, lt + "Insert"));
        for (const char* t : {"Edit", "Del", "MoveUp", "MoveDown", "Change2Lb"}) QVERIFY2(!enabled(*w, list, lt + t), t);
        for (const char* t : {"Find", "GridSetting"}) QVERIFY(enabled(*w, list, lt + t));
        QVERIFY(!enabled(*w, "bndLxr", "tolLxrNew"));
        QVERIFY(!enabled(*w, info, it + "New"));
        if (k.kh) QVERIFY(enabled(*w, info, it + "CopyAllTo"));
        // A current row: the record tools and the two page New tools on; the page's own
        // row tools stay off while its grid is empty.
        w->grdList->SetRow(2);
        for (const char* t : {"Edit", "Del", "MoveUp", "MoveDown", "Change2Lb"}) QVERIFY2(enabled(*w, list, lt + t), t);
        QVERIFY(enabled(*w, "bndLxr", "tolLxrNew"));
        QVERIFY(!enabled(*w, "bndLxr", "tolLxrDel"));
        QVERIFY(enabled(*w, info, it + "New"));
        QVERIFY(!enabled(*w, info, it + "Del"));
        // Without a selected node 插入下级类别 keeps its state.
        w->tvwSyb->SetSelectedItem(nullptr);
        QVERIFY(enabled(*w, "bndSyb", "tolSybInsertChild"));
        QVERIFY(!enabled(*w, "bndSyb", "tolSybDel"));
    }

    // The row change runs the three loaders in order (not for a move within the row);
    // without the agreed-price right its page, its menu entry and its loader are withheld.
    void pagesAndLoaders_data() { kindRows(); }
    void pagesAndLoaders()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = currentKind();
        ground(k);
        const auto run = [&](bool offered) {
            std::unique_ptr<PartnerWindow> w;
            QStringList* trace = nullptr;
            if (k.kh) {
                auto* t = new KhTrace;
                trace = &t->trace;
                w.reset(t);
            } else {
                auto* t = new GysTrace;
                trace = &t->trace;
                w.reset(t);
            }
            QCOMPARE(w->tabMain->isTabVisible(1), offered);
            const QString entry = k.kh ? QStringLiteral("tolPopSellInfo") : QStringLiteral("tolPopBuyInfo");
            QCOMPARE(w->mnuMain->Bands("bndMenu")->Tools(entry)->isVisible(), offered);
            openNode(*w, "1K");
            trace->clear();
            w->grdList->SetRow(2);
            QCOMPARE(*trace, offered ? QStringList({"Lxr101", "Info", "History"}) : QStringList({"Lxr101", "History"}));
            trace->clear();
            w->grdList->SetCol(4);
            QVERIFY(trace->isEmpty());
        };
        run(true);
        testsupport::Exec(QStringLiteral("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm, CzyMm, CzyBz) values "
                                         "(2, '002', '收银员', 'cash', ?, '')"),
                          {EmptyPasswordHash()});
        pdblCurrentCzyId = 2;
        ForgetCachedRights();
        run(false);
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
    }

    // Adding and changing categories: codes from the parent, the dialog's refusals,
    // the price kind and the flag with their pictures, cancelling.
    void categories_data() { kindRows(); }
    void categories()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = currentKind();
        ground(k);
        auto w = open(k);
        openNode(*w, "1K");
        Operator op;
        op.then(category(QStringLiteral("  杭州 "), 3))
            .then([&](QDialog& d) {
                type(d, "txtName", "");
                if (auto* kl = qobject_cast<frmyw_Kh_Lb*>(&d)) kl->cboDefPrice->SetListIndex(-1);
                click(d, "btnSave");
                click(d, "btnExit");
            })
            .then(category(QStringLiteral("华中"), 0, true));
        QVERIFY(w->InsertSybNode(true));
        TreeNode* hz = w->tvwSyb->Nodes().Item("1K")->Child(1);
        QCOMPARE(hz->Text(), QStringLiteral("0102 杭州"));
        QCOMPARE(hz->Tag(), QStringLiteral("0102"));
        QVERIFY(w->tvwSyb->Nodes().Item("1K")->Expanded());
        QCOMPARE(testsupport::Value(QStringLiteral("select %1lbName from T%1lb where %1lbCode='0102'").arg(k.s)).toString(),
                 QStringLiteral("杭州"));
        QCOMPARE(image(hz), k.kh ? 14 : 7);
        QCOMPARE(w->tvwSyb->SelectedItem()->Key(), QStringLiteral("1K"));  // the selection stays
        MsgBoxResponder::Clear();
        QVERIFY(!w->InsertSybNode(false));
        QCOMPARE(boxTexts(), QStringList({k.kh ? QStringLiteral("由于以下原因，保存中止，请修正后重试：\r\n    名称不能为空；\r\n"
                                                                "    请选择“销售取价规则”；")
                                                 : QStringLiteral("由于以下原因，保存中止，请修正后重试：\r\n    名称不能为空；")}));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("进销存管理系统 提示信息"));
        QCOMPARE(w->tvwSyb->Nodes().Item("0K")->Children(), 3);
        QVERIFY(w->InsertSybNode(false));
        TreeNode* hzh = w->tvwSyb->Nodes().Item("0K")->Child(3);
        QCOMPARE(hzh->Text(), QStringLiteral("04 华中"));
        QCOMPARE(image(hzh), k.kh ? 10 : 7);
        if (k.kh) {
            QCOMPARE(testsupport::Num("select KhlbKhPriceSameStep from TKhlb where KhlbCode='04'"), 1.0);
            QCOMPARE(testsupport::Num("select KhlbDefPrice from TKhlb where KhlbCode='04'"), 0.0);
        }

        // Change: the dialog shows the stored name (and kind); a kind-0 category with
        // the flag set to kind 3 loses the flag, its picture 10 becomes 14.
        w->tvwSyb->SetSelectedItem(hzh);
        op.then([&](QDialog& d) {
            QCOMPARE(d.findChild<TextBox*>("txtName")->Text(), QStringLiteral("华中"));
            if (auto* kl = qobject_cast<frmyw_Kh_Lb*>(&d)) {
                QCOMPARE(kl->cboDefPrice->ListIndex(), 0);
                QVERIFY(kl->chkKhPriceSameStep->isChecked());
                kl->cboDefPrice->SetListIndex(3);
                QVERIFY(!kl->chkKhPriceSameStep->isChecked());
                QVERIFY(!kl->chkKhPriceSameStep->isEnabled());
                QVERIFY(!kl->lblKhPriceSameStep->isEnabled());
            }
            type(d, "txtName", "O'华中");
            click(d, "btnSave");
        });
        QVERIFY(w->EditSybNode());
        QCOMPARE(hzh->Text(), QStringLiteral("04 O'华中"));
        QCOMPARE(testsupport::Value(QStringLiteral("select %1lbName from T%1lb where %1lbCode='04'").arg(k.s)).toString(),
                 QStringLiteral("O'华中"));
        QCOMPARE(image(hzh), k.kh ? 14 : 7);
        if (k.kh) {
            QCOMPARE(testsupport::Num("select KhlbKhPriceSameStep from TKhlb where KhlbCode='04'"), 0.0);
            QCOMPARE(testsupport::Num("select KhlbDefPrice from TKhlb where KhlbCode='04'"), 3.0);
        }
        // Cancelled: nothing anywhere.
        op.then([](QDialog& d) {
            type(d, "txtName", "不要");
            click(d, "btnExit");
        });
        QVERIFY(!w->EditSybNode());
        QCOMPARE(hzh->Text(), QStringLiteral("04 O'华中"));
        // The root cannot be changed.
        w->tvwSyb->SetSelectedItem(w->tvwSyb->Nodes().Item("0K"));
        QVERIFY(!w->EditSybNode());

        // A parent with 99 children gives the 100th three digits.
        for (int i = 1; i <= 99; ++i) lb(k, 3000 + i, 3, QStringLiteral("03%1").arg(i, 2, 10, QChar('0')), QStringLiteral("子%1").arg(i));
        auto w2 = open(k);
        w2->tvwSyb->SetSelectedItem(w2->tvwSyb->Nodes().Item("3K"));
        op.then(category(QStringLiteral("第一百")));
        QVERIFY(w2->InsertSybNode(true));
        QCOMPARE(w2->tvwSyb->Nodes().Item("3K")->Child(99)->Text(), QStringLiteral("03100 第一百"));
    }

    // Category deletes: refused with every reason; a failure midway leaves tree and
    // database; a delete renumbers the later siblings with their sub-trees and records.
    void categoryDelete_data() { kindRows(); }
    void categoryDelete()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = currentKind();
        ground(k);
        lb(k, 4, 0, QStringLiteral("04"), QStringLiteral("西南"));
        lb(k, 41, 4, QStringLiteral("0401"), QStringLiteral("成都"));
        rec(k, 400, 41, QStringLiteral("0401-001"), QStringLiteral("D1"), QStringLiteral("卯"));
        auto w = open(k);
        openNode(*w, "1K");
        w->DelSybNode();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("不能删除该") + k.w + QStringLiteral("类别，详细原因如下：\r\n    存在 5 个") + k.w +
                                                   QStringLiteral("属于该类别。\r\n    该类别存在下级类别。"));
        QVERIFY(w->tvwSyb->Nodes().Exists("1K"));

        openNode(*w, "3K");
        failAt("RenumberCategories");
        MsgBoxResponder::PushAnswer(vb::vbYes);
        w->DelSybNode();
        codedtree::SetStepHookForTests({});
        QVERIFY(w->tvwSyb->Nodes().Exists("3K"));
        QCOMPARE(w->tvwSyb->Nodes().Item("4K")->Text(), QStringLiteral("04 西南"));
        QCOMPARE(testsupport::Value(QStringLiteral("select %1lbCode from T%1lb where %1lbId=4").arg(k.s)).toString(), QStringLiteral("04"));
        QCOMPARE(count(QStringLiteral("select * from T%1lb where %1lbId=3").arg(k.s)), 1);

        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbNo);
        w->DelSybNode();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("确认删除") + k.w + QStringLiteral("类别“03 华北”吗？"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请确认"));
        QVERIFY(w->tvwSyb->Nodes().Exists("3K"));
        MsgBoxResponder::PushAnswer(vb::vbYes);
        w->DelSybNode();
        QVERIFY(!w->tvwSyb->Nodes().Exists("3K"));
        QCOMPARE(w->tvwSyb->Nodes().Item("4K")->Text(), QStringLiteral("03 西南"));
        QCOMPARE(w->tvwSyb->Nodes().Item("41K")->Text(), QStringLiteral("0301 成都"));
        QCOMPARE(w->tvwSyb->Nodes().Item("41K")->Tag(), QStringLiteral("0301"));
        QCOMPARE(stored(k, 41), QStringList({"卯=0301-001"}));
        QCOMPARE(w->mstrListedSybKey, w->tvwSyb->SelectedItem()->Key());
    }

    // The new-record forms: emptiness lines without uniqueness lines, both uniqueness
    // lines together, the leave hints, the number and name handed back trimmed.
    void newForms_data() { kindRows(); }
    void newForms()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = currentKind();
        ground(k);
        std::unique_ptr<PartnerNewDialog> d;
        if (k.kh) d = std::make_unique<frmyw_Kh_New>();
        else d = std::make_unique<frmyw_Gys_New>();
        QCOMPARE(d->windowTitle(), k.kh ? QStringLiteral("新增客户") : QStringLiteral("新增供应商"));
        QVERIFY(d->chkDefUse->isChecked() && d->chkAutoUpdate->isChecked());
        QCOMPARE(d->findChild<QLabel*>("lblLxr")->text(), k.kh ? QStringLiteral("联系人(&5)") : QStringLiteral("联系人(&3)"));
        // Every box's label with its access key, as designed (the boxes' table, a row of
        // it slipped, shows another word or key).
        const QStringList labels =
            k.kh ? QStringList{"txtNum=编号(&1)", "txtName=简称(&2)", "txtXyd=信誉度(&3)", "txtQc=全称(&4)", "txtLxr=联系人(&5)",
                               "txtTel=电话(&6)", "txtMobile=手机(&7)", "txtFax=传真(&8)", "txtAdr=地址(&9)", "txtYb=邮编(&A)",
                               "txtEmail=电子邮箱(&B)", "txtWeb=网址(&C)", "txtQQ=QQ(&D)", "txtMsn=MSN(&E)", "txtAlibaba=阿里巴巴(&F)",
                               "txtBank=开户银行(&G)", "txtBankNum=银行帐号(&H)", "txtSh=纳税号(&I)", "txtBz=备注(&J)"}
                 : QStringList{"txtNum=编号(&1)", "txtName=简称(&2)", "txtLxr=联系人(&3)", "txtQc=全称(&4)", "txtTel=电话(&5)",
                               "txtMobile=手机(&6)", "txtFax=传真(&7)", "txtAdr=地址(&8)", "txtYb=邮编(&9)", "txtEmail=电子邮箱(&A)",
                               "txtWeb=网址(&B)", "txtQQ=QQ(&C)", "txtMsn=MSN(&D)", "txtAlibaba=阿里巴巴(&E)", "txtBank=开户银行(&F)",
                               "txtBankNum=银行帐号(&G)", "txtSh=纳税号(&H)", "txtBz=备注(&I)"};
        for (const QString& l : labels) {
            const QWidget* box = d->findChild<QWidget*>(l.section(u'=', 0, 0));
            QVERIFY2(box, qPrintable(l));
            QString shown;
            for (const QLabel* label : d->findChildren<QLabel*>())
                if (label->buddy() == box) shown = label->text();
            QVERIFY2(shown == l.section(u'=', 1), qPrintable(l + QStringLiteral(": ") + shown));
        }
        QCOMPARE(d->findChild<TextBox*>("txtBz")->MaxLength(), 100);
        QCOMPARE(d->findChild<TextBox*>("txtQc")->MaxLength(), 50);
        QCOMPARE(d->findChild<NumberBox*>("txtXyd") != nullptr, k.kh);
        d->Init();
        d->btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("由于以下原因，保存中止，请修正后重试：\r\n    编号不能为空；\r\n    简称不能为空；"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("进销存管理系统 提示信息"));
        type(*d, "txtNum", " A1");
        type(*d, "txtName", "乙 ");
        d->btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("由于以下原因，保存中止，请修正后重试：\r\n    数据库中已存在一条相同编号的记录!\r\n"
                                                              "    数据库中已存在一条相同简称的记录!"));
        QVERIFY(d->mblnIsCancel);
        // The hints on leaving a box, cleared again by a free value.
        d->FieldLeave(QStringLiteral("txtName"));
        QCOMPARE(d->findChild<TextBox*>("txtName")->toolTip(),
                 k.kh ? QStringLiteral("数据库中已存在一条相同简称的记录!") : QStringLiteral("数据库中已存在一条相同名称的记录!"));
        d->FieldLeave(QStringLiteral("txtNum"));
        QCOMPARE(d->findChild<TextBox*>("txtNum")->toolTip(), QStringLiteral("数据库中已存在一条相同编号的记录!"));
        type(*d, "txtNum", " Z9 ");
        d->FieldLeave(QStringLiteral("txtNum"));
        QVERIFY(d->findChild<TextBox*>("txtNum")->toolTip().isEmpty());
        type(*d, "txtName", " 新名 ");
        type(*d, "txtTel", " 0571 ");
        d->chkAutoUpdate->setChecked(false);
        d->btnSave_Click();
        QVERIFY(!d->mblnIsCancel);
        QCOMPARE(d->mFields.num, QStringLiteral("Z9"));
        QCOMPARE(d->mFields.name, QStringLiteral("新名"));
        QCOMPARE(d->mFields.tel, QStringLiteral(" 0571 "));
        QVERIFY(d->mFields.defUse && !d->mFields.autoUpdate);
    }

    // In-grid edits: emptiness and duplicate refusals with the old value back, the own
    // number accepted, the credit figure's numeric prefix, the two flags and their stamp.
    void inGridEdits_data() { kindRows(); }
    void inGridEdits()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = currentKind();
        ground(k);
        auto w = open(k);
        openNode(*w, "1K");
        VSFlexGrid& g = *w->grdList;
        struct Case {
            const char* col;
            const char* text;
            const char* msg;
        };
        const Case refused[] = {{"Num", "   ", "编号不能空。"},
                                {"Name", "", "简称不能空。"},
                                {"Num", "B1", "数据库中已存在一条相同编号的记录；"},
                                {"Name", " 子 ", "数据库中已存在一条相同简称的记录；"}};
        for (const Case& c : refused) {
            MsgBoxResponder::Clear();
            const QString before = cell(*w, 1, k.col(c.col));
            editCell(g, 1, k.col(c.col), QString::fromUtf8(c.text));
            QCOMPARE(cell(*w, 1, k.col(c.col)), before);
            QCOMPARE(MsgBoxResponder::Last().text, QString::fromUtf8(c.msg));
            QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        }
        MsgBoxResponder::Clear();
        editCell(g, 1, k.col("Num"), QStringLiteral("A1"));
        QVERIFY(MsgBoxResponder::Records().empty());
        editCell(g, 1, k.col("Name"), QStringLiteral(" O'Neil "));
        QCOMPARE(testsupport::Value(QStringLiteral("select %1Name from T%1 where %1Id=100").arg(k.s)).toString(), QStringLiteral("O'Neil"));
        editCell(g, 1, k.col("Adr"), QStringLiteral(" 西湖路 1 号 "));
        QCOMPARE(testsupport::Value(QStringLiteral("select %1Adr from T%1 where %1Id=100").arg(k.s)).toString(), QStringLiteral("西湖路 1 号"));
        QVERIFY(testsupport::Value(QStringLiteral("select %1EDate from T%1 where %1Id=100").arg(k.s)).isNull());
        if (k.kh) {
            // Full-width digits are the figure; a text that is no figure is refused, the
            // stored one kept, never 0.
            editCell(g, 1, "KhXyd", QStringLiteral("１２．５"));
            QCOMPARE(testsupport::Num("select KhXyd from TKh where KhId=100"), 12.5);
            QCOMPARE(cell(*w, 1, "KhXyd"), QStringLiteral("12.5"));
            for (const char* bad : {"abc", "12.5元"}) {
                MsgBoxResponder::Clear();
                editCell(g, 1, "KhXyd", QString::fromUtf8(bad));
                QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
                QVERIFY2(MsgBoxResponder::Last().text.endsWith(QStringLiteral("中输入的“%1”不是有效的数字，未予接受。").arg(QString::fromUtf8(bad))),
                         qPrintable(MsgBoxResponder::Last().text));
                QCOMPARE(testsupport::Num("select KhXyd from TKh where KhId=100"), 12.5);
                QCOMPARE(cell(*w, 1, "KhXyd"), QStringLiteral("12.5"));
            }
            MsgBoxResponder::Clear();
        }
        // The flags: ticked writes 0, unticked 1, each with the edit time.
        const int def = g.ColIndex(k.col("DefUse") + k.s + QStringLiteral("SpDj"));
        const int upd = g.ColIndex(k.col("AutoUpdate") + k.s + QStringLiteral("SpDj"));
        QVERIFY(g.CellChecked(1, def));
        QVERIFY(!g.CellChecked(1, upd));
        g.Model()->setData(g.Model()->index(0, def), Qt::Unchecked, Qt::CheckStateRole);
        QCOMPARE(testsupport::Num(QStringLiteral("select %1DefUse%1SpDj from T%1 where %1Id=100").arg(k.s)), 0.0);
        QVERIFY(!testsupport::Value(QStringLiteral("select %1EDate from T%1 where %1Id=100").arg(k.s)).isNull());
        QVERIFY(!g.CellChecked(1, def));
        g.Model()->setData(g.Model()->index(0, upd), Qt::Checked, Qt::CheckStateRole);
        QCOMPARE(testsupport::Num(QStringLiteral("select %1AutoUpdate%1SpDj from T%1 where %1Id=100").arg(k.s)), 1.0);
        // Only the columns marked 0 open an editor.
        bool cancel = false;
        emit g.BeforeEdit(1, g.ColIndex(k.col("Code")), cancel);
        QVERIFY(cancel);
        cancel = false;
        emit g.BeforeEdit(1, g.ColIndex(k.col("Id")), cancel);
        QVERIFY(cancel);
        cancel = false;
        emit g.BeforeEdit(1, g.ColIndex(k.col("Tel")), cancel);
        QVERIFY(!cancel);
    }

    // Adding at a place with the rows below renumbered, at the end without a current
    // row, the 999 refusal before the form opens, a failure midway; the edit dialog
    // writing back into the row; up and down; deleting with the delete-check reasons.
    // A barcode scanned into a customer's 信誉度 in the list (its digits, then Enter) is
    // refused in one box before anything is stored; the figure stays.
    void scanIntoTheCreditRefused_data() { testsupport::AddEngineRows(); }
    void scanIntoTheCreditRefused()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = kindOf(true);
        ground(k);
        testsupport::Exec("insert into TSp (SpId, SpSplbId, SpCode, SpTm, SpName, SpJldw) values (501, 1, '01-001', '69400035', '茶杯', '个')");
        testsupport::Exec("update TKh set KhXyd=3 where KhId=100");
        auto w = open(k);
        openNode(*w, "1K");
        w->resize(1200, 800);
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        VSFlexGrid& g = *w->grdList;
        const int c = g.ColIndex(QStringLiteral("KhXyd"));
        QVERIFY(c >= 0 && cell(*w, 1, "KhId") == QStringLiteral("100"));
        const QString caption = g.TextMatrix(g.FixedRows() - 1, c).trimmed();
        const std::pair<const char*, const char*> scans[] = {
            {"6999999999999", "“%1”中输入的“%2”位数太多，不像是%1（可能是扫描的条形码），未予接受。"},
            {"69400035", "“%1”中输入的“%2”是条形码，不是%1，未予接受。"},
        };
        for (const auto& [typed, words] : scans) {
            MsgBoxResponder::Clear();
            g.setFocus();
            g.Select(1, c);
            for (const char ch : QByteArray(typed)) QTest::keyClick(QApplication::focusWidget(), ch);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            QCOMPARE(boxTexts(), QStringList{QString::fromUtf8(words).arg(caption, QString::fromLatin1(typed))});
            QCOMPARE(cell(*w, 1, "KhXyd"), QStringLiteral("3"));
            QCOMPARE(testsupport::Num("select KhXyd from TKh where KhId=100"), 3.0);
        }
    }

    void records_data() { kindRows(); }
    void records()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = currentKind();
        ground(k);
        auto w = open(k);
        Operator op;
        openNode(*w, "3K");
        op.then(newRecord(QStringLiteral("N1"), QStringLiteral("新一"))).then(newRecord(QStringLiteral(" N2 "), QStringLiteral(" 新二")));
        QVERIFY(w->ListInsert());
        QCOMPARE(listed(*w, k), QStringList({"新一=03-001"}));
        w->grdList->SetRow(0);
        QVERIFY(w->ListInsert());
        QCOMPARE(stored(k, 3), QStringList({"新一=03-001", "新二=03-002"}));
        QCOMPARE(testsupport::Value(QStringLiteral("select %1Num from T%1 where %1Code='03-002'").arg(k.s)).toString(), QStringLiteral("N2"));

        // Below the third of five: place 4, the former 4 and 5 become 005 and 006.
        openNode(*w, "1K");
        w->grdList->SetRow(3);
        op.then(newRecord(QStringLiteral("N3"), QStringLiteral("新三")));
        QVERIFY(w->ListInsert());
        const QStringList six = {"甲=01-001", "乙=01-002", "丙=01-003", "新三=01-004", "丁=01-005", "O'戊=01-006"};
        QCOMPARE(listed(*w, k), six);
        QCOMPARE(stored(k, 1), six);
        QCOMPARE(w->grdList->Row(), 4);
        // Cancelled: nothing.
        op.then([](QDialog& d) { click(d, "btnExit"); });
        QVERIFY(!w->ListInsert());
        QCOMPARE(stored(k, 1), six);
        // A failure in the middle of the renumbering: database and list as they were.
        w->grdList->SetRow(1);
        op.then(newRecord(QStringLiteral("N4"), QStringLiteral("新四")));
        failAt("AddRecordAt");
        QVERIFY(!w->ListInsert());
        codedtree::SetStepHookForTests({});
        QCOMPARE(stored(k, 1), six);
        QCOMPARE(listed(*w, k), six);

        // The edit dialog writes back into the row, which keeps its place and code.
        w->grdList->SetRow(2);
        op.then([](QDialog& d) {
            type(d, "txtName", "乙改");
            type(d, "txtTel", "0571-1");
            click(d, "btnSave");
        });
        w->ListEdit();
        QCOMPARE(cell(*w, 2, k.col("Name")), QStringLiteral("乙改"));
        QCOMPARE(cell(*w, 2, k.col("Tel")), QStringLiteral("0571-1"));
        QCOMPARE(cell(*w, 2, k.col("Code")), QStringLiteral("01-002"));
        // A double click on the read-only code cell opens the same dialog.
        w->grdList->SetCol(w->grdList->ColIndex(k.col("Code")));
        op.then([](QDialog& d) {
            QCOMPARE(d.findChild<TextBox*>("txtName")->Text(), QStringLiteral("乙改"));
            click(d, "btnExit");
        });
        const int dialogs = op.shown;
        emit w->grdList->DblClick();
        QCOMPARE(op.shown, dialogs + 1);

        // Up and down; the first does not go up, the last not down.
        w->ListMoveUp();
        QCOMPARE(listed(*w, k).mid(0, 2), QStringList({"乙改=01-001", "甲=01-002"}));
        QCOMPARE(w->grdList->Row(), 1);
        QCOMPARE(stored(k, 1), listed(*w, k));
        w->ListMoveUp();
        QCOMPARE(stored(k, 1), listed(*w, k));
        QCOMPARE(listed(*w, k).value(0), QStringLiteral("乙改=01-001"));
        w->ListMoveDown();
        QCOMPARE(listed(*w, k).mid(0, 2), QStringList({"甲=01-001", "乙改=01-002"}));
        w->grdList->SetRow(6);
        w->ListMoveDown();
        QCOMPARE(stored(k, 1), listed(*w, k));

        // Delete: refused with the reasons, the question, the later rows close up.
        testsupport::Exec(QStringLiteral("insert into T%1lxr (%1lxrId, %1lxr%1Id) values (1, 101)").arg(k.s));
        w->grdList->SetRow(2);
        w->ListDel();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("不能删除该") + k.w + QStringLiteral("，详细原因如下：\r\n    该") + k.w +
                                                   QStringLiteral("存在 1 个联系人。"));
        w->grdList->SetRow(3);
        MsgBoxResponder::PushAnswer(vb::vbNo);
        w->ListDel();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("确认删除") + k.w + QStringLiteral("“丙”吗？"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请确认"));
        QCOMPARE(stored(k, 1).size(), 6);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        w->ListDel();
        const QStringList five = {"甲=01-001", "乙改=01-002", "新三=01-003", "丁=01-004", "O'戊=01-005"};
        QCOMPARE(listed(*w, k), five);
        QCOMPARE(stored(k, 1), five);

        // 999 records: refused before the form opens.
        QString ins;
        for (int i = 1; i <= 999; ++i)
            ins += (ins.isEmpty() ? QStringLiteral("insert into T%1 (%1Id, %1Code, %1Num, %1Name, %1%1lbId) values ").arg(k.s)
                                  : QStringLiteral(",")) +
                   QStringLiteral("(%1,'%2','M%1','M%1',2)").arg(5000 + i).arg(codeText("02", i + 2));
        testsupport::Exec(ins);
        testsupport::Exec(QStringLiteral("delete from T%1 where %1Id in (200,201)").arg(k.s));
        openNode(*w, "2K");
        MsgBoxResponder::Clear();
        const int shown = op.shown;
        QVERIFY(!w->ListInsert());
        QCOMPARE(op.shown, shown);
        QCOMPARE(boxTexts(), QStringList({QStringLiteral("同一个分类下不允许存在999个以上的") + k.w + u'。'}));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
    }

    // A supplier that is goods' main supplier is not deleted from under them (their
    // 主供应商 would show a bare number, and the next supplier added would take the id
    // and them with it): refused in the rules' words before any question; he, the
    // list and the goods' link stay.
    void mainSupplierNotDeleted_data() { testsupport::AddEngineRows(); }
    void mainSupplierNotDeleted()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = kindOf(false);
        ground(k);
        testsupport::Exec("insert into TSp (SpId, SpName, SpMainGysId) values (11,'可乐',101),(12,'雪碧',101),(13,'芬达',0)");
        auto w = open(k);
        QVERIFY(w);
        openNode(*w, "1K");
        const QStringList before = listed(*w, k);
        int row = 0;
        for (int r = 1; r < w->grdList->Rows(); ++r)
            if (cell(*w, r, k.col("Name")) == QStringLiteral("乙")) row = r;
        QVERIFY(row > 0);
        w->grdList->SetRow(row);
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);  // a question asked would delete him
        w->mnuMain->Bands(QStringLiteral("bndGysList"))->Tools(QStringLiteral("tolGysListDel"))->trigger();
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("不能删除该供应商，详细原因如下：\r\n    该供应商是 2 种商品的主供应商。")});
        QCOMPARE(count("select * from TGys where GysId=101"), 1);
        QCOMPARE(count("select * from TSp where SpMainGysId=101"), 2);
        QCOMPARE(listed(*w, k), before);
    }

    // Another workstation deletes a category this window still shows: a record or a
    // sub-category added there through the window's own tools, or records dropped on
    // it, are refused in one box in words, nothing is stored, and the tree is read
    // again (the nearest node still stored becomes current and is listed).
    void categoryDeletedElsewhere_data() { kindRows(); }
    void categoryDeletedElsewhere()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = currentKind();
        ground(k);
        lb(k, 4, 0, QStringLiteral("04"), QStringLiteral("西北"));
        lb(k, 5, 0, QStringLiteral("05"), QStringLiteral("东北"));
        auto w = open(k);
        const codedtree::TreeKind& tree = *w->Kind().tree;
        const QString gone = QStringLiteral("该") + k.w + QStringLiteral("类别已经被删除（可能是在另一台电脑上），不能");
        const QString tail = QStringLiteral("，没有保存任何数据。类别目录已重新读取。");
        const QString lt = QStringLiteral("tol") + k.s + QStringLiteral("List");
        const QString listBand = QStringLiteral("bnd") + k.s + QStringLiteral("List");
        const auto deleteElsewhere = [&](long id) {
            QString refusal;
            std::vector<codedtree::CodedRow> changed;
            QVERIFY(codedtree::DeleteCategory(tree, id, refusal, changed));
        };
        const int records = count(QStringLiteral("select * from T") + k.s);
        const int categories = count(QStringLiteral("select * from T") + k.s + QStringLiteral("lb"));
        Operator op;

        // A new record in 华北, deleted elsewhere while its empty list is shown.
        openNode(*w, "3K");
        deleteElsewhere(3);
        op.then(newRecord(QStringLiteral("N9"), QStringLiteral("新九")));
        QVERIFY(enabled(*w, listBand, lt + "Insert"));
        w->mnuMain->Bands(listBand)->Tools(lt + "Insert")->trigger();
        QCOMPARE(op.shown, 1);
        QCOMPARE(boxTexts(), QStringList({gone + QStringLiteral("在其下增加") + k.w + tail}));
        QCOMPARE(count(QStringLiteral("select * from T") + k.s), records);
        QVERIFY(!w->tvwSyb->Nodes().Exists("3K"));
        QCOMPARE(w->tvwSyb->SelectedItem()->Key(), QStringLiteral("0K"));
        QCOMPARE(w->mstrListedSybKey, QStringLiteral("0K"));
        // 西北 and 东北 moved up a code there; the tree shows it.
        QCOMPARE(w->tvwSyb->Nodes().Item("4K")->Tag(), QStringLiteral("03"));

        // A sub-category of 西北, deleted elsewhere.
        MsgBoxResponder::Clear();
        openNode(*w, "4K");
        deleteElsewhere(4);
        op.then(category(QStringLiteral("新类")));
        w->mnuMain->Bands("bndSyb")->Tools("tolSybInsertChild")->trigger();
        QCOMPARE(op.shown, 2);
        QCOMPARE(boxTexts(), QStringList({gone + QStringLiteral("在其下增加类别") + tail}));
        QCOMPARE(count(QStringLiteral("select * from T") + k.s + QStringLiteral("lb")), categories - 2);
        QVERIFY(!w->tvwSyb->Nodes().Exists("4K"));
        QCOMPARE(w->tvwSyb->SelectedItem()->Key(), QStringLiteral("0K"));

        // Records of 华东 dropped on 东北, deleted elsewhere: they stay where they were.
        MsgBoxResponder::Clear();
        openNode(*w, "1K");
        const QStringList east = stored(k, 1);
        deleteElsewhere(5);
        w->grdList->SetRow(1);
        w->grdList->SetIsSelected(1, true);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        w->tvwSyb_OLEDragDrop(w->tvwSyb->Nodes().Item("5K"));
        QCOMPARE(boxTexts().mid(1), QStringList({gone + QStringLiteral("把") + k.w + QStringLiteral("迁移到该类别下") + tail}));
        QCOMPARE(stored(k, 1), east);
        QVERIFY(!w->tvwSyb->Nodes().Exists("5K"));
        QCOMPARE(w->tvwSyb->SelectedItem()->Key(), QStringLiteral("1K"));
        QCOMPARE(listed(*w, k), east);
    }

    // Another workstation deletes what this window shows, then the window changes it:
    // a category renamed (for customers with its price kind), a record's cell edited,
    // a record saved from the edit dialog.  Each is refused in
    // one box in words naming the thing, nothing is stored, a category's tree is read
    // again, and after the dialog's refusal the list too.
    void editsOfWhatIsGoneElsewhere_data() { kindRows(); }
    void editsOfWhatIsGoneElsewhere()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = currentKind();
        ground(k);
        lb(k, 4, 0, QStringLiteral("04"), QStringLiteral("西北"));
        auto w = open(k);
        const codedtree::TreeKind& tree = *w->Kind().tree;
        Operator op;

        openNode(*w, "3K");
        QString refusal;
        std::vector<codedtree::CodedRow> changed;
        QVERIFY(codedtree::DeleteCategory(tree, 3, refusal, changed));
        op.then(category(QStringLiteral("新名"), 2, true));
        MsgBoxResponder::Clear();
        w->mnuMain->Bands("bndSyb")->Tools("tolSybEdit")->trigger();
        QCOMPARE(op.shown, 1);
        QCOMPARE(boxTexts(), QStringList({QStringLiteral("该") + k.w +
                                          QStringLiteral("类别已经被删除（可能是在另一台电脑上），不能修改该类别，没有保存任何数据。类别目录已重新读取。")}));
        QCOMPARE(count(QStringLiteral("select * from T%1lb where %1lbName='新名'").arg(k.s)), 0);
        QVERIFY(!w->tvwSyb->Nodes().Exists("3K"));
        QCOMPARE(w->tvwSyb->Nodes().Item("4K")->Text(), QStringLiteral("03 西北"));
        QCOMPARE(w->tvwSyb->SelectedItem()->Key(), QStringLiteral("0K"));

        const QString gone = QStringLiteral("该") + k.w + QStringLiteral("已经被删除（可能是在另一台电脑上），没有保存任何数据。");
        openNode(*w, "1K");
        testsupport::Exec(QStringLiteral("delete from T%1 where %1Id=101").arg(k.s));
        MsgBoxResponder::Clear();
        editCell(*w->grdList, 2, k.col("Tel"), QStringLiteral("0571-9"));
        QCOMPARE(boxTexts(), QStringList({gone}));
        QCOMPARE(count(QStringLiteral("select * from T%1 where %1Tel='0571-9'").arg(k.s)), 0);
        // The list as stored, once the cell's edit has ended: the record gone, the row
        // in its place current.
        QTRY_COMPARE(listed(*w, k), QStringList({"甲=01-001", "丙=01-003", "丁=01-004", "O'戊=01-005"}));
        QCOMPARE(w->grdList->Row(), 2);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));

        w->grdList->SetRow(2);
        MsgBoxResponder::Clear();
        op.then([&](QDialog& d) {
            testsupport::Exec(QStringLiteral("delete from T%1 where %1Id=102").arg(k.s));
            type(d, "txtName", "丙改");
            click(d, "btnSave");
            if (d.result() != QDialog::Accepted) click(d, "btnExit");
        });
        w->mnuMain->Bands(QStringLiteral("bnd") + k.s + QStringLiteral("List"))->Tools(QStringLiteral("tol") + k.s + QStringLiteral("ListEdit"))->trigger();
        QCOMPARE(op.shown, 2);
        QCOMPARE(boxTexts(), QStringList({gone}));
        QCOMPARE(count(QStringLiteral("select * from T%1 where %1Name='丙改'").arg(k.s)), 0);
        // The list as stored: both records deleted elsewhere gone, a row current.
        QCOMPARE(listed(*w, k), QStringList({"甲=01-001", "丁=01-004", "O'戊=01-005"}));
        QCOMPARE(w->grdList->Row(), 2);
    }

    // Records filed under no stored category (an older file, an import): the root lists
    // them, so that they can be found, moved into a category and deleted there; a
    // record shown by the search form opens the root.
    void unfiledRecords_data() { kindRows(); }
    void unfiledRecords()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = currentKind();
        ground(k);
        rec(k, 400, 77, codeText("07", 1), QStringLiteral("X1"), QStringLiteral("失一"));
        rec(k, 401, 0, codeText("", 1), QStringLiteral("X2"), QStringLiteral("失二"));
        rec(k, 402, 77, codeText("07", 2), QStringLiteral("X3"), QStringLiteral("失三"));
        auto w = open(k);
        w->ShowRecord(401);
        QCOMPARE(w->tvwSyb->SelectedItem()->Key(), QStringLiteral("0K"));
        QCOMPARE(listed(*w, k), QStringList({"失二=-001", "失一=07-001", "失三=07-002"}));
        QCOMPARE(cell(*w, w->grdList->Row(), k.col("Name")), QStringLiteral("失二"));
        // Their codes give them no places: 上移 and 下移 are off there, on in a category.
        const QString band = QStringLiteral("bnd") + k.s + QStringLiteral("List"), lt = QStringLiteral("tol") + k.s + QStringLiteral("List");
        w->grdList->SetRow(2);
        QVERIFY(!enabled(*w, band, lt + "MoveUp"));
        QVERIFY(!enabled(*w, band, lt + "MoveDown"));
        QVERIFY(enabled(*w, band, lt + "Del"));
        w->ListMoveUp();
        QCOMPARE(listed(*w, k), QStringList({"失二=-001", "失一=07-001", "失三=07-002"}));
        // Moved by a drop on 华北.
        w->grdList->SetRow(1);
        w->grdList->SetIsSelected(1, true);
        w->grdList->SetIsSelected(2, true);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        QVERIFY(w->tvwSyb_OLEDragDrop(w->tvwSyb->Nodes().Item("3K")));
        QCOMPARE(stored(k, 3), QStringList({"失二=03-001", "失一=03-002"}));
        QCOMPARE(listed(*w, k), QStringList({"失三=07-002"}));
        // Deleted from the root.
        w->grdList->SetRow(1);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        w->mnuMain->Bands(QStringLiteral("bnd") + k.s + QStringLiteral("List"))->Tools(QStringLiteral("tol") + k.s + QStringLiteral("ListDel"))->trigger();
        QCOMPARE(count(QStringLiteral("select * from T%1 where %1Id=402").arg(k.s)), 0);
        QCOMPARE(w->grdList->Rows(), 1);
    }

    // The tree opens with its root current: Alt+I and Enter on 插入下级类别, pressed
    // before any click, add a category under the root.
    void treeToolsByKeyboard_data() { kindRows(); }
    void treeToolsByKeyboard()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = currentKind();
        ground(k);
        auto w = open(k);
        QCOMPARE(w->tvwSyb->SelectedItem() ? w->tvwSyb->SelectedItem()->Key() : QString(), QStringLiteral("0K"));
        Operator op;
        op.then(category(QStringLiteral("西北")));
        QMenu* menu = OpenMenuByKey(*w, *w->grdList, Qt::Key_I);
        QVERIFY(menu);
        // The first tool the root allows is active: 插入下级类别.
        QVERIFY(menu->activeAction());
        QCOMPARE(menu->activeAction()->objectName(), QStringLiteral("tolSybInsertChild"));
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_COMPARE(op.shown, 1);
        QCOMPARE(testsupport::Value(QStringLiteral("select %1lbName from T%1lb where %1lbCode='04'").arg(k.s)).toString(),
                 QStringLiteral("西北"));
        QVERIFY(w->tvwSyb->Nodes().Item("0K")->Children() == 4);
    }

    // Moves by the dialog and by a drop: refused drops, the question, both categories
    // renumbered, the 999 refusal, a failure midway.
    void moves_data() { kindRows(); }
    void moves()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = currentKind();
        ground(k);
        auto w = open(k);
        openNode(*w, "1K");
        VSFlexGrid& g = *w->grdList;
        g.SetRow(1);
        g.SetIsSelected(1, true);
        g.SetIsSelected(3, true);
        Operator op;
        op.then([](QDialog& d) {
            auto& m = static_cast<frmpop_Change2Lb&>(d);
            QCOMPARE(m.mstrDataEName.isEmpty(), false);
            m.tvwSyb->SetSelectedItem(m.tvwSyb->Nodes().Item("2K"));
            emit m.tvwSyb->NodeClick(m.tvwSyb->Nodes().Item("2K"));
            m.btnSave->click();
        });
        w->ListChange2Lb();
        QCOMPARE(stored(k, 2), QStringList({"子=02-001", "丑=02-002", "甲=02-003", "丙=02-004"}));
        QCOMPARE(stored(k, 1), QStringList({"乙=01-001", "丁=01-002", "O'戊=01-003"}));
        QCOMPARE(listed(*w, k), stored(k, 1));
        QCOMPARE(w->tvwSyb->SelectedItem()->Key(), QStringLiteral("1K"));

        // Drops: nowhere, on the listed node, on the root: refused without a question.
        g.SetIsSelected(2, true);
        MsgBoxResponder::Clear();
        QVERIFY(!w->tvwSyb_OLEDragDrop(nullptr));
        QVERIFY(!w->tvwSyb_OLEDragDrop(w->tvwSyb->Nodes().Item("1K")));
        QVERIFY(!w->tvwSyb_OLEDragDrop(w->tvwSyb->Nodes().Item("0K")));
        QVERIFY(MsgBoxResponder::Records().empty());
        MsgBoxResponder::PushAnswer(vb::vbNo);
        QVERIFY(!w->tvwSyb_OLEDragDrop(w->tvwSyb->Nodes().Item("3K")));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("确认转移所选中的") + k.w + QStringLiteral("到分类“03 华北”下？"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("确认转移？"));
        QCOMPARE(stored(k, 3), QStringList());

        // A failure in the middle of the move: nothing changes anywhere.
        const QStringList before = listed(*w, k);
        failAt("MoveRecordsToLb");
        MsgBoxResponder::PushAnswer(vb::vbYes);
        w->tvwSyb_OLEDragDrop(w->tvwSyb->Nodes().Item("3K"));
        codedtree::SetStepHookForTests({});
        QCOMPARE(stored(k, 1), before);
        QCOMPARE(stored(k, 3), QStringList());
        QCOMPARE(listed(*w, k), before);

        g.SetIsSelected(2, true);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        QVERIFY(w->tvwSyb_OLEDragDrop(w->tvwSyb->Nodes().Item("3K")));
        QCOMPARE(stored(k, 3), QStringList({"丁=03-001"}));
        QCOMPARE(stored(k, 1), QStringList({"乙=01-001", "O'戊=01-002"}));
        QCOMPARE(listed(*w, k), stored(k, 1));

        // A move that would give the target more than 999 is refused.
        QString ins;
        for (int i = 1; i <= 998; ++i)
            ins += (ins.isEmpty() ? QStringLiteral("insert into T%1 (%1Id, %1Code, %1Num, %1Name, %1%1lbId) values ").arg(k.s)
                                  : QStringLiteral(",")) +
                   QStringLiteral("(%1,'%2','M%1','M%1',3)").arg(5000 + i).arg(codeText("03", i + 1));
        testsupport::Exec(ins);
        g.SetRow(1);
        g.SetIsSelected(1, true);
        g.SetIsSelected(2, true);
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        w->tvwSyb_OLEDragDrop(w->tvwSyb->Nodes().Item("3K"));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("同一个分类下不允许存在999个以上的") + k.w + u'。');
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QCOMPARE(stored(k, 1).size(), 2);
        QCOMPARE(w->GetCountOfLb(3), 999L);
    }

    // ShowKh / ShowGys: a record that is gone is told and changes nothing; with no node
    // selected the record's category is selected; a collapsed branch is opened.
    void showRecord_data() { kindRows(); }
    void showRecord()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = currentKind();
        ground(k);
        auto w = open(k);
        w->ShowRecord(987654);
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("该") + k.w + QStringLiteral("已经不存在。"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QVERIFY(!w->tvwSyb->SelectedItem() || w->tvwSyb->SelectedItem()->Key() == QStringLiteral("0K"));
        QCOMPARE(w->grdList->Rows(), 1);
        w->tvwSyb->SetSelectedItem(nullptr);
        w->tvwSyb->Nodes().Item("1K")->SetExpanded(false);
        if (k.kh) static_cast<frmyw_Kh_Syb&>(*w).ShowKh(300);
        else static_cast<frmyw_Gys_Syb&>(*w).ShowGys(300);
        QCOMPARE(w->tvwSyb->SelectedItem()->Key(), QStringLiteral("11K"));
        QVERIFY(w->tvwSyb->Nodes().Item("1K")->Expanded());
        QCOMPARE(cell(*w, w->grdList->Row(), k.col("Name")), QStringLiteral("寅"));
        w->ShowRecord(103);
        QCOMPARE(w->tvwSyb->SelectedItem()->Key(), QStringLiteral("1K"));
        QCOMPARE(w->grdList->Row(), 4);
    }

    // Both windows and the new-customer form, rendered with their Chinese texts.
    // Telephone, fax and mobile numbers show whole however long they are written, as in
    // the pickers: in the list once filled and once a number is typed into it, and on
    // the contacts page.
    void numbersShowWhole_data() { kindRows(); }
    void numbersShowWhole()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = currentKind();
        ground(k);
        const QString longest = QStringLiteral("0755-88886666-8001 转 2");
        testsupport::Exec(QStringLiteral("update T%1 set %1Tel=?, %1Fax='0755-88886666', %1Mobile='+86 138 0013 8000 / 139 0013 9000' "
                                         "where %1Id=101")
                              .arg(k.s),
                          {longest});
        testsupport::Exec(QStringLiteral("insert into T%1lxr (%1lxrId, %1lxr%1Id, %1lxrName, %1lxrTel, %1lxrMobile) values (1,101,'王',?,?)")
                              .arg(k.s),
                          {longest, QStringLiteral("+86 138 0013 8000 / 139 0013 9000")});
        auto w = open(k);
        w->resize(1000, 700);
        w->show();
        openNode(*w, "1K");
        VSFlexGrid& g = *w->grdList;
        const auto cutIn = [](VSFlexGrid& grd, int row, const QString& key) {
            const int c = grd.ColIndex(key);
            if (c < 0) return QStringLiteral("no column ") + key;
            if (grd.TextMatrix(row, c).isEmpty()) return QStringLiteral("empty ") + key;
            return testsupport::CellTextCut(grd, grd.Model()->index(row - grd.FixedRows(), c));
        };
        for (const char* col : {"Tel", "Fax", "Mobile"}) QCOMPARE(cutIn(g, 2, k.col(col)), QString());
        // Typed into the list: the first row's telephone.
        editCell(g, 1, k.col("Tel"), longest + QStringLiteral("3"));
        QCOMPARE(cell(*w, 1, k.col("Tel")), longest + QStringLiteral("3"));
        QCOMPARE(cutIn(g, 1, k.col("Tel")), QString());
        // The contacts of the record 101.
        g.SetRow(2);
        QCOMPARE(w->grdLxr->Rows(), 2);
        for (const char* col : {"lxrTel", "lxrMobile"}) QCOMPARE(cutIn(*w->grdLxr, 1, k.col(col)), QString());
    }

    void render_data() { testsupport::AddEngineRows(); }
    void render()
    {
        MasterDb db(testsupport::CurrentEngine());
        if (testsupport::CurrentEngine() != DbEngine::SQLite) return;  // one set of pictures
        for (bool kh : {true, false}) {
            const Kind k = kindOf(kh);
            ground(k);
            // The telephone, fax and mobile numbers show whole in their columns.
            testsupport::Exec(QStringLiteral("update T%1 set %1Tel='0755-12345678', %1Fax='0755-87654321', %1Mobile='13800138000'").arg(k.s));
            auto w = open(k);
            openNode(*w, "1K");
            w->grdList->SetRow(2);
            grabTo(*w, kh ? QStringLiteral("frmyw_Kh_Syb.png") : QStringLiteral("frmyw_Gys_Syb.png"));
            VSFlexGrid& g = *w->grdList;
            for (const char* col : {"Tel", "Fax", "Mobile"}) {
                const int c = g.ColIndex(k.col(col));
                QVERIFY(c >= 0);
                QVERIFY(!g.TextMatrix(1, c).isEmpty());
                const QString cut = testsupport::CellTextCut(g, g.Model()->index(1 - g.FixedRows(), c));
                QVERIFY2(cut.isEmpty(), qPrintable(cut));
            }
        }
        frmyw_Kh_New form;
        form.Init();
        grabTo(form, QStringLiteral("frmyw_Kh_New.png"));
        frmyw_Kh_Lb lbDlg;
        lbDlg.Init();
        grabTo(lbDlg, QStringLiteral("frmyw_Kh_Lb.png"));
    }
};

TVRN_TEST_MAIN(TestPartnerWindows)
#include "tst_partnerwin.moc"
