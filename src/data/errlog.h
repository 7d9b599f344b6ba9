#pragma once
// The program folder, the error reporter and its log.
#include <QString>
#include <functional>

// The program folder, ending in exactly one "/": TVRN_HOME when set, otherwise the
// executable's folder when it is writable and not an installed one, otherwise the
// user's data folder (filled from the executable's folder on first start).
QString GetAppPath();
// The file an installation puts beside the executable.
inline constexpr char kInstalledMarker[] = "TVRN.installed";

// Reports the current error (Err()) of the routine `strProcName` of module
// `strModuleName`: writes the log line, shows the error box, clears the error.  A
// failure FailureInOwnWords has words for is shown in them, the driver's text in the
// log line only; the box says the report was logged only when it was.  Inside an
// operation that has told the server lost or out of reach (serverloss.h), only the
// log line is written.
void ErrHandle(const QString& strModuleName, const QString& strProcName, const QString& strParaNameList,
               const QString& strParaValueList);

// While one lives, ErrHandle writes its log line and shows no box: for a check that
// only colours a control as the focus leaves it (a number already taken), whose
// failure the operator's next command meets and reports itself.
class QuietReports {
public:
    QuietReports();
    ~QuietReports();
    QuietReports(const QuietReports&) = delete;
    QuietReports& operator=(const QuietReports&) = delete;
};

// Called in a catch block of an event handler (a click, a menu command) or of the net
// under the event loop: an error that has been reported where it happened
// (errnum::kAlreadyReported) stays silent, any other is reported by ErrHandle.
void ReportFailureInHandler(const QString& strModuleName, const QString& strProcName);

// What the operator was doing when a store failed, which decides what the words say
// was left undone and what to do again: a save from a window (whose document or
// settings stay in it), a delete (of a document or a record: nothing deleted, delete
// again), the layout a window keeps as it closes (column widths and order, the
// desktop's icon places), what the program keeps as it ends, the program's start, or a
// login's reading of the database it opens.  A save's or a delete's failure under a
// read of the clerk's action (serverloss.h) is told as the read's: nothing shown,
// nothing changed.
enum class StoreWork { Save, Delete, Layout, ProgramEnd, StartUp, Login };

// While one lives, the failures the reporter tells are told as failures of `work`
// (the innermost one holds).
class StoreWorkScope {
public:
    explicit StoreWorkScope(StoreWork work);
    ~StoreWorkScope();
    StoreWorkScope(const StoreWorkScope&) = delete;
    StoreWorkScope& operator=(const StoreWorkScope&) = delete;

private:
    StoreWork m_outer;
};

// The box of a commit whose answer was lost and that no look-up follows: where to look
// to see whether the write took, no word of a document.
QString UnlookedCommitText();
// The operator's words for a failure the program can name: the session with the
// network main database lost (errnum::kConnectionLost, or the driver's words for it),
// a COMMIT whose outcome is unknown (errnum::kCommitUnknown), and a store that is full,
// read only, failing on the disk, cannot be opened, damaged or not a database, held by
// another program, or short of memory (SQLite's result codes SQLITE_FULL,
// SQLITE_READONLY and SQLITE_PERM, SQLITE_IOERR, SQLITE_CANTOPEN, SQLITE_CORRUPT and
// SQLITE_NOTADB, SQLITE_BUSY, SQLITE_LOCKED and SQLITE_PROTOCOL, SQLITE_NOMEM;
// PostgreSQL's 53100; a file the system refused, errnum::kDiskFull, kReadOnlyFile,
// kDeviceIo; a write past the process's file size limit, errnum::kFileTooLarge or a
// failing or full disk while the kernel has refused such a write, filesystem.h), and a
// wait for another workstation that the server ended (55P03) or broke as a deadlock
// (40P01).  The server's failures are told by their SQLSTATE `state` (VbError::State,
// the driver's native code), never by their text.  Every other SQLite failure reaches
// the program-fault box, worded by its result code, SQLite's English in the log only.
// Each says what happened and what of `work` was not done (by default the work of the
// innermost StoreWorkScope, a window's save without one).  Empty for any other failure.
QString FailureInOwnWords(long number, const QString& description, const QString& state = QString());
QString FailureInOwnWords(long number, const QString& description, StoreWork work, const QString& state = QString());
// The SQLite result code (the primary one) that a failure of an SQLite file carries at
// the end of its text ("[SQLite 26]"), or -1 for a failure without one.
int SqliteResultCode(const QString& description);
// What a full, read-only, failing or unopenable disk or store is, in a few words with
// what the operator can do about it ("磁盘空间已满，…请腾出磁盘空间"), for a failure
// that is not a store's own (a copy, a backup); empty when the failure (its number, or
// SQLite's words) is none of them.
QString DiskFailureInOwnWords(long number, const QString& description);

// While one lives, the reporter shows no box and logs only the first failure, which it
// keeps: a run of stores that is told as one (what the program keeps as it ends),
// whose every later step fails for the same cause.  The owner tells the outcome.
class HeldReports {
public:
    HeldReports();
    ~HeldReports();
    bool Failed() const { return m_failed; }
    // Whether the first failure is one the system has words for (a store full, read
    // only or failing, a lost server), rather than a fault of the program's own.
    bool InOwnWords() const;
    // The first failure as the reporter would have shown it, in the system's words for
    // `work` where it has them.
    QString Text(StoreWork work) const;
    // Called by the reporter after each held failure (the first and the later ones).
    void SetOnFailure(std::function<void()> f) { m_onFailure = std::move(f); }
    HeldReports(const HeldReports&) = delete;
    HeldReports& operator=(const HeldReports&) = delete;

private:
    HeldReports* m_outer;
    bool m_failed = false;
    long m_number = 0;
    QString m_description, m_state, m_rawText;
    std::function<void()> m_onFailure;
    friend void ErrHandle(const QString&, const QString&, const QString&, const QString&);
};

// A save that begins again once when its first run met statements kept on the server
// that no longer fit a table another workstation changed (errnum::kPlansChanged):
// while one is alive, the reporter logs the first such failure without a box and
// Happened() tells the save to run once more; a failure of the second run is shown,
// in the program's words.
class PlansChangedRetry {
public:
    PlansChangedRetry();
    ~PlansChangedRetry();
    // True once, after the first run met the failure; the second run then reports.
    bool Happened();
    PlansChangedRetry(const PlansChangedRetry&) = delete;
    PlansChangedRetry& operator=(const PlansChangedRetry&) = delete;

private:
    PlansChangedRetry* m_outer;
    bool m_met = false;
    bool m_spent = false;
    friend void ErrHandle(const QString&, const QString&, const QString&, const QString&);
};

// Runs `once` and, when that run met the failure above, once more from its start;
// `done(outcome)` tells whether a run stored its work.
template <typename F, typename Done>
auto RunAgainIfPlansChanged(F&& once, Done&& done) -> decltype(once())
{
    PlansChangedRetry retry;
    auto out = once();
    if (!done(out) && retry.Happened()) out = once();
    return out;
}

// The reporter's message text for the current error.
QString ErrMessageText(long number, const QString& description, const QString& strModuleName,
                       const QString& strProcName, const QString& strParaNameList, const QString& strParaValueList);
// The same, for a report the log could not take: it says so instead of naming the log.
QString ErrMessageTextUnlogged(long number, const QString& description, const QString& strModuleName,
                               const QString& strProcName, const QString& strParaNameList, const QString& strParaValueList);

// Appends one line to "Log_New.txt", rolling it over into "Log_Old.txt" before its 100th line.
// Returns false when the log could not be written (the caller goes on regardless).
bool WriteLog(const QString& strModuleName, const QString& strProcName, const QString& strLogText);
