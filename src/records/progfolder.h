#pragma once
#include "buildsettings.h"
// Fills a program folder with the stores a new installation needs:
//   "SYS/DataTmp.mdb"  the template of a new main database: every table of the main
//                      database and the rows a new database comes with (the version
//                      row, the order and zone stock-take states, the current opening,
//                      the operator "admin");
//   "SYS/Config.sys"   the configuration store (workstation 1, login with the list);
//   "SYS/Agent.sys"    the reseller store;
//   "SYS/Env.sys"      the goods library;
//   "Doc/MdbUpdate_Note.html"  the note of the database upgrade wizard.
//   "Doc/SzqcNote.html" the note of the period-opening window.
// Each file is written beside its place first and moved there when complete.  They are
// the shipped templates, readable by all: other users' program folders are filled with
// owner-only copies of them.  Raises VbError when a file cannot be made.
#include <QString>

// What the folder maker does with a file the folder has already.
enum class ExistingFiles {
    // Every file is written anew: a folder made for a package or a test.
    Replace,
    // The folder may be one a shop works in (the build's own, where the program is
    // started from): the three stores, the print templates someone edited and the
    // default keys are the shop's and stay as they are, with their modes; only what is
    // missing is added, and the program's own files (the main database template, the
    // notes, the report samples, the default templates nobody edited) are brought up
    // to date.  The folder's Data/, Backup/ and key are never touched either way.
    Keep,
};

void MakeProgramFolder(const QString& folder, ExistingFiles existing = ExistingFiles::Replace);

// Makes every table of a new main database on `c` and writes the rows it comes with
// (the same as "SYS/DataTmp.mdb" holds), inside the caller's transaction: the one
// way a main database is made, on a file or on a server.
class Connection;
void MakeNewMainDatabase(Connection& c);

// The operator a new main database comes with, and the password it starts with (the
// operator changes it after the first login).
inline const QString kInitialAdminAccount = QStringLiteral("admin");
inline const QString kInitialAdminPassword = QString();  // empty, as the login windows tell

// The version row of a main database made by this program.
inline const QString kMainDbProductName = QStringLiteral("Tvrn");
// One source for the version: the build's project version.
inline constexpr int kMainDbMajorVersion = TVRN_VERSION_MAJOR;
inline const QString kMainDbFullVersion = QStringLiteral(TVRN_VERSION_TEXT);

// The sample files of the report page under "SYS/Rpt_Stat_Null/" of the folder: the
// picture and note of a folder of the report tree ("Null.bmp", "Null.html") and of a
// report without a sample of its own ("NoDemo.bmp", "NoDemo.html").  Part of
// MakeProgramFolder; raises VbError when a file cannot be made.
void MakeRptSampleFiles(const QString& folder);
inline const QString kRptStatNullFolder = QStringLiteral("SYS/Rpt_Stat_Null/");
