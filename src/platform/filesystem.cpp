#include "filesystem.h"
#include "err.h"
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <cstdio>

TextStream::TextStream(const QString& path, Mode mode, bool create) : m_file(path)
{
    if (!create && !m_file.exists()) return;
    QIODevice::OpenMode om = mode == ForReading ? QIODevice::ReadOnly
                             : mode == ForWriting ? (QIODevice::WriteOnly | QIODevice::Truncate)
                                                  : (QIODevice::WriteOnly | QIODevice::Append);
    m_file.open(om);
}

TextStream::~TextStream() { Close(); }

void TextStream::Write(const QString& text)
{
    if (!m_file.isOpen()) throw VbError(errnum::kPermissionDenied, QStringLiteral("文件未打开"));
    QByteArray b = text.toUtf8();
    if (m_file.write(b) != b.size()) throw VbError(errnum::kPermissionDenied, m_file.errorString());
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
    if (m_file.isOpen()) m_file.close();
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
        // The copy is made beside the target first, so a copy that fails leaves the
        // file it was to replace as it was.
        const QString part = target + QStringLiteral(".tvrn-part");
        QFile::remove(part);
        if (!QFile::copy(from, part)) {
            QFile::remove(part);
            throw VbError(errnum::kPermissionDenied, QStringLiteral("无法复制文件：") + target);
        }
        // rename() replaces the target in one step.
        if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
            QFile::remove(part);
            throw VbError(errnum::kPermissionDenied, QStringLiteral("无法复制文件：") + target);
        }
        return;
    }
    if (!QFile::copy(from, target)) throw VbError(errnum::kPermissionDenied, QStringLiteral("无法复制文件：") + target);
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

QString SafeFileName(const QString& name)
{
    QString n = name.trimmed();
    if (n.isEmpty() || n == QStringLiteral(".") || n == QStringLiteral("..")) return QString();
    if (n.contains(u'/') || n.contains(u'\\') || n.contains(u':') || n.contains(QChar(0))) return QString();
    if (n.startsWith(u'~')) return QString();
    return n;
}
