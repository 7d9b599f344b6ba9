// The serial port stand-in: the settings text, the device path, the errors the old
// control raised, and bytes both ways over a pseudo-terminal (Latin-1, no echo).
#include "platform/err.h"
#include "platform/serialport.h"
#include "testsupport.h"
#include "smalldisk.h"
#include <QFile>
#include <QLockFile>
#include <memory>
#include <sys/stat.h>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

class TestSerialPort : public QObject {
    Q_OBJECT
private slots:
    void settings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("parity");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("stop");
        QTest::newRow("modem") << "9600,n,8,1" << true << 9600 << int(QSerialPort::NoParity) << 8 << int(QSerialPort::OneStop);
        QTest::newRow("upper, blanks") << " 115200 , E , 7 , 2 " << true << 115200 << int(QSerialPort::EvenParity) << 7
                                       << int(QSerialPort::TwoStop);
        QTest::newRow("odd, 1.5") << "2400,o,5,1.5" << true << 2400 << int(QSerialPort::OddParity) << 5
                                  << int(QSerialPort::OneAndHalfStop);
        QTest::newRow("three parts") << "9600,n,8" << false << 0 << 0 << 0 << 0;
        QTest::newRow("bad parity") << "9600,x,8,1" << false << 0 << 0 << 0 << 0;
        QTest::newRow("bad bits") << "9600,n,9,1" << false << 0 << 0 << 0 << 0;
        QTest::newRow("bad baud") << "fast,n,8,1" << false << 0 << 0 << 0 << 0;
        QTest::newRow("bad stop") << "9600,n,8,3" << false << 0 << 0 << 0 << 0;
    }
    void settings()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        SerialLineSettings s;
        QCOMPARE(ParseSerialSettings(text, s), ok);
        if (!ok) return;
        QFETCH(int, baud);
        QFETCH(int, parity);
        QFETCH(int, bits);
        QFETCH(int, stop);
        QCOMPARE(int(s.baud), baud);
        QCOMPARE(int(s.parity), parity);
        QCOMPARE(int(s.dataBits), bits);
        QCOMPARE(int(s.stopBits), stop);
    }

    void paths()
    {
        QCOMPARE(SerialDevicePath(QStringLiteral("ttyUSB0")), QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(SerialDevicePath(QStringLiteral("/dev/pts/3")), QStringLiteral("/dev/pts/3"));
    }

    void errors()
    {
        QtSerialPort p;
        QVERIFY(!p.PortOpen());
        QVERIFY_THROWS_EXCEPTION(VbError, p.Output(QStringLiteral("AT\r")));
        QVERIFY_THROWS_EXCEPTION(VbError, p.Input());
        QVERIFY_THROWS_EXCEPTION(VbError, p.SetSettings(QStringLiteral("9600,n")));
        QCOMPARE(p.Settings(), QStringLiteral("9600,n,8,1"));
        QVERIFY_THROWS_EXCEPTION(VbError, p.SetPortOpen(true));  // no port named
        p.SetCommPort(QStringLiteral("ttyNoSuchPort9"));
        QVERIFY_THROWS_EXCEPTION(VbError, p.SetPortOpen(true));
        QVERIFY(!p.PortOpen());
    }

    // Every failure of opening a port in the program's words, decided by the port's
    // error code (and, for a refused one, whether this user may use the device), the
    // same in every language: a device that does not exist (also while another program
    // holds the lock of that name, as when two open it at one instant), a port another
    // program holds (its lock taken), a device this user has no right to.
    void openFailuresInOwnWords_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("no such device") << "missing";
        QTest::newRow("no such device, its lock taken") << "missing, locked";
        QTest::newRow("held by another program") << "held";
        QTest::newRow("no right to the device") << "no right";
    }
    void openFailuresInOwnWords()
    {
        QFETCH(QString, failure);
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0);
        QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
        const QString slave = QString::fromLocal8Bit(ptsname(master));
        QtSerialPort holder;
        std::unique_ptr<testsupport::BoundByPermissions> bound;
        std::unique_ptr<QLockFile> lock;
        QString device = slave, words;
        if (failure.startsWith(QLatin1String("missing"))) {
            // A name of this process's own: the same test in another locale may run
            // beside this one.
            const QString name = QStringLiteral("ttyTvrnNoSuchPort%1").arg(QCoreApplication::applicationPid());
            device = QStringLiteral("/dev/") + name;
            words = QStringLiteral("找不到通讯端口“%1”（没有这个设备）。请检查端口设置是否正确，以及调制解调器是否已经连接并打开电源。").arg(device);
            if (failure.endsWith(QLatin1String("locked"))) {
                // Where Qt keeps a port's lock, found by opening a port: its lock file
                // is there while the port is open.
                holder.SetCommPort(slave);
                holder.SetPortOpen(true);
                const QString slaveLock = QStringLiteral("LCK..") + slave.mid(5).replace(u'/', u'_');
                QString dir;
                for (const char* d : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp", "/var/tmp",
                                      "/var/lock/lockdev", "/run/lock"})
                    if (dir.isEmpty() && QFile::exists(QLatin1String(d) + u'/' + slaveLock)) dir = QLatin1String(d);
                holder.SetPortOpen(false);
                if (dir.isEmpty()) {
                    ::close(master);
                    QSKIP("this Qt keeps a port's lock in none of the folders this test knows");
                }
                lock = std::make_unique<QLockFile>(dir + QStringLiteral("/LCK..") + name);
                QVERIFY(lock->tryLock(0));
            }
        } else if (failure == QLatin1String("held")) {
            holder.SetCommPort(slave);
            holder.SetPortOpen(true);
            words = QStringLiteral("通讯端口“%1”正被另一个程序使用，不能打开。请关闭正在使用该端口的程序（例如另一个短信或拨号程序），然后重试。").arg(slave);
        } else {
            QVERIFY(::chmod(QFile::encodeName(slave).constData(), 0) == 0);
            bound = std::make_unique<testsupport::BoundByPermissions>();
            if (::geteuid() == 0 && !bound->Active()) {
                ::close(master);
                QSKIP("root whose capabilities cannot be set aside: a device's permissions do not bind it");
            }
            words = QStringLiteral("本用户没有使用通讯端口“%1”的权限。请让系统管理员把本用户加入可以使用该端口的用户组（通常是 dialout），"
                                   "重新登录后再试。").arg(slave);
        }
        QtSerialPort p;
        p.SetCommPort(device);
        try {
            p.SetPortOpen(true);
            QFAIL("the port opened");
        } catch (const VbError& e) {
            QCOMPARE(e.Description(), words);
        }
        QVERIFY(!p.PortOpen());
        lock.reset();
        bound.reset();
        holder.SetPortOpen(false);
        ::close(master);
    }

    void pseudoTerminal()
    {
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0);
        QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        const QString slave = QString::fromLocal8Bit(ptsname(master));
        QtSerialPort p;
        p.SetCommPort(slave);
        p.SetPortOpen(true);
        QVERIFY(p.PortOpen());
        QVERIFY_THROWS_EXCEPTION(VbError, p.SetCommPort(QStringLiteral("ttyS0")));  // not while open
        p.Output(QStringLiteral("AT+CMGS=19\r") + QChar(26) + QChar(0xE9));
        // No time limit of our own on the pseudo-terminal: ctest's limit on the program
        // is the guard against a hang, and a busy machine only makes the loops longer.
        while (p.OutBufferCount() > 0) p.Wait(5);
        QByteArray got;
        char buf[64];
        while (got.size() < 13) {
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0) got.append(buf, n);
        }
        QCOMPARE(got, QByteArray("AT+CMGS=19\r\x1a\xe9"));  // raw: no CR mapping, Latin-1
        QVERIFY(::write(master, "\r\nOK\xe9\r\n", 7) == 7);
        QString in;
        while (!in.contains(QChar(0xE9))) {
            p.Wait(5);
            QCoreApplication::processEvents();
            in += p.Input();
        }
        QCOMPARE(in, QStringLiteral("\r\nOK") + QChar(0xE9) + QStringLiteral("\r\n"));
        QCOMPARE(p.InBufferCount(), 0);
        p.SetPortOpen(false);
        QVERIFY(!p.PortOpen());
        ::close(master);
    }
};

TVRN_TEST_MAIN(TestSerialPort)
#include "tst_serialport.moc"
