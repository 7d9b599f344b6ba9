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
    QVERIFY2(took.elapsed() < 5000, how);
    QVERIFY2(served, how);
    QCOMPARE(shown, Qt::WaitCursor);
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
    QCOMPARE(MsgBoxResponder::Last().text, words);
    QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
    QVERIFY(!pcnnMainSqldb->IsOpen());
}

} // namespace testsupport
