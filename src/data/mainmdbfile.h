#pragma once
// The local main database file that start-up prepares before the first connection.
#include <QString>

// Makes the folder "Data" and, when the local main database file is missing, copies
// the template there (an existing file is never overwritten).  Returns whether the
// file exists afterwards; the caller decides what a missing file means.
bool PrepareMainMdb();
// Makes a file plainly writable (read-only and the other attributes cleared).
void ClearFileAttr(const QString& path);
// Rolls back what a writer stopped inside a commit left in a SQLite file's journal, so
// that read-only connections can read the file (they cannot roll a journal back
// themselves).  True when no journal needs it or the rollback went through.
bool RecoverHotJournal(const QString& file);

class Connection;
// Opens a SQLite file read only on `c`, after RecoverHotJournal: the way every routine
// that only looks at a database or store file opens it.  Raises when it cannot be opened.
void OpenSqliteFileReadOnly(Connection& c, const QString& file);
