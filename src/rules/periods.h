#pragma once
// The named periods of the report forms: 28 names, each setting the two dates of a
// report's period panel.  The position in the list selects the period; the combo box
// and its two date pickers are filled and read by grids/combos.h.
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <functional>

// The 28 names in the order of their positions ("任意时段", "今天", ... "去年下半年").
const QStringList& SdSelecterNames();

// The first instant (first day 00:00:00) and the last instant (last day 23:59:59) of
// the period at `intPos` as seen on `today`; false for a position outside 0 to 27.
bool GetSdBounds(int intPos, const QDate& today, QDateTime& datA, QDateTime& datB);

// Today as the named periods see it: the system date, or what a test sets.  An empty
// function restores the system date.
QDate SdToday();
void SetSdToday(std::function<QDate()> fnToday);

