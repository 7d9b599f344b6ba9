#pragma once
// The list and Read windows of a settlement kind are the document engine's DocListForm
// and DocReadForm on a form row derived from the kind's SettlementKind row: its header
// (number, partner, date, payment way, salesman, remark), its lines as the documents
// it settled joined with their table (DocGridSpec::lineJoin), the settled total summed
// in the list, and a delete that gives every amount back through DeleteSettlement.
// The captions, the delete's texts and the settled document's number criterion are
// made of the bill names, the Read grid's total box is the row's own whole-amount
// total; the row names only its SettlementListFacts.  The forms reach it through
// SettlementKind::FormRow.
#include "settlementkind.h"

// The form row of settlement kind `kind`; its settled kind is SettledKindOf.
DocFormRow SettlementListRow(const SettlementKind& kind);
