#include "lsxsd_row.h"
#include "lsxsd_forms.h"
#include "documents/engine/docblocks.h"
#include "grids/newrow.h"

namespace {
using DocHK = DocHeaderKind;

const DocKind& kind() { return RowDocKind("Lsxsd"); }

// clang-format off
const DocLineColumn kListColumns[] = {
    {"Fix", "", 300, 30},                {"LsxsdNum", "单号", 1410, 15},       {"KhName", "客户", 1440, 15},
    {"LsxsdDate", "日期", 1890, 15},     {"LsxsdJeh", "金额和", 960, 15, false, true},
    {"LsxsdQtfy", "其他费用", 960, 15, false, true},                           {"LsxsdYs", "应收", 960, 15, false, true},
    {"LsxsdSd", "收到", 960, 15, false, true},                                 {"LsxsdZl", "找零", 960, 15, false, true},
    {"ZffsName", "支付方式", 1035, 15},  {"LsxsdZfrq", "支付日期", 2205, 15},  {"CkName", "仓库", 1020, 15},
    {"YwyName", "业务员", 975, 15},      {"YhfsName", "运货方式", 1065, 15},   {"LsxsdShdz", "送货地址", 2655, 15},
    {"CzyName", "操作员", 960, 15},      {"LsxsdBz", "备注", 1935, 15},
    {"LsxsdJls", "记录数", 930, 15, false, true},                              {"LsxsdSlh", "数量和", 960, 15, false, true},
    {.key = "LsxsdCbhj", .header = "成本合计", .width = 960, .colClass = 15, .numeric = true, .cost = true},
    {.key = "LsxsdLrhj", .header = "利润合计", .width = 960, .colClass = 15, .numeric = true, .cost = true},
    {.key = "LsxsdZlr", .header = "总利润", .width = 960, .colClass = 15, .numeric = true, .cost = true},
    {"LsxsdCkId", "LsxsdCkId", 1170, 30, true}, {"LsxsdId", "LsxsdId", 1110, 30, true}, {"RowState", "RowState", 960, 30, true},
};
// clang-format on

DocFormRow makeRow()
{
    return {
        .code = "Lsxsd",
        // The faults in the order the save reports them (MasterCombo's order).
        .header = {.fields = {BillNumberField(),
                              MasterCombo(DocMaster::Kh, "Lsxsd"),
                              MasterCombo(DocMaster::Ck, "Lsxsd"),
                              {.kind = DocHK::Date, .control = "dtpDate", .label = "日期(&R)", .column = "Date"},
                              MasterCombo(DocMaster::Zffs, "Lsxsd"),
                              // The payment date starts on the sale's own moment.
                              {.kind = DocHK::Date, .control = "dtpZfrq", .label = "支付日期(&2)", .column = "Zfrq"},
                              MasterCombo(DocMaster::Ywy, "Lsxsd", "业务员(&6)"),
                              MasterCombo(DocMaster::Yhfs, "Lsxsd", "运货方式(&3)"),
                              {.kind = DocHK::Text, .control = "txtShdz", .label = "送货地址(&4)", .column = "Shdz"},
                              {.kind = DocHK::Remark, .control = "txtBz", .label = "备注(&5)", .column = "Bz"}},
                   // Nothing settles a retail sale: it is paid at the counter.
                   .faults = {.deleteRefusal = "不能删除该零售销售单，详细原因如下：",
                              // No question of a date moved before the opening: its cash
                              // (DocKind::cash) takes no date at or before the opening.
                              .deleteQuestion = "确认删除零售销售单“%1”吗？"},
                   .captions = {.newForm = "新增《零售销售单》", .editForm = "修改《零售销售单》",
                                .viewForm = "浏览《零售销售单》", .readForm = "回顾《零售销售单》"}},
        // The Edit form keeps the loaded quantity hidden and the stock without its
        // viewer, no stock note or open orders; the Read form the columns of both.
        .lines = {.columns = GoodsLineColumns(kind(), {.cost = true, .stockFigures = true, .openOrders = true, .stockOnEdit = true,
                                                       .widths = {{"SlOld", 1410}}}),
                  .addBlankRow = &AddNewRow4Lsxsd,
                  .otherTools = SalesOtherTools(),
                  .autoSort = true,
                  .totals = GoodsDocTotals(true, true)},
        // The header's criteria on the first page, the bill's figures on the second, the
        // goods line's on the third (one line meets them all).
        .list = {.criteria = DocCriteria(kind(), true)
                                 .Dates("日期(&J)", "Date").Dates("支付日期(&2)", "Zfrq")
                                 .Text("单号(&B)", "Num").Text("送货地址(&6)", "Shdz")
                                 .Master(DocMaster::Kh).Master(DocMaster::Ck).Master(DocMaster::Yhfs, "运货方式(&5)")
                                 .Master(DocMaster::Zffs).Master(DocMaster::Ywy, "业务员(&4)")
                                 // The operator who saved the sale last; the reset leaves the choice.
                                 .Master(DocMaster::Czy, "操作员(&7)", "ECzyId").KeptOnReset()
                                 .Text("备注(&3)", "Bz")
                                 .Page(1)
                                 .Figure("记录数", "Jls", "Jls").Figure("数量合计", "Slhj", "Slh").Figure("金额和", "Jehj", "Jeh")
                                 .Figure("其他费用", "Qtfy", "Qtfy").Figure("应收", "Ys", "Ys").Figure("收到", "Sd", "Sd")
                                 .Figure("找零", "Zl", "Zl").Figure("成本合计", "Cbhj", "Cbhj", true)
                                 .Figure("利润合计", "Lrhj", "Lrhj", true).Figure("总利润", "Zlr", "Zlr", true)
                                 .Page(2)
                                 .Goods(true)
                                 .Done(),
                 .columns = {std::begin(kListColumns), std::end(kListColumns)},
                 .pages = {"第一页(&1)", "第二页(&2)", "第三页(&3)"}},
        .quirks = {.costToolDisabledOnNew = true,
                   .editRowsUncoloured = true,
                   .editPickersKeepCell = true,
                   .editKcFromOrderOnly = true,
                   .editOrderKeepsBlankSl = true},
        .partnerDebtForm = "frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd",
        // The receivable, the amount received and the change at the counter.
        .counter = true,
    };
}

[[maybe_unused]] const bool kRegistered = RegisterDocFormRow(&LsxsdFormRow(), TVRN_HERE);
} // namespace

const DocFormRow& LsxsdFormRow()
{
    static const DocFormRow row = makeRow();
    return row;
}

TVRN_DOC_LIST_READ_FORMS_DEFINE(Lsxsd, LsxsdFormRow())
