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

        QVERIFY(FillProgramFolder(home.path() + "/", exe.path()));
        QFile kept(home.path() + "/SYS/Config.sys");
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("operator's own"));
        QVERIFY(QFile::exists(home.path() + "/SYS/sub/a.txt"));
        QVERIFY(!QFile::exists(home.path() + "/TVRN"));
        // The executable's own folder is left as it is.
        QVERIFY(FillProgramFolder(exe.path() + "/", exe.path()));
    }
};

TVRN_TEST_MAIN(TestFillFolder)
#include "tst_fillfolder.moc"
