#include "xsdd_row.h"
#include "xsdd_forms.h"
#include "documents/engine/doctwinrows.h"

namespace {
using F = DocTwinField;

// The faults in the order the save reports them: number, customer, state, shipping way,
// salesman.  The delivery is due a month on; the lines keep cost, though the list
// shows no cost or profit.
DocFormRow makeRow()
{
    DocFormRow row = DocOrderRow({.code = "Xsdd",
                                  .fields = {F::Number, F::Partner, F::Ddzt, F::Yhfs, F::Ywy, F::Date, F::Jhrq, F::Jhdz, F::Bz},
                                  .deliveryDaysAfter = 30});
    row.header.captions.readButton = "回顾(&A)";
    row.lines.autoSort = true;
    row.lines.otherTools = {{.tool = "tolMxBtnSpSellTogether", .caption = "浏览并发销售商品", .form = "frmpop_SpListSellTogether", .needsLine = true},
                            {.tool = "tolMxBtnKcOverList", .caption = "库存积压的商品", .form = "frmpop_KcOverList", .ck = DocToolCk::All}};
    return row;
}

[[maybe_unused]] const bool kRegistered = RegisterDocFormRow(&XsddFormRow(), TVRN_HERE);
} // namespace

const DocFormRow& XsddFormRow()
{
    static const DocFormRow row = makeRow();
    return row;
}

TVRN_DOC_KIND_FORMS_DEFINE(Xsdd, DocEditForm, XsddFormRow())
