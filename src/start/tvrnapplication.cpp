#include "tvrnapplication.h"
#include "data/errlog.h"
#include "data/serverloss.h"
#include <QEvent>
#include <QMetaObject>
#include <optional>

namespace {
// The events that are the clerk's own actions: each one, with all it reads and runs,
// is one operation of the main database (one box; a read's words for a read).
bool clerksAction(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}
} // namespace

TvrnApplication::TvrnApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TvrnApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        std::optional<ClerkAction> action;
        if (event && clerksAction(event)) action.emplace();
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Named by the receiver's class and name, the only trace of where it escaped.
        const QString where = receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QStringLiteral("TVRN");
        const QString what = receiver && !receiver->objectName().isEmpty() ? receiver->objectName() : QStringLiteral("notify");
        ReportFailureInHandler(where, what);
        return false;
    }
}
