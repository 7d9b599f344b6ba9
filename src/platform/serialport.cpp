#include "serialport.h"
#include "err.h"
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
VbError portError(const QString& text) { return VbError(errnum::kInvalidUse, text); }

// A port's failure in the program's words, from QSerialPort's error code: Qt's own
// text is English unless its serial-port translation is installed and loaded, and
// names no remedy.  A port refused is told apart by the system's answer to whether
// this user may use the device at all (errno of faccessat(2), as this process is): no right, or another
// program holds it (Qt reports a taken port's lock and an exclusive open alike).
QString notFound(const QString& device)
{
    return QStringLiteral("找不到通讯端口“%1”（没有这个设备）。请检查端口设置是否正确，以及调制解调器是否已经连接并打开电源。").arg(device);
}

QString portFailureText(const QSerialPort& port, const QString& device)
{
    switch (port.error()) {
    case QSerialPort::NoError:
        break;
    case QSerialPort::DeviceNotFoundError:
        return notFound(device);
    case QSerialPort::PermissionError:
        // Qt takes the port's lock before it opens the device: another program opening
        // the same name at that instant refuses us the lock even when no such device
        // exists, and then the missing device is the truth to tell.
        if (::faccessat(AT_FDCWD, QFile::encodeName(device).constData(), R_OK | W_OK, AT_EACCESS) != 0) {
            if (errno == ENOENT || errno == ENOTDIR) return notFound(device);
            if (errno == EACCES)
                return QStringLiteral("本用户没有使用通讯端口“%1”的权限。请让系统管理员把本用户加入可以使用该端口的用户组（通常是 dialout），"
                                  "重新登录后再试。")
                    .arg(device);
        }
        return QStringLiteral("通讯端口“%1”正被另一个程序使用，不能打开。请关闭正在使用该端口的程序（例如另一个短信或拨号程序），然后重试。")
            .arg(device);
    case QSerialPort::OpenError:
        return QStringLiteral("通讯端口“%1”已经打开，不能再次打开。").arg(device);
    case QSerialPort::NotOpenError:
        return QStringLiteral("通讯端口“%1”没有打开。").arg(device);
    case QSerialPort::UnsupportedOperationError:
        return QStringLiteral("通讯端口“%1”不支持设置的端口参数（波特率、校验位、数据位或停止位）。请检查端口参数设置。").arg(device);
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        // Under its reader or writer: the modem is gone (pulled out, switched off, the
        // far end of a pseudo-terminal closed).
        return QStringLiteral("调制解调器的连接已断开");
    case QSerialPort::TimeoutError:
        return QStringLiteral("通讯端口“%1”的操作超时。请检查调制解调器是否已经连接并打开电源。").arg(device);
    default:
        break;
    }
    return QStringLiteral("通讯端口“%1”出现未知的错误（错误代码 %2）。请检查调制解调器和端口设置。").arg(device).arg(int(port.error()));
}
VbError portError(const QSerialPort& port, const QString& device)
{
    return portError(portFailureText(port, SerialDevicePath(device)));
}
} // namespace

bool ParseSerialSettings(const QString& text, SerialLineSettings& out)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4) return false;
    bool ok = false;
    const qint32 baud = parts[0].trimmed().toInt(&ok);
    if (!ok || baud <= 0) return false;
    SerialLineSettings s;
    s.baud = baud;
    const QString parity = parts[1].trimmed().toLower();
    if (parity == u"n") s.parity = QSerialPort::NoParity;
    else if (parity == u"e") s.parity = QSerialPort::EvenParity;
    else if (parity == u"o") s.parity = QSerialPort::OddParity;
    else if (parity == u"m") s.parity = QSerialPort::MarkParity;
    else if (parity == u"s") s.parity = QSerialPort::SpaceParity;
    else return false;
    const int bits = parts[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8) return false;
    s.dataBits = QSerialPort::DataBits(bits);
    const QString stop = parts[3].trimmed();
    if (stop == u"1") s.stopBits = QSerialPort::OneStop;
    else if (stop == u"1.5") s.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == u"2") s.stopBits = QSerialPort::TwoStop;
    else return false;
    out = s;
    return true;
}

QString SerialDevicePath(const QString& device)
{
    return device.contains(u'/') ? device : QStringLiteral("/dev/") + device;
}

QtSerialPort::QtSerialPort() = default;

QtSerialPort::~QtSerialPort()
{
    if (m_port.isOpen()) m_port.close();
}

void QtSerialPort::SetCommPort(const QString& device)
{
    if (m_port.isOpen()) throw portError(QStringLiteral("端口已打开，不能更换端口"));
    m_device = device.trimmed();
}

void QtSerialPort::SetSettings(const QString& settings)
{
    SerialLineSettings s;
    if (!ParseSerialSettings(settings, s)) throw portError(QStringLiteral("无效的端口参数：") + settings);
    m_settings = settings;
    if (m_port.isOpen()) applySettings();
}

void QtSerialPort::applySettings()
{
    SerialLineSettings s;
    ParseSerialSettings(m_settings, s);
    const bool ok = m_port.setBaudRate(s.baud) && m_port.setParity(s.parity) && m_port.setDataBits(s.dataBits) &&
                    m_port.setStopBits(s.stopBits) && m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) throw portError(m_port, m_device);
}

bool QtSerialPort::PortOpen() const { return m_port.isOpen(); }

void QtSerialPort::SetPortOpen(bool open)
{
    if (open == m_port.isOpen()) return;
    if (!open) {
        m_port.close();
        return;
    }
    if (m_device.isEmpty()) throw portError(QStringLiteral("没有指定通讯端口"));
    m_port.setPortName(SerialDevicePath(m_device));
    m_port.clearError();
    if (!m_port.open(QIODevice::ReadWrite)) throw portError(m_port, m_device);
    try {
        applySettings();
    } catch (...) {
        m_port.close();
        throw;
    }
}

void QtSerialPort::requireOpen(const char* what) const
{
    if (!m_port.isOpen()) throw portError(QStringLiteral("端口未打开，不能") + QString::fromUtf8(what));
    // A wait that ran out is no fault; any other error means the line is gone (a
    // modem pulled out, the far end of a pseudo-terminal closed).
    const auto e = m_port.error();
    if (e != QSerialPort::NoError && e != QSerialPort::TimeoutError) throw portError(m_port, m_device);
}

int QtSerialPort::InBufferCount() const
{
    requireOpen("读取");
    return int(m_port.bytesAvailable());
}

void QtSerialPort::SetInBufferCount(int count)
{
    requireOpen("读取");
    if (count == 0) {
        m_port.clear(QSerialPort::Input);
        m_port.readAll();
    }
}

int QtSerialPort::OutBufferCount() const
{
    requireOpen("发送");
    return int(m_port.bytesToWrite());
}

void QtSerialPort::SetOutBufferCount(int count)
{
    requireOpen("发送");
    if (count == 0) m_port.clear(QSerialPort::Output);
}

void QtSerialPort::Output(const QString& text)
{
    requireOpen("发送");
    const QByteArray bytes = text.toLatin1();
    if (m_port.write(bytes) != bytes.size()) throw portError(m_port, m_device);
}

QString QtSerialPort::Input()
{
    requireOpen("读取");
    return QString::fromLatin1(m_port.readAll());
}

void QtSerialPort::Wait(int ms)
{
    if (!m_port.isOpen()) return;
    if (m_port.bytesToWrite() > 0) m_port.waitForBytesWritten(ms);
    else m_port.waitForReadyRead(ms);
}
