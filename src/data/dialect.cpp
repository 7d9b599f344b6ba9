/*
 * Builds pieces of SQL text that callers splice into larger statements; nothing here runs SQL.
 * Most builders pick their form from plngArchitecture at the moment of the call, so all pieces of
 * one statement must be built under the same mode. Values become literals through TrimBlanks and
 * GetStringWithSQM, while column names and expressions are pasted in unchanged and must already be
 * valid SQL. Typed search text passes LikeLiteral first, then becomes a bound value or a literal,
 * and SqlLike names the escape character it relies on.
 */
#include "dialect.h"
#include "globals.h"
#include "platform/conv.h"
#include "platform/recordset.h"

QString TrimBlanks(const QString& s)
{
    // The kept text is the half-open range from b to e: "  ab " ends with b = 2 and e = 4, so two
    // characters are taken. For a text of blanks only, b reaches e and the result is empty.
    int b = 0, e = s.size();
    while (b < e && s[b] == u' ') ++b;
    while (e > b && s[e - 1] == u' ') --e;
    return s.mid(b, e - b);
}

QString GetStringWithSQM(const QString& strString)
{
    // What no engine stores as it is (a NUL, a broken surrogate pair) is mended as in
    // bound values.
    QString s = conv::StorableText(TrimBlanks(strString));
    // The surrounding quotes are the caller's: SqlText turns " O'Neil " into 'O''Neil'.
    s.replace(QStringLiteral("'"), QStringLiteral("''"));
    return s;
}

QString SqlText(const QString& s) { return QStringLiteral("'") + GetStringWithSQM(s) + QStringLiteral("'"); }

QString CnvrtDateForSql(const QDateTime& datDateTime)
{
    QString d = conv::DateTimeText(datDateTime);
    if (plngArchitecture == 0 || plngArchitecture == 1) return QStringLiteral("'") + d + QStringLiteral("'");
    return d;
}

QString GetIsNullZeroFunStringForSql(const QString& f)
{
    if (plngArchitecture == 0 || plngArchitecture == 1) return QStringLiteral("COALESCE(") + f + QStringLiteral(",0)");
    return QString();
}

QString GetIsNullEmptystringFunStringForSql(const QString& f)
{
    if (plngArchitecture == 0 || plngArchitecture == 1) return QStringLiteral("COALESCE(") + f + QStringLiteral(",'')");
    return QString();
}

short GetBolAsInt(bool b)
{
    if (plngArchitecture == 0 || plngArchitecture == 1) return b ? 1 : 0;
    return 0;
}

QString GetCDateToStringFunctionForSql(const QString& f)
{
    if (plngArchitecture == 0) return QStringLiteral("strftime('%Y-%m-%d',") + f + QStringLiteral(")");
    if (plngArchitecture == 1) return QStringLiteral("to_char(") + f + QStringLiteral(",'YYYY-MM-DD')");
    return QString();
}

QString SqlIIF(const QString& c, const QString& t, const QString& e)
{
    // SQL takes the ELSE branch when the condition is Null as well as when it is false.
    if (plngArchitecture == 0 || plngArchitecture == 1)
        return QStringLiteral("CASE WHEN ") + c + QStringLiteral(" THEN ") + t + QStringLiteral(" ELSE ") + e + QStringLiteral(" END");
    return QString();
}

QString SqlTrimmedText(const QString& f)
{
    // Only mode 1 is tested, so every other mode gets the NOCASE form, not an empty text.
    if (plngArchitecture == 1) return QStringLiteral("CAST(TRIM(") + f + QStringLiteral(") AS CITEXT)");
    return QStringLiteral("TRIM(") + f + QStringLiteral(") COLLATE NOCASE");
}

QString SqlOrderText(const QString& f)
{
    if (plngArchitecture == 1) return f + QStringLiteral(" COLLATE \"C\"");
    return f;
}

namespace {
QString likeOn(long mode, const QString& f, const QString& p)
{
    // One escape character on both engines: PostgreSQL's default one is "\\" too, but
    // SQLite has none unless it is named, and a pattern must mean the same on both.
    if (mode == 0) return f + QStringLiteral(" LIKE ") + p + QStringLiteral(" ESCAPE '\\'");
    if (mode == 1) return f + QStringLiteral(" ILIKE ") + p + QStringLiteral(" ESCAPE '\\'");
    return QString();
}
} // namespace

QString SqlLike(const QString& f, const QString& p) { return likeOn(plngArchitecture, f, p); }

QString SqlLike(const QString& f, const QString& p, DbEngine engine)
{
    // -1 matches neither branch of likeOn, so an engine other than these two gives an empty text.
    return likeOn(engine == DbEngine::SQLite ? 0 : engine == DbEngine::PostgreSQL ? 1 : -1, f, p);
}

QString LikeLiteral(const QString& typed)
{
    QString out;
    out.reserve(typed.size() + 8);
    for (const QChar ch : typed) {
        // The backslash is escaped too, or a typed one would change the meaning of the character
        // after it. One pass keeps the added backslashes from being doubled: 5%_a becomes 5\%\_a.
        if (ch == u'\\' || ch == u'%' || ch == u'_') out += u'\\';
        out += ch;
    }
    return out;
}

// Blank input gives "%%", which matches every text that is not Null.
QString LikeContains(const QString& typed) { return u'%' + LikeLiteral(TrimBlanks(typed)) + u'%'; }

QString LikeOwnWildcards(const QString& typed)
{
    QString out = typed;
    out.replace(u'\\', QStringLiteral("\\\\"));
    return out;
}

QString SqlCaseless(const QString& e)
{
    if (plngArchitecture == 0) return e + QStringLiteral(" COLLATE NOCASE");
    if (plngArchitecture == 1) return e;
    return QString();
}

QString GetRoundFunStringForSql(const QString& strExpression) { return GetRoundFunStringForSql(strExpression, pintRoundDigits); }

QString GetRoundFunStringForSql(const QString& strExpression, int intDigits)
{
    const QString digits = QString::number(intDigits);
    if (plngArchitecture == 0) return QStringLiteral(" Round(") + strExpression + QStringLiteral(", ") + digits + QStringLiteral(") ");
    if (plngArchitecture == 1)
        return QStringLiteral(" Round(CAST(") + strExpression + QStringLiteral(" AS NUMERIC), ") + digits + QStringLiteral(") ");
    return QString();
}

QString SqlAvg(const QString& strSum, const QString& strQtySum)
{
    // The same expression serves as test and divisor, so a Null quantity counts as 0 and the CASE
    // never reaches the division. Sums 10 and 4 give 2.5, where whole-number division would give
    // 2. A Null strSum over a non-zero quantity still yields Null.
    const QString q = QStringLiteral("COALESCE(") + strQtySum + QStringLiteral(", 0)");
    QString quotient;
    if (plngArchitecture == 0)
        quotient = QStringLiteral("ROUND(CAST(") + strSum + QStringLiteral(" AS REAL) / ") + q + QStringLiteral(", 2)");
    else if (plngArchitecture == 1)
        quotient = QStringLiteral("ROUND(CAST(") + strSum + QStringLiteral(" AS NUMERIC) / CAST(") + q +
                   QStringLiteral(" AS NUMERIC), 2)");
    else
        return QString();
    return QStringLiteral("CASE WHEN ") + q + QStringLiteral(" = 0 THEN 0 ELSE ") + quotient + QStringLiteral(" END");
}

QString SqlXactLock(const QString& strKey)
{
    // hashtext reduces the key to an integer, so two different keys may share a lock; they then
    // merely wait for each other.
    if (plngArchitecture == 1) return QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('") + GetStringWithSQM(strKey) + QStringLiteral("'))");
    return QString();
}

QString SqlXactLocks(const QStringList& keys)
{
    // Without keys the VALUES list would have no row, which is a syntax error.
    if (plngArchitecture != 1 || keys.isEmpty()) return QString();
    // A VALUES list is scanned in its written order, so the locks are taken in it.
    QStringList rows;
    for (const QString& k : keys) rows << QStringLiteral("('") + GetStringWithSQM(k) + QStringLiteral("')");
    // Transactions that share keys should list them in the same order, or each can hold what the
    // other waits for.
    return QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(k)) FROM (VALUES ") + rows.join(u',') + QStringLiteral(") AS v(k)");
}


QString SqlLockTablesForWrite(const QStringList& tables)
{
    // SHARE ROW EXCLUSIVE lets readers in but no writer, and conflicts with itself,
    // so two such transactions take their turns instead of deadlocking.
    if (plngArchitecture == 1 && !tables.isEmpty())
        return QStringLiteral("LOCK TABLE ") + tables.join(QStringLiteral(", ")) + QStringLiteral(" IN SHARE ROW EXCLUSIVE MODE");
    return QString();
}

// The leading blank lets the clause be appended directly to a select.
QString SqlForUpdate() { return plngArchitecture == 1 ? QStringLiteral(" FOR UPDATE") : QString(); }
QString SqlForKeyShare() { return plngArchitecture == 1 ? QStringLiteral(" FOR KEY SHARE") : QString(); }
