// Qt's messages in the test programs: the offscreen platform's known noise is kept out
// of the log, a warning that always means a fault of the program fails the test that
// gave it, any other warning is logged as before.  Each case runs this program again
// with one of the small test functions below (the child's cases) and reads how it
// ended and what it logged, as ctest would.
#include "testsupport.h"
#include "qtwarnings.h"
#include <QHBoxLayout>
#include <QProcess>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// Set by childRun for the run it starts. main asks only whether it is set, so the value "1"
// carries no meaning; a run that has it takes the child's cases and so starts no further child.
constexpr const char* kChildVariable = "TVRN_QTWARNINGS_CHILD";
}

// The child's cases: each does what a program might, and the parent judges the run.
class QtWarningsChild : public QObject {
    Q_OBJECT
private slots:
    void windowRaisedAndSized()
    {
        QWidget w;
        w.show();
        w.raise();
        w.grabKeyboard();
        w.releaseKeyboard();
        w.setMinimumSize(120, 80);  // a top-level window tells the platform its new hints
        QCoreApplication::processEvents();
        QVERIFY(w.isVisible());
    }
    // The first arg(3) uses up the only marker and gives "共 3 件"; arg(4) then finds none, and Qt
    // warns and leaves the text as it is. The check below therefore holds, and only the warning
    // can fail this case.
    void argumentMissing()
    {
        const QString s = QStringLiteral("共 %1 件").arg(3).arg(4);
        QVERIFY(!s.isEmpty());
    }
    void signalMissing()
    {
        QObject o;
        // SIGNAL() names are looked up at run time, so the wrong one compiles and shows up only as
        // Qt's warning.
        QObject::connect(&o, SIGNAL(nothingLikeThis()), &o, SLOT(deleteLater()));
        QVERIFY(true);
    }
    void layoutSetTwice()
    {
        QWidget w;
        w.setLayout(new QVBoxLayout);
        // Made without a parent: setLayout refuses a second layout and does not take ownership, so
        // it has to be deleted here, while the first one goes with the window.
        auto* second = new QHBoxLayout;
        w.setLayout(second);
        delete second;
        QVERIFY(true);
    }
    void otherWarning()
    {
        qWarning("a warning of the program's own");
        QVERIFY(true);
    }
    void argumentMissingOnAThread()
    {
        QThread* t = QThread::create([] { (void)QStringLiteral("%1").arg(1).arg(2); });
        t->start();
        // The thread has to be finished before it is deleted, as Qt aborts on destroying a running
        // QThread. The 30 s stay under the 120 s that the parent waits for the whole run.
        QVERIFY(t->wait(30000));
        delete t;
    }
};

class TestQtWarnings : public QObject {
    Q_OBJECT
private slots:
    void childRun_data()
    {
        // The name of a child's slot, handed over on the command line. An empty `logged` or
        // `notLogged` means that nothing is checked for that column.
        QTest::addColumn<QString>("function");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("logged");    // in the run's output
        QTest::addColumn<QString>("notLogged");
        QTest::newRow("the platform's noise") << "windowRaisedAndSized" << true << QString() << "This plugin does not support";
        QTest::newRow("an argument missing") << "argumentMissing" << false << "QString::arg: Argument missing: \"共 3 件\" , 4" << QString();
        QTest::newRow("a signal missing") << "signalMissing" << false << "QObject::connect: No such signal QObject::nothingLikeThis()"
                                          << QString();
        QTest::newRow("a second layout") << "layoutSetTwice" << false << "QWidget::setLayout: Attempting to set QLayout" << QString();
        QTest::newRow("any other warning") << "otherWarning" << true << "a warning of the program's own" << QString();
        QTest::newRow("on a thread of its own") << "argumentMissingOnAThread" << false
                                                << "outside a test function: QString::arg: Argument missing: \"1\" , 2" << QString();
    }
    void childRun()
    {
        QFETCH(QString, function);
        QFETCH(bool, passes);
        QFETCH(QString, logged);
        QFETCH(QString, notLogged);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
        // Set outright, because main fills in a platform only where none is given, and the noise
        // row depends on this one.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        // Both output channels come back from the one readAll, whichever of them a message was
        // written to.
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {function});
        QVERIFY(child.waitForFinished(120000));
        const QString out = QString::fromUtf8(child.readAll());
        // Checked before the exit code: a crashed child must not count as the failure a row
        // expects.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2((child.exitCode() == 0) == passes, qPrintable(out));
        if (!logged.isEmpty()) QVERIFY2(out.contains(logged), qPrintable(out));
        if (!notLogged.isEmpty()) QVERIFY2(!out.contains(notLogged), qPrintable(out));
        // A warning from another thread is reported outside a test function, so no FAIL line names
        // that case; its exit code and logged text have to do.
        if (!passes && function != QLatin1String("argumentMissingOnAThread"))
            QVERIFY2(out.contains(QStringLiteral("FAIL!  : QtWarningsChild::") + function), qPrintable(out));
    }

    // Only the platform's own texts, word for word, where its limits are the reason.
    void classified_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("offscreen");
        QTest::addColumn<int>("kind");
        // The kinds travel through the table as plain ints, and classified() casts its result the
        // same way to compare.
        const int noise = int(testsupport::QtMessageKind::PlatformNoise), fault = int(testsupport::QtMessageKind::ProgramFault),
                  other = int(testsupport::QtMessageKind::Other);
        const QString raise = QStringLiteral("This plugin does not support raise()");
        QTest::newRow("noise") << int(QtWarningMsg) << "default" << raise << true << noise;
        // The same text as the row above; only the platform differs, which turns noise into an
        // ordinary warning.
        QTest::newRow("noise on another platform") << int(QtWarningMsg) << "default" << raise << false << other;
        QTest::newRow("noise with more words") << int(QtWarningMsg) << "default" << raise + QStringLiteral(" of 窗口") << true << other;
        QTest::newRow("noise in a category") << int(QtWarningMsg) << "tvrn.forms" << raise << true << other;
        QTest::newRow("noise as debug") << int(QtDebugMsg) << "default" << raise << true << other;
        QTest::newRow("count missing") << int(QtWarningMsg) << "default" << "QString::arg: 1 argument(s) missing in %1%2" << true << fault;
        // offscreen is false here: a fault counts on every platform, unlike noise.
        QTest::newRow("connect of a sender") << int(QtWarningMsg) << "qt.core.qobject.connect"
                                             << "QObject::connect(QObject, Unknown): invalid nullptr parameter" << false << fault;
        // Starting with connect's name is not enough: in the default category, with other words
        // after it, the message stays an ordinary warning.
        QTest::newRow("connect's words elsewhere") << int(QtWarningMsg) << "default" << "QObject::connect: 连接失败" << true << other;
        QTest::newRow("a layout's parent") << int(QtWarningMsg) << "default" << "QLayout::addChildLayout: layout \"\" already has a parent"
                                           << true << fault;
        QTest::newRow("a fault's words as debug") << int(QtDebugMsg) << "default" << "QString::arg: Argument missing: a, b" << true << other;
    }
    void classified()
    {
        QFETCH(int, type);
        QFETCH(QString, category);
        QFETCH(QString, text);
        QFETCH(bool, offscreen);
        QFETCH(int, kind);
        const QByteArray cat = category.toLatin1();
        QCOMPARE(int(testsupport::ClassifyQtMessage(QtMsgType(type), cat.constData(), text, offscreen)), kind);
    }
};

int main(int argc, char** argv)
{
    // Has to come before the QApplication, whose constructor loads the platform plugin. A platform
    // already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        QtWarningsChild child;
        return testsupport::RunTests(&child, argc, argv);
    }
    TestQtWarnings tc;
    return testsupport::RunTests(&tc, argc, argv);
}

#include "tst_qtwarnings.moc"
