/*
 * Builds one parenthesised union all from the halves, pairing each half's columns with the shared
 * aliases by position.
 */
#include "reports/engine/rptheadunion.h"
#include "data/dialect.h"

QString RptHeadUnionSql(const RptHeadUnion& u)
{
    QStringList selects;
    for (const RptHeadHalf& h : u.halves) {
        QStringList cols;
        // Union all matches columns by position, so each half must supply as many columns as there
        // are aliases, in the same order.
        for (int i = 0; i < u.aliases.size() && i < h.columns.size(); ++i)
            cols << h.columns.at(i) + QStringLiteral(" as ") + u.aliases.at(i);
        // The type text is a constant of the code; quoted as any text.
        if (!u.typeAlias.isEmpty())
            cols << SqlCaseless(SqlText(h.typeText)) + QStringLiteral(" as ") + u.typeAlias;
        QString s = QStringLiteral("select ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" from ") + h.table;
        if (!h.where.isEmpty()) s += QStringLiteral(" where ") + h.where;
        selects << s;
    }
    return u'(' + selects.join(QStringLiteral(" union all ")) + u')';
}
