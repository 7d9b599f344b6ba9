// The modem class against a scripted port (answers by command, every byte recorded)
// with an injected clock, so that the time limits run without waiting; then against
// the simulated modem over a pseudo-terminal with the real port.
#include "fakemodem.h"
#include "platform/err.h"
#include "sms/modem/tc35.h"
#include "testsupport.h"
#include <QSignalSpy>
#include <deque>
#include <functional>

namespace {
// A port that answers each written command from a script.  The transmit buffer keeps
// what was written for `drainPolls` looks before it is gone.
class ScriptPort : public SerialPort {
public:
    QString device, settings;
    bool open = false;
    int opens = 0;
    QString in;
    QStringList written;
    std::function<QString(const QString&)> answer = [](const QString&) { return QStringLiteral("\r\nOK\r\n"); };
    int drainPolls = 0;
    int outLeft = 0;
    bool failOpen = false;
    bool failInput = false;
    // Runs on every pass of a wait, so a test can act at a pass it chooses.
    std::function<void()> onWait;

    QString CommPort() const override { return device; }
    void SetCommPort(const QString& d) override { device = d; }
    QString Settings() const override { return settings; }
    void SetSettings(const QString& s) override { settings = s; }
    bool PortOpen() const override { return open; }
    void SetPortOpen(bool o) override
    {
        if (o && failOpen) throw VbError(errnum::kInvalidUse, QStringLiteral("No such file or directory"));
        if (o && !open) ++opens;
        open = o;
    }
    int InBufferCount() const override { return int(in.size()); }
    void SetInBufferCount(int) override { in.clear(); }
    int OutBufferCount() const override { return outLeft > 0 ? 1 : 0; }
    void SetOutBufferCount(int) override {}
    void Output(const QString& t) override
    {
        if (!open) throw VbError(errnum::kInvalidUse, QStringLiteral("端口未打开"));
        written << t;
        outLeft = drainPolls;
        in += answer(t);
    }
    QString Input() override
    {
        if (failInput) throw VbError(errnum::kInvalidUse, QStringLiteral("Input/output error"));
        QString s = in;
        in.clear();
        return s;
    }
    void Wait(int) override
    {
        if (outLeft > 0) --outLeft;
        if (onWait) onWait();
    }
};

// A clock that moves 100 ms on every look; the time of day moves one second with it.
struct StepClock {
    qint64 ms = 0;
    Tc35Clock clock()
    {
        return {[this] { return ms += 100; }, [this] { return QTime(8, 0, 0).addMSecs(int(ms)); }};
    }
};

const QString kPdu = QStringLiteral("0891683108000000F011000D91683119325476F8000800044F60597D") + QChar(26);

// A modem's answers: the prompt to "AT+CMGS=", the reference and "OK" to a message,
// "OK" to any other command.
QString answerLikeModem(const QString& t)
{
    if (t.startsWith(QStringLiteral("AT+CMGS="))) return QStringLiteral("\r\n> ");
    if (t.endsWith(QChar(26))) return QStringLiteral("\r\n+CMGS: 1\r\n\r\nOK\r\n");
    return QStringLiteral("\r\nOK\r\n");
}

// The real port with a count of what the program wrote and read, so that a test clock
// can tell a line with text on its way from an idle one.  Clearing the receive buffer
// reads it instead, so nothing leaves uncounted.
class CountingPort : public QtSerialPort {
public:
    qsizetype wrote = 0, read = 0;
    void Output(const QString& t) override
    {
        QtSerialPort::Output(t);
        wrote += t.size();
    }
    QString Input() override
    {
        const QString s = QtSerialPort::Input();
        read += s.size();
        return s;
    }
    void SetInBufferCount(int) override { Input(); }
};
} // namespace

class TestTc35 : public QObject {
    Q_OBJECT
private slots:
    void created()
    {
        TC35 m;
        QVERIFY(!m.IsInit());
        QCOMPARE(m.ErrMsg(), QStringLiteral("通讯串口未初始化"));
        QVERIFY(m.ServiceTelphone().isEmpty());
        m.SetMsg(QStringLiteral("x"));
        QVERIFY(!m.Send());
        QCOMPARE(m.ErrMsg(), QStringLiteral("通讯串口未初始化或者初始化不成功"));
        m.SetServiceTelphone(QStringLiteral("123"));
        QVERIFY(m.ServiceTelphone().isEmpty());
        QCOMPARE(m.ErrMsg(), QStringLiteral("发送短信服务中心号码长度必须大于或等于7。"));
        m.SetServiceTelphone(QStringLiteral("13800000000"));
        QCOMPARE(m.ServiceTelphone(), QStringLiteral("8613800000000"));
    }

    void commandSequence()
    {
        ScriptPort port;
        port.answer = answerLikeModem;
        StepClock c;
        TC35 m;
        m.SetClock(c.clock());
        QVERIFY(m.Init(&port, QStringLiteral("ttyUSB0"), QStringLiteral("13800000000")));
        QVERIFY(m.IsInit());
        QCOMPARE(port.device, QStringLiteral("ttyUSB0"));
        QCOMPARE(port.settings, QStringLiteral("9600,n,8,1"));
        m.SetMsg(QStringLiteral("你好"));
        m.SetTelphone(QStringLiteral("13912345678"));
        QVERIFY(m.Send());
        QCOMPARE(m.ErrMsg(), QStringLiteral("发送成功！"));
        QCOMPARE(port.written, (QStringList{"ATE0\r", "AT+CMGF=0\r", "AT+CMGS=19\r", kPdu}));
        m.Destory();
        QVERIFY(!port.open);
        QVERIFY(m.IsInit());  // kept, as the object reference
        // A second Init opens the port again.
        QVERIFY(m.Init(&port, QStringLiteral("ttyUSB0"), QStringLiteral("13800000000")));
        QCOMPARE(port.opens, 2);
    }

    void answers_data()
    {
        QTest::addColumn<QString>("pduAnswer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("err");
        QTest::newRow("OK") << "\r\n+CMGS: 5\r\n\r\nOK\r\n" << true << "发送成功！";
        QTest::newRow("ERROR") << "\r\nERROR\r\n" << false << "没按要求返回成功代码";
        QTest::newRow("CMS ERROR") << "\r\n+CMS ERROR: 500\r\n" << false << "没按要求返回成功代码";
        QTest::newRow("OK and ERROR") << "\r\n+CMGS: 5\r\n\r\nERROR\r\nOK\r\n" << true << "发送成功！";
        QTest::newRow("no answer") << "" << false << "发送超时";
        // A bare "OK" is no confirmation of the message (an earlier command's, arriving
        // late), nor is an "OK" before the reference.
        QTest::newRow("OK without reference") << "\r\nOK\r\n" << false << "发送超时";
        QTest::newRow("OK before reference") << "\r\nOK\r\n\r\n+CMGS: 5\r\n" << false << "发送超时";
    }
    void answers()
    {
        QFETCH(QString, pduAnswer);
        QFETCH(bool, ok);
        QFETCH(QString, err);
        ScriptPort port;
        port.answer = [&](const QString& t) {
            if (t.startsWith(QStringLiteral("AT+CMGS="))) return QStringLiteral("\r\n> ");
            if (t.endsWith(QChar(26))) return pduAnswer;
            return QStringLiteral("\r\nOK\r\n");
        };
        StepClock c;
        TC35 m;
        m.SetClock(c.clock());
        QVERIFY(m.Init(&port, QStringLiteral("ttyS0"), QStringLiteral("13800000000")));
        m.SetMsg(QStringLiteral("你好"));
        m.SetTelphone(QStringLiteral("13912345678"));
        const qint64 before = c.ms;
        QCOMPARE(m.Send(), ok);
        QCOMPARE(m.ErrMsg(), err);
        if (!ok && err == QStringLiteral("发送超时")) {
            // 10 s of the injected clock, not of the real one.
            QVERIFY(c.ms - before > 10000);
            QVERIFY(c.ms - before < 10600);
        }
        QCOMPARE(m.LastHappenTime(), QTime(8, 0, 0).addMSecs(int(c.ms)));
        QVERIFY(port.open);  // a failed send leaves the port open
    }

    void initFailures()
    {
        StepClock c;
        {
            // ERROR to the PDU mode: not initialised, port left open.
            ScriptPort port;
            port.answer = [](const QString& t) {
                return t.startsWith(QStringLiteral("AT+CMGF")) ? QStringLiteral("\r\nERROR\r\n") : QStringLiteral("\r\nOK\r\n");
            };
            TC35 m;
            m.SetClock(c.clock());
            QVERIFY(!m.Init(&port, QStringLiteral("ttyS0"), QStringLiteral("13800000000")));
            QCOMPARE(m.ErrMsg(), QStringLiteral("没按要求返回成功代码"));
            QVERIFY(port.open);
        }
        {
            // No answer to ATE0: the 1000 ms limit, through the injected clock.
            ScriptPort port;
            port.answer = [](const QString&) { return QString(); };
            TC35 m;
            m.SetClock(c.clock());
            QVERIFY(!m.Init(&port, QStringLiteral("ttyS0"), QStringLiteral("13800000000")));
            QCOMPARE(m.ErrMsg(), QStringLiteral("发送超时"));
            QCOMPARE(port.written, QStringList{"ATE0\r"});
        }
        {
            // A bad centre number: the port is not touched.
            ScriptPort port;
            TC35 m;
            QVERIFY(!m.Init(&port, QStringLiteral("ttyS0"), QStringLiteral("0")));
            QCOMPARE(m.ErrMsg(), QStringLiteral("发送短信服务中心号码长度必须大于或等于7。"));
            QCOMPARE(port.opens, 0);
        }
        {
            // A port that cannot be opened: trapped into ErrMsg.
            ScriptPort port;
            port.failOpen = true;
            TC35 m;
            QVERIFY(!m.Init(&port, QStringLiteral("ttyUSB9"), QStringLiteral("13800000000")));
            QCOMPARE(m.ErrMsg(), QStringLiteral("初始化出错,错误信息为No such file or directory"));
        }
    }

    void staleInputReadAway()
    {
        ScriptPort port;
        port.open = true;
        port.in = QStringLiteral("\r\nRING\r\n\r\nERROR\r\n");
        StepClock c;
        TC35 m;
        m.SetClock(c.clock());
        // The stale "ERROR" is read away before ATE0, so it does not fail the set-up.
        QVERIFY(m.Init(&port, QStringLiteral("ttyS0"), QStringLiteral("13800000000")));
        QCOMPARE(port.opens, 1);  // already open: closed and opened again
        QCOMPARE(port.written, (QStringList{"ATE0\r", "AT+CMGF=0\r"}));
    }

    void sendRefusals()
    {
        ScriptPort port;
        StepClock c;
        TC35 m;
        m.SetClock(c.clock());
        QVERIFY(m.Init(&port, QStringLiteral("ttyS0"), QStringLiteral("13800000000")));
        port.written.clear();
        m.SetTelphone(QStringLiteral("13912345678"));
        m.SetMsg(QString(71, u'短'));
        QVERIFY(!m.Send());
        QCOMPARE(m.ErrMsg(), QStringLiteral("发送的短信内容不能超过70个字符。"));
        m.SetMsg(QStringLiteral("hi"));
        m.SetTelphone(QStringLiteral("1391234567"));
        QVERIFY(!m.Send());
        QCOMPARE(m.ErrMsg(), QStringLiteral("接收短信的手机/市话通(当前为手机)号码[1391234567]必须由11位数字组成."));
        QVERIFY(port.written.isEmpty());  // no byte written
        // A port error while sending reaches the caller.
        m.SetTelphone(QStringLiteral("13912345678"));
        port.failInput = true;
        QVERIFY_THROWS_EXCEPTION(VbError, m.Send());
        QVERIFY(!m.Waiting());
    }

    void statuses()
    {
        ScriptPort port;
        port.answer = answerLikeModem;
        StepClock c;
        TC35 m;
        m.SetClock(c.clock());
        QVERIFY(m.Init(&port, QStringLiteral("ttyS0"), QStringLiteral("13800000000")));
        QSignalSpy spy(&m, &TC35::ChangeStatus);
        port.drainPolls = 2;
        m.SetMsg(QStringLiteral("你好"));
        m.SetTelphone(QStringLiteral("13912345678"));
        QVERIFY(m.Send());
        QList<int> seen;
        for (const auto& a : spy) seen << a.at(0).toInt();
        QCOMPARE(seen, (QList<int>{1, 2, 2, 3}));  // only the message exchange raises them
        spy.clear();
        port.drainPolls = 0;
        port.answer = [](const QString& t) {
            return t.endsWith(QChar(26)) ? QStringLiteral("\r\nERROR\r\n") : QStringLiteral("\r\n> ");
        };
        QVERIFY(!m.Send());
        seen.clear();
        for (const auto& a : spy) seen << a.at(0).toInt();
        QCOMPARE(seen, (QList<int>{2, 2, 4}));
        spy.clear();
        port.answer = [](const QString& t) { return t.endsWith(QChar(26)) ? QString() : QStringLiteral("\r\n> "); };
        QVERIFY(!m.Send());
        seen.clear();
        for (const auto& a : spy) seen << a.at(0).toInt();
        QCOMPARE(seen, (QList<int>{2, 5}));
        // Without an answer check: 2 and 3 at once.
        spy.clear();
        QVERIFY(m.Output(QStringLiteral("AT\r"), true, false, 1000, QStringLiteral("OK"), QStringLiteral("ERROR")));
        seen.clear();
        for (const auto& a : spy) seen << a.at(0).toInt();
        QCOMPARE(seen, (QList<int>{2, 3}));
    }

    void breakAndNesting()
    {
        ScriptPort port;
        port.answer = [](const QString& t) {
            if (t.startsWith(QStringLiteral("AT+CMGS="))) return QStringLiteral("\r\n> ");
            if (t.endsWith(QChar(26))) return QString();  // the modem keeps its answer
            return QStringLiteral("\r\nOK\r\n");
        };
        // The clock moves 1 ms a pass, so the 10 s wait has 10,000 passes.  The nested
        // calls and the Break run at its fifth pass, chosen by the port itself: no timer
        // of the machine decides which comes first.
        qint64 ms = 0;
        TC35 m;
        m.SetClock({[&] { return ms += 1; }, [&] { return QTime(9, 0, 0).addMSecs(int(ms)); }});
        QVERIFY(m.Init(&port, QStringLiteral("ttyS0"), QStringLiteral("13800000000")));
        QTime last;
        QSignalSpy spy(&m, &TC35::ChangeStatus);
        bool nestedInit = true, nestedSend = true, nestedOutput = true;
        int writtenBefore = 0;
        int pduPasses = 0;
        bool fired = false;
        port.onWait = [&] {
            if (fired || port.written.isEmpty() || !port.written.last().endsWith(QChar(26))) return;
            if (++pduPasses < 5) return;
            fired = true;
            writtenBefore = int(port.written.size());
            last = m.LastHappenTime();  // of the prompt's exchange
            nestedInit = m.Init(&port, QStringLiteral("ttyS1"), QStringLiteral("13800000000"));
            nestedSend = m.Send();
            nestedOutput = m.Output(QStringLiteral("AT\r"), false, false, 10, QString(), QString());
            m.Break();
        };
        m.SetMsg(QStringLiteral("你好"));
        m.SetTelphone(QStringLiteral("13912345678"));
        QVERIFY(!m.Send());
        QCOMPARE(m.ErrMsg(), QStringLiteral("用户中断"));
        QCOMPARE(m.LastHappenTime(), last);
        QVERIFY(!nestedInit && !nestedSend && !nestedOutput);
        QCOMPARE(int(port.written.size()), writtenBefore);  // the nested calls wrote nothing
        QCOMPARE(port.device, QStringLiteral("ttyS0"));
        QCOMPARE(spy.last().at(0).toInt(), 6);
        QVERIFY(fired);
        port.onWait = nullptr;
        // A Break while nothing waits does not stop the next Send.
        m.Break();
        port.answer = answerLikeModem;
        QVERIFY(m.Send());
    }

    // The real port on the slave of a pseudo-terminal, the simulated modem on its master.
    void pseudoTerminal()
    {
        PtyPair pty;
        QVERIFY(pty.Open());
        FakeModem modem(pty.master);
        modem.Write("\r\nRING\r\n");  // stale, before the first command
        QtSerialPort port;
        TC35 m;
        QVERIFY2(m.Init(&port, pty.slavePath, QStringLiteral("13800000000")), qPrintable(m.ErrMsg()));
        m.SetMsg(QStringLiteral("你好"));
        m.SetTelphone(QStringLiteral("13912345678"));
        QVERIFY2(m.Send(), qPrintable(m.ErrMsg()));
        QCOMPARE(modem.Received(), QByteArray("ATE0\rAT+CMGF=0\rAT+CMGS=19\r") + kPdu.toLatin1());
        m.Destory();
        QVERIFY(!port.PortOpen());
        QVERIFY(m.Init(&port, pty.slavePath, QStringLiteral("13800000000")));
        QVERIFY(port.PortOpen());
        QCOMPARE(modem.Commands().mid(4), (QStringList{"ATE0", "AT+CMGF=0"}));
        m.Destory();
    }

    // A message whose confirmation comes after its 10 s limit, over the pseudo-terminal:
    // the late "+CMGS: 2" and "OK" must not confirm the next message, whether they come
    // in the quiet wait that brings the modem back in step (11 s after message 2) or
    // while message 3 waits for its own answer (13.5 s), which the modem then refuses
    // or confirms under its own reference.  The clock moves only while the line is
    // idle (all the program wrote has reached the modem, all the modem wrote has been
    // read), so a wait runs out only for an answer that is not on its way, however
    // busy the machine.
    void lateAnswerAfterTimeOut_data()
    {
        QTest::addColumn<qint64>("late");
        QTest::addColumn<bool>("refused");
        QTest::newRow("in the quiet wait, refused") << qint64(11000) << true;
        QTest::newRow("while the next waits, refused") << qint64(13500) << true;
        QTest::newRow("while the next waits, its own answer after") << qint64(13500) << false;
    }
    void lateAnswerAfterTimeOut()
    {
        QFETCH(qint64, late);
        QFETCH(bool, refused);
        PtyPair pty;
        QVERIFY(pty.Open());
        FakeModem modem(pty.master);
        CountingPort port;
        qint64 ms = 0, releaseAt = -1;
        TC35 m;
        m.SetClock({[&] {
                        const bool idle = modem.Received().size() == port.wrote && modem.Written().size() == port.read;
                        if (idle) ms += 100;
                        if (releaseAt >= 0 && ms >= releaseAt) {
                            releaseAt = -1;
                            modem.ReleaseMessageAnswers();  // message 2's answer, 11 s after it was sent
                        }
                        return ms;
                    },
                    [&] { return QTime(9, 0, 0).addMSecs(int(ms)); }});
        QVERIFY2(m.Init(&port, pty.slavePath, QStringLiteral("13800000000")), qPrintable(m.ErrMsg()));
        modem.DelayMessageAnswers(2);
        if (refused) modem.FailWhenContains(QStringLiteral("683139333333F3"));  // 13933333333
        connect(&modem, &FakeModem::MessageReceived, this, [&](int n) {
            if (n == 2) releaseAt = ms + late;
        });
        auto send = [&](const char* number) {
            m.SetMsg(QStringLiteral("你好"));
            m.SetTelphone(QLatin1String(number));
            return m.Send();
        };
        QVERIFY2(send("13911111111"), qPrintable(m.ErrMsg()));
        QVERIFY(!send("13922222222"));
        QCOMPARE(m.ErrMsg(), QStringLiteral("发送超时"));
        const int before = int(modem.Commands().size());
        // Refused by the modem, so reported failed, whatever came late meanwhile; or
        // confirmed by its own "+CMGS: 3" after message 2's late one.
        QCOMPARE(send("13933333333"), !refused);
        QCOMPARE(m.ErrMsg(), refused ? QStringLiteral("没按要求返回成功代码") : QStringLiteral("发送成功！"));
        if (!refused) QVERIFY(modem.Written().endsWith("+CMGS: 3\r\n\r\nOK\r\n"));
        QCOMPARE(modem.Commands().at(before), QStringLiteral("AT"));  // in step again first
        QCOMPARE(modem.MessagesReceived(), 3);
        // The line stays in step: the next message is confirmed by its own answer.
        QVERIFY2(send("13944444444"), qPrintable(m.ErrMsg()));
        QCOMPARE(modem.MessagesReceived(), 4);
        QVERIFY(modem.Written().endsWith("+CMGS: 4\r\n\r\nOK\r\n"));
        m.Destory();
    }

    void pseudoTerminalHangUp()
    {
        PtyPair pty;
        QVERIFY(pty.Open());
        FakeModem modem(pty.master);
        QtSerialPort port;
        TC35 m;
        // A clock that never moves: the 10 s limit cannot end the wait, so only the
        // hang-up can (a time-out would return false, not raise).
        m.SetClock({[] { return qint64(0); }, [] { return QTime(9, 0, 0); }});
        QVERIFY(m.Init(&port, pty.slavePath, QStringLiteral("13800000000")));
        connect(&modem, &FakeModem::MessageReceived, this, [&] { pty.CloseMaster(); });
        modem.HoldBackMessage(1);
        m.SetMsg(QStringLiteral("你好"));
        m.SetTelphone(QStringLiteral("13912345678"));
        bool raised = false;
        try {
            m.Send();
        } catch (const VbError& e) {
            raised = true;
            // The system's words, not the driver's ("No such file or directory").
            QCOMPARE(e.Description(), QStringLiteral("调制解调器的连接已断开"));
        }
        QVERIFY(raised);  // the hang-up ends the wait
        m.Destory();
        QVERIFY(!port.PortOpen());
    }

    void wrongPort()
    {
        QtSerialPort port;
        TC35 m;
        QVERIFY(!m.Init(&port, QStringLiteral("ttyNoSuchPort7"), QStringLiteral("13800000000")));
        // The port's failure in the program's words, whatever Qt's translations hold.
        QCOMPARE(m.ErrMsg(), QStringLiteral("初始化出错,错误信息为找不到通讯端口“/dev/ttyNoSuchPort7”（没有这个设备）。"
                                            "请检查端口设置是否正确，以及调制解调器是否已经连接并打开电源。"));
    }
};

TVRN_TEST_MAIN(TestTc35)
#include "tst_tc35.moc"
