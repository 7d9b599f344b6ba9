#pragma once
// A disk with little room left, or one that fails, as SQLite's files meet it.
#include <QString>
#include <QtGlobal>

namespace testsupport {

// While one lives, every SQLite file opened from then on (the program's stores among
// them) is written through a layer over SQLite's own file layer that answers as the
// disk would: a write that would make the files take more than the room left fails
// as on a full disk (SQLITE_FULL, "database or disk is full"), and a broken disk
// fails every write and sync as a failing one (SQLITE_IOERR, "disk I/O error").  The
// room is what the files grow by, given back when a file shrinks or is deleted (a
// rolled-back journal).  Files opened before keep the plain layer; the room can be
// changed while files are open.  The kernel is not involved, so the test runs as any
// user and in any folder.
// Where the machine allows it, ctest runs the same cases again on a real small file
// system of their own (TVRN_TEST_SMALL_FS names it, the tests' temporary folder): the
// room left is then made by a filler file on it, and the kernel refuses the writes.
class SmallDisk {
public:
    static constexpr qint64 kUnlimited = -1;
    explicit SmallDisk(qint64 bytesLeft = kUnlimited);
    ~SmallDisk();
    void SetBytesLeft(qint64 bytes);
    void SetBroken(bool broken);
    // The writes refused since the disk was made (full or broken); -1 when the kernel
    // refused them (a real file system), which are not counted.
    int Refusals() const;
    // The real small file system the tests run on, or empty.
    static QString RealFileSystem();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
};

// While one lives, the kernel lets this process grow no file beyond `bytes` (its file
// size limit, which binds root too): a write past it fails (EFBIG) as on a full disk,
// for every file the process writes, SQLite's or not.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    qint64 m_was;
    void (*m_handler)(int);
};

// While one lives, the calling thread works without its effective capabilities: root
// is bound by files' permissions as another user is (a file of another user's that
// is read only stays so), and gets them back at the end.  Inactive for a process
// that has none to set aside.
class BoundByPermissions {
public:
    BoundByPermissions();
    ~BoundByPermissions();
    bool Active() const { return m_active; }
    BoundByPermissions(const BoundByPermissions&) = delete;
    BoundByPermissions& operator=(const BoundByPermissions&) = delete;

private:
    bool m_active = false;
    unsigned m_saved[6] = {};
};

} // namespace testsupport
