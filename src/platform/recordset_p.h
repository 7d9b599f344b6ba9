#pragma once
// What the record set's source files share and nothing else sees: the one-line text
// of a driver's failure, which the statements (recordset_connection.cpp) and the
// loading of their rows (recordset_load.cpp) both report, and the shape of a SQLite
// date-time text, recognised when rows are loaded and turned into a date-time when a
// row is read (recordset.cpp).
#include "recordset.h"
#include <QRegularExpression>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <utility>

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

// SQLite's words for the result codes that Qt's driver leaves out of a failed BEGIN,
// COMMIT or ROLLBACK (it keeps only SQLite's message there): the codes' own texts,
// which SQLite gives in no other language (sqlite3_errstr).
inline int sqliteCodeOfText(const QString& text)
{
    static const std::pair<const char*, int> codes[] = {
        {"database is locked", 5},           {"database table is locked", 6},       {"out of memory", 7},
        {"attempt to write a readonly database", 8}, {"disk I/O error", 10},     {"database disk image is malformed", 11},
        {"database or disk is full", 13},    {"unable to open database file", 14}, {"file is not a database", 26}};
    for (const auto& [words, code] : codes)
        if (text.startsWith(QLatin1String(words))) return code;
    return -1;
}

// A failure's text as the reporter reads it: on SQLite with the result code at its end
// ("[SQLite 26]"), the fact the reporter tells the failure by (errlog.h); SQLite's and
// the driver's words before it are for the log.
inline QString failureText(const QSqlError& e, DbEngine engine)
{
    QString t = errorText(e);
    if (engine != DbEngine::SQLite || !e.isValid()) return t;
    bool numeric = false;
    int code = e.nativeErrorCode().toInt(&numeric);
    if (!numeric) code = sqliteCodeOfText(e.databaseText());
    if (code < 0) return t;
    return t + QStringLiteral(" [SQLite ") + QString::number(code & 0xff) + u']';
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
