#pragma once
// The tests of a network main database before its connection is opened, and the
// operator's words for what they found.  A shop's server lets a workstation reach only
// the shop's own database (its pg_hba.conf names that database and the role sa), so
// the server is tested through the database the operator names, never through a
// maintenance database such as "postgres"; one connection answers both tests.
#include "platform/connfailure.h"
#include <QString>

struct ConnectionSettings;

// The tests' results.
inline constexpr long kConnectOtherFailure = 0;     // another failure (reported as the program's)
inline constexpr long kConnectServerNotFound = 1;   // nothing answered: no address, refused, unreachable, not in time
inline constexpr long kConnectLoginRefused = 2;     // the password or the login method refused
inline constexpr long kConnectDatabaseMissing = 3;  // no such database (TestConnect2MainDB only)
inline constexpr long kConnectPossible = 4;
inline constexpr long kConnectRefusedByServer = 5;  // the server's access rules turned it away
inline constexpr long kConnectNoDatabase = 6;       // no database named to test through
inline constexpr long kConnectSessionRefused = 7;   // the server takes no new session now (below)
inline constexpr long kConnectNotPostgreSQL = 8;    // something answers at the address and port, not a PostgreSQL server
inline constexpr long kConnectBrokenOff = 9;        // the server took the connection and ended it before the login finished
long TestConnect2Server(const QString& strServer, const QString& strPwd, long eSqlServerLoginMode,
                        const QString& strDbName = QString());
long TestConnect2MainDB(const QString& strServer, const QString& strPwd, const QString& strDbName,
                        long eSqlServerLoginMode);
// The host, role and database the server's access rules refused in the last test
// that gave kConnectRefusedByServer: the address this workstation connected from (the
// host the server saw), and the role and database the attempt asked for.
struct ServerRefusal {
    QString host, role, database;
};
ServerRefusal LastServerRefusal();
// The operator's messages of the results 5 and 6, for server `strServer` as typed.
QString ServerRefusalMessage(const QString& strServer);
QString NoDatabaseToTestMessage(const QString& strServer);
// Why a server that answered takes no new session (result 7), by the SQLSTATE it
// sent: it is starting up, shutting down or recovering (57P03, or 57P01/57P02 as it
// stops); every session it, the database or the role allows is in use (53300); the
// role may not log in (28000 past the access rules and the login); the database takes
// no sessions at all (55000); the role has no right to connect to the database (42501
// from the server's check of the database).  Any other SQLSTATE that has no message
// of its own above (a new server's code among them) is Unlisted: the server refused,
// told with its SQLSTATE and its own sentence.  `name` is the role or database the
// attempt asked for (the role for NoConnectRight, with `database`).
enum class SessionRefusalKind { None, NotNow, NoFreeSession, RoleCannotLogIn, DatabaseClosed, NoConnectRight, Unlisted };
struct SessionRefusal {
    SessionRefusalKind kind = SessionRefusalKind::None;
    QString name;
    QString database;    // NoConnectRight
    QString state;       // Unlisted: the SQLSTATE
    QString serverText;  // Unlisted: the server's own sentence
};
// The refusal that a failed connection attempt's facts tell; kind None for any other
// failure (and for an attempt that connected).
SessionRefusal SessionRefusalOf(const ConnectAttempt& attempt);
// The refusal of the last test that gave kConnectSessionRefused.
SessionRefusal LastSessionRefusal();
// The operator's message of result 7: what the server does and what to do about it.
// `what` says what the refusal stopped (ConnectFor).
QString SessionRefusalMessage(const QString& strServer, const SessionRefusal& refusal = LastSessionRefusal(),
                              ConnectFor what = ConnectFor::Operation);
// The operator's message of result 1, from what the last test found.  A server
// reached earlier in this run with these settings cannot be reached now (stopped,
// restarting, the network cut).  Otherwise by what the attempt met: the name has no
// address (check the name); the name server gave no answer (the network); the machine
// refused the connection, so no database server runs on that port (start it, or check
// the port); something took the connection and said nothing in time (the server, the
// name and the port); nothing answered at all (the name, the machine, the network).
// The settings' test, the login and a save say the same of the same server, each with
// what it could not do.
QString ServerNotFoundMessage(const QString& strServer, ConnectFor what = ConnectFor::Operation);
// The operator's message of result 8: what answers at the settings' address and port
// is not a PostgreSQL server (another service, such as a web server, or a port typed
// wrong): check the server's name and port.
QString NotPostgreSqlMessage(const QString& strServer);
// The operator's message of result 9: a PostgreSQL server answers at the settings'
// address, but it ended the connection before the login finished and said no why (its
// process for the session killed or crashed, or not started for want of memory or
// processes, a TLS handshake broken off): try again, and if it repeats, the server's
// log says why.  libpq's own words go to the log only.
QString BrokenOffMessage(const QString& strServer, ConnectFor what = ConnectFor::Operation);

// The servers that answered in this run (by host and port): one that stops answering
// later is down or restarting, its name was right.
void NoteServerReached(const ConnectionSettings& cs);
bool ServerReachedThisRun(const ConnectionSettings& cs);
// For the tests, each case a run of its own: a port the system gave an earlier case's
// server (reached then) may be given to this case's listener that never answers.
void ForgetServersReachedForTests();

// How long one attempt to reach the server may take, the name's look-up included: a
// server on the shop's network answers within milliseconds and one over a VPN within
// tens of them, and a whole login (name, TCP, TLS offer, start-up, password) is a
// handful of round trips; 8 seconds leave room for the system's resolver to give up
// on a first name server that does not answer (5 seconds) and ask the next, and no
// longer than that is a clerk kept waiting.
inline constexpr int kConnectDeadlineSeconds = 8;
// For the tests of a server or name server that never answers: the deadline in
// milliseconds instead (0: kConnectDeadlineSeconds again).
void SetConnectDeadlineForTests(int milliseconds);

// The one attempt of the tests, of the login and of every reconnection, with `cs`,
// within the deadline, the window repainted and the wait cursor shown meanwhile: its
// result as above (a failure that is none of them reported under `routine`), and the
// address that answered when the database can be opened.
long TestConnectSettings(const ConnectionSettings& cs, const QString& routine, QString* answeredAt = nullptr);
