/*
 * Sets up a raw pseudo-terminal pair and plays the modem on its master end, driven by a socket
 * notifier in the caller's event loop. Bytes read are logged and queued, then a two-state parser
 * takes either a command line ending in CR or, after a send command, a message ending in Ctrl-Z.
 * Answers go out through one write path that logs what the descriptor took. The pair must be
 * opened before its master is handed to the modem.
 */
#include "fakemodem.h"
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

bool PtyPair::Open()
{
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) return false;
    if (grantpt(master) != 0 || unlockpt(master) != 0) return false;
    const char* name = ptsname(master);
    if (!name) return false;
    slavePath = QString::fromLocal8Bit(name);
    slaveHeld = ::open(name, O_RDWR | O_NOCTTY);
    if (slaveHeld < 0) return false;
    termios t{};
    if (tcgetattr(slaveHeld, &t) == 0) {
        // Without raw mode the terminal would echo the modem's answers back to the master, where
        // they would be parsed as commands.
        cfmakeraw(&t);
        tcsetattr(slaveHeld, TCSANOW, &t);
    }
    // A read with nothing waiting then fails with EAGAIN instead of blocking the event loop.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    return true;
}

void PtyPair::CloseMaster()
{
    if (master >= 0) ::close(master);
    master = -1;
    // With the master gone the slave reads a hang-up; the held end would keep the
    // pair alive, so it goes too.
    if (slaveHeld >= 0) ::close(slaveHeld);
    slaveHeld = -1;
}

void PtyPair::Close() { CloseMaster(); }

FakeModem::FakeModem(int masterFd, QObject* parent) : QObject(parent), m_fd(masterFd)
{
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &FakeModem::onReadable);
}

FakeModem::~FakeModem() = default;

void FakeModem::Write(const QByteArray& bytes)
{
    if (m_fd < 0) return;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        m_written.append(bytes.constData() + done, n);
        done += n;
    }
}

void FakeModem::ReleaseMessageAnswers()
{
    // Zero turns the delay off, so later messages are answered directly.
    m_delayFrom = 0;
    const QByteArray held = m_delayed;
    m_delayed.clear();
    Write(held);
}

void FakeModem::onReadable()
{
    char buf[512];
    const ssize_t n = ::read(m_fd, buf, sizeof buf);
    if (n <= 0) {
        // No reader at the other end (EIO) or nothing after all: stop listening until
        // the program writes again, so the loop does not spin on a hang-up.
        if (n < 0 && errno == EAGAIN) return;
        m_notifier->setEnabled(false);
        return;
    }
    m_received.append(buf, n);
    // An incomplete line or message stays here until a later read brings its end mark.
    m_pending.append(buf, n);
    handle();
}

void FakeModem::handle()
{
    for (;;) {
        if (m_inMessage) {
            const qsizetype end = m_pending.indexOf('\x1a');
            if (end < 0) return;
            const QString pduText = QString::fromLatin1(m_pending.left(end));
            m_pending.remove(0, end + 1);
            m_inMessage = false;
            m_commands << pduText + QStringLiteral("^Z");
            ++m_messages;
            // Emitted after the text is recorded but before any answer is chosen, so a directly
            // connected slot already finds it in Commands().
            emit MessageReceived(m_messages);
            if (m_hangUp) {
                m_notifier->setEnabled(false);
                ::close(m_fd);
                m_fd = -1;
                return;
            }
            if (m_messages == m_holdBack) continue;
            bool fail = false;
            for (const QString& t : m_failTexts) fail = fail || pduText.contains(t);
            const QByteArray answer = fail ? QByteArray("\r\n+CMS ERROR: 500\r\n")
                                           : QByteArray("\r\n+CMGS: ") + QByteArray::number(m_messages) + QByteArray("\r\n\r\nOK\r\n");
            // With a delay from 2, message 1 is answered at once while 2 and 3 queue, refusals
            // included.
            if (m_delayFrom > 0 && m_messages >= m_delayFrom) m_delayed += answer;
            else Write(answer);
            continue;
        }
        const qsizetype end = m_pending.indexOf('\r');
        if (end < 0) return;
        const QString line = QString::fromLatin1(m_pending.left(end)).trimmed();
        m_pending.remove(0, end + 1);
        if (line.isEmpty()) continue;
        m_commands << line;
        QByteArray answer("\r\nOK\r\n");
        for (auto it = m_answers.cbegin(); it != m_answers.cend(); ++it)
            if (line.startsWith(it.key(), Qt::CaseInsensitive)) answer = it.value();
        // Only an answer set under exactly "AT+CMGS=" suppresses the prompt; one set for a longer
        // prefix is overwritten by it.
        if (line.startsWith(QStringLiteral("AT+CMGS="), Qt::CaseInsensitive) && !m_answers.contains(QStringLiteral("AT+CMGS="))) {
            answer = QByteArray("\r\n> ");
            m_inMessage = true;
        }
        Write(answer);
    }
}
