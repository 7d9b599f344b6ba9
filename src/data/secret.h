#pragma once
// Protected settings of the configuration store: the network password keys are
// kept sealed (libsodium secretbox) under a random key of this workstation, held
// in "SYS/Key.sys" (mode 0600) and made on first need.  Neither the plain value nor
// the sealed text is ever put into a message or a log line.
#include <QString>

// `Pwd` and `Db<n>_SaPassword`, without regard to case.
bool IsProtectedCfgKey(const QString& strParaName);
// The key file: pstrAppPath + "SYS/Key.sys".
QString CfgKeyFilePath();
// Whether a stored text is in sealed form.
bool IsSealedCfgValue(const QString& stored);
// The stored form of a plain value (an empty value stays empty).  Raises VbError
// when the key file cannot be read or made.
QString SealCfgValue(const QString& plain);
// The plain value of a stored text.  A text not in sealed form (an empty one, or a
// value written by hand) is given back as it is; a sealed text that does not open
// under this workstation's key raises VbError.
QString UnsealCfgValue(const QString& stored);
