/*
 * Exercises reading the version of a database and copying a local SQLite database to a backup
 * file, including the message boxes and remembered folders that go with it. The tests first build
 * a program folder, then open a main database in it, and the backup tests then create the
 * configuration store that holds the remembered folder. A scripted dialog takes the place of the
 * user's file choice, while MsgBoxResponder supplies queued answers and records the boxes shown.
 * The main connection, its file path and the architecture flag are globals, so a test that changes
 * one affects the calls that follow it.
 */
#include "testsupport.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/commondialog.h"
#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include "smalldisk.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>

namespace {
// A file dialog that answers as scripted and keeps what it was shown.
class ScriptedDialog : public CommonDialog {
public:
    QString answer;        // the chosen path; empty: cancel
    // Takes precedence over answer: the name the code under test put in FileName is accepted as it
    // stands.
    bool useProposed = false;
    QString proposed, filter;
    bool cancelError = false;

protected:
    // The dialog's state is captured before the answer is returned, so a test can inspect the
    // proposal even when the scripted reply is a cancel. The assertion holds callers to the save
    // form of the dialog.
    QString AskFileName(bool save) override
    {
        Q_ASSERT(save);
        proposed = FileName;
        filter = Filter;
        cancelError = CancelError;
        return useProposed ? FileName : answer;
    }
};

// Counts through a separate read-only connection, so the result comes from the named file and not
// from the open main database. The table name is joined into the SQL unescaped and must be a plain
// identifier.
int rowCount(const QString& file, const QString& table)
{
    Connection c;
    ConnectionSettings cs;
    cs.database = file;
    cs.readOnly = true;
    c.Open(cs);
    return c.OpenRecordset("select count(*) from " + table)->Fields(0).Lng();
}

// Clears the table first, so exactly one version row remains however often a test calls this. A
// major of "10" gives the full version "10.0.1" and the extension "QMB10".
void writeVersion(const QString& product, const QString& major)
{
    testsupport::Exec("delete from TVer");
    testsupport::Exec("insert into TVer (VerProductName, VerMajor, VerFull, VerBackupFileExtName) values (?,?,?,?)",
                                {product, major, major + ".0.1", "QMB" + major});
}
} // namespace

// The database version and the backup copies of a local main database.
class TestBackup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::SqliteOnly("backups are copies of the local SQLite database file"); }

    void mainDbVersion_data() { testsupport::AddEngineRows(); }
    // Runs once for each engine row. An empty version table must give -1 without a message box,
    // and a stored "11" must come back as the number 11.
    void mainDbVersion()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        QCOMPARE(GetMainDBVer(), -1L);  // no row
        writeVersion("Other", "11");    // the product is not looked at here
        QCOMPARE(GetMainDBVer(), 11L);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    void fileVersion()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::SQLite);
        const QString file = pstrMainMdbFilePath;
        QString reason = "untouched";
        // The preset text must be replaced here, which shows that a failure fills in the reason;
        // the successful calls further down must leave it alone.
        QCOMPARE(GetMdbVer(pf.Path() + "none.mdb", reason), -1L);
        QCOMPARE(reason, "文件“" + pf.Path() + "none.mdb”不存在。");
        reason.clear();
        QCOMPARE(GetMdbVer(file, reason), -1L);  // no row
        QCOMPARE(reason, "文件“" + file + "”不是本系统能识别的文件。");
        // The same row that satisfies GetMainDBVer is rejected here, because a file is recognised
        // only when its product name matches too.
        writeVersion("Other", "11");
        reason.clear();
        QCOMPARE(GetMdbVer(file, reason), -1L);
        QCOMPARE(reason, "文件“" + file + "”不是本系统能识别的文件。");
        // The product name is matched without regard to case.
        for (const char* name : {"TVRN", "tvrn", "Tvrn"}) {
            writeVersion(name, "10");
            reason = "untouched";
            QCOMPARE(GetMdbVer(file, reason), 10L);
            QCOMPARE(reason, QString("untouched"));
        }
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
        // Not a database at all: told by SQLite's result code in the system's words for
        // the caller's one box, SQLite's in the log; no box of the program's fault.
        QFile junk(pf.Path() + "junk.mdb");
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // 4096 bytes of 'j' lack the header of an SQLite file, so the failure comes from opening
        // or reading it and not from a missing row. The size check at the end shows that probing
        // did not change the length of the file.
        junk.write(QByteArray(4096, 'j'));
        junk.close();
        reason.clear();
        QCOMPARE(GetMdbVer(junk.fileName(), reason), -1L);
        QCOMPARE(reason, "文件“" + junk.fileName() + "”不是本系统能识别的文件（它不是本系统的数据库文件，或者已经损坏）。");
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
        QCOMPARE(QFileInfo(junk.fileName()).size(), qint64(4096));
    }

    void backupOfTheOpenDatabase()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::CreateCfgStore();
        testsupport::Saved([] {
            // QVERIFY returns only from the lambda here: a failed insert marks the test as failed
            // but does not stop the outer function.
            for (int i = 0; i < 50; ++i) QVERIFY(AddMainPara("P" + QString::number(i), "", QString(200, 'v')) > 0);
        });
        // Inside an open transaction: the copy holds what is committed, and the
        // transaction goes on undisturbed.
        QVERIFY(BeginTrans4MainDB());
        // Becomes row 51, still uncommitted while the backup runs: the copy must hold 50 rows, and
        // the main database 51 after the commit.
        QVERIFY(SaveMainParaByParaName("Uncommitted", "", "x"));
        ScriptedDialog dlg;
        dlg.useProposed = true;
        QVERIFY(BackupMainMdb(dlg));
        const QString major = QString::number(ProgramMajorVersion());
        QVERIFY(dlg.cancelError);
        QCOMPARE(dlg.filter, "QMB" + major + "文件|*.QMB" + major);
        // For major version 10 the proposal has to be "TvrnMdb(", fourteen digits and ").QMB10",
        // inside the Backup folder. The fixed parts are escaped because the path and the
        // parentheses would otherwise act as pattern syntax.
        QVERIFY(QRegularExpression("^" + QRegularExpression::escape(pf.Path() + "Backup/TvrnMdb(") + "\\d{14}" +
                                   QRegularExpression::escape(").QMB" + major) + "$")
                    .match(dlg.proposed)
                    .hasMatch());
        QVERIFY(QFileInfo(pf.Path() + "Backup").isDir());  // made on first need
        QCOMPARE(MsgBoxResponder::Last().text, "备份操作成功，当前数据库已经备份为“" + dlg.FileName + "”。");
        QCOMPARE(MsgBoxResponder::Last().title, QString("提示信息"));
        QCOMPARE(rowCount(dlg.FileName, "TPara"), 50);
        // Neither the group nor others may read the copy, since it holds the whole database.
        QCOMPARE(QFileInfo(dlg.FileName).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
        QVERIFY(CommitTrans4MainDB());
        // The commit succeeded and the row written before the backup is there, so copying neither
        // ended nor rolled back the caller's transaction.
        QCOMPARE(GetRecordSetFromMainDB("select * from TPara")->RecordCount(), 51);
        QCOMPARE(GetCfgParaValue("DbLastBackupPath"), pf.Path() + "Backup/");
        // The next backup proposes the remembered folder.
        QDir().mkpath(pf.Path() + "Elsewhere");
        QVERIFY(SaveCfgParaValue("DbLastBackupPath", pf.Path() + "Elsewhere/"));
        ScriptedDialog again;
        again.answer = pf.Path() + "Elsewhere/copy.QMB" + major;
        QVERIFY(BackupMainMdb(again));
        QVERIFY(again.proposed.startsWith(pf.Path() + "Elsewhere/TvrnMdb("));
        // The row left out of the first copy is committed by now, so the second copy has 51.
        QCOMPARE(rowCount(again.answer, "TPara"), 51);
    }

    // In network mode nothing local is the data: the backup says where it is, asks for
    // no file and writes none.
    void networkModeSaysWhere()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::CreateCfgStore();
        plngArchitecture = 1;
        ScriptedDialog dlg;
        dlg.useProposed = true;
        QVERIFY(!BackupMainMdb(dlg));
        plngArchitecture = 0;
        // AskFileName is the only place that fills proposed, so an empty value proves the dialog
        // was never asked.
        QVERIFY(dlg.proposed.isEmpty());  // no file dialog
        QCOMPARE(MsgBoxResponder::Last().text, kNetworkBackupText);
        // Either outcome is accepted, no Backup folder or an empty one; what counts is that no
        // file was written.
        QVERIFY(!QFileInfo(pf.Path() + "Backup").exists() || QDir(pf.Path() + "Backup").entryList(QDir::Files).isEmpty());
    }

    void cancelAndOverwrite()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::CreateCfgStore();
        ScriptedDialog cancel;
        // With answer left empty and useProposed false, the scripted dialog returns an empty name,
        // which stands for cancel.
        QVERIFY(!BackupMainMdb(cancel));  // cancel: nothing written, nothing shown
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
        QVERIFY(QDir(pf.Path() + "Backup").entryList(QDir::Files).isEmpty());

        const QString target = pf.Path() + "old.QMB";
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old backup");
        f.close();
        ScriptedDialog dlg;
        dlg.answer = target;
        // The answer must be queued before the call, because the question is asked while
        // BackupMainMdb is running.
        MsgBoxResponder::PushAnswer(vb::vbNo);
        QVERIFY(!BackupMainMdb(dlg));
        QCOMPARE(MsgBoxResponder::Last().text, QString("文件已经存在，是否要覆盖该文件？"));
        QCOMPARE(MsgBoxResponder::Last().title, QString("请确认"));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbQuestion);
        // Ten bytes is the length of "old backup", so answering No left the file as it was.
        QCOMPARE(QFileInfo(target).size(), qint64(10));
        MsgBoxResponder::PushAnswer(vb::vbYes);
        QVERIFY(BackupMainMdb(dlg));
        // Zero rows is still a real result: the query needs a TPara table, which the old ten bytes
        // of text could not provide.
        QCOMPARE(rowCount(target, "TPara"), 0);  // replaced by a real copy

        // The database file itself is missing.
        pcnnMainMdb->Close();
        QFile::remove(pstrMainMdbFilePath);
        // Earlier boxes are dropped, so the next Last() can only be one raised by this attempt.
        MsgBoxResponder::Clear();
        QVERIFY(!BackupMainMdb(dlg));
        QCOMPARE(MsgBoxResponder::Last().text, "系统数据库文件“" + pstrMainMdbFilePath + "”不存在，备份操作不成功。。");
    }

    void failedCopyIsTold()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::CreateCfgStore();
        QDir().mkpath(pf.Path() + "locked");
        // The owner may list and enter the folder but not create files in it, so the copy cannot
        // be written there.
        QFile::setPermissions(pf.Path() + "locked", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const QString target = pf.Path() + "locked/b.QMB";
        ScriptedDialog dlg;
        dlg.answer = target;
        const bool root = !testsupport::FilePermissionsBind();  // root writes anyway; use a missing folder then
        if (root) dlg.answer = pf.Path() + "no/such/folder/b.QMB";
        QVERIFY(!BackupMainMdb(dlg));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QVERIFY(MsgBoxResponder::Last().text.startsWith("备份操作不成功，当前数据库没能备份为“" + dlg.answer + "”："));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        QVERIFY(!QFileInfo::exists(dlg.answer));
        // A failed backup must not change the remembered folder, or the next proposal would point
        // to a place that does not work.
        QCOMPARE(GetCfgParaValue("DbLastBackupPath"), QString());
        // Onto the database file itself: refused, the database stays.
        dlg.answer = pstrMainMdbFilePath;
        // The target exists, so the overwrite question is answered with Yes; the refusal has to
        // come in spite of that consent.
        MsgBoxResponder::PushAnswer(vb::vbYes);
        QVERIFY(!BackupMainMdb(dlg));
        QVERIFY(MsgBoxResponder::Last().text.startsWith("备份操作不成功"));
        QVERIFY(GetRecordSetFromMainDB("select * from TPara"));
        // Restores the owner's write permission, without which entries in the folder could not be
        // removed.
        QFile::setPermissions(pf.Path() + "locked", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // A backup onto a disk that is full or failing is told in the system's words, not
    // SQLite's, and leaves no file behind.
    void backupOntoAFailingDisk_data()
    {
        QTest::addColumn<bool>("broken");
        QTest::addColumn<QString>("why");
        QTest::newRow("full") << false << QStringLiteral("磁盘空间已满，请腾出磁盘空间后重试。");
        QTest::newRow("failing") << true << QStringLiteral("读写文件时磁盘出错，请检查磁盘后重试。");
    }
    void backupOntoAFailingDisk()
    {
        QFETCH(bool, broken);
        QFETCH(QString, why);
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::CreateCfgStore();
        const QString target = pf.Path() + "b.QMB";
        ScriptedDialog dlg;
        dlg.answer = target;
        // Starts as true so that the false checked below can only come from the call.
        bool done = true;
        {
            // The block limits the simulated disk to the backup itself; the checks after it run
            // once disk is destroyed. The "full" row has a capacity of 0, while the "failing" row
            // has unlimited space and is set broken, so each row has a single cause of failure.
            testsupport::SmallDisk disk(broken ? testsupport::SmallDisk::kUnlimited : 0);
            disk.SetBroken(broken);
            done = BackupMainMdb(dlg);
            // Proves that the simulated disk really turned something away, so the backup did not
            // fail for an unrelated reason.
            QVERIFY(disk.Refusals() != 0);
        }
        QVERIFY(!done);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, "备份操作不成功，当前数据库没能备份为“" + target + "”：" + why);
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        QVERIFY(!QFileInfo::exists(target));
        // Hidden files are listed too, so a leftover partial copy cannot go unnoticed.
        QCOMPARE(QDir(pf.Path()).entryList({"*.part*"}, QDir::Files | QDir::Hidden), QStringList());
    }

    // An existing backup is replaced only by a complete one: when the new copy cannot
    // take its place, the old backup stays whole and the operator is told.
    void refusedReplacementKeepsTheOldBackup()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::CreateCfgStore();
        const QString target = pf.Path() + "old.QMB";
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old backup");
        f.close();
        ScriptedDialog dlg;
        dlg.answer = target;
        MsgBoxResponder::PushAnswer(vb::vbYes);  // overwrite
        // Makes the final rename fail with EIO after the new copy has been written, the point at
        // which the old backup is most at risk.
        const RenameStep before = SetRenameStep([](const char*, const char*) { errno = EIO; return -1; });
        const bool done = BackupMainMdb(dlg);
        // Put back before the first check, because a failing QVERIFY leaves the function at once
        // and would keep the failing step in place for later tests.
        SetRenameStep(before);
        QVERIFY(!done);
        QVERIFY(MsgBoxResponder::Last().text.startsWith("备份操作不成功，当前数据库没能备份为“" + target + "”："));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        QCOMPARE(QFileInfo(target).size(), qint64(10));
        QCOMPARE(QDir(pf.Path()).entryList({"*.part"}, QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(GetCfgParaValue("DbLastBackupPath"), QString());
    }

    void rememberedFolderLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("remembered");
        // The two rows sit on either side of the limit: a folder path of 190 characters, trailing
        // slash included, is still remembered, and one of 191 is not.
        QTest::newRow("190") << 190 << true;
        QTest::newRow("191") << 191 << false;
    }
    void rememberedFolderLength()
    {
        QFETCH(int, length);
        QFETCH(bool, remembered);
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::CreateCfgStore();
        // A folder whose path with its trailing "/" has `length` characters.
        QString folder = pf.Path() + "d";
        while (folder.size() < length - 1) folder += (folder.size() % 50 == 0) ? "/" : "x";
        // For length 190 the loop stops at 189 characters and this slash is the last one. The loop
        // puts in a slash whenever the size is a multiple of 50, which keeps each added folder
        // name short enough for the file system.
        folder += "/";
        // Guards the setup: a program folder already longer than the wanted length would make the
        // case meaningless.
        QVERIFY(folder.size() == length && !folder.endsWith("//"));
        QVERIFY(QDir().mkpath(folder));
        ScriptedDialog dlg;
        dlg.answer = folder + "b.QMB";
        QVERIFY(BackupMainMdb(dlg));
        // The backup itself succeeds for both lengths; only storing the folder is given up when
        // the path is too long.
        if (remembered) {
            QCOMPARE(GetCfgParaValue("DbLastBackupPath"), folder);
        } else {
            QCOMPARE(MsgBoxResponder::Last().text, QString("由于路径太长，程序无法更新默认的备份路径。"));
            QCOMPARE(GetCfgParaValue("DbLastBackupPath"), QString());
        }
    }

    void backupOfAListEntry()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::CreateCfgStore();
        QVERIFY(testsupport::Saved([] { return AddMainPara("A", "", ""); }) > 0);
        // Entry 4: another database file, its own backup folder (deleted meanwhile).
        const QString entryFile = pf.Path() + "Data/Shop.v2.mdb";
        // The copy gives the entry the same schema and the one saved TPara row, which is the count
        // expected in its backup.
        QVERIFY(QFile::copy(pstrMainMdbFilePath, entryFile));
        QVERIFY(SaveCfgParaValue("Db4_DbFilePath", entryFile));
        // This folder is never created, so the proposal has to fall back to the Backup folder
        // under the program folder.
        QVERIFY(SaveCfgParaValue("Db4_DbBackupPath", pf.Path() + "gone/"));
        ScriptedDialog dlg;
        dlg.useProposed = true;
        QVERIFY(BackupMdbByDbId(dlg, 4));
        // Only the last extension is removed: "Shop.v2.mdb" is proposed as "Shop.v2(", not
        // "Shop(".
        QVERIFY(dlg.proposed.startsWith(pf.Path() + "Backup/Shop.v2("));
        QCOMPARE(rowCount(dlg.FileName, "TPara"), 1);
        // The folder actually used replaces the missing one under the entry's own key, and the
        // main database's remembered folder stays unset.
        QCOMPARE(GetCfgParaValue("Db4_DbBackupPath"), pf.Path() + "Backup/");
        QCOMPARE(GetCfgParaValue("DbLastBackupPath"), QString());
        // The main connection is left as it was, and goes on working.
        QVERIFY(pcnnMainMdb->IsOpen());
        QVERIFY(testsupport::Saved([] { return AddMainPara("B", "", ""); }) > 0);
    }
};

TVRN_TEST_MAIN(TestBackup)
#include "tst_backup.moc"
