#pragma once
// A part of a report statement's condition with its values bound in order ("?"), as the
// criteria pieces make it: the column names come from the report's own definition and
// are checked to be plain names, the operators from a fixed list, every value the
// operator gave is bound.  The family joins the parts into its statement and runs it
// with the values (GetRecordSetFromMainDBBound).
#include <QRegularExpression>
#include <QString>
#include <QVariantList>
#include <vector>

struct RptSqlFragment {
    QString sql;  // a condition without a leading " and "; empty: no condition
    QVariantList params;

    bool IsEmpty() const { return sql.isEmpty(); }
};

// The non-empty parts joined by " and ", their values in the same order.
inline RptSqlFragment RptAnd(const std::vector<RptSqlFragment>& parts)
{
    RptSqlFragment out;
    for (const RptSqlFragment& p : parts) {
        if (p.IsEmpty()) continue;
        if (!out.sql.isEmpty()) out.sql += QStringLiteral(" and ");
        out.sql += p.sql;
        out.params += p.params;
    }
    return out;
}

// Whether a text is a plain column or table name (letters, digits, "_", not starting
// with a digit), the only kind of name a piece writes into a statement.
inline bool RptIsPlainName(const QString& strName)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return plain.match(strName).hasMatch();
}
