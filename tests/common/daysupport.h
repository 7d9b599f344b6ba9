#pragma once
// Dates in tests of forms that fill in "today" or "now".  What a form fills in is the
// shop's clock (platform/shopclock.h): in network mode the server's, carried by the
// offset read when the connection opened, which may stand a few milliseconds ahead of
// this computer's clock or behind it (half a round trip, long on a loaded machine).  So
// a shown moment is held between two readings of the shop's clock, never against this
// computer's; and a run that passes midnight between making the form and checking it
// sees either day.
#include "platform/shopclock.h"
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace testsupport {

// The day a form that fills in "today + days" must show, for a comparison with what it
// shows: `before` (the shop's day, ShopToday(), taken before the form was made) + days,
// or the shop's day now + days when midnight has passed meanwhile and the form shows that.
inline QDate ExpectedDay(const QDate& before, const QDate& shown, int days = 0)
{
    const QDate later = ShopToday().addDays(days);
    return shown == later ? later : before.addDays(days);
}

// The shop's clock read before a form was made or a save began, for TakenNow: a type
// of its own, so that this computer's clock cannot be passed for it.
struct ShopMoment {
    QDateTime at = ShopNow();
};

// Whether `shown`, a moment a form or a save took as "now", lies between `before` (to
// the minute, as a form may keep no seconds) and the shop's clock now: true however
// long a loaded machine took in between, and across midnight.
inline bool TakenNow(const ShopMoment& before, const QDateTime& shown)
{
    const QDateTime from(before.at.date(), QTime(before.at.time().hour(), before.at.time().minute()));
    return shown.isValid() && shown >= from && shown <= ShopNow();
}

} // namespace testsupport
