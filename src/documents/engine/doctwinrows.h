#pragma once
// The rows of the kinds that come in twins, one on the purchase side and one on the
// sales side: the orders (purchase and sales order) and the returns (purchase and
// wholesale return).  The twins share their header fields, texts, list and totals; a
// kind's file names what is its own (code, partner, the order of its header fields,
// its words, its line grid, the sense of its pay-now) and sets what else it adds on
// the row the builder gives.
#include "docblocks.h"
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

struct DocOrderParts {
    const char* code;       // "Cgdd"
    DocMaster partner;      // DocMaster::Gys or DocMaster::Kh
    const char* word;       // "采购订单": the captions and the delete's texts
    std::vector<DocTwinField> fields;  // in the order the form shows them and the save reports their faults
    int deliveryDaysAfter = 0;         // the reset's delivery date: now + this many days
    bool cost = false;      // the lines keep cost (the cost columns and totals; the right is the kind's)
    void (*addBlankRow)(VSFlexGrid&, double) = nullptr;
};

// An order's row: the header of `fields`, the goods lines with stock figures and open
// orders, the list of the order's criteria and columns.
DocFormRow DocOrderRow(const DocOrderParts& parts);

// ---------------------------------------------------------------- the returns

// The widths of the list columns where the twins' lists differ.
struct DocReturnListWidths {
    int jsfs, jsqx, ck, bz, jls, ckId, id;
};

struct DocReturnParts {
    const char* code;       // "Cgthd"
    DocMaster partner;      // DocMaster::Gys or DocMaster::Kh
    const char* word;       // "采购退货": "…单" the document, "…结算单" its settlement
    std::vector<DocTwinField> fields;
    GoodsLineOpts lineOpts;
    void (*addBlankRow)(VSFlexGrid&, double) = nullptr;
    // The pay-now settlement ("Cgthjsd") and its bill number prefix ("CGTHJS-").
    const char* settlementCode;
    const char* numPrefix;
    // The partner pays the return back (a supplier refunds: 应收, 收款); false: it is
    // paid back (a customer: 应付, 付款).
    bool refundReceived = false;
    DocReturnListWidths listWidths;
    // The list has a delivery address column, though a return stores none.
    bool listDeliveryAddress = false;
};

// A return's row: the header of `fields`, goods lines without stock figures or cost,
// the list, and the pay-now settlement of one line.
DocFormRow DocReturnRow(const DocReturnParts& parts);
