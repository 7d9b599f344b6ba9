#include "pgproxy.h"
#include <atomic>
#include <QtGlobal>
#include <arpa/inet.h>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <utility>
#include <unistd.h>
#include <vector>

namespace testsupport {

namespace {
// The simple-protocol message the driver sends to commit: 'Q', its length (4 + 7), "COMMIT\0".
const QByteArray kCommit = QByteArray("Q\0\0\0\x0b" "COMMIT\0", 12);

sockaddr_in loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(port));
    return a;
}

int boundSocket(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a = loopback(port);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) qFatal("the proxy could not bind its loopback port");
    return fd;
}

// A workstation's first message asking for TLS (SSLRequest) or GSSAPI encryption
// (GSSENCRequest): its length 8 and the request's code.
bool encryptionRequest(const QByteArray& bytes)
{
    static const QByteArray ssl = QByteArray::fromHex("0000000804d2162f"), gss = QByteArray::fromHex("0000000804d21630");
    return bytes == ssl || bytes == gss;
}

bool sendAll(int fd, const char* p, qsizetype n)
{
    while (n > 0) {
        const ssize_t w = ::send(fd, p, size_t(n), MSG_NOSIGNAL);
        if (w <= 0) return false;
        p += w;
        n -= w;
    }
    return true;
}
} // namespace

struct PgProxy::State {
    std::atomic<int> serverPort{0};  // set by the test's thread, read by the proxy's
    int port = 0;
    int listenFd = -1;  // listening while started
    int holdFd = -1;    // bound, never listening, while stopped: the port refuses
    int wake[2] = {-1, -1};
    std::thread thread;

    struct Pair {
        int client = -1, server = -1;
        QByteArray tail;           // the last bytes from the client, for a COMMIT split over two reads
        bool awaitingAnswer = false;  // the COMMIT passed on; the server's answer is swallowed
        bool late = false;         // LateCommit's pair: its COMMIT held, or passed on and not answered yet
        QByteArray held;           // the held COMMIT
        QByteArray pending;        // a session's end, waiting for the late COMMIT's answer
        bool silent = false;       // nothing passes; only the workstation's close is noticed
        QByteArray heldQuery;      // SilenceAtFirstQuery's query, passed on by Resume
        bool answered = true;      // the server has sent since the client last did
    };
    long roundTrips = 0;  // RoundTrips
    bool silenceAtQuery = false;  // SilenceAtFirstQuery: the next simple query's connection falls silent
    std::function<void()> atSilencedQuery;  // and what runs then
    std::function<void()> beforeNextSend;   // BeforeNextSend's
    std::vector<Pair> pairs;

    std::mutex mutex;
    std::condition_variable done;
    // Commands, taken by the proxy's thread.
    int asked = 0, taken = 0;
    bool wantStopped = false, quit = false;
    Commit commit = Commit::Pass;
    bool stopAfterDrop = false;
    bool dropped = false;
    bool lateAnswered = false;  // the late COMMIT reached the server and was answered
    int releaseAsked = 0, releaseTaken = 0;
    // Changes of the open connections, made by the proxy's thread between two polls.
    std::vector<std::function<void()>> jobs;
    int jobsAsked = 0, jobsTaken = 0;

    bool lateOutstanding() const
    {
        for (const Pair& p : pairs)
            if (p.late) return true;
        return false;
    }
    // The held COMMIT goes on; its answer is swallowed and then the pair closed.
    void releaseLate()
    {
        for (Pair& p : pairs)
            if (p.late && !p.awaitingAnswer) {
                p.awaitingAnswer = true;
                if (!sendAll(p.server, p.held.constData(), p.held.size())) closePair(p);
            }
    }
    // Once no late COMMIT is outstanding, what waited for it goes on.
    void flushPending()
    {
        if (lateOutstanding()) return;
        for (Pair& p : pairs)
            if (!p.pending.isEmpty() && p.server >= 0) {
                if (!sendAll(p.server, p.pending.constData(), p.pending.size())) closePair(p);
                p.pending.clear();
            }
    }

    void closePair(Pair& p)
    {
        if (p.client >= 0) ::close(p.client);
        if (p.server >= 0) ::close(p.server);
        p.client = p.server = -1;
        p.late = false;
    }
    void stopListening()
    {
        for (Pair& p : pairs) closePair(p);
        pairs.clear();
        if (listenFd >= 0) ::close(listenFd);
        listenFd = -1;
        if (holdFd < 0) holdFd = boundSocket(port);
    }
    void startListening()
    {
        if (listenFd >= 0) return;
        if (holdFd >= 0) ::close(holdFd);
        holdFd = -1;
        listenFd = boundSocket(port);
        if (::listen(listenFd, 16) != 0) qFatal("the proxy could not listen");
    }

    void accept()
    {
        const int c = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) return;
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a = loopback(serverPort);
        if (s < 0 || ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(c);
            if (s >= 0) ::close(s);
            return;
        }
        pairs.push_back({c, s, {}, false, false, {}, {}, false});
    }

    // Bytes from the workstation: passed on, up to a COMMIT that is to be dropped.
    // False when the pair is to be closed.
    bool fromClient(Pair& p, const QByteArray& bytes, bool& stopNow)
    {
        if (const std::function<void()> then = std::exchange(beforeNextSend, {})) then();
        // A session being ended while a late COMMIT is held: the COMMIT first.
        if (!p.pending.isEmpty() || (lateOutstanding() && bytes.contains(QByteArrayLiteral("pg_terminate_backend")))) {
            releaseLate();
            p.pending += bytes;
            return true;
        }
        // Waiting for the first query, the proxy declines the workstation's offer of TLS
        // (or of GSSAPI encryption) itself, as a server without it would: the query is
        // then seen as it is sent.
        if (silenceAtQuery && encryptionRequest(bytes)) return sendAll(p.client, "N", 1);
        if (silenceAtQuery && bytes.startsWith('Q')) {
            silenceAtQuery = false;
            p.silent = true;
            p.heldQuery = bytes;
            if (const std::function<void()> then = std::exchange(atSilencedQuery, {})) then();
            return true;
        }
        const QByteArray seen = p.tail + bytes;
        const qsizetype at = commit == Commit::Pass ? -1 : seen.indexOf(kCommit);
        if (at < 0) {
            p.tail = seen.right(kCommit.size() - 1);
            return sendAll(p.server, bytes.constData(), bytes.size());
        }
        // The part of this read up to the COMMIT (or through it) goes on.
        const qsizetype inBytes = at - p.tail.size();  // where the COMMIT starts in `bytes` (may be negative)
        const bool passed = commit == Commit::DropAtCommit || commit == Commit::SilenceAtCommit;
        const qsizetype upTo = passed ? inBytes + kCommit.size() : std::max<qsizetype>(0, inBytes);
        if (upTo > 0 && !sendAll(p.server, bytes.constData(), upTo)) return false;
        p.tail.clear();
        dropped = true;
        stopNow = stopAfterDrop;
        if (commit == Commit::LateCommit) {
            // The workstation hears nothing more; the server's side waits for the COMMIT.
            commit = Commit::Pass;
            p.held = kCommit + bytes.mid(inBytes + kCommit.size());
            p.late = true;
            lateAnswered = false;
            ::close(p.client);
            p.client = -1;
            return true;
        }
        if (commit == Commit::DropAtCommit) {
            commit = Commit::Pass;
            p.awaitingAnswer = true;
            return true;
        }
        if (commit == Commit::SilenceAtCommit) {
            commit = Commit::Pass;
            p.silent = true;
            return true;
        }
        if (commit == Commit::SilenceBeforeCommit) {
            commit = Commit::Pass;
            p.held = bytes.mid(std::max<qsizetype>(0, inBytes));
            p.silent = true;
            return true;
        }
        commit = Commit::Pass;
        return false;
    }

    // Bytes from the server: passed back, or, after a passed COMMIT, swallowed until its
    // ReadyForQuery ('Z') has come, when the pair is closed.
    bool fromServer(Pair& p, const QByteArray& bytes)
    {
        if (p.late && !p.awaitingAnswer) return true;  // held: the workstation is gone
        if (!p.awaitingAnswer) return sendAll(p.client, bytes.constData(), bytes.size());
        if (!bytes.contains(QByteArray("Z\0\0\0\x05", 5))) return true;
        if (p.late) lateAnswered = true;
        return false;
    }

    void run()
    {
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (quit) return;
                if (taken != asked) {
                    if (wantStopped) stopListening();
                    else startListening();
                    taken = asked;
                    done.notify_all();
                }
                if (releaseTaken != releaseAsked) releaseLate();
                if (releaseTaken != releaseAsked && !lateOutstanding()) {
                    flushPending();
                    releaseTaken = releaseAsked;
                    done.notify_all();
                }
                if (jobsTaken != jobsAsked) {
                    for (const auto& job : jobs) job();
                    jobs.clear();
                    jobsTaken = jobsAsked;
                    done.notify_all();
                }
            }
            std::vector<pollfd> fds;
            fds.push_back({wake[0], POLLIN, 0});
            if (listenFd >= 0) fds.push_back({listenFd, POLLIN, 0});
            const size_t first = fds.size();
            for (const Pair& p : pairs) {
                // -1 once the workstation's side is closed: not polled.  A silent pair is
                // watched for the workstation's close alone; what it sends stays unread.
                fds.push_back({p.client, short(p.silent ? POLLRDHUP : POLLIN), 0});
                fds.push_back({p.silent ? -1 : p.server, POLLIN, 0});
            }
            if (::poll(fds.data(), nfds_t(fds.size()), -1) < 0) continue;
            if (fds[0].revents) {
                char b[64];
                (void)::read(wake[0], b, sizeof b);
            }
            if (listenFd >= 0 && fds[1].revents) accept();
            bool stopNow = false;
            std::lock_guard<std::mutex> lock(mutex);
            for (size_t i = 0; i < pairs.size() && first + 2 * i + 1 < fds.size(); ++i) {
                Pair& p = pairs[i];
                if (p.silent) {
                    if (fds[first + 2 * i].revents & (POLLRDHUP | POLLHUP | POLLERR)) closePair(p);
                    continue;
                }
                bool keep = true;
                for (int side = 0; side < 2 && keep; ++side) {
                    if (!fds[first + 2 * i + side].revents || (side == 0 ? p.client : p.server) < 0) continue;
                    char buf[65536];
                    const ssize_t n = ::recv(side == 0 ? p.client : p.server, buf, sizeof buf, 0);
                    if (n <= 0) {
                        keep = false;
                        break;
                    }
                    const QByteArray bytes(buf, n);
                    // A client that sends once answered waits a round trip (its first
                    // send on a connection too).
                    if (side == 1) p.answered = true;
                    else if (std::exchange(p.answered, false)) ++roundTrips;
                    keep = side == 0 ? fromClient(p, bytes, stopNow) : fromServer(p, bytes);
                }
                if (!keep) closePair(p);
            }
            std::erase_if(pairs, [](const Pair& p) { return p.client < 0 && p.server < 0; });
            flushPending();
            if (releaseTaken != releaseAsked && !lateOutstanding()) {
                releaseTaken = releaseAsked;
                done.notify_all();
            }
            if (stopNow) {
                wantStopped = true;
                stopListening();
            }
        }
    }

    // Runs `job` on the proxy's thread; returns once it has run.
    void change(std::function<void()> job)
    {
        std::unique_lock<std::mutex> lock(mutex);
        jobs.push_back(std::move(job));
        const int mine = ++jobsAsked;
        (void)::write(wake[1], "x", 1);
        done.wait(lock, [&] { return jobsTaken >= mine; });
    }

    void ask(bool stopped)
    {
        std::unique_lock<std::mutex> lock(mutex);
        wantStopped = stopped;
        const int mine = ++asked;
        (void)::write(wake[1], "x", 1);
        done.wait(lock, [&] { return taken >= mine; });
    }
};

PgProxy::PgProxy(int serverPort) : m(std::make_unique<State>())
{
    m->serverPort = serverPort;
    // A free loopback port, taken and kept.
    m->holdFd = boundSocket(0);
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(m->holdFd, reinterpret_cast<sockaddr*>(&a), &len);
    m->port = ntohs(a.sin_port);
    if (::pipe2(m->wake, O_CLOEXEC | O_NONBLOCK) != 0) qFatal("the proxy could not make its pipe");
    m->thread = std::thread([s = m.get()] { s->run(); });
    Start();
}

PgProxy::~PgProxy()
{
    {
        std::lock_guard<std::mutex> lock(m->mutex);
        m->quit = true;
    }
    (void)::write(m->wake[1], "x", 1);
    m->thread.join();
    m->stopListening();
    if (m->holdFd >= 0) ::close(m->holdFd);
    ::close(m->wake[0]);
    ::close(m->wake[1]);
}

int PgProxy::Port() const { return m->port; }
QString PgProxy::Server() const { return QStringLiteral("127.0.0.1:%1").arg(m->port); }
void PgProxy::Stop() { m->ask(true); }
void PgProxy::Start() { m->ask(false); }
void PgProxy::Forward(int serverPort) { m->serverPort = serverPort; }

void PgProxy::Silence()
{
    m->change([s = m.get()] {
        for (State::Pair& p : s->pairs) p.silent = true;
    });
}

void PgProxy::SilenceAtFirstQuery(std::function<void()> then)
{
    m->change([s = m.get(), then = std::move(then)] {
        s->silenceAtQuery = true;
        s->atSilencedQuery = then;
    });
}

void PgProxy::BeforeNextSend(std::function<void()> then)
{
    m->change([s = m.get(), then = std::move(then)] { s->beforeNextSend = then; });
}

void PgProxy::Resume()
{
    m->change([s = m.get()] {
        for (State::Pair& p : s->pairs) {
            p.silent = false;
            // A COMMIT held by SilenceBeforeCommit goes on now.
            if (!p.late && !p.held.isEmpty() && p.server >= 0) {
                sendAll(p.server, p.held.constData(), p.held.size());
                p.held.clear();
            }
            if (!p.heldQuery.isEmpty() && p.server >= 0) sendAll(p.server, p.heldQuery.constData(), p.heldQuery.size());
            p.heldQuery.clear();
        }
    });
}

void PgProxy::OnNextCommit(Commit what, bool stopAfterDrop)
{
    std::lock_guard<std::mutex> lock(m->mutex);
    m->commit = what;
    m->stopAfterDrop = stopAfterDrop;
    m->dropped = false;
}

bool PgProxy::Dropped() const
{
    std::lock_guard<std::mutex> lock(m->mutex);
    return m->dropped;
}

void PgProxy::ReleaseLateCommit()
{
    std::unique_lock<std::mutex> lock(m->mutex);
    const int mine = ++m->releaseAsked;
    (void)::write(m->wake[1], "x", 1);
    m->done.wait(lock, [&] { return m->releaseTaken >= mine; });
}

bool PgProxy::LateCommitPassed() const
{
    std::lock_guard<std::mutex> lock(m->mutex);
    return m->lateAnswered;
}

long PgProxy::RoundTrips() const
{
    std::lock_guard<std::mutex> lock(m->mutex);
    return m->roundTrips;
}

} // namespace testsupport
