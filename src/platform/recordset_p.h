#pragma once
// What the record set's source files share and nothing else sees: the one-line text
// of a driver's failure, which the statements (recordset_connection.cpp) and the
// loading of their rows (recordset_load.cpp) both report, and the shape of a SQLite
// date-time text, recognised when rows are loaded and turned into a date-time when a
// row is read (recordset.cpp).
#include <QRegularExpression>
#include <QSqlError>
#include <QString>
#include <QStringList>

namespace {
// One line per report: PostgreSQL's message spans several lines (the message, the
// statement with a caret under the fault, detail and hint); the statement and its
// caret are left out, the other lines are joined.
inline QString oneLine(const QString& text)
{
    QStringList kept;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    static const QRegularExpression caretLine(QStringLiteral("^\\s*\\^\\s*$"));
    bool afterStatement = false;
    for (const QString& line : lines) {
        if (caretLine.match(line).hasMatch()) continue;
        if (line.startsWith(QStringLiteral("LINE ")) || line.startsWith(QStringLiteral("QUERY:"))) {
            afterStatement = true;
            continue;
        }
        if (afterStatement && line.startsWith(u' ')) continue;  // the statement's next lines
        afterStatement = false;
        const QString t = line.simplified();
        if (!t.isEmpty()) kept << t;
    }
    return kept.join(QStringLiteral("; "));
}

inline QString errorText(const QSqlError& e)
{
    QString t = oneLine(e.databaseText());
    QString d = oneLine(e.driverText());
    if (t.isEmpty()) return d;
    if (d.isEmpty()) return t;
    return t + QStringLiteral(" (") + d + QStringLiteral(")");
}

// SQLite keeps date-times as texts 'yyyy-MM-dd HH:mm:ss'; they are handed out as
// date-times, as PostgreSQL hands out its TIMESTAMP columns, so that both engines
// read, show and compare dates alike.  Making a local date-time costs far more than
// reading the row, so a loaded text is only recognised by its shape and turned into
// a date-time when it is first read (see Recordset::cell).
inline bool looksLikeDateTime(const QString& s)
{
    if (s.size() != 19 || s[4] != u'-' || s[7] != u'-' || s[10] != u' ' || s[13] != u':' || s[16] != u':') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (s[i] < u'0' || s[i] > u'9') return false;
    return true;
}
} // namespace
