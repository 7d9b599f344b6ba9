/*
 * Turns a missing connection, recordset, row or value into a VbError, so callers can use the
 * result untested, and builds the goods filter for reads of many ids. GoodsIdFilter and
 * IdsOfLongList must be given the same list, as one shapes the statement and the other says which
 * rows to keep.
 */
#include "rulesdetail.h"
#include "data/dal.h"
#include "platform/conv.h"
#include "platform/err.h"

namespace rulesdetail {

Connection& MainConnOrRaise()
{
    Connection* c = GetMainConn();
    if (!c) throw VbError(errnum::kNoConnection, QStringLiteral("无法连接主数据库"));
    return *c;
}

RecordsetPtr RequireRecordset(const RecordsetPtr& rs)
{
    // A read gives no recordset only once the data routine has shown and logged why:
    // the caller's work stops there, and nobody tells it again.
    if (!rs) throw VbError(errnum::kAlreadyReported, QStringLiteral("对象变量或 With 块变量未设置"));
    return rs;
}

QVariant RequireValue(const RecordsetPtr& rs, const QString& field)
{
    RequireRecordset(rs);
    if (rs->RecordCount() == 0)
        throw VbError(errnum::kNoCurrentRecord,
                      QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前记录已被删除，所需的操作要求一个当前的记录。"));
    // Takes the first row wherever an earlier reader left the cursor.
    rs->MoveFirst();
    QVariant v = rs->Fields(field).Value();
    if (v.isNull()) throw VbError(errnum::kInvalidUseOfNull, QStringLiteral("无效使用 Null"));
    return v;
}

double NumberThroughText(const QVariant& v) { return conv::Val(conv::ToText(v)); }

namespace {
// Shared by both functions below so they switch together: 2000 ids are still listed in the SQL,
// 2001 give "1=1" and a set to filter by.
constexpr size_t kIdListMax = 2000;
}

QString GoodsIdFilter(const QString& strColumn, const std::vector<long>& ids)
{
    if (ids.size() > kIdListMax) return QStringLiteral("1=1");
    QString list;
    list.reserve(int(ids.size()) * 11);
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i) list += u',';
        list += QString::number(ids[i]);
    }
    // No ids would give "in ()", which PostgreSQL rejects; GetStockFiguresOf returns early for an
    // empty list.
    return strColumn + QStringLiteral(" in (") + list + u')';
}

std::unordered_set<long> IdsOfLongList(const std::vector<long>& ids)
{
    if (ids.size() <= kIdListMax) return {};
    return std::unordered_set<long>(ids.begin(), ids.end());
}

} // namespace rulesdetail
