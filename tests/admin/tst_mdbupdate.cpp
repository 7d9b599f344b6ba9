// The upgrade wizard: its pages and their checks, the password page, the upgrade of a
// database file and of a backup (renamed, or left alone when the new name is taken),
// and a failing step that stops the chain.
#include "../start/startfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "records/password.h"
#include "records/upgrade.h"
#include "admin/frmsys_MdbUpdate.h"
#include "start/startup.h"
#include "testsupport.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>

using namespace startfx;

namespace {
// Members are built in declaration order and destroyed in reverse, so the program folder exists
// before ProgramStart and outlives it. A test declares this first and its wizard afterwards, so
// the wizard is gone before the folder is.
struct Prepared {
    testsupport::ProgramFolder pf;
    ProgramStart start;
    // The folder has to be filled before PrepareSettings runs on it. Clear comes last, so a box
    // shown during preparation is not taken for one the wizard showed.
    Prepared()
    {
        MakeFolder(pf.Path(), 0);
        start.PrepareSettings();
        plngArchitecture = 0;
        MsgBoxResponder::Clear();
    }
};

// A main database file of an older version; `admin` false leaves TCzy without Admin.
QString oldFile(const QString& path, long version, bool admin = true)
{
    // SQLite creates a missing database file but not a missing folder, and callers pass paths such
    // as old/a.mdb whose folder does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    Connection c;
    OpenFile(c, path);
    CreateTables(c, upgrade::MainTableDefsOfVersion(version));
    // The version goes in as text in three forms: 7 gives VerMajor "7", VerFull "7.0.1" and the
    // backup extension "QMB7".
    c.Execute(QStringLiteral("insert into TVer (VerProductName, VerMajor, VerFull, VerBackupFileExtName) values ('Tvrn', ?, ?, ?)"),
              {QString::number(version), QStringLiteral("%1.0.1").arg(version), QStringLiteral("QMB%1").arg(version)});
    // The password is stored hashed, and its plain form "Secret" is what toPage4 types by default.
    // With admin false the same password belongs to Boss, so a refusal is due to the missing Admin
    // and not to the password.
    c.Execute(QStringLiteral("insert into TCzy (CzyId, CzyYhm, CzyMm, CzyName) values (1, ?, ?, '管理员')"),
              {admin ? QStringLiteral("Admin") : QStringLiteral("Boss"), HashCzyPassword(QStringLiteral("Secret"))});
    // One row in TSp gives the upgrade steps a table with data to carry over, not just empty ones.
    c.Execute(QStringLiteral("insert into TSp (SpId, SpName) values (1, '苹果')"));
    return path;
}

// Opens the file anew and reads VerMajor from it, so a test compares what was stored and not what
// the wizard's labels say.
QString verOf(const QString& file)
{
    Connection c;
    OpenFile(c, file);
    return c.OpenRecordset(QStringLiteral("select VerMajor from TVer"))->Fields(0).Str();
}

// Looks the name up in SQLite's own catalogue, so a missing table gives false instead of a failed
// query.
bool hasTable(const QString& file, const QString& table)
{
    Connection c;
    OpenFile(c, file);
    return c.OpenRecordset(QStringLiteral("select name from sqlite_master where name=?"), {table})->RecordCount() > 0;
}

QString fileMsg(const QString& path, const QString& tail) { return QStringLiteral("文件“") + path + QStringLiteral("”") + tail; }

// Through the pages to the upgrade page with the file and the password.
void toPage4(frmsys_MdbUpdate& w, const QString& path, bool backup, const QString& pwd = QStringLiteral("Secret"))
{
    // The tick has to come first: btnGoPage2 is disabled until then, and click() on a disabled
    // button does nothing.
    w.chkHasRead->setChecked(true);
    w.btnGoPage2->click();
    if (backup) {
        // Only the backup case has to choose, since the database file option is the one checked
        // when the wizard opens.
        w.optIsUpdateBackupFile->click();
        w.txtBackupFile->setPlainText(path);
    } else {
        w.txtMdbFile->setPlainText(path);
    }
    // This button runs the checks on the chosen file; reaching index 2, the password page, means
    // they passed. Index 3 after btnCheckPwd means the password was accepted too.
    w.btnGoPage3->click();
    QCOMPARE(w.tabMain->currentIndex(), 2);
    w.txtAdminPwd->setText(pwd);
    w.btnCheckPwd->click();
    QCOMPARE(w.tabMain->currentIndex(), 3);
}

// Writes the picture into render/ beside the test program, replacing an earlier one of that name.
// The image is not compared with anything; only a failed write fails the test.
void save(QWidget& w, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(dir);
    QVERIFY(w.grab().toImage().save(dir + name));
}
} // namespace

// Each test builds its own program folder and wizard, then drives the wizard through its buttons
// and boxes as a user would. Message boxes and file dialogs are answered and recorded by
// MsgBoxResponder and CommonDialog, whose state is shared between tests.
class TestMdbUpdate : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testsupport::SqliteOnly("the wizard upgrades local database files, which are SQLite files");
        CommonDialog::Activate();
    }
    // Qt Test runs this before each test function and each data row, so the records read in a row
    // are not left from the one before.
    void init() { MsgBoxResponder::Clear(); }

    void openingState()
    {
        Prepared p;
        frmsys_MdbUpdate w;
        QCOMPARE(w.windowTitle(), QStringLiteral("单机版数据库升级向导"));
        QCOMPARE(w.tabMain->currentIndex(), 0);
        QCOMPARE(w.tabMain->count(), 4);
        // With the tab bar disabled the pages change only through the wizard's buttons, so a
        // page's checks cannot be passed over by clicking a tab.
        QVERIFY(!w.tabMain->tabBar()->isEnabled());
        QVERIFY(w.rtbNote->toPlainText().contains(QStringLiteral("使用说明")));
        QCOMPARE(w.lblAppVer->text(), QStringLiteral("V %1.%2.%3").arg(TVRN_VERSION_MAJOR).arg(TVRN_VERSION_MINOR).arg(TVRN_VERSION_PATCH));
        QCOMPARE(w.lblMdbVer->text(), QStringLiteral("V %1").arg(TVRN_VERSION_MAJOR));
        QCOMPARE(w.lblSelectedMdbVer->text(), QStringLiteral("未选择文件"));
        QCOMPARE(w.lblSelectedBackupFileVer->text(), QStringLiteral("未选择文件"));
        QVERIFY(!w.btnGoPage2->isEnabled());
        w.chkHasRead->setChecked(true);
        QVERIFY(w.btnGoPage2->isEnabled());
        w.chkHasRead->setChecked(false);
        QVERIFY(!w.btnGoPage2->isEnabled());
        QVERIFY(w.optIsUpdateMdb->isChecked());
        QVERIFY(!w.txtBackupFile->isEnabled() && !w.btnViewBackupFile->isEnabled() && w.btnViewMdbFile->isEnabled());
        w.optIsUpdateBackupFile->click();
        QVERIFY(w.txtBackupFile->isEnabled() && w.btnViewBackupFile->isEnabled() && !w.btnViewMdbFile->isEnabled());
        // The window is never shown here, so isVisible() would be false for every child.
        // isVisibleTo(&w) tells whether the child would appear if the window did.
        QVERIFY(!w.fraStep->isVisibleTo(&w) && !w.lblZtjdNote->isVisibleTo(&w) && !w.btnComplete->isEnabled());
    }

    void versionLabel_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("label");
        QTest::newRow("current") << "current" << QStringLiteral("V %1").arg(TVRN_VERSION_MAJOR);
        QTest::newRow("version 10") << "v10" << QStringLiteral("V 10");
        QTest::newRow("missing") << "missing" << QStringLiteral("文件不存在!");
        QTest::newRow("not a database") << "garbage" << QStringLiteral("文件无法识别!");
    }
    void versionLabel()
    {
        QFETCH(QString, kind);
        QFETCH(QString, label);
        Prepared p;
        // The "current" row keeps this path, the main database of the prepared folder; the other
        // rows replace it.
        QString path = pstrMainMdbFilePath;
        if (kind == QStringLiteral("v10")) path = oldFile(p.pf.Path() + QStringLiteral("old/a.mdb"), 10);
        if (kind == QStringLiteral("missing")) path = p.pf.Path() + QStringLiteral("none.mdb");
        // The file is there but its 4096 bytes lack the SQLite header, which separates "cannot be
        // recognised" from "does not exist". The block's end closes f, so the bytes are written
        // out before the wizard reads them.
        if (kind == QStringLiteral("garbage")) {
            path = p.pf.Path() + QStringLiteral("text.mdb");
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        }
        frmsys_MdbUpdate w;
        w.txtMdbFile->setPlainText(path);  // as the settings window presets it
        QCOMPARE(w.lblSelectedMdbVer->text(), label);
        // The backup box is disabled while the database option is chosen, but setting its text
        // from code still updates its label.
        w.txtBackupFile->setPlainText(path);
        QCOMPARE(w.lblSelectedBackupFileVer->text(), label);
    }

    // The next-page button refuses what cannot be upgraded, with the file named.
    void page2Refusals_data()
    {
        QTest::addColumn<long>("version");  // 0: the file is missing
        QTest::addColumn<QString>("tail");
        QTest::newRow("own version") << long(TVRN_VERSION_MAJOR) << QStringLiteral("的版本号已经和当前程序主版本号相同，不必再升级，请检查。");
        QTest::newRow("newer") << long(TVRN_VERSION_MAJOR + 1)
                               << QStringLiteral("的版本号比当前程序主版本号还要高，高版本的数据库不能往低版本数据库格式转移，请检查。");
        // Being older is not enough: 9 is refused here, while other tests take 7, 8 and 10 through
        // this same page.
        QTest::newRow("version 9") << 9L << QStringLiteral("的版本号不在当前升级所能受理的旧版本列表内。");
        QTest::newRow("version 6") << 6L << QStringLiteral("的版本号不在当前升级所能受理的旧版本列表内。");
        QTest::newRow("missing") << 0L << QStringLiteral("不存在，请检查。");
    }
    void page2Refusals()
    {
        QFETCH(long, version);
        QFETCH(QString, tail);
        Prepared p;
        const QString path = p.pf.Path() + QStringLiteral("old/a.mdb");
        // A newer version has no table definitions of its own to ask for. For 12 with a program of
        // version 11, the file is built as 11 and the next line sets VerMajor to 12.
        if (version) oldFile(path, std::min(version, long(TVRN_VERSION_MAJOR)));
        if (version > TVRN_VERSION_MAJOR) ExecOnFile(path, {QStringLiteral("update TVer set VerMajor='%1'").arg(version)});
        frmsys_MdbUpdate w;
        w.txtMdbFile->setPlainText(path);
        w.chkHasRead->setChecked(true);
        w.btnGoPage2->click();
        w.btnGoPage3->click();
        QCOMPARE(MsgBoxResponder::Last().text, fileMsg(path, tail));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        // Still index 1: a refusal leaves the user on the file page.
        QCOMPARE(w.tabMain->currentIndex(), 1);
    }

    // Browsing: a file of version 9 is taken into the box (and refused on the next
    // page); the program's own version is refused at once; a cancelled dialog changes nothing.
    void browse()
    {
        Prepared p;
        const QString v9 = oldFile(p.pf.Path() + QStringLiteral("old/nine.mdb"), 9);
        frmsys_MdbUpdate w;
        w.txtMdbFile->setPlainText(pstrMainMdbFilePath);
        // The answer has to be queued before the click, because the dialog is asked for while
        // click() runs.
        CommonDialog::PushAnswer(v9);
        w.btnViewMdbFile->click();
        QCOMPARE(CommonDialog::LastInitialFileName(), pstrMainMdbFilePath);
        QCOMPARE(w.txtMdbFile->toPlainText(), v9);
        QCOMPARE(w.lblSelectedMdbVer->text(), QStringLiteral("V 9"));
        QVERIFY(MsgBoxResponder::Records().empty());

        CommonDialog::PushAnswer(pstrMainMdbFilePath);
        w.btnViewMdbFile->click();
        QCOMPARE(MsgBoxResponder::Last().text, fileMsg(pstrMainMdbFilePath, QStringLiteral("的版本号已经和当前程序主版本号相同，不必再升级，请检查。")));
        // The refused choice did not replace the earlier one: the box still holds the version 9
        // file.
        QCOMPARE(w.txtMdbFile->toPlainText(), v9);

        // Drops the refusal just recorded, so the empty list below speaks for the cancelled dialog
        // alone.
        MsgBoxResponder::Clear();
        CommonDialog::PushAnswer(QString());
        w.btnViewMdbFile->click();
        QCOMPARE(w.txtMdbFile->toPlainText(), v9);
        QVERIFY(MsgBoxResponder::Records().empty());

        // The backup browser starts in the backup folder with its hint.
        w.optIsUpdateBackupFile->click();
        CommonDialog::PushAnswer(QString());
        w.btnViewBackupFile->click();
        QCOMPARE(CommonDialog::LastInitialFileName(), pstrDbBackupPath + QStringLiteral("请选择一个备份文件"));
        QCOMPARE(w.txtBackupFile->toPlainText(), QString());
    }

    void passwordPage()
    {
        Prepared p;
        const QString file = oldFile(p.pf.Path() + QStringLiteral("old/a.mdb"), 10);
        // The second file has the right password but no Admin, so it must be refused as
        // unrecognised rather than as a wrong password.
        const QString stranger = oldFile(p.pf.Path() + QStringLiteral("old/b.mdb"), 10, false);
        frmsys_MdbUpdate w;
        QString msg;
        QVERIFY(!w.MdbAdminPwdIsRight(file, QStringLiteral("wrong"), msg));
        QCOMPARE(msg, QStringLiteral("输入的密码和文件“") + file + QStringLiteral("”中Admin的密码不相符。"));
        QVERIFY(!w.MdbAdminPwdIsRight(stranger, QStringLiteral("Secret"), msg));
        QCOMPARE(msg, fileMsg(stranger, QStringLiteral("不是本系统能识别的文件。")));
        QVERIFY(!w.MdbAdminPwdIsRight(p.pf.Path() + QStringLiteral("none.mdb"), QStringLiteral("Secret"), msg));
        QCOMPARE(msg, fileMsg(p.pf.Path() + QStringLiteral("none.mdb"), QStringLiteral("不存在。")));

        w.txtMdbFile->setPlainText(file);
        w.chkHasRead->setChecked(true);
        w.btnGoPage2->click();
        w.btnGoPage3->click();
        w.txtAdminPwd->setText(QStringLiteral("wrong"));
        w.btnCheckPwd->click();
        // A wrong password gives a box without an icon, unlike the critical ones for refused
        // files, and the page stays.
        QCOMPARE(MsgBoxResponder::Last().icon, 0);
        QCOMPARE(w.tabMain->currentIndex(), 2);
        w.txtAdminPwd->setText(QStringLiteral("sECRET"));  // letter case does not count
        w.btnCheckPwd->click();
        QCOMPARE(w.tabMain->currentIndex(), 3);
        QCOMPARE(w.txtFileToBeUpdate->toPlainText(), file);
        QCOMPARE(w.lblFileVerToBeUpdate->text(), QStringLiteral("V 10"));
        // For a database file the note says nothing of a new extension; the backup case adds that
        // sentence.
        QCOMPARE(w.txtUpdatePreNote->toPlainText(), QStringLiteral("文件将直接升级为“V %1”版本。").arg(TVRN_VERSION_MAJOR));
        QVERIFY(w.btnDoUpdate->isEnabled() && !w.btnComplete->isEnabled() && !w.fraStep->isVisibleTo(&w));
        // No box or log line carries the typed password.
        for (const auto& r : MsgBoxResponder::Records()) QVERIFY(!r.text.contains(QStringLiteral("wrong")));
    }

    void upgradeDatabaseFile()
    {
        Prepared p;
        const QString file = oldFile(p.pf.Path() + QStringLiteral("old/a.mdb"), 7);
        frmsys_MdbUpdate w;
        toPage4(w, file, false);
        w.btnDoUpdate->click();
        QCOMPARE(verOf(file), QStringLiteral("11"));
        // Starting from 7 takes four steps in all, and a full bar means the last was reached.
        QCOMPARE(w.pgbZtjd->value(), 4);
        QCOMPARE(w.pgbZtjd->maximum(), 4);
        QCOMPARE(w.pgbJbjd->value(), w.pgbJbjd->maximum());
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("顺利完成升级。"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("完成"));
        QVERIFY(w.btnComplete->isEnabled() && !w.btnExit->isEnabled() && !w.btnDoUpdate->isEnabled());
        QVERIFY(w.lblZtjdNote->isVisibleTo(&w));
        QVERIFY(QFileInfo::exists(file));
        w.btnComplete->click();
        // A dialog's result starts as Rejected, so Accepted can only come from the complete
        // button.
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    void upgradeBackupFile_data()
    {
        QTest::addColumn<bool>("nameTaken");
        QTest::newRow("renamed") << false;
        QTest::newRow("new name taken") << true;
    }
    void upgradeBackupFile()
    {
        QFETCH(bool, nameTaken);
        Prepared p;
        const QString file = oldFile(p.pf.Path() + QStringLiteral("Backup/x.QMB8"), 8);
        const QString renamed = p.pf.Path() + QStringLiteral("Backup/x.QMB%1").arg(TVRN_VERSION_MAJOR);
        // The file's content does not matter; it only occupies the new name, x.QMB11 for version
        // 11. Its bytes are kept below to show that the wizard leaves it alone.
        if (nameTaken) QVERIFY(QFile::copy(pstrDataTmpMdbFilePath, renamed));
        const QByteArray other = FileBytes(renamed);
        frmsys_MdbUpdate w;
        toPage4(w, file, true);
        QCOMPARE(w.txtUpdatePreNote->toPlainText(), QStringLiteral("文件将直接升级为“V %1”版本。并且文件扩展名将会同时更改为“QMB%1”。").arg(TVRN_VERSION_MAJOR));
        w.btnDoUpdate->click();
        QCOMPARE(w.pgbZtjd->value(), 3);
        QCOMPARE(w.pgbZtjd->maximum(), 3);
        QVERIFY(w.lblZtjdNote->isVisibleTo(&w));
        if (nameTaken) {
            // The upgrade itself went through under the old name; only the renaming was held back.
            // So the bar is full, yet completion is not offered.
            QCOMPARE(verOf(file), QStringLiteral("11"));
            QCOMPARE(FileBytes(renamed), other);
            QVERIFY(!w.btnComplete->isEnabled() && w.btnExit->isEnabled());
            // The list is checked first because this outcome need not show a box at all; what must
            // not appear is the success message.
            QVERIFY(MsgBoxResponder::Records().empty() || MsgBoxResponder::Last().text != QStringLiteral("顺利完成升级。"));
        } else {
            QVERIFY(!QFileInfo::exists(file));
            QCOMPARE(verOf(renamed), QStringLiteral("11"));
            QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("顺利完成升级。"));
            QVERIFY(w.btnComplete->isEnabled() && !w.btnExit->isEnabled());
        }
    }

    // A step that fails stops the chain: no later step, no completion, and the file's
    // version is told.
    void failingStepStopsTheChain()
    {
        Prepared p;
        const QString file = oldFile(p.pf.Path() + QStringLiteral("Backup/y.QMB7"), 7);
        // The trigger lets the file go from 7 to 8 and aborts the update that would set VerMajor
        // to 10, so the failure comes in mid-chain, after one step has been kept.
        ExecOnFile(file, {QStringLiteral("create trigger RefuseTen before update on TVer when new.VerMajor='10' "
                                         "begin select raise(abort, 'refused'); end")});
        frmsys_MdbUpdate w;
        toPage4(w, file, true);
        w.btnDoUpdate->click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("升级过程中发生错误，文件“") + file + QStringLiteral("”现在的版本为V 8，升级没有完成。"));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QCOMPARE(verOf(file), QStringLiteral("8"));
        QVERIFY(hasTable(file, QStringLiteral("TYwySpBonusRate")));
        // Neither table may be left behind by the refused step or made by a later one.
        QVERIFY(!hasTable(file, QStringLiteral("TXscbxm")) && !hasTable(file, QStringLiteral("TSpPic")));
        QVERIFY(QFileInfo::exists(file));
        // The bar stands at 2 though the file is at version 8: it counts the step that failed, not
        // just the one completed.
        QCOMPARE(w.pgbZtjd->value(), 2);
        QVERIFY(!w.btnComplete->isEnabled() && w.btnExit->isEnabled());
        QVERIFY(!w.lblZtjdNote->isVisibleTo(&w));
    }

    // Walks one version 8 file through all four pages and saves each; the last picture is taken
    // after a real upgrade, so it shows the finished state.
    void pictures()
    {
        Prepared p;
        const QString file = oldFile(p.pf.Path() + QStringLiteral("old/a.mdb"), 8);
        frmsys_MdbUpdate w;
        w.show();
        w.adjustSize();
        save(w, QStringLiteral("frmsys_MdbUpdate_1.png"));
        w.chkHasRead->setChecked(true);
        w.btnGoPage2->click();
        w.txtMdbFile->setPlainText(file);
        save(w, QStringLiteral("frmsys_MdbUpdate_2.png"));
        w.btnGoPage3->click();
        w.txtAdminPwd->setText(QStringLiteral("Secret"));
        save(w, QStringLiteral("frmsys_MdbUpdate_3.png"));
        w.btnCheckPwd->click();
        w.btnDoUpdate->click();
        save(w, QStringLiteral("frmsys_MdbUpdate_4.png"));
    }
};

TVRN_TEST_MAIN(TestMdbUpdate)
#include "tst_mdbupdate.moc"
