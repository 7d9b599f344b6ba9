#include "data/errlog.h"
#include "platform/formregistry.h"
#include "start/registrycheck.h"
#include "start/startup.h"
#include "start/tvrnapplication.h"
#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
const char* envValue(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Whether a stream socket at `path` (abstract when it starts with '@') takes a connection.
bool unixSocketAnswers(const QByteArray& path)
{
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    if (path.startsWith('@')) addr.sun_path[0] = '\0';
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    int rc;
    do rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), socklen_t(offsetof(sockaddr_un, sun_path) + size_t(path.size())));
    while (rc != 0 && errno == EINTR);
    ::close(fd);
    return rc == 0;
}

bool tcpPortAnswers(const QByteArray& host, int port)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.constData(), QByteArray::number(port).constData(), &hints, &found) != 0) return false;
    bool answered = false;
    for (addrinfo* a = found; a && !answered; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        answered = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return answered;
}

// Whether the X server that DISPLAY names ("[host]:number[.screen]") takes a connection
// where the X library would make it: the local server's socket (abstract or in
// /tmp/.X11-unix), a remote one's TCP port (6000 + number).  A value of another form
// is left to Qt.
bool xDisplayAnswers(const QByteArray& display)
{
    const qsizetype colon = display.lastIndexOf(':');
    if (colon < 0) return true;
    QByteArray host = display.left(colon);
    const QByteArray rest = display.mid(colon + 1);
    bool isNumber = false;
    const int number = rest.left(rest.indexOf('.') < 0 ? rest.size() : rest.indexOf('.')).toInt(&isNumber);
    if (!isNumber || number < 0 || host.contains('/')) return true;
    if (host.isEmpty() || host == "unix") {
        const QByteArray socket = "/tmp/.X11-unix/X" + QByteArray::number(number);
        return unixSocketAnswers('@' + socket) || unixSocketAnswers(socket);
    }
    if (host.startsWith("tcp/")) host = host.mid(4);
    return tcpPortAnswers(host, 6000 + number);
}

// Whether the Wayland compositor that WAYLAND_DISPLAY names takes a connection: its
// socket, a path or a name in the user's runtime folder.
bool waylandDisplayAnswers(const QByteArray& display)
{
    if (display.startsWith('/')) return unixSocketAnswers(display);
    const char* runtime = envValue("XDG_RUNTIME_DIR");
    return runtime && unixSocketAnswers(QByteArray(runtime) + '/' + display);
}

// What the operator can do where no window can be opened: in the installed program
// (its folder holds the installation's marker), start it in a desktop session; in a
// program built from the source folder, also its script that gives it a virtual display.
QString whatToDo()
{
    const QString exeDir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    if (QFileInfo::exists(exeDir + u'/' + QLatin1String(kInstalledMarker)))
        return QStringLiteral("请在桌面会话中启动 TVRN（从桌面的应用程序菜单，或者在桌面的终端窗口中运行 tvrn）。");
    return QStringLiteral("请在桌面会话中启动 TVRN；在没有显示的机器上，可在源代码文件夹中运行"
                          " bash scripts/run.sh，它让 TVRN 在自己的虚拟显示中运行。");
}

// Why Qt could open no window here, in the program's words; empty when it can, or
// when a platform was named (QT_QPA_PLATFORM, or "-platform" as Qt reads it from the
// command line: the tests' offscreen, a virtual display's xcb), which is Qt's to open.
// Without a display, or with only displays that do not answer, Qt would abort the
// process with its own English advice to reinstall the program.
QString noDisplay(int argc, char** argv)
{
    if (envValue("QT_QPA_PLATFORM") || envValue("WAYLAND_SOCKET")) return QString();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return QString();
    const char* x = envValue("DISPLAY");
    const char* wayland = envValue("WAYLAND_DISPLAY");
    if (!x && !wayland) return QStringLiteral("TVRN: 没有可用的显示，无法打开窗口。") + whatToDo();
    if ((x && xDisplayAnswers(x)) || (wayland && waylandDisplayAnswers(wayland))) return QString();
    QStringList named;
    if (x) named << QStringLiteral("DISPLAY 指定的显示“%1”").arg(QString::fromLocal8Bit(x));
    if (wayland) named << QStringLiteral("WAYLAND_DISPLAY 指定的显示“%1”").arg(QString::fromLocal8Bit(wayland));
    return QStringLiteral("TVRN: 无法连接%1（该显示不存在或者没有在运行），无法打开窗口。").arg(named.join(QStringLiteral("和"))) + whatToDo();
}
} // namespace

int main(int argc, char** argv)
{
    // A table keyed by name that refused an entry, or a report row its print builder
    // does not take, is a fault of the build: the program says what and where and does
    // not start on it.
    if (ReportRegistryFaults("TVRN")) return kRegistryFaultExit;
    // "--list-forms" (not offered to operators): prints the name of every registered
    // form, one a line, and ends before anything starts, so that the build can check
    // that the forms reached by name are in the program.
    if (argc == 2 && std::strcmp(argv[1], "--list-forms") == 0) {
        for (const QString& name : formregistry::RegisteredNames()) std::printf("%s\n", name.toUtf8().constData());
        return 0;
    }
    if (const QString why = noDisplay(argc, argv); !why.isEmpty()) {
        std::fputs((why + u'\n').toUtf8().constData(), stderr);
        return 1;
    }
    TvrnApplication app(argc, argv);
    return RunProgram(app);
}
