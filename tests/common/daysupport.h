#pragma once
// Dates in tests of forms that fill in "today": a run that passes midnight between
// making the form and checking it sees either day.
#include <QDate>

namespace testsupport {

// The day a form that fills in "today + days" must show, for a comparison with what it
// shows: `before` (today's date taken before the form was made) + days, or today's
// date now + days when midnight has passed meanwhile and the form shows that.
inline QDate ExpectedDay(const QDate& before, const QDate& shown, int days = 0)
{
    const QDate later = QDate::currentDate().addDays(days);
    return shown == later ? later : before.addDays(days);
}

} // namespace testsupport
