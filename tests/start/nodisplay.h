#pragma once
// A display the program is started on that is not there.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace startfx {

// An X display number no server listens on (from `from` up): neither its socket in
// /tmp/.X11-unix nor the abstract one of the same name is there.
inline int UnusedXDisplay(int from = 917)
{
    QFile sockets(QStringLiteral("/proc/net/unix"));
    const QByteArray listening = sockets.open(QIODevice::ReadOnly) ? sockets.readAll() : QByteArray();
    for (int n = from;; ++n) {
        const QByteArray name = "/tmp/.X11-unix/X" + QByteArray::number(n);
        if (!QFileInfo::exists(QString::fromLatin1(name)) && !listening.contains(name + '\n')) return n;
    }
}

} // namespace startfx
