#pragma once
// The shop's one clock.  What the program stamps with "now" (a document's date, a
// settlement's, the moment of a period opening, the writers' audit columns, a price's
// moment) and the business "today" come from here, so that every workstation of a shop
// puts the same moment on the same side of an opening whatever its own computer's
// clock says: in network mode the server's clock, as the main connection read it from
// the server when it was opened (again after every reconnection, recordset.h) and
// carried on since by a clock of this computer that nobody sets (SteadyMSecs); in
// single-user mode this computer's clock.  A clerk who sets his computer's clock while
// the program runs in network mode moves none of its dates: the reading is kept against
// the steady clock, not against the computer's.
// What belongs to this computer alone (its own log files, the ages of its files, the
// lines of a modem's log, elapsed times) keeps the computer's clock.
//
// Moments are kept as milliseconds since the epoch: the offset is a difference of two
// instants, so neither computer's time zone enters it; a moment is shown in this
// computer's zone.
#include <QDate>
#include <QDateTime>

// This computer's clock, milliseconds since the epoch (set off by the tests' skew).
qint64 ComputerNowMSecs();
// A clock of this computer that no setting of its clock moves and that runs on while
// the computer sleeps: milliseconds from a start of its own.  Only differences of two
// readings mean anything.
qint64 SteadyMSecs();
// This computer's clock minus the steady one, in nanoseconds, as they stand now.
qint64 ComputerMinusSteadyNSecs();
// The shop's clock, milliseconds since the epoch.
qint64 ShopNowMSecs();
// The shop's present moment in this computer's time zone, with its milliseconds (as
// QDateTime::currentDateTime gives this computer's).
QDateTime ShopNow();
// The shop's present day.
QDate ShopToday();

// The shop's clock minus this computer's, in milliseconds, now (0 while the shop's
// clock is this computer's).
qint64 ShopClockOffset();
// The shop's clock is this computer's clock plus `milliseconds` now, and runs on with
// the steady clock from here, whatever the computer's clock is set to afterwards.
void SetShopClockOffset(qint64 milliseconds);
// The shop's clock is this computer's, set as it may be (a file of this computer's).
void ShopClockFollowsComputer();

// What one reading of the server's clock gives: `sentAt` and `answeredAt` the steady
// clock around one round trip (so that the computer's clock set during it changes
// nothing), `serverFirst` and `serverLast` the server's clock read first and last in
// it, in milliseconds since the epoch, and `computerMinusSteady` this computer's clock
// minus the steady one as read at the sending.  The server read its clock somewhere
// between the sending and the answer, less the time it worked between its two readings:
// the offset is taken at the middle of what is left, the network's part of the round
// trip (`network`, its uncertainty twice over).  A reading that cannot tell the
// server's clock from the computer's (0 lies within that uncertainty) gives 0: the
// computer's own clock at the sending is then as right as the reading can tell.
struct ClockReading {
    qint64 offset = 0;
    qint64 network = 0;
};
ClockReading ReadClockOffset(qint64 sentAt, qint64 serverFirst, qint64 serverLast, qint64 answeredAt, qint64 computerMinusSteady = 0);
// The shop's clock from here on: this computer's clock as it stood against the steady
// one when `computerMinusSteadyNs` was read (ComputerMinusSteadyNSecs), plus `offset`
// milliseconds, run on by the steady clock.
void SetShopClock(qint64 offset, qint64 computerMinusSteadyNs);

// For the tests of a computer whose clock is off: ComputerNowMSecs runs `milliseconds`
// ahead of the system's clock (behind when negative); 0 again for the system's own.
// Set while the shop's clock goes by the steady one, it is a computer's clock set while
// the program runs.
void SetComputerClockSkewForTests(qint64 milliseconds);
