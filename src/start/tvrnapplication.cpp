#include "tvrnapplication.h"
#include "data/errlog.h"
#include "data/serverloss.h"
#include "platform/clerkinput.h"
#include <QEvent>
#include <QMetaObject>
#include <optional>

TvrnApplication::TvrnApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TvrnApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        std::optional<ClerkAction> action;
        // Each action of the clerk's, with all it reads and runs, is one operation of the
        // main database (one box; a read's words for a read).
        if (event && IsClerksAction(event->type())) action.emplace();
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Named by the receiver's class and name, the only trace of where it escaped.
        const QString where = receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QStringLiteral("TVRN");
        const QString what = receiver && !receiver->objectName().isEmpty() ? receiver->objectName() : QStringLiteral("notify");
        ReportFailureInHandler(where, what);
        return false;
    }
}
