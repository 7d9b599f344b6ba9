/*
 * Composes the SQL behind the order browser and carries out its one write, the change of an
 * order's state. Table and column names are put together from the DocKind's stems, so one set of
 * functions serves each order kind. The snapshot is split into a query and a reader of its rows,
 * which lets a caller send the query along with others in one round trip; ReadOrderSnapshot joins
 * the two for SetOrderState, which checks the snapshot before it writes.
 */
#include "orderqueries.h"
#include "data/dal.h"
#include "platform/conv.h"
#include "records/dockinds.h"
#include "records/writer.h"

namespace {
// Column names are a stem plus a suffix: with the stem Cgdd, oqHead(k, "DdztId") gives CgddDdztId.
QString oqHead(const DocKind& k, const char* suffix) { return QString::fromLatin1(k.headStem) + QString::fromLatin1(suffix); }
QString oqLine(const DocKind& k, const char* suffix) { return k.LineStem() + QString::fromLatin1(suffix); }
QString oqNum(double v) { return conv::NumText(v); }
} // namespace

QString OrderPartnerStem(const DocKind& order)
{
    return order.partner == DocPartner::Customer ? QStringLiteral("Kh") : QStringLiteral("Gys");
}

// Lists one partner's orders in one state. The left joins keep an order whose salesman or delivery
// mode has no matching row; its name is then null. Orders of the same date are ordered by id, so
// the sequence is stable between reads.
QString OrderListSql(const DocKind& order, long lngPartnerId, long lngDdztId)
{
    const QString h = order.HeadTable(), p = OrderPartnerStem(order);
    auto join = [&](const QString& table, const char* column, const QString& id) {
        return QStringLiteral(" left join ") + table + QStringLiteral(" on ") + h + u'.' + oqHead(order, column) +
               QStringLiteral("=") + table + u'.' + id;
    };
    // Each closing bracket wraps the joins so far as the left side of the next one: five joins,
    // four brackets. A further join needs one more opening bracket here.
    return QStringLiteral("select ") + h + QStringLiteral(".*, TDdzt.DdztName, TYhfs.YhfsName, TYwy.YwyName, T") + p +
           u'.' + p + QStringLiteral("Name from ((((") + h + join(QStringLiteral("TDdzt"), "DdztId", QStringLiteral("DdztId")) +
           u')' + join(QStringLiteral("TYwy"), "Ywyid", QStringLiteral("YwyId")) + u')' +
           join(u'T' + p, (p == QLatin1String("Kh") ? "KhId" : "GysId"), p + QStringLiteral("Id")) + u')' +
           join(QStringLiteral("TCzy"), "ECzyId", QStringLiteral("CzyId")) + u')' +
           join(QStringLiteral("TYhfs"), "YhfsId", QStringLiteral("YhfsId")) + QStringLiteral(" where ") + h + u'.' +
           oqHead(order, p == QLatin1String("Kh") ? "KhId" : "GysId") + QStringLiteral(" = ") + oqNum(double(lngPartnerId)) +
           QStringLiteral(" and ") + h + u'.' + oqHead(order, "DdztId") + QStringLiteral(" = ") + oqNum(double(lngDdztId)) +
           QStringLiteral(" order by ") + h + u'.' + oqHead(order, "Date") + QStringLiteral(", ") + h + u'.' + oqHead(order, "Id");
}

QString OrderLinesSql(const DocKind& order, double dblOrderId)
{
    const QString t = QString::fromLatin1(order.lineTable);
    // The line's link to its order is named by both stems, line first: for Cgdd, CgddMx followed
    // by CgddId gives CgddMxCgddId. The inner join leaves out a line whose goods is not in TSp.
    return QStringLiteral("select * from (") + t + QStringLiteral(" inner join TSp on ") + t + u'.' + oqLine(order, "SpId") +
           QStringLiteral("=TSp.SpId) where ") + t + u'.' + oqLine(order, "") + oqHead(order, "Id") + QStringLiteral(" = ") +
           oqNum(dblOrderId) + QStringLiteral(" order by ") + t + u'.' + oqLine(order, "Index") + QStringLiteral(", ") + t + u'.' +
           oqLine(order, "Id");
}

// The left join keeps an order that has no lines: it comes back as one row with a null MxId. No
// row at all therefore means the order does not exist.
Connection::Query OrderSnapshotQuery(const DocKind& order, double dblOrderId)
{
    // The header and its lines' ids in one statement: one round trip for any order.
    const QString h = order.HeadTable(), p = OrderPartnerStem(order), t = QString::fromLatin1(order.lineTable);
    return {QStringLiteral("select ") + h + u'.' + oqHead(order, p == QLatin1String("Kh") ? "KhId" : "GysId") + QStringLiteral(" as PartnerId, ") +
                h + u'.' + oqHead(order, "DdztId") + QStringLiteral(" as DdztId, ") + h + u'.' + oqHead(order, "Ver") + QStringLiteral(" as Ver, ") +
                t + u'.' + oqLine(order, "Id") + QStringLiteral(" as MxId from ") + h + QStringLiteral(" left join ") + t + QStringLiteral(" on ") +
                t + u'.' + oqLine(order, "") + oqHead(order, "Id") + u'=' + h + u'.' + oqHead(order, "Id") + QStringLiteral(" where ") + h + u'.' +
                oqHead(order, "Id") + QStringLiteral("=? order by ") + t + u'.' + oqLine(order, "Index") + QStringLiteral(", ") + t + u'.' +
                oqLine(order, "Id"),
            {dblOrderId}};
}

// The header fields repeat on every row, so the first one supplies them, while each row adds a
// line id. An order with three lines gives three rows and three ids; the null MxId of an order
// without lines is skipped, leaving found true and lineIds empty.
OrderSnapshot OrderSnapshotOfRows(const RecordsetPtr& rs)
{
    OrderSnapshot s;
    if (!rs || rs->RecordCount() == 0) return s;
    rs->MoveFirst();
    s.found = true;
    s.partnerId = long(rs->Fields("PartnerId").Lng());
    s.ddztId = long(rs->Fields("DdztId").Lng());
    s.ver = long(rs->Fields("Ver").Lng());
    for (; !rs->IsEOF(); rs->MoveNext())
        if (!rs->Fields("MxId").Value().isNull()) s.lineIds.push_back(rs->Fields("MxId").Dbl());
    return s;
}

OrderSnapshot ReadOrderSnapshot(const DocKind& order, double dblOrderId)
{
    const Connection::Query q = OrderSnapshotQuery(order, dblOrderId);
    return OrderSnapshotOfRows(GetRecordSetFromMainDBBound(q.sql, q.params));
}

// Returns true only once the commit has succeeded. A missing order, another state, a newer version
// and an exception all come back as false, so the caller has to find out separately whether the
// server was lost.
bool SetOrderState(const DocKind& order, double dblOrderId, long lngListedDdztId, long lngNewDdztId)
{
    try {
        MainTransaction tx;
        if (!tx.Active()) return false;
        // Read inside the transaction: the state the list showed must still be the order's.
        const OrderSnapshot now = ReadOrderSnapshot(order, dblOrderId);
        if (!now.found || now.ddztId != lngListedDdztId) return false;
        const QString ddzt = oqHead(order, "DdztId");
        // The write is tied to the version just read, so a change by someone else between the read
        // and the update gives a result other than Stored and ends without a commit.
        const VersionedUpdate u = UpdateRecordAtVersion(order.HeadTable(), order.HeadTable() + QStringLiteral("_Update"), dblOrderId, now.ver,
                                                        {WriterCol{ddzt, QVariant(qlonglong(lngNewDdztId)), {}}});
        if (u != VersionedUpdate::Stored) return false;
        return tx.Commit();
    } catch (...) {
        return false;
    }
}
