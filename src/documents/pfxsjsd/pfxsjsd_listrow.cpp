#include "pfxsjsd_listrow.h"
#include "documents/settlement/settlementlistrow.h"

namespace {
DocFormRow makePfxsjsdListRow()
{
    return SettlementListRow({.code = "Pfxsjsd",
                              .viewCaption = "浏览《批发销售结算单》",
                              .readCaption = "回顾《批发销售结算单》",
                              .totalCriterion = "本次结算合计(&5)",
                              .docNumCriterion = "批发销售单号(&A)",
                              .docTotalHeader = "单据总应收",
                              .docTotalBox = "txtYshj",
                              .docTotalLabel = "应收合计",
                              .deleteRefusal = "不能删除该批发销售结算单，详细原因如下：",
                              .deleteQuestion = "确认删除批发销售结算单“%1”吗？"});
}

[[maybe_unused]] const bool kPfxsjsdListRowRegistered = RegisterDocFormRow(&PfxsjsdListRow());
} // namespace

const DocFormRow& PfxsjsdListRow()
{
    static const DocFormRow row = makePfxsjsdListRow();
    return row;
}
