/*
 * Describes the purchase receipt to the document engine as data: header fields, refusal texts,
 * captions, goods lines, search criteria, list columns and the pay-now settlement. makeRow
 * assembles the description, CgjhdFormRow keeps the single instance, and the registration and the
 * list and Read forms all work from that instance. A change to a field here therefore reaches each
 * form built on the row, and the column names given must fit the receipt's stored columns.
 */
#include "cgjhd_row.h"
#include "cgjhd_forms.h"
#include "documents/engine/docblocks.h"
#include "grids/newrow.h"
#include "records/doc_writers_settlements.h"

namespace {
using DocHK = DocHeaderKind;

// The goods line columns and the list criteria both take their DocKind from here, so they describe
// the same document. The code has to agree with the row's own .code below.
const DocKind& kind() { return RowDocKind("Cgjhd"); }

// clang-format off
const DocLineColumn kListColumns[] = {
    {"Fix", "", 300, 30},                {"CgjhdNum", "单号", 2250, 15},       {"GysName", "供应商", 1440, 15},
    {"CgjhdDate", "日期", 2205, 15},     {"CgjhdJeh", "金额和", 960, 15, false, true},
    {"CgjhdQtfy", "其他费用", 960, 15, false, true},                           {"CgjhdZje", "总金额", 960, 15, false, true},
    {"JsfsName", "结算方式", 1035, 15},  {"CgjhdJsqx", "结算期限", 2205, 15},  {"CgjhdJsbz", "结算备注", 2010, 15},
    {"CkName", "仓库", 1020, 15},        {"YwyName", "业务员", 975, 15},       {"YhfsName", "运货方式", 1065, 15},
    // The list has a delivery address column, but a receipt stores none.
    {.key = "CgjhdShdz", .header = "送货地址", .width = 2655, .colClass = 15, .unstored = true},
    {"CgjhdLhdh", "来货单号", 960, 15},  {"CzyName", "操作员", 960, 15},       {"CgjhdBz", "备注", 1935, 15},
    {"CgjhdJls", "记录数", 930, 15, false, true},                              {"CgjhdSlh", "数量和", 960, 15, false, true},
    {"CgjhdCkId", "CgjhdCkId", 1095, 30, true}, {"CgjhdId", "CgjhdId", 915, 30, true}, {"RowState", "RowState", 960, 30, true},
};
// clang-format on

const DocPayNowRow kPayNow{
    .form = "frmyw_Cgjhd_Js",
    .settlementCode = "Cgjhjsd",
};

// The list columns are copied from kListColumns, but kPayNow is passed by address and so has to
// stay at namespace scope to outlive the row. The short-stock tool uses DocToolCk::Doc because a
// receipt has a warehouse field; the purchase order, which has none, uses All. Fields found both
// in the header and among the criteria mostly share an access key, such as 结算期限 with 2 and 来货单号
// with 7; the date differs, with R in the header and J in the list.
DocFormRow makeRow()
{
    // Designated initialisers have to follow the order in which the members are declared, so
    // entries cannot be moved about freely. An entry left out takes its member's default.
    return {
        .code = "Cgjhd",
        .header = {.fields = {BillNumberField(),
                              MasterCombo(DocMaster::Gys, "Cgjhd"),
                              MasterCombo(DocMaster::Ck, "Cgjhd"),
                              {.kind = DocHK::Date, .control = "dtpDate", .label = "日期(&R)", .column = "Date"},
                              MasterCombo(DocMaster::Yhfs, "Cgjhd"),
                              MasterCombo(DocMaster::Jsfs, "Cgjhd"),
                              {.kind = DocHK::Date, .control = "dtpJsqx", .label = "结算期限(&2)", .column = "Jsqx", .daysAfter = 30},
                              MasterCombo(DocMaster::Ywy, "Cgjhd"),
                              {.kind = DocHK::Text, .control = "txtLhdh", .label = "来货单号(&7)", .column = "Lhdh"},
                              {.kind = DocHK::Text, .control = "txtJsbz", .label = "结算备注(&3)", .column = "Jsbz"},
                              {.kind = DocHK::Remark, .control = "txtBz", .label = "备注(&4)", .column = "Bz"}},
                   .faults = {.deleteRefusal = "不能删除该采购进货单，详细原因如下：",
                              .deleteQuestion = "确认删除采购进货单“%1”吗？",
                              .editLeavesStock = "本单原来的“日期”晚于期初日期，通过修改后，“日期”早于期初日期，这是不允许的。",
                              .settledPartner = "该单据已经发生结算业务，不能更换“供应商”；",
                              .settledTotal = "“总金额”不能小于已经结算的金额；"},
                   .captions = {.newForm = "新增《采购进货单》", .editForm = "修改《采购进货单》",
                                .viewForm = "浏览《采购进货单》", .readForm = "回顾《采购进货单》"}},
        .lines = {.columns = GoodsLineColumns(kind(), {.stockFigures = true, .openOrders = true, .layout = GoodsLineLayout::Purchase}),
                  .addBlankRow = &AddNewRow4Cgjhd,
                  // The order browser and the short-stock list push into the receipt like the goods browser.
                  .otherTools = {{.tool = "tolMxBtnViewCgdd", .caption = "浏览采购订单", .form = "frmpop_CgddViewer", .partner = true},
                                 {.tool = "tolMxBtnKcShortList", .caption = "库存短缺的商品", .form = "frmpop_KcShortList", .partner = true, .ck = DocToolCk::Doc}},
                  .totals = GoodsDocTotals(false)},
        // The header's criteria, then the goods line's (one line meets them all).  The
        // figures go on from 记录数(&8) and 数量合计(&9) to (&0); past the digits 其他费用
        // takes 费用's Y and 总金额 the first of the two letters the window leaves free
        // (C, O), its own Z, J and E being taken.
        .list = {.criteria = DocCriteria(kind())
                                 .Dates("日期(&J)", "Date").Dates("结算期限(&2)", "Jsqx")
                                 .Text("单号(&B)", "Num").Text("来货单号(&7)", "Lhdh")
                                 .Master(DocMaster::Gys).Master(DocMaster::Ck).Master(DocMaster::Yhfs)
                                 .Master(DocMaster::Jsfs).Master(DocMaster::Ywy)
                                 .Text("备注(&4)", "Bz").Text("结算备注(&3)", "Jsbz")
                                 .Figure("记录数(&8)", "Jls", "Jls").Figure("数量合计(&9)", "Slhj", "Slh")
                                 .Figure("金额合计(&0)", "Jehj", "Jeh").Figure("其他费用(&Y)", "Qtfy", "Qtfy").Figure("总金额(&C)", "Zje", "Zje")
                                 .Goods(false)
                                 .Done(),
                 .columns = {std::begin(kListColumns), std::end(kListColumns)}},
        .payNow = &kPayNow,
        .priceAdjustForm = "frmyw_Cgjhd_Tj",
    };
}

// Runs during static initialisation and builds the row at that point if nothing has asked for it
// yet. It stands below kListColumns and kPayNow because objects in one source file are initialised
// in the order of their definitions, and makeRow reads both. Only the initialiser's effect
// matters, hence maybe_unused.
[[maybe_unused]] const bool kRegistered = RegisterDocFormRow(&CgjhdFormRow(), TVRN_HERE);
} // namespace

const DocFormRow& CgjhdFormRow()
{
    // Built on the first call and kept until the program ends, so the registry and the forms can
    // hold references to it. Returning a new row for each call would leave them with dangling
    // ones.
    static const DocFormRow row = makeRow();
    return row;
}

// Defines the list and Read forms that cgjhd_forms.h declares with the matching macro; both need
// the same code, Cgjhd.
TVRN_DOC_LIST_READ_FORMS_DEFINE(Cgjhd, CgjhdFormRow())
