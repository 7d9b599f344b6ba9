#include "cgdd_row.h"
#include "documents/engine/docblocks.h"
#include "grids/newrow.h"

namespace {
using DocHK = DocHeaderKind;

const DocKind& kind() { return *FindDocKind(QStringLiteral("Cgdd")); }

// clang-format off
const DocLineColumn kListColumns[] = {
    {"Fix", "", 300, 30},               {"CgddNum", "单号", 1410, 15},        {"GysName", "供应商", 1440, 15},
    {.key = "CgddDate", .header = "日期", .width = 1890, .colClass = 15, .format = "yyyy-MM-dd HH:mm:ss"},
    {"CgddJeh", "金额和", 960, 15, false, true},                               {"CgddQtfy", "其他费用", 960, 15, false, true},
    {"CgddZje", "总金额", 960, 15, false, true},                               {"DdztName", "执行状态", 1035, 15},
    {"YhfsName", "运货方式", 1065, 15},
    {.key = "CgddJhrq", .header = "交货日期", .width = 2205, .colClass = 15, .format = "yyyy-MM-dd HH:mm:ss"},
    {"CgddJhdz", "交货地址", 2010, 15}, {"YwyName", "业务员", 975, 15},       {"CzyName", "操作员", 960, 15},
    {"CgddBz", "备注", 1935, 15},       {"CgddJls", "记录数", 930, 15, false, true},
    {"CgddSlh", "数量和", 960, 15, false, true},
    {"CgddId", "CgddId", 1110, 30, true}, {"RowState", "RowState", 960, 30, true},
};
// clang-format on

DocFormRow makeRow()
{
    return {
        .code = "Cgdd",
        // The faults in the order the save reports them: number, supplier, shipping way,
        // state, salesman.  Nothing remembers a state, so the reset falls back on
        // state 1, the open one, rather than refusing every new order.
        .header = {.fields = {BillNumberField(),
                              MasterCombo(DocMaster::Gys, "Cgdd"),
                              MasterCombo(DocMaster::Yhfs, "Cgdd", "运货方式(&1)"),
                              [] { DocHeaderField f = MasterCombo(DocMaster::Ddzt, "Cgdd"); f.fallbackId = 1; return f; }(),
                              MasterCombo(DocMaster::Ywy, "Cgdd"),
                              {.kind = DocHK::Date, .control = "dtpDate", .label = "日期(&R)", .column = "Date"},
                              {.kind = DocHK::Date, .control = "dtpJhrq", .label = "交货日期(&2)", .column = "Jhrq"},
                              {.kind = DocHK::Text, .control = "txtJhdz", .label = "交货地址(&7)", .column = "Jhdz", .maxLength = 50},
                              {.kind = DocHK::Remark, .control = "txtBz", .label = "备注(&4)", .column = "Bz"}},
                   .faults = {.deleteRefusal = "不能删除该采购订单，详细原因如下：",
                              .deleteQuestion = "确认删除采购订单“%1”吗？",
                              .editSaved = "成功保存！"},
                   .captions = {.newForm = "新增《采购订单》", .editForm = "修改《采购订单》",
                                .viewForm = "浏览《采购订单》", .readForm = "回顾《采购订单》"}},
        .lines = {.columns = GoodsLineColumns(kind(), {.stockFigures = true, .openOrders = true}),
                  .addBlankRow = &AddNewRow4Cgdd,
                  .otherTools = {{.tool = "tolMxBtnKcShortList", .caption = "库存短缺的商品", .form = "frmpop_KcShortList", .partner = true, .ck = DocToolCk::All}},
                  .totals = GoodsDocTotals(false)},
        // The header's criteria in statement order, then the line's (one line meets them all).
        .list = {.criteria = DocCriteria(kind(), true)
                                 .Dates("日期(&J)", "Date").Dates("交货日期(&2)", "Jhrq")
                                 .Text("单号(&B)", "Num")
                                 .Master(DocMaster::Gys).Master(DocMaster::Ddzt, "执行状态(&G)")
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

[[maybe_unused]] const bool kRegistered = RegisterDocFormRow(&CgddFormRow());
} // namespace

const DocFormRow& CgddFormRow()
{
    static const DocFormRow row = makeRow();
    return row;
}
