#pragma once
// The price adjustment ("Tjd") as a row of the document engine: each line holds one
// goods' eight prices and its stock value, old and new; saving rewrites the goods'
// prices, cost and stock value and moves no stock.  Its figures and its save's own
// steps are callable without a window (the New form and the tests share them).
#include "documents/engine/docrow.h"
#include <QString>
#include <QStringList>

struct DocDraft;

// The price adjustment row.
const DocFormRow& TjdFormRow();

// A line's new stock value and adjustment: the stock times the new cost, less the old value.
struct TjdLineFigures {
    double jeNew = 0;
    double tzje = 0;
};
TjdLineFigures TjdWorkOutLine(double dblKc, double dblCbjNew, double dblJeOld);

// Every typed new price or cost (of a pair the operator may see) that is not a number of
// at least 0, top down: "第N行商品“<name>”的“<caption>”必须是不小于0的数字；".
QStringList TjdNumericFaults(const DocDraft& draft);

// Inside the save, before the writes: locks and reads the lines' goods again.  A goods
// whose prices or cost are no longer the line's old ones refuses (the line would undo
// another's change); else each line takes the stored stock and stock value, its new
// stock value follows a changed cost, a pair the operator may not see keeps the stored
// price, and the totals follow.  Empty when the save may go on.
QString TjdReadGoodsAgain(DocDraft& draft);

// Inside the save, after the lines: each line's goods take its new prices (those the
// operator may see), cost, stock value and the save time as their price-effective time.
QString TjdWriteGoods(const DocDraft& draft, double dblTjdId);
