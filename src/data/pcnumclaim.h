#pragma once
// Which program holds a workstation number on the network main database: the ids a
// workstation makes carry its number, so two running programs under one number (or
// under numbers that share their ids) would make the same ids.
#include <QString>
#include <vector>

class Connection;

// The other workstation numbers (1 to 999) whose ids are the ids of `pcNum`: n/100,
// n/10, 10n and 100n (1, 10 and 100 all make 100000001 from the sequence 1).
std::vector<long> PcNumsSharingIds(long pcNum);

// The number (as its session names it) under which another running program is
// connected to the database of `c` with `pcNum` or a number sharing its ids, and holds
// it: its session came before the one of `c`.  Empty when none does.  Each program's
// sessions name the number and their program's token, so this program's own sessions
// (its readers, a reconnection) are never another's.  The number belongs to the
// program whose session came first (the server's start of the session, then its
// process number: one order for every session), so that two logins at the same moment,
// each seeing the other's session, do not both give way; a session whose start the
// server does not show to this role (another role's) counts as earlier.  Raises when
// the database cannot be read.
QString PcNumHeldElsewhere(Connection& c, long pcNum);
