/*
 * Puts a layer between SQLite and its own file layer that counts the bytes files grow by and
 * refuses writes once the room is used up or the disk is set broken. SQLite calls the v functions
 * for whole files and the x functions for open ones; they pass the call on to the real layer, with
 * checks or accounting where the room is concerned. The room, the broken flag and the refusal
 * counter belong to the process, so files that outlive a SmallDisk still go through them. Two
 * further guards change limits of the kernel instead, the file size limit and the capabilities,
 * and put back in their destructors what they saved.
 */
#include "smalldisk.h"
#include <QFile>
#include <sqlite3.h>
#include <atomic>
#include <cstring>
#include <csignal>
#include <sys/resource.h>
#include <linux/capability.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// Bytes the files may still grow by, or kUnlimited (-1). Successful takes leave it at 0 or above,
// so counting down never turns a limit into the mark for none.
std::atomic<qint64> g_left{testsupport::SmallDisk::kUnlimited};
std::atomic<bool> g_broken{false};
std::atomic<int> g_refusals{0};
sqlite3_vfs* g_real = nullptr;  // SQLite's own layer
sqlite3_vfs g_shim;

// SQLite knows an open file only by its sqlite3_file pointer, so base must stay the first member
// for the casts to hold. The real layer's own file object lies directly behind this struct in the
// same allocation.
struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

// Takes `grow` bytes of the room left; false when it is not there.
bool take(qint64 grow)
{
    // Overwriting inside a file gives zero or a negative growth and costs nothing, even with no
    // room left.
    if (grow <= 0) return true;
    qint64 left = g_left.load();
    do {
        if (left == testsupport::SmallDisk::kUnlimited) return true;
        // With 4096 bytes left, a growth of 4096 passes and leaves 0, while 4097 is refused and
        // takes nothing. A failed exchange reloads left, so both tests run again on the value
        // another thread has set.
        if (grow > left) return false;
    } while (!g_left.compare_exchange_weak(left, left - grow));
    return true;
}
// An unlimited disk has to stay so: adding 4096 to the mark -1 would make it a limit of 4095
// bytes.
void giveBack(qint64 bytes)
{
    if (bytes <= 0) return;
    qint64 left = g_left.load();
    while (left != testsupport::SmallDisk::kUnlimited && !g_left.compare_exchange_weak(left, left + bytes)) {
    }
}

int xClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), p, n, at); }
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 at)
{
    if (g_broken) {
        ++g_refusals;
        return SQLITE_IOERR_WRITE;
    }
    sqlite3_int64 size = 0;
    // Without a known size the file counts as empty, so the write is charged for everything up to
    // its end.
    if (real(f)->pMethods->xFileSize(real(f), &size) != SQLITE_OK) size = 0;
    // Only the part past the present end is charged. In a file of 8192 bytes, writing 4096 at
    // offset 4096 costs 0, and at offset 8192 it costs 4096.
    if (!take(at + n - size)) {
        ++g_refusals;
        return SQLITE_FULL;
    }
    return real(f)->pMethods->xWrite(real(f), p, n, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 to)
{
    if (g_broken) {
        ++g_refusals;
        return SQLITE_IOERR_TRUNCATE;
    }
    sqlite3_int64 size = 0;
    // The size must be read before the cut. If it cannot be, taking it as the target length makes
    // the amount given back 0.
    if (real(f)->pMethods->xFileSize(real(f), &size) != SQLITE_OK) size = to;
    const int rc = real(f)->pMethods->xTruncate(real(f), to);
    if (rc == SQLITE_OK) giveBack(size - to);
    return rc;
}
int xSync(sqlite3_file* f, int flags)
{
    if (g_broken) {
        ++g_refusals;
        return SQLITE_IOERR_FSYNC;
    }
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int i, int sz, int ext, void volatile** p) { return real(f)->pMethods->xShmMap(real(f), i, sz, ext, p); }
int xShmLock(sqlite3_file* f, int off, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), off, n, flags); }
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); }
int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** p) { return real(f)->pMethods->xFetch(real(f), at, n, p); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return real(f)->pMethods->xUnfetch(real(f), at, p); }

// Version 3 of the method table includes the shared memory and the memory mapping calls. The
// forwarders call the real file's entries without testing them for null, so they count on a real
// layer that has them all.
const sqlite3_io_methods kShimIo = {3,        xClose,      xRead,   xWrite,          xTruncate,          xSync,
                                    xFileSize, xLock,      xUnlock, xCheckReservedLock, xFileControl,    xSectorSize,
                                    xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier, xShmUnmap, xFetch, xUnfetch};

int vOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* f = reinterpret_cast<ShimFile*>(file);
    // The room for the real file object comes from szOsFile, which the constructor sets to the sum
    // of both sizes.
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->base.pMethods = nullptr;
    const int rc = g_real->xOpen(g_real, name, f->real, flags, outFlags);
    // SQLite calls xClose on a file whose pMethods is set, even when opening failed. Following the
    // real layer here gets a half-opened file closed through it exactly when it asks for that.
    if (f->real->pMethods) f->base.pMethods = &kShimIo;
    return rc;
}
int vDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    struct stat st {};
    // Asked before the deletion, as the name leads to nothing afterwards; a file that is not there
    // counts as 0 bytes.
    const qint64 size = ::stat(name, &st) == 0 ? qint64(st.st_size) : 0;
    const int rc = g_real->xDelete(g_real, name, syncDir);
    if (rc == SQLITE_OK) giveBack(size);
    return rc;
}
int vAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int vFullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return g_real->xFullPathname(g_real, name, n, out); }
void* vDlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void vDlError(sqlite3_vfs*, int n, char* out) { g_real->xDlError(g_real, n, out); }
void (*vDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g_real->xDlSym(g_real, h, sym); }
void vDlClose(sqlite3_vfs*, void* h) { g_real->xDlClose(g_real, h); }
int vRandomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int vSleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int vCurrentTime(sqlite3_vfs*, double* t) { return g_real->xCurrentTime(g_real, t); }
int vGetLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError ? g_real->xGetLastError(g_real, n, out) : 0; }
int vCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return g_real->xCurrentTimeInt64(g_real, t); }
} // namespace

namespace {
// On a real file system: the filler takes all the room but `bytes` (none with no limit).
bool fillRealDisk(const QString& fs, qint64 bytes)
{
    const QByteArray filler = QFile::encodeName(fs + QStringLiteral("/.tvrn-filler"));
    const int fd = ::open(filler.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // An earlier filler is emptied first, so that its blocks count as free in the measurement
    // below. For kUnlimited this is all there is to do.
    bool ok = ::ftruncate(fd, 0) == 0;
    if (ok && bytes != testsupport::SmallDisk::kUnlimited) {
        struct statvfs v {};
        ok = ::fstatvfs(fd, &v) == 0;
        const qint64 avail = qint64(v.f_bavail) * qint64(v.f_frsize);
        // posix_fallocate reserves real blocks, where merely setting a length would leave a hole
        // that takes no room. With 10 MB available and 1 MB wanted, the filler takes 9 MB. It
        // returns an error number rather than setting errno, hence the comparison with 0.
        if (ok && avail > bytes) ok = ::posix_fallocate(fd, 0, off_t(avail - bytes)) == 0;
    }
    ::close(fd);
    return ok;
}
} // namespace

namespace testsupport {

QString SmallDisk::RealFileSystem() { return qEnvironmentVariable("TVRN_TEST_SMALL_FS"); }

SmallDisk::SmallDisk(qint64 bytesLeft)
{
    // Done once per process: looking up the default while the shim is registered as such would
    // find the shim itself, and its calls would then forward to themselves without end.
    if (!g_real) {
        sqlite3_initialize();
        g_real = sqlite3_vfs_find(nullptr);
        std::memset(&g_shim, 0, sizeof g_shim);
        // Version 2 adds xCurrentTimeInt64; the system call hooks of version 3 stay null and are
        // not offered.
        g_shim.iVersion = 2;
        g_shim.szOsFile = int(sizeof(ShimFile)) + g_real->szOsFile;
        g_shim.mxPathname = g_real->mxPathname;
        g_shim.zName = "tvrn_small_disk";
        g_shim.xOpen = vOpen;
        g_shim.xDelete = vDelete;
        g_shim.xAccess = vAccess;
        g_shim.xFullPathname = vFullPathname;
        g_shim.xDlOpen = vDlOpen;
        g_shim.xDlError = vDlError;
        g_shim.xDlSym = vDlSym;
        g_shim.xDlClose = vDlClose;
        g_shim.xRandomness = vRandomness;
        g_shim.xSleep = vSleep;
        g_shim.xCurrentTime = vCurrentTime;
        g_shim.xGetLastError = vGetLastError;
        g_shim.xCurrentTimeInt64 = vCurrentTimeInt64;
    }
    g_left = kUnlimited;
    g_broken = false;
    g_refusals = 0;
    SetBytesLeft(bytesLeft);
    // The default for every file opened from now on; files opened through it keep it
    // after this one is gone (it stays registered, with no limit).
    sqlite3_vfs_register(&g_shim, 1);
}

SmallDisk::~SmallDisk()
{
    // Files still open through the shim go on working without a limit; on a real file system this
    // empties the filler.
    SetBytesLeft(kUnlimited);
    g_broken = false;
    sqlite3_vfs_register(g_real, 1);
}

void SmallDisk::SetBytesLeft(qint64 bytes)
{
    const QString fs = RealFileSystem();
    if (fs.isEmpty()) {
        // On a real file system this is not reached, so the shim's own room stays unlimited and
        // fullness comes from the kernel alone.
        g_left = bytes;
        return;
    }
    if (!fillRealDisk(fs, bytes)) qFatal("the small file system %s cannot be filled", qPrintable(fs));
}
void SmallDisk::SetBroken(bool broken) { g_broken = broken; }
// A broken disk is played by the shim on a real file system too, so its refusals are counted there
// while the flag is set.
int SmallDisk::Refusals() const { return RealFileSystem().isEmpty() || g_broken ? int(g_refusals) : -1; }

} // namespace testsupport

namespace testsupport {

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    rlimit r{};
    ::getrlimit(RLIMIT_FSIZE, &r);
    // An unlimited limit becomes -1 here and turns back into the same value when cast to rlim_t in
    // the destructor.
    m_was = qint64(r.rlim_cur);
    // The write is refused with an error, not ended by the signal.
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard one stays, which lets an unprivileged process raise
    // the soft one again.
    r.rlim_cur = rlim_t(bytes);
    ::setrlimit(RLIMIT_FSIZE, &r);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit r{};
    ::getrlimit(RLIMIT_FSIZE, &r);
    r.rlim_cur = rlim_t(m_was);
    ::setrlimit(RLIMIT_FSIZE, &r);
    // The handler comes back after the limit, so that no write meets the low limit with the
    // signal's default action, which ends the process.
    std::signal(SIGXFSZ, m_handler);
}

} // namespace testsupport

namespace testsupport {

BoundByPermissions::BoundByPermissions()
{
    // Version 3 passes the capability sets as two 32-bit words each, hence the two data entries.
    // The pid 0 means the calling thread, so the object has to be destroyed on the thread that
    // made it.
    __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &head, data) != 0 || (data[0].effective == 0 && data[1].effective == 0)) return;
    for (int i = 0; i < 2; ++i) {
        // Three values for each word: the first fills places 0 to 2, the second 3 to 5, in the
        // order the destructor reads them.
        m_saved[3 * i] = data[i].effective;
        m_saved[3 * i + 1] = data[i].permitted;
        m_saved[3 * i + 2] = data[i].inheritable;
        // The permitted set is left alone, since a thread may only raise effective capabilities
        // that are still in it.
        data[i].effective = 0;
    }
    m_active = ::syscall(SYS_capset, &head, data) == 0;
}

BoundByPermissions::~BoundByPermissions()
{
    // When nothing was set aside, m_saved may be all zero, and setting that would take away the
    // thread's permitted capabilities for good.
    if (!m_active) return;
    __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    for (int i = 0; i < 2; ++i) {
        data[i].effective = m_saved[3 * i];
        data[i].permitted = m_saved[3 * i + 1];
        data[i].inheritable = m_saved[3 * i + 2];
    }
    ::syscall(SYS_capset, &head, data);
}

} // namespace testsupport
