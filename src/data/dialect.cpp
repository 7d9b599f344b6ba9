#include "dialect.h"
#include "globals.h"
#include "platform/conv.h"

QString GetStringWithSQM(const QString& strString)
{
    int b = 0, e = strString.size();
    while (b < e && strString[b] == u' ') ++b;
    while (e > b && strString[e - 1] == u' ') --e;
    QString s = strString.mid(b, e - b);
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
    if (plngArchitecture == 0 || plngArchitecture == 1)
        return QStringLiteral("CASE WHEN ") + c + QStringLiteral(" THEN ") + t + QStringLiteral(" ELSE ") + e + QStringLiteral(" END");
    return QString();
}

QString SqlLike(const QString& f, const QString& p)
{
    if (plngArchitecture == 0) return f + QStringLiteral(" LIKE ") + p;
    if (plngArchitecture == 1) return f + QStringLiteral(" ILIKE ") + p;
    return QString();
}

QString SqlRound(const QString& f, int n)
{
    if (plngArchitecture == 0) return QStringLiteral("ROUND(") + f + QStringLiteral(",") + QString::number(n) + QStringLiteral(")");
    if (plngArchitecture == 1)
        return QStringLiteral("ROUND(CAST(") + f + QStringLiteral(" AS NUMERIC),") + QString::number(n) + QStringLiteral(")");
    return QString();
}

QString SqlXactLock(const QString& strKey)
{
    if (plngArchitecture == 1) return QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('") + GetStringWithSQM(strKey) + QStringLiteral("'))");
    return QString();
}

