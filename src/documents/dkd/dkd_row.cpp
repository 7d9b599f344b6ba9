/*
 * Describes the warehouse transfer to the document engine as one DocFormRow: a header with two
 * warehouses, a line grid without prices, the list's columns and criteria, and a save check that
 * the warehouses differ. makeDkdRow fills the row from the shared builders and its own texts.
 * DkdFormRow builds it once and hands out the same object to the registration and to the forms
 * defined at the end.
 */
#include "dkd_row.h"
#include "dkd_forms.h"
#include "documents/engine/docblocks.h"
#include "grids/newrow.h"
#include "records/docdraft.h"

namespace {
using DocHK = DocHeaderKind;

const DocKind& dkdKind() { return RowDocKind("Dkd"); }

// One of the two warehouse combos: the warehouse master under its own name, column,
// remembered choice and fault.
DocHeaderField dkdWarehouse(const char* control, const char* label, const char* column, const char* remembered, const char* fault, int order)
{
    // MasterCombo alone would name both combos cboCk, both columns CkId and both remembered
    // choices cboDkdCk. The five members set here keep the two apart, while the table, its id and
    // name columns and the sort order stay the warehouse master's.
    DocHeaderField f = MasterCombo(DocMaster::Ck, "Dkd", label);
    f.control = control;
    f.column = column;
    f.remembered = remembered;
    f.fault = fault;
    f.faultOrder = order;
    return f;
}

// clang-format off
const DocLineColumn kDkdListColumns[] = {
    {"Fix", "", 300, 30},                {"DkdNum", "单号", 1410, 15},        {"OutCkName", "调出仓", 1155, 15},
    {"InCkName", "调入仓", 1140, 15},    {"DkdDate", "日期", 1890, 15},       {"YwyName", "业务员", 975, 15},
    {"CzyName", "操作员", 960, 15},      {"DkdBz", "备注", 1935, 15},
    {"DkdJls", "记录数", 930, 15, false, true},                               {"DkdSlh", "数量和", 1230, 15, false, true},
    {"DkdOutCkId", "DkdOutCkId", 1335, 30, true}, {"DkdInCkId", "DkdInCkId", 1110, 30, true},
    {"DkdId", "DkdId", 780, 30, true},   {"RowState", "RowState", 960, 30, true},
};
// clang-format on

DocFormRow makeDkdRow()
{
    // The SpNum width of 1500 replaces the Purchase layout's 1395. In the criteria the two
    // warehouses pass their own control names, or both would become cboCk, and the salesman passes
    // "Ywyid" because the default suffix would be "YwyId". The chain's order is the order of the
    // criteria.
    return {
        .code = "Dkd",
        .header = {.fields = {BillNumberField(),
                              {.kind = DocHK::Date, .control = "dtpDate", .label = "日期(&R)", .column = "Date"},
                              dkdWarehouse("cboCkOut", "调出仓(&2)", "OutCkId", "cboDkdCkOut", "请选择“调出仓”；", 2),
                              dkdWarehouse("cboCkIn", "调入仓(&3)", "InCkId", "cboDkdCkIn", "请选择“调入仓”；", 3),
                              MasterCombo(DocMaster::Ywy, "Dkd", "业务员(&4)"),
                              {.kind = DocHK::Remark, .control = "txtBz", .label = "备注(&1)", .column = "Bz"}},
                   .faults = {.deleteRefusal = "不能删除该调库单，详细原因如下：",
                              .deleteQuestion = "确认删除调库单“%1”吗？",
                              // Moved before the opening date: asked, and Yes gives back what the transfer moved.
                              .editLeavesStockQuestion = "本单原来的“日期”晚于期初日期，通过修改后，“日期”早于期初日期，这种情况将不会更新商品的库存，确认要保存吗？",
                              .editSaved = "成功保存！"},
                   .captions = {.newForm = "新增《调库单》", .editForm = "修改《调库单》",
                                .viewForm = "浏览《调库单》", .readForm = "回顾《调库单》"}},
        // No price and so no amount; the Edit form keeps the loaded quantity hidden.
        .lines = {.columns = GoodsLineColumns(dkdKind(), {.layout = GoodsLineLayout::Purchase, .widths = {{"SpNum", 1500}}}),
                  .addBlankRow = &AddNewRow4Dkd,
                  // The goods short in the to-warehouse, those piling up in the from-warehouse.
                  .otherTools = {{.tool = "tolMxBtnKcShortList", .caption = "库存短缺的商品", .form = "frmpop_KcShortList", .ck = DocToolCk::In},
                                 {.tool = "tolMxBtnKcOverList", .caption = "库存积压的商品", .form = "frmpop_KcOverList", .ck = DocToolCk::Out}},
                  .autoSort = true,
                  .priceField = "",
                  .costColumn = "",
                  .mergeCaption = "合并同一商品的数量",
                  .stockFigures = false,
                  .totals = DocLineCountTotals()},
        .list = {.criteria = DocCriteria(dkdKind(), true)
                                 .Dates("日期(&J)", "Date")
                                 .Text("单号(&B)", "Num")
                                 .Master(DocMaster::Ck, "调出仓(&O)", "OutCkId", "cboCkOut")
                                 .Master(DocMaster::Ck, "调入仓(&I)", "InCkId", "cboCkIn")
                                 .Master(DocMaster::Ywy, "业务员(&1)", "Ywyid")
                                 .Text("备注(&2)", "Bz")
                                 .Figure("记录数(&3)", "Jls", "Jls").Figure("数量和(&4)", "Slh", "Slh")
                                 .Goods(false)
                                 .Done(),
                 .columns = {std::begin(kDkdListColumns), std::end(kDkdListColumns)},
                 .totalColumn = ""},
        .save = {.secondStageFaults = &DkdWarehouseFaults},
    };
}

// Runs during static initialisation. It may name DkdFormRow ahead of its definition because the
// header declares it, and the call builds the row if nothing has asked for it yet.
[[maybe_unused]] const bool kDkdRowRegistered = RegisterDocFormRow(&DkdFormRow(), TVRN_HERE);
} // namespace

QStringList DkdWarehouseFaults(const DocDraft& draft)
{
    // Negative ids are left out, so two warehouses both at -1 are not reported as the same one.
    // With 3 and 3 the fault is returned, with 3 and 5 none. Testing one side is enough, as the
    // ids must also be equal.
    if (draft.Id("OutCkId") >= 0 && draft.Id("OutCkId") == draft.Id("InCkId")) return {QStringLiteral("“调出仓”和“调入仓”不能相同；")};
    return {};
}

const DocFormRow& DkdFormRow()
{
    // The registration keeps a pointer to this object, so it has to be static. makeDkdRow must not
    // call DkdFormRow, since re-entering a static's initialisation is undefined.
    static const DocFormRow row = makeDkdRow();
    return row;
}

TVRN_DOC_LIST_READ_FORMS_DEFINE(Dkd, DkdFormRow())
TVRN_DOC_FORM_DEFINE(DocEditForm, frmyw_Dkd_Edit, DkdFormRow())
