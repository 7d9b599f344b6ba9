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
    bool m_outerRead;
    StatementPatience m_patience{Patience::Save};
};

// One action of the clerk's as the event loop delivers it (a click, a key, a turn of
// the wheel: the program's application object makes one for each): whatever it reads
// and runs is one operation, as under a MainDbOperation (one box), and a failure of
// its reads is told in a read's words (what could not be shown; nothing was changed).
// A command it runs (a MainDbOperation inside, a write transaction) speaks as a save.
// Its statements wait as they would without it (a read as long as the server works,
// with the offer to stop; a transaction as a save's).  An action inside a nested event
// loop (a dialog's, a menu's) is an operation of its own: the one that opened the loop
// has no say over its boxes, and a loss it told is told for the one that opened the
// loop as well (the window's reads after a dialog's save show no second box).
class ClerkAction {
public:
    ClerkAction();
    ~ClerkAction();
    ClerkAction(const ClerkAction&) = delete;
    ClerkAction& operator=(const ClerkAction&) = delete;

private:
    bool m_fresh;
    bool m_outermost;
    bool m_outerRead;
    int m_savedDepth = 0, m_savedLevel = -1;
    bool m_savedTold = false, m_savedStopped = false;
};

// Whether the innermost operation is a read (a ClerkAction without a MainDbOperation
// inside): its failures are told as a read's.  False outside any operation.
bool InReadOperation();

// Whether the current operation has told the operator that the network main database
// cannot be reached or was lost: its later boxes about that are not shown.  Always
// false outside an operation.
bool ServerLossTold();
// Called once such a box has been shown.
void NoteServerLossTold();
// Whether the clerk stopped a wait of the current operation (errnum::StoppedByClerk,
// told): its later reads of the main database are not made.  Always false outside an
// operation.
bool WaitStoppedInOperation();
void NoteWaitStopped();

// How many reads of the main database have failed since the program started, each told
// where it failed (or left untold after a loss the operation had told already).  What
// opens a window or a dialog compares it before and after the reads that fill it: one
// whose read failed is not opened, rather than shown empty or half filled.
unsigned MainDbReadsFailed();
void NoteMainDbReadFailed();
