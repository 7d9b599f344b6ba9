#pragma once
// The reports that rebuild stock from the documents instead of reading it: the history
// stock (the stock at a past moment, one column per kind of movement), the stock check
// (the stored stock against the rebuild) and the supplier's remaining receipts (the
// stock attributed to the newest receipt lines).  Their statements are built from the
// movement rows of rules/stockmoves.h and run without a window.
#include "platform/registryfaults.h"
#include "rules/stockmoves.h"
#include "reports/engine/rptquery.h"
#include <QDateTime>
#include <vector>

// ---------------------------------------------------------------- history stock

// One result column of the history stock: the leg it sums (kind code and leg index;
// the opening's column has the kind "Szqc"), its key and its caption.
struct HistoryColumn {
    const char* kind;
    int leg;
    const char* key;
    const char* caption;
    bool transfer = false;  // 0 for all warehouses: a transfer leaves the total alone
    // Where the column is written: the sort entry made of it names this line.
    registryfaults::Where where = {};
};
// A column at the line of its call (registryfaults::Placed).
constexpr HistoryColumn HistoryCol(HistoryColumn c, registryfaults::Where where = registryfaults::Where::Here())
{
    return registryfaults::Placed(c, where);
}
// The opening column and one column per stock leg, in the order of the result row.
const std::vector<HistoryColumn>& HistoryColumns();
// The column of a leg, or nullptr when the leg has none.
const HistoryColumn* HistoryColumnOfLeg(const StockMoveLeg& leg);

// Two shapes of the same rebuild: the movement rows grouped once per goods, kind and
// leg and spread into the columns, or one grouped sub-query per column joined to the
// goods.  Both give the same rows; the form uses kHistoryShape, the faster one.
enum class HistoryShape { GroupedUnion, GroupedJoins };
extern const HistoryShape kHistoryShape;

struct HistoryCriteria {
    long szqcId = 0;      // the opening; 0 when there is none (the rebuild starts from 0)
    QDateTime from;       // the opening's moment (exclusive); 1900-01-01 without one
    QDateTime upTo;       // the end moment (inclusive)
    long ckId = -2;       // one warehouse, or -2 all
    QString tm;           // part of a barcode; empty: every goods item
};
// The rebuild, one row per goods item: SpId, SpCode, SpNum, SpTm, SpName, SpGgxh,
// SpJldw, the columns of HistoryColumns() and Qmkc (their sum), each rounded as the
// posting rounds.
QString HistoryStockSql(const HistoryCriteria& c, HistoryShape shape = kHistoryShape);

// The moment a rebuild without an opening starts from.
QDateTime NoOpeningMoment();

// ---------------------------------------------------------------- stock check

struct StockCheckCriteria {
    long ckId = -2;
    bool calcError = true;    // stored stock differs from the rebuild
    bool lessThanZero = true; // stored stock below 0
    bool isZero = false;      // stored stock 0
    QDateTime opening;        // the current opening's moment (1900-01-01 without one)
};
// Every goods column, Kc (the stored stock), KcReCalc (the rebuild from the current
// opening and every document after it, rounded), ListSpIdMin and ListSlSum, for the
// goods that meet one of the ticked checks.  Both sides are compared rounded to the
// digits the posting stores; a goods item without a stock row in the warehouse counts
// as 0 there.  Empty text when nothing is ticked.
QString StockCheckSql(const StockCheckCriteria& c);
// The same check as a query the report engine runs (RunRptQuery): sql is
// StockCheckSql, and the rebuild, summed per goods item, also reads in parts over
// ranges of the goods' ids.
RptQuery StockCheckQuery(const StockCheckCriteria& c);

// ---------------------------------------------------------------- remaining receipts

struct RemainGoods {
    long spId = 0;
    double kc = 0;  // total stock
    QString code, num, tm, name, ggxh, jldw;
};
struct RemainLine {
    long spId = 0;
    QString num;      // the receipt's number
    QDateTime date;   // its date
    double sl = 0;    // received
    double jhj = 0;   // purchase price
};
struct RemainRow {
    QString cgjhdNum;
    QDateTime cgjhdDate;
    const RemainGoods* goods = nullptr;
    double xssl = 0;  // the part of the stock still from this line
    double jhdj = 0;
    double je = 0;    // RoundNum(xssl * jhdj)
};
// The stock of each goods item given to its receipt lines from the newest back (the
// lines of a goods item in that order, the goods in any order), each line taking at
// most what it received, until the stock is used up: a line met while stock is left
// gives a row (so stock 0 or below gives one row, for the newest line); stock beyond
// every line shows in no row; a goods item without lines gives none.
std::vector<RemainRow> AttributeStockToReceipts(const std::vector<RemainGoods>& goods, const std::vector<RemainLine>& lines);

// The fields of the remaining-receipts result, in order.
const QStringList& RemainFields();
// The supplier's goods and all their receipt lines (one query each: the lines ordered by
// goods, date newest first, receipt id descending and line index), attributed, sorted
// stably on the field of sort entry `sortIndex` (RemainFields order from the receipt
// number) in the direction (0 descending, 1 ascending), as a recordset in memory.  Null
// after a reported failure.
RecordsetPtr BuildRemainResult(long lngGysId, int sortIndex, int orderIndex);
