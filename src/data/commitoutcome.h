#pragma once
// A COMMIT of the network main database whose answer never came: the connection broke
// after the COMMIT left, so the server may have stored the transaction or not.  A save
// that can tell its own document watches its commit, and looks the document up on a
// new session before it tells the operator "saved" or "not saved"; any other write
// (master data, a setting) hands its watch the look-up of its row instead.
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class Connection;

// A write that is no document (a record, a category, an operator, a setting) as its
// look-up after a lost COMMIT answer sees it: `countSql` with `params` counts the rows
// that show the write took (above 0: it took; a delete counts "1 - rows left"), `what`
// names the thing ("客户“张三”"), `done` the write ("保存", "修改", "删除"), and
// `whereToLook` where the clerk sees for himself whether it took ("客户管理窗口").  An
// empty countSql: the write cannot be looked up, and the box says where to look.
struct WriteLookUp {
    QString countSql;
    QVariantList params;
    QString what;
    QString done;
    QString whereToLook;
};

// The words of one outcome of such a write: stored, not stored, or unknown (nothing).
QString WriteOutcomeText(const WriteLookUp& write, std::optional<bool> stored);

// While one lives, a commit of the main database whose outcome is unknown
// (errnum::kCommitUnknown) is written to the log and not shown: the save holding it
// looks the outcome up.  Any other failed commit is reported as before.
//
// A watch made with a description of its write (a write that is no document) looks
// the write up itself, the moment its commit ends unknown: on a session of its own
// after the lost one has ended (StoredAfterUnknownCommit), and tells the outcome in one
// box in the write's own words (WriteOutcomeText); the commit then gives false, as one
// that failed and has been told.  `describe` is called only then, so that the id a
// write gets inside its transaction is known to it.
class CommitOutcomeWatch {
public:
    CommitOutcomeWatch();
    explicit CommitOutcomeWatch(std::function<WriteLookUp()> describe);
    ~CommitOutcomeWatch();
    CommitOutcomeWatch(const CommitOutcomeWatch&) = delete;
    CommitOutcomeWatch& operator=(const CommitOutcomeWatch&) = delete;
    // A commit under this watch ended with its outcome unknown.
    bool Unknown() const { return m_unknown; }
    // The server process of the session whose COMMIT was lost (0 when not known).
    int LostSession() const { return m_lostSession; }

private:
    friend void NoteUnknownCommit(int);
    CommitOutcomeWatch* m_outer = nullptr;
    bool m_unknown = false;
    int m_lostSession = 0;
    std::function<WriteLookUp()> m_describe;
};

// Called by the commit on an unknown outcome, with the server process of the session
// that sent the COMMIT: true when a watch took it.
bool CommitWatched();
void NoteUnknownCommit(int lostSession);

// Tests only: the next commit of the main database stores its transaction (with
// `stored` false: rolls it back, as a COMMIT that never reached the server) and then
// ends as one whose answer was lost (errnum::kCommitUnknown, the session that sent it
// not known, so the look-up cannot be made), as a connection that breaks right after
// the COMMIT left.  An embedded database has no connection to lose.
void LoseNextCommitAnswerForTests(bool stored = true);

// The longest the look-up waits for the lost session to end on the server, in
// milliseconds: a COMMIT already running there is waited for.
inline constexpr int kLostSessionWaitMs = 10000;

// Ends the session of server process `pid` from `fresh`, another session to the same
// server, and tells whether it is gone for certain: only then can a COMMIT it was sent
// no longer be stored, and a look-up on `fresh` tell "not stored" from "not stored
// yet".  The server waits up to `waitMs` for it to end (a COMMIT it runs finishes
// first).  Only a session named `sessionName` (this workstation's own, as the login
// named it) is ended, never another workstation's that took the number since.  False
// when it cannot be confirmed: the number unknown (0), the session still there after
// the wait, one that is not this workstation's, or the server refusing to end it.
// Raises when the statements fail (the server refusing included).
bool EndLostSession(Connection& fresh, int pid, const QString& sessionName, int waitMs);

// Ends the lost session `lostSession` (EndLostSession) and then runs `countSql` (a
// count of the rows that stand for the saved document) on a session of its own to the
// network main database: whether the document is stored, or nothing when that cannot be
// known (the server cannot be reached, or the lost session cannot be confirmed ended).
// Shows no box.
std::optional<bool> StoredAfterLostCommit(int lostSession, const QString& countSql, const QVariantList& params);

// The answer of a look-up's count on `c`: stored when above 0; nothing when it gave no
// row.  Raises when the statement fails.
std::optional<bool> CountShowsStored(Connection& c, const QString& countSql, const QVariantList& params);

// Looks up, before a window saves again, whether what an earlier save left unknown is
// stored: `countSql` (a count of the rows that stand for it) run as StoredAfterLostCommit
// runs it when the session that sent the COMMIT is known (ended first, on a session of
// its own), else on the main database's connection (an embedded database, whose
// commit has no session to end).  Nothing when it cannot be known yet; shows no box.
std::optional<bool> StoredAfterUnknownCommit(int lostSession, const QString& countSql, const QVariantList& params);

// The id a save whose commit outcome stayed unknown gave its document stays that
// document's alone until its outcome is known: the workstation hands it out to no
// other, so that a later look-up by the id finds this draft or nothing, whatever was
// saved meanwhile (ids are otherwise the workstation's largest stored sequence plus
// one, and a lost document's would be given to the next one; a COMMIT still on its way
// could even store it later).  ReserveId keeps the sequence of `id` (a short or a long
// id of workstation plngPcNum) for `table` of the main database in force until
// ReleaseId, at most for this run; ReservedIdGene is the largest kept for the
// workstation's table, 0 when none: GetNewIdGene and the writers' sequences start
// above it.
void ReserveId(const QString& table, double id);
void ReleaseId(const QString& table, double id);
double ReservedIdGene(long pcNum, const QString& table);
