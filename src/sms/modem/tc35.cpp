#include "tc35.h"
#include "pdu.h"
#include "platform/err.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

namespace {
const QString kCentreLabel = QStringLiteral("发送短信服务中心");
const QString kRecipientLabel = QStringLiteral("接收短信的手机/市话通");
constexpr int kSliceMs = 5;
// Bringing the modem back in step: how long its "OK" to "AT" may take (it answers only
// once it has finished what it was doing), how long the line must then stay quiet, and
// the bound of the whole wait.
constexpr qint64 kResyncAnswerMs = 10000;
constexpr qint64 kResyncQuietMs = 2000;
constexpr qint64 kResyncLimitMs = 20000;

// Marks the object as waiting for the life of one exchange.
struct WaitScope {
    bool& flag;
    explicit WaitScope(bool& f) : flag(f) { flag = true; }
    ~WaitScope() { flag = false; }
};
} // namespace

Tc35Clock Tc35Clock::System()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return {[timer] { return timer->elapsed(); }, [] { return QTime::currentTime(); }};
}

TC35::TC35(QObject* parent) : QObject(parent), m_clock(Tc35Clock::System()) { Destory(); }

TC35::~TC35() { Destory(); }

void TC35::SetServiceTelphone(const QString& v)
{
    PhoneAddress a;
    const QString n = CheckTelphone(v, kCentreLabel, m_errMsg, &a);
    if (n.isEmpty()) return;
    m_serviceTelphone = n;
    m_serviceType = a.type;
}

bool TC35::Init(SerialPort* MSComm, const QString& CommPort, const QString& ServerCenter)
{
    if (m_waiting) return false;
    try {
        m_isInit = false;
        PhoneAddress a;
        m_serviceTelphone = CheckTelphone(ServerCenter, kCentreLabel, m_errMsg, &a);
        m_serviceType = a.type;
        if (m_serviceTelphone.isEmpty()) return false;
        m_break = false;
        m_resync = false;  // the port is opened afresh
        m_unreferenced = 0;
        m_port = MSComm;
        if (!m_port) throw VbError(errnum::kInvalidUse, QStringLiteral("没有通讯端口"));
        if (m_port->PortOpen()) m_port->SetPortOpen(false);
        m_port->SetCommPort(CommPort);
        if (!m_port->PortOpen()) m_port->SetPortOpen(true);
        m_port->SetSettings(QStringLiteral("9600,n,8,1"));
        if (exchange(QStringLiteral("ATE0\r"), false, true, 1000, QStringLiteral("OK"), QStringLiteral("ERROR")))
            m_isInit = exchange(QStringLiteral("AT+CMGF=0\r"), false, true, 1000, QStringLiteral("OK"),
                                QStringLiteral("ERROR"));
        return m_isInit;
    } catch (const VbError& e) {
        m_errMsg = QStringLiteral("初始化出错,错误信息为") + e.Description();
        return false;
    } catch (const std::exception& e) {
        m_errMsg = QStringLiteral("初始化出错,错误信息为") + QString::fromUtf8(e.what());
        return false;
    }
}

bool TC35::Send()
{
    if (m_waiting) return false;
    if (!m_isInit) {
        m_errMsg = QStringLiteral("通讯串口未初始化或者初始化不成功");
        return false;
    }
    m_break = false;
    if (m_msg.size() > pdu::kMaxChars) {
        m_errMsg = QStringLiteral("发送的短信内容不能超过70个字符。");
        return false;
    }
    PhoneAddress to;
    if (CheckTelphone(m_telphone, kRecipientLabel, m_errMsg, &to).isEmpty()) return false;
    SubmitPdu p;
    BuildSubmitPdu({m_serviceTelphone, m_serviceType.isEmpty() ? pdu::kInternational : m_serviceType}, to, m_msg, p);
    if (m_resync && !resynchronise()) return false;
    if (!exchange(QStringLiteral("AT+CMGS=") + QString::number(p.tpduOctets) + u'\r', false, true, 1000,
                  QStringLiteral("> "), QStringLiteral("ERROR")))
        return false;
    // The modem confirms a message with its reference and then "OK": a bare "OK" (an
    // earlier command's, arriving late) confirms nothing, nor does the reference of an
    // earlier message that went unanswered (see noteReferences).
    const bool sent = exchange(p.Text() + QChar(26), true, true, 10000, QStringLiteral("OK"), QStringLiteral("ERROR"),
                               QStringLiteral("+CMGS:"));
    // A message the wait gave up on may still be taken by the modem, under the next
    // reference.
    if (!sent && m_resync) ++m_unreferenced;
    return sent;
}

qsizetype TC35::noteReferences(const QString& text, qsizetype from, bool own)
{
    static const QRegularExpression reference(QStringLiteral("\\+CMGS:\\s*(\\d+)"));
    for (auto it = reference.globalMatch(text, from); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int r = m.captured(1).toInt() % 256;
        // How far after the last reference read: 1 to m_unreferenced is one of the
        // messages that went unanswered, answering late.
        const int ahead = m_lastReference < 0 ? 0 : (r - m_lastReference + 256) % 256;
        const bool late = ahead >= 1 && ahead <= m_unreferenced;
        m_lastReference = r;
        if (late) {
            m_unreferenced -= ahead;
            continue;
        }
        m_unreferenced = 0;
        if (own) return m.capturedEnd();
    }
    return -1;
}

bool TC35::Output(const QString& Msg, bool isChangeStatusEvent, bool isCheckResult, qint32 nTimeout,
                  const QString& okRetMsg, const QString& errRetMsg)
{
    if (m_waiting) return false;
    return exchange(Msg, isChangeStatusEvent, isCheckResult, nTimeout, okRetMsg, errRetMsg);
}

void TC35::yieldOnce()
{
    QCoreApplication::processEvents();
    if (m_port) m_port->Wait(kSliceMs);
}

void TC35::readAwayStale()
{
    // Stale text (a "RING", a late answer) is read away so it never counts as the answer.
    while (m_port->InBufferCount() > 0) {
        QCoreApplication::processEvents();
        noteReferences(m_port->Input(), 0, false);
    }
    m_port->SetInBufferCount(0);
    m_port->SetOutBufferCount(0);
}

bool TC35::resynchronise()
{
    if (!m_port) throw VbError(errnum::kInvalidUse, QStringLiteral("通讯串口未初始化"));
    WaitScope scope(m_waiting);
    readAwayStale();
    // A modem answers in order, so its "OK" to this "AT" comes after whatever it still
    // owed the earlier message; an answer that comes later still lands in the quiet wait.
    m_port->Output(QStringLiteral("AT\r"));
    QString answer;
    const qint64 start = m_clock.monotonicMs();
    qint64 lastText = start;
    bool answered = false;
    for (;;) {
        yieldOnce();
        if (m_break) {
            m_errMsg = QStringLiteral("用户中断");
            return false;
        }
        const QString got = m_port->Input();
        const qint64 now = m_clock.monotonicMs();
        if (!got.isEmpty()) {
            // A late answer in the quiet wait is stale; its reference is noted.
            noteReferences(got, 0, false);
            answer += got;
            lastText = now;
        }
        answered = answered || answer.contains(QStringLiteral("OK"));
        if (answered && now - lastText >= kResyncQuietMs) {
            m_resync = false;
            return true;
        }
        if ((!answered && now - start > kResyncAnswerMs) || now - start > kResyncLimitMs) {
            m_lastHappenTime = m_clock.timeOfDay();
            m_errMsg = QStringLiteral("发送超时");
            return false;
        }
    }
}

bool TC35::exchange(const QString& Msg, bool events, bool check, qint32 nTimeout, const QString& ok,
                    const QString& err, const QString& okAfter)
{
    if (!m_port) throw VbError(errnum::kInvalidUse, QStringLiteral("通讯串口未初始化"));
    WaitScope scope(m_waiting);
    auto status = [&](int s) {
        if (events) emit ChangeStatus(s);
    };
    // An exchange that ends without its answer leaves the answer on its way.
    auto unanswered = [&](const QString& why, int s) {
        m_errMsg = why;
        m_resync = true;
        status(s);
        return false;
    };
    readAwayStale();
    m_port->Output(Msg);
    // A transmit buffer that never empties would hold the window for good: it is
    // bounded by the same time limit as the answer.
    bool first = true;
    const qint64 writeStart = m_clock.monotonicMs();
    while (m_port->OutBufferCount() > 0) {
        if (first) status(1);
        first = false;
        yieldOnce();
        if (m_break) return unanswered(QStringLiteral("用户中断"), 6);
        if (m_clock.monotonicMs() - writeStart > nTimeout) {
            m_lastHappenTime = m_clock.timeOfDay();
            return unanswered(QStringLiteral("发送超时"), 5);
        }
    }
    status(2);
    if (!check) {
        m_lastHappenTime = m_clock.timeOfDay();
        m_errMsg = QStringLiteral("发送成功！");
        status(3);
        return true;
    }
    QString answer;
    const qint64 tick = m_clock.monotonicMs();
    bool answered = false;
    // A message's answer: where its own reference ends (-1 not read yet), and where
    // the references not yet looked at begin.
    qsizetype ownEnd = -1, looked = 0;
    for (;;) {
        yieldOnce();
        if (m_break) return unanswered(QStringLiteral("用户中断"), 6);
        answer += m_port->Input();
        if (!answered && !answer.isEmpty()) {
            answered = true;
            status(2);
        }
        qsizetype after = 0;
        if (!okAfter.isEmpty()) {
            // Only a whole reference is looked at: one still arriving is left for the
            // next pass.
            const qsizetype complete = answer.lastIndexOf(u'\n') + 1;
            if (ownEnd < 0 && complete > looked) {
                ownEnd = noteReferences(answer.left(complete), looked, true);
                looked = complete;
            }
            after = ownEnd;
        }
        if (after >= 0 && answer.indexOf(ok, after) >= 0) {
            m_errMsg = QStringLiteral("发送成功！");
            status(3);
            m_lastHappenTime = m_clock.timeOfDay();
            return true;
        }
        if (answer.contains(err)) {
            m_errMsg = QStringLiteral("没按要求返回成功代码");
            m_lastHappenTime = m_clock.timeOfDay();
            status(4);
            return false;
        }
        // A monotonic 64-bit count does not wrap, so the difference stays right.
        if (m_clock.monotonicMs() - tick > nTimeout) {
            m_lastHappenTime = m_clock.timeOfDay();
            return unanswered(QStringLiteral("发送超时"), 5);
        }
    }
}

void TC35::Destory()
{
    if (m_port && m_port->PortOpen()) m_port->SetPortOpen(false);
}
