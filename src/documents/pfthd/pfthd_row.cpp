#include "pfthd_row.h"
#include "pfthd_forms.h"
#include "documents/engine/doctwinrows.h"

namespace {
using F = DocTwinField;

// A return is priced from the customer's sales, and the customer is paid back at once;
// the New form opens the customer's statement.
DocFormRow makePfthdRow()
{
    DocFormRow row = DocReturnRow({.code = "Pfthd",
                                   .fields = {F::Number, F::Partner, F::Ck, F::Date, F::Jsfs, F::Jsqx, F::Jsbz, F::Bz, F::Ywy, F::Yhfs},
                                   .lineOpts = CustomerReturnLineOpts(),
                                   .listWidths = {.jsfs = 1035, .jsqx = 2205, .ck = 1020, .bz = 1935, .jls = 930, .ckId = 1125, .id = 1005}});
    row.quirks.editPriceTypedOnly = true;
    row.partnerDebtForm = "frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd";
    return row;
}

[[maybe_unused]] const bool kPfthdRowRegistered = RegisterDocFormRow(&PfthdFormRow(), TVRN_HERE);
} // namespace

const DocFormRow& PfthdFormRow()
{
    static const DocFormRow row = makePfthdRow();
    return row;
}

TVRN_DOC_KIND_FORMS_DEFINE(Pfthd, DocEditForm, PfthdFormRow())
