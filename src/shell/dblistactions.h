#pragma once
// Whole-file actions on local main databases (the backups are in data/dal.h): restore from a backup, clean-up
// (replace by the empty template), delete, and removal of an entry from the database
// list.  Callable without a window; the file choice is the common dialog.
#include <QString>

class QWidget;

// Restore of the local main file in force (settings window); remembers DbLastBackupPath.
bool RestoreMainMdb(QWidget* owner);
// Restore of the file of entry n; remembers Db<n>_DbBackupPath.
bool RestoreMdb(QWidget* owner, long n);
// Replaces the file of entry n by the empty template, after the operator confirms.
bool CleanupLocalDb(long n);
// Deletes the file of entry n and the entry, after the operator confirms.
bool DeleteLocalDb(long n);
// Removes entry n from the list; its file stays.
bool RemoveDbFromList(long n);

// Copies `from` over `to` through a temporary file beside it, so that a failed copy
// leaves the old file whole.  Raises VbError on failure.
void ReplaceFileWhole(const QString& from, const QString& to);
