/*
 * Turns the values set for a list's criteria into one select with bound parameters, runs it and
 * adds up its totals. BuildDocListQuery pairs values with criteria by position, and
 * docListCondition writes the text of each condition that is on. Header conditions stand in the
 * outer statement, while goods conditions go together into one id subquery that is added last, so
 * the parameters follow the order of the question marks. RunDocList walks the result once for the
 * sums and hands it back standing on its first row.
 */
#include "doclist.h"
#include "docsave.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/roundnum.h"
#include "platform/conv.h"
#include "records/tabledef.h"
#include "rules/lookups.h"

// docListCondition checks a value against this same list, so an operator added here is both
// offered in the combo and accepted in the statement. Kinds that are not compared get an empty
// list.
QStringList DocListComparisons(DocCriterionKind kind)
{
    switch (kind) {
    case DocCriterionKind::DateFrom: return {QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("=")};
    case DocCriterionKind::DateTo: return {QStringLiteral("<="), QStringLiteral("<")};
    case DocCriterionKind::Number:
        return {QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("="), QStringLiteral("<="), QStringLiteral("<")};
    default: return {};
    }
}

namespace {
// One condition of a criterion, "" when it is off.  A comparison that is not one of the
// criterion's own is off: it never reaches the statement.
QString docListCondition(const DocListCriterion& c, const DocListValue& v, QVariantList& params)
{
    const QString column = QString::fromLatin1(c.column);
    switch (c.kind) {
    case DocCriterionKind::DateFrom:
    case DocCriterionKind::DateTo:
        if (v.op.isEmpty() || !DocListComparisons(c.kind).contains(v.op)) return {};
        return column + QLatin1Char(' ') + v.op + QLatin1Char(' ') + CnvrtDateForSql(v.date);
    case DocCriterionKind::Number:
        if (v.op.isEmpty() || !DocListComparisons(c.kind).contains(v.op)) return {};
        params << v.number;
        return column + QLatin1Char(' ') + v.op + QStringLiteral(" ?");
    case DocCriterionKind::Contains: {
        const QString t = TrimBlanks(v.text);
        if (t.isEmpty()) return {};
        params << LikeContains(t);
        return SqlLike(column, QStringLiteral("?"));
    }
    case DocCriterionKind::CodeText: {
        // The picker writes the code and the class name after a blank: the code alone counts.
        const QString t = TrimBlanks(v.text).section(QLatin1Char(' '), 0, 0);
        // Typed text is cut in the same way as picked text: "A1 B2" looks for "A1".
        if (t.isEmpty()) return {};
        params << LikeContains(t);
        return SqlLike(column, QStringLiteral("?"));
    }
    case DocCriterionKind::MasterId:
        // Id 0 still makes a condition here, whereas a category needs an id above 0 and a shown
        // code as well.
        if (v.id < 0) return {};
        return column + QLatin1Char('=') + conv::NumText(double(v.id));
    case DocCriterionKind::Category:
        if (TrimBlanks(v.text).isEmpty() || v.id <= 0) return {};
        if (!v.subKinds) return column + QLatin1Char('=') + conv::NumText(double(v.id));
        return column + QStringLiteral(" in (") + GetSplbIdList(v.id) + QLatin1Char(')');
    }
    return {};
}
} // namespace

DocListQuery BuildDocListQuery(const DocFormRow& row, const std::vector<DocListValue>& values)
{
    const DocKind& k = row.Kind();
    DocListQuery q;
    QStringList head, goods;
    QVariantList headParams, goodsParams;
    for (size_t i = 0; i < row.list.criteria.size() && i < values.size(); ++i) {
        const DocListCriterion& c = row.list.criteria[i];
        // The bound value is appended while the condition is written, so conditions and parameters
        // of each group stay in step. Criteria beyond the end of the values count as off.
        const QString cond = docListCondition(c, values[i], c.goods ? goodsParams : headParams);
        if (!cond.isEmpty()) (c.goods ? goods : head) << cond;
    }
    if (!goods.isEmpty()) {
        // All line conditions meet on one line, joined with what it names (its goods, a
        // settled document).
        const QString lt = QString::fromLatin1(k.lineTable), ls = k.LineStem();
        const DocLineJoin& j = row.lines.lineJoin;
        const QString jt = QString::fromLatin1(j.table);
        // Must stay the last header condition, because its parameters are appended after the
        // header's. With a header amount >= 100 and a goods text "ab" the statement reads "... >=
        // ? and ...Id in (select ... where ...)", and the parameters are 100, then the pattern for
        // "ab".
        head << QString::fromLatin1(k.headStem) + QStringLiteral("Id in (select DISTINCT ") + ls + QString::fromLatin1(k.headStem) +
                    QStringLiteral("Id from ") + lt + QStringLiteral(" inner join ") + jt + QStringLiteral(" on ") + lt + QLatin1Char('.') + ls +
                    QString::fromLatin1(j.lineColumn) + QLatin1Char('=') + jt + QLatin1Char('.') + QString::fromLatin1(j.idColumn) +
                    QStringLiteral(" where ") + goods.join(QStringLiteral(" and ")) + QLatin1Char(')');
        headParams << goodsParams;
    }
    q.sql = DocHeaderJoinSql(row);
    if (!head.isEmpty()) q.sql += QStringLiteral(" where ") + head.join(QStringLiteral(" and "));
    q.sql += DocListOrder(row);
    q.params = headParams;
    return q;
}

QString DocListOrder(const DocFormRow& row)
{
    // By date and number, and by id where both are the same: the same rows in the same
    // order on both engines and from one query to the next.
    const DocKind& k = row.Kind();
    const QString stem = QString::fromLatin1(k.headStem), table = k.HeadTable();
    const TableDef* t = FindMainTable(table);
    QStringList keys;
    for (const char* c : {"Date", "Num", "Id"}) {
        const QString col = stem + QString::fromLatin1(c);
        // A column is left out only when the table's definition is known and lacks it; without a
        // definition all three keys are kept.
        if (t && !t->Column(col)) continue;
        const QString key = table + u'.' + col;
        keys << (QLatin1String(c) == QLatin1String("Num") ? SqlOrderText(key) : key);
    }
    return keys.isEmpty() ? QString() : QStringLiteral(" order by ") + keys.join(QStringLiteral(", "));
}

DocListResult RunDocList(const DocFormRow& row, const std::vector<DocListValue>& values)
{
    DocListResult r;
    const DocListQuery q = BuildDocListQuery(row, values);
    r.rs = GetRecordSetFromMainDBBound(q.sql, q.params);
    if (!r.rs) return r;
    r.count = r.rs->RecordCount();
    const QString sum = row.ListTotalColumn();
    const int f = sum.isEmpty() ? -1 : r.rs->FieldIndex(QString::fromLatin1(row.Kind().headStem) + sum);
    const bool cost = row.Kind().KeepsCost();
    const QString stem = QString::fromLatin1(row.Kind().headStem);
    const int fCb = cost ? r.rs->FieldIndex(stem + QStringLiteral("Cbhj")) : -1;
    const int fLr = cost ? r.rs->FieldIndex(stem + QStringLiteral("Zlr")) : -1;
    for (r.rs->MoveFirst(); !r.rs->IsEOF(); r.rs->MoveNext()) {
        // Rounded at each addition, the same step recountListTotals takes over the grid's rows, so
        // that rounding errors do not pile up along a long list.
        if (f >= 0) r.total = RoundNum(r.total + conv::ToDouble(r.rs->Fields(f).Value()));
        if (!cost) continue;
        r.cost = RoundNum(r.cost + conv::ToDouble(r.rs->Fields(fCb).Value()));
        r.profit = RoundNum(r.profit + conv::ToDouble(r.rs->Fields(fLr).Value()));
    }
    // The loop has run past the last row; a caller that fills a grid needs the first one.
    if (r.count > 0) r.rs->MoveFirst();
    return r;
}

RecordsetPtr ReadDocListRow(const DocFormRow& row, double dblId) { return ReadDocHeader(row, dblId); }
