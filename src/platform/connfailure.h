#pragma once
// The failures of a connection to the network main database: what an attempt to open
// one found.  The numbers of an established connection's failures
// (errnum::kConnectionLost, kCommitUnknown, kWaitStopped, kReadCancelled,
// kWholeDatabaseBusy) are named in err.h with the program's other failure numbers.
#include "err.h"
#include <QString>

namespace errnum {
// Whether `number` says that the clerk stopped a wait (kWaitStopped or kReadCancelled).
constexpr bool StoppedByClerk(long number) { return number == kWaitStopped || number == kReadCancelled; }
} // namespace errnum

// The descriptions of errnum::kWholeDatabaseBusy: which side waited (the program's own
// words, so that the reporter tells them apart by the text it was given).
inline QString WholeDatabaseHeldText()
{
    return QStringLiteral("另一台电脑正在对整个数据库进行操作（例如设置期初、清理旧帐或者升级数据库）");
}
inline QString WritersHeldText() { return QStringLiteral("其他电脑正在保存单据或资料"); }

// What a connection that cannot be opened stopped, as the operator's box says: the
// operation the operator asked for ("刚才的操作没有完成"), or a login, where none was
// under way ("没能登录").
enum class ConnectFor { Operation, Login };

// What one attempt to open a session found, in facts that no language changes: the
// name's resolution, our own connection's errno, the SQLSTATE the server sent.  The
// words of libpq and of the server (in the workstation's and the server's language)
// are kept for the log, and the server's own sentence for a refusal that has no box of
// its own.
//
// The server's routine that refused (`refusedIn`) is read from the place libpq's
// verbose form names: the server's code, not its words.  The routines read are
// ClientAuthentication (its access rules, pg_hba.conf) and auth_failed (a login
// method that refused: password, ident, peer, certificate), both of
// src/backend/libpq/auth.c, and CheckMyDatabase (src/backend/utils/init/postinit.c:
// the CONNECT right on the database).  The first two were checked against PostgreSQL
// 15.18 and 15.20, CheckMyDatabase against 15.18, each with its own libpq and the
// server speaking English and Chinese (tests/data/tst_pgconnect.cpp).
struct ConnectAttempt {
    enum class Outcome {
        Connected,       // the session opened (and was closed again)
        NameUnresolved,  // the server's name has no address
        NoAnswer,        // nothing answered at the address: refused, unreachable, or not in time
        Refused,         // the server answered and refused, with `state`
        NoPassword,      // the server asked for a password and the settings hold none
        NotPostgreSQL,   // something took the connection at the address and port, and did not answer as a PostgreSQL server
        BrokeOff,        // a PostgreSQL server answers at the address, and it closed this attempt's connection before the login finished, without a SQLSTATE
        Other,           // a PostgreSQL server answers at the address, but the attempt failed without a SQLSTATE (libpq gave up itself)
    };
    Outcome outcome = Outcome::Other;
    QString state;               // Refused: the server's SQLSTATE ("28P01")
    bool passwordAsked = false;  // the server asked for the password (its access rules let the attempt in that far)
    QString refusedIn;           // Refused: the server's routine that refused, as it names it; empty when not told
    QString localAddress;        // the address this end connected from: the host the server saw
    QString address;             // the server's address the attempt reached (empty for a socket folder)
    QString user, database;      // the role and database the attempt asked for (the system user's for none)
    int systemError = 0;         // NoAnswer: the errno of our own connection (ECONNREFUSED, ETIMEDOUT ...)
    bool nameUnanswered = false; // NoAnswer: the name's look-up had no answer in time (no server was tried)
    bool tookConnection = false; // NoAnswer: a TCP connection was made at the address, and nothing answered in time
    int port = 0;                // the port the attempt connected to
    QString serverText;          // Refused: the server's own sentence (its primary message, in its language)
    QString text;                // libpq's words, for the log only
};
