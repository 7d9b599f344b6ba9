#pragma once
// The check of a connection attempt that meets a server or name server that does not
// answer, under the short deadline the test has set (SetConnectDeadlineForTests).
#include "data/globals.h"
#include "platform/msgbox.h"
#include "platform/recordset.h"
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>

namespace testsupport {

// An attempt under the test's short deadline is told before this many milliseconds.
inline constexpr qint64 kToldWithinMs = 20000;

// Runs `run` (`how`: the login, a save, the settings' test) and checks that it ended by
// the attempt's deadline, not the system's resolver's or the driver's (30 s and more),
// with the one box `words`, the main connection closed, and that the window's events
// were served meanwhile with the wait cursor shown (and taken away after).
inline void CheckToldWithinDeadline(const char* how, const QString& words, const std::function<void()>& run)
{
    MsgBoxResponder::Clear();
    bool served = false;
    Qt::CursorShape shown = Qt::ArrowCursor;
    QTimer::singleShot(0, [&] {
        served = true;
        if (const QCursor* c = QGuiApplication::overrideCursor()) shown = c->shape();
    });
    QElapsedTimer took;
    took.start();
    run();
    // The waits this tells apart are far apart: the test's deadline of a fraction of a
    // second against the resolver's 30 s and the 45 s of a driver's connect and test.
    // The bound lies well between them, so a loaded machine does not cross it.
    QVERIFY2(took.elapsed() < kToldWithinMs, how);
    QVERIFY2(served, how);
    QCOMPARE(shown, Qt::WaitCursor);
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
    QCOMPARE(MsgBoxResponder::Last().text, words);
    QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
    QVERIFY(!pcnnMainSqldb->IsOpen());
}

} // namespace testsupport
