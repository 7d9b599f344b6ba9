#pragma once
// Qt's own messages in the test programs.  The offscreen platform the tests run on
// warns at every window it cannot raise, size-hint or grab for ("This plugin does not
// support raise()" …): thousands of lines a run, among which a warning of the
// program's own is lost.  Those few texts, exactly as the platform words them, are
// dropped there; a small list of warnings that always mean a fault of the program (an
// argument missing in a text, a connection that was not made, a layout set twice)
// fails the test function that is running, with the message.  Everything else goes
// to Qt Test's log as before.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace testsupport {

enum class QtMessageKind {
    PlatformNoise,  // the offscreen platform's known limits: dropped
    ProgramFault,   // fails the running test
    Other,          // logged as it comes
};
// What the message is.  `offscreen`: whether the tests run on the offscreen platform,
// the only one whose limits are dropped.
QtMessageKind ClassifyQtMessage(QtMsgType type, const char* category, const QString& text, bool offscreen);

// Puts the filter in front of Qt Test's message handler: between QTest::qInit, which
// installs that handler, and QTest::qRun.  RemoveQtMessageFilter puts it back.
void InstallQtMessageFilter();
void RemoveQtMessageFilter();
// The program-fault warnings that came while no test function ran (or on a thread of
// their own), each once: the program fails with them.
QStringList QtFaultsOutsideTests();

} // namespace testsupport
