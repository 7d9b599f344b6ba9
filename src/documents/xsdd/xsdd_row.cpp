#include "xsdd_row.h"
#include "documents/engine/docblocks.h"
#include "grids/newrow.h"

namespace {
using DocHK = DocHeaderKind;

const DocKind& kind() { return *FindDocKind(QStringLiteral("Xsdd")); }

// The list shows no cost or profit, though the order stores its totals.
// clang-format off
const DocLineColumn kListColumns[] = {
    {"Fix", "", 300, 30},               {"XsddNum", "单号", 1410, 15},        {"KhName", "客户", 1440, 15},
    {.key = "XsddDate", .header = "日期", .width = 1890, .colClass = 15, .format = "yyyy-MM-dd HH:mm:ss"},
    {"XsddJeh", "金额和", 960, 15, false, true},                               {"XsddQtfy", "其他费用", 960, 15, false, true},
    {"XsddZje", "总金额", 960, 15, false, true},                               {"DdztName", "执行状态", 1035, 15},
    {"YhfsName", "运货方式", 1065, 15},
    {.key = "XsddJhrq", .header = "交货日期", .width = 2205, .colClass = 15, .format = "yyyy-MM-dd HH:mm:ss"},
    {"XsddJhdz", "交货地址", 2010, 15}, {"YwyName", "业务员", 975, 15},       {"CzyName", "操作员", 960, 15},
    {"XsddBz", "备注", 1935, 15},       {"XsddJls", "记录数", 930, 15, false, true},
    {"XsddSlh", "数量和", 960, 15, false, true},
    {"XsddId", "XsddId", 1110, 30, true}, {"RowState", "RowState", 960, 30, true},
};
// clang-format on

DocFormRow makeRow()
{
    return {
        .code = "Xsdd",
        // The faults in the order the save reports them: number, customer, shipping way,
        // state, salesman.  Nothing remembers a state, so the reset falls back on state 1,
        // the open one, rather than refusing every new order.
        .header = {.fields = {BillNumberField(),
                              MasterCombo(DocMaster::Kh, "Xsdd"),
                              [] { DocHeaderField f = MasterCombo(DocMaster::Ddzt, "Xsdd"); f.fallbackId = 1; return f; }(),
                              MasterCombo(DocMaster::Yhfs, "Xsdd", "运货方式(&1)"),
                              MasterCombo(DocMaster::Ywy, "Xsdd"),
                              {.kind = DocHK::Date, .control = "dtpDate", .label = "日期(&R)", .column = "Date"},
                              {.kind = DocHK::Date, .control = "dtpJhrq", .label = "交货日期(&2)", .column = "Jhrq", .daysAfter = 30},
                              {.kind = DocHK::Text, .control = "txtJhdz", .label = "交货地址(&7)", .column = "Jhdz", .maxLength = 50},
                              {.kind = DocHK::Remark, .control = "txtBz", .label = "备注(&4)", .column = "Bz"}},
                   .faults = {.deleteRefusal = "不能删除该销售订单，详细原因如下：",
                              .deleteQuestion = "确认删除销售订单“%1”吗？",
                              .editSaved = "成功保存！"},
                   .captions = {.newForm = "新增《销售订单》", .editForm = "修改《销售订单》",
                                .viewForm = "浏览《销售订单》", .readForm = "回顾《销售订单》",
                                .readButton = "回顾(&A)"}},
        .lines = {.columns = GoodsLineColumns(kind(), {.cost = true, .stockFigures = true, .openOrders = true}),
                  .addBlankRow = &AddNewRow4Xsdd,
                  .otherTools = {{.tool = "tolMxBtnSpSellTogether", .caption = "浏览并发销售商品", .form = "frmpop_SpListSellTogether", .needsLine = true},
                                 {.tool = "tolMxBtnKcOverList", .caption = "库存积压的商品", .form = "frmpop_KcOverList", .ck = DocToolCk::All}},
                  .autoSort = true,
                  .totals = GoodsDocTotals(true)},
        // The header's criteria in statement order, then the line's (one line meets them all).
        .list = {.criteria = DocCriteria(kind(), true)
                                 .Dates("日期(&J)", "Date").Dates("交货日期(&2)", "Jhrq")
                                 .Text("单号(&B)", "Num")
                                 .Master(DocMaster::Kh).Master(DocMaster::Ddzt, "执行状态(&G)")
                                 .Master(DocMaster::Yhfs, "运货方式(&1)").Master(DocMaster::Ywy)
                                 .Text("备注(&4)", "Bz").Text("交货地址(&3)", "Jhdz")
                                 .Figure("记录数(&6)", "Jls", "Jls").Figure("数量合计(&7)", "Slhj", "Slh")
                                 .Figure("金额合计(&8)", "Jehj", "Jeh").Figure("其他费用(&9)", "Qtfy", "Qtfy")
                                 .Figure("总金额", "Zje", "Zje")
                                 .Goods(false)
                                 .Done(),
                 .columns = {std::begin(kListColumns), std::end(kListColumns)}},
    };
}

[[maybe_unused]] const bool kRegistered = RegisterDocFormRow(&XsddFormRow());
} // namespace

const DocFormRow& XsddFormRow()
{
    static const DocFormRow row = makeRow();
    return row;
}
