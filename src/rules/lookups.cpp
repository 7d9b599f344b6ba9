/*
 * Finds a goods item by a typed text, and lists a category with everything below it. The goods
 * searches differ only in the condition they hand to spIdOf, which tells none, one and several
 * matches apart. The category walk sends one query for each category it lists, so its cost grows
 * with the size of the sub-tree.
 */
#include "lookups.h"

#include "data/dal.h"
#include "data/dialect.h"
#include "platform/conv.h"
#include "rules/stock.h"
#include "rules/rulesdetail.h"

#include "platform/err.h"
#include <QRegularExpression>
#include <QSet>
#include <vector>

namespace {

RecordsetPtr query(const QString& strSQL) { return rulesdetail::RequireRecordset(GetRecordSetFromMainDB(strSQL)); }

// strWhere goes into the statement as it is, so callers must have quoted the text in it.
long spIdOf(const QString& strWhere)
{
    // Two rows are enough to tell one match from several.
    RecordsetPtr rs = query(QStringLiteral("select SpId from TSp where ") + strWhere +
                                                    QStringLiteral(" LIMIT 2"));
    const int n = rs->RecordCount();
    if (n == 0) return -1;
    if (n > 1) return -2;
    rs->MoveFirst();
    return long(rs->Fields(QStringLiteral("SpId")).Lng());
}

QString containsPattern(const QString& text) { return SqlText(LikeContains(text)); }

} // namespace

long GetSpIdBySpTm(const QString& strSpTm, bool blnExact)
{
    const QString t = strSpTm.trimmed();
    if (blnExact) return spIdOf(QStringLiteral("SpTm = '") + GetStringWithSQM(t) + QStringLiteral("'"));
    return spIdOf(SqlLike(QStringLiteral("SpTm"), containsPattern(t)));
}

long GetSpIdBySpNum(const QString& strSpNum)
{
    return spIdOf(SqlLike(QStringLiteral("SpNum"), containsPattern(strSpNum.trimmed())));
}

QString GetSplbIdList(long lngSplbId) { return GetLbIdList(QStringLiteral("TSplb"), lngSplbId); }

QString GetLbIdList(const QString& strLbTableName, long lngSplbId)
{
    // The name becomes part of the SQL, and dropping its "T" must give the column prefix: "TSplb"
    // leads to SplbId and SplbParentId.
    static const QRegularExpression plainTable(QStringLiteral("^T[A-Za-z]+lb$"));
    if (!plainTable.match(strLbTableName).hasMatch())
        throw VbError(errnum::kInvalidUse, QStringLiteral("无效的类别表名：") + strLbTableName);
    const QString stem = strLbTableName.mid(1);
    // Depth-first, pre-order, children in the order the database returns them; an
    // explicit stack so that a deep tree cannot exhaust the call stack, and a set of
    // the ids already listed so that a cycle ends the walk.
    QString list;
    QSet<long> seen;
    std::vector<long> stack{lngSplbId};
    while (!stack.empty()) {
        const long id = stack.back();
        stack.pop_back();
        if (seen.contains(id)) continue;
        seen.insert(id);
        if (!list.isEmpty()) list += QLatin1Char(',');
        // The id is listed before its children are looked up, so the result holds at least the
        // given id, even if no such category is stored.
        list += QString::number(id);
        RecordsetPtr rs = query(QStringLiteral("select %1Id from %2 where %1ParentId=").arg(stem, strLbTableName) +
                                QString::number(id));
        std::vector<long> children;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            const long child = long(rs->Fields(stem + QStringLiteral("Id")).Lng());
            if (!seen.contains(child)) children.push_back(child);
        }
        // Pushed in reverse because the last one in comes out first: children 15 and 16 of 12 go
        // in as 16, 15, so 15 and its child 31 are listed before 16.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    return list;
}
