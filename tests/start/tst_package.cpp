// The Debian package as a shop installs it: CPack makes the package of this build.
// Its files, control data and lintian's verdict are read back, and its program folder
// against what the folder maker writes into an empty folder; it is unpacked into a
// scratch root, where the installed program is started with a fresh home on a virtual
// display and a new user logs in to the main window; and a separate client program is
// built against the unpacked Optdot with CMake and with pkg-config, and run.  The
// build's own program folder, build/app, may be a shop's, with its TVRN running: no
// program is started on it, and every program started here keeps its instance lock
// in its own program folder, a scratch one of the test's.
#include "buildsettings.h"
#include "platform/recordset.h"
#include "printing/layout/printfonts.h"
#include "testsupport.h"
#include "nodisplay.h"
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

struct Out {
    int code = -1;
    QString text;
};

Out run(const QString& program, const QStringList& args, const QString& dir = QString(),
        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    if (!dir.isEmpty()) p.setWorkingDirectory(dir);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QString caption()
{
    return QStringLiteral("TVRN V%1.%2.%3").arg(TVRN_VERSION_MAJOR).arg(TVRN_VERSION_MINOR).arg(TVRN_VERSION_PATCH);
}

// The multiarch folder of the linker's path in the package (usr/lib/<triplet>).
QString libDir(const QString& root)
{
    const QStringList found = QDir(root + QStringLiteral("/usr/lib")).entryList({QStringLiteral("*-linux-*")}, QDir::Dirs);
    return found.isEmpty() ? QString() : root + QStringLiteral("/usr/lib/") + found.first();
}

// A client of Optdot: a few lines that any Qt Widgets program would write.
const char kClient[] = R"(#include <optdot.h>
#include <QApplication>
#include <cstdio>
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget form;
    Optdot a(&form), b(&form);
    a.setCaption(QStringLiteral("A"));
    b.setCaption(QStringLiteral("B"));
    a.setValue(true);
    b.setValue(true);
    std::printf("%s%d%d %d\n", qPrintable(b.Caption()), int(a.Value()), int(b.Value()), optdotTwipsToPixels(1440, 96));
    return 0;
}
)";

// The copyright holders of fonts-noto-cjk's copyright file: those of its stanza for
// the fonts themselves (Files: *) and those of its other stanzas (its packagers').
struct NotoHolders {
    QStringList fonts, others;
};

NotoHolders notoHolders()
{
    NotoHolders h;
    const QString text = QString::fromUtf8(readAll(QStringLiteral("/usr/share/doc/fonts-noto-cjk/copyright")));
    for (const QString& stanza : text.split(QStringLiteral("\n\n"))) {
        QStringList holders;
        bool inField = false;
        for (const QString& line : stanza.split(u'\n')) {
            if (line.startsWith(QStringLiteral("Copyright:"))) {
                inField = true;
                holders << line.mid(10).trimmed();
            } else if (inField && line.startsWith(u' ')) {
                holders << line.trimmed();
            } else {
                inField = false;
            }
        }
        (stanza.startsWith(QStringLiteral("Files: *\n")) ? h.fonts : h.others) << holders;
    }
    return h;
}

} // namespace

class TestPackage : public QObject {
    Q_OBJECT
    // m_runtime is the started programs' runtime folder, removed with it (their
    // instance locks are in their program folders).
    QTemporaryDir m_dir, m_root, m_runtime;
    QString m_deb, m_display, m_cpackOutput;
    QProcess m_xvfb;

    QProcessEnvironment displayEnv() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        return env;
    }

    // Waits, with no limit of its own (ctest's is the one), for a visible window whose
    // name matches `pattern`, and gives its name.
    QString waitForWindow(const QString& pattern, QString* id = nullptr) const
    {
        const Out found = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                                          QStringLiteral("--name"), pattern},
                              QString(), displayEnv());
        const QString window = found.text.trimmed().split(u'\n').last();
        if (id) *id = window;
        return run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}, QString(), displayEnv()).text.trimmed();
    }

    void xdotool(const QStringList& args) const
    {
        QCOMPARE(run(QStringLiteral("xdotool"), args, QString(), displayEnv()).code, 0);
    }

    // Starts `program` as a user with a fresh home on the virtual display would.
    // `programFolder`, when given, is named by TVRN_HOME.
    void startAsNewUser(QProcess& p, const QString& program, const QString& home, const QString& ldPath = QString(),
                        const QString& programFolder = QString()) const
    {
        QProcessEnvironment env;
        if (!programFolder.isEmpty()) env.insert(QStringLiteral("TVRN_HOME"), programFolder);
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        if (!ldPath.isEmpty()) env.insert(QStringLiteral("LD_LIBRARY_PATH"), ldPath);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setWorkingDirectory(home);
        p.start(program, {});
        QVERIFY(p.waitForStarted(-1));
    }

private slots:
    void initTestCase()
    {
        // A virtual display of its own: the server picks a free number and says it.
        m_xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                                QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("1280x800x24")});
        QVERIFY(m_xvfb.waitForStarted(-1));
        QByteArray number;
        while (!number.contains('\n') && m_xvfb.state() == QProcess::Running) {
            m_xvfb.waitForReadyRead(-1);
            number += m_xvfb.readAllStandardOutput();
        }
        QVERIFY2(number.trimmed().size() > 0, "Xvfb gave no display");
        m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());

        const Out made = run(QStringLiteral("cpack"), {QStringLiteral("--config"), QStringLiteral(TVRN_BUILD_DIR "/CPackConfig.cmake"),
                                                        QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), m_dir.path()});
        QVERIFY2(made.code == 0, qPrintable(made.text));
        m_cpackOutput = made.text;
        const QStringList debs = QDir(m_dir.path()).entryList({QStringLiteral("tvrn_*.deb")});
        QCOMPARE(debs.size(), 1);
        m_deb = m_dir.path() + QStringLiteral("/") + debs.first();
        QCOMPARE(run(QStringLiteral("dpkg"), {QStringLiteral("-x"), m_deb, m_root.path()}).code, 0);
    }

    void cleanupTestCase()
    {
        m_xvfb.terminate();
        m_xvfb.waitForFinished(-1);
    }

    void filesAndDependencies()
    {
        const Out list = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), m_deb});
        QCOMPARE(list.code, 0);
        for (const char* file : {"./usr/bin/tvrn -> ../lib/tvrn/TVRN", "./usr/bin/tvrn_mkdb -> ../lib/tvrn/tvrn_mkdb",
                                 "./usr/lib/tvrn/TVRN", "./usr/lib/tvrn/TVRN.installed", "./usr/lib/tvrn/libtvrn_start.so",
                                 "./usr/lib/tvrn/tvrn_mkfonts", "./usr/include/Optdot/optdot.h", "./usr/include/Optdot/optdot_global.h",
                                 "./usr/lib/tvrn/SYS/DataTmp.mdb", "./usr/lib/tvrn/SYS/Config.sys", "./usr/lib/tvrn/Rpt/",
                                 "./usr/share/applications/tvrn.desktop", "./usr/share/icons/hicolor/scalable/apps/tvrn.svg",
                                 "./usr/share/metainfo/org.tvrn.TVRN.metainfo.xml", "./usr/share/doc/tvrn/copyright",
                                 "./usr/share/doc/tvrn/changelog.Debian.gz", "./usr/share/man/man1/tvrn.1.gz",
                                 "./usr/share/man/man1/tvrn_mkdb.1.gz", "/libOptdot.so -> libOptdot.so.1",
                                 "/libOptdot.so.1 -> libOptdot.so.1.0", "/libOptdot.so.1.0", "/cmake/Optdot/OptdotConfig.cmake",
                                 "/pkgconfig/optdot.pc"})
            QVERIFY2(list.text.contains(QString::fromUtf8(file)), file);
        // Nothing of the build's own tools or tests; no print font (the fonts package
        // has their faces); nothing a started program writes into its folder.
        for (const char* not_ : {"tst_", "fakemodem", "optdot_demo", "bench_", "tvrn_mkfolder", ".otf", ".ttc", "/usr/lib/tvrn/Data",
                                 "/usr/lib/tvrn/Backup", "/usr/lib/tvrn/fonts", "Log_New", "Key.sys", "/usr/lib/tvrn/libOptdot"})
            QVERIFY2(!list.text.contains(QString::fromUtf8(not_)), not_);
        QVERIFY2(QFileInfo(m_deb).size() < 20 * 1024 * 1024, qPrintable(QString::number(QFileInfo(m_deb).size())));

        const Out depends = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), m_deb, QStringLiteral("Depends")});
        QCOMPARE(depends.code, 0);
        for (const char* pkg : {"libqt6widgets6", "libqt6sql6-sqlite", "libqt6sql6-psql", "libqt6printsupport6", "libqt6serialport6",
                                "qt6-qpa-plugins", "libsodium23", "libxlsxwriter4", "fonts-noto-cjk", "qt6-translations-l10n"})
            QVERIFY2(depends.text.contains(QString::fromUtf8(pkg)), pkg);
        // Every package named is one Debian has.
        for (const QString& pkg : depends.text.trimmed().split(QStringLiteral(", ")))
            QVERIFY2(run(QStringLiteral("dpkg-query"), {QStringLiteral("-W"), pkg}).code == 0, qPrintable(pkg));

        // A long description below the synopsis; the fonts made at install and when
        // the Noto fonts change; Optdot's shlibs line and the linker cache's trigger.
        const Out description = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), m_deb, QStringLiteral("Description")});
        QVERIFY2(description.text.count(u'\n') >= 5, qPrintable(description.text));
        const Out triggers = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-I"), m_deb, QStringLiteral("triggers")});
        QVERIFY(triggers.text.contains(QStringLiteral("interest-noawait /usr/share/fonts/opentype/noto")));
        QVERIFY(triggers.text.contains(QStringLiteral("activate-noawait ldconfig")));
        const Out postinst = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-I"), m_deb, QStringLiteral("postinst")});
        QVERIFY(postinst.text.contains(QStringLiteral("/usr/lib/tvrn/tvrn_mkfonts --if-needed /var/cache/tvrn/printfonts")));
        const Out shlibs = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-I"), m_deb, QStringLiteral("shlibs")});
        QVERIFY2(shlibs.text.startsWith(QStringLiteral("libOptdot 1 tvrn (")), qPrintable(shlibs.text));
        QVERIFY2(shlibs.text.trimmed().count(u'\n') == 0, qPrintable(QStringLiteral("shlibs names a library other than Optdot:\n") + shlibs.text));
    }

    // CPack makes the package without a warning: one would be lost among the lines of
    // a clean build, and the next real one with it.
    void packageBuildWarnsOfNothing()
    {
        QVERIFY2(!m_cpackOutput.contains(QStringLiteral("Warning")), qPrintable(m_cpackOutput));
    }

    // The copyright file, the manual page and the changelog each say once where the
    // print fonts are made: the folder the package's postinst makes them in, and the
    // user's cache only after it, as the fallback.
    void printFontsSaidWhereMade()
    {
        const Out postinst = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-I"), m_deb, QStringLiteral("postinst")});
        const QString folder = QRegularExpression(QStringLiteral("tvrn_mkfonts --if-needed (\\S+)")).match(postinst.text).captured(1);
        QVERIFY2(!folder.isEmpty(), qPrintable(postinst.text));
        const QString fallback = QStringLiteral("~/.cache/tvrn/printfonts");
        const QString doc = m_root.path() + QStringLiteral("/usr/share/");
        const QList<std::pair<QString, QString>> texts = {
            {QStringLiteral("copyright"), QString::fromUtf8(readAll(doc + QStringLiteral("doc/tvrn/copyright")))},
            {QStringLiteral("tvrn.1"), run(QStringLiteral("gzip"), {QStringLiteral("-dc"), doc + QStringLiteral("man/man1/tvrn.1.gz")}).text},
            {QStringLiteral("changelog"), run(QStringLiteral("gzip"), {QStringLiteral("-dc"), doc + QStringLiteral("doc/tvrn/changelog.Debian.gz")}).text}};
        for (const auto& [name, text] : texts) {
            QVERIFY2(text.count(folder) == 1, qPrintable(QStringLiteral("%1 names %2 %3 times, not once").arg(name, folder).arg(text.count(folder))));
            QVERIFY2(text.count(fallback) == 1, qPrintable(QStringLiteral("%1 names %2 %3 times, not once").arg(name, fallback).arg(text.count(fallback))));
            QVERIFY2(text.indexOf(folder) < text.indexOf(fallback), qPrintable(name + QStringLiteral(" names the user's cache before ") + folder));
        }
    }

    void debianDocumentsAndLintian()
    {
        // The copyright file is machine-readable and names what came from others:
        // the Unicode data the pinyin table is made of, the fonts' licence in full.
        const QString copyright = QString::fromUtf8(readAll(m_root.path() + QStringLiteral("/usr/share/doc/tvrn/copyright")));
        QVERIFY(copyright.startsWith(QStringLiteral("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
        for (const char* text : {"\nFiles: *\n", "\nLicense: OFL-1.1\n", "SIL OPEN FONT LICENSE Version 1.1", "\nLicense: Unicode-data\n",
                                 "Files: usr/lib/tvrn/libtvrn_rules.so"})
            QVERIFY2(copyright.contains(QString::fromUtf8(text)), text);
        // The fonts' licence stanza holds their own copyright holders, as fonts-noto-cjk
        // records them, and the file nothing of that package's other stanzas.
        const NotoHolders noto = notoHolders();
        QVERIFY2(!noto.fonts.isEmpty(), "fonts-noto-cjk's copyright file has no stanza for Files: *");
        const qsizetype ofl = copyright.indexOf(QStringLiteral("\nLicense: OFL-1.1\n"));
        const QString oflStanza = copyright.mid(ofl, copyright.indexOf(QStringLiteral("\n\n"), ofl + 1) - ofl);
        for (const QString& holder : noto.fonts)
            QVERIFY2(oflStanza.contains(holder), qPrintable(QStringLiteral("the OFL-1.1 stanza does not name the fonts' holder ") + holder));
        for (const QString& holder : noto.others)
            QVERIFY2(!copyright.contains(holder), qPrintable(QStringLiteral("a holder of another stanza of fonts-noto-cjk: ") + holder));
        // The changelog, compressed without name or time, names this version first.
        const QString changelog = m_root.path() + QStringLiteral("/usr/share/doc/tvrn/changelog.Debian.gz");
        const QByteArray gz = readAll(changelog);
        QVERIFY(gz.size() > 10);
        QCOMPARE(gz.mid(3, 1), QByteArray(1, '\0'));  // no name, no comment
        QCOMPARE(gz.mid(4, 4), QByteArray(4, '\0'));  // no time
        QCOMPARE(gz.mid(8, 1), QByteArray(1, '\2'));  // the best compression (-9)
        const Out text = run(QStringLiteral("gzip"), {QStringLiteral("-dc"), changelog});
        const QString version = QStringLiteral("%1.%2.%3").arg(TVRN_VERSION_MAJOR).arg(TVRN_VERSION_MINOR).arg(TVRN_VERSION_PATCH);
        QVERIFY2(text.text.startsWith(QStringLiteral("tvrn (") + version + u'-'), qPrintable(text.text));

        // Every program and library is stripped of its symbol table.
        QDirIterator it(m_root.path(), QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
        int elves = 0;
        while (it.hasNext()) {
            const QString file = it.next();
            if (!readAll(file).startsWith("\x7f" "ELF")) continue;
            ++elves;
            const Out sections = run(QStringLiteral("readelf"), {QStringLiteral("-S"), QStringLiteral("-W"), file});
            QCOMPARE(sections.code, 0);
            QVERIFY2(!sections.text.contains(QStringLiteral(".symtab")), qPrintable(file));
        }
        QVERIFY(elves > 10);

        // Lintian finds no error (its warnings are the package's known choices).
        const Out lintian = run(QStringLiteral("lintian"), {QStringLiteral("--allow-root"), m_deb});
        QVERIFY2(!lintian.text.contains(QRegularExpression(QStringLiteral("(^|\n)E: "))), qPrintable(lintian.text));
        QVERIFY2(lintian.code == 0, qPrintable(lintian.text));
    }

    // The fonts' licence stanza quotes the notices in the files of the faces that the
    // installation makes the print fonts from, as fonts-noto-cjk installed them: the
    // clause naming each print family its faces' copyright notice (name record 0, which
    // the print font keeps), the trademark notice (record 7), and no other text.
    void fontNoticesQuoted()
    {
        const QString copyright = QString::fromUtf8(readAll(m_root.path() + QStringLiteral("/usr/share/doc/tvrn/copyright")));
        const qsizetype ofl = copyright.indexOf(QStringLiteral("\nLicense: OFL-1.1\n"));
        QVERIFY(ofl >= 0);
        // The stanza's words before the licence's own text, as one line.
        const QString opening = copyright.mid(ofl, copyright.indexOf(QStringLiteral("\n .\n"), ofl) - ofl).simplified();
        QStringList quoted;
        for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("\"([^\"]*)\"")).globalMatch(opening)) quoted << m.captured(1);
        QStringList notices;
        for (const printfonts::FontFace& f : printfonts::Faces()) {
            const QString source = QStringLiteral(TVRN_NOTO_CJK_DIR "/") + QString::fromLatin1(f.source);
            const QString family = QString::fromLatin1(f.family), printFamily = QString::fromLatin1(f.newFamily);
            QString error;
            const QString notice = printfonts::FaceName(source, family, 0, &error).simplified();
            QVERIFY2(!notice.isEmpty(), qPrintable(source + QStringLiteral(" (") + family + QStringLiteral("): no copyright notice ") + error));
            QVERIFY2(quoted.contains(notice), qPrintable(QStringLiteral("the OFL-1.1 stanza does not quote the notice of %1 (%2): \"%3\"")
                                                             .arg(QString::fromLatin1(f.source), family, notice)));
            const QStringList clauses = opening.split(u';').filter(printFamily);
            QVERIFY2(clauses.size() == 1, qPrintable(QStringLiteral("the OFL-1.1 stanza names %1 in %2 clauses, not one").arg(printFamily).arg(clauses.size())));
            QVERIFY2(clauses.first().contains(u'"' + notice + u'"'),
                     qPrintable(QStringLiteral("the OFL-1.1 stanza's clause of %1 does not quote its faces' notice \"%2\": %3")
                                    .arg(printFamily, notice, clauses.first())));
            const QString trademark = printfonts::FaceName(source, family, 7).simplified();
            if (!trademark.isEmpty())
                QVERIFY2(quoted.contains(trademark), qPrintable(QStringLiteral("the OFL-1.1 stanza does not quote \"%1\"").arg(trademark)));
            notices << notice << trademark;
        }
        for (const QString& q : quoted)
            QVERIFY2(notices.contains(q), qPrintable(QStringLiteral("the OFL-1.1 stanza quotes \"%1\", which no face holds").arg(q)));
    }

    // Nothing installed names the folders the package was built in (its source file
    // names as the build machine had them, a library path of the build): every file as
    // the package installs it (stripped), the compressed ones unpacked, the links'
    // targets and the package's control files.
    void namesNoBuildFolder()
    {
        QStringList folders{QStringLiteral(TVRN_SOURCE_DIR), QStringLiteral(TVRN_BUILD_DIR)};
        for (const QString& f : QStringList(folders))
            if (!QFileInfo(f).canonicalFilePath().isEmpty()) folders << QFileInfo(f).canonicalFilePath();
        folders.removeDuplicates();
        QTemporaryDir control;
        QCOMPARE(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-e"), m_deb, control.path()}).code, 0);
        QStringList found;
        int files = 0;
        for (const QString& top : {m_root.path(), control.path()}) {
            QDirIterator it(top, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                const QFileInfo info(file);
                QByteArray bytes = info.isSymLink() ? info.symLinkTarget().toUtf8() : readAll(file);
                if (!info.isSymLink() && file.endsWith(QStringLiteral(".gz")))
                    bytes = run(QStringLiteral("gzip"), {QStringLiteral("-dc"), file}).text.toUtf8();
                ++files;
                for (const QString& folder : folders) {
                    const qsizetype at = bytes.indexOf(folder.toUtf8());
                    if (at < 0) continue;
                    // The printable run around it, as grep -a -o shows it.
                    qsizetype from = at, to = at;
                    while (from > 0 && bytes[from - 1] >= ' ' && bytes[from - 1] < 127) --from;
                    while (to < bytes.size() && bytes[to] >= ' ' && bytes[to] < 127) ++to;
                    found << QDir(top).relativeFilePath(file) + QStringLiteral(": ") + QString::fromUtf8(bytes.mid(from, to - from)) +
                                 QStringLiteral(" (%1 times)").arg(bytes.count(folder.toUtf8()));
                    break;
                }
            }
        }
        QVERIFY(files > 50);
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 installed files name the build's folders:\n").arg(found.size()) +
                                             found.join(u'\n')));
    }

    // The package's program folder is what the folder maker writes into an empty
    // folder, file for file and byte for byte (the template of a new database but its
    // rows' times), whatever a program started on build/app has written there.
    void programFolderIsTheFolderMakers()
    {
        QTemporaryDir made;
        const Out maker = run(QStringLiteral(TVRN_MKFOLDER), {made.path()});
        QVERIFY2(maker.code == 0, qPrintable(maker.text));
        const QString installed = m_root.path() + QStringLiteral("/usr/lib/tvrn/");
        QStringList missing, differing;
        int files = 0;
        QDirIterator it(made.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = QDir(made.path()).relativeFilePath(it.next());
            ++files;
            if (!QFileInfo::exists(installed + file))
                missing << file;
            else if (file != QLatin1String("SYS/DataTmp.mdb") && readAll(installed + file) != readAll(made.filePath(file)))
                differing << file;
        }
        QVERIFY(files > 200);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in the package: ") + missing.join(QStringLiteral(", "))));
        QVERIFY2(differing.isEmpty(), qPrintable(QStringLiteral("not as the folder maker writes them: ") + differing.join(QStringLiteral(", "))));
    }

    void installedProgramLogsIn()
    {
        const QString root = m_root.path();
        // The package's program folder names no database of the build's.
        QVERIFY(!readAll(root + QStringLiteral("/usr/lib/tvrn/SYS/Config.sys")).contains(TVRN_BUILD_DIR));
        // ... and it holds a default template for every report and document kind.
        const QStringList missing = testsupport::MissingDefaultTemplates(root + QStringLiteral("/usr/lib/tvrn"));
        QVERIFY2(missing.isEmpty(), qPrintable(QString::number(missing.size()) + QStringLiteral(" missing, first: ") + missing.value(0)));
        const QString desktop = root + QStringLiteral("/usr/share/applications/tvrn.desktop");
        const QString text = QString::fromUtf8(readAll(desktop));
        QVERIFY(text.contains(QStringLiteral("\nName=TVRN\n")));
        QVERIFY(text.contains(QStringLiteral("\nCategories=Office;Finance;\n")));
        QVERIFY(text.contains(QStringLiteral("\nExec=tvrn\n")));

        // The scratch root stands for /: Optdot lies on its linker's path.
        QTemporaryDir home;
        QProcess tvrn;
        startAsNewUser(tvrn, root + QStringLiteral("/usr/bin/tvrn"), home.path(), libDir(root));
        QString login;
        QVERIFY(waitForWindow(QStringLiteral("^登陆系统\\("), &login).contains(caption()));
        QVERIFY2(tvrn.state() == QProcess::Running, qPrintable(QString::fromUtf8(tvrn.readAll())));
        // Its instance lock is in its program folder, which goes with the test: the kill
        // below leaves nothing in the runtime or the system's temporary folder.
        QVERIFY(QFileInfo::exists(home.path() + QStringLiteral("/.local/share/TVRN/TVRN.lock")));
        QCOMPARE(QDir(m_runtime.path()).entryList({QStringLiteral("*.lock")}), QStringList());

        // The program folder is the user's, filled from the installation; nothing was
        // written beside the installed program.
        const QString folder = home.path() + QStringLiteral("/.local/share/TVRN/");
        for (const char* f : {"SYS/Config.sys", "SYS/Agent.sys", "SYS/DataTmp.mdb", "Data/Data.mdb"})
            QVERIFY2(QFileInfo::exists(folder + QString::fromLatin1(f)), f);
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/usr/lib/tvrn/Data")));
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/usr/lib/tvrn/Log_New.txt")));

        // A new user: Admin with the empty password, typed as a clerk types them (a
        // first login starts in the empty user-name field).
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), login});
        xdotool({QStringLiteral("type"), QStringLiteral("Admin")});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        // The main window, or the box that says why not (a box is titled 提示信息).
        const QString shown = waitForWindow(QStringLiteral("^(%1|提示信息)$").arg(QRegularExpression::escape(caption())));
        const bool running = tvrn.state() == QProcess::Running;
        tvrn.kill();
        tvrn.waitForFinished(-1);
        QVERIFY2(running, qPrintable(QString::fromUtf8(tvrn.readAll())));
        QCOMPARE(shown, caption());
        QVERIFY(readAll(folder + QStringLiteral("SYS/Config.sys")).contains((home.path() + QStringLiteral("/.local/share/TVRN/Data")).toUtf8()));

        // The user's folder copied, as it is after that run, and the copy started by
        // TVRN_HOME: it logs in to its own database, and its database list names it.
        const QString copy = home.path() + QStringLiteral("/店的副本/");
        QCOMPARE(run(QStringLiteral("cp"), {QStringLiteral("-a"), QDir::cleanPath(folder), QDir::cleanPath(copy)}).code, 0);
        QProcess again;
        startAsNewUser(again, root + QStringLiteral("/usr/bin/tvrn"), home.path(), libDir(root), copy);
        QVERIFY(waitForWindow(QStringLiteral("^登陆系统\\("), &login).contains(caption()));
        // The name is kept from the login above, the caret is in the empty password.
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), login});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        const QString shownAgain = waitForWindow(QStringLiteral("^(%1|提示信息)$").arg(QRegularExpression::escape(caption())));
        const bool copyRunning = again.state() == QProcess::Running;
        again.kill();
        again.waitForFinished(-1);
        QVERIFY2(copyRunning, qPrintable(QString::fromUtf8(again.readAll())));
        QCOMPARE(shownAgain, caption());
        ConnectionSettings store;
        store.database = copy + QStringLiteral("SYS/Config.sys");
        Connection c;
        c.Open(store);
        RecordsetPtr entry = c.OpenRecordset(QStringLiteral("select ParaValue from tblPara where ParaName='Db0_DbFilePath'"));
        QVERIFY(entry && entry->RecordCount() == 1);
        QCOMPARE(entry->Fields("ParaValue").Str(), copy + QStringLiteral("Data/Data.mdb"));
    }

    // Without a display the installed program sends the operator to a desktop session,
    // not to a source folder and its script, which a shop that installed the package
    // does not have.
    void installedProgramWithoutDisplay_data()
    {
        QTest::addColumn<QString>("display");  // empty: none
        QTest::addColumn<QString>("words");
        const QString advice = QStringLiteral("请在桌面会话中启动 TVRN（从桌面的应用程序菜单，或者在桌面的终端窗口中运行 tvrn）。\n");
        QTest::newRow("no display") << QString() << QStringLiteral("TVRN: 没有可用的显示，无法打开窗口。") + advice;
        const QString x = QStringLiteral(":") + QString::number(startfx::UnusedXDisplay());
        QTest::newRow("display not there") << x
                                           << QStringLiteral("TVRN: 无法连接DISPLAY 指定的显示“%1”（该显示不存在或者没有在运行），无法打开窗口。").arg(x) +
                                                  advice;
    }
    void installedProgramWithoutDisplay()
    {
        QFETCH(QString, display);
        QFETCH(QString, words);
        const QString root = m_root.path();
        QTemporaryDir home;
        QProcessEnvironment env;
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), libDir(root));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        if (!display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), display);
        QProcess tvrn;
        tvrn.setProcessEnvironment(env);
        tvrn.start(root + QStringLiteral("/usr/bin/tvrn"), {});
        QVERIFY(tvrn.waitForFinished(-1));
        const QString err = QString::fromUtf8(tvrn.readAllStandardError());
        QCOMPARE(err, words);
        QCOMPARE(tvrn.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tvrn.exitCode(), 1);
        QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void optdotClient_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cmake") << QStringLiteral("cmake");
        QTest::newRow("pkg-config") << QStringLiteral("pkg-config");
    }

    void optdotClient()
    {
        // Another program's build finds Optdot in the unpacked package alone: its
        // header folder, its library on the linker's path, its CMake package or its
        // pkg-config file.  Nothing of the build tree is named.
        QFETCH(QString, how);
        const QString root = m_root.path(), lib = libDir(root);
        QVERIFY(!lib.isEmpty());
        QTemporaryDir work;
        writeFile(work.filePath(QStringLiteral("main.cpp")), kClient);
        const QString program = work.filePath(QStringLiteral("build/client"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("CMAKE_PREFIX_PATH"));
        env.remove(QStringLiteral("PKG_CONFIG_PATH"));
        if (how == QLatin1String("cmake")) {
            writeFile(work.filePath(QStringLiteral("CMakeLists.txt")),
                      "cmake_minimum_required(VERSION 3.16)\n"
                      "project(client CXX)\n"
                      "set(CMAKE_CXX_STANDARD 17)\n"
                      "find_package(Optdot 1 REQUIRED)\n"
                      "add_executable(client main.cpp)\n"
                      "target_link_libraries(client PRIVATE Optdot::Optdot)\n");
            const Out configured = run(QStringLiteral("cmake"), {QStringLiteral("-S"), work.path(), QStringLiteral("-B"), work.filePath(QStringLiteral("build")),
                                                                  QStringLiteral("-DCMAKE_PREFIX_PATH=") + root + QStringLiteral("/usr"),
                                                                  QStringLiteral("-DCMAKE_CXX_COMPILER_LAUNCHER=")},
                                       QString(), env);
            QVERIFY2(configured.code == 0, qPrintable(configured.text));
            QVERIFY2(QString::fromUtf8(readAll(work.filePath(QStringLiteral("build/CMakeCache.txt"))))
                         .contains(QStringLiteral("Optdot_DIR:PATH=") + lib + QStringLiteral("/cmake/Optdot")),
                     "find_package(Optdot) did not find the unpacked package");
            const Out built = run(QStringLiteral("cmake"), {QStringLiteral("--build"), work.filePath(QStringLiteral("build"))}, QString(), env);
            QVERIFY2(built.code == 0, qPrintable(built.text));
        } else {
            env.insert(QStringLiteral("PKG_CONFIG_PATH"), lib + QStringLiteral("/pkgconfig"));
            const Out flags = run(QStringLiteral("pkg-config"), {QStringLiteral("--cflags"), QStringLiteral("--libs"), QStringLiteral("optdot")},
                                  QString(), env);
            QVERIFY2(flags.code == 0, qPrintable(flags.text));
            // Its folders are those of the unpacked package, wherever it lies.
            QStringList includes, libs;
            for (const QString& flag : flags.text.simplified().split(u' ')) {
                if (flag.startsWith(QStringLiteral("-I"))) includes << QDir::cleanPath(flag.mid(2));
                if (flag.startsWith(QStringLiteral("-L"))) libs << QDir::cleanPath(flag.mid(2));
            }
            QVERIFY2(includes.contains(root + QStringLiteral("/usr/include/Optdot")), qPrintable(flags.text));
            QVERIFY2(libs.contains(lib), qPrintable(flags.text));
            QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("build"))));
            QStringList args{QStringLiteral("-std=c++17"), QStringLiteral("-fPIC"), work.filePath(QStringLiteral("main.cpp")),
                             QStringLiteral("-o"), program};
            args += flags.text.simplified().split(u' ');
            const Out built = run(QStringLiteral("c++"), args, QString(), env);
            QVERIFY2(built.code == 0, qPrintable(built.text));
        }
        // It runs against the unpacked library, offscreen, and the control answers.
        QProcessEnvironment runEnv = QProcessEnvironment::systemEnvironment();
        runEnv.insert(QStringLiteral("LD_LIBRARY_PATH"), lib);
        runEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const Out ran = run(program, {}, QString(), runEnv);
        QVERIFY2(ran.code == 0, qPrintable(ran.text));
        QVERIFY2(ran.text.contains(QStringLiteral("B11 96\n")), qPrintable(ran.text));
        const Out ldd = run(QStringLiteral("ldd"), {program}, QString(), runEnv);
        QVERIFY2(ldd.text.contains(QStringLiteral("libOptdot.so.1 => ") + lib + QStringLiteral("/libOptdot.so.1")), qPrintable(ldd.text));
    }
};

TVRN_TEST_MAIN(TestPackage)
#include "tst_package.moc"
