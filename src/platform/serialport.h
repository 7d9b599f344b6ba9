#pragma once
// The serial port as the modem code drives it: the members of the old serial control
// (port name, line settings, open flag, the two buffer counts, output and input text),
// polled rather than signalled.  `QtSerialPort` is the real port; tests put a scripted
// port of their own in its place.
//
// The port raises VbError where the old control raised a run-time error: opening a
// port that does not exist or is taken, writing to a closed port, or a port that has
// failed under its reader (a USB modem pulled out, the far end of a pseudo-terminal
// closed).
#include <QSerialPort>
#include <QString>

class SerialPort {
public:
    virtual ~SerialPort() = default;

    // The device: a name under /dev ("ttyUSB0") or a full path.
    virtual QString CommPort() const = 0;
    virtual void SetCommPort(const QString& device) = 0;
    // "baud,parity,data bits,stop bits", e.g. "9600,n,8,1"; a text that does not read
    // so raises VbError.
    virtual QString Settings() const = 0;
    virtual void SetSettings(const QString& settings) = 0;
    virtual bool PortOpen() const = 0;
    virtual void SetPortOpen(bool open) = 0;
    // Characters waiting to be read; setting 0 throws them away.
    virtual int InBufferCount() const = 0;
    virtual void SetInBufferCount(int count) = 0;
    // Characters written but not yet gone out; setting 0 throws them away.
    virtual int OutBufferCount() const = 0;
    virtual void SetOutBufferCount(int count) = 0;
    // Writes the text (each character as one byte, Latin-1).
    virtual void Output(const QString& text) = 0;
    // Everything received so far (Latin-1), which empties the receive buffer.
    virtual QString Input() = 0;
    // Lets the port move bytes for at most `ms` milliseconds: returns as soon as
    // something arrived or left.
    virtual void Wait(int ms) = 0;
};

// The settings text read: false when it does not have the four parts or a part is
// not one the port knows.
struct SerialLineSettings {
    qint32 baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};
bool ParseSerialSettings(const QString& text, SerialLineSettings& out);
// The device path of a port name: a name without "/" is taken under /dev.
QString SerialDevicePath(const QString& device);

// The port over QSerialPort.  No flow control is set, and DTR and RTS are left as the
// device has them, so that a pseudo-terminal (which has neither) opens like a modem.
class QtSerialPort : public SerialPort {
public:
    QtSerialPort();
    ~QtSerialPort() override;

    QString CommPort() const override { return m_device; }
    void SetCommPort(const QString& device) override;
    QString Settings() const override { return m_settings; }
    void SetSettings(const QString& settings) override;
    bool PortOpen() const override;
    void SetPortOpen(bool open) override;
    int InBufferCount() const override;
    void SetInBufferCount(int count) override;
    int OutBufferCount() const override;
    void SetOutBufferCount(int count) override;
    void Output(const QString& text) override;
    QString Input() override;
    void Wait(int ms) override;

private:
    QSerialPort m_port;
    QString m_device;
    QString m_settings = QStringLiteral("9600,n,8,1");
    void applySettings();
    void requireOpen(const char* what) const;
};
