// The local entries of the database list: the enabling of the list's menu, New,
// Attach and Edit with their gathered faults, success messages, stored keys and grid
// rows; Cancel writes nothing.
#include "../start/startfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "admin/frmsys_LocalDbSetting_Attach.h"
#include "admin/frmsys_LocalDbSetting_Edit.h"
#include "admin/frmsys_LocalDbSetting_New.h"
#include "admin/frmsys_LoginB.h"
#include "start/startup.h"
#include "testsupport.h"
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>

using namespace startfx;

namespace {
// The start state shared by the tests. Members are built in the order declared and destroyed in
// reverse, so the folder exists before ProgramStart and outlasts it.
struct Prepared {
    testsupport::ProgramFolder pf;
    ProgramStart start;
    Prepared()
    {
        MakeFolder(pf.Path(), 1);
        start.PrepareSettings();
        // Drops any message shown while preparing, so that a test counts only its own.
        MsgBoxResponder::Clear();
    }
    // Enters a local entry straight into the store, past the dialogs and their checks, which is
    // how edit() can create two entries with one name. For n = 1 the file is Data/db1.mdb and the
    // keys start with Db1_. Call it before building a frmsys_LoginB that is to show the row. The
    // note is not written.
    QString AddLocal(long n, const QString& name)
    {
        const QString file = pf.Path() + QStringLiteral("Data/db%1.mdb").arg(n);
        QFile::copy(pstrDataTmpMdbFilePath, file);
        const QString k = QStringLiteral("Db%1_").arg(n);
        // DbId occurs once per entry with the number as its value, so it is added as a pair of
        // name and value; the other keys carry the number in their name and occur once.
        SaveCfgParaWithTheValue(QStringLiteral("DbId"), QString::number(n));
        SaveCfgParaValue(k + QStringLiteral("DbType"), QStringLiteral("0"));
        SaveCfgParaValue(k + QStringLiteral("DbKey"), name);
        SaveCfgParaValue(k + QStringLiteral("DbFilePath"), file);
        SaveCfgParaValue(k + QStringLiteral("DbBackupPath"), pf.Path() + QStringLiteral("Backup/"));
        return file;
    }
};

// Every row of the configuration store, for "nothing was written".
QStringList cfgRows()
{
    QStringList l;
    // Sorted by name and then by value, because DbId repeats; the list is then independent of the
    // physical row order, and an added, removed or changed row alters it.
    auto rs = GetRecordSetFromCfgDB(QStringLiteral("select ParaName, ParaValue from tblPara order by ParaName, ParaValue"));
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) l << rs->Fields(0).Str() + u'=' + rs->Fields(1).Str();
    return l;
}

// QTableWidget::item() gives null for a cell without an item, so the row must exist and the column
// must be filled.
QString cell(frmsys_LoginB& b, int row, const char* key) { return b.grdView()->item(row, b.ColIndex(QLatin1String(key)))->text(); }

// Without a match the current row stays as it was, so the entry must already be in the grid.
void selectId(frmsys_LoginB& b, const QString& id)
{
    for (int r = 0; r < b.grdView()->rowCount(); ++r)
        if (cell(b, r, "DbId") == id) b.grdView()->setCurrentCell(r, 1);
}

// Sets the fields directly, past the browse buttons and the check made when a file is picked. It
// takes the base class and so serves New, Attach and Edit alike; setText also works on the fields
// that Edit disables.
void fill(LocalDbSettingDialog& d, const QString& name, const QString& file, const QString& backup, const QString& note = QString())
{
    d.txtDbKey->setText(name);
    d.txtDbNote->setText(note);
    d.rtbFilePath->setPlainText(file);
    d.rtbBackupPath->setPlainText(backup);
}

// Builds the expected message: the head, then for each fault a CR LF, four blanks and the fault.
// Nothing follows the last one, and the order of the faults counts.
QString faultText(const char* head, const QStringList& faults)
{
    QString t = QString::fromUtf8(head);
    for (const QString& f : faults) t += QStringLiteral("\r\n    ") + f;
    return t;
}

const char* const kNewHead = "由于以下原因，未能创建单机版数据库，请修正后重试：";
const char* const kAttachHead = "由于以下原因，未能附加单机版数据库，请修正后重试：";

// QVERIFY returns from the function it stands in, so a picture that cannot be saved marks the test
// as failed but the caller goes on.
void save(QWidget& w, const QString& name)
{
    w.show();
    w.adjustSize();
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(dir);
    QVERIFY(w.grab().toImage().save(dir + name));
}
} // namespace

class TestLocalDbSetting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testsupport::SqliteOnly("local entries of the database list are SQLite files; the list is the configuration store");
        // Done once for the class, ahead of the first PushAnswer.
        CommonDialog::Activate();
    }
    // The records are shared by the whole program; this runs before each data row as well as each
    // test function.
    void init() { MsgBoxResponder::Clear(); }

    // The whole rule: the three adding items always; 修改 on any entry; removal except
    // for entry 0; the file actions on local entries, deletion except for entry 0.
    void menuEnabling_data()
    {
        QTest::addColumn<QString>("id");  // "": no current row
        QTest::addColumn<QString>("expected");  // the enabled tools, in menu order
        // The trailing blank matters, since the expected text is compared with the names joined by
        // single blanks. Only two of the three adding items are in it: the third,
        // mnuDbListAttachNetDb, comes further down the menu and is spelled out in each row.
        const QString adding = QStringLiteral("mnuDbListNewLocalDb mnuDbListAttachLocalDb ");
        QTest::newRow("default entry") << "0" << adding + "mnuDbListBackupLocalDb mnuDbListRestorLocalDb mnuDbLisCleanupLocalDb "
                                                          "mnuDbListAttachNetDb mnuDbListEdit";
        QTest::newRow("local entry") << "1" << adding + "mnuDbListBackupLocalDb mnuDbListRestorLocalDb mnuDbLisCleanupLocalDb "
                                                        "mnuDbListDeleteLocalDb mnuDbListAttachNetDb mnuDbListEdit mnuDbListRemoveDbFromList";
        QTest::newRow("network entry") << "2" << adding + "mnuDbListAttachNetDb mnuDbListEdit mnuDbListRemoveDbFromList";
        QTest::newRow("no current row") << "" << adding + "mnuDbListAttachNetDb";
    }
    void menuEnabling()
    {
        QFETCH(QString, id);
        QFETCH(QString, expected);
        Prepared p;
        p.AddLocal(1, QStringLiteral("一店"));
        // Entry 2 needs no more than its number and DbType 1 to count as a network entry. Entry 0
        // is not created here; the first data row relies on the list holding it already.
        SaveCfgParaWithTheValue(QStringLiteral("DbId"), QStringLiteral("2"));
        SaveCfgParaValue(QStringLiteral("Db2_DbType"), QStringLiteral("1"));
        frmsys_LoginB b;
        // -1, -1 leaves the table without a current cell, the case "no current row".
        if (id.isEmpty()) b.grdView()->setCurrentCell(-1, -1);
        else selectId(b, id);
        // Sets the enabling without opening the menu. It works from the current row, so the
        // selection has to come first.
        b.PreparePopMenu();
        QStringList on;
        for (QAction* a : b.popDbList()->actions())
            if (!a->isSeparator() && a->isEnabled()) on << a->objectName();
        QCOMPARE(on.join(u' '), expected);
    }

    // Empty fields are told first; only when all are filled come the tests against
    // the list and the disk.
    void newFaults_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");  // "new", "existing" or as given
        QTest::addColumn<QString>("backup");
        QTest::addColumn<QStringList>("faults");
        // A backup path of two blanks counts as empty, so the test for emptiness ignores
        // surrounding blanks.
        QTest::newRow("all empty") << "" << "" << "  "
                                   << QStringList{"“数据库代号”不能空；", "请指定要创建的数据库的路径和文件名；", "请指定数据库的默认备份路径；"};
        // The file exists too, but that is not told: one empty field is enough to hold back the
        // tests against list and disk.
        QTest::newRow("blank name with a taken file") << "   " << "existing" << "B" << QStringList{"“数据库代号”不能空；"};
        // The blanks around the name are ignored when it is compared with the stored 一店. %1 stands
        // for the path, which is known only when the test runs.
        QTest::newRow("taken name and existing file") << " 一店 " << "existing" << "B"
                                                      << QStringList{"“数据库代号”已经被占用；", "文件“%1”已经存在，请另外指定一个文件名；"};
        // Meets entry 3, stored as yidian: names are compared without regard to letter case.
        QTest::newRow("taken name in other letter case") << "YIDIAN" << "new" << "B" << QStringList{"“数据库代号”已经被占用；"};
    }
    void newFaults()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(QString, backup);
        QFETCH(QStringList, faults);
        Prepared p;
        const QString existing = p.AddLocal(1, QStringLiteral("一店"));
        SaveCfgParaValue(QStringLiteral("Db1_DbNote"), QStringLiteral("x"));
        p.AddLocal(3, QStringLiteral("yidian"));
        // Turns the word from the data row into a path: the file of entry 1, a file not yet there,
        // or the text itself, which is how the empty path gets through.
        const QString path = file == QStringLiteral("existing") ? existing : file == QStringLiteral("new") ? p.pf.Path() + QStringLiteral("Data/n.mdb") : file;
        // Only the file faults name the path.
        for (QString& f : faults)
            if (f.contains(QLatin1String("%1"))) f = f.arg(path);
        // Taken after all seeding and just before the dialog, so any difference later comes from
        // the dialog.
        const QStringList before = cfgRows();
        frmsys_LocalDbSetting_New d;
        fill(d, name, path, backup);
        // The handler is called directly and the dialog is never shown. All faults have to arrive
        // in the single message checked next.
        d.btnOk_Click();
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, faultText(kNewHead, faults));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QCOMPARE(cfgRows(), before);
        QCOMPARE(d.txtDbKey->text(), name);
        // The checks must come before the copying: a refused name may not leave a database file
        // behind.
        QVERIFY(!QFileInfo::exists(p.pf.Path() + QStringLiteral("Data/n.mdb")));
    }

    // A new database through the list's menu: the template copied, the keys written,
    // one row added below with the one-line detail; the current row stays.
    void newThroughTheList()
    {
        Prepared p;
        p.AddLocal(1, QStringLiteral("一店"));
        frmsys_LoginB b;
        selectId(b, QStringLiteral("1"));
        const QString file = p.pf.Path() + QStringLiteral("Data/三店.mdb");
        const QString bak = p.pf.Path() + QStringLiteral("Bak");
        ModalScript script;
        // Registered before ExecPopTool, because that call does not return until the dialog is
        // done; the lambda plays the user meanwhile. A QCOMPARE failing in here leaves only the
        // lambda, so the clicks after it do not happen.
        script.Add([&](QDialog& d) {
            auto& n = static_cast<frmsys_LocalDbSetting_New&>(d);
            QCOMPARE(n.rtbBackupPath->toPlainText(), pstrAppPath + QStringLiteral("Backup/"));
            QCOMPARE(n.windowTitle(), QStringLiteral("新建单机版数据库"));
            // The answer has to be waiting before the click, since the click opens the file dialog
            // that takes it.
            CommonDialog::PushAnswer(file);
            n.btnFilePath->click();
            CommonDialog::PushAnswer(bak);
            n.btnBackupPath->click();
            n.txtDbKey->setText(QStringLiteral(" 三店 "));
            n.txtDbNote->setText(QStringLiteral("新开的店"));
            Click(d, "btnOk");
        });
        b.ExecPopTool(QStringLiteral("mnuDbListNewLocalDb"));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("成功创建！"));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbInformation);
        QCOMPARE(FileBytes(file), FileBytes(pstrDataTmpMdbFilePath));
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db2_DbType")), QStringLiteral("0"));
        // The name is stored with its blanks as typed, though the test for a taken name ignores
        // them.
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db2_DbKey")), QStringLiteral(" 三店 "));
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db2_DbNote")), QStringLiteral("新开的店"));
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db2_DbFilePath")), file);
        // The folder was picked without a final slash and is stored with one. The next free number
        // is 2, as 0 and 1 are in use.
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db2_DbBackupPath")), bak + u'/');
        QVERIFY(ParaWithTheValueIsInCfgDb(QStringLiteral("DbId"), QStringLiteral("2")));
        const int last = b.grdView()->rowCount() - 1;
        QCOMPARE(cell(b, last, "DbId"), QStringLiteral("2"));
        QCOMPARE(cell(b, last, "DbType"), QStringLiteral("0"));
        QCOMPARE(cell(b, last, "DbTypeCaption"), QStringLiteral("单机版数据库"));
        QCOMPARE(cell(b, last, "DbKey"), QStringLiteral(" 三店 "));
        QCOMPARE(cell(b, last, "DbDetail"), QStringLiteral("所在路径：“") + file + QStringLiteral("”；备份路径：“") + bak + QStringLiteral("/”"));
        // Adding the row must not move the selection: the entry chosen before the menu was opened
        // is still the current one.
        QCOMPARE(b.CurrentDbId(), 1L);
    }

    // The save dialog refuses a file that exists; a template that cannot be copied
    // writes nothing and leaves the dialog open.
    void newFileRefusals()
    {
        Prepared p;
        const QString existing = p.AddLocal(1, QStringLiteral("一店"));
        frmsys_LocalDbSetting_New d;
        d.rtbFilePath->setPlainText(QStringLiteral("typed.mdb"));
        CommonDialog::PushAnswer(existing);
        d.btnFilePath->click();
        // The file dialog opens with what the field holds, typed text included.
        QCOMPARE(CommonDialog::LastInitialFileName(), QStringLiteral("typed.mdb"));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("文件“") + existing + QStringLiteral("”已经存在，请另外指定一个文件名！"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("文件冲突"));
        QCOMPARE(d.rtbFilePath->toPlainText(), QStringLiteral("typed.mdb"));

        const QStringList before = cfgRows();
        // Removed only now, because AddLocal above copies the same template.
        QVERIFY(QFile::remove(pstrDataTmpMdbFilePath));
        const QString file = p.pf.Path() + QStringLiteral("Data/new.mdb");
        fill(d, QStringLiteral("新店"), file, QStringLiteral("B"));
        d.btnOk_Click();
        QCOMPARE(MsgBoxResponder::Last().text,
                 QStringLiteral("无法创建数据库文件“") + file + QStringLiteral("”，请确认数据库模板存在并且目标文件夹可以写入。"));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        // The file is created before any key is written, so a failed copy leaves no entry that
        // points to nothing.
        QCOMPARE(cfgRows(), before);
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(d.mblnIsCancel || d.result() != QDialog::Accepted);
    }

    void attach_data()
    {
        QTest::addColumn<QString>("file");  // "missing", "listed", "listed other spelling", "free"
        QTest::addColumn<QString>("fault"); // "" for success
        QTest::newRow("missing file") << "missing" << "文件“%1”不存在，请另外指定一个文件名；";
        QTest::newRow("file of an entry") << "listed" << "文件“%1”已经在数据库列表里面了；";
        // Data/./db1.mdb and Data/db1.mdb lead to one file, but the test for a listed file goes by
        // the spelling of the path, so this one is attached and stored as spelled.
        QTest::newRow("same file, other spelling") << "other spelling" << "";
        QTest::newRow("free file") << "free" << "";
    }
    void attach()
    {
        QFETCH(QString, file);
        QFETCH(QString, fault);
        Prepared p;
        const QString listed = p.AddLocal(1, QStringLiteral("一店"));
        // The default serves "listed"; the other words replace it below.
        QString path = listed;
        if (file == QStringLiteral("missing")) path = p.pf.Path() + QStringLiteral("Data/none.mdb");
        if (file == QStringLiteral("other spelling")) path = p.pf.Path() + QStringLiteral("Data/./db1.mdb");
        if (file == QStringLiteral("free")) {
            path = p.pf.Path() + QStringLiteral("Data/free.mdb");
            // Attach wants a file that is already there, so the free one is created first.
            // "missing" leaves this step out.
            QVERIFY(QFile::copy(pstrDataTmpMdbFilePath, path));
        }
        frmsys_LoginB b;
        const int rows = b.grdView()->rowCount();
        ModalScript script;
        script.Add([&](QDialog& d) {
            auto& a = static_cast<frmsys_LocalDbSetting_Attach&>(d);
            CommonDialog::PushAnswer(path);
            a.btnFilePath->click();
            QCOMPARE(a.btnFilePath->text(), QStringLiteral("浏览(&O)"));
            a.txtDbKey->setText(QStringLiteral("附加的"));
            Click(d, "btnOk");
        });
        b.ExecPopTool(QStringLiteral("mnuDbListAttachLocalDb"));
        if (!fault.isEmpty()) {
            QCOMPARE(MsgBoxResponder::Last().text, faultText(kAttachHead, {fault.arg(path)}));
            QCOMPARE(b.grdView()->rowCount(), rows);
            // With 0 and 1 in use the new entry would have been number 2, so its empty name shows
            // that nothing was stored.
            QCOMPARE(GetCfgParaValue(QStringLiteral("Db2_DbKey")), QString());
            return;
        }
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("成功附加！"));
        QCOMPARE(b.grdView()->rowCount(), rows + 1);
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db2_DbFilePath")), path);
        // The script never touches the backup path, so this is the dialog's own default.
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db2_DbBackupPath")), pstrAppPath + QStringLiteral("Backup/"));
        // rows was counted before the attaching, so as an index it now names the added last row.
        QCOMPARE(cell(b, rows, "DbDetail"),
                 QStringLiteral("所在路径：“") + path + QStringLiteral("”；备份路径：“") + pstrAppPath + QStringLiteral("Backup/”"));
    }

    // Edit changes the backup folder only; the row keeps showing the entry's file.
    void edit()
    {
        Prepared p;
        const QString file = p.AddLocal(1, QStringLiteral("一店"));
        SaveCfgParaValue(QStringLiteral("Db1_DbNote"), QStringLiteral("说明"));
        frmsys_LoginB b;
        selectId(b, QStringLiteral("1"));
        const int row = b.grdView()->currentRow();
        ModalScript script;
        script.Add([&](QDialog& d) {
            auto& e = static_cast<frmsys_LocalDbSetting_Edit&>(d);
            QCOMPARE(e.txtDbKey->text(), QStringLiteral("一店"));
            QVERIFY(!e.txtDbKey->isEnabled() && !e.txtDbNote->isEnabled());
            // The pointer is null in Edit, as the file cannot be changed there; code working on
            // LocalDbSettingDialog has to test it before use.
            QVERIFY(!e.btnFilePath);
            QCOMPARE(e.btnBackupPath->text(), QStringLiteral("更改(&O)"));
            // A single blank counts as no path. The refused OK leaves the dialog open, so the same
            // script corrects the field and clicks OK again.
            e.rtbBackupPath->setPlainText(QStringLiteral(" "));
            Click(d, "btnOk");
            QCOMPARE(MsgBoxResponder::Last().text,
                     faultText("由于以下原因，未能更改成功，请修正后重试：", {QStringLiteral("请指定数据库的默认备份路径；")}));
            CommonDialog::PushAnswer(p.pf.Path() + QStringLiteral("Bak"));
            e.btnBackupPath->click();
            Click(d, "btnOk");  // its own name is no duplicate
        });
        b.ExecPopTool(QStringLiteral("mnuDbListEdit"));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("成功更改！"));
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db1_DbBackupPath")), p.pf.Path() + QStringLiteral("Bak/"));
        // Backup folder and file are stored under separate keys; the file must come through the
        // change as it was.
        QCOMPARE(GetCfgParaValue(QStringLiteral("Db1_DbFilePath")), file);
        QCOMPARE(cell(b, row, "DbKey"), QStringLiteral("一店"));
        QCOMPARE(cell(b, row, "DbNote"), QStringLiteral("说明"));
        QCOMPARE(cell(b, row, "DbDetail"), QStringLiteral("所在路径：“") + file + QStringLiteral("”；备份路径：“") + p.pf.Path() + QStringLiteral("Bak/”"));

        // A name another entry holds is refused (an entry stored before the check).
        p.AddLocal(2, QStringLiteral("一店"));
        frmsys_LocalDbSetting_Edit e;
        // The number has to be set before Init(), which loads the entry it names.
        e.mlngDbId = 2;
        e.Init();
        // Entry 2 bears the name of entry 1. The name is tested even though its field is disabled,
        // and only the entry's own number is exempt.
        e.btnOk_Click();
        QCOMPARE(MsgBoxResponder::Last().text, faultText("由于以下原因，未能更改成功，请修正后重试：", {QStringLiteral("“数据库代号”已经被占用；")}));
    }

    void cancelWritesNothing_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::newRow("new") << "mnuDbListNewLocalDb";
        QTest::newRow("attach") << "mnuDbListAttachLocalDb";
        QTest::newRow("edit") << "mnuDbListEdit";
    }
    void cancelWritesNothing()
    {
        QFETCH(QString, tool);
        Prepared p;
        p.AddLocal(1, QStringLiteral("一店"));
        frmsys_LoginB b;
        selectId(b, QStringLiteral("1"));
        const QStringList before = cfgRows();
        const QString detail = cell(b, b.grdView()->currentRow(), "DbDetail");
        const int rows = b.grdView()->rowCount();
        ModalScript script;
        bool cancelled = false;
        script.Add([&](QDialog& d) {
            auto& l = static_cast<LocalDbSettingDialog&>(d);
            // In New and Attach these values would raise a fault, as db1.mdb exists and is listed.
            // With no message recorded at the end, leaving the dialog cannot have run the checks.
            fill(l, QStringLiteral("乙"), p.pf.Path() + QStringLiteral("Data/db1.mdb"), QStringLiteral("X"));
            Click(d, "btnExit");
            // Read while the dialog still exists. As it starts out false, it also proves that the
            // script ran.
            cancelled = l.mblnIsCancel;
        });
        b.ExecPopTool(tool);
        QVERIFY(cancelled);
        QCOMPARE(cfgRows(), before);
        QCOMPARE(b.grdView()->rowCount(), rows);
        // The detail contains the backup path, so for Edit the X filled in above would show here.
        QCOMPARE(cell(b, b.grdView()->currentRow(), "DbDetail"), detail);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    void pictures()
    {
        Prepared p;
        p.AddLocal(1, QStringLiteral("一店"));
        {
            frmsys_LocalDbSetting_New d;
            // The file named here need not exist: the dialog is only drawn, never confirmed.
            fill(d, QStringLiteral("三店"), p.pf.Path() + QStringLiteral("Data/三店.mdb"), pstrAppPath + QStringLiteral("Backup/"), QStringLiteral("新开的店"));
            save(d, QStringLiteral("frmsys_LocalDbSetting_New.png"));
        }
        {
            frmsys_LocalDbSetting_Attach d;
            save(d, QStringLiteral("frmsys_LocalDbSetting_Attach.png"));
        }
        frmsys_LocalDbSetting_Edit d;
        // Edit shows a stored entry, so unlike the two dialogs above it needs its number and
        // Init() before the picture.
        d.mlngDbId = 1;
        d.Init();
        save(d, QStringLiteral("frmsys_LocalDbSetting_Edit.png"));
    }
};

TVRN_TEST_MAIN(TestLocalDbSetting)
#include "tst_localdbsetting.moc"
