/*
 * Supplies the captions, headers and messages that turn the shared settlement list row into the
 * purchase-receipt one.
 */
#include "cgjhjsd_listrow.h"
#include "documents/settlement/settlementlistrow.h"

namespace {
DocFormRow makeCgjhjsdListRow()
{
    return SettlementListRow({.code = "Cgjhjsd",
                              .viewCaption = "浏览《采购进货结算单》",
                              .readCaption = "回顾《采购进货结算单》",
                              .totalCriterion = "本次结算合计(&5)",
                              .docNumCriterion = "采购进货单号(&A)",
                              .docTotalHeader = "应付",
                              .docTotalBox = "txtYfhj",
                              .docTotalLabel = "应付合计",
                              .deleteRefusal = "不能删除该采购进货结算单，详细原因如下：",
                              .deleteQuestion = "确认删除采购进货结算单“%1”吗？"});
}

// Registration keeps a pointer-sized handle only, so the row must outlive it: the function-local
// static is built on this first call and lasts until program exit.
[[maybe_unused]] const bool kCgjhjsdListRowRegistered = RegisterDocFormRow(&CgjhjsdListRow());
} // namespace

const DocFormRow& CgjhjsdListRow()
{
    static const DocFormRow row = makeCgjhjsdListRow();
    return row;
}
