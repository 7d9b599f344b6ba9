#include "cgthd_row.h"
#include "documents/engine/docblocks.h"
#include "grids/newrow.h"
#include "records/doc_writers_settlements.h"

namespace {
using DocHK = DocHeaderKind;

const DocKind& kind() { return *FindDocKind(QStringLiteral("Cgthd")); }

// clang-format off
const DocLineColumn kListColumns[] = {
    {"Fix", "", 300, 30},                {"CgthdNum", "单号", 1410, 15},       {"GysName", "供应商", 1440, 15},
    {"CgthdDate", "日期", 1890, 15},     {"CgthdJeh", "金额和", 960, 15, false, true},
    {"CgthdQtfy", "其他费用", 960, 15, false, true},                           {"CgthdZje", "总金额", 960, 15, false, true},
    {"JsfsName", "结算方式", 960, 15},   {"CgthdJsqx", "结算期限", 960, 15},   {"CgthdJsbz", "结算备注", 2010, 15},
    {"CkName", "仓库", 960, 15},         {"YwyName", "业务员", 975, 15},       {"YhfsName", "运货方式", 1065, 15},
    // The list has a delivery address column, but a return stores none.
    {.key = "CgthdShdz", .header = "送货地址", .width = 2655, .colClass = 15, .unstored = true},
    {"CzyName", "操作员", 960, 15},      {"CgthdBz", "备注", 960, 15},
    {"CgthdJls", "记录数", 960, 15, false, true},                              {"CgthdSlh", "数量和", 960, 15, false, true},
    {"CgthdCkId", "CgthdCkId", 1140, 30, true}, {"CgthdId", "CgthdId", 975, 30, true}, {"RowState", "RowState", 960, 30, true},
};
// clang-format on

// The supplier refunds at once: a purchase-return settlement of one line.
const DocPayNowRow kRefundNow{
    .form = "frmyw_Cgthd_Js",
    .caption = "新增《采购退货结算单》",
    .settlementCode = "Cgthjsd",
    .numPrefix = "CGTHJS-",
    .docNumLabel = "采购退货单号",
    .partnerLabel = "供应商",
    .payableLabel = "应收(&Z)",
    .wayRemembered = "cboCgthjsdZffs",
    .ywyRemembered = "cboCgthjsdYwy",
    .amountsTab = "结算收款(&5)",
    .payableBox = "txtYs",
};

DocFormRow makeRow()
{
    return {
        .code = "Cgthd",
        .header = {.fields = {BillNumberField(),
                              MasterCombo(DocMaster::Gys, "Cgthd"),
                              {.kind = DocHK::Date, .control = "dtpDate", .label = "日期(&R)", .column = "Date"},
                              MasterCombo(DocMaster::Ck, "Cgthd"),
                              MasterCombo(DocMaster::Ywy, "Cgthd"),
                              MasterCombo(DocMaster::Yhfs, "Cgthd"),
                              MasterCombo(DocMaster::Jsfs, "Cgthd"),
                              {.kind = DocHK::Date, .control = "dtpJsqx", .label = "结算期限(&2)", .column = "Jsqx", .daysAfter = 30},
                              {.kind = DocHK::Text, .control = "txtJsbz", .label = "结算备注(&3)", .column = "Jsbz"},
                              {.kind = DocHK::Remark, .control = "txtBz", .label = "备注(&4)", .column = "Bz"}},
                   .faults = {.deleteRefusal = "不能删除该采购退货单，详细原因如下：",
                              .deleteQuestion = "确认删除采购退货单“%1”吗？",
                              .editLeavesStock = "本单原来的“日期”晚于期初日期，通过修改后，“日期”早于期初日期，这是不允许的。",
                              .settledPartner = "该单据已经发生结算业务，不能更换“供应商”；",
                              .settledTotal = "“总金额”不能小于已经结算的金额；",
                              .editSaved = "成功保存！"},
                   .captions = {.newForm = "新增《采购退货单》", .editForm = "修改《采购退货单》",
                                .viewForm = "浏览《采购退货单》", .readForm = "回顾《采购退货单》"}},
        // Neither stock figures nor cost: a return is priced from the supplier's receipts.
        .lines = {.columns = GoodsLineColumns(kind(), {.cost = false, .stockFigures = false, .openOrders = false,
                                                       .layout = GoodsLineLayout::Purchase}),
                  .addBlankRow = &AddNewRow4Cgthd,
                  .stockFigures = false,
                  .totals = GoodsDocTotals(false)},
        // The header's criteria in statement order, then the goods line's.
        .list = {.criteria = DocCriteria(kind())
                                 .Dates("日期(&J)", "Date").Dates("结算期限(&2)", "Jsqx")
                                 .Text("单号(&B)", "Num")
                                 .Master(DocMaster::Gys).Master(DocMaster::Ck).Master(DocMaster::Yhfs)
                                 .Master(DocMaster::Jsfs).Master(DocMaster::Ywy)
                                 .Text("备注(&4)", "Bz").Text("结算备注(&3)", "Jsbz")
                                 .Figure("记录数(&7)", "Jls", "Jls").Figure("数量合计(&8)", "Slhj", "Slh")
                                 .Figure("金额合计(&9)", "Jehj", "Jeh").Figure("其他费用", "Qtfy", "Qtfy").Figure("总金额", "Zje", "Zje")
                                 .Goods(false)
                                 .Done(),
                 .columns = {std::begin(kListColumns), std::end(kListColumns)}},
        .payNow = &kRefundNow,
        .quirks = {.newPriceEditRepacks = true},
        .payRight = "Cgthjsd_New",
        .payForm = "frmyw_Cgthd_Js",
        .payButton = "btnSk",
        .payCaption = "收款(&M)",
    };
}

[[maybe_unused]] const bool kRegistered = RegisterDocFormRow(&CgthdFormRow());
} // namespace

const DocFormRow& CgthdFormRow()
{
    static const DocFormRow row = makeRow();
    return row;
}
