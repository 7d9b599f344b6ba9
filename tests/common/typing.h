#pragma once
// Typing as a clerk types: the keyboard for ASCII, an input method for the rest.
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QTest>
#include <QWidget>

namespace testsupport {

// Types `text` into `w`: each ASCII character as its key press, every other one
// (Chinese, the full-width digits of an input method's full-width mode) as the input
// method commits it.
inline void TypeText(QWidget* w, const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() >= 0x20 && ch.unicode() < 0x7f) {
            QTest::keyClick(w, char(ch.unicode()));
            continue;
        }
        QInputMethodEvent commit;
        commit.setCommitString(QString(ch));
        QCoreApplication::sendEvent(w, &commit);
    }
}

} // namespace testsupport
