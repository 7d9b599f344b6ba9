// The Debian package as a shop installs it: made from this build by CPack, its file
// list and dependencies read back with dpkg-deb, unpacked into a scratch root, and
// the installed program started with a fresh home on a virtual display, where it must
// make its program folder in the user's data folder and show its login window.
#include "buildsettings.h"
#include "testsupport.h"
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Out {
    int code = -1;
    QString text;
};

Out run(const QString& program, const QStringList& args, const QString& dir = QString())
{
    QProcess p;
    if (!dir.isEmpty()) p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

} // namespace

class TestPackage : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_deb;

private slots:
    void initTestCase()
    {
        const Out made = run(QStringLiteral("cpack"), {QStringLiteral("--config"), QStringLiteral(TVRN_BUILD_DIR "/CPackConfig.cmake"),
                                                        QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), m_dir.path()});
        QVERIFY2(made.code == 0, qPrintable(made.text));
        const QStringList debs = QDir(m_dir.path()).entryList({QStringLiteral("tvrn_*.deb")});
        QCOMPARE(debs.size(), 1);
        m_deb = m_dir.path() + QStringLiteral("/") + debs.first();
    }

    void filesAndDependencies()
    {
        const Out list = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), m_deb});
        QCOMPARE(list.code, 0);
        for (const char* file : {"./usr/bin/tvrn -> ../lib/tvrn/TVRN", "./usr/bin/tvrn_mkdb -> ../lib/tvrn/tvrn_mkdb",
                                 "./usr/lib/tvrn/TVRN", "./usr/lib/tvrn/TVRN.installed", "./usr/lib/tvrn/libtvrn_start.so",
                                 "./usr/lib/tvrn/libOptdot.so.1.0", "./usr/include/Optdot/optdot.h",
                                 "./usr/lib/tvrn/SYS/DataTmp.mdb", "./usr/lib/tvrn/fonts/TVRNPrintSans-Regular.otf", "./usr/lib/tvrn/SYS/Config.sys", "./usr/lib/tvrn/Rpt/",
                                 "./usr/share/applications/tvrn.desktop", "./usr/share/icons/hicolor/scalable/apps/tvrn.svg",
                                 "./usr/share/metainfo/org.tvrn.TVRN.metainfo.xml"})
            QVERIFY2(list.text.contains(QString::fromUtf8(file)), file);
        // Nothing of the build's own tools or tests.
        for (const char* not_ : {"tst_", "fakemodem", "optdot_demo", "bench_", "tvrn_mkfolder"})
            QVERIFY2(!list.text.contains(QString::fromUtf8(not_)), not_);
        const Out depends = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), m_deb, QStringLiteral("Depends")});
        QCOMPARE(depends.code, 0);
        for (const char* pkg : {"libqt6widgets6", "libqt6sql6-sqlite", "libqt6sql6-psql", "libqt6printsupport6", "libqt6serialport6",
                                "qt6-qpa-plugins", "libsodium23", "libxlsxwriter4", "fonts-noto-cjk", "qt6-translations-l10n"})
            QVERIFY2(depends.text.contains(QString::fromUtf8(pkg)), pkg);
        // Every package named is one Debian has.
        for (const QString& pkg : depends.text.trimmed().split(QStringLiteral(", ")))
            QVERIFY2(run(QStringLiteral("dpkg-query"), {QStringLiteral("-W"), pkg}).code == 0, qPrintable(pkg));
    }

    void installedProgramStarts()
    {
        QTemporaryDir root, home;
        QCOMPARE(run(QStringLiteral("dpkg"), {QStringLiteral("-x"), m_deb, root.path()}).code, 0);
        const QString desktop = root.path() + QStringLiteral("/usr/share/applications/tvrn.desktop");
        QFile entry(desktop);
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(entry.readAll());
        QVERIFY(text.contains(QStringLiteral("\nName=TVRN\n")));
        QVERIFY(text.contains(QStringLiteral("\nCategories=Office;Finance;\n")));
        QVERIFY(text.contains(QStringLiteral("\nExec=tvrn\n")));

        // A virtual display of its own: the server picks a free number and says it.
        QProcess xvfb;
        xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                              QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                              QStringLiteral("1280x800x24")});
        QVERIFY(xvfb.waitForStarted(-1));
        QByteArray number;
        while (!number.contains('\n') && xvfb.state() == QProcess::Running) {
            xvfb.waitForReadyRead(-1);
            number += xvfb.readAllStandardOutput();
        }
        const QString display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        QVERIFY2(number.trimmed().size() > 0, "Xvfb gave no display");

        QProcess tvrn;
        QProcessEnvironment env;
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        tvrn.setProcessEnvironment(env);
        tvrn.setWorkingDirectory(home.path());
        tvrn.start(root.path() + QStringLiteral("/usr/bin/tvrn"), {});
        QVERIFY(tvrn.waitForStarted(-1));
        // Waits, with no limit of its own, for the login window: its title is the caption in "登陆系统(...)".
        QProcess search;
        QProcessEnvironment senv = QProcessEnvironment::systemEnvironment();
        senv.insert(QStringLiteral("DISPLAY"), display);
        search.setProcessEnvironment(senv);
        search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                                  QStringLiteral("--name"), QStringLiteral("^登陆系统\\(")});
        QVERIFY(search.waitForFinished(-1));
        const QString window = QString::fromLatin1(search.readAllStandardOutput()).trimmed().split(u'\n').first();
        QVERIFY(!window.isEmpty());
        QProcess name;
        name.setProcessEnvironment(senv);
        name.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window});
        QVERIFY(name.waitForFinished(-1));
        const QString title = QString::fromUtf8(name.readAllStandardOutput()).trimmed();
        QVERIFY2(tvrn.state() == QProcess::Running, qPrintable(QString::fromUtf8(tvrn.readAll())));

        // The program folder is the user's, filled from the installation; nothing was
        // written beside the installed program.
        const QString folder = home.path() + QStringLiteral("/.local/share/TVRN/");
        for (const char* f : {"SYS/Config.sys", "SYS/Agent.sys", "SYS/DataTmp.mdb", "Data/Data.mdb"})
            QVERIFY2(QFileInfo::exists(folder + QString::fromLatin1(f)), f);
        QVERIFY(!QFileInfo::exists(root.path() + QStringLiteral("/usr/lib/tvrn/Data")));
        QVERIFY(!QFileInfo::exists(root.path() + QStringLiteral("/usr/lib/tvrn/Log_New.txt")));
        tvrn.kill();
        tvrn.waitForFinished(-1);
        xvfb.terminate();
        xvfb.waitForFinished(-1);
        QVERIFY2(title.contains(QStringLiteral("V%1.%2.%3").arg(TVRN_VERSION_MAJOR).arg(TVRN_VERSION_MINOR).arg(TVRN_VERSION_PATCH)),
                 qPrintable(title));
    }
};

TVRN_TEST_MAIN(TestPackage)
#include "tst_package.moc"
