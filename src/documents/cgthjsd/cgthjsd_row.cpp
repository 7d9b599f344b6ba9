/*
 * Assembles the purchase-return settlement kind from the shared settlement blocks, declares it
 * during static initialisation and defines its list and Read forms on the same row.
 */
#include "cgthjsd_row.h"
#include "cgthjsd_forms.h"
#include "documents/settlement/settlementblocks.h"
#include "records/dockinds.h"

namespace {
SettlementKind makeCgthjsdRow()
{
    const DocKind& k = RowDocKind("Cgthjsd");
    // Takes the kind's usual totals as a copy and rewords two labels, since here the open amount
    // is still to be received.
    SettlementTotals totals = SettlementTotalsOf(k);
    totals.after.label = "本次结算后尚欠收";
    totals.left.label = "尚欠收合计";
    return SettlementKind{
        .code = "Cgthjsd",
        .texts = {.editNoWay = "请选择“支收方式”；",
                  .newNoLines = "“结算明细列表”中至少要包含一种商品；"},
        .totals = totals,
        .newCandidates = SettlementCandidateColumns(k, DocFormMode::New),
        .newLines = SettlementLineColumns(k, DocFormMode::New),
        .editCandidates = SettlementCandidateColumns(k, DocFormMode::Edit),
        .editLines = SettlementLineColumns(k, DocFormMode::Edit),
        .list = {.totalCriterion = "本次结算合计(&4)"},
    };
}
} // namespace

const SettlementKind& CgthjsdSettlementRow()
{
    // One object for the whole run; makeCgthjsdRow must not call back into this function.
    static const SettlementKind row = makeCgthjsdRow();
    return row;
}

namespace {
[[maybe_unused]] const bool kCgthjsdDeclared = DeclareSettlementKind(CgthjsdSettlementRow(), TVRN_HERE);
}

TVRN_DOC_LIST_READ_FORMS_DEFINE(Cgthjsd, CgthjsdSettlementRow().FormRow())
