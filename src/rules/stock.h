#pragma once
// Stock per goods item and warehouse (TSpkc), the goods totals SpKc / SpJe, the
// open-order quantities and the opening date.  Postings run inside the caller's save
// transaction; a failure raises VbError so the save rolls back whole.
#include "data/dal.h"
#include "platform/recordset.h"
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <map>
#include <set>
#include <vector>

// GetRoundFunStringForSql, the rounding of RoundNum as SQL text, is in data/dialect.h.
#include "data/dialect.h"

// Adds a signed quantity to the stock of a goods item in a warehouse on the main
// connection (see PostSpkcSl).
void AddSpkcSl(long lngSpId, long lngCkId, double dblSl);
// Recomputes SpKc = RoundNum(stock over all warehouses) and SpJe = RoundNum(SpCbj * SpKc)
// of the goods row.  The quantity just posted does not enter the result.
void UpdateSpKcJe(long lngSpId, double dblSl = 0);

// The same two on any open connection, stamping the given workstation and operator.
// PostSpkcSl is one insert-or-update on the unique pair, so concurrent postings of
// the same goods and warehouse add up and never make a second row; the stored value
// equals RoundNum(old + quantity) (a new row holds the quantity as passed).  Runs in
// the connection's open transaction; raises when none is open (data/dal.h).
void PostSpkcSl(Connection& c, long lngSpId, long lngCkId, double dblSl, long lngPcNum, double dblCzyId);
// Locks the goods row before it sums the stock rows, so the last of two concurrent
// postings of a goods item writes totals that include both.
void RecomputeSpKcJe(Connection& c, long lngSpId);

// One line of a document's stock change: a signed quantity of a goods item in a
// warehouse.
struct StockLine {
    long spId = 0;
    long ckId = 0;
    double qty = 0;
};

// How a save posts its stock: all of its lines at once, through PostStockLines (or
// AddStockLines on the main connection), never line by line in the document's order.
// The batch merges the lines of the same goods and warehouse into one posting, posts
// the stock rows in the order of goods id and then warehouse id, and then recomputes
// the totals of each goods item once, in goods-id order.  Every save thus locks the
// rows it shares with another save in the same order, and two saves of the same goods
// in different line orders on PostgreSQL wait for each other instead of deadlocking.
// A merged line posts RoundNum(old + sum of its quantities).  Every quantity and merged
// sum is checked before the first write: a NaN, an infinity or an overflow raises
// VbError(errnum::kOverflow) and nothing is written (a stored stock that a posting
// would overflow raises as well: lines before it are posted, and the save rolls back
// whole).  Runs in the
// connection's open transaction; raises when none is open.
//
// The batch is set-based, the same statements on both engines, so that its cost over
// a network does not grow with its lines: the goods rows locked in one statement in
// ascending id order (LockGoodsRows; a goods item without its row raises before
// anything is written), the stock rows added to in one UPDATE … FROM (VALUES …), the
// missing ones inserted in one statement, the few sums the rounding changes written
// again in one, the goods' stock sums read in one and their totals written in one.
// A statement is split only where the engine's limit on bound values requires it.
// `locked`: the goods rows the caller has locked already with LockGoodsRows (every
// goods item of `lines` among them, or the order of the locks is lost).
struct LockedGoods;
void PostStockLines(Connection& c, const std::vector<StockLine>& lines, long lngPcNum, double dblCzyId,
                    const LockedGoods* locked = nullptr);
void AddStockLines(const std::vector<StockLine>& lines, const LockedGoods* locked = nullptr);

// The goods rows `ids` locked in one statement (per slice of the bound-value limit),
// in ascending id order, with each one's cost price as stored; on PostgreSQL FOR
// UPDATE, on SQLite the writer's file lock holds them.  The ids no goods row has are
// `missing`, in ascending order.  Raises when the statement fails.  `settled` holds
// the goods whose totals are set and whose SpJe is SpCbj x SpKc as a posting writes it:
// a posting that leaves such a goods item's stock sum as it is need not rewrite them.
struct LockedGoods {
    std::map<long, QVariant> cbj;  // goods id -> SpCbj
    std::vector<long> missing;
    std::set<long> settled;
};
LockedGoods LockGoodsRows(Connection& c, std::vector<long> ids);

// Every posting refuses a quantity that is no finite number (conv::RequireFinite), and
// PostSpkcSl a stock row that the quantity would overflow or that holds no number,
// before it writes.  RecomputeSpKcJe raises on totals that overflow (on PostgreSQL the
// database's own sum refuses first); the save then rolls back whole.

// Read-outs (0 when the query fails or finds nothing).
double GetSpKc(long lngSpId);
double GetSpkcSl(long lngSpId, long lngCkId);
double GetCgddWillInSl(long lngSpId);
double GetXsddWillOutSl(long lngSpId);

// GetSpKc, GetCgddWillInSl and GetXsddWillOutSl of every listed goods item, read in one
// statement whatever the number of goods: a document grid filled with many lines at
// once (an order pushed whole) pays one round trip for all of them.  A goods item the
// statement finds nothing for, or every one when it fails (reported), has all three 0.
struct GoodsStockFigures {
    double kc = 0;
    double cgddWillIn = 0;
    double xsddWillOut = 0;
};
std::map<long, GoodsStockFigures> GetStockFiguresOf(const std::vector<long>& spIds);
// The same figures as columns of another statement over goods rows: ", <three
// subqueries>" to follow its select list, correlated on `strGoodsId` (a goods id
// column of the statement, "TSp.SpId"), and the figures of its current row.
QString StockFiguresColumns(const QString& strGoodsId);
GoodsStockFigures StockFiguresOfRow(Recordset& rs);

// The open lines of one goods item on the orders of one kind (stem "Cgdd" or "Xsdd"):
// the lines of its orders in state 1 ("正在执行"), each with its full ordered quantity.
// The FROM and WHERE of a statement, the goods id bound as its one "?"; the open-order
// figures above and the list of those lines read the same rows.
QString OpenOrderLinesFromWhere(const QString& strOrderStem);

// The stock-limit condition of the short and over stock lists and of the two
// stock-limit reports.  Over all warehouses (lngCkId -2) the goods' total stock SpKc
// against their own limit (SpKcMin, SpKcMax); in one warehouse the goods with a limit
// row there (TSpKcLimit) against that row's limit, their stock there being 0 when they
// have no stock row there.  The comparison includes equality (a limit of 0 is a limit).
enum class StockLimitSide { Lower, Upper };
struct StockLimitSql {
    QString kc;     // the stock compared
    QString limit;  // the limit it is compared with
    QString from;   // the tables: TSp, and for one warehouse its limit and stock rows
    QString where;  // the comparison (and the warehouse)
};
StockLimitSql StockLimitCondition(StockLimitSide side, long lngCkId);

// The opening date of the current period; 1900-01-01 when there is none.
QDateTime GetSzqcDate();
// SzqcDate of one period opening; raises when there is no such opening.
QDateTime GetSzqcDateById(long lngSzqcId);
