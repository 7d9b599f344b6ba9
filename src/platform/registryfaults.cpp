/*
 * Collects what is wrong with the program's name-keyed tables and hands it out as one ordered
 * list. Faults arrive in two ways: as finished texts stored at once by Note and NoteClash, or as
 * functions stored by AddCheck that run at each call of FaultsByCause. Both stores last for the
 * whole process and are changed without a lock.
 */
#include "platform/registryfaults.h"
#include <algorithm>
#include <vector>

namespace {
using registryfaults::Fault;
// A static inside a function is made at the first call, so a registration in another source file
// can use it before main, whatever order the files' statics are initialised in.
std::vector<Fault>& clashes()
{
    static std::vector<Fault> c;
    return c;
}
struct Check {
    registryfaults::Cause cause;
    std::function<QStringList()> run;
};
std::vector<Check>& checks()
{
    static std::vector<Check> c;
    return c;
}
} // namespace

namespace registryfaults {

QString Place(const char* file, int line)
{
    // The path from the source tree's top, as a developer looks it up.
    QString path = QString::fromUtf8(file);
    for (const char* top : {"/src/", "/tests/", "/bench/"}) {
        const int at = path.lastIndexOf(QLatin1String(top));
        if (at >= 0) {
            path = path.mid(at + 1);
            break;
        }
    }
    return path + u':' + QString::number(line);
}

QStringList RowLineFaults(const QString& table, const QString& builder, const std::vector<std::pair<QString, Where>>& rows)
{
    QStringList faults;
    // The pointers lead into `rows`, which outlives this list.
    std::vector<std::pair<QString, const std::pair<QString, Where>*>> lines;  // each place given, with its first row
    for (const auto& row : rows) {
        const auto& [key, where] = row;
        if (where.line <= 0) {
            faults << table + QStringLiteral(": the row \"") + key + QStringLiteral("\" has no line of its own, written without its builder; "
                                                                                "write it as ") +
                          builder + QStringLiteral("(…), which holds the line of its call.");
            continue;
        }
        const QString place = Place(where);
        const auto first = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == place; });
        // Only the first row of a place is kept, so a third row on that line is also reported
        // against the first.
        if (first == lines.end()) lines.emplace_back(place, &row);
        else
            faults << table + QStringLiteral(": the row \"") + key + QStringLiteral("\" at ") + place +
                          QStringLiteral(" is written on the line of the row \"") + first->second->first +
                          QStringLiteral("\", and a message naming the line would name either; write each row on a line of its own.");
    }
    return faults;
}

void NoteClash(Cause cause, const QString& table, const QString& name, const QString& firstName, const QString& firstPlace,
               const QString& secondPlace)
{
    // Said only when the two spellings differ, as with "Stock" and "stock".
    const QString same = firstName == name ? QString() : QStringLiteral(" (names match without regard to case)");
    clashes().push_back({cause, table + QStringLiteral(": a second entry named \"") + name + QStringLiteral("\" at ") +
                                    (secondPlace.isEmpty() ? QStringLiteral("(place not given)") : secondPlace) +
                                    QStringLiteral(" clashes with \"") + firstName + QStringLiteral("\" at ") +
                                    (firstPlace.isEmpty() ? QStringLiteral("(place not given)") : firstPlace) + same +
                                    QStringLiteral("; the first is kept. Give the second a name of its own, or remove it.")});
}

void Note(Cause cause, const QString& fault)
{
    // A row read again (a kind looked up at each use) says its fault once.
    if (std::none_of(clashes().begin(), clashes().end(), [&](const Fault& n) { return n.text == fault; }))
        clashes().push_back({cause, fault});
}

bool AddCheck(Cause cause, std::function<QStringList()> check)
{
    checks().push_back({cause, std::move(check)});
    return true;
}

std::vector<Fault> FaultsByCause()
{
    // The checks first: a table a check reads the first time notes its own faults then.
    std::vector<Fault> found;
    for (const Check& check : checks())
        for (const QString& f : check.run()) found.push_back({check.cause, f});
    // Copied only after the checks have run, so that notes they made are included. The stable sort
    // keeps notes ahead of findings within a cause.
    std::vector<Fault> all = clashes();
    all.insert(all.end(), found.begin(), found.end());
    std::stable_sort(all.begin(), all.end(), [](const Fault& a, const Fault& b) { return a.cause < b.cause; });
    return all;
}

QStringList Faults()
{
    QStringList told;
    for (const Fault& f : FaultsByCause()) told << f.text;
    return told;
}

// Registered checks stay and will report again.
void ForgetClashes() { clashes().clear(); }

} // namespace registryfaults
