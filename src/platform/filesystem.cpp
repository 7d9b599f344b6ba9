#include "filesystem.h"
#include "err.h"
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUuid>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString cannotWriteText(const QString& path, int e)
{
    return QStringLiteral("无法写入文件“") + QDir::toNativeSeparators(path) + QStringLiteral("”：") + SystemErrorInOwnWords(e).cause;
}
} // namespace

TextStream::TextStream(const QString& path, Mode mode, bool create) : m_file(path)
{
    if (!create && !m_file.exists()) return;
    QIODevice::OpenMode om = mode == ForReading ? QIODevice::ReadOnly
                             : mode == ForWriting ? (QIODevice::WriteOnly | QIODevice::Truncate)
                                                  : (QIODevice::WriteOnly | QIODevice::Append);
    m_file.open(om);
}

TextStream::~TextStream()
{
    // A stream left without Close (an exception on the way) is closed unchecked: a
    // writer that must know whether its text reached the file calls Close itself.
    if (m_file.isOpen()) m_file.close();
}

void TextStream::Write(const QString& text)
{
    if (!m_file.isOpen()) throw VbError(errnum::kPermissionDenied, QStringLiteral("文件未打开"));
    QByteArray b = text.toUtf8();
    errno = 0;
    if (m_file.write(b) != b.size()) {
        const int e = errno;
        throw VbError(errnum::OfSystemError(e, errnum::kPermissionDenied), cannotWriteText(m_file.fileName(), e));
    }
}

void TextStream::WriteLine(const QString& text) { Write(text + QStringLiteral("\r\n")); }

QString TextStream::ReadLine()
{
    QByteArray line = m_file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    return QString::fromUtf8(line);
}

QString TextStream::ReadAll() { return QString::fromUtf8(m_file.readAll()); }
bool TextStream::AtEndOfStream() const { return !m_file.isOpen() || m_file.atEnd(); }
void TextStream::Close()
{
    if (!m_file.isOpen()) return;
    // What was written waits in the stream's buffer until here: on a full disk the
    // write itself succeeds and the flush is what fails.
    errno = 0;
    const bool flushed = m_file.flush();
    const int e = errno;
    const QString path = m_file.fileName();
    m_file.close();
    if (!flushed) throw VbError(errnum::OfSystemError(e, errnum::kPermissionDenied), cannotWriteText(path, e));
}

bool FileSystemObject::FileExists(const QString& path) const
{
    QFileInfo fi(path);
    return fi.exists() && fi.isFile();
}

bool FileSystemObject::FolderExists(const QString& path) const
{
    QFileInfo fi(path);
    return fi.exists() && fi.isDir();
}

void FileSystemObject::CreateFolder(const QString& path) const
{
    if (FolderExists(path)) throw VbError(errnum::kFileExists, QStringLiteral("文件夹已存在：") + path);
    if (!QDir().mkpath(path)) throw VbError(errnum::kPathNotFound, QStringLiteral("无法创建文件夹：") + path);
}

void FileSystemObject::CopyFile(const QString& from, const QString& to, bool overwrite) const
{
    if (!FileExists(from)) throw VbError(errnum::kFileNotFound, QStringLiteral("文件未找到：") + from);
    QString target = to;
    if (FolderExists(target)) target = QDir(target).filePath(QFileInfo(from).fileName());
    if (QFileInfo::exists(target)) {
        if (!overwrite) throw VbError(errnum::kFileExists, QStringLiteral("文件已存在：") + target);
        // Replacing a file by itself would delete it before the copy.
        if (QFileInfo(target).canonicalFilePath() == QFileInfo(from).canonicalFilePath())
            throw VbError(errnum::kPermissionDenied, QStringLiteral("没有权限：") + target);
        if (GetAttributes(target) & fsattr::ReadOnly)
            throw VbError(errnum::kPermissionDenied, QStringLiteral("没有权限：") + target);
    }
    ReplaceFileByCopy(from, target);
}

void FileSystemObject::DeleteFile(const QString& path) const
{
    if (!FileExists(path)) throw VbError(errnum::kFileNotFound, QStringLiteral("文件未找到：") + path);
    if (!QFile::remove(path)) throw VbError(errnum::kPermissionDenied, QStringLiteral("无法删除文件：") + path);
}

void FileSystemObject::DeleteFolder(const QString& path) const
{
    if (!FolderExists(path)) throw VbError(errnum::kPathNotFound, QStringLiteral("文件夹未找到：") + path);
    if (!QDir(path).removeRecursively()) throw VbError(errnum::kPermissionDenied, QStringLiteral("无法删除文件夹：") + path);
}

void FileSystemObject::MoveFile(const QString& from, const QString& to) const
{
    if (!FileExists(from)) throw VbError(errnum::kFileNotFound, QStringLiteral("文件未找到：") + from);
    if (QFileInfo::exists(to)) throw VbError(errnum::kFileExists, QStringLiteral("文件已存在：") + to);
    if (!QFile::rename(from, to)) throw VbError(errnum::kPermissionDenied, QStringLiteral("无法移动文件：") + to);
}

int FileSystemObject::GetAttributes(const QString& path) const
{
    QFileInfo fi(path);
    if (!fi.exists()) throw VbError(errnum::kFileNotFound, QStringLiteral("文件未找到：") + path);
    int a = fsattr::Normal;
    if (!(fi.permissions() & QFileDevice::WriteOwner)) a |= fsattr::ReadOnly;
    if (fi.isDir()) a |= fsattr::Directory;
    return a;
}

void FileSystemObject::SetAttributes(const QString& path, int attributes) const
{
    QFileInfo fi(path);
    if (!fi.exists()) throw VbError(errnum::kFileNotFound, QStringLiteral("文件未找到：") + path);
    QFileDevice::Permissions p = QFile::permissions(path);
    if (attributes & fsattr::ReadOnly) p &= ~(QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther);
    else p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (!QFile::setPermissions(path, p)) throw VbError(errnum::kPermissionDenied, QStringLiteral("无法修改文件属性：") + path);
}

void FileSystemObject::ClearAttributes(const QString& path) const
{
    if (QFileInfo::exists(path)) SetAttributes(path, fsattr::Normal);
}

void FileSystemObject::CreateTextFile(const QString& path, bool overwrite) const
{
    if (!overwrite && QFileInfo::exists(path)) throw VbError(errnum::kFileExists, QStringLiteral("文件已存在：") + path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw VbError(errnum::kPermissionDenied, QStringLiteral("无法创建文件：") + path);
}

std::unique_ptr<TextStream> FileSystemObject::OpenTextFile(const QString& path, TextStream::Mode mode, bool create) const
{
    auto ts = std::make_unique<TextStream>(path, mode, create);
    if (!ts->IsOpen()) {
        if (!QFileInfo::exists(path)) throw VbError(errnum::kFileNotFound, QStringLiteral("文件未找到：") + path);
        throw VbError(errnum::kPermissionDenied, QStringLiteral("无法打开文件：") + path);
    }
    return ts;
}

QString FileSystemObject::GetFileName(const QString& path) const { return QFileInfo(path).fileName(); }
QString FileSystemObject::GetBaseName(const QString& path) const { return QFileInfo(path).completeBaseName(); }
QString FileSystemObject::GetExtensionName(const QString& path) const { return QFileInfo(path).suffix(); }
QString FileSystemObject::GetParentFolderName(const QString& path) const
{
    QString p = path;
    while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
    return QFileInfo(p).path();
}
qint64 FileSystemObject::FileSize(const QString& path) const { return QFileInfo(path).size(); }

QStringList FileSystemObject::FilesIn(const QString& folder, const QString& pattern) const
{
    return QDir(folder).entryList(QStringList{pattern}, QDir::Files, QDir::Name);
}

QStringList FileSystemObject::FoldersIn(const QString& folder) const
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

namespace {
RenameStep g_renameStep = nullptr;

// Flushes the file's content to the disk, so that the rename that follows never puts an
// incomplete file in the target's place after a power cut.
bool syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Makes the rename itself durable; a folder that cannot be synced (some file systems
// refuse) does not undo a replacement that has already taken place.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

RenameStep SetRenameStep(RenameStep step)
{
    RenameStep before = g_renameStep;
    g_renameStep = step;
    return before;
}

namespace {
mode_t modeOf(QFileDevice::Permissions p)
{
    mode_t m = 0;
    if (p & QFileDevice::ReadOwner) m |= S_IRUSR;
    if (p & QFileDevice::WriteOwner) m |= S_IWUSR;
    if (p & QFileDevice::ExeOwner) m |= S_IXUSR;
    if (p & QFileDevice::ReadGroup) m |= S_IRGRP;
    if (p & QFileDevice::WriteGroup) m |= S_IWGRP;
    if (p & QFileDevice::ExeGroup) m |= S_IXGRP;
    if (p & QFileDevice::ReadOther) m |= S_IROTH;
    if (p & QFileDevice::WriteOther) m |= S_IWOTH;
    if (p & QFileDevice::ExeOther) m |= S_IXOTH;
    return m;
}

// New files of earlier replacements of the same target that were killed before they
// finished.  One still being written by another replacement changes all the time, so
// only those left unchanged for a while are taken for abandoned.
void removeStaleParts(const QString& folder, const QString& fileName)
{
    // Against the files' own times, which this computer's clock wrote.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-kStalePartSeconds);
    const QString stem = QStringLiteral(".") + fileName + QStringLiteral(".*.part");
    const QFileInfoList parts = QDir(folder).entryInfoList({stem, stem + QStringLiteral("-journal"), stem + QStringLiteral("-wal"), stem + QStringLiteral("-shm")},
                                                          QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : parts)
        if (fi.lastModified().toUTC() < before) QFile::remove(fi.absoluteFilePath());
}
} // namespace

void ReplaceFileAtomically(const QString& target, const std::function<void(const QString& newFile)>& write,
                           std::optional<QFileDevice::Permissions> permissions)
{
    const QFileInfo dst(target);
    const QString folder = dst.absolutePath();
    if (!QFileInfo(folder).isDir())
        throw VbError(errnum::kPathNotFound, QStringLiteral("文件夹“") + folder + QStringLiteral("”不存在。"));
    // A hidden name of its own in the target's folder: the rename stays within one file
    // system, and two replacements of the same file never share a new file.
    const QString part = folder + QStringLiteral("/.") + dst.fileName() + QStringLiteral(".") +
                         QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".part");
    const QString cannotWrite = QStringLiteral("无法写入文件“") + target + QStringLiteral("”，原文件保持不变");
    removeStaleParts(folder, dst.fileName());
    if (permissions) {
        // The new file holds its permissions from the moment it exists (an empty file
        // the writer fills): a replacement killed halfway leaves no copy others can read.
        const int fd = ::open(QFile::encodeName(part).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modeOf(*permissions));
        if (fd < 0) {
            const int e = errno;
            throw VbError(errnum::OfSystemError(e, errnum::kPermissionDenied),
                          cannotWrite + QStringLiteral("：") + SystemErrorInOwnWords(e).cause + QStringLiteral("。"));
        }
        ::fchmod(fd, modeOf(*permissions));  // exactly the mode asked for, whatever the process's umask
        ::close(fd);
    }
    try {
        write(part);
        if (!QFileInfo(part).isFile()) throw VbError(errnum::kPermissionDenied, cannotWrite + QStringLiteral("。"));
        if (permissions && !QFile::setPermissions(part, *permissions))
            throw VbError(errnum::kPermissionDenied, cannotWrite + QStringLiteral("。"));
        errno = 0;
        if (!syncFile(part)) throw VbError(errnum::OfSystemError(errno, errnum::kPermissionDenied), cannotWrite + QStringLiteral("。"));
        RenameStep step = g_renameStep ? g_renameStep : &::rename;
        if (step(QFile::encodeName(part).constData(), QFile::encodeName(dst.absoluteFilePath()).constData()) != 0) {
            const int e = errno;
            throw VbError(errnum::OfSystemError(e, errnum::kPermissionDenied),
                          cannotWrite + QStringLiteral("：") + SystemErrorInOwnWords(e).cause + QStringLiteral("。"));
        }
    } catch (...) {
        // A writer that made the new file as a SQLite database (a backup) may leave
        // SQLite's files beside it when it fails: they go with it.
        for (const QString& p : {part, part + QStringLiteral("-journal"), part + QStringLiteral("-wal"), part + QStringLiteral("-shm")})
            QFile::remove(p);
        throw;
    }
    syncFolder(folder);
}

void ReplaceFileByCopy(const QString& from, const QString& target, std::optional<QFileDevice::Permissions> permissions)
{
    if (!QFileInfo(from).isFile()) throw VbError(errnum::kFileNotFound, QStringLiteral("文件未找到：") + from);
    ReplaceFileAtomically(
        target,
        [&](const QString& part) {
            // Copied into the new file the replacement made (it holds the permissions
            // asked for), or into one of its own when none were asked for.
            QFile in(from), out(part);
            QString why;
            int e = 0;  // the system's error number of the call that failed, as the failure's number tells it
            const auto failed = [&e] {
                e = errno;
                return SystemErrorInOwnWords(e).cause;
            };
            // A template that cannot be read is no disk that takes no write: of its
            // failures only the disk's own (EIO) is told as such.
            const auto failedReading = [&e] {
                const int read = errno;
                e = read == EIO ? EIO : 0;
                return QStringLiteral("源文件无法读取：") + SystemErrorInOwnWords(read).cause;
            };
            errno = 0;
            if (!in.open(QIODevice::ReadOnly)) why = failedReading();
            else if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) why = failed();
            else {
                // Qt tells a refused write as an "Unknown error": the system's error
                // number says why.
                QByteArray chunk;
                while (why.isEmpty() && !(chunk = in.read(1 << 20)).isEmpty()) {
                    errno = 0;
                    if (out.write(chunk) != chunk.size()) why = failed();
                }
                if (why.isEmpty() && in.error() != QFileDevice::NoError) why = failedReading();
                errno = 0;
                if (why.isEmpty() && !out.flush()) why = failed();
            }
            if (!why.isEmpty())
                throw VbError(errnum::OfSystemError(e, errnum::kPermissionDenied), QStringLiteral("无法复制文件“") + from +
                                                                                        QStringLiteral("”到“") + target +
                                                                                        QStringLiteral("”，原文件保持不变：") + why);
        },
        permissions);
}

QString SafeFileName(const QString& name)
{
    QString n = name.trimmed();
    if (n.isEmpty() || n == QStringLiteral(".") || n == QStringLiteral("..")) return QString();
    if (n.contains(u'/') || n.contains(u'\\') || n.contains(u':') || n.contains(QChar(0))) return QString();
    if (n.startsWith(u'~')) return QString();
    return n;
}

SystemErrorWords SystemErrorInOwnWords(int e)
{
    switch (e) {
    case ENOSPC:
    case EDQUOT:
        return {QStringLiteral("磁盘空间已满"), QStringLiteral("请腾出磁盘空间")};
    case EROFS:
        // A file system the kernel found failing is remounted read only.
        return {QStringLiteral("文件所在的磁盘是只读的（磁盘出错时系统也会把它改为只读）"),
                QStringLiteral("请检查磁盘，并让它可以写入")};
    case EACCES:
    case EPERM:
        return {QStringLiteral("当前用户没有这样做的权限"), QStringLiteral("请让当前用户可以写入该文件和文件夹（或者请系统管理员修改它们的权限）")};
    case EIO:
        return {QStringLiteral("读写时磁盘出错"), QStringLiteral("请检查磁盘")};
    case EFBIG:
        return {QStringLiteral("文件超过了系统允许的大小"), QStringLiteral("请检查磁盘和系统对文件大小的限制")};
    case ENOENT:
    case ENOTDIR:
        return {QStringLiteral("文件或者文件夹不存在"), QStringLiteral("请检查文件和文件夹")};
    default:
        return {e ? QStringLiteral("系统错误代码 %1").arg(e) : QStringLiteral("系统没有说明原因"),
                QStringLiteral("请检查文件夹的权限和磁盘空间")};
    }
}

namespace {
volatile std::sig_atomic_t g_writePastLimit = 0;
extern "C" void notePastTheSizeLimit(int) { g_writePastLimit = 1; }
} // namespace

void CatchWritesPastTheSizeLimit()
{
    struct sigaction a {};
    a.sa_handler = notePastTheSizeLimit;
    sigemptyset(&a.sa_mask);
    a.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &a, nullptr);
}

bool WritePastTheSizeLimitRefused()
{
    if (!g_writePastLimit) return false;
    rlimit r{};
    return ::getrlimit(RLIMIT_FSIZE, &r) == 0 && r.rlim_cur != RLIM_INFINITY;
}
