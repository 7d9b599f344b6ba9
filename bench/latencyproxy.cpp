// A loopback TCP proxy that holds every chunk a fixed time each way, as a slow network
// would, and counts round trips: the times a client sent after the server had answered
// it (a client's first send on a connection counts too).
//
//     latencyproxy --target 127.0.0.1:5432 --delay-ms 1 [--port 0]
//
// It listens on 127.0.0.1 (port 0: one the system picks) and prints "listening <port>"
// once ready.  Lines on its standard input are commands, each answered by one line:
// "count" gives "roundtrips <n>", "reset" sets the count to 0 and gives "roundtrips 0".
// It ends when its standard input closes.  Only loopback addresses are served.
//
// What it adds beyond the delay is what a benchmark at delay 0 measures, so it relays at
// as little cost as it can: one thread, one epoll set for every socket and the standard
// input, a timer (timerfd, to the nanosecond) set to the next chunk due, each chunk read
// whole (up to 1 MB) and written once it is due.  A proxy in an interpreter spends tens
// of microseconds per chunk, and with a thread per direction waits on its lock.
#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <memory>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t kChunk = 1 << 20;

long long nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

struct Chunk {
    long long due;
    std::string data;  // empty: the end of the stream, passed on as a shutdown
};

struct Link;

// One way of one connection: chunks read from `src` go to `dst` once due, in order.
struct Direction {
    Link* link = nullptr;
    int src = -1, dst = -1;
    bool fromClient = false;
    std::deque<Chunk> queue;
    size_t written = 0;    // of the front chunk, when `dst` took only part of it
    bool blocked = false;  // `dst` is full: written on when it takes more
    bool readDone = false;
    bool done = false;     // the end passed on
};

struct Source;

struct Link {
    int client = -1, server = -1;
    Source* sources[2] = {nullptr, nullptr};  // the client's, the server's
    uint32_t watched[2] = {0, 0};              // the events epoll is asked for, each
    bool answered = true;  // the first send of a connection starts a round trip
    bool closed = false;
    Direction up, down;
};

// What an epoll event names: a socket of a link, the listener, the standard input or
// the timer.
struct Source {
    enum Kind { Listener, Input, Timer, Socket } kind;
    Link* link = nullptr;
    int fd = -1;
};

class Proxy {
public:
    Proxy(int listener, sockaddr_storage target, socklen_t targetLen, long long delayNs)
        : m_listener(listener), m_target(target), m_targetLen(targetLen), m_delay(delayNs)
    {
        m_epoll = epoll_create1(EPOLL_CLOEXEC);
        m_timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        add(m_listener, EPOLLIN, new Source{Source::Listener});
        add(STDIN_FILENO, EPOLLIN, new Source{Source::Input});
        add(m_timer, EPOLLIN, new Source{Source::Timer});
    }

    int Run()
    {
        std::vector<epoll_event> events(64);
        for (;;) {
            const int n = epoll_wait(m_epoll, events.data(), int(events.size()), -1);
            if (n < 0) {
                if (errno == EINTR) continue;
                return 1;
            }
            for (int i = 0; i < n; ++i) {
                auto* s = static_cast<Source*>(events[size_t(i)].data.ptr);
                const uint32_t ev = events[size_t(i)].events;
                switch (s->kind) {
                case Source::Listener: accept(); break;
                case Source::Input:
                    if (!command()) return 0;
                    break;
                case Source::Timer: {
                    uint64_t expirations;
                    while (read(m_timer, &expirations, sizeof expirations) > 0) {}
                    break;
                }
                case Source::Socket:
                    if (s->link->closed) break;
                    if (ev & (EPOLLIN | EPOLLHUP | EPOLLERR)) readFrom(*s->link, s->fd);
                    if (ev & EPOLLOUT) {
                        if (s->link->up.dst == s->fd) s->link->up.blocked = false;
                        if (s->link->down.dst == s->fd) s->link->down.blocked = false;
                    }
                    break;
                }
            }
            // Everything due goes out, whichever event woke the loop.
            const long long now = nowNs();
            for (auto it = m_links.begin(); it != m_links.end();) {
                Link& l = **it;
                if (!l.closed && (!write(l.up, now) || !write(l.down, now))) close(l);
                else if (!l.closed && l.up.done && l.down.done) close(l);
                if (l.closed) it = m_links.erase(it);
                else ++it;
            }
            armTimer();
        }
    }

private:
    int m_listener, m_epoll, m_timer;
    sockaddr_storage m_target;
    socklen_t m_targetLen;
    long long m_delay;
    long long m_roundTrips = 0;
    std::vector<std::unique_ptr<Link>> m_links;
    std::vector<std::unique_ptr<Source>> m_sources;
    std::string m_input;
    char m_buffer[kChunk];

    Source* add(int fd, uint32_t events, Source* s)
    {
        s->fd = fd;
        m_sources.emplace_back(s);
        epoll_event e{};
        e.events = events;
        e.data.ptr = s;
        epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &e);
        return s;
    }

    // Asks epoll for what `fd` of `l` now waits on (only when that changes: a call to
    // the system per chunk is what this proxy saves).
    void watch(Link& l, int fd)
    {
        uint32_t events = 0;
        if ((fd == l.client && !l.up.readDone) || (fd == l.server && !l.down.readDone)) events |= EPOLLIN;
        if ((l.up.dst == fd && l.up.blocked) || (l.down.dst == fd && l.down.blocked)) events |= EPOLLOUT;
        const int side = fd == l.client ? 0 : 1;
        if (l.watched[side] == events) return;
        l.watched[side] = events;
        epoll_event e{};
        e.events = events;
        e.data.ptr = l.sources[side];
        epoll_ctl(m_epoll, EPOLL_CTL_MOD, fd, &e);
    }

    void accept()
    {
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client < 0) return;
        const int server = socket(m_target.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The connection to the server is made blocking (on the loopback, at once), then
        // left non-blocking like the client's.
        if (server < 0 || connect(server, reinterpret_cast<const sockaddr*>(&m_target), m_targetLen) != 0) {
            if (server >= 0) ::close(server);
            ::close(client);
            return;
        }
        const int one = 1;
        for (int fd : {client, server}) {
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            fcntl_nonblock(fd);
        }
        auto link = std::make_unique<Link>();
        Link& l = *link;
        l.client = client;
        l.server = server;
        for (Direction* d : {&l.up, &l.down}) {
            d->link = &l;
            d->fromClient = d == &l.up;
            d->src = d->fromClient ? client : server;
            d->dst = d->fromClient ? server : client;
        }
        m_links.push_back(std::move(link));
        l.sources[0] = add(client, EPOLLIN, new Source{Source::Socket, &l});
        l.sources[1] = add(server, EPOLLIN, new Source{Source::Socket, &l});
        l.watched[0] = l.watched[1] = EPOLLIN;
    }

    static void fcntl_nonblock(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

    // Reads what `fd` holds, up to a chunk, as one chunk: what came in one burst goes on
    // in one write, so the other side is woken once for it.
    void readFrom(Link& l, int fd)
    {
        Direction& d = fd == l.client ? l.up : l.down;
        if (d.readDone) return;
        size_t have = 0;
        bool ended = false;
        while (have < sizeof m_buffer) {
            const ssize_t got = recv(fd, m_buffer + have, sizeof m_buffer - have, 0);
            if (got > 0) {
                have += size_t(got);
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            ended = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
            break;
        }
        const long long now = nowNs();
        if (have > 0) {
            if (d.fromClient && l.answered) {
                l.answered = false;
                ++m_roundTrips;
            }
            d.queue.push_back(Chunk{now + m_delay, std::string(m_buffer, have)});
        }
        if (ended) {
            d.queue.push_back(Chunk{now + m_delay, std::string()});
            d.readDone = true;
            watch(l, fd);
        }
    }

    // Writes what is due of `d`; false when its link has broken.
    bool write(Direction& d, long long now)
    {
        watch(*d.link, d.dst);  // no longer waiting to write, when it was
        while (!d.blocked && !d.queue.empty() && d.queue.front().due <= now) {
            Chunk& c = d.queue.front();
            if (c.data.empty()) {
                shutdown(d.dst, SHUT_WR);
                d.done = true;
                d.queue.pop_front();
                continue;
            }
            const ssize_t sent = send(d.dst, c.data.data() + d.written, c.data.size() - d.written, MSG_NOSIGNAL);
            if (sent < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) {
                    d.blocked = true;
                    watch(*d.link, d.dst);
                    return true;
                }
                if (errno == EINTR) continue;
                return false;
            }
            d.written += size_t(sent);
            if (d.written < c.data.size()) {
                d.blocked = true;  // the socket is full: written on when it takes more
                watch(*d.link, d.dst);
                return true;
            }
            d.written = 0;
            d.queue.pop_front();
            if (!d.fromClient) d.link->answered = true;
        }
        return true;
    }

    void close(Link& l)
    {
        l.closed = true;
        for (int fd : {l.client, l.server}) {
            epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
            ::close(fd);
            for (auto it = m_sources.begin(); it != m_sources.end();)
                if ((*it)->kind == Source::Socket && (*it)->fd == fd) it = m_sources.erase(it);
                else ++it;
        }
    }

    // The timer to the first chunk due that can be written; off when none.
    void armTimer()
    {
        long long due = -1;
        for (auto& l : m_links)
            for (Direction* d : {&l->up, &l->down})
                if (!d->blocked && !d->queue.empty() && (due < 0 || d->queue.front().due < due)) due = d->queue.front().due;
        itimerspec t{};
        if (due >= 0) {
            // An absolute time already past would never fire: at the earliest, now.
            const long long at = std::max(due, nowNs() + 1);
            t.it_value.tv_sec = at / 1000000000LL;
            t.it_value.tv_nsec = at % 1000000000LL;
        }
        timerfd_settime(m_timer, TFD_TIMER_ABSTIME, &t, nullptr);
    }

    bool command()
    {
        char buf[4096];
        const ssize_t got = read(STDIN_FILENO, buf, sizeof buf);
        if (got < 0) return errno == EINTR || errno == EAGAIN;
        if (got == 0) return false;
        m_input.append(buf, size_t(got));
        std::string out;
        for (size_t nl; (nl = m_input.find('\n')) != std::string::npos;) {
            std::string line = m_input.substr(0, nl);
            m_input.erase(0, nl + 1);
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.erase(0, 1);
            if (line == "reset") m_roundTrips = 0;
            else if (line != "count") {
                out += "unknown command\n";
                continue;
            }
            out += "roundtrips " + std::to_string(m_roundTrips) + "\n";
        }
        if (!out.empty()) {
            fputs(out.c_str(), stdout);
            fflush(stdout);
        }
        return true;
    }
};

} // namespace

namespace {
[[noreturn]] void refuse(const char* why)
{
    fprintf(stderr, "latencyproxy: %s\n", why);
    exit(2);
}

bool isLoopback(const sockaddr* a)
{
    if (a->sa_family == AF_INET) return (ntohl(reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr) >> 24) == 127;
    if (a->sa_family == AF_INET6) {
        const in6_addr& x = reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr;
        return IN6_IS_ADDR_LOOPBACK(&x) || (IN6_IS_ADDR_V4MAPPED(&x) && x.s6_addr[12] == 127);
    }
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    std::string target;
    double delayMs = -1;
    bool haveDelay = false;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) refuse(("missing value of " + a).c_str());
            return argv[++i];
        };
        if (a == "--target") target = value();
        else if (a == "--delay-ms") {
            const std::string v = value();
            char* end = nullptr;
            delayMs = strtod(v.c_str(), &end);
            if (end == v.c_str() || *end) refuse("the delay must be a number of milliseconds");
            haveDelay = true;
        } else if (a == "--port") port = atoi(value().c_str());
        else refuse(("unknown argument " + a + "; usage: latencyproxy --target host:port --delay-ms ms [--port n]").c_str());
    }
    if (target.empty() || !haveDelay) refuse("usage: latencyproxy --target host:port --delay-ms ms [--port n]");
    if (delayMs < 0) refuse("the delay cannot be negative");
    const size_t colon = target.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == target.size()) refuse("the target must be a loopback host:port");
    std::string host = target.substr(0, colon);
    const std::string service = target.substr(colon + 1);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) refuse("the target must be a loopback host:port");
    // Every address the name gives must be a loopback one.
    for (addrinfo* p = found; p; p = p->ai_next)
        if (!isLoopback(p->ai_addr)) refuse("the target must be a loopback host:port");
    sockaddr_storage to{};
    memcpy(&to, found->ai_addr, found->ai_addrlen);
    const socklen_t toLen = found->ai_addrlen;
    freeaddrinfo(found);

    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int one = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = htons(uint16_t(port));
    if (bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || listen(listener, 64) != 0) refuse("cannot listen");
    socklen_t len = sizeof at;
    getsockname(listener, reinterpret_cast<sockaddr*>(&at), &len);
    signal(SIGPIPE, SIG_IGN);
    static Proxy proxy(listener, to, toLen, (long long)(delayMs * 1e6 + 0.5));
    printf("listening %d\n", ntohs(at.sin_port));
    fflush(stdout);
    return proxy.Run();
}
