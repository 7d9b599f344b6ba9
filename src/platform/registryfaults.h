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
#include <utility>
#include <vector>

namespace registryfaults {

// What a fault is a fault of, in the order the faults are told: a table before the
// tables that read it.  One slip in a row makes the rows that follow from it disagree
// too; told in this order, the first text names the slipped row and its mend, and the
// later ones (its consequences) go when it is mended.  The registrations' order (the
// order the program's files are linked) says nothing of cause.
enum class Cause {
    Rights,       // the function tree: the rights every other table names
    Forms,        // forms by name
    Kinds,        // the document kinds (DocKinds())
    Schema,       // the tables and their indexes built from the kinds
    DeleteRules,  // the delete-check rules over the tables
    KindLists,    // what other layers keep of every kind (the old bills' clearing, 清除数据)
    Masters,      // the dictionaries' rows over their tables and forms
    Settlements,  // the settlement kinds, built on a document kind
    FormRows,     // the document form rows, built on a kind and its settlement
    PayNow,       // a form row's pay-now, naming a settlement kind
    Prints,       // bill prints, their builders and templates
    Reports,      // report rows and their print builders
    Catalogue,    // the report tree over the report rows
    Tools,        // the dispatcher's tool rows over the forms, the rights and the bands
};

// Where a row is written: the default argument of the function that builds a row, so
// that it holds the line of the call and not of the builder (std::source_location's
// own header is not there under every compiler the build takes; these built-ins are).
struct Where {
    const char* file = "";
    int line = 0;
    static constexpr Where Here(const char* file = __builtin_FILE(), int line = __builtin_LINE()) { return {file, line}; }
};

// A row of a table of rows gets its line from its builder, a function whose default
// argument is the place of its call (`Row(Row r, Where where = Where::Here())`, setting
// r.where), and not from a default member of the row: there gcc gives every row written
// as a bare braced list the line of the table's closing brace, where clang gives the
// row's.  The row's member defaults to no place, so a row written without its builder
// is told by RowLineFaults.
template <class Row>
constexpr Row Placed(Row row, Where where)
{
    row.where = where;
    return row;
}

// "src/reports/goodssum/goodssumforms.cpp:288" from a file and a line.
QString Place(const char* file, int line);
inline QString Place(const Where& where) { return Place(where.file, where.line); }
// Notes a second entry of `name` in `table` (names match without regard to case): the
// first is kept.  The text names both entries' places.
void NoteClash(Cause cause, const QString& table, const QString& name, const QString& firstName, const QString& firstPlace,
               const QString& secondPlace);
// Notes a fault met while a table is filled (a row that names an unknown code): the text
// says what is wrong, where and how to mend it.
void Note(Cause cause, const QString& fault);
// A check run by Faults(): one text a fault, each saying what is wrong and where to mend
// it.  True, so that it can initialise a static.
bool AddCheck(Cause cause, std::function<QStringList()> check);
// The clashes and faults noted so far and every check's findings, in the order of their
// causes (within one cause the notes, then the checks' findings as registered); empty
// when the tables agree.
QStringList Faults();
// The same, each with its cause.
struct Fault {
    Cause cause;
    QString text;
};
std::vector<Fault> FaultsByCause();
// The rows of a table that have no line of their own, so that a message naming the
// line would not name the row: one written without its builder (`builder`, no place)
// or on the line of another row of the table.  `rows` are each row's key and place;
// one text a row, naming it and the mend.
QStringList RowLineFaults(const QString& table, const QString& builder, const std::vector<std::pair<QString, Where>>& rows);
template <class Rows, class Key>
QStringList RowLineFaults(const QString& table, const QString& builder, const Rows& rows, Key key)
{
    std::vector<std::pair<QString, Where>> places;
    for (const auto& row : rows) places.emplace_back(key(row), row.where);
    return RowLineFaults(table, builder, places);
}
// Drops the clashes and faults noted so far (a test that plants one).
void ForgetClashes();
} // namespace registryfaults

// The place of the line that expands it, for a registration's message.
#define TVRN_HERE registryfaults::Place(registryfaults::Where::Here())
