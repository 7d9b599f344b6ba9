#include "reports/engine/rptunion.h"
#include "data/dialect.h"
#include "platform/conv.h"
#include "records/dockinds.h"
#include "reports/engine/rptperiod.h"

bool RptUnionHeadHas(const DocKind& kind, const QString& strStem)
{
    // The retail documents name a customer, never a supplier; the other contexts are
    // columns of every header the reports restrict by them.
    if (strStem.compare(QStringLiteral("Gys"), Qt::CaseInsensitive) == 0) return kind.partner == DocPartner::Supplier;
    return true;
}

RptUnionFilter RptPeriodUnionFilter(const RptPeriodCriteria& c)
{
    RptUnionFilter f;
    f.dateA = c.dateA;
    f.dateB = c.dateB;
    f.chosenStem = c.chosenStem;
    f.chosenId = c.chosenId;
    return f;
}

namespace {

// The header conditions of one kind: the period, the chosen record where the header
// names it, the family's own.
QStringList unionHeadConditions(const RptUnionFilter& f, const DocKind& kind, bool chosenOnHead, QVariantList& params)
{
    const QString hs = QString::fromLatin1(kind.headStem);
    QStringList head;
    if (const QString period = RptPeriodSql(hs + QStringLiteral("Date"), f.dateA, f.dateB); !period.isEmpty()) head << period;
    // Only the id picked from a list reaches the statement, as a whole number.
    if (chosenOnHead) head << hs + f.chosenStem + QStringLiteral("Id = ") + conv::NumText(double(f.chosenId));
    if (f.headConditions) f.headConditions(kind, head, params);
    return head;
}

} // namespace

QString RptUnionSql(const RptUnion& u, QVariantList& params)
{
    const bool lines = u.rows == RptUnionRows::Lines;
    const RptUnionFilter& f = u.filter;
    const bool chosen = !f.chosenStem.isEmpty();
    QStringList halves;
    for (const RptUnionSource& s : u.sources) {
        if (!s.kind) continue;
        const DocKind& k = *s.kind;
        const QString hs = QString::fromLatin1(k.headStem);
        const QString stem = lines ? k.LineStem() : hs;
        QStringList cols;
        QString key;
        for (size_t i = 0; i < u.columns.size(); ++i) {
            const RptUnionColumn& c = u.columns[i];
            const QString own = i < s.suffixes.size() ? s.suffixes[i] : QString();
            const QString col = stem + (own.isEmpty() ? c.suffix : own);
            QString e = c.signedValue && s.sign < 0 ? QStringLiteral("(-1 * ") + col + u')' : col;
            if (u.sumPerKey) {
                if (i == 0) key = col;
                else e = QStringLiteral("sum(") + e + u')';
            }
            cols << e + QStringLiteral(" as ") + c.alias;
        }
        // The type text is a constant of the code; quoted as any text.
        if (!u.typeAlias.isEmpty()) cols << SqlCaseless(SqlText(s.typeText)) + QStringLiteral(" as ") + u.typeAlias;
        // A header always names the chosen record but for the supplier of a kind
        // without one, whose lines are then restricted through their goods.
        const bool onHead = chosen && (!lines || RptUnionHeadHas(k, f.chosenStem));
        QStringList head = unionHeadConditions(f, k, onHead, params);
        if (u.sumPerKey && u.keyRange && !lines)
            head << key + QStringLiteral(" >= ") + QString::number(u.keyFrom) << key + QStringLiteral(" <= ") + QString::number(u.keyTo);
        QString h = QStringLiteral("select ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" from ");
        if (lines) {
            h += QString::fromLatin1(k.lineTable) + QStringLiteral(" where ") + stem + hs + QStringLiteral("Id in (select ") +
                 hs + QStringLiteral("Id from ") + k.HeadTable();
            if (!head.isEmpty()) h += QStringLiteral(" where ") + head.join(QStringLiteral(" and "));
            h += u')';
            if (chosen && !onHead)
                h += QStringLiteral(" and ") + stem + QStringLiteral("SpId in (select SpId from TSp where SpMain") +
                     f.chosenStem + QStringLiteral("Id = ") + conv::NumText(double(f.chosenId)) + u')';
        } else {
            h += k.HeadTable();
            if (!head.isEmpty()) h += QStringLiteral(" where ") + head.join(QStringLiteral(" and "));
        }
        if (u.sumPerKey) h += QStringLiteral(" group by ") + key;
        halves << h;
    }
    return halves.join(QStringLiteral(" union all "));
}
