#pragma once
// The file-system service: files, folders, attributes, copies and text streams.
// Attributes map onto permissions: read-only is the lack of write permission;
// hidden, system and archive have no meaning here and read as off.
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace fsattr {
constexpr int Normal = 0, ReadOnly = 1, Hidden = 2, System = 4, Archive = 32, Directory = 16;
}

class TextStream {
public:
    enum Mode { ForReading = 1, ForWriting = 2, ForAppending = 8 };
    explicit TextStream(const QString& path, Mode mode, bool create);
    ~TextStream();
    bool IsOpen() const { return m_file.isOpen(); }
    void Write(const QString& text);
    void WriteLine(const QString& text = QString());  // ends the line with CR LF
    QString ReadLine();
    QString ReadAll();
    bool AtEndOfStream() const;
    // Closes the file; raises when what was written could not be put into it (a full
    // disk, a failing device).  The destructor closes without that check.
    void Close();

private:
    QFile m_file;
};

class FileSystemObject {
public:
    bool FileExists(const QString& path) const;
    bool FolderExists(const QString& path) const;
    void CreateFolder(const QString& path) const;          // raises when it cannot
    void CopyFile(const QString& from, const QString& to, bool overwrite = true) const;  // raises
    void DeleteFile(const QString& path) const;           // raises when it cannot
    void DeleteFolder(const QString& path) const;
    void MoveFile(const QString& from, const QString& to) const;
    int GetAttributes(const QString& path) const;
    void SetAttributes(const QString& path, int attributes) const;
    // Creates an empty text file (raises when it cannot); overwrite false keeps an existing one.
    void CreateTextFile(const QString& path, bool overwrite = true) const;
    // Opens a text stream; raises when the file cannot be opened.
    std::unique_ptr<TextStream> OpenTextFile(const QString& path, TextStream::Mode mode, bool create = false) const;
    QString GetFileName(const QString& path) const;
    QString GetBaseName(const QString& path) const;
    QString GetExtensionName(const QString& path) const;
    QString GetParentFolderName(const QString& path) const;
    qint64 FileSize(const QString& path) const;
    QStringList FilesIn(const QString& folder, const QString& pattern = QStringLiteral("*")) const;
    QStringList FoldersIn(const QString& folder) const;
    // Clears read-only, hidden, system and archive: the file becomes plainly writable.
    void ClearAttributes(const QString& path) const;
};

// Replaces the file `target` by the one that `write` makes at the path it is handed: a
// new file beside the target, in the same folder.  The new file is flushed to the disk
// and then renamed over the target in one step, so `target` is at every moment either
// the old file whole or the new one whole: when anything fails the old file stays as it
// was, no half-written file is left behind, and VbError is raised.  A missing target is
// simply created.  With `permissions` the new file is made empty with them before
// `write` is called (a writer fills the file it is handed, or replaces it), so it is
// never open to others.  New files that earlier replacements of the same target left
// behind (killed halfway), unchanged for kStalePartSeconds, are removed first.
constexpr int kStalePartSeconds = 120;
void ReplaceFileAtomically(const QString& target, const std::function<void(const QString& newFile)>& write,
                           std::optional<QFileDevice::Permissions> permissions = std::nullopt);
// The same with a copy of `from` as the new file.
void ReplaceFileByCopy(const QString& from, const QString& target,
                       std::optional<QFileDevice::Permissions> permissions = std::nullopt);
// The step that puts the new file in the target's place (rename(2) unless replaced).
// Tests put a failing one here to see that a replacement that cannot finish keeps the
// old file; returns the step in force before, nullptr restores rename(2).
using RenameStep = int (*)(const char* from, const char* to);
RenameStep SetRenameStep(RenameStep step);

// Reduces a name read from a file or typed by an operator to a bare file name that
// stays inside its folder; returns an empty text for names that cannot be made safe
// ("..", absolute paths, separators).
QString SafeFileName(const QString& name);

// A file operation the system refused with error number `e` (errno), in the program's
// words: what happened ("磁盘空间已满", "当前用户没有写入的权限", …; for a cause of no
// words of its own, its number) and what the operator can do ("请腾出磁盘空间"), so
// that no box shows strerror's or Qt's text, which speak English or the desktop's
// language.  Neither ends with a stop.
struct SystemErrorWords {
    QString cause, remedy;
};
SystemErrorWords SystemErrorInOwnWords(int e);

// Lets a write past the process's file size limit (ulimit -f) fail with EFBIG instead
// of ending the program (the kernel's SIGXFSZ), and notes each such refusal: SQLite
// reports one as a failing disk, which the reporter tells apart by this fact.
void CatchWritesPastTheSizeLimit();
// Whether the kernel refused a write of this process for passing its file size limit
// since CatchWritesPastTheSizeLimit, the limit still in force.
bool WritePastTheSizeLimitRefused();
