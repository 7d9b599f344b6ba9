#include "pfthd_row.h"
#include "documents/engine/docblocks.h"
#include "grids/newrow.h"
#include "records/doc_writers_settlements.h"

namespace {
using DocHK = DocHeaderKind;

const DocKind& pfthdKind() { return *FindDocKind(QStringLiteral("Pfthd")); }

// clang-format off
const DocLineColumn kPfthdListColumns[] = {
    {"Fix", "", 300, 30},                {"PfthdNum", "单号", 1410, 15},       {"KhName", "客户", 1440, 15},
    {"PfthdDate", "日期", 1890, 15},     {"PfthdJeh", "金额和", 960, 15, false, true},
    {"PfthdQtfy", "其他费用", 960, 15, false, true},                           {"PfthdZje", "总金额", 960, 15, false, true},
    {"JsfsName", "结算方式", 1035, 15},  {"PfthdJsqx", "结算期限", 2205, 15},  {"PfthdJsbz", "结算备注", 2010, 15},
    {"CkName", "仓库", 1020, 15},        {"YwyName", "业务员", 975, 15},       {"YhfsName", "运货方式", 1065, 15},
    {"CzyName", "操作员", 960, 15},      {"PfthdBz", "备注", 1935, 15},
    {"PfthdJls", "记录数", 930, 15, false, true},                              {"PfthdSlh", "数量和", 960, 15, false, true},
    {"PfthdCkId", "PfthdCkId", 1125, 30, true}, {"PfthdId", "PfthdId", 1005, 30, true}, {"RowState", "RowState", 960, 30, true},
};
// clang-format on

// The customer is paid back at once: a wholesale-return settlement of one line.
const DocPayNowRow kPfthdPayNow{
    .form = "frmyw_Pfthd_Js",
    .caption = "新增《批发退货结算单》",
    .settlementCode = "Pfthjsd",
    .numPrefix = "PFTHJS-",
    .docNumLabel = "批发退货单号",
    .partnerLabel = "客户",
    .payableLabel = "应付(&Z)",
    .wayRemembered = "cboPfthjsdZffs",
    .ywyRemembered = "cboPfthjsdYwy",
};

DocFormRow makePfthdRow()
{
    return {
        .code = "Pfthd",
        .header = {.fields = {BillNumberField(),
                              MasterCombo(DocMaster::Kh, "Pfthd"),
                              MasterCombo(DocMaster::Ck, "Pfthd"),
                              {.kind = DocHK::Date, .control = "dtpDate", .label = "日期(&R)", .column = "Date"},
                              MasterCombo(DocMaster::Jsfs, "Pfthd"),
                              {.kind = DocHK::Date, .control = "dtpJsqx", .label = "结算期限(&2)", .column = "Jsqx", .daysAfter = 30},
                              {.kind = DocHK::Text, .control = "txtJsbz", .label = "结算备注(&3)", .column = "Jsbz"},
                              {.kind = DocHK::Remark, .control = "txtBz", .label = "备注(&4)", .column = "Bz"},
                              MasterCombo(DocMaster::Ywy, "Pfthd"),
                              MasterCombo(DocMaster::Yhfs, "Pfthd")},
                   .faults = {.deleteRefusal = "不能删除该批发退货单，详细原因如下：",
                              .deleteQuestion = "确认删除批发退货单“%1”吗？",
                              .editLeavesStock = "本单原来的“日期”晚于期初日期，通过修改后，“日期”早于期初日期，这是不允许的。",
                              .settledPartner = "该单据已经发生结算业务，不能更换“客户”；",
                              .settledTotal = "“总金额”不能小于已经结算的金额；",
                              .editSaved = "成功保存！"},
                   .captions = {.newForm = "新增《批发退货单》", .editForm = "修改《批发退货单》",
                                .viewForm = "浏览《批发退货单》", .readForm = "回顾《批发退货单》"}},
        // Neither stock figures nor cost: a return is priced from the customer's sales.
        .lines = {.columns = GoodsLineColumns(pfthdKind(), CustomerReturnLineOpts()),
                  .addBlankRow = &AddNewRow4Pfthd,
                  .stockFigures = false,
                  .totals = GoodsDocTotals(false)},
        .list = {.criteria = DocCriteria(pfthdKind())
                                 .Dates("日期(&J)", "Date").Dates("结算期限(&2)", "Jsqx")
                                 .Text("单号(&B)", "Num")
                                 .Master(DocMaster::Kh).Master(DocMaster::Ck).Master(DocMaster::Yhfs)
                                 .Master(DocMaster::Jsfs).Master(DocMaster::Ywy)
                                 .Text("备注(&4)", "Bz").Text("结算备注(&3)", "Jsbz")
                                 .Figure("记录数(&7)", "Jls", "Jls").Figure("数量合计(&8)", "Slhj", "Slh")
                                 .Figure("金额合计(&9)", "Jehj", "Jeh").Figure("其他费用", "Qtfy", "Qtfy").Figure("总金额", "Zje", "Zje")
                                 .Goods(false)
                                 .Done(),
                 .columns = {std::begin(kPfthdListColumns), std::end(kPfthdListColumns)}},
        .payNow = &kPfthdPayNow,
        .quirks = {.editPriceTypedOnly = true},
        .payRight = "Pfthjsd_New",
        .payForm = "frmyw_Pfthd_Js",
        .partnerDebtForm = "frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd",
    };
}

[[maybe_unused]] const bool kPfthdRowRegistered = RegisterDocFormRow(&PfthdFormRow());
} // namespace

const DocFormRow& PfthdFormRow()
{
    static const DocFormRow row = makePfthdRow();
    return row;
}
