#include "pfxsd_row.h"
#include "pfxsd_forms.h"
#include "documents/engine/docblocks.h"
#include "grids/newrow.h"
#include "records/doc_writers_settlements.h"

namespace {
using DocHK = DocHeaderKind;

const DocKind& kind() { return RowDocKind("Pfxsd"); }

// clang-format off
const DocLineColumn kListColumns[] = {
    {"Fix", "", 300, 30},                {"PfxsdNum", "单号", 2250, 15},       {"KhName", "客户", 1440, 15},
    {"PfxsdDate", "日期", 2205, 15},     {"PfxsdJeh", "金额和", 960, 15, false, true},
    {"PfxsdQtfy", "其他费用", 960, 15, false, true},                           {"PfxsdZje", "总金额", 960, 15, false, true},
    {"JsfsName", "结算方式", 1035, 15},  {"PfxsdJsqx", "结算期限", 2205, 15},  {"PfxsdJsbz", "结算备注", 2010, 15},
    {"CkName", "仓库", 1020, 15},        {"YwyName", "业务员", 975, 15},       {"YhfsName", "运货方式", 1065, 15},
    {"PfxsdShdz", "送货地址", 2655, 15}, {"CzyName", "操作员", 960, 15},       {"PfxsdBz", "备注", 1935, 15},
    {"PfxsdJls", "记录数", 930, 15, false, true},                              {"PfxsdSlh", "数量和", 960, 15, false, true},
    {.key = "PfxsdCbhj", .header = "成本合计", .width = 1050, .colClass = 15, .numeric = true, .cost = true},
    {.key = "PfxsdLrhj", .header = "利润合计", .width = 1050, .colClass = 15, .numeric = true, .cost = true},
    {.key = "PfxsdZlr", .header = "总利润", .width = 1050, .colClass = 15, .numeric = true, .cost = true},
    {"PfxsdCkId", "PfxsdCkId", 1095, 30, true}, {"PfxsdId", "PfxsdId", 915, 30, true}, {"RowState", "RowState", 960, 30, true},
};
// clang-format on

const DocPayNowRow kCollectNow{
    .form = "frmyw_Pfxsd_Js",
    .settlementCode = "Pfxsjsd",
    .wayLabel = "支付方式(&2)",
    .ywyLabel = "业务员(&1)",
    .cashAndChange = true,
};

DocFormRow makeRow()
{
    return {
        .code = "Pfxsd",
        .header = {.fields = {BillNumberField(),
                              MasterCombo(DocMaster::Kh, "Pfxsd"),
                              {.kind = DocHK::Date, .control = "dtpDate", .label = "日期(&R)", .column = "Date"},
                              MasterCombo(DocMaster::Ck, "Pfxsd"),
                              MasterCombo(DocMaster::Ywy, "Pfxsd"),
                              MasterCombo(DocMaster::Yhfs, "Pfxsd"),
                              {.kind = DocHK::Text, .control = "txtShdz", .label = "送货地址(&7)", .column = "Shdz"},
                              MasterCombo(DocMaster::Jsfs, "Pfxsd"),
                              {.kind = DocHK::Date, .control = "dtpJsqx", .label = "结算期限(&2)", .column = "Jsqx", .daysAfter = 30},
                              {.kind = DocHK::Text, .control = "txtJsbz", .label = "结算备注(&3)", .column = "Jsbz"},
                              {.kind = DocHK::Remark, .control = "txtBz", .label = "备注(&4)", .column = "Bz"}},
                   .faults = {.deleteRefusal = "不能删除该批发销售单，详细原因如下：",
                              .deleteQuestion = "确认删除批发销售单“%1”吗？",
                              .editLeavesStockQuestion = "本单原来的“日期”晚于期初日期，通过修改后，“日期”早于期初日期，这种情况将不会更新商品的库存，确认要保存吗？",
                              .settledPartner = "该单据已经发生结算业务，不能更换“客户”；",
                              .settledTotal = "“总金额”不能小于已经结算的金额；"},
                   .captions = {.newForm = "新增《批发销售单》", .editForm = "修改《批发销售单》",
                                .viewForm = "浏览《批发销售单》", .readForm = "回顾《批发销售单》"}},
        // The Edit form keeps the loaded quantity instead of the stock figures, the Read
        // form neither; the cost columns follow the cost display.
        .lines = {.columns = GoodsLineColumns(kind(), {.cost = true, .stockFigures = true, .openOrders = true,
                                                       .widths = {{"KcNote", 1770}}}),
                  .addBlankRow = &AddNewRow4Pfxsd,
                  .otherTools = SalesOtherTools(),
                  .autoSort = true,
                  .totals = GoodsDocTotals(true)},
        // The header's criteria, then the goods line's (one line meets them all); the
        // cost comparisons need the cost right.
        .list = {.criteria = DocCriteria(kind())
                                 .Dates("日期(&J)", "Date").Dates("结算期限(&2)", "Jsqx")
                                 .Text("单号(&B)", "Num").Text("送货地址(&7)", "Shdz")
                                 .Master(DocMaster::Kh).Master(DocMaster::Ck).Master(DocMaster::Yhfs)
                                 .Master(DocMaster::Jsfs).Master(DocMaster::Ywy)
                                 .Text("备注(&4)", "Bz").Text("结算备注(&3)", "Jsbz")
                                 .Figure("记录数(&8)", "Jls", "Jls").Figure("数量合计(&9)", "Slhj", "Slh")
                                 .Figure("金额合计", "Jehj", "Jeh").Figure("其他费用", "Qtfy", "Qtfy").Figure("总金额", "Zje", "Zje")
                                 .Figure("成本合计", "Cbhj", "Cbhj", true).Figure("利润合计", "Lrhj", "Lrhj", true)
                                 .Figure("总利润", "Zlr", "Zlr", true)
                                 .Goods(true)
                                 .Done(),
                 .columns = {std::begin(kListColumns), std::end(kListColumns)}},
        .payNow = &kCollectNow,
        .quirks = {.editOrderKeepsBlankSl = true},
        .partnerDebtForm = "frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd",
    };
}

[[maybe_unused]] const bool kRegistered = RegisterDocFormRow(&PfxsdFormRow(), TVRN_HERE);
} // namespace

const DocFormRow& PfxsdFormRow()
{
    static const DocFormRow row = makeRow();
    return row;
}

TVRN_DOC_LIST_READ_FORMS_DEFINE(Pfxsd, PfxsdFormRow())
