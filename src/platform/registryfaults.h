#pragma once
// The tables keyed by name (forms, report rows, document rows, print templates) are
// filled while the program loads, before main: a second entry of a name there can be
// neither refused with a box nor thrown.  The table keeps its first entry and notes
// the clash here, naming both places; a row that cannot be built (a code no table
// knows) is left out and noted here too, and a check of one table against another (a
// report row's print builder against its bill) is added here and run when asked.  The
// program's start and every test program end with these notes before anything else,
// so that a fault of this kind never passes as a changed golden file or a count.
#include <QString>
#include <QStringList>
#include <functional>

namespace registryfaults {

// Where a row is written: the default argument of the function that builds a row, so
// that it holds the line of the call and not of the builder (std::source_location's
// own header is not there under every compiler the build takes; these built-ins are).
struct Where {
    const char* file = "";
    int line = 0;
    static constexpr Where Here(const char* file = __builtin_FILE(), int line = __builtin_LINE()) { return {file, line}; }
};

// "src/reports/goodssum/goodssumforms.cpp:288" from a file and a line.
QString Place(const char* file, int line);
inline QString Place(const Where& where) { return Place(where.file, where.line); }
// Notes a second entry of `name` in `table` (names match without regard to case): the
// first is kept.  The text names both entries' places.
void NoteClash(const QString& table, const QString& name, const QString& firstName, const QString& firstPlace,
               const QString& secondPlace);
// Notes a fault met while a table is filled (a row that names an unknown code): the text
// says what is wrong, where and how to mend it.
void Note(const QString& fault);
// A check run by Faults(): one text a fault, each saying what is wrong and where to mend
// it.  True, so that it can initialise a static.
bool AddCheck(std::function<QStringList()> check);
// The clashes and faults noted so far and every check's findings; empty when the tables
// agree.
QStringList Faults();
// Drops the clashes and faults noted so far (a test that plants one).
void ForgetClashes();
} // namespace registryfaults

// The place of the line that expands it, for a registration's message.
#define TVRN_HERE registryfaults::Place(registryfaults::Where::Here())
