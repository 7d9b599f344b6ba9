#include "cgjhjsd_row.h"
#include "cgjhjsd_forms.h"
#include "documents/settlement/settlementblocks.h"
#include "records/dockinds.h"

namespace {
SettlementKind makeCgjhjsdRow()
{
    const DocKind& k = RowDocKind("Cgjhjsd");
    return SettlementKind{
        .code = "Cgjhjsd",
        .totals = SettlementTotalsOf(k),
        .newCandidates = SettlementCandidateColumns(k, DocFormMode::New),
        .newLines = SettlementLineColumns(k, DocFormMode::New),
        .editCandidates = SettlementCandidateColumns(k, DocFormMode::Edit, {{"CgjhdQf", 1305}}),
        .editLines = SettlementLineColumns(k, DocFormMode::Edit, {{"CgjhjsdMxJsje_Old", 1965}, {"CgjhjsdMxId", 1290}}),
        // Its Edit form lists a receipt whose whole amount less the paid part is any
        // remainder at all, rounded or not.
        .quirks = {.editCandidatesUnrounded = true},
        .list = {.docTotalHeader = "应付"},
    };
}
} // namespace

const SettlementKind& CgjhjsdSettlementRow()
{
    static const SettlementKind row = makeCgjhjsdRow();
    return row;
}

namespace {
[[maybe_unused]] const bool kCgjhjsdDeclared = DeclareSettlementKind(CgjhjsdSettlementRow(), TVRN_HERE);
}

TVRN_DOC_LIST_READ_FORMS_DEFINE(Cgjhjsd, CgjhjsdSettlementRow().FormRow())
