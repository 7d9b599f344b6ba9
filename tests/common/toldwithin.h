#pragma once
// The check of a connection attempt that meets a server or name server that does not
// answer, under the short deadline the test has set (SetConnectDeadlineForTests).
#include "data/connecttest.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "platform/recordset.h"
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QString>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

// A port that takes connections (the kernel completes them) and never says a word:
// a server that hangs, or a host whose packets stop past the handshake.
class SilentPort {
public:
    SilentPort()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(m_fd, 64) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        m_port = ntohs(a.sin_port);
    }
    ~SilentPort()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    int Port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// Whether a connection to `address`:`port` is refused within a second.
// A loopback port that answers no new connection: it listens with room for one
// waiting connection and holds one there, never taken, so the system drops every later
// connection's first packet without a word (it is sent again only after a second, past
// a test's deadline).
class UnansweringPort {
public:
    UnansweringPort()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(m_fd, 0) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        // The waiting connection that fills the queue: established (the system answered
        // it), never accepted.
        m_held = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_held < 0 || ::connect(m_held, reinterpret_cast<sockaddr*>(&a), len) != 0) return;
        m_port = ntohs(a.sin_port);
    }
    ~UnansweringPort()
    {
        if (m_held >= 0) ::close(m_held);
        if (m_fd >= 0) ::close(m_fd);
    }
    UnansweringPort(const UnansweringPort&) = delete;
    UnansweringPort& operator=(const UnansweringPort&) = delete;
    int Port() const { return m_port; }

private:
    int m_fd = -1;
    int m_held = -1;
    int m_port = 0;
};

// While one lives, every connection attempt ends within a short deadline of the test's.
struct ShortDeadline {
    explicit ShortDeadline(int ms) { ::SetConnectDeadlineForTests(ms); }
    ~ShortDeadline() { ::SetConnectDeadlineForTests(0); }
};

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

// Lets a wait that the test means to see ended by the program go on after `seconds`,
// far beyond any deadline the program has for it (`release`, on a thread of its own:
// the silent server answers again, the dead link comes back).  Without the program's
// deadline the wait then ends as if nothing had happened, and the test sees that it
// took the release.
class ReleaseAfter {
public:
    ReleaseAfter(int seconds, std::function<void()> release)
        : m_thread([this, seconds, release = std::move(release)] {
              std::unique_lock<std::mutex> hold(m_m);
              if (!m_done.wait_for(hold, std::chrono::seconds(seconds), [this] { return m_stopped; })) {
                  m_released = true;
                  release();
              }
          })
    {
    }
    ~ReleaseAfter() { Stop(); }
    ReleaseAfter(const ReleaseAfter&) = delete;
    ReleaseAfter& operator=(const ReleaseAfter&) = delete;
    // No release from now on; whether it came.
    bool Stop()
    {
        {
            std::lock_guard<std::mutex> hold(m_m);
            m_stopped = true;
        }
        m_done.notify_all();
        if (m_thread.joinable()) m_thread.join();
        return m_released;
    }

private:
    std::mutex m_m;
    std::condition_variable m_done;
    bool m_stopped = false;
    std::atomic<bool> m_released{false};
    std::thread m_thread;
};
// The release comes this long after the wait began.
inline constexpr int kReleaseAfterSeconds = 60;

} // namespace testsupport
