#include "cgdd_row.h"
#include "cgdd_forms.h"
#include "documents/engine/doctwinrows.h"

const DocFormRow& CgddFormRow()
{
    using F = DocTwinField;
    // The faults in the order the save reports them: number, supplier, shipping way, state, salesman.
    static const DocFormRow row = [] {
        DocFormRow r = DocOrderRow({.code = "Cgdd",
                                    .fields = {F::Number, F::Partner, F::Yhfs, F::Ddzt, F::Ywy, F::Date, F::Jhrq, F::Jhdz, F::Bz}});
        // The goods short in stock, pushed for the supplier chosen.
        r.lines.otherTools = {
            {.tool = "tolMxBtnKcShortList", .caption = "库存短缺的商品", .form = "frmpop_KcShortList", .partner = true, .ck = DocToolCk::All}};
        return r;
    }();
    return row;
}

namespace {
[[maybe_unused]] const bool kRegistered = RegisterDocFormRow(&CgddFormRow(), TVRN_HERE);
} // namespace

TVRN_DOC_KIND_FORMS_DEFINE(Cgdd, DocEditForm, CgddFormRow())
