// A name server that never answers: the program's own look-up of the server's name is
// part of the attempt's one deadline (set short here), so the login and the settings'
// test end by it with their one box, while the window's events are served and the wait
// cursor shown.  The system's resolver would wait minutes (resolv.conf lets it).  Runs
// in a network of its own (tests/in-own-network.sh), whose name server on 127.0.0.1
// is this test's silent port.
#include "testsupport.h"
#include "admin/frmsys_NetDbSetting.h"
#include "data/connecttest.h"
#include "data/dal.h"
#include "data/globals.h"
#include "data/serverloss.h"
#include "privatecluster.h"
#include "nameserversilence.h"
#include "platform/msgbox.h"
#include "platform/pgwire.h"
#include <QElapsedTimer>
#include <cerrno>
#include <cstring>
#include <functional>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
const QStringList kWorkstations{QStringLiteral("zh_CN.UTF-8"), QStringLiteral("C.UTF-8")};
const QString kServer = QStringLiteral("tvrn-silent.example");

// Brings this network's loopback up; false when it cannot be.
bool loopbackUp()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    ifreq r{};
    std::strncpy(r.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ::ioctl(fd, SIOCGIFFLAGS, &r) == 0;
    r.ifr_flags = short(r.ifr_flags | IFF_UP);
    up = up && ::ioctl(fd, SIOCSIFFLAGS, &r) == 0;
    ::close(fd);
    return up;
}

// The name server's port on 127.0.0.1, held and never read: every question goes unanswered.
int silentNameServer()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(53);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return -1;
    return fd;
}
} // namespace

class TestConnectDeadline : public QObject {
    Q_OBJECT
    int m_nameServer = -1;

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("TVRN_TEST_OWN_NETWORK"), "runs in a network of its own: tests/in-own-network.sh");
        QVERIFY(loopbackUp());
        m_nameServer = silentNameServer();
        QVERIFY(m_nameServer >= 0);
    }
    void cleanupTestCase()
    {
        if (m_nameServer >= 0) ::close(m_nameServer);
        SetConnectDeadlineForTests(0);
    }

    void nameServerThatDoesNotAnswer_data()
    {
        QTest::addColumn<QString>("workstation");
        for (const QString& w : kWorkstations) QTest::newRow(qPrintable(w)) << w;
    }
    void nameServerThatDoesNotAnswer()
    {
        QFETCH(QString, workstation);
        testsupport::WorkstationLanguage language(workstation);
        testsupport::ProgramFolder pf;
        plngArchitecture = 1;
        penmSqlLoginMode = 1;
        pstrServer = kServer;
        pstrSaPwd = testsupport::kSaPassword;
        pstrSqlDbName = QStringLiteral("shop");
        // The name server is asked and says nothing: the look-up ends by the
        // deadline, as no answer (the name itself may well be right).
        {
            pgwire::AttemptWait wait;
            wait.within = std::chrono::milliseconds(300);
            QElapsedTimer took;
            took.start();
            const ConnectAttempt a = pgwire::TryConnect(GetMainDbConnectionSettings(kServer, pstrSaPwd, pstrSqlDbName, 1), wait);
            QCOMPARE(int(a.outcome), int(ConnectAttempt::Outcome::NoAnswer));
            QCOMPARE(a.systemError, ETIMEDOUT);
            QVERIFY(took.elapsed() >= 300);
            QVERIFY(took.elapsed() < testsupport::kToldWithinMs);
        }
        testsupport::CheckNameServerSilenceTold(kServer);
    }
};

TVRN_TEST_MAIN(TestConnectDeadline)
#include "tst_connectdeadline.moc"
