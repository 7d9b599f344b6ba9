#include "fqpdd_row.h"
#include "fqpdd_forms.h"
#include "documents/engine/docblocks.h"
#include "grids/newrow.h"

namespace {
using DocHK = DocHeaderKind;

const DocKind& fqpddKind() { return RowDocKind("Fqpdd"); }

DocHeaderField fqpddMaster(DocMaster m, const char* label, const char* column, int order, int editOrder)
{
    DocHeaderField f = MasterCombo(m, "Fqpdd", label);
    f.column = column;
    f.faultOrder = order;
    f.editFaultOrder = editOrder;
    return f;
}

// The state: open (1) on every new stock-take; only a summary closes it.
DocHeaderField fqpddState()
{
    return {.kind = DocHK::Combo, .control = "cboFqpddzt", .label = "状态", .column = "FqpddztId", .table = "TFqpddzt",
            .idColumn = "FqpddztId", .textColumn = "FqpddztName", .order = "Order by FqpddztNum", .fault = "请选择“状态”；",
            .faultOrder = 4, .editFaultOrder = 3, .fallbackId = 1, .locked = true};
}

// clang-format off
const DocLineColumn kFqpddListColumns[] = {
    {"Fix", "", 300, 30},                {"FqpddNum", "单号", 1410, 15},      {"FqpddDate", "日期", 1890, 15, false, false, DocCellEntry::None, DocColumnUse::All, "yyyy-MM-dd HH:mm:ss"},
    {"FqpddztName", "状态", 1035, 15},   {"CkName", "仓库", 1020, 15},        {"YwyName", "业务员", 975, 15},
    {"CzyName", "操作员", 960, 15},      {"FqpddBz", "备注", 1935, 15},
    {"FqpddJls", "记录数", 930, 15, false, true},                            {"FqpddSlh", "数量和", 960, 15, false, true},
    {"FqpddCkId", "FqpddCkId", 1170, 30, true}, {"FqpddFqpddztId", "FqpddFqpddztId", 1755, 30, true},
    {"FqpddId", "FqpddId", 1110, 30, true}, {"RowState", "RowState", 960, 30, true},
};
// clang-format on

// The list's criteria: the state stands between the warehouse and the salesman.
std::vector<DocListCriterion> fqpddCriteria()
{
    std::vector<DocListCriterion> c = DocCriteria(fqpddKind(), true)
                                          .Dates("日期(&J)", "Date")
                                          .Text("单号(&B)", "Num")
                                          .Master(DocMaster::Ck, "仓库(&G)")
                                          .Master(DocMaster::Ywy, "业务员(&2)", "YwyId")
                                          .Text("备注(&3)", "Bz")
                                          .Figure("记录数(&4)", "Jls", "Jls")
                                          .Figure("数量和(&5)", "Slh", "Slh")
                                          .Goods(false)
                                          .Done();
    const DocListCriterion state{.kind = DocCriterionKind::MasterId, .label = "状态(&1)", .control = "cboFqpddzt", .compareCombo = "",
                                 .column = "TFqpdd.FqpddFqpddztId", .table = "TFqpddzt", .idColumn = "FqpddztId",
                                 .textColumn = "FqpddztName", .order = "Order by FqpddztNum"};
    c.insert(c.begin() + 4, state);
    return c;
}

DocFormRow makeFqpddRow()
{
    DocFormRow r{
        .code = "Fqpdd",
        .header = {.fields = {BillNumberField(),
                              fqpddMaster(DocMaster::Ck, "仓库(&G)", "CkId", 2, 2),
                              fqpddMaster(DocMaster::Ywy, "业务员(&1)", "YwyId", 3, 4),
                              {.kind = DocHK::Date, .control = "dtpDate", .label = "日期(&R)", .column = "Date"},
                              fqpddState(),
                              {.kind = DocHK::Remark, .control = "txtBz", .label = "备注(&2)", .column = "Bz"}},
                   .faults = {.deleteRefusal = "不能删除该分区盘点单，详细原因如下：",
                              .deleteQuestion = "确认删除分区盘点单“%1”吗？"},
                   .captions = {.newForm = "新增《分区盘点单》", .editForm = "修改《分区盘点单》",
                                .viewForm = "浏览《分区盘点单》", .readForm = "回顾《分区盘点单》"}},
        // No price, amount or cost; a new line starts at the book stock of the warehouse.
        .lines = {.columns = GoodsLineColumns(fqpddKind(), {.widths = {{"SpName", 2535}, {"SpTm", 1620}}}),
                  .addBlankRow = &AddNewRow4Fqpdd,
                  .otherTools = {{.tool = "tolMxBtnSpMiss", .caption = "罗列漏盘的商品", .form = "frmpop_SpListMiss", .ck = DocToolCk::Doc}},
                  .priceField = "",
                  .costColumn = "",
                  .mergeCaption = "合并同一商品的数量",
                  .stockFigures = false,
                  .bookStockStart = "CkId",
                  .blankQtyZero = true,
                  .typedQtyAnySign = true,
                  .totals = {{.box = "txtJls", .label = "记录数", .column = "Jls", .count = true},
                             {.box = "txtSlh", .label = "数量和", .column = "Slh", .lineKey = "Sl"}}},
        .list = {.criteria = fqpddCriteria(),
                 .columns = {std::begin(kFqpddListColumns), std::end(kFqpddListColumns)},
                 .totalColumn = ""},
    };
    // Counts take effect only through a summary: no stock moves, and only a date after
    // the opening date is taken, on the Edit form as well.
    r.save.openingDateRule = DocOpeningRule::AfterOnly;
    r.save.lineQtyAtLeastZero = "Sl";
    r.save.state = {.column = "FqpddztId",
                    .openValue = 1,
                    .editRefusal = "该分区盘点单已经汇总生效，不能修改。",
                    .deleteRefusal = "该分区盘点单已经汇总生效，不能删除。"};
    r.headerEdit = {.form = "frmyw_Fqpdd_Show", .caption = "修改《分区盘点单》", .columns = {"Num", "YwyId", "Bz"}, .lineIndex = true,
                    .fixedColumns = {"CkId", "Date", "FqpddztId"}};
    return r;
}

[[maybe_unused]] const bool kFqpddRowRegistered = RegisterDocFormRow(&FqpddFormRow(), TVRN_HERE);
} // namespace

const DocFormRow& FqpddFormRow()
{
    static const DocFormRow row = makeFqpddRow();
    return row;
}

TVRN_DOC_LIST_READ_FORMS_DEFINE(Fqpdd, FqpddFormRow())
