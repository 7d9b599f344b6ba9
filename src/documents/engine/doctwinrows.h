#pragma once
// The rows of the kinds that come in twins, one on the purchase side and one on the
// sales side: the orders (purchase and sales order) and the returns (purchase and
// wholesale return).  The twins share their header fields, texts, list and totals; a
// kind's file names what is its own (code, partner, the order of its header fields,
// its words, its line grid, the sense of its pay-now) and sets what else it adds on
// the row the builder gives.
#include "docblocks.h"
#include "platform/registryfaults.h"
#include <vector>

// A header field of a twin kind; the builders give each its usual control, label and
// column.
enum class DocTwinField {
    Number,   // the bill number
    Partner,  // the supplier or the customer
    Date,
    Ck,
    Ywy,
    Yhfs,
    Jsfs,
    Ddzt,     // an order's execution state, starting open (state 1) where nothing is remembered
    Jsqx,     // the settlement term, 30 days on
    Jsbz,
    Jhrq,     // an order's delivery date
    Jhdz,     // an order's delivery address
    Bz,
};

// ---------------------------------------------------------------- the orders

// What the kind's DocKind row says is not written here: the partner (supplier or
// customer), the bill name the captions and the delete's texts are made of, whether the
// lines keep cost, and for a return its settlement and its side (paid back or paying
// back); nor is the lines' blank entry row, the kind's own (KindBlankRow, grids/newrow.h).
// A row copied from its twin so keeps none of the twin's.
struct DocOrderParts {
    const char* code;       // "Cgdd"
    std::vector<DocTwinField> fields;  // in the order the form shows them and the save reports their faults
    int deliveryDaysAfter = 0;         // the reset's delivery date: now + this many days
};

// An order's row: the header of `fields`, the goods lines with stock figures and open
// orders (and cost where the kind keeps it), the list of the order's criteria and
// columns.  The row's place is the line of the call.
DocFormRow DocOrderRow(const DocOrderParts& parts, registryfaults::Where where = registryfaults::Where::Here());

// ---------------------------------------------------------------- the returns

// The widths of the list columns where the twins' lists differ.
struct DocReturnListWidths {
    int jsfs, jsqx, ck, bz, jls, ckId, id;
};

struct DocReturnParts {
    const char* code;       // "Cgthd"
    std::vector<DocTwinField> fields;
    GoodsLineOpts lineOpts;
    // The pay-now settlement is the kind's DocKind::settlement, and its numbers follow
    // from it ("CGTHJS-").  Whether the partner pays the return back (a supplier
    // refunds: 应收, 收款) or is paid back (a customer: 应付, 付款) is the kind's
    // DocKind::Receives().
    DocReturnListWidths listWidths;
    // The list has a delivery address column, though a return stores none.
    bool listDeliveryAddress = false;
};

// A return's row: the header of `fields`, goods lines without stock figures or cost,
// the list, and the pay-now settlement of one line.  The row's place is the line of
// the call.
DocFormRow DocReturnRow(const DocReturnParts& parts, registryfaults::Where where = registryfaults::Where::Here());
