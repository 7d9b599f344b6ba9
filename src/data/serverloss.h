#pragma once
// One failure, one box: an operation the operator asked for (a save, an edit, a
// delete, one command of a window) that cannot reach the network main database, or
// loses its session, tells so once.  Its later steps each meet the same failure (a
// read, the transaction's start, the check before a delete); they write it to the log
// and show nothing more, and a step that gives up because of it refuses without a box
// of its own.
#include "platform/recordset.h"

// While the outermost one lives, the first box about the network main database out
// of reach (the connection's failure to open, a session lost) is shown; after it the
// connection's later failures and the error reporter's later reports are only logged
// (a COMMIT whose outcome is unknown excepted), and the document forms' refusals are
// not shown.  Nested ones belong to the outermost.  Outside any, every failure is
// told, as each call stands alone.  Its statements wait for the server as a save's
// (Patience::Save): a server that answers nothing is told within kSaveAnswerSeconds.
class MainDbOperation {
public:
    MainDbOperation();
    ~MainDbOperation();
    MainDbOperation(const MainDbOperation&) = delete;
    MainDbOperation& operator=(const MainDbOperation&) = delete;

private:
    bool m_outermost;
    StatementPatience m_patience{Patience::Save};
};

// Whether the current operation has told the operator that the network main database
// cannot be reached or was lost: its later boxes about that are not shown.  Always
// false outside an operation.
bool ServerLossTold();
// Called once such a box has been shown.
void NoteServerLossTold();
