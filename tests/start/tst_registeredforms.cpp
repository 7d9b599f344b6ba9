#include "testsupport.h"
#include "nodisplay.h"
#include "records/dockinds.h"
#include "shell/dispatch.h"
#include "shell/reportcatalogue.h"
#include <QSet>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <sys/resource.h>
#include <cstring>

// Forms register themselves by name when their library is loaded; a form that the
// program only reaches by name is in the program only if the executable really
// loads it.  The executable lists what it has registered, and every form of the
// list of forms reached by name, and every report of the report tree, must be among
// them.  The default print templates of the reports are registered the same way, and
// the build's folder maker writes only those it has loaded: the program folder the
// build makes must hold them all.
class TestRegisteredForms : public QObject {
    Q_OBJECT
    QStringList m_registered;

    static QStringList expectedNames()
    {
        QFile f(QStringLiteral(TVRN_FORMS_REACHED_BY_NAME));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
        QStringList names;
        for (const QByteArray& raw : f.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (!line.isEmpty() && !line.startsWith(u'#')) names << line;
        }
        return names;
    }

private slots:
    void initTestCase()
    {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(m_runtime.filePath(QLatin1String(kWaylandName)));
        QVERIFY(size_t(path.size()) < sizeof addr.sun_path);
        std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
        m_wayland = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(m_wayland >= 0);
        QVERIFY(::bind(m_wayland, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0);
        QVERIFY(::listen(m_wayland, 4) == 0);
        // On a scratch folder of its own, whatever folder the test's environment names.
        const QTemporaryDir folder;
        QProcess tvrn;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("TVRN_HOME"), folder.path());
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        tvrn.setProcessEnvironment(e);
        tvrn.start(QStringLiteral(TVRN_EXECUTABLE), {QStringLiteral("--list-forms")});
        QVERIFY2(tvrn.waitForFinished(-1), qPrintable(tvrn.errorString()));
        QCOMPARE(tvrn.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tvrn.exitCode(), 0);
        // Nothing of the program may have started: no window, no message, no store.
        QCOMPARE(tvrn.readAllStandardError(), QByteArray());
        for (const QByteArray& raw : tvrn.readAllStandardOutput().split('\n'))
            if (!raw.trimmed().isEmpty()) m_registered << QString::fromUtf8(raw.trimmed());
        QVERIFY(!m_registered.isEmpty());
    }

    void cleanupTestCase()
    {
        if (m_wayland >= 0) ::close(m_wayland);
    }

    void formIsRegistered_data()
    {
        QTest::addColumn<QString>("form");
        const QStringList names = expectedNames();
        QVERIFY2(!names.isEmpty(), "the list of forms reached by name is missing or empty");
        for (const QString& name : names) QTest::newRow(qPrintable(name)) << name;
    }
    void formIsRegistered()
    {
        QFETCH(QString, form);
        QVERIFY2(m_registered.contains(form, Qt::CaseInsensitive),
                 qPrintable(form + QStringLiteral(" is not registered in the TVRN executable")));
    }

    // The reports of the report tree are reached by name too; the tree takes them from
    // the report rows, so they are not written into the list again.
    void reportTreeFormIsRegistered_data()
    {
        QTest::addColumn<QString>("form");
        QSet<QString> seen;
        for (const RptCatalogueRow& r : RptCatalogue()) {
            if (r.folder || seen.contains(r.formName.toLower())) continue;
            seen.insert(r.formName.toLower());
            QTest::newRow(qPrintable(r.formName)) << r.formName;
        }
        QVERIFY2(!seen.isEmpty(), "the report tree has no reports");
    }
    void reportTreeFormIsRegistered() { formIsRegistered(); }

    // So are the document kinds' four forms and the windows the tool rows open; they
    // are taken from those tables, not written into the list again.
    void tableFormIsRegistered_data()
    {
        QTest::addColumn<QString>("form");
        QStringList forms;
        for (const DocKind& k : DocKinds())
            for (const char* f : {k.formNew, k.formEdit, k.formView, k.formRead}) forms << QString::fromLatin1(f);
        for (const ToolRow& r : ToolRows())
            if (r.kind != ToolKind::Opener && r.kind != ToolKind::Backup && r.kind != ToolKind::Exit) forms << r.target;
        forms.removeDuplicates();
        QVERIFY2(forms.size() > int(DocKinds().size()), "the tables name no forms");
        for (const QString& f : forms) QTest::newRow(qPrintable(f)) << f;
    }
    void tableFormIsRegistered() { formIsRegistered(); }

    // Beside the executable: a default template for every report and document kind
    // that the program prints, as this process (which has every layer) knows them.  The
    // folder is the one build/app/TVRN works in, where a shop may have chosen another
    // template as a report's default, which the build keeps.
    void programFolderHasEveryDefaultTemplate()
    {
        const QString folder = QFileInfo(QStringLiteral(TVRN_EXECUTABLE)).absolutePath();
        const QStringList missing = testsupport::MissingDefaultTemplates(folder, true);
        QVERIFY2(missing.isEmpty(), qPrintable(QString::number(missing.size()) + QStringLiteral(" missing in ") + folder +
                                               QStringLiteral(", first: ") + missing.value(0)));
    }

    // Started with no display and no platform named, or with displays named that do not
    // answer, the program says so in its own words and ends with 1, where Qt alone
    // aborts with an English advice to reinstall it.  A platform named (the tests'
    // offscreen, a virtual display's xcb) is left to Qt, and so is a display that
    // answers: here one Qt does not have, or a Wayland socket where Qt looks for X,
    // whose own failure shows the program let it try.
    void startWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("env");  // NAME=VALUE beside a desktop-less environment
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("words");    // the program's own, empty when Qt was let try
        const QString advice = QStringLiteral("请在桌面会话中启动 TVRN；在没有显示的机器上，可在源代码文件夹中运行"
                                              " bash scripts/run.sh，它让 TVRN 在自己的虚拟显示中运行。\n");
        const QString none = QStringLiteral("TVRN: 没有可用的显示，无法打开窗口。") + advice;
        const QString x = QStringLiteral(":") + QString::number(startfx::UnusedXDisplay());
        const QString notThere = QStringLiteral("（该显示不存在或者没有在运行），无法打开窗口。") + advice;
        QTest::newRow("no display") << QStringList{} << QStringList{} << none;
        QTest::newRow("displays set empty") << QStringList{QStringLiteral("DISPLAY="), QStringLiteral("WAYLAND_DISPLAY=")}
                                            << QStringList{} << none;
        QTest::newRow("X display not there") << QStringList{QStringLiteral("DISPLAY=") + x} << QStringList{}
                                             << QStringLiteral("TVRN: 无法连接DISPLAY 指定的显示“%1”").arg(x) + notThere;
        QTest::newRow("X display not there, with its screen")
            << QStringList{QStringLiteral("DISPLAY=") + x + QStringLiteral(".0")} << QStringList{}
            << QStringLiteral("TVRN: 无法连接DISPLAY 指定的显示“%1.0”").arg(x) + notThere;
        QTest::newRow("Wayland display not there")
            << QStringList{QStringLiteral("WAYLAND_DISPLAY=tvrn-wayland-none"), QStringLiteral("XDG_RUNTIME_DIR=") + m_runtime.path()}
            << QStringList{} << QStringLiteral("TVRN: 无法连接WAYLAND_DISPLAY 指定的显示“tvrn-wayland-none”") + notThere;
        QTest::newRow("neither there")
            << QStringList{QStringLiteral("DISPLAY=") + x, QStringLiteral("WAYLAND_DISPLAY=") + m_runtime.filePath(QStringLiteral("none"))}
            << QStringList{}
            << QStringLiteral("TVRN: 无法连接DISPLAY 指定的显示“%1”和WAYLAND_DISPLAY 指定的显示“%2”")
                       .arg(x, m_runtime.filePath(QStringLiteral("none"))) + notThere;
        QTest::newRow("Wayland socket that answers")
            << QStringList{QStringLiteral("WAYLAND_DISPLAY=") + QLatin1String(kWaylandName), QStringLiteral("XDG_RUNTIME_DIR=") + m_runtime.path()}
            << QStringList{} << QString();
        QTest::newRow("QT_QPA_PLATFORM") << QStringList{QStringLiteral("QT_QPA_PLATFORM=tvrn-none")} << QStringList{} << QString();
        QTest::newRow("-platform") << QStringList{} << QStringList{QStringLiteral("-platform"), QStringLiteral("tvrn-none")} << QString();
    }
    void startWithoutDisplay()
    {
        QFETCH(QStringList, env);
        QFETCH(QStringList, args);
        QFETCH(QString, words);
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM"}) e.remove(QString::fromLatin1(name));
        for (const QString& pair : env) e.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
        const QString folder = m_home.path();
        e.insert(QStringLiteral("TVRN_HOME"), folder);
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        QProcess tvrn;
        tvrn.setProcessEnvironment(e);
        // Qt's failure aborts the process: no core file of it.
        tvrn.setChildProcessModifier([] {
            const rlimit none{0, 0};
            setrlimit(RLIMIT_CORE, &none);
        });
        tvrn.start(QStringLiteral(TVRN_EXECUTABLE), args);
        QVERIFY2(tvrn.waitForFinished(-1), qPrintable(tvrn.errorString()));
        const QString err = QString::fromUtf8(tvrn.readAllStandardError());
        if (!words.isEmpty()) {
            QCOMPARE(err, words);
            QCOMPARE(tvrn.exitStatus(), QProcess::NormalExit);
            QCOMPARE(tvrn.exitCode(), 1);
            // Nothing of the program started: its folder is as it was.
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        } else {
            QVERIFY2(!err.contains(QStringLiteral("TVRN: ")), qPrintable(err));
            QVERIFY2(tvrn.exitStatus() != QProcess::NormalExit || tvrn.exitCode() != 0, qPrintable(err));
        }
    }

private:
    QTemporaryDir m_home, m_runtime;
    // A socket that answers, standing for a compositor's, in m_runtime.
    int m_wayland = -1;
    static constexpr const char* kWaylandName = "wayland-tvrn";

};

TVRN_TEST_MAIN(TestRegisteredForms)
#include "tst_registeredforms.moc"
