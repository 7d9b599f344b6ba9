#include "platform/registryfaults.h"
#include <vector>

namespace {
QStringList& clashes()
{
    static QStringList c;
    return c;
}
std::vector<std::function<QStringList()>>& checks()
{
    static std::vector<std::function<QStringList()>> c;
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

void NoteClash(const QString& table, const QString& name, const QString& firstName, const QString& firstPlace,
               const QString& secondPlace)
{
    const QString same = firstName == name ? QString() : QStringLiteral(" (names match without regard to case)");
    clashes() << table + QStringLiteral(": a second entry named \"") + name + QStringLiteral("\" at ") +
                     (secondPlace.isEmpty() ? QStringLiteral("(place not given)") : secondPlace) +
                     QStringLiteral(" clashes with \"") + firstName + QStringLiteral("\" at ") +
                     (firstPlace.isEmpty() ? QStringLiteral("(place not given)") : firstPlace) + same +
                     QStringLiteral("; the first is kept. Give the second a name of its own, or remove it.");
}

void Note(const QString& fault)
{
    // A row read again (a kind looked up at each use) says its fault once.
    if (!clashes().contains(fault)) clashes() << fault;
}

bool AddCheck(std::function<QStringList()> check)
{
    checks().push_back(std::move(check));
    return true;
}

QStringList Faults()
{
    // The checks first: a table a check reads the first time notes its own faults then.
    QStringList found;
    for (const auto& check : checks()) found << check();
    return clashes() + found;
}

void ForgetClashes() { clashes().clear(); }

} // namespace registryfaults
