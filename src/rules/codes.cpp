/*
 * Makes category and record codes from a prefix and a running number, and asks the main database
 * whether a code or another value is taken. A new code starts as a proposal worked out without a
 * lock; the recheck function then takes the table's code lock, tests the proposal and, if it is
 * taken, counts on from fresh figures. The lock ends with the transaction, so the row must be
 * written in the same one for the answer to hold.
 */
#include "codes.h"

#include "data/dal.h"
#include "data/dialect.h"
#include "rules/stock.h"
#include "rules/rulesdetail.h"
#include "platform/conv.h"
#include "platform/err.h"

#include <QRegularExpression>

namespace {

RecordsetPtr query(const QString& strSQL) { return rulesdetail::RequireRecordset(GetRecordSetFromMainDB(strSQL)); }

// Table and column names come from the program; anything but a plain name is a
// programming error and must never reach SQL.
QString sqlName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString n = name.trimmed();
    if (!plain.match(n).hasMatch())
        throw VbError(errnum::kInvalidUse, QStringLiteral("无效的表名或列名：") + n);
    return n;
}

// Pads with zeros but does not cut: 5 at width 3 gives "005", 1000 gives "1000".
QString padded(long n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

// Drops the leading letter of the table name: "TSplb" gives "Splb", the prefix of its columns.
QString stemOf(const QString& table) { return sqlName(table).mid(1); }

// Number read from the last three characters of a code: their leading digits, 0 for none.
long lastThreeNumber(const QString& code)
{
    // "01-005" gives 5 and a tail of "12B" gives 12, while "B12" gives 0 because it does not start
    // with a digit.
    const QString tail = code.right(3);
    int i = 0;
    while (i < tail.size() && tail[i].isDigit() && tail[i].unicode() < 128) ++i;
    return i == 0 ? 0 : tail.left(i).toLong();
}

// Inside a save's transaction on PostgreSQL: one workstation at a time checks and
// writes the codes of a table, until its transaction ends.
void lockCodes(const QString& table)
{
    // An empty statement means there is no lock to take on this engine.
    const QString lock = SqlXactLock(QStringLiteral("Code_") + table);
    if (!lock.isEmpty()) query(lock);
}

long firstLong(const QString& sql, const QString& column)
{
    RecordsetPtr rs = query(sql);
    if (rs->RecordCount() == 0) return -1;
    rs->MoveFirst();
    return long(rs->Fields(column).Lng());
}

} // namespace

QString GetCodeByLbCode(const QString& strLbCode, long lngNum)
{
    return strLbCode + QLatin1Char('-') + padded(lngNum, 3);
}

QString GetLbCodeByParentCode(const QString& strParentCode, long lngNum)
{
    return strParentCode + padded(lngNum, 2);
}

bool ValueIsExistInMainDB(const QString& strTableName, const QString& strFieldName, const QString& strValue)
{
    // Only the given value is trimmed; the stored one is compared as it is.
    const QString sql = QStringLiteral("select * from ") + sqlName(strTableName) + QStringLiteral(" where ") +
                        sqlName(strFieldName) + QStringLiteral("= '") + GetStringWithSQM(strValue.trimmed()) +
                        QStringLiteral("' LIMIT 1");
    return query(sql)->RecordCount() > 0;
}

bool ValueIsExistInMainDB4Edit(const QString& strTableName, const QString& strFieldName, const QString& strValue,
                               const QString& strIdFieldName, double dblId)
{
    // Leaving out the row's own id lets an edit keep its unchanged number or name.
    const QString sql = QStringLiteral("select * from ") + sqlName(strTableName) + QStringLiteral(" where ") +
                        sqlName(strFieldName) + QStringLiteral("= '") + GetStringWithSQM(strValue.trimmed()) +
                        QStringLiteral("' and ") + sqlName(strIdFieldName) + QStringLiteral("<>") +
                        conv::NumText(dblId) + QStringLiteral(" LIMIT 1");
    return query(sql)->RecordCount() > 0;
}

long GetKhlbIdByKhId(long lngKhId)
{
    return firstLong(QStringLiteral("select KhKhlbId from TKh where KhId=") + QString::number(lngKhId) +
                         QStringLiteral(" LIMIT 1"),
                     QStringLiteral("KhKhlbId"));
}

long GetGyslbIdByGysId(long lngGysId)
{
    return firstLong(QStringLiteral("select GysGyslbId from TGys where GysId=") + QString::number(lngGysId) +
                         QStringLiteral(" LIMIT 1"),
                     QStringLiteral("GysGyslbId"));
}

long GetNextNumInLb(const QString& strTableName, long lngLbId)
{
    const QString stem = stemOf(strTableName);
    const QString codeCol = stem + QStringLiteral("Code");
    // For "TSp" and category 4 this reads SpCode from TSp where SpSplbId=4. Codes are ordered as
    // text, so "01-999" ranks above "01-1000" and the number found can lag behind;
    // RecheckNewCodeInLb makes up for that by counting on.
    RecordsetPtr rs = query(QStringLiteral("select %1 from %2 where %3%3lbId=%4 order by %1 desc LIMIT 1")
                                                        .arg(codeCol, sqlName(strTableName), stem)
                                                        .arg(lngLbId));
    if (rs->RecordCount() == 0) return 1;
    rs->MoveFirst();
    return lastThreeNumber(rs->Fields(codeCol).Str()) + 1;
}

QString GetNewCodeInLb(const QString& strTableName, long lngLbId, const QString& strLbCode)
{
    // The number is read before the recheck takes the lock, so it is no more than a proposal here.
    return RecheckNewCodeInLb(strTableName, lngLbId, strLbCode,
                              GetCodeByLbCode(strLbCode, GetNextNumInLb(strTableName, lngLbId)));
}

QString RecheckNewCodeInLb(const QString& strTableName, long lngLbId, const QString& strLbCode,
                           const QString& strProposedCode)
{
    const QString table = sqlName(strTableName);
    const QString codeCol = stemOf(table) + QStringLiteral("Code");
    // Must come before the test, otherwise two saves could both find the same code free.
    lockCodes(table);
    if (!ValueIsExistInMainDB(table, codeCol, strProposedCode)) return strProposedCode;
    // The number comes from one category but the test covers the whole table, so taken codes are
    // stepped over one by one: with "01-999" and "01-1000" stored, 1000 is tried first and 1001 is
    // given.
    long n = GetNextNumInLb(table, lngLbId);
    QString code = GetCodeByLbCode(strLbCode, n);
    while (ValueIsExistInMainDB(table, codeCol, code)) code = GetCodeByLbCode(strLbCode, ++n);
    return code;
}

// sqlName trims the name here as in the rechecks, so both arrive at the same lock key.
void LockCodesOfTable(const QString& strTableName) { lockCodes(sqlName(strTableName)); }

QString GetNewLbCode(const QString& strLbTableName, long lngParentId, const QString& strParentCode)
{
    const QString table = sqlName(strLbTableName);
    const QString stem = stemOf(table);
    // count(*) gives a row even for a parent without children, so the first child of "01" is
    // proposed as "0101".
    RecordsetPtr rs = query(
        QStringLiteral("select count(*) as N from %1 where %2ParentId=%3").arg(table, stem).arg(lngParentId));
    rs->MoveFirst();
    const long n = long(rs->Fields(QStringLiteral("N")).Lng());
    return RecheckNewLbCode(table, lngParentId, strParentCode, GetLbCodeByParentCode(strParentCode, n + 1));
}

QString RecheckNewLbCode(const QString& strLbTableName, long lngParentId, const QString& strParentCode,
                         const QString& strProposedCode)
{
    const QString table = sqlName(strLbTableName);
    const QString codeCol = stemOf(table) + QStringLiteral("Code");
    lockCodes(table);
    if (!ValueIsExistInMainDB(table, codeCol, strProposedCode)) return strProposedCode;
    RecordsetPtr rs = query(
        QStringLiteral("select count(*) as N from %1 where %2ParentId=%3").arg(table, stemOf(table)).arg(lngParentId));
    rs->MoveFirst();
    // The count falls behind once a child has been deleted: with "0101" and "0103" left it leads
    // to 3, "0103" is taken, and the loop goes on to "0104".
    long n = long(rs->Fields(QStringLiteral("N")).Lng()) + 1;
    QString code = GetLbCodeByParentCode(strParentCode, n);
    while (ValueIsExistInMainDB(table, codeCol, code)) code = GetLbCodeByParentCode(strParentCode, ++n);
    return code;
}
