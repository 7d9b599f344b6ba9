#pragma once
// The quick price adjustment of a saved purchase receipt: each line's goods with its
// seven list prices, the old beside the new, the new purchase price preset to the
// price paid on the receipt.  Each price is shown and written only with its right.
#include "platform/recordset.h"
#include <QString>
#include <QVariant>
#include <vector>

struct CgjhdTjPrice {
    const char* column;     // "SpJhj"
    const char* right;      // "SpJhj_Gl"
    const char* oldHeader;  // "原进货价"
    const char* newHeader;  // "现进货价"
    int oldWidth;
    int newWidth;
};
// The seven prices in the grid's order.
const std::vector<CgjhdTjPrice>& CgjhdTjPrices();

// One row per receipt line in line order: every goods column and <price>Old / <price>New
// per price.  nullptr after a reported failure.
RecordsetPtr GetCgjhdTjRows(double dblCgjhdId);

struct CgjhdTjChange {
    long spId = 0;
    std::vector<QVariant> prices;  // in the order of CgjhdTjPrices(); null leaves a price empty
};
// Writes, row by row in the given order, the prices whose right the operator holds
// (`allowed`, in the order of CgjhdTjPrices()), bound, in one transaction.  False after
// a reported failure; nothing is then written.
// A COMMIT whose answer never came is told in the words of CgjhdTjUnknownText.
bool ApplyCgjhdTj(const std::vector<CgjhdTjChange>& changes, const std::vector<bool>& allowed);

// The box of a quick price adjustment whose COMMIT lost its answer: what to look at to
// see whether it took (the goods' prices in 商品 management), and that adjusting again
// does no harm (the same prices are written again).
QString CgjhdTjUnknownText();
