#include "errlog.h"
#include "globals.h"
#include "serverloss.h"
#include "platform/conv.h"
#include "platform/connfailure.h"
#include "platform/err.h"
#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include "platform/pgwire.h"
#include "platform/recordset.h"
#include "platform/sqlstate.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cerrno>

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

namespace {
QString errMessageHead(long number, const QString& description, const QString& strModuleName, const QString& strProcName,
                       const QString& strParaNameList, const QString& strParaValueList)
{
    return QStringLiteral("程序执行异常，具体信息：") + QStringLiteral("错误号为“") + QString::number(number) +
           QStringLiteral("”，错误信息为“") + description + QStringLiteral("”，") + QStringLiteral("该异常发生在模块“") +
           strModuleName + QStringLiteral("”的") + QStringLiteral("“") + strProcName + QStringLiteral("(") +
           strParaNameList + QStringLiteral(")”函数中，") + QStringLiteral("传入该函数的参数为“") + strParaValueList;
}
} // namespace

QString ErrMessageText(long number, const QString& description, const QString& strModuleName,
                       const QString& strProcName, const QString& strParaNameList, const QString& strParaValueList)
{
    return errMessageHead(number, description, strModuleName, strProcName, strParaNameList, strParaValueList) +
           QStringLiteral("”。该异常信息已经记录到文件“") + pstrAppPath +
           QStringLiteral("Log_New.txt”中,把该文件发给我们，将有助于我们分析异常的根本原因，并尽快为您排除错误。");
}

QString ErrMessageTextUnlogged(long number, const QString& description, const QString& strModuleName,
                               const QString& strProcName, const QString& strParaNameList, const QString& strParaValueList)
{
    return errMessageHead(number, description, strModuleName, strProcName, strParaNameList, strParaValueList) +
           QStringLiteral("”。该异常信息没能写入日志文件“") + pstrAppPath +
           QStringLiteral("Log_New.txt”（程序文件夹不能写入或者磁盘已满），请把本提示的内容告诉我们。");
}

namespace {
// Whether a failure means that the network main database went away (the server
// stopped, the network broke, the connection was ended): the connection says so by
// its number, or the server by its SQLSTATE `state` (the driver's native code, which
// the connection raises with the failure, VbError::State): a connection exception
// (class 08), the session ended by the server's administrator, its crash or its
// timeouts.  Never by the driver's words: they are in the workstation's language, and
// the server's in its own.
bool isLostConnection(long number, const QString& description, const QString& state)
{
    if (number == errnum::kConnectionLost) return true;
    if (plngArchitecture != 1) return false;
    if (description.contains(QStringLiteral("连接未打开"))) return true;  // the connection's own words for a closed one
    return state.startsWith(QLatin1String("08")) || state == sqlstate::kAdminShutdown || state == sqlstate::kCrashShutdown ||
           state == sqlstate::kIdleSessionTimeout || state == sqlstate::kIdleInTransactionTimeout;
}

// The storage's own failures.  A file the system refused is told by the number it was
// raised with, which the failing call took from the system's error number (ENOSPC,
// EROFS, EACCES, EIO): strerror's words are the desktop's language.  A store's failure
// by SQLite's result code, which a connection to an SQLite file puts at the end of its
// text ("[SQLite 26]", platform/recordset_p.h), and PostgreSQL's by its SQLSTATE.  A text with no result code that names a
// full, read-only, failing or unopenable store in SQLite's own words for those codes
// (SQLite has no translations), as a trigger's RAISE with SQLite's words does (its
// code is the constraint's), is read by those words.
enum class StoreFailure { None, Full, ReadOnly, IoError, CannotOpen, Damaged, InUse, NoMemory, SizeLimit };

int sqliteCodeOf(const QString& description)
{
    static const QRegularExpression codeRe(QStringLiteral("\\[SQLite ([0-9]{1,3})\\]$"));
    const auto m = codeRe.match(description);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

StoreFailure storeFailureByCode(long number, const QString& description, const QString& state)
{
    switch (number) {
    case errnum::kFileTooLarge:
        return StoreFailure::SizeLimit;
    case errnum::kDiskFull:
        return StoreFailure::Full;
    case errnum::kReadOnlyFile:
        return StoreFailure::ReadOnly;
    case errnum::kDeviceIo:
        return StoreFailure::IoError;
    default:
        break;
    }
    switch (sqliteCodeOf(description)) {
    case 13: return StoreFailure::Full;                                // SQLITE_FULL
    case 3:                                                            // SQLITE_PERM
    case 8: return StoreFailure::ReadOnly;                             // SQLITE_READONLY
    case 10: return StoreFailure::IoError;                             // SQLITE_IOERR
    case 14: return StoreFailure::CannotOpen;                          // SQLITE_CANTOPEN
    case 11:                                                           // SQLITE_CORRUPT
    case 26: return StoreFailure::Damaged;                             // SQLITE_NOTADB
    case 5:                                                            // SQLITE_BUSY
    case 6:                                                            // SQLITE_LOCKED
    case 15: return StoreFailure::InUse;                               // SQLITE_PROTOCOL
    case 7: return StoreFailure::NoMemory;                             // SQLITE_NOMEM
    default: break;
    }
    const QString t = description.toLower();
    if (t.contains(QLatin1String("database or disk is full")) || state == sqlstate::kDiskFull) return StoreFailure::Full;
    if (t.contains(QLatin1String("attempt to write a readonly database"))) return StoreFailure::ReadOnly;
    if (t.contains(QLatin1String("disk i/o error"))) return StoreFailure::IoError;
    if (t.contains(QLatin1String("unable to open database file"))) return StoreFailure::CannotOpen;
    return StoreFailure::None;
}

// A write SQLite calls a failing or full disk (it reads EFBIG as an I/O error, a short
// write as no room) is the file size limit's when the kernel refused a write of this
// process for passing it.
StoreFailure storeFailureOf(long number, const QString& description, const QString& state = QString())
{
    const StoreFailure f = storeFailureByCode(number, description, state);
    if ((f == StoreFailure::IoError || f == StoreFailure::Full) && WritePastTheSizeLimitRefused()) return StoreFailure::SizeLimit;
    return f;
}

// The words a program-fault box gives an SQLite failure in place of SQLite's English
// (which the log keeps): what kind of fault its result code is, and the code.  Empty
// for a text without a code.
QString sqliteFaultWords(const QString& description)
{
    const int code = sqliteCodeOf(description);
    if (code < 0) return QString();
    QString what;
    switch (code) {
    case 1: what = QStringLiteral("数据库不能执行程序的语句"); break;                           // SQLITE_ERROR
    case 2: what = QStringLiteral("数据库内部出错"); break;                                     // SQLITE_INTERNAL
    case 4: what = QStringLiteral("数据库中止了这次操作"); break;                               // SQLITE_ABORT
    case 9: what = QStringLiteral("数据库的操作被中断"); break;                                 // SQLITE_INTERRUPT
    case 17: what = QStringLiteral("执行语句时数据库的结构改变了"); break;                      // SQLITE_SCHEMA
    case 18: what = QStringLiteral("要保存的内容超出了数据库允许的大小"); break;                 // SQLITE_TOOBIG
    case 19: what = QStringLiteral("要保存的数据违反了数据库的约束（例如编号重复）"); break;     // SQLITE_CONSTRAINT
    case 20: what = QStringLiteral("数据的类型与数据库要求的不符"); break;                       // SQLITE_MISMATCH
    case 21: what = QStringLiteral("程序以错误的方式使用了数据库"); break;                       // SQLITE_MISUSE
    case 22: what = QStringLiteral("数据库文件超出了系统支持的大小"); break;                     // SQLITE_NOLFS
    case 23: what = QStringLiteral("数据库拒绝了这次访问"); break;                               // SQLITE_AUTH
    case 25: what = QStringLiteral("语句的参数超出了范围"); break;                               // SQLITE_RANGE
    default: what = QStringLiteral("数据库出错"); break;
    }
    return what + QStringLiteral("（SQLite 结果码 %1）").arg(code);
}

const QString kNothingStored = QStringLiteral("刚才的操作没有完成，没有保存任何内容（正在编辑的单据或设置仍在窗口中）。");
const QString kNothingDeleted = QStringLiteral("刚才的操作没有完成，没有删除任何内容。");
// What a read that failed leaves: nothing shown, nothing changed.
const QString kNothingShown = QStringLiteral("刚才要显示的内容没有显示出来，没有修改任何数据。");

// Whether a store failed now under a read of the clerk's action (a row, a tree, a
// window's opening) rather than under a write: by the operation and by what the
// connection was doing: on the server, what it was waiting for; on the files, the
// statement that ran last, which is the one that failed.
bool failedUnderRead()
{
    if (!InReadOperation()) return false;
    if (plngArchitecture == 1) return !(pcnnMainSqldb && pcnnMainSqldb->WaitedInWrite());
    const Connection* last = nullptr;
    for (const Connection* c : {pcnnMainMdb, pcnnCfgDB, pcnnAgentDB, pcnnSpk})
        if (c && (!last || c->LastStatementSerial() > last->LastStatementSerial())) last = c;
    return !(last && last->WaitedInWrite());
}

StoreWork g_work = StoreWork::Save;  // the innermost StoreWorkScope's

// What a full, read-only, failing or unopenable store is, and what the operator does.
struct StoreWords {
    QString cause, remedy;
};
// How long the program waited for a file another one held, as it was measured
// (SQLite's busy timeout is the most it waits: a lock met where SQLite cannot wait is
// refused at once).
QString waitedWords(qint64 ms)
{
    if (ms < 100) return QStringLiteral("不到0.1秒");
    return QString::number(double(qRound64(double(ms) / 100.0)) / 10.0) + QStringLiteral("秒");
}

StoreWords storeWords(StoreFailure f)
{
    switch (f) {
    case StoreFailure::Damaged:
        return {QStringLiteral("数据库文件已经损坏，或者它不是本系统的数据库文件，无法读写。"),
                QStringLiteral("请用最近的备份还原数据库（登录窗口的数据库列表中选中该数据库，按“还原”）")};
    case StoreFailure::InUse:
    {
        // The failing statement's own time, when a file's statement failed last here.
        const qint64 waited = Connection::LastFileFailureTookMs();
        return {QStringLiteral("数据库文件正被另一个程序使用（另一台电脑上的本程序正在保存，或者别的程序锁住了这个文件），") +
                    (waited < 0 ? QStringLiteral("本程序不能读写。") : QStringLiteral("本程序等了") + waitedWords(waited) + QStringLiteral("仍然不能读写。")),
                QStringLiteral("请等另一台电脑保存完；如果一直如此，请关闭正在使用该文件的程序（例如另一个打开了同一个数据库的本程序，"
                               "或者正在复制、备份它的程序）")};
    }
    case StoreFailure::NoMemory:
        return {QStringLiteral("内存不足，数据库无法完成操作。"), QStringLiteral("请关闭一些窗口或者其他程序")};
    case StoreFailure::Full:
        return {QStringLiteral("磁盘空间已满，数据库无法写入。"), QStringLiteral("请腾出磁盘空间")};
    case StoreFailure::ReadOnly:
        return {QStringLiteral("数据库文件是只读的（或者它所在的文件夹不能写入），数据库无法写入。"),
                QStringLiteral("请让该文件和文件夹可以写入")};
    case StoreFailure::IoError:
        return {QStringLiteral("读写数据库文件时磁盘出错。"), QStringLiteral("请检查磁盘")};
    case StoreFailure::CannotOpen:
        return {QStringLiteral("无法打开数据库文件（文件不存在、不能访问或者磁盘不可用）。"), QStringLiteral("请检查数据库文件和磁盘")};
    case StoreFailure::SizeLimit: {
        const SystemErrorWords why = SystemErrorInOwnWords(EFBIG);
        return {why.cause + QStringLiteral("，数据库无法写入。"), why.remedy};
    }
    case StoreFailure::None:
        break;
    }
    return {};
}
} // namespace

StoreWorkScope::StoreWorkScope(StoreWork work) : m_outer(g_work) { g_work = work; }
StoreWorkScope::~StoreWorkScope() { g_work = m_outer; }

QString FailureInOwnWords(long number, const QString& description, const QString& state)
{
    return FailureInOwnWords(number, description, g_work, state);
}

int SqliteResultCode(const QString& description) { return sqliteCodeOf(description); }

QString UnlookedCommitText()
{
    return QStringLiteral("保存时与服务器“") + pstrServer +
           QStringLiteral("”的连接断开了，无法确定这次保存是否已经完成。请关闭刚才保存的窗口后重新打开，查看刚才保存的内容是否已经在其中，"
                          "然后再决定是否重新保存。");
}

namespace {
// What a failure of `work` says was not done, what the clerk does again, and what the
// server cancelled: a save's (a window's, and the program's own stores'), a delete's,
// the start's and a login's.  A read of the clerk's has its own words (kNothingShown).
struct WorkWords {
    QString notDone, again, cancelled;
};
WorkWords workWords(StoreWork work)
{
    switch (work) {
    case StoreWork::Delete:
        return {kNothingDeleted, QStringLiteral("重新删除"), QStringLiteral("删除")};
    case StoreWork::StartUp:
        return {QStringLiteral("程序启动时需要在数据库中保存设置和数据，不能继续执行。"), QStringLiteral("重新启动程序"),
                QStringLiteral("启动")};
    case StoreWork::Login:
        return {QStringLiteral("不能登录这个数据库，数据库中的数据没有任何改变。"), QStringLiteral("重新登录"), QStringLiteral("登录")};
    case StoreWork::Save:
    case StoreWork::Layout:
    case StoreWork::ProgramEnd:
        break;
    }
    return {kNothingStored, QStringLiteral("重新保存"), QStringLiteral("保存")};
}
} // namespace

QString FailureInOwnWords(long number, const QString& description, StoreWork work, const QString& state)
{
    if (number == errnum::kCommitUnknown)
        return QStringLiteral("保存时与服务器“") + pstrServer +
               QStringLiteral("”的连接断开了，无法确定这次保存是否已经完成。请先在单据列表中查看该单据是否已经保存，然后再决定是否重新保存，"
                              "以免同一张单据保存两次。");
    if (number == errnum::kWaitStopped)
        return QStringLiteral("已经停止等待服务器“") + pstrServer + QStringLiteral("”：它一直没有应答。") + kNothingShown +
               QStringLiteral("请稍后重试；如果服务器仍然没有应答，请检查服务器和网络。");
    // The server answered the cancel: it was at work on the read all the while.
    if (number == errnum::kReadCancelled)
        return QStringLiteral("已经停止等待服务器“") + pstrServer + QStringLiteral("”：它还在处理这次读取，已经按你的要求取消。") +
               kNothingShown + QStringLiteral("服务器和网络都正常；需要这些内容时请重试，程序再次询问时按“继续等待”，等它处理完。");
    // A window's save and a delete under the clerk's read fail as the read: nothing shown.
    const bool read = (work == StoreWork::Save || work == StoreWork::Delete) && failedUnderRead();
    const WorkWords done = workWords(work);
    // A save that waited out the lock bound behind a whole-database operation of another
    // workstation (or that operation behind the writers): nothing is wrong with the
    // server or the link, and the same work goes through once the other is done.
    if (number == errnum::kWholeDatabaseBusy) {
        const QString waited = QString::number(double(pgwire::CurrentServerBounds().lockWait.count()) / 1000.0);
        if (description == WritersHeldText())
            return WritersHeldText() + QStringLiteral("，本机等了%1秒仍没有等到它们保存完。这次操作没有进行，数据库没有任何改变。请稍等片刻，然后重试。")
                                           .arg(waited);
        return WholeDatabaseHeldText() + QStringLiteral("，本机等了%1秒它仍没有完成。").arg(waited) + done.notDone +
               QStringLiteral("请等它完成后重试。");
    }
    if (isLostConnection(number, description, state))
        return QStringLiteral("与服务器“") + pstrServer + QStringLiteral("”的连接已经断开（服务器已停止、重新启动或网络中断）。") +
               (read ? kNothingShown : done.notDone) + QStringLiteral("请检查网络和服务器，然后重试。");
    // A wait for what another workstation holds, ended by the server: the server and the
    // link are fine, and the same work goes through once the other is done.
    // A read waits so for a table another workstation's save holds: by the fact that
    // no write was under way on the connection (no transaction open, no write
    // statement), not by what the window was doing, nothing was changed, and the read
    // is what is done again.
    if (plngArchitecture == 1 && state == sqlstate::kLockNotAvailable) {
        const QString waited = QStringLiteral("另一台电脑正在保存同样的商品或单据，本机等了%1秒它仍没有保存完。")
                                   .arg(double(pgwire::CurrentServerBounds().lockWait.count()) / 1000.0);
        if ((work == StoreWork::Save || work == StoreWork::Delete) && pcnnMainSqldb && pcnnMainSqldb->IsOpen() && !pcnnMainSqldb->WaitedInWrite())
            return waited + kNothingShown + QStringLiteral("请稍等片刻，然后重新读取（重新打开窗口或者再按一次刚才的按钮）。");
        return waited + done.notDone + QStringLiteral("请稍等片刻，然后") + done.again + QStringLiteral("。");
    }
    if (plngArchitecture == 1 && state == sqlstate::kDeadlockDetected)
        return QStringLiteral("另一台电脑与本机同时保存同样的商品或单据，彼此等待对方，服务器因此取消了本机的这次") + done.cancelled +
               QStringLiteral("。") + done.notDone + QStringLiteral("请稍等片刻，然后") + done.again + QStringLiteral("。");
    const StoreFailure failure = storeFailureOf(number, description, state);
    if (failure == StoreFailure::None) return QString();
    const StoreWords w = storeWords(failure);
    switch (work) {
    case StoreWork::Save:
    case StoreWork::Delete:
        // What could not be read is not shown, and nothing changed: once the store is
        // mended, the clerk does it again.
        if (read) return w.cause + kNothingShown + w.remedy + (failure == StoreFailure::Damaged ? QStringLiteral("。") : QStringLiteral("，然后重试。"));
        // A damaged file takes no save again until it is restored.
        if (failure == StoreFailure::Damaged) return w.cause + done.notDone + w.remedy + QStringLiteral("。");
        return w.cause + done.notDone + w.remedy +
               (failure == StoreFailure::CannotOpen ? QStringLiteral("，然后重试。") : QStringLiteral("，然后") + done.again + QStringLiteral("。"));
    case StoreWork::Layout:
        // A window that closes holds nothing: what was not kept is its layout only.
        return w.cause + QStringLiteral("窗口的布局（列宽、列的顺序或者桌面图标的位置）没有保存，仍是上次保存时的样子，单据和资料不受影响。") +
               w.remedy + QStringLiteral("。");
    case StoreWork::ProgramEnd:
        return w.cause + QStringLiteral("程序关闭时要保存的窗口布局和桌面图标位置都没有保存，仍是上次保存时的样子，已经保存的单据和资料不受影响。"
                                        "程序照常关闭；") +
               w.remedy + QStringLiteral("后，下次关闭程序时会重新保存。");
    case StoreWork::StartUp:
    case StoreWork::Login:
        return w.cause + done.notDone + w.remedy + QStringLiteral("，然后") + done.again + QStringLiteral("。");
    }
    return QString();
}

QString DiskFailureInOwnWords(long number, const QString& description)
{
    switch (storeFailureOf(number, description)) {
    case StoreFailure::Full:
        return QStringLiteral("磁盘空间已满，请腾出磁盘空间后重试。");
    case StoreFailure::ReadOnly:
        return QStringLiteral("文件或者它所在的文件夹是只读的，请让它们可以写入后重试。");
    case StoreFailure::IoError:
        return QStringLiteral("读写文件时磁盘出错，请检查磁盘后重试。");
    case StoreFailure::CannotOpen:
        return QStringLiteral("无法打开或者创建文件（文件夹不能访问或者磁盘不可用），请检查后重试。");
    case StoreFailure::Damaged:
        return QStringLiteral("数据库文件已经损坏，或者它不是本系统的数据库文件。");
    case StoreFailure::InUse:
        return QStringLiteral("数据库文件正被另一个程序使用（它锁住了这个文件），请关闭该程序后重试。");
    case StoreFailure::NoMemory:
        return QStringLiteral("内存不足，请关闭一些窗口或者其他程序后重试。");
    case StoreFailure::SizeLimit: {
        const SystemErrorWords why = SystemErrorInOwnWords(EFBIG);
        return why.cause + QStringLiteral("，") + why.remedy + QStringLiteral("后重试。");
    }
    case StoreFailure::None:
        break;
    }
    return QString();
}

namespace {
HeldReports* g_held = nullptr;  // the innermost
} // namespace

HeldReports::HeldReports() : m_outer(g_held) { g_held = this; }
HeldReports::~HeldReports() { g_held = m_outer; }

bool HeldReports::InOwnWords() const { return m_failed && !FailureInOwnWords(m_number, m_description, StoreWork::Save, m_state).isEmpty(); }

QString HeldReports::Text(StoreWork work) const
{
    if (!m_failed) return QString();
    if (m_number == errnum::kRefusal) return m_description;
    if (const QString own = FailureInOwnWords(m_number, m_description, work, m_state); !own.isEmpty()) return own;
    return m_rawText;
}

namespace {
int g_quiet = 0;
} // namespace

QuietReports::QuietReports() { ++g_quiet; }
QuietReports::~QuietReports() { --g_quiet; }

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
    const QString state = Err().State;
    if (pstrAppPath.isEmpty()) pstrAppPath = GetAppPath();
    const QString logged = ErrMessageText(number, description, strModuleName, strProcName, strParaNameList, strParaValueList);
    // A box shows an SQLite failure in the words of its result code; SQLite's own
    // English is for the log.
    const QString faultWords = sqliteFaultWords(description);
    const QString shown = faultWords.isEmpty() ? description : faultWords;
    QString msg = ErrMessageText(number, shown, strModuleName, strProcName, strParaNameList, strParaValueList);
    // A held run logs its first failure only: the later ones are the same cause, and a
    // hundred lines of it would roll the log's history away.
    if (HeldReports* held = g_held; held && held->m_failed) {
        Err().Clear();
        if (held->m_onFailure) held->m_onFailure();
        return;
    }
    const bool written = WriteLog(QStringLiteral("mdlFunction"), QStringLiteral("ErrHandle"), logged);
    if (HeldReports* held = g_held) {
        held->m_failed = true;
        held->m_number = number;
        held->m_description = description;
        held->m_state = state;
        held->m_rawText = written ? msg : ErrMessageTextUnlogged(number, shown, strModuleName, strProcName, strParaNameList, strParaValueList);
        Err().Clear();
        if (held->m_onFailure) held->m_onFailure();
        return;
    }
    // The first run of a save that begins again: logged, not shown.
    if (number == errnum::kPlansChanged && g_retry && !g_retry->m_spent && !g_retry->m_met) {
        g_retry->m_met = true;
        Err().Clear();
        return;
    }
    // A refusal in the program's own words is shown as it is; a lost server and a full
    // or unwritable store are told in the system's words.  The driver's own text stays
    // in the log.
    if (number == errnum::kRefusal || number == errnum::kPlansChanged) msg = description;
    // Reaches here only from a commit that no save watched: a document's save looks its
    // own outcome up, and so does every write that describes itself
    // (CommitOutcomeWatch), so this one is told where to look, with no word of a document.
    else if (number == errnum::kCommitUnknown) msg = UnlookedCommitText();
    else if (const QString own = FailureInOwnWords(number, description, state); !own.isEmpty()) msg = own;
    else if (!written) msg = ErrMessageTextUnlogged(number, shown, strModuleName, strProcName, strParaNameList, strParaValueList);
    // One failure, one box: once the operation has told that the server was lost or is
    // out of reach, what its later steps meet (the same loss, a read that came back
    // empty because of it) is only logged.  A COMMIT whose outcome is unknown is always
    // told.
    const bool lost = isLostConnection(number, description, state);
    const bool alreadyTold = number != errnum::kCommitUnknown && ServerLossTold();
    // A transaction the server has failed ends there before the box waits on the clerk:
    // the server's idle bound never ends the session under the box.
    if (!g_quiet && plngArchitecture == 1 && pcnnMainSqldb) pcnnMainSqldb->LetGoFailedTransaction();
    if (!g_quiet && !alreadyTold) {
        MsgBox(msg, vb::vbCritical | vb::vbOKOnly, QStringLiteral("提示信息"));
        if (lost || number == errnum::kCommitUnknown || errnum::StoppedByClerk(number)) NoteServerLossTold();
    }
    if (errnum::StoppedByClerk(number)) NoteWaitStopped();
    Err().Clear();
}

void ReportFailureInHandler(const QString& strModuleName, const QString& strProcName)
{
    try {
        throw;
    } catch (const VbError& e) {
        if (e.Number() == errnum::kAlreadyReported) {
            Err().Clear();
            return;
        }
        CaptureCurrentError();
    } catch (...) {
        CaptureCurrentError();
    }
    ErrHandle(strModuleName, strProcName, QString(), QString());
}

bool WriteLog(const QString& strModuleName, const QString& strProcName, const QString& strLogText)
{
    // A log that cannot be written must never end the program or hide the report.
    try {
        if (!pobjFileSystem) pobjFileSystem = new FileSystemObject();
        if (pstrAppPath.isEmpty()) pstrAppPath = GetAppPath();
        if (pstrAppPath.isEmpty()) return false;  // no folder: never a log in the working folder
        // This workstation's own log, read beside its other files: its computer's clock.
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
        // The line counts as logged only once the close has put it into the file; a
        // line the disk took only in part is cut off again, so that the next report
        // starts a line of its own.
        const qint64 sizeBefore = QFileInfo(newPath).size();
        try {
            auto ts = pobjFileSystem->OpenTextFile(newPath, TextStream::ForAppending, false);
            ts->WriteLine(line);
            ts->Close();
        } catch (...) {
            if (QFileInfo(newPath).size() > sizeBefore) QFile::resize(newPath, sizeBefore);
            throw;
        }
        return true;
    } catch (...) {
        return false;
    }
}
