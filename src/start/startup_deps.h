#pragma once
// The routines of other modules that start-up, the login windows and the frame call,
// gathered behind one seam so that each is reached the same way from every caller.
// Each entry holds a working implementation; a module that brings the shared
// routine replaces the body here with a call to it, and no caller changes.
#include <QDateTime>
#include <QString>

namespace startdeps {

// ---- operator passwords (TCzy.CzyMm: salted one-way hash of the upper-cased text) ----
QString HashCzyPassword(const QString& clearText);
bool VerifyCzyPassword(const QString& typed, const QString& stored);

// ---- main database ----
// VerMajor of the first TVer row of the connected main database, -1 when there is none.
long GetMainDBVer();
// VerMajor of a local main database file, -1 with the reason in `errMsg`.
long GetMdbVer(const QString& file, QString& errMsg);
// Value of a row of TPara by name; empty when missing.
QString GetMainParaValue(const QString& name);
// The opening date of the current period; 1900-01-01 00:00:00 when there is none.
QDateTime GetSzqcDate();
// "yyyy年MM月dd日HH时mm分ss秒"
QString GetChsDateTimeString(const QDateTime& dt);
// Rebuilds the function tree, then the delete-check rules, in the main database.
bool RefreshRightsTables();

// ---- protected connection passwords of the configuration store ----
// The clear text of a protected key ("Pwd", "Db<n>_SaPassword"); a value stored in the
// clear by an older configuration is read as it is.
QString ReadProtectedCfgPara(const QString& key);
// Stores the clear text of a protected key in its protected form.
bool SaveProtectedCfgPara(const QString& key, const QString& clearText);

} // namespace startdeps
