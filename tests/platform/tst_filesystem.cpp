/*
 * Exercises copying, attributes and text streams of FileSystemObject, the SafeFileName check, and
 * the replacement of a file as a whole, against real files. Failures are provoked by the system
 * itself (/dev/full, a folder without write permission), by a rename step swapped in through
 * SetRenameStep, or by a writer callback that throws. The code under test reports them as VbError,
 * and the tests then check both the error and what is left on disk. A swapped-in step outlives the
 * call that installed it, so the previous one has to be put back before the next case.
 */
#include "testsupport.h"
#include "smalldisk.h"
#include "data/errlog.h"
#include "platform/err.h"
#include "platform/filesystem.h"
#include <QDir>
#include <QFile>
#include <cerrno>
#include <optional>

namespace {
// Truncate drops what the file held, so a shorter text leaves no tail of a longer one. The QFile
// closes as it goes out of scope, which puts the content on disk before the caller reads it back.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}
// A file that cannot be opened reads as empty, so comparing with a non-empty text also fails when
// the file is gone.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Keeps the contract of rename(2): errno set, -1 returned, and neither path touched, so a
// replacement fails at its very last step with the new file already written.
int refusingRename(const char*, const char*)
{
    errno = EXDEV;
    return -1;
}
// The rename step is a plain function pointer and cannot capture anything, so the errno it should
// report travels through this global. Set it before the replacement runs.
int g_renameErrno = 0;
int renameRefusedWith(const char*, const char*)
{
    errno = g_renameErrno;
    return -1;
}
} // namespace

class TestFileSystem : public QObject {
    Q_OBJECT
private slots:
    // Copying a file over itself must not lose it.
    void copyOntoItselfKeepsTheFile()
    {
        QTemporaryDir dir;
        FileSystemObject fs;
        const QString p = dir.filePath("Data.mdb");
        writeFile(p, "data");
        QVERIFY_THROWS_EXCEPTION(VbError, fs.CopyFile(p, p, true));
        QCOMPARE(readFile(p), QByteArray("data"));
        QVERIFY_THROWS_EXCEPTION(VbError, fs.CopyFile(p, dir.path(), true));  // the same file by its folder
        QCOMPARE(readFile(p), QByteArray("data"));
    }

    void copyReplacesAndRefuses()
    {
        QTemporaryDir dir;
        FileSystemObject fs;
        const QString a = dir.filePath("a.txt"), b = dir.filePath("b.txt");
        writeFile(a, "new");
        writeFile(b, "old");
        QVERIFY_THROWS_EXCEPTION(VbError, fs.CopyFile(a, b, false));
        QCOMPARE(readFile(b), QByteArray("old"));
        fs.CopyFile(a, b, true);
        QCOMPARE(readFile(b), QByteArray("new"));
        // The read-only attribute refuses the copy even with overwriting allowed. It is cleared
        // again before the missing source is tried, so that refusal can only come from the source.
        fs.SetAttributes(b, fsattr::ReadOnly);
        QVERIFY_THROWS_EXCEPTION(VbError, fs.CopyFile(a, b, true));
        fs.ClearAttributes(b);
        QCOMPARE(fs.GetAttributes(b) & fsattr::ReadOnly, 0);
        QVERIFY_THROWS_EXCEPTION(VbError, fs.CopyFile(dir.filePath("none"), b, true));
        QCOMPARE(readFile(b), QByteArray("new"));
        QCOMPARE(fs.FilesIn(dir.path()), (QStringList{"a.txt", "b.txt"}));  // no copy left behind
    }

    void textStreamLines()
    {
        QTemporaryDir dir;
        FileSystemObject fs;
        const QString p = dir.filePath("t.txt");
        // With false as the last argument a missing file raises an error instead of being created,
        // which is why CreateTextFile comes before the next opening.
        QVERIFY_THROWS_EXCEPTION(VbError, fs.OpenTextFile(p, TextStream::ForAppending, false));
        fs.CreateTextFile(p);
        auto ts = fs.OpenTextFile(p, TextStream::ForAppending);
        ts->WriteLine(QStringLiteral("一"));
        ts->WriteLine(QStringLiteral("two"));
        ts->Close();
        // Compared as bytes: UTF-8 without a byte order mark, CR LF after each line. The first
        // line takes 3 + 2 bytes and the second 3 + 2, ten in all.
        QCOMPARE(readFile(p), QStringLiteral("一\r\ntwo\r\n").toUtf8());
        auto in = fs.OpenTextFile(p, TextStream::ForReading);
        QCOMPARE(in->ReadLine(), QStringLiteral("一"));
        QCOMPARE(in->ReadLine(), QStringLiteral("two"));
        // The CR LF after "two" ends that line and does not begin an empty third one.
        QVERIFY(in->AtEndOfStream());
    }

    // A full device takes the writes into the stream's buffer and refuses them at the
    // close: the close says so, and the file is closed all the same.
    void textStreamOnAFullDevice()
    {
        if (!QFileInfo::exists(QStringLiteral("/dev/full"))) QSKIP("this machine has no /dev/full");
        FileSystemObject fs;
        auto ts = fs.OpenTextFile(QStringLiteral("/dev/full"), TextStream::ForAppending);
        ts->WriteLine(QStringLiteral("时间：…;"));
        QVERIFY_THROWS_EXCEPTION(VbError, ts->Close());
        QVERIFY(!ts->IsOpen());
        ts->Close();  // once closed, closing again is nothing
    }

    // What the system refused travels as its number, from the call that failed to the
    // words the operator reads: strerror's text is the desktop's language (under
    // zh_CN.UTF-8 "设备上没有空间"), which nothing may be decided by.
    void refusalsCarryTheSystemsNumber_data()
    {
        QTest::addColumn<QString>("how");  // "close": a text stream's close; "rename": a replacement's rename; "folder": a copy into it
        // Only the "rename" rows feed this value into the code, through g_renameErrno. In the
        // "close" and "folder" rows the system raises the error itself, and the column just names
        // the one expected.
        QTest::addColumn<int>("sysErrno");
        QTest::addColumn<long>("number");
        QTest::addColumn<QString>("words");
        const QString full = QStringLiteral("磁盘空间已满，请腾出磁盘空间后重试。");
        const QString readOnly = QStringLiteral("文件或者它所在的文件夹是只读的，请让它们可以写入后重试。");
        QTest::newRow("full device, text stream") << "close" << ENOSPC << errnum::kDiskFull << full;
        QTest::newRow("full disk, replacement") << "rename" << ENOSPC << errnum::kDiskFull << full;
        QTest::newRow("quota, replacement") << "rename" << EDQUOT << errnum::kDiskFull << full;
        QTest::newRow("read-only file system, replacement") << "rename" << EROFS << errnum::kReadOnlyFile << readOnly;
        QTest::newRow("failing disk, replacement") << "rename" << EIO << errnum::kDeviceIo
                                                  << QStringLiteral("读写文件时磁盘出错，请检查磁盘后重试。");
        // A cause with no number of its own falls back to kPermissionDenied, for which
        // DiskFailureInOwnWords gives an empty text.
        QTest::newRow("another cause, replacement") << "rename" << EXDEV << errnum::kPermissionDenied << QString();
        QTest::newRow("folder that takes no file, copy") << "folder" << EACCES << errnum::kReadOnlyFile << readOnly;
    }
    void refusalsCarryTheSystemsNumber()
    {
        QFETCH(QString, how);
        QFETCH(int, sysErrno);
        QFETCH(long, number);
        QFETCH(QString, words);
        QTemporaryDir dir;
        const QString target = dir.filePath("Data.mdb");
        writeFile(dir.filePath("DataTmp.mdb"), "template");
        // Holds a copy of the error past the catch block, and stays empty if nothing was thrown,
        // which the check after the try must rule out before the value is read.
        std::optional<VbError> raised;
        try {
            if (how == "close") {
                if (!QFileInfo::exists(QStringLiteral("/dev/full"))) QSKIP("this machine has no /dev/full");
                FileSystemObject fs;
                auto ts = fs.OpenTextFile(QStringLiteral("/dev/full"), TextStream::ForAppending);
                ts->WriteLine(QStringLiteral("时间：…;"));
                ts->Close();
            } else if (how == "rename") {
                g_renameErrno = sysErrno;
                const RenameStep before = SetRenameStep(&renameRefusedWith);
                // The inner try restores the rename step on the failing path too, then passes the
                // error on to the outer catch that records it.
                try {
                    ReplaceFileByCopy(dir.filePath("DataTmp.mdb"), target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                } catch (...) {
                    SetRenameStep(before);
                    throw;
                }
                SetRenameStep(before);
            } else {
                const QString folder = dir.filePath("Data");
                QVERIFY(QDir().mkpath(folder));
                // Read and search but no write for the owner: the folder can be entered, yet no
                // new file can be made in it.
                QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
                testsupport::BoundByPermissions bound;
                // A process with root's powers writes into the folder whatever its mode, and the
                // expected refusal would not come.
                if (!testsupport::FilePermissionsBind() && !bound.Active()) QSKIP("file permissions do not bind this process");
                ReplaceFileByCopy(dir.filePath("DataTmp.mdb"), folder + QStringLiteral("/Data.mdb"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            }
        } catch (const VbError& e) {
            raised = e;
        }
        QVERIFY(raised);
        QCOMPARE(raised->Number(), number);
        QCOMPARE(DiskFailureInOwnWords(raised->Number(), raised->Description()), words);
    }

    // A refused name gives an empty text, not a repaired one: "../x.Xml" becomes "", not "x.Xml".
    // The backslash is refused as well, though Unix allows it in a file name.
    void safeFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << "Bill.Xml" << "Bill.Xml";
        QTest::newRow("parent") << ".." << "";
        QTest::newRow("up and in") << "../x.Xml" << "";
        QTest::newRow("absolute") << "/etc/passwd" << "";
        QTest::newRow("backslash") << "a\\b.Xml" << "";
        QTest::newRow("empty") << "" << "";
    }
    void safeFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(SafeFileName(name), safe);
    }

    // A replacement either puts the whole new file in place or leaves the old one as
    // it was, and never leaves a half-written file beside it.
    void replaceAtomically_data()
    {
        QTest::addColumn<QString>("failure");  // "", "write", "journal", "rename"
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("replaced") << "" << true;
        QTest::newRow("created") << "" << false;
        QTest::newRow("writer fails") << "write" << true;
        // A backup's writer is SQLite, which keeps its journal beside the new file.
        QTest::newRow("writer fails, journal beside") << "journal" << true;
        QTest::newRow("rename refused") << "rename" << true;
        QTest::newRow("rename refused, no target") << "rename" << false;
    }
    void replaceAtomically()
    {
        QFETCH(QString, failure);
        QFETCH(bool, targetExists);
        QTemporaryDir dir;
        const QString target = dir.filePath("Data.mdb");
        if (targetExists) writeFile(target, "old");
        // Null stands for the ordinary rename, on which the succeeding rows depend.
        const RenameStep before = SetRenameStep(failure == "rename" ? &refusingRename : nullptr);
        bool raised = false;
        try {
            ReplaceFileAtomically(
                target,
                [&](const QString& part) {
                    // Rename swaps a file in as one step only within a single file system, hence
                    // the same folder.
                    QCOMPARE(QFileInfo(part).absolutePath(), QFileInfo(target).absolutePath());  // beside the target
                    writeFile(part, "new");
                    // Thrown after the part is written, so there is a file to clean up.
                    if (failure == "write") throw VbError(errnum::kPermissionDenied, "disk full");
                    if (failure == "journal") {
                        // SQLite names its journal after the database file with "-journal" added,
                        // so cleaning up the part alone would leave this one behind.
                        writeFile(part + QStringLiteral("-journal"), "journal");
                        throw VbError(errnum::kDatabase, "database or disk is full");
                    }
                },
                QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        } catch (const VbError& e) {
            raised = true;
            if (failure == "rename") QVERIFY(e.Description().contains(QStringLiteral("原文件保持不变")));
        }
        SetRenameStep(before);
        QCOMPARE(raised, !failure.isEmpty());
        if (failure.isEmpty()) {
            QCOMPARE(readFile(target), QByteArray("new"));
            // The permissions passed in decide the mode of the new file: other users can neither
            // read nor write it.
            QCOMPARE(QFile::permissions(target) & (QFileDevice::ReadOther | QFileDevice::WriteOther), QFileDevice::Permissions());
        } else {
            QCOMPARE(QFileInfo::exists(target), targetExists);
            if (targetExists) QCOMPARE(readFile(target), QByteArray("old"));
        }
        // Hidden files are listed too, so a leftover part with a leading dot would show. With
        // "rename" refused and no target before, the folder must end up empty.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (failure.isEmpty() || targetExists) ? QStringList{"Data.mdb"} : QStringList());
    }
};

TVRN_TEST_MAIN(TestFileSystem)
#include "tst_filesystem.moc"
