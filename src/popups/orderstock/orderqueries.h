#pragma once
// The windowless side of the order browsers: the statements of the order list and of
// an order's lines, the re-read before a whole order is pushed, and the sales order's
// state change.  An order kind is its DocKind row (Cgdd, Xsdd); its partner is the
// row's supplier or customer.
#include "platform/recordset.h"
#include <QString>
#include <vector>

struct DocKind;

// The partner of an order kind by its row: "Gys" for a supplier, "Kh" for a customer.
QString OrderPartnerStem(const DocKind& order);

// The orders of one partner in one state, with the names of their state, shipping way,
// salesman and partner (an order is listed whatever its name rows: left joins), by
// date, then id.
QString OrderListSql(const DocKind& order, long lngPartnerId, long lngDdztId);
// The lines of one order with their goods, in line order.
QString OrderLinesSql(const DocKind& order, double dblOrderId);

// An order as stored now: whether it exists, its partner, state and change counter, and
// its line ids in line order.
struct OrderSnapshot {
    bool found = false;
    long partnerId = -1;
    long ddztId = -1;
    long ver = 0;
    std::vector<double> lineIds;
};
OrderSnapshot ReadOrderSnapshot(const DocKind& order, double dblOrderId);
// Its read and what its rows say, for a caller that sends the read with others.
Connection::Query OrderSnapshotQuery(const DocKind& order, double dblOrderId);
OrderSnapshot OrderSnapshotOfRows(const RecordsetPtr& rs);

// The text a push or a state change gives when the order has moved on since it was
// listed.
inline QString OrderChangedText() { return QStringLiteral("该订单已经被其他用户修改或删除，请重新选择。"); }

// Moves one order from the state it was listed in to another, in one transaction with
// the edit stamp (date, operator, workstation) and the change counter: exactly one row
// must be the order in the listed state, else nothing changes.  True when it changed.
bool SetOrderState(const DocKind& order, double dblOrderId, long lngListedDdztId, long lngNewDdztId);
