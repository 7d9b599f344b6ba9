#pragma once
// The cost prices a purchase receipt proposes after it has posted its stock: the
// weighted average of the stock held before the receipt at the old cost price and the
// received quantity at the receipt's price.  Worked out here, in the program, so that
// both database engines propose the same figure (half to even at 3 decimals).
#include "platform/recordset.h"
#include <vector>

// The proposal for one line: the line's price when the goods' total stock (after the
// receipt) is 0, else ((SpKc - Sl) × SpCbj + Sl × Jhj) / SpKc; rounded to 3 decimals,
// half to even.
double ProposedCgjhdCbj(double dblSpKc, double dblSl, double dblSpCbj, double dblJhj);

// The lines of the receipt whose price differs from their goods' cost price, with every
// column of the line and of its goods and three more: WillChange (1), Ykc (the stock
// before the receipt, SpKc - CgjhdMxSl) and NewCbj (the proposal), in line order.
// nullptr after a reported failure.
RecordsetPtr GetCgjhdChangeCbjRows(double dblCgjhdId);

struct CgjhdCbjChange {
    long spId = 0;
    double newCbj = 0;
};
// Writes each goods item's new cost price, in the given order, in one transaction, and
// with it the goods' stock value (UpdateSpKcJe: SpJe = SpCbj × SpKc).  False after a reported failure; nothing is then written.
// A COMMIT whose answer never came is told in the words below, not a document save's.
bool ApplyCgjhdCbj(const std::vector<CgjhdCbjChange>& changes);

// The box of a cost-price change whose COMMIT lost its answer: what to look at to see
// whether it took (the goods' cost price in 商品 management), and that applying it again
// does no harm (the same prices are written again).
QString CgjhdCbjUnknownText();
