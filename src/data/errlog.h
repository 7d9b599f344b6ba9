#pragma once
// The program folder, the error reporter and its log.
#include <QString>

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

// The operator's words for a failure the program can name: the session with the
// network main database lost (errnum::kConnectionLost, or the driver's words for it),
// a COMMIT whose outcome is unknown (errnum::kCommitUnknown), and a store that is full,
// read only, failing on the disk or cannot be opened (SQLite's SQLITE_FULL,
// SQLITE_READONLY, SQLITE_IOERR, SQLITE_CANTOPEN; PostgreSQL's 53100).  Each says what
// happened and that nothing was saved.  Empty for any other failure.
QString FailureInOwnWords(long number, const QString& description);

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
