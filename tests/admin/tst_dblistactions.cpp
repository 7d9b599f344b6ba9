// Restore and clean-up of a local database replace its file in one step: a
// replacement that cannot finish leaves the database as it was and tells the operator.
#include "../start/startfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/commondialog.h"
#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include "admin/dblistactions.h"
#include "start/startup.h"
#include "testsupport.h"
#include <QDir>
#include <QFile>
#include <cerrno>
#include <optional>

using namespace startfx;

namespace {
// Behaves like a failing rename(): returns -1 and leaves the reason in errno, where the caller can
// read it.
int refusingRename(const char*, const char*)
{
    errno = EACCES;
    return -1;
}

// While alive, every file replacement fails at its last step, the rename over the target.
struct RenameRefused {
    // SetRenameStep returns the step it replaces, so one initializer both installs the refusal and
    // keeps the old step. The destructor puts that step back even when a failed check leaves the
    // test early.
    RenameStep before = SetRenameStep(&refusingRename);
    ~RenameRefused() { SetRenameStep(before); }
};

// Tells the origin of a file by its row 1 of TCk: the live database says 主仓, the backup 备份仓, and
// the plain template has no such row and gives an empty string.
QString warehouseName(const QString& file)
{
    Connection c;
    OpenFile(c, file);
    auto rs = c.OpenRecordset(QStringLiteral("select CkName from TCk where CkId=1"));
    return rs->RecordCount() ? rs->Fields(0).Str() : QString();
}
} // namespace

class TestDbListActions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testsupport::SqliteOnly("restore and clean-up replace the file of a local database, which is always SQLite");
        // From here on the file dialog is answered with the names the tests push, so nothing waits
        // for an operator.
        CommonDialog::Activate();
    }
    void init() { MsgBoxResponder::Clear(); }

    // Restore and clean-up are each run with the rename working and with it refused. The messages
    // are only beginnings, because some go on with the name of a file.
    void replaceDatabase_data()
    {
        QTest::addColumn<bool>("restore");  // false: clean-up
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("message");
        QTest::newRow("restore") << true << false << QStringLiteral("恢复操作成功，当前数据库已经为“");
        QTest::newRow("restore refused") << true << true << QStringLiteral("恢复操作不成功，当前数据库保持原样，没有被“");
        QTest::newRow("clean-up") << false << false << QStringLiteral("程序已经成功执行“清空”操作，当前数据库中的数据已经全部被清除。");
        QTest::newRow("clean-up refused") << false << true << QStringLiteral("“清空”操作不成功，当前数据库保持原样，其中的数据没有被清除：");
    }
    void replaceDatabase()
    {
        QFETCH(bool, restore);
        QFETCH(bool, refused);
        QFETCH(QString, message);
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 1);
        ProgramStart start;
        start.PrepareSettings();
        const QString file = pf.Path() + QStringLiteral("Data/db1.mdb");
        QVERIFY(QFile::copy(pstrDataTmpMdbFilePath, file));
        ExecOnFile(file, {QStringLiteral("insert into TCk (CkId, CkName) values (1, '主仓')")});
        // The backup lies outside the Backup/ folder stored for the entry, so the check at the end
        // can tell whether the remembered folder changed.
        const QString backupDir = pf.Path() + QStringLiteral("elsewhere/");
        QVERIFY(QDir().mkpath(backupDir));
        const QString backup = backupDir + QStringLiteral("db1.QMB%1").arg(TVRN_VERSION_MAJOR);
        QVERIFY(QFile::copy(pstrDataTmpMdbFilePath, backup));
        ExecOnFile(backup, {QStringLiteral("insert into TCk (CkId, CkName) values (1, '备份仓')")});
        // Entry 1 is written to the configuration by hand, because both actions get just the
        // number 1 and look up the file and the backup folder under the Db1_ keys.
        SaveCfgParaWithTheValue(QStringLiteral("DbId"), QStringLiteral("1"));
        SaveCfgParaValue(QStringLiteral("Db1_DbType"), QStringLiteral("0"));
        SaveCfgParaValue(QStringLiteral("Db1_DbFilePath"), file);
        SaveCfgParaValue(QStringLiteral("Db1_DbBackupPath"), pf.Path() + QStringLiteral("Backup/"));
        // Both snapshots are taken after the rows have been inserted and before the action. The
        // expected content of the live file is then one or the other: before when refused,
        // replacement when done.
        const QByteArray before = FileBytes(file);
        const QByteArray replacement = FileBytes(restore ? backup : pstrDataTmpMdbFilePath);

        bool done = false;
        {
            // The refusal is limited to this block, so the rename works again by the time the
            // results are checked. The optional stays empty in the rows where the replacement is
            // to succeed.
            std::optional<RenameRefused> refuse;
            if (refused) refuse.emplace();
            // Only the restore asks for a file; the clean-up takes the template, so it gets no
            // answer for a file dialog.
            if (restore) CommonDialog::PushAnswer(backup);
            MsgBoxResponder::PushAnswer(vb::vbYes);  // the operator confirms
            done = restore ? RestoreMdb(nullptr, 1) : CleanupLocalDb(1);
        }

        QCOMPARE(done, !refused);
        QVERIFY2(MsgBoxResponder::Last().text.startsWith(message), qPrintable(MsgBoxResponder::Last().text));
        QCOMPARE(MsgBoxResponder::Last().icon, refused ? vb::vbCritical : 0);
        QCOMPARE(FileBytes(file), refused ? before : replacement);
        // Three outcomes: refused leaves 主仓, a restore brings 备份仓, and a clean-up leaves the
        // template's empty table and so an empty string.
        QCOMPARE(warehouseName(file), refused ? QStringLiteral("主仓") : restore ? QStringLiteral("备份仓") : QString());
        // A refused restore remembers no folder; a done one remembers the backup's.
        if (restore)
            QCOMPARE(GetCfgParaValue(QStringLiteral("Db1_DbBackupPath")), refused ? pf.Path() + QStringLiteral("Backup/") : backupDir);
        // Group and others must not be able to read the new file. A refused replacement is not
        // checked, since its file is still the plain copy made above, with the permissions of the
        // template.
        if (!refused)
            QCOMPARE(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        // Nothing half-written is left beside the database.
        QCOMPARE(QDir(pf.Path() + QStringLiteral("Data")).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // A restore from a file that is not a backup of this system (bytes of no database,
    // a damaged copy, another program's database): one box in the program's words,
    // decided from SQLite's result code, that says nothing was restored; no question
    // asked, the live database as it was.
    void restoreFromWhatIsNoBackup_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not a database") << "garbage";
        QTest::newRow("damaged") << "damaged";
        QTest::newRow("another program's database") << "foreign";
    }
    void restoreFromWhatIsNoBackup()
    {
        QFETCH(QString, kind);
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 1);
        ProgramStart start;
        start.PrepareSettings();
        const QString file = pf.Path() + QStringLiteral("Data/db1.mdb");
        QVERIFY(QFile::copy(pstrDataTmpMdbFilePath, file));
        ExecOnFile(file, {QStringLiteral("insert into TCk (CkId, CkName) values (1, '主仓')")});
        // The file carries the ending of a real backup, so its name gives no reason for refusing
        // it and the content has to decide.
        const QString backup = pf.Path() + QStringLiteral("db1.QMB%1").arg(TVRN_VERSION_MAJOR);
        if (kind == QLatin1String("garbage")) {
            QFile f(backup);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A run of x has no SQLite header, so the file is no database from its first byte on.
            f.write(QByteArray(8192, 'x'));
        } else if (kind == QLatin1String("damaged")) {
            QVERIFY(QFile::copy(pstrDataTmpMdbFilePath, backup));
            QFile f(backup);
            // QFile::copy takes over the permissions of the template, which may not allow writing,
            // so they are set before the copy is opened for damage.
            QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The first 4096 bytes with the SQLite header stay intact and everything after them is
            // overwritten. The file still looks like a database at its start, and the damage shows
            // only when more of it is read.
            QVERIFY(f.seek(4096));
            f.write(QByteArray(int(f.size() - 4096), char(0xff)));
        } else {
            // A sound SQLite file, but with a single table this system does not know. SQLite has
            // no error to report here, so the missing tables must give it away.
            ExecOnFile(backup, {QStringLiteral("create table notes (body text)")});
        }
        SaveCfgParaWithTheValue(QStringLiteral("DbId"), QStringLiteral("1"));
        SaveCfgParaValue(QStringLiteral("Db1_DbType"), QStringLiteral("0"));
        SaveCfgParaValue(QStringLiteral("Db1_DbFilePath"), file);
        SaveCfgParaValue(QStringLiteral("Db1_DbBackupPath"), pf.Path() + QStringLiteral("Backup/"));
        const QByteArray before = FileBytes(file);
        // Only the file dialog gets an answer; no Yes is queued, since the restore must stop
        // before it asks anything.
        CommonDialog::PushAnswer(backup);
        QVERIFY(!RestoreMdb(nullptr, 1));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("文件“") + backup +
                                                   QStringLiteral("”不是本系统能识别的文件（它不是本系统的数据库文件，或者已经损坏）。"
                                                                  "没有进行恢复，当前数据库保持原样。"));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        QCOMPARE(FileBytes(file), before);
        QCOMPARE(warehouseName(file), QStringLiteral("主仓"));
    }
};

TVRN_TEST_MAIN(TestDbListActions)
#include "tst_dblistactions.moc"
