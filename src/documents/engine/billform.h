#pragma once
// The members that other windows call on a document form.  The push browsers (goods
// browser, order browsers, short-stock list) keep their target form in a QPointer and
// call it through this interface; a window that is not a document form fails the cast
// and is refused plainly.  The members carry the names the document forms have always
// offered, so the callers read the same on every kind.
#include "popups/pushtargets.h"

class BillForm : public SpLineTarget {
public:
    // The id of the document the form shows (Edit and Read forms: set before it is
    // shown); on a New form the id of the document it has saved, 0 before that.
    double mdblId = 0;

    // Resets a New form for the next document: defaults, a fresh number, an empty grid.
    virtual void ReadyForNew() = 0;
    // Fills grid row lngRow from goods lngSpId (the push browsers pass the last row,
    // the blank entry row, so every push appends a line).  False when the row already
    // held the goods or the goods cannot be read.
    bool InitRowById(long lngSpId, long lngRow) override = 0;
    // Fills grid row lngRow from an order line: its goods, price, quantity and package
    // texts.  False when the order line cannot be read.
    virtual bool InitRowByCgddMxId(double dblCgddMxId, long lngRow) = 0;
    // The same from a sales-order line (the sales kinds' order browser).
    virtual bool InitRowByXsddMxId(double dblXsddMxId, long lngRow) = 0;
    // Merges the lines of the same goods at the same price into the top-most of them.
    virtual void MergeSlOfSamePriceSp() = 0;
};
