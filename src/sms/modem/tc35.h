#pragma once
// The GSM modem ("短信机") on a serial port: set-up into PDU mode and one text message
// at a time as an SMS-SUBMIT with UCS2 text.  It knows nothing of recipients lists;
// the sender form hands it the port, the centre number, the text and each number.
//
// Every wait polls the port and yields to the event loop in slices of 5 ms, so the
// window stays responsive and a handler may call Break.  A call of Init, Send or
// Output while a wait runs is refused (false), and the running exchange goes on.
//
// The clock is injected (monotonic milliseconds and the time of day), so that tests
// run the time limits without waiting for them.
#include "platform/serialport.h"
#include <QObject>
#include <QString>
#include <QTime>
#include <functional>

struct Tc35Clock {
    std::function<qint64()> monotonicMs;
    std::function<QTime()> timeOfDay;
    static Tc35Clock System();
};

class TC35 : public QObject {
    Q_OBJECT
public:
    explicit TC35(QObject* parent = nullptr);
    ~TC35() override;

    QString Msg() const { return m_msg; }
    void SetMsg(const QString& v) { m_msg = v; }
    QString Key() const { return m_key; }
    void SetKey(const QString& v) { m_key = v; }
    QString Telphone() const { return m_telphone; }
    void SetTelphone(const QString& v) { m_telphone = v; }
    QTime LastHappenTime() const { return m_lastHappenTime; }
    QString Para1() const { return m_para1; }
    void SetPara1(const QString& v) { m_para1 = v; }
    QString Para2() const { return m_para2; }
    void SetPara2(const QString& v) { m_para2 = v; }
    QString Para3() const { return m_para3; }
    void SetPara3(const QString& v) { m_para3 = v; }
    QString ErrMsg() const { return m_errMsg; }
    bool IsInit() const { return m_isInit; }
    QString ServiceTelphone() const { return m_serviceTelphone; }
    // Checked with the centre's label; kept only when the check passes (ErrMsg tells
    // why otherwise).
    void SetServiceTelphone(const QString& v);

    // Takes the port, opens `CommPort` and puts the modem into PDU mode; errors of the
    // port are caught into ErrMsg ("初始化出错,错误信息为" + the port's text).
    bool Init(SerialPort* MSComm, const QString& CommPort, const QString& ServerCenter);
    // Sends Msg to Telphone; true when the modem confirmed this message with
    // "+CMGS: <mr>" and "OK" after its PDU.  After an exchange that ended without its
    // answer (a time-out, a Break) the modem is first brought back in step: it answers
    // an "AT" and then the line stays quiet for a while, so a late answer is read away
    // and never taken for this message's.  An error of the port (VbError) reaches the
    // caller.
    bool Send();
    void Break() { m_break = true; }
    // One command exchange.
    bool Output(const QString& Msg, bool isChangeStatusEvent, bool isCheckResult, qint32 nTimeout,
                const QString& okRetMsg, const QString& errRetMsg);
    // Closes the port (when held and open).
    void Destory();

    // True while a wait of an exchange runs.
    bool Waiting() const { return m_waiting; }
    void SetClock(Tc35Clock clock) { m_clock = std::move(clock); }

signals:
    void ChangeStatus(int Status);

private:
    QString m_msg, m_key, m_telphone, m_para1, m_para2, m_para3;
    QString m_errMsg = QStringLiteral("通讯串口未初始化");
    QString m_serviceTelphone;
    QString m_serviceType;
    QTime m_lastHappenTime;
    bool m_isInit = false;
    bool m_break = false;
    bool m_waiting = false;
    // An exchange ended without its answer: the modem may still give it at any moment.
    bool m_resync = false;
    // The modem numbers the messages it takes (the reference of "+CMGS: <mr>", one up
    // per message, modulo 256): the last reference read (-1 none yet), and how many
    // messages went to the modem since without their reference read.  A reference
    // among those next few is a late answer of one of them, never the current
    // message's.
    int m_lastReference = -1;
    int m_unreferenced = 0;
    // Notes the references in text read away or read while waiting; `from` where to
    // begin.  The position after the current message's own "+CMGS: <mr>" when there
    // is one (its reference then the last read), else -1.
    qsizetype noteReferences(const QString& text, qsizetype from, bool own);
    SerialPort* m_port = nullptr;
    Tc35Clock m_clock;
    void yieldOnce();
    void readAwayStale();
    // `okAfter`: the success text counts only after this text ("+CMGS:").
    bool exchange(const QString& Msg, bool events, bool check, qint32 nTimeout, const QString& ok, const QString& err,
                  const QString& okAfter = QString());
    bool resynchronise();
};
