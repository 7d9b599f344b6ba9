#include "testsupport.h"
#include <QProcess>

// A failing comparison of texts, as a test of Chinese captions and messages meets one:
// the texts are printed as they read, whatever the locale, not as "\u5176\u4ED6"
// escapes.  The comparisons that fail run in a copy of this program (the "failing"
// cases, skipped unless it is that copy), whose output this one reads.
class TestComparedTexts : public QObject {
    Q_OBJECT

    static bool isCopy() { return qEnvironmentVariable("TVRN_COMPARED_TEXTS_COPY") == QLatin1String("1"); }

private slots:
    void failing_data()
    {
        QTest::addColumn<int>("shape");
        QTest::newRow("texts") << 0;
        QTest::newRow("text and literal") << 1;
        QTest::newRow("text lists") << 2;
        QTest::newRow("quotes and a line break") << 3;
    }
    void failing()
    {
        if (!isCopy()) QSKIP("run by printedAsTheyRead in a copy of the program");
        QFETCH(int, shape);
        const QString got = QStringLiteral("其他收入");
        switch (shape) {
        case 0: QCOMPARE(got, QStringLiteral("其他支出")); break;
        case 1: QCOMPARE(got, QLatin1String("Other")); break;
        case 2: QCOMPARE((QStringList{QStringLiteral("现金"), got}), (QStringList{QStringLiteral("现金"), QStringLiteral("房租")})); break;
        default: QCOMPARE(QStringLiteral("单号 \"PX-1\"\n已保存"), QStringLiteral("单号 \"PX-1\"")); break;
        }
    }

    void printedAsTheyRead()
    {
        if (isCopy()) QSKIP("the copy runs the failing cases");
        QProcess copy;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TVRN_COMPARED_TEXTS_COPY"), QStringLiteral("1"));
        copy.setProcessEnvironment(env);
        copy.setProcessChannelMode(QProcess::MergedChannels);
        copy.start(QCoreApplication::applicationFilePath(), {QStringLiteral("failing")});
        QVERIFY(copy.waitForFinished(-1));
        const QString out = QString::fromUtf8(copy.readAll());
        QVERIFY2(copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 4, qPrintable(out));
        const char* const shown[] = {
            ": \"其他收入\"\n", ": \"其他支出\"\n", ": \"Other\"\n", ": \"房租\"\n", ": \"单号 \\\"PX-1\\\"\\n已保存\"\n",
        };
        for (const char* s : shown) QVERIFY2(out.contains(QString::fromUtf8(s)), qPrintable(QString::fromUtf8(s) + u'\n' + out));
        QVERIFY2(!out.contains(QStringLiteral("\\u")), qPrintable(out));
    }
};

TVRN_TEST_MAIN(TestComparedTexts)
#include "tst_comparedtexts.moc"
