#pragma once
// Rights of the logged-in operator and the role rights behind them.  Operator 1
// holds every right; any other operator holds a right when one of the roles he
// plays (TJsCzy) holds it (TJsqx over the function tree TFunction).  The operator's
// rights are read once per command and kept while it is handled (until the event loop
// runs again): a change made here (SetJsqx, AddJsCzy, ForgetCachedRights, a re-seed of
// the rights tree, another operator or login) counts at the next check; one made on
// another workstation counts at the next command.
#include <QString>
#include <QVariant>

// The general refusal shown by a caller whose right is missing.
inline const QString kNoRightMessage = QStringLiteral("你没有使用该功能的权限；");

// May the logged-in operator (pdblCurrentCzyId) use the right with this key?  Only
// reads.  A failed query (already reported) answers false.
bool CanUseFunction(const QString& strFunctionName);

// CanUseFunction, and when refused the box `strRefusal` titled "提示信息" with an OK
// button.  True when the right is held.
bool CanUseFunctionOrTell(const QString& strFunctionName, const QString& strRefusal = kNoRightMessage);

// The read, for the statement a write's transaction begins with (ReadAtBegin,
// data/sessionoperator.h), of whether the logged-in operator holds the right: above 0
// when he does.  A save checks the right of its kind so at the save itself, as its
// window did when it opened: a right taken from his roles (or he from them) meanwhile
// refuses the save, and the check costs no round trip of its own.
QString RightHeldRead(const QString& strFunctionName);
// Whether the value of RightHeldRead, as its transaction read it, grants the right.
bool RightHeldIn(const QVariant& read);

// Drops the kept rights, so that the next check reads them again: for every change
// of role rights or role membership, and at each login.
void ForgetCachedRights();

// Grant true: makes sure the role holds the right (one row however often it is
// granted); grant false: takes it from the role.  False after a reported failure.
bool SetJsqx(long lngJsId, long lngFunctionId, bool blnGrant);

// Makes sure the operator is a member of the role (one row however often it is
// added).  False after a reported failure.
bool AddJsCzy(long lngJsId, long lngCzyId);

