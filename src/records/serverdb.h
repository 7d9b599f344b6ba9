#pragma once
// Makes a network main database on a PostgreSQL server, as a new installation's
// "SYS/DataTmp.mdb" is made for single-user mode: the same tables and first rows
// (the version row, the operator Admin with an empty password, the states and the
// current opening), the citext extension, and the role "sa" the program logs in as.
#include "platform/recordset.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

struct ServerDbRequest {
    ConnectionSettings admin;   // a superuser of the server; its database is ignored
    QString database;           // the new main database
    QString loginPassword;      // the password of the role "sa" when it is made here
};

struct ServerDbOutcome {
    bool made = false;
    QString refusal;            // why nothing was made, in the program's words
    bool roleMade = false;      // false: the role was there already and kept its password
    // The rights beyond owning its database of a role "sa" that was there already, by
    // their names in ALTER ROLE (SUPERUSER, CREATEROLE, CREATEDB, BYPASSRLS,
    // REPLICATION): kept as they are, for the administrator to take back.
    QStringList roleRightsBeyond;
    // The server's statement log was kept off for the sessions of the making (which
    // carry the role's verifier and Admin's password hash); false when the admin role
    // was not allowed to switch it off.
    bool statementLogOff = true;
};

// The role the program logs in as in network mode.
inline const QString kServerLoginRole = QStringLiteral("sa");

// The locale (LC_COLLATE and LC_CTYPE) of a network main database, whatever the
// server's own: its texts sort and fold as SQLite's NOCASE columns do, by character
// code with only A-Z folded to a-z (citext folds by LC_CTYPE), so that every list is
// in one order on both engines.  A server made under zh_CN.UTF-8 would otherwise sort
// by pinyin and pass over "-".
inline const QString kServerDbLocale = QStringLiteral("C");

// Makes the database.  A database of that name that already holds tables, or was made
// under another locale than kServerDbLocale, is refused, and nothing on the server
// changes; so is a name that is not a plain identifier.
// A failure after the database was made drops it again.  Raises VbError when the
// server cannot be reached or refuses a statement.
ServerDbOutcome MakeServerMainDatabase(const ServerDbRequest& request);

// The SCRAM-SHA-256 verifier PostgreSQL stores for `password` with `salt`, so that
// the password itself never travels in a statement the server may log.
QString ScramSha256Verifier(const QString& password, const QByteArray& salt, int iterations = 4096);
