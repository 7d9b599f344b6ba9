#pragma once
// The tables keyed by name (forms, report rows, document rows, print templates) are
// filled while the program loads, before main: a second entry of a name there can be
// neither refused with a box nor thrown.  The table keeps its first entry and notes
// the clash here, naming both places; a check of one table against another (a report
// row's print builder against its bill) is added here too and run when asked.  The
// program's start and every test program end with these notes before anything else,
// so that a fault of this kind never passes as a changed golden file or a count.
#include <QString>
#include <QStringList>
#include <functional>

namespace registryfaults {
// "src/reports/goodssum/goodssumforms.cpp:288" from __FILE__ and __LINE__.
QString Place(const char* file, int line);
// Notes a second entry of `name` in `table` (names match without regard to case): the
// first is kept.  The text names both entries' places.
void NoteClash(const QString& table, const QString& name, const QString& firstName, const QString& firstPlace,
               const QString& secondPlace);
// A check run by Faults(): one text a fault, each saying what is wrong and where to mend
// it.  True, so that it can initialise a static.
bool AddCheck(std::function<QStringList()> check);
// The clashes noted so far and every check's findings; empty when the tables agree.
QStringList Faults();
// Drops the clashes noted so far (a test that plants one).
void ForgetClashes();
} // namespace registryfaults

// The place of the line that expands it, for a registration's message.
#define TVRN_HERE registryfaults::Place(__FILE__, __LINE__)
