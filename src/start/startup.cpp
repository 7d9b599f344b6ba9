#include "startup.h"
#include "buildsettings.h"
#include "data/cfgtransaction.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/deletecheckrules.h"
#include "data/functiontree.h"
#include "data/globals.h"
#include "data/mainmdbfile.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/filesystem.h"
#include "platform/formsfont.h"
#include "platform/msgbox.h"
#include "platform/recordset.h"
#include "records/progfolder.h"
#include "records/tabledef.h"
#include "printing/deftemplates.h"
#include "rules/guides.h"
#include "rules/stock.h"
#include "admin/frmsys_LoginA.h"
#include "admin/frmsys_LoginB.h"
#include "shell/frmxt_MDI.h"
#include "forms/modal.h"
#include "shell/programend.h"
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSet>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <optional>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <pwd.h>
#include <unistd.h>

namespace {
const QString kProgramTitle = QStringLiteral("TVRN");

// A store the program cannot go on without: its file must be a readable SQLite
// database that holds every table the program keeps there.  SQLite opens a file
// lazily, so an empty, random or truncated file would "open"; the check reads the
// schema and every page through a connection of its own, read only, so a damaged
// store is refused before anything is read from it or written anywhere.
bool storeFileSound(const QString& path, const std::vector<TableDef>& tables)
{
    if (!QFileInfo(path).isFile()) return false;
    try {
        // A save to the store that was stopped inside its commit is rolled back first,
        // as the store's first use would; a read-only connection could not read past it.
        Connection c;
        OpenSqliteFileReadOnly(c, path);
        RecordsetPtr check = c.OpenRecordset(QStringLiteral("PRAGMA quick_check"));
        if (!check || check->RecordCount() != 1 ||
            conv::ToText(check->Fields(0).Value()).compare(QStringLiteral("ok"), Qt::CaseInsensitive) != 0)
            return false;
        for (const TableDef& t : tables) {
            RecordsetPtr rs = c.OpenRecordset(QStringLiteral("select count(*) from sqlite_master where type='table' and name=? collate nocase"),
                                              {t.name});
            if (!rs || conv::ToLong(rs->Fields(0).Value()) != 1) return false;
        }
        return true;
    } catch (...) {
        Err().Clear();
        return false;
    }
}

bool storeUsable(const QString& path, bool (*connect)())
{
    return QFileInfo(path).isFile() && connect();
}

// The folders the program writes to: the program folder itself, its "SYS" and, when
// it exists already, its "Data".  Returns the first that cannot be written, or empty.
QString readOnlyFolder(const QString& appPath)
{
    const QDir root(appPath);
    for (const QString& f : {root.absolutePath(), root.filePath(QStringLiteral("SYS")), root.filePath(QStringLiteral("Data"))}) {
        const QFileInfo fi(f);
        if (fi.isDir() && !fi.isWritable()) return QDir::toNativeSeparators(fi.absoluteFilePath());
    }
    return QString();
}

// The first of the same folders where a file cannot really be written, with the
// system's error number; empty when every one takes a write.  A file system the kernel
// made read only after an error, or one that is full, still shows its folders as
// writable.
// Whether a file of `bytes` can really be written at `probe` (made, written, synced and
// removed again): 0 when it can, else the system's error number (-1 when the system
// named none).
int writeRefusedAt(const QString& probe, qint64 bytes = 5)
{
    QFile file(probe);
    errno = 0;
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // What was written waits in the file's buffer: the flush and the sync are where a
    // full or failing disk, or the process's file size limit, refuses it (a write cut
    // short at the limit is written on, and the next one is refused with EFBIG).
    const QByteArray data = QByteArray("TVRN\n").leftJustified(bytes, '\n');
    written = written && file.write(data) == data.size() && file.flush() && ::fsync(file.handle()) == 0;
    const int e = errno;
    file.close();
    QFile::remove(probe);
    return written ? 0 : (e ? e : -1);
}

std::pair<QString, int> unwritableFolder(const QString& appPath)
{
    const QDir root(appPath);
    for (const QString& f : {root.absolutePath(), root.filePath(QStringLiteral("SYS")), root.filePath(QStringLiteral("Data"))}) {
        if (!QFileInfo(f).isDir()) continue;
        if (const int e = writeRefusedAt(QDir(f).filePath(QStringLiteral(".tvrn-write-check"))); e != 0)
            return {QDir::toNativeSeparators(QFileInfo(f).absoluteFilePath()), e > 0 ? e : 0};
    }
    return {};
}

// The process's file size limit (ulimit -f) when `bytes` more than `file` holds would
// pass it: the kernel refuses such a write (EFBIG), which SQLite reports as a full or
// failing disk.  0 when there is no such limit.
qint64 fileSizeLimitBelow(const QString& file, qint64 bytes)
{
    rlimit r{};
    if (::getrlimit(RLIMIT_FSIZE, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return 0;
    const qint64 limit = qint64(r.rlim_cur);
    return QFileInfo(file).size() + bytes > limit ? limit : 0;
}

// A database file the program must write that this user cannot open for writing:
// its permissions forbid it and start-up could not lift them (another user's file).
// SQLite would open it read only without a word, and every save would be refused.
// The box that names the file, its permissions and its owner; empty when it opens
// for writing (or fails for another reason, which the store's own checks report).
QString readOnlyStoreFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return QString();
    }
    if (errno != EACCES && errno != EPERM) return QString();
    const QFileInfo fi(path);
    QString mode = QStringLiteral("---------");
    const QFile::Permissions p = fi.permissions();
    const std::pair<QFile::Permission, int> bits[] = {{QFile::ReadOwner, 0}, {QFile::WriteOwner, 1}, {QFile::ExeOwner, 2},
                                                      {QFile::ReadGroup, 3}, {QFile::WriteGroup, 4}, {QFile::ExeGroup, 5},
                                                      {QFile::ReadOther, 6}, {QFile::WriteOther, 7}, {QFile::ExeOther, 8}};
    for (const auto& [bit, at] : bits)
        if (p & bit) mode[at] = QLatin1Char("rwxrwxrwx"[at]);
    const passwd* me = ::getpwuid(::geteuid());
    const QString user = me ? QString::fromLocal8Bit(me->pw_name) : QString::number(::geteuid());
    const QString owner = fi.owner().isEmpty() ? QString::number(fi.ownerId()) : fi.owner();
    return QStringLiteral("数据库文件“") + QDir::toNativeSeparators(fi.absoluteFilePath()) + QStringLiteral("”是只读的：当前用户“") + user +
           QStringLiteral("”没有写入该文件的权限（文件的权限为“") + mode + QStringLiteral("”，所有者为“") + owner +
           QStringLiteral("”），程序需要在该文件中保存设置和数据，不能继续执行。请让该文件可以写入（或者请该文件的所有者或系统管理员修改它的权限），然后重试。");
}

// What start-up writes (the database list's default entry, the function tree, the
// delete-check rules) needs room on the disk: a folder that takes a small file may
// still be too full for the database's journal and pages.  The check is a real write
// through the store: a transaction makes a scratch table and fills it with as much as
// start-up may write, through a page cache so small that the pages go to the file,
// and then rolls it all back.  Returns the store's failure in the system's words, or
// empty when the store took the write (or failed for a reason it cannot name, which
// the steps that follow report as they meet it).
constexpr int kStartUpWriteBytes = 1 << 20;
QString storeTakesNoWrite(Connection& c)
{
    if (!c.IsOpen() || c.InTransaction()) return QString();
    QVariant cacheSize;
    QString failure;
    try {
        RecordsetPtr rs = c.OpenRecordset(QStringLiteral("PRAGMA cache_size"));
        if (rs && rs->RecordCount() > 0) cacheSize = rs->Fields(0).Value();
        c.Execute(QStringLiteral("PRAGMA cache_size=16"));
        c.BeginTrans();
        c.Execute(QStringLiteral("create table tvrn_write_check (b blob)"));
        c.Execute(QStringLiteral("insert into tvrn_write_check (b) values (zeroblob(?))"), {kStartUpWriteBytes});
        c.RollbackTrans();
    } catch (...) {
        failure = c.LastErrorText();
        Err().Clear();
        try {
            if (c.InTransaction()) c.RollbackTrans();
        } catch (...) {
            Err().Clear();  // SQLite ended the transaction itself (a full disk, an I/O error)
        }
    }
    try {
        if (cacheSize.isValid()) c.Execute(QStringLiteral("PRAGMA cache_size=") + QString::number(cacheSize.toLongLong()));
    } catch (...) {
        Err().Clear();
    }
    const QString own = FailureInOwnWords(0, failure, StoreWork::StartUp);
    // A store the process may not grow by what start-up writes: the file size limit
    // refused the write, whatever SQLite called it, and the disk is not at fault.
    if (!own.isEmpty() && fileSizeLimitBelow(c.Db().databaseName(), kStartUpWriteBytes) > 0)
        return FailureInOwnWords(errnum::kFileTooLarge, QString(), StoreWork::StartUp);
    return own;
}

// The database list keeps full paths, written where the program folder was when they
// were written: a folder copied, moved or restored elsewhere would open the old
// place's database (its settings with another folder's documents, or the refusal of a
// file that is gone).  The default entry (entry 0, the list's mark of it) is the
// folder's own "Data/Data.mdb" wherever the folder is.  Its stored file says where the
// folder was: every other path of the list inside that old folder (the default
// entry's backup folder, a database or backup folder the shop made inside the folder,
// the last backup folder) is the same place in this one.  A path elsewhere (an entry
// the shop made to another place) stays as it is.  The stored form stays: full paths,
// written only when they changed.
void followProgramFolder()
{
    const QString own = pstrMainMdbFilePath;
    const QString stored = GetCfgParaValue(QStringLiteral("Db0_DbFilePath"));
    if (stored == own) return;
    // Where the folder was: the stored default file less its place in the folder.
    const QString inFolder = QDir(pstrAppPath).relativeFilePath(own);
    const QString was = QDir::cleanPath(stored);
    QString oldRoot;
    if (was.endsWith(u'/' + inFolder)) oldRoot = was.chopped(inFolder.size() + 1);
    // The same folder under another spelling of its path (a link): nothing moved.
    if (!oldRoot.isEmpty() && QFileInfo(oldRoot).canonicalFilePath() == QFileInfo(pstrAppPath).canonicalFilePath()) return;
    const auto moved = [&](const QString& path) -> QString {
        if (oldRoot.isEmpty() || oldRoot == QStringLiteral("/")) return path;
        const QString clean = QDir::cleanPath(path);
        if (clean == oldRoot) return pstrAppPath;
        if (!clean.startsWith(oldRoot + u'/')) return path;
        QString there = pstrAppPath + clean.mid(oldRoot.size() + 1);
        if (path.endsWith(u'/') && !there.endsWith(u'/')) there += u'/';
        return there;
    };
    QList<std::pair<QString, QString>> changes{{QStringLiteral("Db0_DbFilePath"), own}};
    RecordsetPtr rs = GetRecordSetFromCfgDB(
        QStringLiteral("Select ParaName, ParaValue From tblPara Where (ParaName like 'Db%\\_DbFilePath' escape '\\' or "
                       "ParaName like 'Db%\\_DbBackupPath' escape '\\' or ParaName='DbLastBackupPath') and ParaName<>'Db0_DbFilePath'"));
    if (!rs) return;  // the store's read has told its failure
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const QString name = conv::ToText(rs->Fields("ParaName").Value());
        const QString value = conv::ToText(rs->Fields("ParaValue").Value());
        if (const QString there = moved(value); there != value) changes.append({name, there});
    }
    CfgTransaction trans(QStringLiteral("Main"), QStringLiteral("Main"));
    for (const auto& [name, value] : changes)
        if (!SaveCfgParaValue(name, value)) return;
    trans.Commit();
}
} // namespace

QString InstanceLockPath(const QString& appPath)
{
    // Inside the folder itself: every program that works on the folder meets the same
    // file, through any spelling of its path (a link, "//", "/./") and whatever its
    // user or its runtime and temporary folders; the program folders are told apart
    // by being other folders, not by their paths' texts.
    return QDir(appPath).filePath(QStringLiteral("TVRN.lock"));
}

bool ExecutableNameIsOwn(const QString& exePath)
{
    return QFileInfo(exePath).completeBaseName().toUpper() == QStringLiteral("TVRN");
}

bool SetSystemDateFormat() { return true; }

ProgramStart::ProgramStart() : m_exePath(QCoreApplication::applicationFilePath()) {}

ProgramStart::~ProgramStart()
{
    // The frame goes first, then whatever start-up still holds.
    m_frame.reset();
    ReleaseInstanceLock();
}

bool ProgramStart::end(int code)
{
    m_exitCode = code;
    m_frame.reset();
    EndProgram(code);
    return false;
}

namespace {
bool isSqliteFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3", 16);
}
} // namespace

QStringList AddMissingDefaultKeys(const QString& cfgStore, const QString& shipped)
{
    if (!isSqliteFile(cfgStore) || !isSqliteFile(shipped)) return {};
    const QString suffix = QStringLiteral("_Print_DefRpt");
    ConnectionSettings cs;
    cs.engine = DbEngine::SQLite;
    cs.database = shipped;
    std::vector<std::pair<QString, QString>> keys;
    {
        Connection from;
        from.Open(cs);
        RecordsetPtr rs = from.OpenRecordset(QStringLiteral("select ParaName, ParaValue from tblPara"));
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            const QString name = conv::ToText(rs->Fields(0).Value());
            if (name.endsWith(suffix, Qt::CaseInsensitive)) keys.emplace_back(name, conv::ToText(rs->Fields(1).Value()));
        }
        from.Close();
    }
    QStringList added;
    if (keys.empty()) return added;
    cs.database = cfgStore;
    Connection c;
    c.Open(cs);
    c.BeginTrans();
    try {
        QSet<QString> have;
        RecordsetPtr rs = c.OpenRecordset(QStringLiteral("select ParaName from tblPara"));
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) have.insert(conv::ToText(rs->Fields(0).Value()).toLower());
        for (const auto& [name, value] : keys) {
            if (have.contains(name.toLower())) continue;
            c.Execute(QStringLiteral("insert into tblPara (ParaName, ParaValue) values (?, ?)"), {name, value});
            have.insert(name.toLower());
            added << name;
        }
        c.CommitTrans();
    } catch (...) {
        if (c.InTransaction()) c.RollbackTrans();
        throw;
    }
    c.Close();
    return added;
}

bool FillProgramFolder(const QString& appPath, const QString& exeDir, QString* failure)
{
    const QDir target(appPath);
    QDir source(exeDir);
    if (target.absolutePath() == source.absolutePath()) return true;
    bool ok = true;
    auto fail = [&](const QString& why) {
        if (ok && failure) *failure = why.endsWith(u'。') ? why : why + u'。';  // the first failure is the one reported
        ok = false;
    };
    // A folder beside a program that is no installation (a build's build/app) is used
    // in place: its store holds the database list the program was used with (network
    // entries with their sealed passwords), its templates what was changed there.  A new
    // folder starts as a new one instead, as from an installation: from a folder made
    // afresh for it.
    std::optional<QTemporaryDir> fresh;
    const auto isFile = [](const QDir& d, const QString& name) { return QFileInfo(d.filePath(name)).isFile(); };
    if (!isFile(target, QStringLiteral("SYS/Config.sys")) && isFile(source, QStringLiteral("SYS/Config.sys")) &&
        !isFile(source, QLatin1String(kInstalledMarker))) {
        fresh.emplace();
        if (!fresh->isValid()) {
            fail(QStringLiteral("无法在文件夹“") + QDir::toNativeSeparators(QDir::tempPath()) + QStringLiteral("”中创建临时文件夹。"));
            return ok;
        }
        try {
            MakeProgramFolder(fresh->path());
            WriteDefaultTemplates(fresh->path());
        } catch (const VbError& e) {
            Err().Clear();
            fail(e.Description());
            return ok;
        }
        source = QDir(fresh->path());
    }
    for (const QString& sub : {QStringLiteral("SYS"), QStringLiteral("Rpt"), QStringLiteral("Doc")}) {
        const QString from = source.filePath(sub);
        if (!QFileInfo(from).isDir()) continue;
        QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString to = target.filePath(sub + u'/' + QDir(from).relativeFilePath(file));
            // The key that seals its folder's passwords is that folder's alone: a folder
            // makes its own on first need.
            if (sub == QStringLiteral("SYS") && QFileInfo(file).fileName().compare(QStringLiteral("Key.sys"), Qt::CaseInsensitive) == 0)
                continue;
            if (QFileInfo::exists(to)) {
                // The folder's own store, from an earlier package: the new reports'
                // default keys join it, the shop's own values stay.
                if (sub == QStringLiteral("SYS") && QFileInfo(file).fileName().compare(QStringLiteral("Config.sys"), Qt::CaseInsensitive) == 0) {
                    try {
                        AddMissingDefaultKeys(to, file);
                    } catch (const VbError& e) {
                        Err().Clear();
                        fail(e.Description());
                    }
                }
                continue;
            }
            const QString folder = QFileInfo(to).path();
            if (!QDir().mkpath(folder)) {
                fail(QStringLiteral("无法创建文件夹“") + QDir::toNativeSeparators(folder) + QStringLiteral("”。"));
                continue;
            }
            // The copies hold this user's settings: readable by this user only, from
            // the moment they appear.
            try {
                ReplaceFileByCopy(file, to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            } catch (const VbError& e) {
                Err().Clear();
                fail(e.Description());
            } catch (...) {
                CaptureCurrentError();
                fail(Err().Description);
                Err().Clear();
            }
        }
    }
    return ok;
}

namespace {
// Whether a program holds the lock file at `path` now, by the system's lock on the
// file: a holder takes it as it makes the file and keeps it while it runs, and the
// kernel drops it with the process however that ends.  A lock file that came with a
// copy of its folder (copied while the program ran there) or was left by a program
// that was killed is held by nobody, whatever process it names.  Empty when the file
// system keeps no such locks.
std::optional<bool> lockFileHeld(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EPERM)) fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? std::optional<bool>(false) : std::nullopt;
    std::optional<bool> held;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) held = false;  // let go as the file closes
    else if (errno == EWOULDBLOCK) held = true;
    ::close(fd);
    return held;
}

// Whether another program runs on the folder of the lock file `path`.  A file whose
// contents cannot be read yet is another program's being made.  Where the file system
// keeps no locks, the process the file names decides (on this machine; one of another
// machine, a folder shared over the network, is taken to run).
bool lockHolderRuns(const QLockFile& lock, const QString& path)
{
    qint64 pid = 0;
    QString host, app;
    const bool named = lock.getLockInfo(&pid, &host, &app);
    if (const std::optional<bool> held = lockFileHeld(path)) return *held || (!named && QFileInfo::exists(path));
    if (!named) return true;
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) return true;
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}
} // namespace

bool ProgramStart::CheckNameAndInstance()
{
    if (!ExecutableNameIsOwn(m_exePath)) {
        MsgBox(QStringLiteral("当前程序的文件名不允许更改，请把文件名“") + QFileInfo(m_exePath).completeBaseName() +
                   QStringLiteral("”重命名回“TVRN.EXE”，然后重试！"),
               vb::vbOKOnly, kProgramTitle);
        return end(1);
    }
    const QString appPath = GetAppPath();
    if (appPath.isEmpty()) return end(1);  // GetAppPath has told why
    // The folder of a first start (the user's data folder of an installation) is made
    // here, for its lock; what goes into it follows.
    QDir().mkpath(appPath);
    const QString lockPath = InstanceLockPath(appPath);
    auto lock = std::make_unique<QLockFile>(lockPath);
    lock->setStaleLockTime(0);  // a lock left by a crashed instance is taken over
    bool locked = lock->tryLock(0);
    // Qt counts a lock file as held while the process it names runs: one that came
    // with a copy of the folder names the program still running on the original, and
    // one left by a killed program may name a process id since reused.  Nobody holds
    // such a file: it is taken over.
    if (!locked && lock->error() == QLockFile::LockFailedError && !lockHolderRuns(*lock, lockPath)) {
        lock->removeStaleLockFile();
        locked = lock->tryLock(0);
    }
    if (!locked) {
        // Another instance only when one holds the lock; a lock file that could not be
        // made or written is told by what the system refused.  A lock left by a program
        // that ended without releasing it is taken over, by a write of a new one: when
        // that write fails (a full disk, a file size limit) Qt still calls the lock
        // held, though nothing runs.
        if (lock->error() == QLockFile::LockFailedError && lockHolderRuns(*lock, lockPath)) {
            MsgBox(QStringLiteral("程序 “") + QStringLiteral(TVRN_PRODUCT_NAME) + QStringLiteral("” 已经运行！"), vb::vbOKOnly, kProgramTitle);
            return end(1);
        }
        const QString folder = QFileInfo(lockPath).absolutePath();
        // As much as a lock file holds, at most (its process, program and machine).
        const int e = writeRefusedAt(lockPath + QStringLiteral(".write-check"), 4096);
        const SystemErrorWords why = SystemErrorInOwnWords(e > 0 ? e : 0);
        MsgBox(QStringLiteral("程序无法在文件夹“") + QDir::toNativeSeparators(folder) + QStringLiteral("”中写入文件：") + why.cause +
                   QStringLiteral("。程序需要在该文件夹中记下它正在运行，不能继续执行。") + why.remedy + QStringLiteral("，然后重试。"),
               vb::vbOKOnly, kProgramTitle);
        return end(1);
    }
    HoldInstanceLock(std::move(lock));
    return true;
}

bool ProgramStart::refuse(const QString& text)
{
    MsgBox(text, vb::vbOKOnly, QStringLiteral("提示信息"));
    return end(1);
}

bool ProgramStart::startUpStores(const std::function<void()>& stores)
{
    HeldReports held;
    StoreWorkScope work(StoreWork::StartUp);
    stores();
    if (!held.Failed()) return true;
    // A store that takes no write (the disk filled after the check, a file system
    // failing) ends start-up with one box: every save after it would be refused.
    // Another failure is told once, and start-up goes on as it always has.
    MsgBox(held.Text(StoreWork::StartUp), vb::vbCritical | vb::vbOKOnly, QStringLiteral("提示信息"));
    return held.InOwnWords() ? end(1) : true;
}

bool ProgramStart::storeMissing(const QString& path)
{
    MsgBox(QStringLiteral("文件“") + path + QStringLiteral("”不存在或者无法打开，程序不能继续执行，请寻求软件开发商的帮助。"),
           vb::vbOKOnly, QStringLiteral("提示信息"));
    return end(1);
}

bool ProgramStart::PrepareSettings()
{
    // The file-system service, the date formats, the fixed values, the program
    // folder, the store paths and passwords and the (closed) connections.
    SetSystemDateFormat();
    const QString appPath = GetAppPath();
    QString fillFailure;
    if (!FillProgramFolder(appPath, QFileInfo(m_exePath).absolutePath(), &fillFailure)) {
        MsgBox(QStringLiteral("程序无法准备程序文件夹“") + QDir::toNativeSeparators(appPath) + QStringLiteral("”：") + fillFailure +
                   QStringLiteral("程序不能继续执行，请检查该文件夹的权限和磁盘空间，然后重试。"),
               vb::vbOKOnly, QStringLiteral("提示信息"));
        return end(1);
    }
    if (const QString folder = readOnlyFolder(appPath); !folder.isEmpty()) {
        MsgBox(QStringLiteral("文件夹“") + folder +
                   QStringLiteral("”是只读的，程序需要在该文件夹中保存设置和数据，不能继续执行。请让该文件夹可以写入，然后重试。"),
               vb::vbOKOnly, QStringLiteral("提示信息"));
        return end(1);
    }
    if (const auto [folder, e] = unwritableFolder(appPath); !folder.isEmpty()) {
        const SystemErrorWords why = SystemErrorInOwnWords(e);
        MsgBox(QStringLiteral("程序无法在文件夹“") + folder + QStringLiteral("”中写入文件：") + why.cause +
                   QStringLiteral("。程序需要在该文件夹中保存设置和数据，不能继续执行。") + why.remedy + QStringLiteral("，然后重试。"),
               vb::vbOKOnly, QStringLiteral("提示信息"));
        return end(1);
    }
    InitGlobals(appPath);
    // Both stores are checked before any file is made or changed: a damaged one ends
    // the program with the same message as a missing one.
    if (!storeFileSound(pstrAgentDBFilePath, AgentStoreTableDefs())) return storeMissing(pstrAgentDBFilePath);
    if (!storeFileSound(pstrCfgDBFilePath, CfgStoreBaseTableDefs())) return storeMissing(pstrCfgDBFilePath);
    PrepareMainMdb();
    if (!storeUsable(pstrAgentDBFilePath, &Connect2AgentDB)) return storeMissing(pstrAgentDBFilePath);
    // The reseller settings, the main window's name first.
    LoadAgentSettings([](const QString& k) { return GetAgentParaValue(k); });
    // The store's attributes are cleared before it is first opened: a store opened
    // while its file is still read-only stays read-only, and every later save to it
    // (the default database entry, LastOpNum, the settings) would fail.
    ClearFileAttr(pstrCfgDBFilePath);
    // The live stores hold this user's settings and the database list: readable by this
    // user only once the program writes them, also in a folder used in place (whose
    // files came as the shipped, readable templates).
    for (const QString& store : {pstrCfgDBFilePath, pstrAgentDBFilePath, pstrSpkFilePath})
        if (QFileInfo(store).isFile()) QFile::setPermissions(store, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (const QString box = readOnlyStoreFile(pstrCfgDBFilePath); !box.isEmpty()) return refuse(box);
    if (!storeUsable(pstrCfgDBFilePath, &Connect2CfgDB)) return storeMissing(pstrCfgDBFilePath);
    if (const QString box = storeTakesNoWrite(*pcnnCfgDB); !box.isEmpty()) return refuse(box);
    // A store made by an earlier build gets the tables added since.
    try {
        CreateMissingStoreTables(*pcnnCfgDB, CfgStoreAddedTableDefs());
    } catch (...) {
        Err().Clear();
        return storeMissing(pstrCfgDBFilePath);
    }
    // Workstation, login style, connection settings, company.
    LoadCfgSettings([](const QString& k) { return GetCfgParaValue(k); });
    if (ParaWithTheValueIsInCfgDb(QStringLiteral("DbId"), QStringLiteral("0"))) {
        // The list's entries that belong to the folder follow it, whole or not at all.
        if (!startUpStores(followProgramFolder)) return false;
    } else if (plngLoginStyle == 1) {
        // The entry whole or not at all: a write that fails ends the run.
        const bool stored = startUpStores([] {
            CfgTransaction trans(QStringLiteral("Main"), QStringLiteral("Main"));
            if (SaveCfgParaWithTheValue(QStringLiteral("DbId"), QStringLiteral("0")) &&
                SaveCfgParaValue(QStringLiteral("Db0_DbType"), QStringLiteral("0")) &&
                SaveCfgParaValue(QStringLiteral("Db0_DbKey"), QStringLiteral("默认数据库")) &&
                SaveCfgParaValue(QStringLiteral("Db0_DbNote"), QStringLiteral("系统安装时默认创建的数据库")) &&
                SaveCfgParaValue(QStringLiteral("Db0_DbFilePath"), pstrMainMdbFilePath) &&
                SaveCfgParaValue(QStringLiteral("Db0_DbBackupPath"), pstrDbBackupPath))
                trans.Commit();
        });
        if (!stored) return false;
    }
    plngPopMenuItemHeight = 330;
    // The local main database file, from the template when it is missing.
    if (!pobjFileSystem->FileExists(pstrMainMdbFilePath)) {
        if (pobjFileSystem->FileExists(pstrDataTmpMdbFilePath)) {
            try {
                ReplaceFileByCopy(pstrDataTmpMdbFilePath, pstrMainMdbFilePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            } catch (...) {
                // The template is there: the copy's own failure is the cause (a disk
                // too full for the file, a folder that takes no file), not a missing file.
                CaptureCurrentError();
                const long number = Err().Number;
                const QString why = Err().Description;
                Err().Clear();
                const QString own = DiskFailureInOwnWords(number, why);
                return refuse(QStringLiteral("程序无法用模板文件“") + pstrDataTmpMdbFilePath + QStringLiteral("”建立数据库文件“") +
                              pstrMainMdbFilePath + QStringLiteral("”，不能继续执行：") +
                              (own.isEmpty() ? why + QStringLiteral("。请检查该文件夹的权限和磁盘空间，然后重试。") : own));
            }
        }
        if (!pobjFileSystem->FileExists(pstrMainMdbFilePath)) {
            MsgBox(QStringLiteral("文件“") + pstrMainMdbFilePath + QStringLiteral("”和“") + pstrDataTmpMdbFilePath +
                       QStringLiteral("”都不存在，程序不能继续执行，请寻求软件开发商的帮助。"),
                   vb::vbOKOnly, QStringLiteral("提示信息"));
            return end(1);
        }
    }
    return true;
}

bool ProgramStart::Login()
{
    bool ok = false;
    if (plngLoginStyle == 0) {
        frmsys_LoginA dlg;
        ShowModal(dlg);
        ok = dlg.mblnLoginSucceed;
    } else if (plngLoginStyle == 1) {
        frmsys_LoginB dlg;
        ShowModal(dlg);
        ok = dlg.mblnLoginSucceed;
    }
    if (!ok) return end(0);
    // The local main database the operator logged in to is written next (the function
    // tree, the delete-check rules), and by every save after: it must take writes.
    if (plngArchitecture == 0) {
        if (const QString box = readOnlyStoreFile(pstrMainMdbFilePath); !box.isEmpty()) return refuse(box);
        if (Connect2MainMdb())
            if (const QString box = storeTakesNoWrite(*pcnnMainMdb); !box.isEmpty()) return refuse(box);
    }
    return true;
}

bool ProgramStart::OpenFrame()
{
    // The function tree first, then the delete-check rules that refer to it.
    if (!startUpStores([] {
            RefreshTFunction();
            RefreshTCheckBeforeDel();
        }))
        return false;
    // A schema without the period openings has no opening yet.
    pdatSzqcDate = FindMainTable(QStringLiteral("TSzqc")) ? GetSzqcDate() : QDateTime(QDate(1900, 1, 1), QTime(0, 0, 0));
    penmSetting_PackageNoteType = ReadNumericSetting(GetMainParaValue(QStringLiteral("penmSetting_PackageNoteType")));
    m_frame = std::make_unique<frmxt_MDI>();
    m_frame->setAttribute(Qt::WA_DeleteOnClose, false);
    m_frame->showMaximized();
    CheckEmptyJczl();
    return true;
}

bool ProgramStart::Main()
{
    LetWritesPastTheSizeLimitFail();  // done by RunProgram already; here for every caller
    if (!CheckNameAndInstance()) return false;
    if (!PrepareSettings()) return false;
    if (!Login()) return false;
    return OpenFrame();
}

bool LoadQtTranslation(QApplication& app, const QString& folder)
{
    const QString dir = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // Owned by the application: a translator must live as long as the texts it serves.
    auto* qt = new QTranslator(&app);
    if (qt->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"), dir)) {
        QCoreApplication::installTranslator(qt);
        return true;
    }
    delete qt;
    WriteLog(QStringLiteral("startup"), QStringLiteral("LoadQtTranslation"),
             QStringLiteral("Qt 的中文翻译文件 qtbase_zh_CN.qm 不在 %1，Qt 自带的对话框将显示英文。").arg(QDir::toNativeSeparators(dir)));
    return false;
}

void LetWritesPastTheSizeLimitFail()
{
    // The kernel ends a process that writes past its file size limit (ulimit -f) with
    // SIGXFSZ unless it handles or ignores the signal; handled, the write fails with
    // EFBIG, and the program tells it in the limit's words.
    CatchWritesPastTheSizeLimit();
}

int RunProgram(QApplication& app)
{
    LetWritesPastTheSizeLimitFail();
    LoadQtTranslation(app);
    UseFormsFont();
    app.setApplicationName(QStringLiteral(TVRN_PRODUCT_NAME));
    app.setApplicationVersion(QStringLiteral(TVRN_VERSION_TEXT));
    app.setQuitOnLastWindowClosed(false);
    ProgramStart start;
    if (!start.Main()) return start.ExitCode();
    return app.exec();
}
