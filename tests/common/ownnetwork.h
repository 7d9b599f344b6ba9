#pragma once
// A network of the test's own, for the tests of a link that dies: the test program runs
// itself again in a network namespace of its own (nothing but its loopback, down until
// it brings it up), where taking the loopback down cuts every TCP link of the namespace
// without a word to either end.  A machine that makes no namespace (a container, a
// kernel that keeps user namespaces from users) skips such a test with its reason.
#include "privatecluster.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstring>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

// Brings the namespace's loopback up or down.
inline bool SetLoopback(bool up)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    ifreq r{};
    std::strncpy(r.ifr_name, "lo", IFNAMSIZ - 1);
    bool ok = ::ioctl(fd, SIOCGIFFLAGS, &r) == 0;
    r.ifr_flags = short(up ? (r.ifr_flags | IFF_UP) : (r.ifr_flags & ~IFF_UP));
    ok = ok && ::ioctl(fd, SIOCSIFFLAGS, &r) == 0;
    ::close(fd);
    return ok;
}

// This program run again in a network of its own with `marker` set in its environment
// (its main then runs the tests meant for inside).
struct OwnNetworkRun {
    QString refused;  // why the machine makes no namespace; empty when it made one
    bool ok = false;  // the run inside ended, and passed
    QString out;      // its output
    QString skipped;  // the reason the run inside skipped with, if it did
};
inline OwnNetworkRun RunInOwnNetwork(const char* marker, int withinMs = 500000)
{
    OwnNetworkRun run;
    // As the machine's root, or as any user who keeps its own uid inside (the server
    // refuses to run as uid 0): privatecluster.h says which.
    const QStringList own = OwnNetworkOptions();
    QProcess probe;
    probe.start(QStringLiteral("unshare"), own + QStringList{QStringLiteral("true")});
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        run.refused = QStringLiteral("this machine makes no network namespace for the test: ") +
                      (probe.error() == QProcess::FailedToStart ? QStringLiteral("unshare cannot be run")
                                                                 : QString::fromLocal8Bit(probe.readAllStandardError()).trimmed());
        return run;
    }
    QProcess inside;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(marker), QStringLiteral("1"));
    inside.setProcessEnvironment(env);
    inside.setProcessChannelMode(QProcess::MergedChannels);
    inside.start(QStringLiteral("unshare"), own + QStringList{QCoreApplication::applicationFilePath()});
    const bool finished = inside.waitForFinished(withinMs);
    run.out = QString::fromLocal8Bit(inside.readAll());
    run.ok = finished && inside.exitStatus() == QProcess::NormalExit && inside.exitCode() == 0;
    static const QRegularExpression skipped(QStringLiteral("SKIP   : [^\\n]*initTestCase\\(\\) ([^\\n]*)"));
    if (const auto m = skipped.match(run.out); m.hasMatch()) run.skipped = m.captured(1);
    return run;
}

} // namespace testsupport
