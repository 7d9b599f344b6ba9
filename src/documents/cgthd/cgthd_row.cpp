#include "cgthd_row.h"
#include "cgthd_forms.h"
#include "documents/engine/doctwinrows.h"

const DocFormRow& CgthdFormRow()
{
    using F = DocTwinField;
    // A return is priced from the supplier's receipts, and the supplier refunds at once
    // (收款).  The list has a delivery address column.
    static const DocFormRow row = [] {
        DocFormRow r = DocReturnRow(
            {.code = "Cgthd",
             .fields = {F::Number, F::Partner, F::Date, F::Ck, F::Ywy, F::Yhfs, F::Jsfs, F::Jsqx, F::Jsbz, F::Bz},
             .lineOpts = {.cost = false, .stockFigures = false, .openOrders = false, .layout = GoodsLineLayout::Purchase},
             .listWidths = {.jsfs = 960, .jsqx = 960, .ck = 960, .bz = 960, .jls = 960, .ckId = 1140, .id = 975},
             .listDeliveryAddress = true});
        r.quirks.newPriceEditRepacks = true;
        return r;
    }();
    return row;
}

namespace {
[[maybe_unused]] const bool kRegistered = RegisterDocFormRow(&CgthdFormRow(), TVRN_HERE);
} // namespace

TVRN_DOC_KIND_FORMS_DEFINE(Cgthd, DocEditForm, CgthdFormRow())
