/*
 * Writes one select per document kind and joins them with union all, deriving the column names
 * from the kind's stems. Header conditions go into a subquery of header ids, so each line appears
 * once however many conditions apply. RptLineHeadHas decides whether the chosen record restricts
 * the header or, through TSp, the goods.
 */
#include "reports/engine/rptlines.h"
#include "data/dialect.h"
#include "platform/conv.h"
#include "records/dockinds.h"

bool RptLineHeadHas(const DocKind& kind, const QString& strStem)
{
    // The retail documents name a customer, never a supplier; the other contexts are
    // columns of every header the reports restrict by them.
    if (strStem.compare(QStringLiteral("Gys"), Qt::CaseInsensitive) == 0) return kind.partner == DocPartner::Supplier;
    return true;
}

QString RptLineUnion(const std::vector<RptLineSource>& sources, const std::vector<RptLineColumn>& columns,
                     const RptLineFilter& filter, QVariantList& params)
{
    QStringList halves;
    for (const RptLineSource& s : sources) {
        // A source without a kind adds no select; if none has one, the result is an empty string.
        if (!s.kind) continue;
        const QString hs = QString::fromLatin1(s.kind->headStem);
        const QString ls = s.kind->LineStem();
        QString h = QStringLiteral("select ") + ls + QStringLiteral("SpId as MxSpId");
        for (const RptLineColumn& c : columns) {
            const QString col = ls + c.suffix;
            // For a source of sign -1 an amount of 25 enters as -25, so a later sum subtracts it;
            // columns not marked signed keep their value.
            h += QStringLiteral(", ") + (c.signedValue && s.sign < 0 ? QStringLiteral("(-1 * ") + col + u')' : col) +
                 QStringLiteral(" as ") + c.alias;
        }
        QStringList head;
        if (filter.dateA.isValid()) head << hs + QStringLiteral("Date >= ") + CnvrtDateForSql(filter.dateA);
        if (filter.dateB.isValid()) head << hs + QStringLiteral("Date <= ") + CnvrtDateForSql(filter.dateB);
        const bool chosen = !filter.chosenStem.isEmpty();
        const bool onHead = chosen && RptLineHeadHas(*s.kind, filter.chosenStem);
        // Only the id picked from a list reaches the statement, as a whole number.
        const QString id = conv::NumText(double(filter.chosenId));
        if (onHead) head << hs + filter.chosenStem + QStringLiteral("Id = ") + id;
        // Called once per source in the order the selects are joined, which keeps the bound values
        // in step with their placeholders.
        if (filter.headConditions) filter.headConditions(*s.kind, head, params);
        h += QStringLiteral(" from ") + QString::fromLatin1(s.kind->lineTable) + QStringLiteral(" where ") + ls + hs +
             QStringLiteral("Id in (select ") + hs + QStringLiteral("Id from ") + s.kind->HeadTable();
        if (!head.isEmpty()) h += QStringLiteral(" where ") + head.join(QStringLiteral(" and "));
        h += u')';
        if (chosen && !onHead)
            h += QStringLiteral(" and ") + ls + QStringLiteral("SpId in (select SpId from TSp where SpMain") + filter.chosenStem +
                 QStringLiteral("Id = ") + id + u')';
        halves << h;
    }
    return halves.join(QStringLiteral(" union all "));
}
