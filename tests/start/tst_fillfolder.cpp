#include "testsupport.h"
#include "start/startup.h"
#include <QDir>
#include <QFile>

// A program folder apart from the executable is filled from the files shipped beside it.
class TestFillFolder : public QObject {
    Q_OBJECT
private slots:
    void copiesMissingFilesOnly()
    {
        QTemporaryDir exe, home;
        QDir(exe.path()).mkpath("SYS/sub");
        auto write = [](const QString& path, const QByteArray& data) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(data);
        };
        write(exe.path() + "/SYS/Config.sys", "shipped");
        write(exe.path() + "/SYS/sub/a.txt", "a");
        write(exe.path() + "/TVRN", "not copied");
        QDir(home.path()).mkpath("SYS");
        write(home.path() + "/SYS/Config.sys", "operator's own");

        // Shipped readable by all, as an installation for several users is.
        QVERIFY(QFile::setPermissions(exe.path() + "/SYS/sub/a.txt",
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(FillProgramFolder(home.path() + "/", exe.path()));
        // The user's copy is this user's alone; nothing is left beside it.
        QCOMPARE(QFile::permissions(home.path() + "/SYS/sub/a.txt") & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(QDir(home.path() + "/SYS/sub").entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
        QFile kept(home.path() + "/SYS/Config.sys");
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("operator's own"));
        QVERIFY(QFile::exists(home.path() + "/SYS/sub/a.txt"));
        QVERIFY(!QFile::exists(home.path() + "/TVRN"));
        // The executable's own folder is left as it is.
        QVERIFY(FillProgramFolder(exe.path() + "/", exe.path()));
    }

    // A copy that cannot be made is reported with its cause; the other files are still copied.
    void failureCarriesItsCause()
    {
        QTemporaryDir exe, home;
        QDir(exe.path()).mkpath("SYS/sub");
        QDir(exe.path()).mkpath("Rpt");
        QFile a(exe.path() + "/SYS/sub/a.txt"), r(exe.path() + "/Rpt/r.txt");
        QVERIFY(a.open(QIODevice::WriteOnly) && r.open(QIODevice::WriteOnly));
        QDir(home.path()).mkpath("SYS");
        QFile blocker(home.path() + "/SYS/sub");  // a file where a folder belongs
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        QString why;
        QVERIFY(!FillProgramFolder(home.path() + "/", exe.path(), &why));
        QCOMPARE(why, "无法创建文件夹“" + home.path() + "/SYS/sub”。");
        QVERIFY(QFile::exists(home.path() + "/Rpt/r.txt"));
    }
};

TVRN_TEST_MAIN(TestFillFolder)
#include "tst_fillfolder.moc"
