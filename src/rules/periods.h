#pragma once
// The named periods of the report forms: 28 names, each setting the two dates of a
// report's period panel.  The position in the list selects the period.
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <functional>

class QComboBox;
class QDateTimeEdit;

// The 28 names in the order of their positions ("任意时段", "今天", ... "去年下半年").
const QStringList& SdSelecterNames();

// The first instant (first day 00:00:00) and the last instant (last day 23:59:59) of
// the period at `intPos` as seen on `today`; false for a position outside 0 to 27.
bool GetSdBounds(int intPos, const QDate& today, QDateTime& datA, QDateTime& datB);

// Today as the named periods see it: the system date, or what a test sets.  An empty
// function restores the system date.
QDate SdToday();
void SetSdToday(std::function<QDate()> fnToday);

// Clears the combo and adds the 28 names; selects nothing.
void FillSdSelecter(QComboBox* cboSdSelecter);
// Sets the two pickers to the bounds of the selected period; with no selection (or
// a position outside the list) the pickers keep their values.
void ApplySdSelecter(QComboBox* cboSdSelecter, QDateTimeEdit* dtpDateA, QDateTimeEdit* dtpDateB);
