#include "tvrnapplication.h"
#include "data/errlog.h"
#include <QMetaObject>

TvrnApplication::TvrnApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TvrnApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Named by the receiver's class and name, the only trace of where it escaped.
        const QString where = receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QStringLiteral("TVRN");
        const QString what = receiver && !receiver->objectName().isEmpty() ? receiver->objectName() : QStringLiteral("notify");
        ReportFailureInHandler(where, what);
        return false;
    }
}
