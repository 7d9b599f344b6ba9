#include "testsupport.h"
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

// The build's tools, started as a newcomer starts them: "--help", or an option a tool
// does not know, in front of or among what it takes, gets the tool's usage and makes
// nothing (no program folder, no font folder, no table, no port, no window), and ends
// with 2, as a wrong command line does.
class TestToolArguments : public QObject {
    Q_OBJECT

private slots:
    void optionMakesNothing_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        const struct {
            const char* tool;
            const char* path;
            QStringList takes;  // what the tool is given besides the option
        } tools[] = {
            {"tvrn_mkfolder", TVRN_MKFOLDER, {}},
            {"tvrn_mkdb", TVRN_MKDB, {QStringLiteral("--server"), QStringLiteral("127.0.0.1:1"), QStringLiteral("--database"),
                                      QStringLiteral("tvrn")}},
            {"tvrn_mkfonts", TVRN_MKFONTS, {QStringLiteral("fonts"), QStringLiteral(TVRN_NOTO_CJK_DIR)}},
            {"gen_pinyin", TVRN_GEN_PINYIN, {QStringLiteral(TVRN_UNIHAN_READINGS), QStringLiteral("table.cpp")}},
            {"fakemodem", TVRN_FAKEMODEM, {}},
            {"optdot_demo", TVRN_OPTDOT_DEMO, {}},
            {"tvrn_tpldigest", TVRN_TPLDIGEST, {QStringLiteral("app")}},
        };
        for (const auto& t : tools)
            for (const char* option : {"--help", "-h", "--no-such-option"}) {
                const QString o = QString::fromLatin1(option);
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(t.tool), o)))
                    << QString::fromUtf8(t.path) << QStringList{o};
                if (!t.takes.isEmpty())
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(QLatin1String(t.tool), o, t.takes.join(u' '))))
                        << QString::fromUtf8(t.path) << QStringList{o} + t.takes;
            }
        // The option after what the tool takes, where it would read it as a name.
        QTest::newRow("tvrn_mkfolder folder --help") << QStringLiteral(TVRN_MKFOLDER) << QStringList{"app", "--help"};
        QTest::newRow("tvrn_tpldigest folder --help") << QStringLiteral(TVRN_TPLDIGEST) << QStringList{"app", "--help"};
        QTest::newRow("tvrn_mkfonts fonts --help")
            << QStringLiteral(TVRN_MKFONTS) << QStringList{"fonts", "--help"};
        QTest::newRow("gen_pinyin readings table.cpp --help")
            << QStringLiteral(TVRN_GEN_PINYIN) << QStringList{QStringLiteral(TVRN_UNIHAN_READINGS), "table.cpp", "--help"};
        QTest::newRow("fakemodem --fail text --help")
            << QStringLiteral(TVRN_FAKEMODEM) << QStringList{"--fail", "text", "--help"};
        QTest::newRow("optdot_demo --screenshot a.png --help")
            << QStringLiteral(TVRN_OPTDOT_DEMO) << QStringList{"--screenshot", "a.png", "--help"};
    }
    void optionMakesNothing()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QTemporaryDir here;
        QVERIFY(here.isValid());
        QProcess p;
        p.setWorkingDirectory(here.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("TVRN_MKDB_ADMIN_PASSWORD"));
        env.remove(QStringLiteral("TVRN_MKDB_SA_PASSWORD"));
        p.setProcessEnvironment(env);
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(program, arguments);
        QVERIFY2(p.waitForStarted(-1), qPrintable(program));
        QVERIFY(p.waitForFinished(-1));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(err.contains(QStringLiteral("usage:")) || err.contains(QStringLiteral("用法:")), qPrintable(err + out));
        QCOMPARE(p.exitCode(), 2);
        QCOMPARE(QDir(here.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
};

TVRN_TEST_MAIN(TestToolArguments)
#include "tst_toolarguments.moc"
