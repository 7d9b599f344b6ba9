#include "cgthjsd_row.h"
#include "documents/settlement/settlementblocks.h"
#include "records/dockinds.h"

namespace {
SettlementKind makeCgthjsdRow()
{
    const DocKind& k = *FindDocKind(QStringLiteral("Cgthjsd"));
    SettlementTotals totals = SettlementTotalsOf(k, SettlementPays::Receive);
    totals.after.label = "本次结算后尚欠收";
    totals.left.label = "尚欠收合计";
    return SettlementKind{
        .code = "Cgthjsd",
        .pays = SettlementPays::Receive,
        .texts = {.newCaption = "新增《采购退货结算单》",
                  .editCaption = "修改《采购退货结算单》",
                  .alreadyLine = "该采购退货单已经在结算明细列表中了。",
                  .editNoWay = "请选择“支收方式”；",
                  .newNoLines = "“结算明细列表”中至少要包含一种商品；"},
        .totals = totals,
        .newCandidates = SettlementCandidateColumns(k, SettlementPays::Receive, DocFormMode::New),
        .newLines = SettlementLineColumns(k, SettlementPays::Receive, DocFormMode::New),
        .editCandidates = SettlementCandidateColumns(k, SettlementPays::Receive, DocFormMode::Edit),
        .editLines = SettlementLineColumns(k, SettlementPays::Receive, DocFormMode::Edit),
    };
}
} // namespace

const SettlementKind& CgthjsdSettlementRow()
{
    static const SettlementKind row = makeCgthjsdRow();
    return row;
}

namespace {
[[maybe_unused]] const bool kCgthjsdDeclared = DeclareSettlementKind(CgthjsdSettlementRow());
}
