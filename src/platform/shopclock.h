#pragma once
// The shop's one clock.  What the program stamps with "now" (a document's date, a
// settlement's, the moment of a period opening, the writers' audit columns, a price's
// moment) and the business "today" come from here, so that every workstation of a shop
// puts the same moment on the same side of an opening whatever its own computer's
// clock says: in network mode the server's clock, as this computer's clock plus the
// offset the main connection read from the server when it was opened (again after every
// reconnection, recordset.h); in single-user mode this computer's clock (offset 0).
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
// The shop's clock, milliseconds since the epoch.
qint64 ShopNowMSecs();
// The shop's present moment in this computer's time zone, with its milliseconds (as
// QDateTime::currentDateTime gives this computer's).
QDateTime ShopNow();
// The shop's present day.
QDate ShopToday();

// The server's clock minus this computer's, in milliseconds: what ShopNow adds to the
// computer's clock.  Set when the main connection is opened (0 on a local file).
qint64 ShopClockOffset();
void SetShopClockOffset(qint64 milliseconds);

// What one reading of the server's clock gives: `sentAt` and `answeredAt` this
// computer's clock around one round trip, `serverFirst` and `serverLast` the server's
// clock read first and last in it, all in milliseconds since the epoch.  The server
// read its clock somewhere between the sending and the answer, less the time it worked
// between its two readings: the offset is taken at the middle of what is left, the
// network's part of the round trip (`network`, its uncertainty twice over).  A reading
// that cannot tell the two clocks apart (0 lies within that uncertainty) gives 0: the
// computer's own clock is then as right as the reading can tell.
struct ClockReading {
    qint64 offset = 0;
    qint64 network = 0;
};
ClockReading ReadClockOffset(qint64 sentAt, qint64 serverFirst, qint64 serverLast, qint64 answeredAt);

// For the tests of a computer whose clock is off: ComputerNowMSecs runs `milliseconds`
// ahead of the system's clock (behind when negative); 0 again for the system's own.
void SetComputerClockSkewForTests(qint64 milliseconds);
