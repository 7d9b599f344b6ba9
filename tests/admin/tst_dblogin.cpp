// The database-list login: list order, selection, menu enabling, the list actions
// guarded by the Admin password, and the workstation-number lists.
#include "../start/startfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "admin/dblistactions.h"
#include "admin/loginchecks.h"
#include "platform/commondialog.h"
#include "platform/modal.h"
#include "admin/frmsys_LoginB.h"
#include "admin/frmsys_Settings.h"
#include "start/startup.h"
#include "testsupport.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

using namespace startfx;

namespace {
// The folder comes first so that it outlives the start object. The constructor writes no entry, so
// a test's list holds the default entry 0 and whatever the test adds.
struct Prepared {
    testsupport::ProgramFolder pf;
    ProgramStart start;
    Prepared()
    {
        MakeFolder(pf.Path(), 1);
        start.PrepareSettings();
    }
    // A local entry with its own copy of the template.
    QString AddLocal(long n, const QString& name)
    {
        const QString file = pf.Path() + QStringLiteral("Data/db%1.mdb").arg(n);
        QFile::copy(pstrDataTmpMdbFilePath, file);
        // The underscore closes the number, so the keys of entry 1 (Db1_) are no prefix of those
        // of entry 10 (Db10_). listActionsAskForAdmin relies on this when it removes entry 1
        // beside entry 10.
        const QString k = QStringLiteral("Db%1_").arg(n);
        // DbId is stored once per entry under the same name, so it is saved by name and value
        // together; the prefixed keys below have one value each.
        SaveCfgParaWithTheValue(QStringLiteral("DbId"), QString::number(n));
        SaveCfgParaValue(k + QStringLiteral("DbType"), QStringLiteral("0"));
        SaveCfgParaValue(k + QStringLiteral("DbKey"), name);
        SaveCfgParaValue(k + QStringLiteral("DbFilePath"), file);
        SaveCfgParaValue(k + QStringLiteral("DbBackupPath"), pf.Path() + QStringLiteral("Backup/"));
        return file;
    }
    // A network entry has no file, only the details needed to connect. They are used for the list
    // and the menu; the tests that add such an entry do not log in on it.
    void AddNet(long n, const QString& name)
    {
        const QString k = QStringLiteral("Db%1_").arg(n);
        SaveCfgParaWithTheValue(QStringLiteral("DbId"), QString::number(n));
        SaveCfgParaValue(k + QStringLiteral("DbType"), QStringLiteral("1"));
        SaveCfgParaValue(k + QStringLiteral("DbKey"), name);
        SaveCfgParaValue(k + QStringLiteral("Server"), QStringLiteral("db.local"));
        SaveCfgParaValue(k + QStringLiteral("SqlDbName"), QStringLiteral("shop"));
        SaveCfgParaValue(k + QStringLiteral("SqlLoginMode"), QStringLiteral("1"));
    }
};

// Returns the ids in the order of the rows, with the column found by its key and not by its
// position.
QStringList ids(frmsys_LoginB& b)
{
    QStringList l;
    for (int r = 0; r < b.grdView()->rowCount(); ++r) l << b.grdView()->item(r, b.ColIndex(QStringLiteral("DbId")))->text();
    return l;
}

// Making the cell current is what selects an entry, as CurrentDbId and the menu follow the current
// row. An id that is not in the list leaves the selection where it was.
void selectId(frmsys_LoginB& b, const QString& id)
{
    for (int r = 0; r < b.grdView()->rowCount(); ++r)
        if (b.grdView()->item(r, b.ColIndex(QStringLiteral("DbId")))->text() == id) b.grdView()->setCurrentCell(r, 1);
}

// Shows the state as last worked out, so after a change of row PreparePopMenu or the opening of
// the menu has to come first. The name has to be that of an existing action, as the pointer found
// is used at once.
bool enabled(frmsys_LoginB& b, const char* tool) { return b.popDbList()->findChild<QAction*>(QString::fromLatin1(tool))->isEnabled(); }

} // namespace

class TestDbLogin : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testsupport::SqliteOnly("the database list's local entries are SQLite files: login, backup, restore and "
                                "clean-up act on the file");
    }
    // Both responders are shared by the whole process, so each test starts with no box records and
    // with the file dialog answered by the test.
    void init()
    {
        MsgBoxResponder::Clear();
        CommonDialog::Activate();
    }

    // The read-only routines of the list work on a file a writer left inside a commit:
    // they see the committed data, as the next writer would.
    void readAfterCrashInsideCommit_data()
    {
        QTest::addColumn<QString>("routine");
        // The same text names the row and tells the test body which routine to run.
        for (const char* r : {"admin password", "backup", "version"}) QTest::newRow(r) << QString::fromLatin1(r);
    }
    void readAfterCrashInsideCommit()
    {
        QFETCH(QString, routine);
        Prepared p;
        const QString file = p.AddLocal(1, QStringLiteral("甲"));
        // The child process dies while its commit is under way, so the file may hold half of a
        // transaction and the journal beside it holds the way back. The value returned is the sum
        // of TBig.N as last committed, which the end of the test compares.
        const qint64 committed = CrashInsideCommit(file);
        QVERIFY(committed > 0);
        // Checked before the program touches the file, because the first connection able to write
        // rolls the journal back and removes it. SQLite cannot do this through a connection that
        // may only read, and that is the case the three routines have to manage.
        QVERIFY2(QFileInfo(file + QStringLiteral("-journal")).size() > 0, "the child left no journal to roll back");
        MsgBoxResponder::Clear();
        QString backupFile;
        if (routine == QStringLiteral("admin password")) {
            QVERIFY(CheckAdminPwdOnFile(file, AdminPwd()));
            // The wrong password has to be refused as well, or a routine that answered yes without
            // reading the file would pass.
            QVERIFY(!CheckAdminPwdOnFile(file, AdminPwd() + QStringLiteral("x")));
        } else if (routine == QStringLiteral("backup")) {
            backupFile = p.pf.Path() + QStringLiteral("copy.QMB");
            CopySqliteDatabase(file, backupFile);
        } else {
            QString err;
            QCOMPARE(GetMdbVer(file, err), long(TVRN_VERSION_MAJOR));
            QVERIFY2(err.isEmpty(), qPrintable(err));
        }
        QVERIFY(MsgBoxResponder::Records().empty());
        // The backup name is empty for the other two routines and is skipped; for the backup
        // routine both the source and its copy must be sound.
        for (const QString& f : {file, backupFile}) {
            if (f.isEmpty()) continue;
            Connection c;
            OpenFile(c, f);
            QCOMPARE(c.OpenRecordset(QStringLiteral("PRAGMA integrity_check"))->Fields(0).Str(), QStringLiteral("ok"));
            // integrity_check judges only the structure of the file. The sum shows that the
            // content too is that of the last commit.
            QCOMPARE(qint64(c.OpenRecordset(QStringLiteral("select sum(N) from TBig"))->Fields(0).Value().toLongLong()), committed);
        }
    }

    // The list's columns as the window is designed: key, header, width in twips and
    // whether hidden, in this order (a row of the table slipped shows another header
    // or width to the clerk and nothing else says so).
    void listColumnsAsDesigned()
    {
        Prepared p;
        frmsys_LoginB b;
        // The order of the rows is part of the check, since row i is compared with column i. The
        // column count is compared first, so a column added to the window without a row here
        // fails.
        const struct {
            const char* key;
            const char* header;
            int twips;
            bool hidden;
        } designed[] = {{"", "", 270, false},
                        {"DbKey", "数据库名称", 1215, false},
                        {"DbTypeCaption", "数据库类型", 1125, false},
                        {"DbNote", "数据库说明", 1905, false},
                        {"DbDetail", "详细参数", 2985, false},
                        {"DbType", "", 960, true},
                        {"DbId", "", 705, true}};
        QTableWidget* g = b.grdView();
        QCOMPARE(g->columnCount(), int(std::size(designed)));
        for (int i = 0; i < g->columnCount(); ++i) {
            const QTableWidgetItem* h = g->horizontalHeaderItem(i);
            QVERIFY(h);
            // The column's key is kept in the header item as user data, apart from the visible
            // text, which is empty for three of the columns.
            QCOMPARE(h->data(Qt::UserRole).toString(), QString::fromLatin1(designed[i].key));
            QCOMPARE(h->text(), QString::fromUtf8(designed[i].header));
            QCOMPARE(g->isColumnHidden(i), designed[i].hidden);
            // A twip is 1/1440 inch, so at 96 dots per inch 15 twips make a pixel: 1215 gives 81
            // and 2985 gives 199. All the widths listed divide by 15 without a remainder.
            if (!designed[i].hidden) QCOMPARE(g->columnWidth(i), designed[i].twips / 15);  // a hidden column has none
        }
        QCOMPARE(g->toolTip(), QStringLiteral("右键菜单功能更丰富"));
    }

    void listOrderAndSelection()
    {
        Prepared p;
        p.AddLocal(1, QStringLiteral("一店"));
        p.AddLocal(2, QStringLiteral("二店"));
        p.AddNet(10, QStringLiteral("总部"));
        // Set before the window is built, which takes its first selection from this global.
        plngCurrentDbId = 2;
        {
            frmsys_LoginB b;
            // The ids are sorted as text, so 10 stands before 2. Entry 0 is the default one, which
            // no test adds.
            QCOMPARE(ids(b), (QStringList{"0", "1", "10", "2"}));
            QCOMPARE(b.CurrentDbId(), 2L);
            selectId(b, QStringLiteral("10"));
            // Row 2 is entry 10 in the order just checked. The detail column is put together from
            // the three keys AddNet stores, with login mode 1 written out in words.
            QCOMPARE(b.grdView()->item(2, b.ColIndex(QStringLiteral("DbDetail")))->text(),
                     QStringLiteral("服务器：“db.local”；\n数据库名：“shop”；\n验证方式：“SQL Server 和 Windows 混合身份验证”"));
        }
        // No entry has the number 7, so the window has to fall back to entry 0 and not open
        // without a selection.
        plngCurrentDbId = 7;  // a removed entry
        frmsys_LoginB b;
        QCOMPARE(b.CurrentDbId(), 0L);
    }

    void popMenuEnabling()
    {
        Prepared p;
        p.AddLocal(1, QStringLiteral("一店"));
        p.AddNet(2, QStringLiteral("总部"));
        frmsys_LoginB b;
        // The menu does not follow the selection by itself here; it is worked out anew for the
        // current row after each change.
        b.PreparePopMenu();  // default entry
        QVERIFY(!enabled(b, "mnuDbListRemoveDbFromList"));
        QVERIFY(!enabled(b, "mnuDbListDeleteLocalDb"));
        // The default entry has a file to back up, restore and clean, yet it can be neither
        // removed nor deleted. The action names are looked up letter by letter, so their odd
        // spellings have to stay as they are in the program.
        QVERIFY(enabled(b, "mnuDbListBackupLocalDb") && enabled(b, "mnuDbListRestorLocalDb") && enabled(b, "mnuDbLisCleanupLocalDb"));
        selectId(b, QStringLiteral("1"));
        b.PreparePopMenu();
        QVERIFY(enabled(b, "mnuDbListRemoveDbFromList") && enabled(b, "mnuDbListDeleteLocalDb"));
        selectId(b, QStringLiteral("2"));
        b.PreparePopMenu();
        QVERIFY(enabled(b, "mnuDbListRemoveDbFromList"));
        // A network entry has no local file, so everything that works on one is off and only the
        // removal from the list remains.
        QVERIFY(!enabled(b, "mnuDbListBackupLocalDb") && !enabled(b, "mnuDbListRestorLocalDb") && !enabled(b, "mnuDbLisCleanupLocalDb"));
        QVERIFY(!enabled(b, "mnuDbListDeleteLocalDb"));
    }

    // The list's menu by keyboard, as a clerk without a mouse reaches it: Shift+Tab from
    // 用户名 onto the list, Down to the network entry, then Shift+F10 or the menu key
    // opens the menu at that row with the entries a right-click there gives; the arrows
    // reach 附加网络版数据库, and Escape closes the menu with the list still focused.
    void popMenuByKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    }
    void popMenuByKeys()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        Prepared p;
        p.AddLocal(1, QStringLiteral("一店"));
        p.AddNet(2, QStringLiteral("总部"));
        // Starts on the default row, so that two presses of Down lead over entry 1 to entry 2, the
        // network entry.
        plngCurrentDbId = 0;
        frmsys_LoginB b;
        b.show();
        QApplication::setActiveWindow(&b);
        // The focus widget is null while no window of the program is active, and the key presses
        // below are sent to it, so the test waits for the activation first.
        QVERIFY(QTest::qWaitForWindowActive(&b));
        QTableWidget* g = b.grdView();
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtNum"));
        // Qt reports Shift+Tab as a key of its own, Backtab, with the Shift modifier still set.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g));
        QTest::keyClick(g, Qt::Key_Down);
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(b.CurrentDbId(), 2L);
        // The menu has to open without waiting for a choice: a menu run in its own event loop
        // would keep this call from returning, and the checks below look at the menu while it is
        // open.
        QTest::keyClick(g, Qt::Key(key), Qt::KeyboardModifiers(mods));
        QMenu* menu = b.popDbList();
        QCOMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(menu));
        // At the row, not at the mouse pointer.
        const QRect row = g->visualRect(g->currentIndex());
        // The row's rectangle is given in the coordinates of the viewport and the menu's in those
        // of the screen, so the row is mapped before the two are compared. Only the menu's top
        // left corner has to lie within the row.
        QVERIFY2(QRect(g->viewport()->mapToGlobal(row.topLeft()), row.size()).contains(menu->geometry().topLeft()),
                 qPrintable(QStringLiteral("menu at %1,%2").arg(menu->geometry().x()).arg(menu->geometry().y())));
        QVERIFY(enabled(b, "mnuDbListRemoveDbFromList") && enabled(b, "mnuDbListAttachNetDb"));
        QVERIFY(!enabled(b, "mnuDbListBackupLocalDb"));
        bool reached = false;
        // The presses are limited, so an entry the arrows cannot reach ends in a failed check and
        // not in an endless loop.
        for (int press = 0; press < 12 && !reached; ++press) {
            QTest::keyClick(menu, Qt::Key_Down);
            reached = menu->activeAction() && menu->activeAction()->objectName() == QLatin1String("mnuDbListAttachNetDb");
        }
        QVERIFY(reached);
        QTest::keyClick(menu, Qt::Key_Escape);
        QVERIFY(!menu->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // The menu opened by Shift+F10 is worked by letters: each entry's own letter runs
    // that entry and no other (a letter two entries shared would only move between
    // them).  The entry's work is left at once: its dialog rejected, the Admin
    // password's box cancelled.
    void popMenuItemsByLetter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("tool");
        // Each letter appears once in this table. An entry whose letter changes in the menu needs
        // its pair changed here too.
        const std::pair<Qt::Key, const char*> items[] = {
            {Qt::Key_N, "mnuDbListNewLocalDb"},    {Qt::Key_A, "mnuDbListAttachLocalDb"}, {Qt::Key_B, "mnuDbListBackupLocalDb"},
            {Qt::Key_R, "mnuDbListRestorLocalDb"}, {Qt::Key_C, "mnuDbLisCleanupLocalDb"}, {Qt::Key_D, "mnuDbListDeleteLocalDb"},
            {Qt::Key_W, "mnuDbListAttachNetDb"},   {Qt::Key_E, "mnuDbListEdit"},          {Qt::Key_L, "mnuDbListRemoveDbFromList"}};
        for (const auto& [k, tool] : items) QTest::newRow(tool) << int(k) << QString::fromLatin1(tool);
    }
    void popMenuItemsByLetter()
    {
        QFETCH(int, key);
        QFETCH(QString, tool);
        Prepared p;
        p.AddLocal(1, QStringLiteral("一店"));
        frmsys_LoginB b;
        b.show();
        QApplication::setActiveWindow(&b);
        QVERIFY(QTest::qWaitForWindowActive(&b));
        // Every dialog an entry opens is rejected at once, and the password box gets a cancelled
        // input. Both are set before the key press, because the entry's work runs within it.
        SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
        MsgBoxResponder::PushInput(QString(), true);
        QTableWidget* g = b.grdView();
        g->setFocus();
        // On a local entry other than the default the whole menu is enabled, which the loop below
        // confirms. A disabled entry would not react to its letter.
        selectId(b, QStringLiteral("1"));
        QTest::keyClick(g, Qt::Key_F10, Qt::ShiftModifier);
        QMenu* menu = b.popDbList();
        QCOMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(menu));
        for (QAction* a : menu->actions()) QVERIFY2(a->isSeparator() || a->isEnabled(), qPrintable(a->objectName()));
        // Counts what the menu really triggers. A letter shared by two entries would only move the
        // highlight and leave the count at 0.
        QSignalSpy ran(menu, &QMenu::triggered);
        QTest::keyClick(menu, Qt::Key(key));
        // Taken away before the first comparison, because a failed one returns from the test and
        // would leave the runner in place for the tests after it.
        SetModalRunner({});
        QCOMPARE(ran.count(), 1);
        QCOMPARE(ran.at(0).at(0).value<QAction*>()->objectName(), tool);
        QVERIFY(!menu->isVisible());
        // Deleting and removing were among the entries run; with the password cancelled and the
        // dialogs rejected the list must still be the same.
        QCOMPARE(ids(b), (QStringList{"0", "1"}));
    }

    // Restoring, clearing and removing are guarded by the Admin password, as in the
    // settings window; a wrong password changes nothing.
    void listActionsAskForAdmin()
    {
        Prepared p;
        const QString file1 = p.AddLocal(1, QStringLiteral("一店"));
        // Number 10 is chosen because it begins with the digit of entry 1: a removal that matched
        // keys too loosely would take Db10_ along with Db1_.
        p.AddLocal(10, QStringLiteral("十店"));
        // The extra row makes the file differ from the template, so the byte comparison after the
        // clean-up means something.
        ExecOnFile(file1, {QStringLiteral("insert into TCk (CkId, CkName) values (1, '主仓')")});
        frmsys_LoginB b;
        selectId(b, QStringLiteral("1"));

        MsgBoxResponder::PushInput(QStringLiteral("bad"));
        b.ExecPopTool(QStringLiteral("mnuDbLisCleanupLocalDb"));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("只有超级管理员“Admin”才允许执行该操作，请在先输入“Admin密码”，然后重试。"));
        // The first box recorded was the one asking for the password, so nothing came before it.
        QVERIFY(MsgBoxResponder::Records()[0].input);
        MsgBoxResponder::PushInput(QStringLiteral("bad"));
        b.ExecPopTool(QStringLiteral("MNUDBLISTREMOVEDBFROMLIST"));
        QCOMPARE(ids(b), (QStringList{"0", "1", "10"}));
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db1_DbKey")), QStringLiteral("一店"));

        // The right password: clean-up replaces the file by the template.
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushInput(AdminPwd());
        // The clean-up asks for the password and then for a confirmation, so it needs both. The
        // removal further down gets the password alone.
        MsgBoxResponder::PushAnswer(vb::vbYes);
        b.ExecPopTool(QStringLiteral("mnuDbLisCleanupLocalDb"));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("程序已经成功执行“清空”操作，当前数据库中的数据已经全部被清除。"));
        QCOMPARE(FileBytes(file1), FileBytes(pstrDataTmpMdbFilePath));

        // Removal of entry 1 leaves entry 10 and its keys alone.
        MsgBoxResponder::PushInput(AdminPwd());
        b.ExecPopTool(QStringLiteral("mnuDbListRemoveDbFromList"));
        QCOMPARE(ids(b), (QStringList{"0", "10"}));
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db1_DbKey")), QString());
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db10_DbKey")), QStringLiteral("十店"));
        // Removing an entry takes it out of the list only; the database file stays on the disk.
        QVERIFY(QFileInfo(file1).isFile());
        // A new window reads the list from the configuration again, so this shows that the removal
        // was stored and not just taken out of the grid.
        frmsys_LoginB reopened;
        QCOMPARE(ids(reopened), (QStringList{"0", "10"}));
    }

    // A removal that fails part way changes nothing: the entry stays with all its keys.
    void failedRemovalKeepsTheEntryWhole()
    {
        Prepared p;
        p.AddLocal(1, QStringLiteral("一店"));
        // The trigger refuses one key of the entry and lets the rest go, so rows may already have
        // been deleted when the refusal comes. Only a removal done in one transaction can bring
        // them back.
        QVERIFY(ExecSql4CfgDB(QStringLiteral("create trigger KeepKeys before delete on tblPara when "
                                             "old.ParaName='Db1_DbKey' begin select raise(abort, 'refused'); end")));
        const int rows = int(GetRecordSetFromCfgDB(QStringLiteral("select * from tblPara"))->RecordCount());
        MsgBoxResponder::Clear();
        QVERIFY(!RemoveDbFromList(1));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        // The total covers the keys not looked at one by one; the two checks below pick out the
        // entry's number and the refused key.
        QCOMPARE(int(GetRecordSetFromCfgDB(QStringLiteral("select * from tblPara"))->RecordCount()), rows);
        QVERIFY(ParaWithTheValueIsInCfgDb(QStringLiteral("DbId"), QStringLiteral("1")));
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db1_DbKey")), QStringLiteral("一店"));
    }

    void restoreFromBackup()
    {
        Prepared p;
        const QString file1 = p.AddLocal(1, QStringLiteral("一店"));
        const QString backupDir = p.pf.Path() + QStringLiteral("elsewhere/");
        QDir().mkpath(backupDir);
        const QString backup = backupDir + QStringLiteral("db1(20240101000000).QMB%1").arg(TVRN_VERSION_MAJOR);
        QFile::copy(file1, backup);
        // Inserted after the copy was made, so the backup differs from the live file and the later
        // comparison of bytes proves a replacement.
        ExecOnFile(backup, {QStringLiteral("insert into TCk (CkId, CkName) values (1, '主仓')")});
        // The ending carries the current version and only the number inside TVer is wrong, so the
        // refusal has to come from what the file says and not from its name.
        const QString wrongVersion = backupDir + QStringLiteral("old.QMB%1").arg(TVRN_VERSION_MAJOR);
        QFile::copy(file1, wrongVersion);
        ExecOnFile(wrongVersion, {QStringLiteral("update TVer set VerMajor='0'")});
        frmsys_LoginB b;
        selectId(b, QStringLiteral("1"));

        CommonDialog::PushAnswer(wrongVersion);
        MsgBoxResponder::PushInput(AdminPwd());
        b.ExecPopTool(QStringLiteral("mnuDbListRestorLocalDb"));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("文件“") + wrongVersion + QStringLiteral("”不是当前版本适用的数据文件，请检查。"));

        // Read after the refused attempt: the dialog started in the entry's stored Backup/ folder
        // with a prompt in place of the file name.
        QCOMPARE(CommonDialog::LastInitialFileName(),
                 p.pf.Path() + QStringLiteral("Backup/请选择一个用于恢复的备份文件.QMB%1").arg(TVRN_VERSION_MAJOR));
        CommonDialog::PushAnswer(backup);
        MsgBoxResponder::PushInput(AdminPwd());
        MsgBoxResponder::PushAnswer(vb::vbYes);
        b.ExecPopTool(QStringLiteral("mnuDbListRestorLocalDb"));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("恢复操作成功，当前数据库已经为“") + backup + QStringLiteral("”文件中的数据所代替。"));
        QCOMPARE(FileBytes(file1), FileBytes(backup));
        // A finished restore remembers the folder the backup came from, so the next dialog will
        // start there.
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db1_DbBackupPath")), backupDir);
    }

    void loginOnChosenEntry()
    {
        Prepared p;
        const QString file1 = p.AddLocal(1, QStringLiteral("一店"));
        // Only the file of entry 1 gets this operator name, so the name after the login tells
        // which database it was read from.
        ExecOnFile(file1, {QStringLiteral("update TCzy set CzyName='一店管理员'")});
        frmsys_LoginB b;
        // The first try is on another entry and with a wrong password. The name typed here stays
        // in the window, so the second try needs only the password.
        selectId(b, QStringLiteral("0"));
        Type(b, "txtNum", QStringLiteral("Admin"));
        Type(b, "txtPwd", QStringLiteral("x"));
        Click(b, "btnOk");
        QVERIFY(!b.mblnLoginSucceed);
        selectId(b, QStringLiteral("1"));
        Type(b, "txtPwd", AdminPwd());
        Click(b, "btnOk");
        QVERIFY(b.mblnLoginSucceed);
        QCOMPARE(pstrMainMdbFilePath, file1);
        QCOMPARE(pstrCurrentCzyName, QStringLiteral("一店管理员"));
        QCOMPARE(GetCfgParaValue(QStringLiteral("CurrentDbId")), QStringLiteral("1"));

        // A file deleted outside the program: refused before any connection.
        MsgBoxResponder::Clear();
        frmsys_LoginB again;
        selectId(again, QStringLiteral("1"));
        // The connection left by the login above is closed first. An open file cannot be removed
        // on some platforms, and the closing check that nothing was opened needs a closed
        // connection to begin with.
        pcnnMainMdb->Close();
        QFile::remove(file1);
        // Neither name nor password is typed in this window, and the message still speaks of the
        // file, so the file is looked for before the login data are judged.
        Click(again, "btnOk");
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("数据库文件“") + file1 + QStringLiteral("”不存在，不能登录该数据库，请检查后重试。"));
        QVERIFY(!pcnnMainMdb->IsOpen());
    }

    // 确定(&E) and 本机机号设置(&E) share their letter, pressed as a clerk does in the
    // window shown: Alt+E logs in (with no name, refused), and the refusal, a box of its
    // own that takes the focus, ends the round: the next Alt+E presses 确定 again, it
    // does not go on to 本机机号设置.  Reached by Tab, Return there opens the
    // workstation-number window, and that window too ends any round: Alt+E after it
    // presses 确定.  A name typed after a refusal, Alt+E logs in.  The refusal is a box
    // of its own, as on the desktop: it takes the activation, and the login window has
    // it back from the window system only after the box has closed.
    void refusalEndsTheSharedLetterRound()
    {
        Prepared p;
        frmsys_LoginB b;
        QStringList boxes, opened;
        // Turns the box responder off, so that refusals are real message boxes passing through the
        // modal runner below. The destructor restores both settings however the test ends. It is
        // declared after the window and the two lists, so the runner, which refers to them, is
        // gone before they are.
        struct RealBoxes {
            RealBoxes() { MsgBoxResponder::Deactivate(); }
            ~RealBoxes()
            {
                MsgBoxResponder::Activate();
                SetModalRunner({});
            }
        } realBoxes;
        // Stands in for the operator. A message box has its text recorded and takes the activation
        // from the login window; any other dialog is recorded by name and rejected.
        SetModalRunner([&](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                boxes << box->text();
                testsupport::LoseActivation(b);
                return int(QDialog::Accepted);
            }
            opened << d.objectName();
            return int(QDialog::Rejected);
        });
        // Gives the login window its activation back, as the window system would after a box has
        // closed. It is needed after each refusal, since the runner took the activation away.
        auto active = [&b] {
            QApplication::setActiveWindow(&b);
            return QTest::qWaitForWindowActive(&b);
        };
        b.show();
        QVERIFY(active());
        auto* txtNum = b.findChild<QLineEdit*>(QStringLiteral("txtNum"));
        auto* pcNum = b.findChild<QPushButton*>(QStringLiteral("btnPcNumSetting"));
        QVERIFY(txtNum && pcNum);
        txtNum->clear();
        txtNum->setFocus();
        const QString refused = QStringLiteral("密码有误，请检查或和管理员联系。");
        // The focus widget is looked up at each press, because where the focus has gone since the
        // last one is just what the test is about.
        auto altE = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier); };
        altE();
        QCOMPARE(boxes, QStringList{refused});
        QVERIFY(active());
        altE();
        // A second refusal means that 确定 was pressed again; had the round gone on, the focus would
        // be on the other button and the list would still hold one text.
        QCOMPARE(boxes, (QStringList{refused, refused}));
        QVERIFY(QApplication::focusWidget() != static_cast<QWidget*>(pcNum));
        QVERIFY(active());
        altE();
        QCOMPARE(boxes, (QStringList{refused, refused, refused}));
        QVERIFY(opened.isEmpty());
        QVERIFY(active());
        pcNum->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pcNum, Qt::Key_Return);
        QCOMPARE(opened, QStringList{QStringLiteral("frmsys_PcNum")});
        // No activation has to be given back here: the runner takes it away only for message
        // boxes, not for the workstation-number window.
        altE();
        QCOMPARE(boxes.size(), 4);
        QVERIFY(active());
        QVERIFY(b.isVisible() && !b.mblnLoginSucceed);
        // Refused, the focus is on the name: the clerk types it there and presses Alt+E
        // (the password box holds the password).
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(txtNum));
        Type(b, "txtPwd", AdminPwd());
        QTest::keyClicks(txtNum, QStringLiteral("Admin"));
        altE();
        // A failure prints all the texts shown so far, the last refusal included.
        QVERIFY2(b.mblnLoginSucceed, qPrintable(boxes.join(u'\n')));
        QCOMPARE(opened.size(), 1);
    }

    // An entry of a type the list does not know (neither a local file nor a network
    // database) refuses the login without a message and without a connection.
    void unknownEntryTypeRefusedSilently()
    {
        Prepared p;
        SaveCfgParaWithTheValue(QStringLiteral("DbId"), QStringLiteral("5"));
        SaveCfgParaValue(QStringLiteral("Db5_DbType"), QStringLiteral("2"));
        SaveCfgParaValue(QStringLiteral("Db5_DbKey"), QStringLiteral("旧格式"));
        // The path is that of the main database and the password typed below is the right one, so
        // the unknown type 2 is the reason left for the refusal.
        SaveCfgParaValue(QStringLiteral("Db5_DbFilePath"), pstrMainMdbFilePath);
        frmsys_LoginB b;
        selectId(b, QStringLiteral("5"));
        // The caption shows a network database for type 2 as well, so the clerk sees nothing
        // unusual in the list; the login itself has to tell the types apart.
        QCOMPARE(b.grdView()->item(b.grdView()->currentRow(), b.ColIndex(QStringLiteral("DbTypeCaption")))->text(),
                 QStringLiteral("网络版数据库"));
        Type(b, "txtNum", QStringLiteral("Admin"));
        Type(b, "txtPwd", AdminPwd());
        Click(b, "btnOk");
        QVERIFY(!b.mblnLoginSucceed);
        QVERIFY(MsgBoxResponder::Records().empty());
        QVERIFY(!pcnnMainSqldb->IsOpen());
        QVERIFY(!pcnnMainMdb->IsOpen());
        // The entry must not be remembered as the current one either, since no login took place.
        QCOMPARE(GetCfgParaValue(QStringLiteral("CurrentDbId")), QString());
    }

    void pcNumLists_data()
    {
        QTest::addColumn<long>("max");
        QTest::addColumn<long>("current");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("selected");
        // The list runs from 1 to the maximum without the multiples of ten: 99 numbers less 9 make
        // 90, and 11 stands at index 9 because 10 is left out. With 25 it loses 10 and 20, which
        // gives 23 entries and index 22 for the last.
        QTest::newRow("99") << 99L << 11L << 90 << "99" << 9;
        QTest::newRow("25") << 25L << 25L << 23 << "25" << 22;
        // 20 is not in the list and 26 lies beyond its end, so in these two rows nothing is
        // selected, which is index -1, and no neighbour is taken instead.
        QTest::newRow("multiple of ten") << 99L << 20L << 90 << "99" << -1;
        QTest::newRow("beyond the list") << 25L << 26L << 23 << "25" << -1;
    }
    void pcNumLists()
    {
        QFETCH(long, max);
        QFETCH(long, current);
        QFETCH(int, count);
        QFETCH(QString, last);
        QFETCH(int, selected);
        plngMaxPcNum = max;
        plngPcNum = current;
        QComboBox c;
        FillPcNumList(&c);
        QCOMPARE(c.count(), count);
        QCOMPARE(c.itemText(c.count() - 1), last);
        QCOMPARE(c.currentIndex(), selected);
    }

    void pcNumWindow()
    {
        Prepared p;
        // As a multiple of ten 20 is not offered, so the window opens with nothing chosen and the
        // first click has to be refused.
        plngPcNum = 20;
        frmsys_PcNum w;
        Click(w, "btnOk");
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("请为本机指定一个机号。"));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        auto* c = w.findChild<QComboBox*>(QStringLiteral("cboPcNum"));
        // The entry is found by the number stored with it, because its index is not the number
        // once 10 and 20 are left out.
        c->setCurrentIndex(c->findData(21));
        Click(w, "btnOk");
        QCOMPARE(plngPcNum, 21L);
        QCOMPARE(GetCfgParaValue(QStringLiteral("PcNum")), QStringLiteral("21"));
    }

    // A server that does not answer (the machine refuses the port): the message names it
    // as typed, nothing is stored and the window stays open with its input.
    void settingsNetworkServerNotFound()
    {
        Prepared p;
        plngArchitecture = 0;
        frmsys_Setting s;
        Click(s, "optArchitectureLan");
        // Port 1 on the local machine has no server and refuses at once. The text typed holds the
        // computer and the port together, and the message has to name them separately.
        Type(s, "txtServer", QStringLiteral("127.0.0.1:1"));
        Type(s, "txtDbName", QStringLiteral("shop"));
        // The blanks around the password must still be there after the failure, as the last check
        // shows: the field is not trimmed.
        Type(s, "txtPwd", QStringLiteral(" pw "));
        s.findChild<QComboBox*>(QStringLiteral("cboSqlServerLoginMode"))->setCurrentIndex(2);
        Click(s, "btnOk");
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("服务器“127.0.0.1”所在的电脑有应答，但是它的端口 1 上没有运行数据库服务器。"
                                                             "请确认这台电脑上的数据库服务器已经启动；如果已经启动，请检查设置中的端口是否正确。"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        QVERIFY(!s.blnConnectSucceed);
        // A result of 0 means that the window has been neither accepted nor closed with a result.
        QCOMPARE(s.result(), 0);
        QCOMPARE(plngArchitecture, 0L);
        // Each key is looked at, so a window that stored part of its input before trying the
        // connection would fail.
        for (const char* k : {"Server", "Pwd", "DbName", "SqlServerLoginMode", "Architecture"})
            QCOMPARE(GetCfgParaValue(QString::fromLatin1(k)), QString());
        QCOMPARE(s.findChild<QLineEdit*>(QStringLiteral("txtPwd"))->text(), QStringLiteral(" pw "));
    }

    void settingsSingleModeKeepsNetworkKeys()
    {
        Prepared p;
        // The old server is put both in the configuration and in the global, as if it had been
        // loaded at the start.
        SaveCfgParaValue(QStringLiteral("Server"), QStringLiteral("old"));
        pstrServer = QStringLiteral("old");
        plngArchitecture = 1;
        frmsys_Setting s;
        Type(s, "txtServer", QStringLiteral("typed"));
        Click(s, "optArchitectureSingle");
        // Going to single-user mode drops what was typed and shows the stored server again, in a
        // disabled field.
        QCOMPARE(s.findChild<QLineEdit*>(QStringLiteral("txtServer"))->text(), QStringLiteral("old"));
        QVERIFY(!s.findChild<QLineEdit*>(QStringLiteral("txtServer"))->isEnabled());
        Click(s, "optArchitectureLan");
        // The server consists of blanks alone here. The message covers all three fields and does
        // not say which of them is empty.
        Type(s, "txtServer", QStringLiteral("   "));
        Type(s, "txtDbName", QStringLiteral("shop"));
        Click(s, "btnOk");
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("你选择了网络模式，该模式要求“服务器”、“数据库”和“验证方式”都不能为空，程序发现至少有一项是空的，请逐一检查并修正后重试。"));
        QVERIFY(!s.blnConnectSucceed);
        Click(s, "optArchitectureSingle");
        Click(s, "btnOk");
        // Single-user mode needs no server, so the window succeeds without trying a connection,
        // although the network fields were just refused.
        QVERIFY(s.blnConnectSucceed);
        QCOMPARE(plngArchitecture, 0L);
        QCOMPARE(GetCfgParaValue(QStringLiteral("Architecture")), QStringLiteral("0"));
        // Storing the mode leaves the network keys as they were, so the server is there again when
        // the clerk goes back to network mode.
        QCOMPARE(GetCfgParaValue(QStringLiteral("Server")), QStringLiteral("old"));

        // Restore asks for the Admin password first.
        frmsys_Setting r;
        Type(r, "txtAdminPwd", QStringLiteral("nope"));
        Click(r, "btnRestore");
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("只有超级管理员“Admin”才允许执行该操作，请在先输入“Admin密码”，然后重试。"));
    }
};

TVRN_TEST_MAIN(TestDbLogin)
#include "tst_dblogin.moc"
