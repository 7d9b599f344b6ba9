#include "lsthd_row.h"
#include "lsthd_forms.h"
#include "documents/engine/docblocks.h"
#include "grids/newrow.h"

namespace {
using DocHK = DocHeaderKind;

const DocKind& lsthdKind() { return RowDocKind("Lsthd"); }

// clang-format off
const DocLineColumn kLsthdListColumns[] = {
    {"Fix", "", 300, 30},                {"LsthdNum", "单号", 1410, 15},       {"KhName", "客户", 1440, 15},
    {"LsthdDate", "日期", 1890, 15},     {"LsthdJeh", "金额和", 960, 15, false, true},
    {"LsthdQtfy", "其他费用", 960, 15, false, true},                           {"LsthdZje", "总金额", 960, 15, false, true},
    {"ZffsName", "支付方式", 1035, 15},  {"LsthdZfrq", "支付日期", 2205, 15},
    {"CkName", "仓库", 1020, 15},        {"YwyName", "业务员", 975, 15},       {"YhfsName", "运货方式", 1065, 15},
    {"CzyName", "操作员", 960, 15},      {"LsthdBz", "备注", 1935, 15},
    {"LsthdJls", "记录数", 930, 15, false, true},                              {"LsthdSlh", "数量和", 960, 15, false, true},
    {"LsthdCkId", "LsthdCkId", 1125, 30, true}, {"LsthdId", "LsthdId", 1005, 30, true}, {"RowState", "RowState", 960, 30, true},
};
// clang-format on

DocFormRow makeLsthdRow()
{
    return {
        .code = "Lsthd",
        .header = {.fields = {BillNumberField(),
                              MasterCombo(DocMaster::Kh, "Lsthd"),
                              MasterCombo(DocMaster::Ck, "Lsthd"),
                              {.kind = DocHK::Date, .control = "dtpDate", .label = "日期(&R)", .column = "Date"},
                              MasterCombo(DocMaster::Zffs, "Lsthd"),
                              {.kind = DocHK::Date, .control = "dtpZfrq", .label = "支付日期(&2)", .column = "Zfrq"},
                              {.kind = DocHK::Remark, .control = "txtBz", .label = "备注(&4)", .column = "Bz"},
                              MasterCombo(DocMaster::Ywy, "Lsthd"),
                              MasterCombo(DocMaster::Yhfs, "Lsthd")},
                   .faults = {.deleteRefusal = "不能删除该零售退货单，详细原因如下：",
                              .deleteQuestion = "确认删除零售退货单“%1”吗？",
                              .editLeavesStock = "本单原来的“日期”晚于期初日期，通过修改后，“日期”早于期初日期，这是不允许的。",
                              .editSaved = "成功保存！"},
                   .captions = {.newForm = "新增《零售退货单》", .editForm = "修改《零售退货单》",
                                .viewForm = "浏览《零售退货单》", .readForm = "回顾《零售退货单》"}},
        .lines = {.columns = GoodsLineColumns(lsthdKind(), CustomerReturnLineOpts()),
                  .addBlankRow = &AddNewRow4Lsthd,
                  .stockFigures = false,
                  .totals = GoodsDocTotals(false)},
        .list = {.criteria = DocCriteria(lsthdKind())
                                 .Dates("日期(&J)", "Date").Dates("支付日期(&2)", "Zfrq")
                                 .Text("单号(&B)", "Num")
                                 .Master(DocMaster::Kh).Master(DocMaster::Ck).Master(DocMaster::Yhfs, "运货方式(&5)")
                                 .Master(DocMaster::Zffs).Master(DocMaster::Ywy, "业务员(&4)")
                                 .Text("备注(&3)", "Bz")
                                 .Figure("记录数(&6)", "Jls", "Jls").Figure("数量合计(&7)", "Slhj", "Slh")
                                 .Figure("金额合计(&8)", "Jehj", "Jeh").Figure("其他费用(&9)", "Qtfy", "Qtfy").Figure("总金额", "Zje", "Zje")
                                 .Goods(false)
                                 .Done(),
                 .columns = {std::begin(kLsthdListColumns), std::end(kLsthdListColumns)}},
        .quirks = {.editPriceTypedOnly = true},
        .partnerDebtForm = "frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd",
    };
}

[[maybe_unused]] const bool kLsthdRowRegistered = RegisterDocFormRow(&LsthdFormRow(), TVRN_HERE);
} // namespace

const DocFormRow& LsthdFormRow()
{
    static const DocFormRow row = makeLsthdRow();
    return row;
}

TVRN_DOC_KIND_FORMS_DEFINE(Lsthd, DocEditForm, LsthdFormRow())
