#pragma once
// The list and Read windows of a settlement kind are the document engine's DocListForm
// and DocReadForm on a form row of the settlement: its header (number, partner, date,
// payment way, salesman, remark), its lines as the documents it settled joined with
// their table (DocGridSpec::lineJoin), the settled total summed in the list, and a
// delete that gives every amount back through DeleteSettlement.  One row per kind, in
// src/documents/<kind>/<kind>_listrow.cpp; each names only its own texts.
#include "documents/engine/docrow.h"

struct SettlementListTexts {
    const char* code;  // the settlement's DocKind code ("Cgjhjsd")
    const char* viewCaption;  // "浏览《采购进货结算单》"
    const char* readCaption;  // "回顾《采购进货结算单》"
    // The list's settled-total criterion ("本次结算合计(&5)") and the settled document's
    // number on the lines page ("采购进货单号(&A)").
    const char* totalCriterion;
    const char* docNumCriterion;
    // The Read grid's column of each settled document's whole amount ("应付",
    // "单据总应收") and the box that sums it over the lines shown, with its label.
    const char* docTotalHeader;
    const char* docTotalBox;    // "txtYfhj"
    const char* docTotalLabel;  // "应付合计"
    const char* deleteRefusal;  // "不能删除该采购进货结算单，详细原因如下："
    const char* deleteQuestion; // "确认删除采购进货结算单“%1”吗？"
    // The Read grid's default widths of the document's amount and of the amount settled.
    int docTotalWidth = 1575;
    int amountWidth = 1380;
};

// The form row of settlement kind `texts.code`; its settled kind is SettledKindOf.
DocFormRow SettlementListRow(const SettlementListTexts& texts);
