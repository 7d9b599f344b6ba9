#include "refcheck.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "platform/conv.h"
#include <QStringList>
#include <vector>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
constexpr int kMaxHits = 11;

// The condition of a rule on its check column.  Table and column names come from
// the seeded rules only, never from what an operator typed.  A package text
// ("7*2+8*2+0*3") names a package by its id followed by "*" at the start of the
// text or after "+", so the id is matched as a whole term: 12 does not find 112 or 120.
QString ruleCondition(const QString& col, int dataType, double id)
{
    const QString key = conv::NumText(id);
    if (dataType == 1)
        return QStringLiteral("(") + col + QStringLiteral(" LIKE '") + key + QStringLiteral("*%' OR ") + col +
               QStringLiteral(" LIKE '%+") + key + QStringLiteral("*%')");
    return col + QStringLiteral("=") + key;
}

// Plain identifiers only: a damaged rule row never reaches SQL.
bool isPlainName(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_') return false;
    return true;
}

// Runs the rules of `rules` (already read) over the id, all of them in one statement
// (one round trip however many rules the table has).  False when a rule found rows or
// the rules could not be run.
bool runRules(Recordset& rules, double id, QString& strMsg)
{
    struct Rule {
        QString message;
    };
    std::vector<Rule> list;
    QStringList parts;
    for (; !rules.IsEOF(); rules.MoveNext()) {
        const QString table = conv::ToText(rules.Value(QStringLiteral("CheckBeforeDelCheckTableName"))).trimmed();
        const QString col = conv::ToText(rules.Value(QStringLiteral("CheckBeforeDelCheckColName"))).trimmed();
        const int dataType = int(conv::ToLong(rules.Value(QStringLiteral("CheckBeforeDelCheckColDataType"))));
        if (!isPlainName(table) || !isPlainName(col)) {
            // A damaged rule never reaches SQL, and refuses the delete.
            strMsg += kCrLf + kCheckFailedMessage;
            return false;
        }
        parts << QStringLiteral("select %1 as RuleNo, count(*) as RefCount from %2 where %3")
                     .arg(QString::number(list.size()), table, ruleCondition(col, dataType, id));
        list.push_back({conv::ToText(rules.Value(QStringLiteral("CheckBeforeDelMessage")))});
    }
    if (list.empty()) return true;
    RecordsetPtr rs = GetRecordSetFromMainDB(parts.join(QStringLiteral(" union all ")));
    if (!rs || rs->RecordCount() != qint64(list.size())) {
        // A check that cannot run refuses the delete; on PostgreSQL the failed
        // statement has also spoilt any open transaction, so nothing more is run.
        strMsg += kCrLf + kCheckFailedMessage;
        return false;
    }
    std::vector<qint64> counts(list.size(), 0);
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const qint64 no = conv::ToLong(rs->Value(QStringLiteral("RuleNo")));
        if (no >= 0 && no < qint64(counts.size())) counts[size_t(no)] = conv::ToLong(rs->Value(QStringLiteral("RefCount")));
    }
    QString text;
    int hits = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (counts[i] <= 0) continue;
        QString line = list[i].message;
        line.replace(QStringLiteral("[Recordcount]"), QString::number(counts[i]));
        text += kCrLf + line;
        if (++hits == kMaxHits) {
            text += kCrLf + QStringLiteral("......(还有更多)");
            break;
        }
    }
    if (hits == 0) return true;
    strMsg += text;
    return false;
}

RecordsetPtr readRules(const QString& where)
{
    // Ordered, so the lines and the rules that make the first eleven are the same on
    // both engines and from one start to the next.
    return GetRecordSetFromMainDB(QStringLiteral("select * from TCheckBeforeDel where ") + where +
                                  QStringLiteral(" order by CheckBeforeDelCheckTableName, CheckBeforeDelCheckColName"));
}
} // namespace

bool CheckBeforeDel(double dblId, const QString& strDeleteTableName, const QString& strDeleteColName, QString& strMsg)
{
    RecordsetPtr rules = readRules(QStringLiteral("CheckBeforeDelDeleteTableName=") + SqlText(strDeleteTableName) +
                                   QStringLiteral(" and CheckBeforeDelDeleteColName=") + SqlText(strDeleteColName));
    if (!rules) {
        strMsg += kCrLf + kCheckFailedMessage;
        return false;
    }
    return runRules(*rules, dblId, strMsg);
}

bool CheckBeforeDelSp(double dblSpId, QString& strMsg)
{
    RecordsetPtr rules = readRules(
        QStringLiteral("CheckBeforeDelDeleteTableName='TSp' and CheckBeforeDelDeleteColName='SpId' and "
                       "(CheckBeforeDelCheckTableName not in ('TSpkc','TGysSp','TKhSp','TSpKcLimit','TSpPackage','TSpPic','TSpComponent')"
                       " or (CheckBeforeDelCheckTableName='TSpComponent' and CheckBeforeDelCheckColName='SpComponentLjspId'))"));
    if (!rules) {
        strMsg += kCrLf + kCheckFailedMessage;
        return false;
    }
    QString lines;
    if (!runRules(*rules, dblSpId, lines)) {
        strMsg += lines;
        return false;
    }
    RecordsetPtr kc = GetRecordSetFromMainDB(
        QStringLiteral("select CkName, SpKcSl from TSpkc inner join TCk on TSpkc.SpKcCkId=TCk.CkId where SpKcSpId=") +
        conv::NumText(dblSpId) + QStringLiteral(" order by TSpkc.SpkcId"));
    if (!kc) {
        // The goods window deletes the stock rows with the goods: without the list the
        // operator would not see what goes, so the delete is refused.
        strMsg += kCrLf + kCheckFailedMessage;
        return false;
    }
    if (kc->RecordCount() == 0) {
        strMsg.clear();
        return true;
    }
    QString text = QStringLiteral("    该商品仅在商品库存表中发现有 ") + QString::number(kc->RecordCount()) +
                   QStringLiteral(" 笔数据,罗列如下:");
    for (; !kc->IsEOF(); kc->MoveNext())
        text += kCrLf + QStringLiteral("仓库(") + conv::ToText(kc->Value(QStringLiteral("CkName"))) +
                QStringLiteral(")数量(") + conv::NumText(kc->Value(QStringLiteral("SpKcSl"))) + QStringLiteral(");");
    strMsg = text;
    return true;
}

bool LockAndCheckBeforeDel(double dblId, const QString& strDeleteTableName, const QString& strDeleteColName,
                           QString& strMsg)
{
    if (!isPlainName(strDeleteTableName) || !isPlainName(strDeleteColName)) {
        strMsg += kCrLf + kCheckFailedMessage;
        return false;
    }
    RecordsetPtr row = GetRecordSetFromMainDB(QStringLiteral("select ") + strDeleteColName + QStringLiteral(" from ") +
                                              strDeleteTableName + QStringLiteral(" where ") + strDeleteColName +
                                              QStringLiteral("=") + conv::NumText(dblId) + SqlForUpdate());
    if (!row) {
        strMsg += kCrLf + kCheckFailedMessage;
        return false;
    }
    if (strDeleteTableName.compare(QStringLiteral("TSp"), Qt::CaseInsensitive) != 0)
        return CheckBeforeDel(dblId, strDeleteTableName, strDeleteColName, strMsg);
    // The goods check gives the stock rows that go with the goods on success: not a reason.
    QString reasons;
    if (CheckBeforeDelSp(dblId, reasons)) return true;
    strMsg += reasons;
    return false;
}
