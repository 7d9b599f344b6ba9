#include "pfxsjsd_row.h"
#include "pfxsjsd_forms.h"
#include "documents/settlement/settlementblocks.h"
#include "records/dockinds.h"

namespace {
SettlementKind makePfxsjsdRow()
{
    const DocKind& k = RowDocKind("Pfxsjsd");
    return SettlementKind{
        .code = "Pfxsjsd",
        // The receiving wording on the sales' amounts (the sale's money pair); the two
        // totals of what is left keep the paying wording ("本次结算后尚欠付", "尚欠付合计").
        .texts = {.editNoWay = "请选择“支收方式”；",
                  .editOpAuto = "包装说明构成设定"},
        .totals = SettlementTotalsOf(k),
        .newCandidates = SettlementCandidateColumns(k, DocFormMode::New),
        .newLines = SettlementLineColumns(k, DocFormMode::New),
        .editCandidates = SettlementCandidateColumns(k, DocFormMode::Edit, {{"PfxsdYs", 1305}, {"PfxsdQs", 1335}}),
        .editLines = SettlementLineColumns(k, DocFormMode::Edit, {{"PfxsjsdMxJsje_Old", 2040}, {"PfxsjsdMxId", 1455}}),
    };
}
} // namespace

const SettlementKind& PfxsjsdSettlementRow()
{
    static const SettlementKind row = makePfxsjsdRow();
    return row;
}

namespace {
[[maybe_unused]] const bool kPfxsjsdDeclared = DeclareSettlementKind(PfxsjsdSettlementRow(), TVRN_HERE);
}

TVRN_DOC_LIST_READ_FORMS_DEFINE(Pfxsjsd, PfxsjsdSettlementRow().FormRow())
