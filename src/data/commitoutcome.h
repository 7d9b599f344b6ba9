#pragma once
// A COMMIT of the network main database whose answer never came: the connection broke
// after the COMMIT left, so the server may have stored the transaction or not.  A save
// that can tell its own document watches its commit, and looks the document up on a
// new session before it tells the operator "saved" or "not saved".
#include <QString>
#include <QVariantList>
#include <optional>

// While one lives, a commit of the main database whose outcome is unknown
// (errnum::kCommitUnknown) is written to the log and not shown: the save holding it
// looks the outcome up.  Any other failed commit is reported as before.
class CommitOutcomeWatch {
public:
    CommitOutcomeWatch();
    ~CommitOutcomeWatch();
    CommitOutcomeWatch(const CommitOutcomeWatch&) = delete;
    CommitOutcomeWatch& operator=(const CommitOutcomeWatch&) = delete;
    // A commit under this watch ended with its outcome unknown.
    bool Unknown() const { return m_unknown; }

private:
    friend void NoteUnknownCommit();
    CommitOutcomeWatch* m_outer = nullptr;
    bool m_unknown = false;
};

// Called by the commit on an unknown outcome: true when a watch took it.
bool CommitWatched();
void NoteUnknownCommit();

// Runs `countSql` (a count of the rows that stand for the saved document) on a session
// of its own to the network main database: whether the document is stored, or nothing
// when the server cannot be reached.  Shows no box.
std::optional<bool> StoredAfterLostCommit(const QString& countSql, const QVariantList& params);
