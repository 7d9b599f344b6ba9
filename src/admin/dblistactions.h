#pragma once
// Whole-file actions on local main databases (the backups are in data/dal.h): restore from a backup, clean-up
// (replace by the empty template), delete, and removal of an entry from the database
// list.  Restore and clean-up replace the file in one step (ReplaceFileByCopy): when
// that fails the database stays as it was and the operator is told.  Callable without
// a window; the file choice is the common dialog.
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
