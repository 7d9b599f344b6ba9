// The recipient import forms: the category trees with and without sub-categories (a
// code that merely begins like another's stays out), the outline of masters and their
// contacts, the pushes into the sender's list and the salesman list; on both engines.
#include "dbfixture.h"
#include "fakemodem.h"
#include "listorder.h"
#include "data/dal.h"
#include "data/functiontree.h"
#include "rules/permissions.h"
#include "shell/dispatch.h"
#include "shell/frmxt_MDI.h"
#include "platform/widgets.h"
#include <QMdiArea>
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "sms/frmtol_TC35SendSM.h"
#include "sms/frmtol_TC35SendSM_Import.h"
#include "testsupport.h"
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

using testsupport::Exec;

namespace {
// Categories 01 华东 > 0110 上海 > 011001 浦东, and 01100 杭州 under 01 (its code begins
// like 0110's); one supplier in each, two contacts of 上海一号; a customer pair.
void fixture(DbEngine engine)
{
    testsupport::UseMainDatabase(engine);
    testsupport::CreateCfgStore();
    // Categories 2 and 3 are siblings under 1, and only 4 lies below 2. All three codes start with
    // 0110, so a plain prefix test on category 2 would wrongly take in 01100; the parent ids tell
    // them apart.
    Exec("insert into TGyslb (GyslbId, GyslbParentId, GyslbCode, GyslbName) values (1,0,'01','华东'),(2,1,'0110','上海'),"
         "(3,1,'01100','杭州'),(4,2,'011001','浦东')");
    // 上海 holds two suppliers, 12 and 15, so a test can tell a master with contacts from one
    // without. Supplier 14 has a NULL number and must still be listed.
    Exec("insert into TGys (GysId, GysGyslbId, GysCode, GysName, GysMobile) values (11,1,'01-001','华东总店','13900000011'),"
         "(12,2,'0110-001','上海一号','13900000012'),(13,3,'01100-001','杭州一号','13900000013'),"
         "(14,4,'011001-001','浦东一号',NULL),(15,2,'0110-002','上海二号','13900000015')");
    // Contact 32 has an empty number on purpose: the outline lists it all the same. Contact 33
    // belongs to 杭州一号 and must stay out of every list for 上海.
    Exec("insert into TGyslxr (GyslxrId, GyslxrGysId, GyslxrName, GyslxrMobile) values (31,12,'王五','13800000031'),"
         "(32,12,'赵六',''),(33,13,'钱七','13800000033')");
    Exec("insert into TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName) values (1,0,'01','批发')");
    Exec("insert into TKh (KhId, KhKhlbId, KhCode, KhName, KhMobile) values (7,1,'01-001','甲商行','13700000007')");
    Exec("insert into TKhlxr (KhlxrId, KhlxrKhId, KhlxrName, KhlxrMobile) values (41,7,'孙八','13700000041')");
    // Neither salesman gets a YwyNum, so their order is decided by id alone.
    Exec("insert into TYwy (YwyId, YwyName, YwyMobile) values (1,'张三','13600000001'),(2,'李四',NULL)");
}

// The name cells of any of the three import forms, top to bottom. The form is recognised by the
// column key its grid has: ColIndex is negative for a key that is absent, and the salesman column
// is the last resort.
QStringList names(const SmsImportForm& f)
{
    QStringList out;
    const int c = f.grdView->ColIndex(QStringLiteral("GysOrLxrName")) >= 0 ? f.grdView->ColIndex(QStringLiteral("GysOrLxrName"))
                  : f.grdView->ColIndex(QStringLiteral("KhOrLxrName")) >= 0 ? f.grdView->ColIndex(QStringLiteral("KhOrLxrName"))
                                                                            : f.grdView->ColIndex(QStringLiteral("YwyName"));
    for (int r = f.grdView->FixedRows(); r < f.grdView->Rows(); ++r) out << f.grdView->TextMatrix(r, c);
    return out;
}

QList<int> levels(const SmsImportForm& f)
{
    QList<int> out;
    for (int r = f.grdView->FixedRows(); r < f.grdView->Rows(); ++r) out << f.grdView->RowOutlineLevel(r);
    return out;
}

// Selects the node as well as loading it, because a later click on one of the check boxes acts on
// the selected node. It needs a form with a tree; the salesman form has none.
void click(SmsImportForm& f, const QString& key)
{
    TreeNode* n = f.tvwSyb->Nodes().Item(key);
    f.tvwSyb->SetSelectedItem(n);
    f.LoadNode(n);
}

// Makes exactly these grid rows selected, dropping any earlier selection. Rows count from 1, as
// row 0 is the heading; the order of the arguments carries no meaning.
void select(SmsImportForm& f, std::initializer_list<int> rows)
{
    for (int r = f.grdView->FixedRows(); r < f.grdView->Rows(); ++r) f.grdView->SetIsSelected(r, false);
    for (int r : rows) f.grdView->SetIsSelected(r, true);
}

QStringList sent(const frmtol_TC35SendSM& s, const char* key)
{
    QStringList out;
    const int c = s.grdMobile->ColIndex(QLatin1String(key));
    for (int r = s.grdMobile->FixedRows(); r < s.grdMobile->Rows(); ++r) out << s.grdMobile->TextMatrix(r, c);
    return out;
}
} // namespace

// Each test creates its own program folder and rows, so none relies on what another has left
// behind.
class TestSmsImport : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every data row too, so a check for no message boxes speaks of the
    // current engine's run alone.
    void init() { MsgBoxResponder::Clear(); }

    // The salesmen come by number (case ignored, then by character code, whatever the
    // server's locale), then by id, on both engines: saved in another order.
    void salesmenInStableOrder_data() { testsupport::AddEngineRows(); }
    void salesmenInStableOrder()
    {
        // Declared first and so destroyed last: the form below is gone before the folder its
        // configuration store lives in.
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        testsupport::CreateCfgStore();
        const QStringList& codes = listorder::SavedCodes();
        // The code also serves as the name, which lets names() be compared with a list of codes.
        // Ids follow the saved order: the code at index 2 gets id 3.
        for (int i = 0; i < codes.size(); ++i)
            Exec("insert into TYwy (YwyId, YwyNum, YwyName, YwyMobile) values (?,?,?,'1')", {1 + i, codes[i], codes[i]});
        frmtol_TC35SendSM_ImportYwy ywy;
        QCOMPARE(names(ywy), listorder::ListedCodes());
        // Ids 3 and 5 are the third and fifth saved codes. They share one place in the order by
        // number, so the lower id has to come first.
        const int tie = int(listorder::ListedCodes().indexOf(QStringLiteral("R-9")));
        QCOMPARE(listorder::Column(*ywy.grdView, "YwyId").mid(tie, 2), (QStringList{"3", "5"}));
    }

    void supplierTree_data() { testsupport::AddEngineRows(); }
    void supplierTree()
    {
        testsupport::ProgramFolder pf;
        fixture(testsupport::CurrentEngine());
        frmtol_TC35SendSM_ImportGys f;
        QCOMPARE(f.windowTitle(), QStringLiteral("导入供应商手机"));
        QVERIFY(f.chkLoadQtlxr->isChecked() && !f.chkLoadSubKind->isChecked());
        QCOMPARE(f.chkLoadSubKind->objectName(), QStringLiteral("chkLoadSubKindGys"));
        // A node's key is the category id followed by K; the root takes 0, the parent id of the
        // top category.
        QCOMPARE(f.tvwSyb->Nodes().Item("0K")->Text(), QStringLiteral("供应商分类"));
        QCOMPARE(f.tvwSyb->Nodes().Item("4K")->Text(), QStringLiteral("011001 浦东"));
        // Only the heading row: nothing is listed until a node is loaded.
        QCOMPARE(f.grdView->Rows(), 1);
        f.chkLoadQtlxr->setChecked(false);

        // Without sub-categories: the root lists nothing, a category only its own.
        click(f, "0K");
        // No supplier is filed under id 0, so the root has none of its own.
        QVERIFY(names(f).isEmpty());
        click(f, "2K");
        QCOMPARE(names(f), (QStringList{"上海一号", "上海二号"}));
        // With them: 0110 and 011001, not 01100 whose code merely begins so.
        f.chkLoadSubKind->click();
        // The click on the box reloaded the selected node by itself. 0110-002 precedes 011001-001
        // because "-" sorts before "0".
        QCOMPARE(names(f), (QStringList{"上海一号", "上海二号", "浦东一号"}));
        click(f, "0K");
        QCOMPARE(names(f), (QStringList{"华东总店", "上海一号", "上海二号", "杭州一号", "浦东一号"}));
        click(f, "1K");
        QCOMPARE(names(f).size(), 5);
        // The node already shown: the list is left as it is.
        f.grdView->SetTextMatrix(1, 1, QStringLiteral("marked"));
        // A reload would have put 华东总店 back over the marker.
        click(f, "1k");
        QCOMPARE(names(f).first(), QStringLiteral("marked"));

        // Contacts beneath their master as a two-level outline.
        click(f, "2K");
        f.chkLoadQtlxr->click();
        // The sub-category box is still on from above, hence 浦东一号. A contact's name is shown as
        // its master's in brackets, a dot, then its own.
        QCOMPARE(names(f), (QStringList{"上海一号", "[上海一号].王五", "[上海一号].赵六", "上海二号", "浦东一号"}));
        QCOMPARE(levels(f), (QList<int>{0, 1, 1, 0, 0}));
        const int mobile = f.grdView->ColIndex("GysOrLxrMobile"), table = f.grdView->ColIndex("MobileFromTable");
        QCOMPARE(f.grdView->TextMatrix(2, mobile), QStringLiteral("13800000031"));
        QCOMPARE(f.grdView->TextMatrix(2, table), QStringLiteral("TGyslxr"));
        // The id is that of the contact, not of its master 12. It identifies a source only
        // together with the table name, since ids of different tables may coincide.
        QCOMPARE(f.grdView->TextMatrix(2, f.grdView->ColIndex("GysOrLxrId")), QStringLiteral("31"));
        QVERIFY(f.grdView->HasOutlineChildren(1) && !f.grdView->HasOutlineChildren(4));
        f.grdView->SetIsCollapsed(1, true);
        // isRowHidden counts without the heading row, so it is one less than the grid row: 1 and 2
        // are the two contacts in grid rows 2 and 3, and 3 is 上海二号 in grid row 4.
        QVERIFY(f.grdView->isRowHidden(1) && f.grdView->isRowHidden(2) && !f.grdView->isRowHidden(3));
        f.grdView->SetIsCollapsed(1, false);
        QVERIFY(!f.grdView->isRowHidden(1));
        // A box clicked with no node selected changes nothing.
        f.tvwSyb->SetSelectedItem(nullptr);
        f.chkLoadSubKind->click();
        // The list stays, but the box itself is now off. That is why 浦东一号 is missing from the next
        // list.
        QCOMPARE(names(f).size(), 5);
        // With the contacts box cleared: the masters alone.
        TreeNode* shown = f.tvwSyb->Nodes().Item("2K");
        f.tvwSyb->SetSelectedItem(shown);
        f.chkLoadQtlxr->click();
        QCOMPARE(names(f), (QStringList{"上海一号", "上海二号"}));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    void pushes_data() { testsupport::AddEngineRows(); }
    void pushes()
    {
        testsupport::ProgramFolder pf;
        fixture(testsupport::CurrentEngine());
        frmtol_TC35SendSM sender;
        // The sender opens the import form through its tool; the form is driven while shown.
        int shown = 0;
        // The runner stands in for the modal loop: it is called with the dialog at the point where
        // the program would wait for the user, and the opening call returns once it is done.
        SetModalRunner([&](QDialog& dlg) {
            auto* f = dynamic_cast<SmsImportForm*>(&dlg);
            if (!f) return 0;
            ++shown;
            // Contacts are on and sub-categories off by default, so the rows are 1 上海一号, 2 王五, 3
            // 赵六 and 4 上海二号; with the heading that makes 5.
            click(*f, "2K");
            select(*f, {1, 2});  // the supplier and one of its contacts
            f->btnOk->click();
            f->btnOk->click();   // the same again: nothing more
            // Row 2 is already in the sender's list and is dropped by its table and id, so this
            // push adds only 上海二号. Return in the grid pushes just as the button does.
            select(*f, {4, 2});
            QTest::keyClick(f->grdView, Qt::Key_Return);
            const int rows = f->grdView->Rows();
            if (f->isVisible() || rows != 5) return 0;  // the form stays open with its list
            QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
            QDir().mkpath(dir);
            f->resize(640, 360);
            f->show();
            QCoreApplication::processEvents();
            f->grab().toImage().save(dir + QStringLiteral("frmtol_TC35SendSM_ImportGys.png"));
            f->btnCancel->click();
            return 0;
        });
        sender.ExecPopTool(QStringLiteral("tolAddMobileByImportGys"));
        // The runner holds a reference to the local counter, so it must be removed before this
        // function ends.
        SetModalRunner({});
        QCOMPARE(shown, 1);
        QCOMPARE(sent(sender, "MobileOwner"), (QStringList{"上海一号", "[上海一号].王五", "上海二号"}));
        QCOMPARE(sent(sender, "MobileFromTable"), (QStringList{"TGys", "TGyslxr", "TGys"}));
        QCOMPARE(sent(sender, "MobileFromTableId"), (QStringList{"12", "31", "15"}));
        QCOMPARE(sent(sender, "MobileFrom"), (QStringList{"供应商", "供应商.其他联系人", "供应商"}));
        QCOMPARE(sent(sender, "MobileNum"), (QStringList{"13900000012", "13800000031", "13900000015"}));

        // Customers and their contacts; salesmen, also those without a number.
        frmtol_TC35SendSM_ImportKh kh;
        // Built here and not opened by the sender's tool, so the form has to be told which list to
        // push into.
        kh.SetTarget(&sender);
        QCOMPARE(kh.windowTitle(), QStringLiteral("导入客户手机"));
        QCOMPARE(kh.chkLoadSubKind->objectName(), QStringLiteral("chkLoadSubKindKh"));
        click(kh, "1K");
        QCOMPARE(names(kh), (QStringList{"甲商行", "[甲商行].孙八"}));
        select(kh, {1, 2});
        emit kh.grdView->DblClick();
        frmtol_TC35SendSM_ImportYwy ywy;
        ywy.SetTarget(&sender);
        QCOMPARE(ywy.windowTitle(), QStringLiteral("导入业务员手机"));
        QVERIFY(!ywy.tvwSyb && !ywy.chkLoadQtlxr);
        QCOMPARE(names(ywy), (QStringList{"张三", "李四"}));
        select(ywy, {2, 1});
        ywy.btnOk->click();
        // The first three rows came from the suppliers; 3 and 4 are the customer and its contact,
        // 5 and 6 the salesmen.
        QCOMPARE(sent(sender, "MobileFrom").mid(3), (QStringList{"客户", "客户.其他联系人", "业务员", "业务员"}));
        QCOMPARE(sent(sender, "MobileOwner").mid(5), (QStringList{"张三", "李四"}));  // top to bottom
        // 李四 has a NULL number, which arrives as empty text; the row is still added so that a
        // number can be typed in.
        QCOMPARE(sent(sender, "MobileNum").last(), QString());
    }

    // "发送短信" of the main window opens the sender modally, whose "添加" reaches the
    // import forms; the idle lock waits while a run goes on.
    void reachableAndIdleLock_data() { testsupport::AddEngineRows(); }
    void reachableAndIdleLock()
    {
        testsupport::ProgramFolder pf;
        fixture(testsupport::CurrentEngine());
        QVERIFY(RefreshTFunction());
        ForgetCachedRights();
        PtyPair pty;
        QVERIFY(pty.Open());
        FakeModem modem(pty.master);
        // Saved before the sender is built, because its constructor fills the port and centre
        // fields from these values, and a run is refused while either is empty.
        SaveCfgParaValue(QStringLiteral("SmComPortDevice"), pty.slavePath);
        SaveCfgParaValue(QStringLiteral("SmCenterNo"), QStringLiteral("13800000000"));
        auto frame = std::make_unique<frmxt_MDI>();
        frame->show();
        QStringList seen;
        // Starts as true so that the test fails if no message arrives and the handler below never
        // runs.
        bool lockDuringRun = true;
        // This runner is re-entered: the sender's tool opens the import form while the sender's
        // own call is still active, so seen lists the dialogs in the order they open.
        SetModalRunner([&](QDialog& d) {
            seen << d.objectName();
            if (auto* s = qobject_cast<frmtol_TC35SendSM*>(&d)) {
                s->ExecPopTool(QStringLiteral("tolAddMobileByImportYwy"));
                s->txtMsg->SetText(QStringLiteral("开会"));
                connect(&modem, &FakeModem::MessageReceived, s, [&] {
                    // The lock is a modal dialog too and would pass through the runner, which adds
                    // its name to seen. An unchanged size therefore means that no lock came.
                    const qsizetype before = seen.size();
                    frame->IdleTimer1_OnIdle();
                    lockDuringRun = seen.size() != before;
                });
                // The click returns only when the run is over, so the close that follows is
                // accepted; during a run it would be refused.
                s->btnSend->click();
                s->close();
            } else if (auto* y = dynamic_cast<SmsImportForm*>(&d)) {
                // Row 1 is 张三, who has a number; 李四 has none.
                select(*y, {1});
                y->btnOk->click();
                y->btnCancel->click();
            } else {
                // Reached by the idle lock, which is dismissed so that the call that opened it can
                // return.
                d.reject();
            }
            return d.result();
        });
        ExecToolByName(QStringLiteral("tolQtgnCrmSendSm"));
        QCOMPARE(seen, (QStringList{"frmtol_TC35SendSM", "frmtol_TC35SendSM_ImportYwy"}));
        QVERIFY(MsgBoxResponder::Records().empty());
        QCOMPARE(modem.MessagesReceived(), 1);
        QVERIFY(!lockDuringRun);
        // With no run the lock comes.
        frame->IdleTimer1_OnIdle();
        QCOMPARE(seen.last(), QStringLiteral("frmsys_Login_Idle"));
        // Removed only now, as the lock above still needed the runner to dismiss it.
        SetModalRunner({});
        // The normal close emptied the queue.
        RecordsetPtr rs = GetRecordSetFromCfgDB(QStringLiteral("select count(*) from TMobileWillSendSm"));
        QCOMPARE(rs->Fields(0).Value().toInt(), 0);
        frame->MdiArea()->closeAllSubWindows();
        frame.reset();
    }
};

TVRN_TEST_MAIN(TestSmsImport)
#include "tst_smsimport.moc"
