#include "qtwarnings.h"
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMutex>
#include <QThread>
#include <QtTest>
#include <cstring>

namespace testsupport {

namespace {
// What QPlatformWindow's defaults say where a platform does not offer the call, as
// the offscreen platform leaves them (every word, in Qt's "default" category).
constexpr const char* kOffscreenNoise[] = {
    "This plugin does not support propagateSizeHints()",
    "This plugin does not support raise()",
    "This plugin does not support lower()",
    "This plugin does not support grabbing the keyboard",
    "This plugin does not support grabbing the mouse",
    "This plugin does not support setParent!",
};

// The fixed beginnings of Qt's warnings that no working program gives, each in the
// category Qt gives it: what follows names the text, the objects or the layout.
struct Fault {
    const char* category;
    const char* beginning;
};
constexpr Fault kProgramFaults[] = {
    {"default", "QString::arg: "},                   // an argument with no %n left for it
    {"qt.core.qobject.connect", "QObject::connect: "},  // no such signal or slot, incompatible arguments …
    {"qt.core.qobject.connect", "QObject::connect("},   // "QObject::connect(<sender>, <receiver>): …"
    {"default", "QWidget::setLayout: "},             // a second layout, or one with a parent already
    {"default", "QLayout: Attempting to add QLayout "},  // to a widget that has one
    {"default", "QLayout::addChildLayout: "},        // a layout that has a parent already
};

QtMessageHandler g_qtTest = nullptr;
QMutex g_outsideLock;
QStringList g_outside;

bool onOffscreen()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
           QGuiApplication::platformName() == QLatin1String("offscreen");
}

void filter(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    switch (ClassifyQtMessage(type, context.category, text, onOffscreen())) {
    case QtMessageKind::PlatformNoise:
        return;
    case QtMessageKind::ProgramFault: {
        // Logged as any warning, then the test is failed with it where one runs on the
        // thread that may fail it.
        if (g_qtTest) g_qtTest(type, context, text);
        const bool mainThread = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
        if (mainThread && QTest::currentTestFunction()) {
            const QByteArray why = QByteArrayLiteral("a warning of Qt that means a fault of the program: ") + text.toUtf8();
            QTest::qFail(why.constData(), context.file ? context.file : "", context.line);
            return;
        }
        const QMutexLocker lock(&g_outsideLock);
        if (!g_outside.contains(text)) g_outside << text;
        return;
    }
    case QtMessageKind::Other:
        break;
    }
    if (g_qtTest) g_qtTest(type, context, text);
}
} // namespace

QtMessageKind ClassifyQtMessage(QtMsgType type, const char* category, const QString& text, bool offscreen)
{
    if (type != QtWarningMsg) return QtMessageKind::Other;
    const char* in = category ? category : "default";
    if (offscreen && std::strcmp(in, "default") == 0)
        for (const char* noise : kOffscreenNoise)
            if (text == QLatin1String(noise)) return QtMessageKind::PlatformNoise;
    for (const Fault& f : kProgramFaults)
        if (std::strcmp(in, f.category) == 0 && text.startsWith(QLatin1String(f.beginning))) return QtMessageKind::ProgramFault;
    return QtMessageKind::Other;
}

void InstallQtMessageFilter()
{
    if (g_qtTest) return;
    g_qtTest = qInstallMessageHandler(filter);
}

void RemoveQtMessageFilter()
{
    if (!g_qtTest) return;
    qInstallMessageHandler(g_qtTest);
    g_qtTest = nullptr;
}

QStringList QtFaultsOutsideTests()
{
    const QMutexLocker lock(&g_outsideLock);
    return g_outside;
}

} // namespace testsupport
