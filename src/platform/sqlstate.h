#pragma once
// The SQLSTATEs the program decides by, named once: the server's codes (PostgreSQL's
// errcodes.txt), the same in every language the server or libpq speaks.
#include <QLatin1String>

namespace sqlstate {
// Opening a session.
inline constexpr QLatin1String kInvalidAuthorization{"28000"};  // access rules, a login method, a role that may not log in
inline constexpr QLatin1String kInvalidPassword{"28P01"};
inline constexpr QLatin1String kNoSuchDatabase{"3D000"};        // invalid_catalog_name
inline constexpr QLatin1String kCannotConnectNow{"57P03"};      // starting up, shutting down, recovering
inline constexpr QLatin1String kAdminShutdown{"57P01"};
inline constexpr QLatin1String kCrashShutdown{"57P02"};
inline constexpr QLatin1String kTooManyConnections{"53300"};
inline constexpr QLatin1String kObjectNotInPrerequisiteState{"55000"};  // the database takes no sessions
inline constexpr QLatin1String kInsufficientPrivilege{"42501"};        // no CONNECT right on the database
// A statement's wait for another session.
inline constexpr QLatin1String kLockNotAvailable{"55P03"};  // a lock not had within the session's lock_timeout
inline constexpr QLatin1String kDeadlockDetected{"40P01"};  // the server broke a wait of two sessions on each other
// A row whose key another row holds.
inline constexpr QLatin1String kUniqueViolation{"23505"};
// The server's disk has no room left.
inline constexpr QLatin1String kDiskFull{"53100"};
// The session ended by the server for idling inside its transaction, or outside one.
inline constexpr QLatin1String kIdleInTransactionTimeout{"25P03"};
inline constexpr QLatin1String kIdleSessionTimeout{"57P05"};
// A statement sent inside a transaction an earlier statement of which failed.
inline constexpr QLatin1String kInFailedTransaction{"25P02"};
// A statement kept on the server whose tables another session changed ("cached plan
// must not change result type").
inline constexpr QLatin1String kFeatureNotSupported{"0A000"};
} // namespace sqlstate
