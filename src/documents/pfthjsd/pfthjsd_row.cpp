#include "pfthjsd_row.h"
#include "pfthjsd_forms.h"
#include "documents/settlement/settlementblocks.h"
#include "records/dockinds.h"

namespace {
SettlementKind makePfthjsdRow()
{
    const DocKind& k = RowDocKind("Pfthjsd");
    return SettlementKind{
        .code = "Pfthjsd",
        .texts = {.newOpAuto = "包装说明构成设定",
                  .editOpAuto = "包装说明构成设定"},
        .totals = SettlementTotalsOf(k),
        .newCandidates = SettlementCandidateColumns(k, DocFormMode::New),
        .newLines = SettlementLineColumns(k, DocFormMode::New),
        .editCandidates = SettlementCandidateColumns(k, DocFormMode::Edit, {{"PfthdYf", 1335}, {"PfthdQf", 1380}}),
        .editLines = SettlementLineColumns(k, DocFormMode::Edit, {{"PfthjsdMxJsje_Old", 2040}, {"PfthjsdMxId", 1650}}),
        .list = {.docTotalWidth = 1350, .amountWidth = 1485},
    };
}
} // namespace

const SettlementKind& PfthjsdSettlementRow()
{
    static const SettlementKind row = makePfthjsdRow();
    return row;
}

namespace {
[[maybe_unused]] const bool kPfthjsdDeclared = DeclareSettlementKind(PfthjsdSettlementRow(), TVRN_HERE);
}

TVRN_DOC_LIST_READ_FORMS_DEFINE(Pfthjsd, PfthjsdSettlementRow().FormRow())
