/*
 * Describes the stock-take summary to the document engine as data: header fields, result columns,
 * totals, list and save rules. makePdhzdRow puts the pieces together, PdhzdFormRow keeps the one
 * finished row, and the registration at load hands that row over. At save time it leads into
 * pdhzdcalc: PdhzdBeforeWrite gets the draft first, then PdhzdInTransaction gets it with the
 * document's id.
 */
#include "pdhzd_row.h"
#include "pdhzd_forms.h"
#include "pdhzdcalc.h"
#include "documents/engine/docblocks.h"

namespace {
using DocHK = DocHeaderKind;

const DocKind& pdhzdKind() { return RowDocKind("Pdhzd"); }

DocHeaderField pdhzdMaster(DocMaster m, const char* label, int order)
{
    DocHeaderField f = MasterCombo(m, "Pdhzd", label);
    f.faultOrder = order;
    return f;
}

// clang-format off
const DocLineColumn kPdhzdColumns[] = {
    {"Fix", "", 300, 30},
    {"SpCode", "类别码", 1005, 15},      {"SpPicture", "图片", 960, 15},     {"SpTm", "条形码", 1620, 15},
    {"SpNum", "自编号", 1320, 15},       {"SpName", "名称", 2535, 15},       {"SpGgxh", "规格型号", 960, 15},
    {"SpJldw", "单位", 780, 15},
    {"PdhzdMxZmsl", "账面数量", 960, 15, false, true}, {"PdhzdMxPdsl", "盘点数量", 960, 15, false, true},
    {"PdhzdMxYksl", "盈亏数量", 960, 15, false, true}, {"PdhzdMxCbj", "成本价", 960, 0, false, true, DocCellEntry::Typed},
    {"PdhzdMxZmje", "账面金额", 1110, 15, false, true}, {"PdhzdMxPdje", "盘点金额", 1110, 15, false, true},
    {"PdhzdMxYkje", "盈亏金额", 1110, 15, false, true},
    {"SpId", "SpId", 555, 30, true},     {"PdhzdMxId", "PdhzdMxId", 1140, 30, true}, {"RowState", "RowState", 960, 30, true},
};
// The keys are the header names with Pdhzd in front: the total PdhzdDraft stores as FqpddMxSumSlh
// is listed as PdhzdFqpddMxSumSlh.
const DocLineColumn kPdhzdListColumns[] = {
    {"Fix", "", 300, 30},                {"PdhzdNum", "单号", 1410, 15},     {"CkName", "仓库", 1020, 15},
    {"PdhzdDate", "日期", 1890, 15, false, false, DocCellEntry::None, DocColumnUse::All, "yyyy-MM-dd HH:mm:ss"},
    {"YwyName", "业务员", 975, 15},      {"CzyName", "操作员", 960, 15},     {"PdhzdBz", "备注", 1935, 15},
    {"PdhzdJls", "记录数", 930, 15, false, true},
    {"PdhzdZmslh", "账面数量和", 1200, 15, false, true},  {"PdhzdPdslh", "盘点数量和", 1200, 15, false, true},
    {"PdhzdYkslh", "盈亏数量和", 1200, 15, false, true},  {"PdhzdZmjeh", "账面金额和", 1200, 15, false, true},
    {"PdhzdPdjeh", "盘点金额和", 1200, 15, false, true},  {"PdhzdYkjeh", "盈亏金额和", 1200, 15, false, true},
    {"PdhzdFqpddJls", "分区盘点单单据数", 1600, 15, false, true},
    {"PdhzdFqpddMxSumJls", "由分区盘点单汇总的品种数", 2200, 15, false, true},
    {"PdhzdFqpddMxSumSlh", "由分区盘点单汇总的商品数量和", 2500, 15, false, true},
    {"PdhzdMissJls", "漏盘商品的记录数", 1600, 15, false, true},
    {"PdhzdMissSlh", "漏盘商品的数量和", 1600, 15, false, true},
    {"PdhzdId", "PdhzdId", 780, 30, true}, {"RowState", "RowState", 960, 30, true},
};
// clang-format on

// The twelve totals as stored: the zone list's count, the sums', the missed goods' and the result's.
std::vector<DocTotal> pdhzdTotals()
{
    // The zone and missed figures stand on a line of their own above the result's (no
    // cost right hides that line for this kind).
    auto typed = [](const char* box, const char* label, const char* column) {
        // These totals have no lineKey because no column of the result adds up to them; PdhzdDraft
        // puts their values in the header under the same column names.
        return DocTotal{.box = box, .label = label, .column = column, .typed = true, .place = DocTotalPlace::Cost};
    };
    // For the summed totals, column is the header key that putResultTotals fills and lineKey is
    // the line column without its PdhzdMx prefix: Zmslh adds up PdhzdMxZmsl.
    return {typed("txtFqpddJls", "分区盘点单记录数", "FqpddJls"),
            typed("txtFqpddMxSumJls", "汇总记录数", "FqpddMxSumJls"),
            typed("txtFqpddMxSumSlh", "汇总数量和", "FqpddMxSumSlh"),
            typed("txtMissJls", "漏盘记录数", "MissJls"),
            typed("txtMissSlh", "漏盘数量和", "MissSlh"),
            {.box = "txtFinalJls", .label = "记录数", .column = "Jls", .count = true},
            {.box = "txtFinalZmslh", .label = "账面数量和", .column = "Zmslh", .lineKey = "Zmsl"},
            {.box = "txtFinalPdslh", .label = "盘点数量和", .column = "Pdslh", .lineKey = "Pdsl"},
            {.box = "txtFinalYkslh", .label = "盈亏数量和", .column = "Ykslh", .lineKey = "Yksl"},
            {.box = "txtFinalZmjeh", .label = "账面金额和", .column = "Zmjeh", .lineKey = "Zmje"},
            {.box = "txtFinalPdjeh", .label = "盘点金额和", .column = "Pdjeh", .lineKey = "Pdje"},
            {.box = "txtFinalYkjeh", .label = "盈亏金额和", .column = "Ykjeh", .lineKey = "Ykje"}};
}

DocFormRow makePdhzdRow()
{
    // Designated initialisers must follow the order in which the struct declares its members, so a
    // new entry has to go in at its declared place.
    DocFormRow r{
        .code = "Pdhzd",
        .header = {.fields = {BillNumberField(),
                              {.kind = DocHK::Date, .control = "dtpDate", .label = "盘点日期", .column = "Date"},
                              pdhzdMaster(DocMaster::Ck, "仓库(&G)", 2),
                              pdhzdMaster(DocMaster::Ywy, "业务员(&2)", 3),
                              {.kind = DocHK::Remark, .control = "txtBz", .label = "备注(&1)", .column = "Bz"}},
                   .faults = {.noLines = "汇总盘点结果的“货物明细列表”中至少要包含一种商品；"},
                   .captions = {.newForm = "新增《盘点汇总单》", .editForm = "修改《盘点汇总单》",
                                .viewForm = "浏览《盘点汇总单》", .readForm = "回顾《盘点汇总单》"}},
        .lines = {.columns = PdhzdResultColumns(), .priceField = "", .costColumn = "", .packages = false, .stockFigures = false,
                  .totals = pdhzdTotals()},
        .list = {.criteria = DocCriteria(pdhzdKind(), true)
                                 .Dates("日期(&J)", "Date")
                                 .Text("单号(&B)", "Num")
                                 .Master(DocMaster::Ck, "仓库(&G)")
                                 .Master(DocMaster::Ywy, "业务员(&1)")
                                 .Text("备注(&2)", "Bz")
                                 .Done(),
                 .columns = {std::begin(kPdhzdListColumns), std::end(kPdhzdListColumns)},
                 .pages = {"单据主要信息(&W)"},
                 .totalColumn = "Ykjeh",
                 .totalBox = "txtYkjeh",
                 .totalLabel = "盈亏金额和",
                 .noDelete = true},
    };
    // Only after the opening date; the lines post a signed difference, and the count
    // itself (0 a count) must not be below 0.
    r.save.openingDateRule = DocOpeningRule::AfterOnly;
    // Book 5 and count 3 give -2, and an equal count gives 0, so a rule asking for quantities
    // above zero would refuse ordinary lines.
    r.save.positiveLineQty = false;
    r.save.lineQtyAtLeastZero = "Pdsl";
    // May refuse with a text, and also rewrites the draft's book figures and totals, so what is
    // stored can differ from what the wizard last showed.
    r.save.beforeWrite = &PdhzdBeforeWrite;
    // Needs the document's id, under which it stores the zone list and the missed goods.
    r.save.inTransaction = &PdhzdInTransaction;
    r.save.inTransactionTables = {"TPdhzdFqpddList"};
    // Warehouse and date stay out of the edit: the book stock was read and the zones were closed
    // for that one CkId.
    r.headerEdit = {.form = "frmyw_Pdhzd_Edit", .caption = "修改《盘点汇总单》", .columns = {"Num", "Ywyid", "Bz"}, .lineIndex = true};
    return r;
}

// Has to stay below the column tables: objects of one file are initialised from top to bottom, and
// this call already builds the row from them.
[[maybe_unused]] const bool kPdhzdRowRegistered = RegisterDocFormRow(&PdhzdFormRow(), TVRN_HERE);
} // namespace

std::vector<DocLineColumn> PdhzdResultColumns() { return {std::begin(kPdhzdColumns), std::end(kPdhzdColumns)}; }

const DocFormRow& PdhzdFormRow()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const DocFormRow row = makePdhzdRow();
    return row;
}

TVRN_DOC_FORM_DEFINE(DocListForm, frmyw_Pdhzd_View, PdhzdFormRow())
