#pragma once
// The checks the login windows, the idle lock, the change of operator and the
// settings windows share: the schema version of the main database, the operator's
// name and password, the workstation number and the password of the operator Admin.
#include "data/pcnumclaim.h"
#include <QString>
#include <vector>

class Connection;
class QLineEdit;

struct CzyLogin {
    bool found = false;
    double id = 0;
    QString name;
    QString hash;  // TCzy.CzyMm
};

// The first operator whose login name is the trimmed text (looked up as plain text).
CzyLogin FindCzyByYhm(const QString& typedName);
// The operator with the id; `found` false when it was deleted.
CzyLogin FindCzyById(double id);

// The message for a main database of schema version `v` ("" when it fits).
QString MainDbVersionMessage(long v);
// Reads the version of the connected main database and, when it does not fit the
// program, shows why (error icon).  True when it fits.
bool CheckMainDbVersion();

// Passed when the operator exists and the password matches (letter case ignored); a
// password the database still keeps in the clear is then stored protected.  Unread
// when the operators could not be read (a damaged database, a lost server): that is
// told here, in one box in a login's words, and is no wrong password.
enum class OperatorCheck { Passed, Refused, Unread };
OperatorCheck CheckOperator(const QString& typedName, const QString& typedPwd, CzyLogin& who);
// Replaces a password kept in the clear (a database of an older version) by its
// protected form, once the operator has typed it correctly; a protected one is left.
void ProtectLegacyPassword(const CzyLogin& who, const QString& typedPwd);
// Records a successful login: LastOpNum as typed, the current operator globals.
void CompleteLogin(const QString& typedName, const CzyLogin& who);
// Puts the focus of a login window on its user box while that holds no name (blanks
// only count as none), else on `otherwise`: a clerk who types his name into the
// password box is told his password is wrong.
void FocusUserUnlessNamed(QLineEdit& user, QLineEdit& otherwise);

// A workstation number the record ids can be made from.
bool PcNumIsUsable(long pcNum);
// The refusal of a login under an unusable workstation number; `where` names the
// button that sets it.
QString PcNumRefusalMessage(const QString& where);

// Whether `pcNum` can make ids in the main database on `c`: refused when rows of the
// database were made under a number that shares its ids, or (on the server) when
// another running program is connected to the same database under it or such a number.
// `why` is then the refusal; `where` names the button that sets the number (empty for
// the number windows themselves).  False with `why` empty when the database could not
// be read (that failure is reported).
bool PcNumIsFree(Connection& c, long pcNum, const QString& where, QString& why);
// The same on the main database in force (GetMainConn).
bool PcNumIsFree(long pcNum, const QString& where, QString& why);

// The same for the number windows, before anyone logs in: on the local main file
// `file`, on the network database of the typed settings, or on the database of the
// database list's entry `dbId`.  A database that cannot be opened is not refused here
// (the login reports it and checks again).
bool PcNumIsFreeInFile(const QString& file, long pcNum, QString& why);
bool PcNumIsFreeOnServer(const QString& server, const QString& pwd, const QString& db, long loginMode, long pcNum, QString& why);
bool PcNumIsFreeInListEntry(long dbId, long pcNum, QString& why);

// True when the text is the password of the operator Admin of the local main file in
// force (pstrMainMdbFilePath), or of the given local file.
bool CheckAdminPwd(const QString& typedPwd);
bool CheckAdminPwdOnFile(const QString& file, const QString& typedPwd);
// The refusal shown when the Admin password does not match.
QString AdminPwdRefusalMessage();
