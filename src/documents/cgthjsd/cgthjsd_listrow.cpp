/*
 * Supplies the purchase-return settlement's wording to SettlementListRow and registers the
 * resulting row during static initialisation.
 */
#include "cgthjsd_listrow.h"
#include "documents/settlement/settlementlistrow.h"

namespace {
DocFormRow makeCgthjsdListRow()
{
    return SettlementListRow({.code = "Cgthjsd",
                              .viewCaption = "浏览《采购退货结算单》",
                              .readCaption = "回顾《采购退货结算单》",
                              .totalCriterion = "本次结算合计(&4)",
                              .docNumCriterion = "采购退货单号(&A)",
                              .docTotalHeader = "单据总应收",
                              .docTotalBox = "txtYshj",
                              .docTotalLabel = "应收合计",
                              .deleteRefusal = "不能删除该采购退货结算单，详细原因如下：",
                              .deleteQuestion = "确认删除采购退货结算单“%1”吗？"});
}

[[maybe_unused]] const bool kCgthjsdListRowRegistered = RegisterDocFormRow(&CgthjsdListRow());
} // namespace

const DocFormRow& CgthjsdListRow()
{
    // Built at the first call, which the registration above makes, so the registered address stays
    // valid and later callers get the same object.
    static const DocFormRow row = makeCgthjsdListRow();
    return row;
}
