// What a connection attempt met at the settings' address, told in words that send the
// owner to the right thing: a listener that is not a PostgreSQL server (another
// service on that port); a machine that refuses the port (no database server runs
// there); a name without an address; a name server that never answers; a port that
// takes the connection and says nothing; an address where nothing answers.  Each is
// one box through the login, a save's reconnection and the settings' test, decided
// from what the attempt found (the bytes that came back, the errno of the connection,
// the resolver's code), so the same in zh_CN.UTF-8 and C.UTF-8 and whatever libpq's
// TLS setting.  No PostgreSQL server is needed: the listeners are the test's own.
#include "testsupport.h"
#include "admin/frmsys_NetDbSetting.h"
#include "data/connecttest.h"
#include "data/dal.h"
#include "data/globals.h"
#include "data/serverloss.h"
#include "privatecluster.h"
#include "namelookup.h"
#include "nameserversilence.h"
#include "platform/msgbox.h"
#include "platform/pgwire.h"
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
const QStringList kWorkstations{QStringLiteral("zh_CN.UTF-8"), QStringLiteral("C.UTF-8")};

// What a listener does with each connection it takes.
enum class Behaviour {
    Banner,           // greets first, as SSH does, and then reads until the far end closes
    Junk,             // reads the first bytes and answers bytes of no protocol
    ErrorNoState,     // reads and answers with an error message that has no SQLSTATE field
    ClosesAfterStart, // reads the start-up packet and closes
    Http,             // reads a line, as a web server reads a request, and answers that it cannot read it
};

// A loopback port with a listener that is not a PostgreSQL server, serving every
// connection (libpq may make two: with TLS and without) until it is destroyed.
// A socket listening on a loopback port the system chooses: its descriptor, and the
// port in `port`; -1 where none could be had.
int listenOnLoopback(int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd < 0) return -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(a.sin_port);
    return fd;
}

class Listener {
public:
    explicit Listener(Behaviour b) : m_behaviour(b)
    {
        m_fd = listenOnLoopback(m_port);
        if (m_fd < 0) return;
        m_thread = std::thread([this] { serve(); });
    }
    ~Listener()
    {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_fd >= 0) ::close(m_fd);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    int Port() const { return m_port; }

private:
    void serve()
    {
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int c = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            answer(c);
            ::close(c);
        }
    }
    // Reads what has come, waiting until something did or the far end closed.
    bool readSome(int c)
    {
        char buffer[1024];
        for (;;) {
            pollfd p{c, POLLIN, 0};
            if (m_stop) return false;
            if (::poll(&p, 1, 20) <= 0) continue;
            return ::recv(c, buffer, sizeof buffer, 0) > 0;
        }
    }
    // Reads until a line end has come (a web server's request line), or the far end closed.
    bool readLine(int c)
    {
        char buffer[1024];
        for (;;) {
            pollfd p{c, POLLIN, 0};
            if (m_stop) return false;
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            if (std::memchr(buffer, '\n', size_t(n))) return true;
        }
    }
    void say(int c, const QByteArray& bytes) { (void)::send(c, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL); }
    void answer(int c)
    {
        switch (m_behaviour) {
        case Behaviour::Banner:
            say(c, "SSH-2.0-OpenSSH_9.2p1 Debian-2+deb12u3\r\n");
            while (readSome(c)) {
            }
            return;
        case Behaviour::Junk:
            readSome(c);
            say(c, QByteArray("\x15\x03\x01\x00\x02\x02\x32garbage\xff\xfe", 16));
            return;
        case Behaviour::ErrorNoState: {
            readSome(c);
            // 'E', its length, severity and message fields, no 'C' (SQLSTATE).
            const QByteArray fields = QByteArray("SFATAL") + '\0' + QByteArray("Mnot here") + '\0' + '\0';
            QByteArray message("E");
            const quint32 length = quint32(fields.size() + 4);
            for (int shift = 24; shift >= 0; shift -= 8) message += char((length >> shift) & 0xff);
            say(c, message + fields);
            return;
        }
        case Behaviour::ClosesAfterStart:
            readSome(c);
            return;
        case Behaviour::Http:
            if (!readLine(c)) return;
            say(c, "HTTP/1.0 400 Bad Request\r\nContent-Type: text/html\r\nContent-Length: 0\r\n\r\n");
            return;
        }
    }

    Behaviour m_behaviour;
    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};


// A loopback proxy in front of a PostgreSQL server that breaks off the next connection
// it takes once armed (Arm), as a server does whose process for the session is killed
// or cannot be started: it reads the start-up packet and closes (a TLS offer before it
// is answered "no"), or it answers a TLS offer "yes" and closes.  Every other
// connection is passed on both ways.
class BreakingProxy {
public:
    enum class Break { AfterStartUp, AfterTlsYes };
    BreakingProxy(int serverPort, Break how) : m_serverPort(serverPort), m_how(how)
    {
        m_fd = listenOnLoopback(m_port);
        if (m_fd < 0) return;
        m_thread = std::thread([this] { serve(); });
    }
    // The same, taking its connections in the socket folder `folder`, at the socket a
    // server on port 5432 keeps there.
    BreakingProxy(int serverPort, Break how, const QString& folder) : m_serverPort(serverPort), m_how(how)
    {
        const QByteArray path = QFile::encodeName(folder) + "/.s.PGSQL.5432";
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        if (size_t(path.size()) >= sizeof a.sun_path) return;
        std::memcpy(a.sun_path, path.constData(), size_t(path.size()));
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0) return;
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_fd, 16) != 0) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        m_port = 5432;
        m_thread = std::thread([this] { serve(); });
    }
    ~BreakingProxy()
    {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        for (std::thread& t : m_pumps) t.join();
        if (m_fd >= 0) ::close(m_fd);
    }
    BreakingProxy(const BreakingProxy&) = delete;
    BreakingProxy& operator=(const BreakingProxy&) = delete;
    int Port() const { return m_port; }
    void Arm() { m_armed = true; }
    int BrokenOff() const { return m_brokenOff; }

private:
    void serve()
    {
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int c = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            if (m_armed.exchange(false)) {
                breakOff(c);
                ::close(c);
                ++m_brokenOff;
                continue;
            }
            m_pumps.emplace_back([this, c] { pump(c); });
        }
    }
    // Reads one start-up message (its length first), waiting until it is whole.
    QByteArray readMessage(int c)
    {
        QByteArray got;
        for (;;) {
            if (got.size() >= 4) {
                const quint32 length = (quint32(quint8(got[0])) << 24) | (quint32(quint8(got[1])) << 16) |
                                       (quint32(quint8(got[2])) << 8) | quint32(quint8(got[3]));
                if (quint32(got.size()) >= length) return got;
            }
            pollfd p{c, POLLIN, 0};
            if (m_stop) return {};
            if (::poll(&p, 1, 20) <= 0) continue;
            char buffer[1024];
            const ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
            if (n <= 0) return {};
            got.append(buffer, n);
        }
    }
    static bool tlsOffer(const QByteArray& m)
    {
        // Length 8 and the code 1234.5679 (TLS) or 1234.5680 (GSSAPI encryption).
        return m.size() == 8 && m.startsWith(QByteArray("\0\0\0\x08\x04\xd2\x16", 7)) && (m[7] == '\x2f' || m[7] == '\x30');
    }
    void breakOff(int c)
    {
        QByteArray first = readMessage(c);
        while (tlsOffer(first)) {
            if (m_how == Break::AfterTlsYes && first[7] == '\x2f') {
                (void)::send(c, "S", 1, MSG_NOSIGNAL);
                return;
            }
            (void)::send(c, "N", 1, MSG_NOSIGNAL);
            first = readMessage(c);
        }
    }
    void pump(int c)
    {
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(quint16(m_serverPort));
        if (s >= 0 && ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
            while (!m_stop) {
                pollfd p[2] = {{c, POLLIN, 0}, {s, POLLIN, 0}};
                if (::poll(p, 2, 20) <= 0) continue;
                bool closed = false;
                for (int i = 0; i < 2 && !closed; ++i) {
                    if (!p[i].revents) continue;
                    char buffer[8192];
                    const ssize_t n = ::recv(p[i].fd, buffer, sizeof buffer, 0);
                    closed = n <= 0 || ::send(p[1 - i].fd, buffer, size_t(n), MSG_NOSIGNAL) != n;
                }
                if (closed) break;
            }
        }
        if (s >= 0) ::close(s);
        ::close(c);
    }

    int m_serverPort;
    Break m_how;
    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false}, m_armed{false};
    std::atomic<int> m_brokenOff{0};
    std::thread m_thread;
    std::vector<std::thread> m_pumps;  // the proxy's thread's own
};

// libpq's TLS setting for the attempt (the tests' environment says "disable"; a
// workstation's default is "prefer", which tries TLS first and then without).
class SslMode {
public:
    explicit SslMode(const QByteArray& mode) : m_old(qgetenv("PGSSLMODE")), m_had(qEnvironmentVariableIsSet("PGSSLMODE"))
    {
        qputenv("PGSSLMODE", mode);
    }
    ~SslMode()
    {
        if (m_had) qputenv("PGSSLMODE", m_old);
        else qunsetenv("PGSSLMODE");
    }

private:
    QByteArray m_old;
    bool m_had;
};

void networkSettings(const QString& server)
{
    plngArchitecture = 1;
    penmSqlLoginMode = 1;
    pstrServer = server;
    pstrSaPwd = testsupport::kSaPassword;
    pstrSqlDbName = QStringLiteral("shop");
}

// The login, a save's reconnection and the settings' test each tell `words` in one box
// (the test's code `code`), and leave the main connection closed; `before` runs before
// each of them.
void toldEverywhere(long code, const QString& words, const std::function<void()>& before = {})
{
    const auto oneBox = [&](const char* how) {
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QVERIFY2(MsgBoxResponder::Last().text == words, qPrintable(QString::fromLatin1(how) + u' ' + MsgBoxResponder::Last().text));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QVERIFY(!pcnnMainSqldb->IsOpen());
        MsgBoxResponder::Clear();
    };
    MsgBoxResponder::Clear();
    if (before) before();
    QVERIFY(!Connect2MainSqldb(true));
    oneBox("the login");
    if (before) before();
    {
        MainDbOperation save;
        QVERIFY(!GetRecordSetFromMainDB("select 1"));
    }
    oneBox("a save");
    if (before) before();
    const long tested = TestConnect2MainDB(pstrServer, pstrSaPwd, pstrSqlDbName, penmSqlLoginMode);
    QCOMPARE(tested, code);
    QVERIFY(MsgBoxResponder::Records().empty());  // the test itself reports nothing
    ShowConnectTestMessage(tested, pstrServer, pstrSqlDbName);
    oneBox("the settings' test");
}
} // namespace

class TestConnectWords : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        ForgetServersReachedForTests();  // the next case's listener may get a port reached here
        SetConnectDeadlineForTests(0);
        pgwire::SetNameLookUpForTests({});
    }

    // Another service at the address and port: one box saying so, never the program's
    // fault box and its second box, for every kind of listener, with and without TLS
    // tried first.
    void notPostgreSqlAtThePort_data()
    {
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<QByteArray>("sslMode");
        QTest::addColumn<QString>("workstation");
        const std::pair<const char*, Behaviour> kinds[] = {{"banner", Behaviour::Banner},
                                                           {"junk", Behaviour::Junk},
                                                           {"error without SQLSTATE", Behaviour::ErrorNoState},
                                                           {"closed after the start-up packet", Behaviour::ClosesAfterStart},
                                                           {"web server", Behaviour::Http}};
        for (const auto& [tag, b] : kinds)
            for (const char* mode : {"disable", "prefer"})
                for (const QString& w : kWorkstations)
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3").arg(QLatin1String(tag), QLatin1String(mode), w)))
                        << int(b) << QByteArray(mode) << w;
    }
    void notPostgreSqlAtThePort()
    {
        QFETCH(int, behaviour);
        QFETCH(QByteArray, sslMode);
        QFETCH(QString, workstation);
        testsupport::WorkstationLanguage language(workstation);
        SslMode ssl(sslMode);
        testsupport::ProgramFolder pf;
        Listener listener{Behaviour(behaviour)};
        QVERIFY(listener.Port() > 0);
        const QString server = QStringLiteral("127.0.0.1:%1").arg(listener.Port());
        networkSettings(server);
        // A banner keeps libpq's TLS offer waiting to the end of its part of the
        // deadline: short here, with the part left for the question well above what a
        // loopback answer takes on a loaded machine.
        testsupport::ShortDeadline deadline(2000);
        pgwire::AttemptWait wait;
        wait.within = std::chrono::milliseconds(2000);
        const ConnectAttempt a = pgwire::TryConnect(GetMainDbConnectionSettings(server, pstrSaPwd, pstrSqlDbName, 1), wait);
        QVERIFY2(a.outcome == ConnectAttempt::Outcome::NotPostgreSQL, qPrintable(QString::number(int(a.outcome)) + u' ' + QString::number(a.systemError) + u' ' + a.text));
        toldEverywhere(kConnectNotPostgreSQL,
                       QStringLiteral("程序在服务器“%1”的端口 %2 上连接到了一个程序，但它没有按 PostgreSQL 数据库服务器的方式应答"
                                      "（那里运行的是别的服务，例如网页服务器，或者端口填错了）。请检查设置中的服务器名称和端口是否正确。")
                           .arg(QStringLiteral("127.0.0.1"))
                           .arg(listener.Port()));
        // Something that is not a server was never "reached": a later failure there is
        // not told as a server gone since.
        QVERIFY(!ServerReachedThisRun(GetMainDbConnectionSettings(server, pstrSaPwd, pstrSqlDbName, 1)));
    }

    // A PostgreSQL server where libpq fails without a SQLSTATE of the server's (here
    // libpq's own TLS check, a root certificate it cannot find): the question is
    // answered as a server answers it, so the failure is not told as another service.
    void postgreSqlAnswersTheQuestion()
    {
        auto pg = testsupport::PgFromEnv();
        if (!pg) QSKIP("TVRN_TEST_PG is not set");
        SslMode ssl("verify-full");
        const QByteArray rootWas = qgetenv("PGSSLROOTCERT");
        qputenv("PGSSLROOTCERT", "/nonexistent/tvrn-root.crt");
        testsupport::ProgramFolder pf;
        const QString server = pg->host + u':' + QString::number(pg->port);
        const ConnectAttempt a = pgwire::TryConnect(GetMainDbConnectionSettings(server, testsupport::kSaPassword, QStringLiteral("postgres"), 1));
        if (rootWas.isNull()) qunsetenv("PGSSLROOTCERT");
        else qputenv("PGSSLROOTCERT", rootWas);
        QVERIFY2(a.outcome == ConnectAttempt::Outcome::Other, qPrintable(QString::number(int(a.outcome)) + u' ' + a.text));
        QVERIFY(a.state.isEmpty());
    }

    // A PostgreSQL server that ends the start-up before the login finishes and says no
    // why (its process for the session killed during the login, a fork that failed, a
    // TLS handshake broken off after its "yes"): one box in the program's words, libpq's
    // in the log only, through the login, a save's reconnection and the settings' test;
    // the next attempt, which the server lets through, logs in.  Told from the facts:
    // the server closed the attempt's connection, and answers the program's own
    // question as a PostgreSQL server does, through TCP and through a socket folder
    // alike.
    void brokenOffAtStartUp_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<QByteArray>("sslMode");
        QTest::addColumn<QString>("workstation");
        QTest::addColumn<bool>("socketFolder");  // reached through a socket folder, not TCP
        for (const QString& w : kWorkstations) {
            for (const char* mode : {"disable", "prefer"})
                QTest::newRow(qPrintable(QStringLiteral("after the start-up packet, %1, %2").arg(QLatin1String(mode), w)))
                    << int(BreakingProxy::Break::AfterStartUp) << QByteArray(mode) << w << false;
            // Under "prefer" libpq tries again without TLS, and the server lets it in.
            QTest::newRow(qPrintable(QStringLiteral("after the TLS yes, require, %1").arg(w)))
                << int(BreakingProxy::Break::AfterTlsYes) << QByteArray("require") << w << false;
            // A socket folder takes no TLS: the start-up packet is the first thing sent.
            QTest::newRow(qPrintable(QStringLiteral("through a socket folder, after the start-up packet, %1").arg(w)))
                << int(BreakingProxy::Break::AfterStartUp) << QByteArray("prefer") << w << true;
        }
    }
    void brokenOffAtStartUp()
    {
        QFETCH(int, how);
        QFETCH(QByteArray, sslMode);
        QFETCH(QString, workstation);
        QFETCH(bool, socketFolder);
        auto pg = testsupport::PgFromEnv();
        if (!pg) QSKIP("TVRN_TEST_PG is not set");
        testsupport::EnsureSaRole();
        testsupport::WorkstationLanguage language(workstation);
        SslMode ssl(sslMode);
        testsupport::ProgramFolder pf;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        std::unique_ptr<BreakingProxy> made = socketFolder ? std::make_unique<BreakingProxy>(pg->port, BreakingProxy::Break(how), folder.path())
                                                           : std::make_unique<BreakingProxy>(pg->port, BreakingProxy::Break(how));
        BreakingProxy& proxy = *made;
        QVERIFY(proxy.Port() > 0);
        const QString server = socketFolder ? folder.path() : QStringLiteral("127.0.0.1:%1").arg(proxy.Port());
        networkSettings(server);
        pstrSqlDbName = QStringLiteral("postgres");
        proxy.Arm();
        const ConnectAttempt a = pgwire::TryConnect(GetMainDbConnectionSettings(server, pstrSaPwd, pstrSqlDbName, 1));
        QVERIFY2(a.outcome == ConnectAttempt::Outcome::BrokeOff, qPrintable(QString::number(int(a.outcome)) + u' ' + a.text));
        QCOMPARE(proxy.BrokenOff(), 1);
        toldEverywhere(kConnectBrokenOff,
                       QStringLiteral("程序连接到了服务器“%1”上的数据库服务器，但它在登录完成之前中断了连接，刚才的操作没有完成。"
                                      "请稍后再试一次；如果一再出现，请查看数据库服务器的日志，那里记有原因。")
                           .arg(server),
                       [&] { proxy.Arm(); });
        QCOMPARE(proxy.BrokenOff(), 4);
        // libpq's words went to the log, one line for each attempt.
        QFile log(pf.Path() + QStringLiteral("Log_New.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(log.readAll()).count(QStringLiteral("过程：TestConnect2MainDB")), 3);
        // The next attempt is let through: the server was right, trying again logs in.
        QVERIFY(Connect2MainSqldb(true));
        QVERIFY(MsgBoxResponder::Records().empty());
        pcnnMainSqldb->Close();
    }

    // Nothing answers as a server: the words say what the attempt met, each sending the
    // owner to what to check.  Never reached before in the run, so none of them is "gone
    // since".
    void serverNotFound_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("workstation");
        for (const QString& w : kWorkstations)
            for (const char* where : {"refused", "no such name", "silent name server", "silent port", "no answer"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(where), w))) << QString::fromLatin1(where) << w;
    }
    void serverNotFound()
    {
        QFETCH(QString, where);
        QFETCH(QString, workstation);
        testsupport::WorkstationLanguage language(workstation);
        testsupport::ProgramFolder pf;
        testsupport::ShortDeadline deadline(300);
        testsupport::SilentPort silent;
        QVERIFY(silent.Port() > 0);
        testsupport::UnansweringPort unanswering;
        std::unique_ptr<SilentNameServer> nameServer;
        std::unique_ptr<NamelessNameServer> nameless;
        QString server, words;
        if (where == QLatin1String("refused")) {
            const int port = testsupport::UnusedLoopbackPort();
            server = QStringLiteral("127.0.0.1:%1").arg(port);
            words = QStringLiteral("服务器“%1”所在的电脑有应答，但是它的端口 %2 上没有运行数据库服务器。"
                                   "请确认这台电脑上的数据库服务器已经启动；如果已经启动，请检查设置中的端口是否正确。")
                        .arg(QStringLiteral("127.0.0.1"))
                        .arg(port);
        } else if (where == QLatin1String("no such name")) {
            nameless = std::make_unique<NamelessNameServer>();
            server = QStringLiteral("tvrn-no-such-host.invalid:5432");
            words = QStringLiteral("没能找到服务器“%1”，请检查服务器名称设置是否正确。").arg(server);
        } else if (where == QLatin1String("silent name server")) {
            nameServer = std::make_unique<SilentNameServer>();
            server = QStringLiteral("tvrn-silent.example");
            words = QStringLiteral("没能查到服务器“%1”的地址：网络上的名称服务器（DNS）没有应答。"
                                   "请检查本机的网络是否通畅；服务器名称也可以改填服务器的IP地址。")
                        .arg(server);
        } else if (where == QLatin1String("silent port")) {
            server = QStringLiteral("127.0.0.1:%1").arg(silent.Port());
            words = QStringLiteral("服务器“%1”的端口 %2 接受了连接，但是在规定的时间内没有应答：那里的数据库服务器没有响应，"
                                   "或者那里运行的不是数据库服务器。请检查服务器是否正常运行，以及设置中的服务器名称和端口是否正确。")
                        .arg(QStringLiteral("127.0.0.1"))
                        .arg(silent.Port());
        } else {
            // A loopback port whose queue of connections is full: the system drops
            // a new connection's first packet unanswered, as a machine that is off or
            // cut off does, so the attempt meets no answer by its deadline.  No
            // packet leaves this machine.
            QVERIFY(unanswering.Port() > 0);
            server = QStringLiteral("127.0.0.1:%1").arg(unanswering.Port());
            words = QStringLiteral("服务器“%1”没有应答：网络上找不到这台电脑，或者它没有开机、网络不通。"
                                   "请检查服务器名称设置是否正确，以及这台电脑是否已经开机并连在网络上。")
                        .arg(server);
        }
        networkSettings(server);
        toldEverywhere(kConnectServerNotFound, words);
        if (nameServer) QVERIFY(nameServer->Asked() >= 3);
        if (nameless) QVERIFY(nameless->Asked() >= 3);  // each attempt asked it, and none waited for its answer
    }

    // The deadline of the name's look-up, wherever the tests run: a name server that
    // never answers ends the attempt by its one deadline as no answer, with the window's
    // events served and the wait cursor shown meanwhile, through the login, a save and
    // the settings' test.  (tst_connectdeadline does the same through the system's own
    // resolver, where the machine lets a test make a network of its own.)
    void nameLookUpEndsByTheDeadline_data()
    {
        QTest::addColumn<QString>("workstation");
        for (const QString& w : kWorkstations) QTest::newRow(qPrintable(w)) << w;
    }
    void nameLookUpEndsByTheDeadline()
    {
        QFETCH(QString, workstation);
        testsupport::WorkstationLanguage language(workstation);
        testsupport::ProgramFolder pf;
        SilentNameServer nameServer;
        const QString server = QStringLiteral("tvrn-silent.example");
        networkSettings(server);
        {
            pgwire::AttemptWait wait;
            wait.within = std::chrono::milliseconds(300);
            int turns = 0;
            wait.meanwhile = [&turns] { ++turns; };
            const ConnectAttempt a = pgwire::TryConnect(GetMainDbConnectionSettings(server, pstrSaPwd, pstrSqlDbName, 1), wait);
            QCOMPARE(int(a.outcome), int(ConnectAttempt::Outcome::NoAnswer));
            QCOMPARE(a.systemError, ETIMEDOUT);
            QVERIFY(a.nameUnanswered);
            QVERIFY(turns > 0);  // the caller had its turns while the look-up waited
            QCOMPARE(nameServer.Asked(), 1);
        }
        testsupport::CheckNameServerSilenceTold(server);
    }
};

TVRN_TEST_MAIN(TestConnectWords)
#include "tst_connectwords.moc"
