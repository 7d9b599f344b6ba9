#include "errlog.h"
#include "globals.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

QString GetAppPath()
{
    // Its own failure is reported through ErrHandle, which asks for the folder again
    // while it is still unknown: that second ask gives up at once instead of recursing.
    static bool busy = false;
    if (busy) return QString();
    struct Busy {
        Busy() { busy = true; }
        ~Busy() { busy = false; }
    } guard;
    try {
        QString path = qEnvironmentVariable("TVRN_HOME");
        if (path.isEmpty()) {
            QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
            QFileInfo fi(exeDir);
            // An installed program (its folder holds the installation's marker) never
            // keeps data beside itself, even where the folder is writable (root):
            // the package manager owns that folder and would remove the data with it.
            const bool installed = QFileInfo::exists(exeDir + QStringLiteral("/") + QLatin1String(kInstalledMarker));
            if (!installed && fi.isDir() && fi.isWritable()) path = exeDir;
            else path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        }
        if (path.isEmpty()) throw VbError(errnum::kPathNotFound, QStringLiteral("找不到程序文件夹"));
        if (!path.endsWith(u'/')) path += u'/';
        return path;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(QStringLiteral("mdlFunction"), QStringLiteral("GetAppPath"), QString(), QString());
        return QString();
    }
}

QString ErrMessageText(long number, const QString& description, const QString& strModuleName,
                       const QString& strProcName, const QString& strParaNameList, const QString& strParaValueList)
{
    return QStringLiteral("程序执行异常，具体信息：") + QStringLiteral("错误号为“") + QString::number(number) +
           QStringLiteral("”，错误信息为“") + description + QStringLiteral("”，") + QStringLiteral("该异常发生在模块“") +
           strModuleName + QStringLiteral("”的") + QStringLiteral("“") + strProcName + QStringLiteral("(") +
           strParaNameList + QStringLiteral(")”函数中，") + QStringLiteral("传入该函数的参数为“") + strParaValueList +
           QStringLiteral("”。该异常信息已经记录到文件“") + pstrAppPath +
           QStringLiteral("Log_New.txt”中,把该文件发给我们，将有助于我们分析异常的根本原因，并尽快为您排除错误。");
}

namespace {
// Whether a failure means that the network main database went away (the server
// stopped, the network broke, the connection was ended): the driver's words for it,
// and the connection found closed afterwards.
bool isLostConnection(const QString& description)
{
    if (plngArchitecture != 1) return false;
    if (description.contains(QStringLiteral("连接未打开"))) return true;
    const QString t = description.toLower();
    for (const char* w : {"server closed the connection unexpectedly", "no connection to the server", "terminating connection",
                          "could not receive data from server", "could not send data to server", "connection to server was lost",
                          "lost synchronization with server", "connection not open", "ssl syscall error"})
        if (t.contains(QLatin1String(w))) return true;
    return false;
}
} // namespace

namespace {
PlansChangedRetry* g_retry = nullptr;  // the innermost save that runs again
} // namespace

PlansChangedRetry::PlansChangedRetry() : m_outer(g_retry) { g_retry = this; }
PlansChangedRetry::~PlansChangedRetry() { g_retry = m_outer; }

bool PlansChangedRetry::Happened()
{
    if (!m_met || m_spent) return false;
    m_spent = true;
    return true;
}

void ErrHandle(const QString& strModuleName, const QString& strProcName, const QString& strParaNameList,
               const QString& strParaValueList)
{
    const long number = Err().Number;
    const QString description = Err().Description;
    if (pstrAppPath.isEmpty()) pstrAppPath = GetAppPath();
    QString msg = ErrMessageText(number, description, strModuleName, strProcName, strParaNameList, strParaValueList);
    WriteLog(QStringLiteral("mdlFunction"), QStringLiteral("ErrHandle"), msg);
    // The first run of a save that begins again: logged, not shown.
    if (number == errnum::kPlansChanged && g_retry && !g_retry->m_spent && !g_retry->m_met) {
        g_retry->m_met = true;
        Err().Clear();
        return;
    }
    // A refusal in the program's own words is shown as it is; a lost server is told in
    // the words of a failed connection.  The driver's own text stays in the log.
    if (number == errnum::kRefusal || number == errnum::kPlansChanged) msg = description;
    else if (isLostConnection(description))
        msg = QStringLiteral("没能找到服务器“") + pstrServer + QStringLiteral("”，请检查服务器名称设置是否正确。");
    MsgBox(msg, vb::vbCritical | vb::vbOKOnly, QStringLiteral("提示信息"));
    Err().Clear();
}

bool WriteLog(const QString& strModuleName, const QString& strProcName, const QString& strLogText)
{
    // A log that cannot be written must never end the program or hide the report.
    try {
        if (!pobjFileSystem) pobjFileSystem = new FileSystemObject();
        if (pstrAppPath.isEmpty()) pstrAppPath = GetAppPath();
        if (pstrAppPath.isEmpty()) return false;  // no folder: never a log in the working folder
        const QString line = QStringLiteral("时间：") + conv::DateTimeText(QDateTime::currentDateTime()) +
                             QStringLiteral(";模块：") + strModuleName + QStringLiteral(";过程：") + strProcName +
                             QStringLiteral("( );日志：") + QString(strLogText).replace(QRegularExpression(QStringLiteral("\\s*[\\r\\n]+\\s*")), QStringLiteral(" ")) +
                             QStringLiteral(";");  // one line per report: the roll-over counts lines
        const QString oldPath = pstrAppPath + QStringLiteral("Log_Old.txt");
        const QString newPath = pstrAppPath + QStringLiteral("Log_New.txt");
        // The logs hold statements with business data: readable by this user only,
        // those of earlier versions too.
        constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        auto emptyLog = [&](const QString& path) { ReplaceFileAtomically(path, [](const QString&) {}, ownerOnly); };
        if (!pobjFileSystem->FileExists(oldPath)) emptyLog(oldPath);
        if (!pobjFileSystem->FileExists(newPath)) emptyLog(newPath);
        QFile::setPermissions(oldPath, ownerOnly);
        QFile::setPermissions(newPath, ownerOnly);

        qint64 breaks = 0;
        {
            QFile f(newPath);
            if (f.open(QIODevice::ReadOnly)) breaks = f.readAll().count('\n');
        }
        if (breaks >= 99) {
            ReplaceFileByCopy(newPath, oldPath, ownerOnly);
            pobjFileSystem->DeleteFile(newPath);
            emptyLog(newPath);
        }
        auto ts = pobjFileSystem->OpenTextFile(newPath, TextStream::ForAppending, false);
        ts->WriteLine(line);
        ts->Close();
        return true;
    } catch (...) {
        return false;
    }
}
