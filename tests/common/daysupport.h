#pragma once
// Dates in tests of forms that fill in "today": a run that passes midnight between
// making the form and checking it sees either day.
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace testsupport {

// The day a form that fills in "today + days" must show, for a comparison with what it
// shows: `before` (today's date taken before the form was made) + days, or today's
// date now + days when midnight has passed meanwhile and the form shows that.
inline QDate ExpectedDay(const QDate& before, const QDate& shown, int days = 0)
{
    const QDate later = QDate::currentDate().addDays(days);
    return shown == later ? later : before.addDays(days);
}

// Whether `shown`, a moment a form or a save took as "now", lies between `before`
// (taken before the form was made or the save began; to the minute, as a form may
// keep no seconds) and now: true however long a loaded machine took in between, and
// across midnight.
inline bool TakenNow(const QDateTime& before, const QDateTime& shown)
{
    const QDateTime from(before.date(), QTime(before.time().hour(), before.time().minute()));
    return shown.isValid() && shown >= from && shown <= QDateTime::currentDateTime();
}

} // namespace testsupport
