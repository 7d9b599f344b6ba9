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
// network main database that went away (its connection ended or found closed) is
// shown as "没能找到服务器“<server>”，请检查服务器名称设置是否正确。"; the driver's
// text is in the log line only.
void ErrHandle(const QString& strModuleName, const QString& strProcName, const QString& strParaNameList,
               const QString& strParaValueList);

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

// Appends one line to "Log_New.txt", rolling it over into "Log_Old.txt" before its 100th line.
// Returns false when the log could not be written (the caller goes on regardless).
bool WriteLog(const QString& strModuleName, const QString& strProcName, const QString& strLogText);
