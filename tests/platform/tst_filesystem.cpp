#include "testsupport.h"
#include "platform/err.h"
#include "platform/filesystem.h"
#include <QDir>
#include <QFile>
#include <cerrno>

namespace {
void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
int refusingRename(const char*, const char*)
{
    errno = EXDEV;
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
        QVERIFY_THROWS_EXCEPTION(VbError, fs.OpenTextFile(p, TextStream::ForAppending, false));
        fs.CreateTextFile(p);
        auto ts = fs.OpenTextFile(p, TextStream::ForAppending);
        ts->WriteLine(QStringLiteral("一"));
        ts->WriteLine(QStringLiteral("two"));
        ts->Close();
        QCOMPARE(readFile(p), QStringLiteral("一\r\ntwo\r\n").toUtf8());
        auto in = fs.OpenTextFile(p, TextStream::ForReading);
        QCOMPARE(in->ReadLine(), QStringLiteral("一"));
        QCOMPARE(in->ReadLine(), QStringLiteral("two"));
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
        const RenameStep before = SetRenameStep(failure == "rename" ? &refusingRename : nullptr);
        bool raised = false;
        try {
            ReplaceFileAtomically(
                target,
                [&](const QString& part) {
                    QCOMPARE(QFileInfo(part).absolutePath(), QFileInfo(target).absolutePath());  // beside the target
                    writeFile(part, "new");
                    if (failure == "write") throw VbError(errnum::kPermissionDenied, "disk full");
                    if (failure == "journal") {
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
            QCOMPARE(QFile::permissions(target) & (QFileDevice::ReadOther | QFileDevice::WriteOther), QFileDevice::Permissions());
        } else {
            QCOMPARE(QFileInfo::exists(target), targetExists);
            if (targetExists) QCOMPARE(readFile(target), QByteArray("old"));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (failure.isEmpty() || targetExists) ? QStringList{"Data.mdb"} : QStringList());
    }
};

TVRN_TEST_MAIN(TestFileSystem)
#include "tst_filesystem.moc"
