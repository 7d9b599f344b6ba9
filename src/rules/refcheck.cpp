#include "refcheck.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "platform/conv.h"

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

// Runs the rules of `rules` (already read) over the id.  False when a rule found
// rows or could not be run.
bool runRules(Recordset& rules, double id, QString& strMsg)
{
    QString text;
    int hits = 0;
    for (; !rules.IsEOF(); rules.MoveNext()) {
        const QString table = conv::ToText(rules.Value(QStringLiteral("CheckBeforeDelCheckTableName"))).trimmed();
        const QString col = conv::ToText(rules.Value(QStringLiteral("CheckBeforeDelCheckColName"))).trimmed();
        const int dataType = int(conv::ToLong(rules.Value(QStringLiteral("CheckBeforeDelCheckColDataType"))));
        RecordsetPtr rs;
        if (isPlainName(table) && isPlainName(col))
            rs = GetRecordSetFromMainDB(QStringLiteral("select count(*) as RefCount from ") + table +
                                        QStringLiteral(" where ") + ruleCondition(col, dataType, id));
        if (!rs || rs->RecordCount() == 0) {
            // A check that cannot run refuses the delete; on PostgreSQL the failed
            // statement has also spoilt any open transaction, so nothing more is run.
            strMsg += text + kCrLf + kCheckFailedMessage;
            return false;
        }
        const qint64 n = conv::ToLong(rs->Fields(0).Value());
        if (n > 0) {
            QString line = conv::ToText(rules.Value(QStringLiteral("CheckBeforeDelMessage")));
            line.replace(QStringLiteral("[Recordcount]"), QString::number(n));
            text += kCrLf + line;
            if (++hits == kMaxHits) {
                text += kCrLf + QStringLiteral("......(还有更多)");
                break;
            }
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
