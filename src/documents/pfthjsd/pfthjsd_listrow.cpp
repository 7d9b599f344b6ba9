#include "pfthjsd_listrow.h"
#include "documents/settlement/settlementlistrow.h"

namespace {
DocFormRow makePfthjsdListRow()
{
    return SettlementListRow({.code = "Pfthjsd",
                              .viewCaption = "浏览《批发退货结算单》",
                              .readCaption = "回顾《批发退货结算单》",
                              .totalCriterion = "本次结算合计(&5)",
                              .docNumCriterion = "批发退货单号(&A)",
                              .docTotalHeader = "单据总应付",
                              .docTotalBox = "txtYfhj",
                              .docTotalLabel = "应付合计",
                              .deleteRefusal = "不能删除该批发退货结算单，详细原因如下：",
                              .deleteQuestion = "确认删除批发退货结算单“%1”吗？",
                              .docTotalWidth = 1350,
                              .amountWidth = 1485});
}

[[maybe_unused]] const bool kPfthjsdListRowRegistered = RegisterDocFormRow(&PfthjsdListRow());
} // namespace

const DocFormRow& PfthjsdListRow()
{
    static const DocFormRow row = makePfthjsdListRow();
    return row;
}
