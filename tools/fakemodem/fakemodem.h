#pragma once
// A simulated GSM modem on the master side of a pseudo-terminal, for tests and manual
// runs: it answers "AT" commands like a modem in PDU mode, records every byte it gets,
// and can be told to answer "ERROR", to keep an answer back, or to hang up.  It runs
// in the thread of its caller through a socket notifier, so a program that polls the
// other end and yields to the event loop talks to it without a second thread.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <memory>

// A pseudo-terminal pair from posix_openpt, grantpt, unlockpt and ptsname; the slave
// is put into raw mode and held open by the pair, so that the master reads no hang-up
// while the program under test opens and closes its end.
struct PtyPair {
    int master = -1;
    int slaveHeld = -1;
    QString slavePath;
    bool Open();
    void CloseMaster();
    void Close();
    ~PtyPair() { Close(); }
};

class FakeModem : public QObject {
    Q_OBJECT
public:
    explicit FakeModem(int masterFd, QObject* parent = nullptr);
    ~FakeModem() override;

    // Every byte received, in order.
    QByteArray Received() const { return m_received; }
    // Every byte written to the program, in order.
    QByteArray Written() const { return m_written; }
    // The command lines and messages received ("AT…" without CR; a message as its PDU
    // text with "^Z" for the end mark).
    QStringList Commands() const { return m_commands; }
    int MessagesReceived() const { return m_messages; }

    // The answer to a command that starts with `prefix` ("AT+CMGF=0"), in place of OK.
    void SetAnswer(const QString& prefix, const QByteArray& answer) { m_answers.insert(prefix, answer); }
    // Messages whose PDU contains the text are refused ("+CMS ERROR: 500").
    void FailWhenContains(const QString& text) { m_failTexts << text; }
    // The n-th message (from 1) gets no answer at all.
    void HoldBackMessage(int n) { m_holdBack = n; }
    // From the n-th message (from 1) on, the answers to messages wait, in order, until
    // ReleaseMessageAnswers: a network slow to confirm, while commands are answered at
    // once.  The release writes them all and answers later messages at once again.
    void DelayMessageAnswers(int n) { m_delayFrom = n; }
    void ReleaseMessageAnswers();
    // Writes bytes to the program at once (a "RING" before a command).
    void Write(const QByteArray& bytes);
    // Closes the master as soon as the next message has been read (a hang-up mid-wait).
    void HangUpOnMessage() { m_hangUp = true; }

signals:
    void MessageReceived(int n);

private:
    int m_fd;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QByteArray m_received;
    QByteArray m_written;
    int m_delayFrom = 0;
    QByteArray m_delayed;
    QByteArray m_pending;
    QStringList m_commands;
    QHash<QString, QByteArray> m_answers;
    QStringList m_failTexts;
    int m_holdBack = 0;
    int m_messages = 0;
    bool m_inMessage = false;
    bool m_hangUp = false;
    void onReadable();
    void handle();
};
