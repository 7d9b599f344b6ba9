// Files that hold business data are this user's alone: a backup's new file from the
// moment it exists, the files a killed backup left behind (removed), and the logs.
#include "testsupport.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "platform/filesystem.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace {
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// The permission bits as stored, without the ones Qt adds for the current user.
QFile::Permissions mode(const QString& path)
{
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

class TestFileModes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::SqliteOnly("backups and logs are local files"); }

    // The writer is handed a file that is owner-only already, even under a lax umask.
    void newFileIsOwnerOnlyFromTheStart()
    {
        testsupport::ProgramFolder pf;
        const mode_t was = ::umask(0);
        QFile::Permissions seen;
        bool existed = false;
        ReplaceFileAtomically(
            pf.Path() + "copy.QMB",
            [&](const QString& part) {
                existed = QFileInfo(part).isFile();
                seen = mode(part);
                writeFile(part, "data");
            },
            kOwnerOnly);
        ::umask(was);
        QVERIFY(existed);
        QCOMPARE(seen, kOwnerOnly);
        QCOMPARE(mode(pf.Path() + "copy.QMB"), kOwnerOnly);
    }

    // Part files a killed backup left are removed by the next backup to that name;
    // one still being written (changed just now) and those of other names stay.
    void staleBackupPartsAreRemoved()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::SQLite);
        const QString target = pf.Path() + "copy.QMB";
        const QString stale = pf.Path() + ".copy.QMB.0badf00d.part", fresh = pf.Path() + ".copy.QMB.12345678.part",
                      other = pf.Path() + ".other.QMB.0badf00d.part";
        for (const QString& f : {stale, fresh, other}) writeFile(f, "half a database");
        const QDateTime old = QDateTime::currentDateTime().addSecs(-kStalePartSeconds - 60);
        for (const QString& f : {stale, other}) {
            QFile h(f);
            QVERIFY(h.open(QIODevice::ReadWrite));
            QVERIFY(h.setFileTime(old, QFileDevice::FileModificationTime));
        }
        CopySqliteDatabase(pstrMainMdbFilePath, target);
        QVERIFY(!QFileInfo::exists(stale));
        QVERIFY(QFileInfo::exists(fresh));
        QVERIFY(QFileInfo::exists(other));
        QCOMPARE(mode(target), kOwnerOnly);
    }

    // The logs hold statements with business data: made owner-only, an older readable
    // one narrowed, and the rolled-over one owner-only too.
    void logsAreOwnerOnly()
    {
        testsupport::ProgramFolder pf;
        const mode_t was = ::umask(0);
        const QString fresh = pf.Path() + "Log_New.txt", old = pf.Path() + "Log_Old.txt";
        QVERIFY(WriteLog("mdlTest", "first", "select 1"));
        QCOMPARE(mode(fresh), kOwnerOnly);
        QCOMPARE(mode(old), kOwnerOnly);
        QVERIFY(QFile::setPermissions(fresh, kOwnerOnly | QFile::ReadGroup | QFile::ReadOther));
        for (int i = 0; i < 120; ++i) QVERIFY(WriteLog("mdlTest", "many", "select " + QString::number(i)));
        ::umask(was);
        QCOMPARE(mode(fresh), kOwnerOnly);
        QCOMPARE(mode(old), kOwnerOnly);
        QVERIFY(QFileInfo(old).size() > 0);  // rolled over
        QCOMPARE(QDir(pf.Path()).entryList({"*.part"}, QDir::Files | QDir::Hidden), QStringList());
    }
};

TVRN_TEST_MAIN(TestFileModes)
#include "tst_filemodes.moc"
