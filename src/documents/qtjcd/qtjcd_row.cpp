/*
 * Describes two mirror-image stock documents, goods in and goods out for a stated reason, to the
 * document engine. A table holds what differs between them: texts, a sort flag and the list
 * columns. The builder picks an entry by code, takes the common fields, columns and criteria from
 * the engine's helpers, adjusts them and joins all into one row. The stock-in row is built once on
 * first use, and its registration and its forms share that object. Names put together from parts
 * are kept for the program's life, because the rows point at them.
 */
#include "qtjcd_row.h"
#include "qtjcd_forms.h"
#include "documents/engine/docblocks.h"
#include "grids/newrow.h"
#include <QByteArray>
#include <deque>

namespace {
using DocHK = DocHeaderKind;

// What the stock-in and the stock-out say otherwise.
struct OtherStockTexts {
    // Matched against the builder's argument, then used as the prefix of the document's table and
    // column names.
    const char* code;
    const char* reasonStem;      // "Qtjcyy": cbo<stem>, T<stem>, <stem>Id, <stem>Name
    // This label and the list's differ in the access key: the remark takes &1 in the header and &2
    // in the list, so the reason gets the other one in each place.
    const char* reasonLabel;     // the header's label
    const char* reasonListLabel; // the list's label
    const char* reasonCaption;   // the list column's caption
    const char* reasonFault;
    const char* reasonRemembered;
    // Together with the salesman's text below, replaces the remembered name that MasterCombo put
    // into the field.
    const char* ckRemembered;
    const char* ywyRemembered;
    const char* newCaption;
    const char* editCaption;
    const char* viewCaption;
    const char* readCaption;
    const char* deleteRefusal;
    const char* deleteQuestion;
    // Passed unchanged to the row's lines: false for the stock-in, true for the stock-out.
    bool autoSort;
    // A function pointer instead of a ready vector keeps the table free of run-time construction,
    // so it can be read while other static variables are still being initialized.
    std::vector<DocLineColumn> (*listColumns)();
};

// clang-format off
std::vector<DocLineColumn> qtjcdList()
{
    return {{"Fix", "", 300, 30},               {"QtjcdNum", "单号", 1410, 15},    {"QtjcdDate", "日期", 1890, 15},
            {"QtjcdJeh", "金额和", 960, 15, false, true},                          {"CkName", "仓库", 1020, 15},
            {"YwyName", "业务员", 975, 15},     {"QtjcyyName", "进仓原因", 1065, 15}, {"CzyName", "操作员", 960, 15},
            {"QtjcdBz", "备注", 1935, 15},      {"QtjcdJls", "记录数", 930, 15, false, true},
            {"QtjcdSlh", "数量和", 960, 15, false, true},
            {"QtjcdCkId", "QtjcdCkId", 1170, 30, true}, {"QtjcdId", "QtjcdId", 1035, 30, true}, {"RowState", "RowState", 960, 30, true}};
}
std::vector<DocLineColumn> qtccdList()
{
    return {{"Fix", "", 300, 30},               {"QtccdNum", "单号", 1410, 15},    {"QtccdDate", "日期", 1890, 15},
            {"QtccdJeh", "金额和", 960, 15, false, true},                          {"CkName", "仓库", 1020, 15},
            {"YwyName", "业务员", 975, 15},     {"QtccyyName", "出仓原因", 1065, 15}, {"CzyName", "操作员", 960, 15},
            {"QtccdBz", "备注", 1935, 15},      {"QtccdJls", "记录数", 930, 15, false, true},
            {"QtccdSlh", "数量和", 960, 15, false, true},
            {"QtccdCkId", "QtccdCkId", 1170, 30, true}, {"QtccdId", "QtccdId", 1035, 30, true}, {"RowState", "RowState", 960, 30, true}};
}

// The stock-in stands first because the builder starts from entry 0. Values follow the member
// order of OtherStockTexts, so two swapped texts would still compile.
const OtherStockTexts kOtherStockTexts[] = {
    {"Qtjcd", "Qtjcyy", "进仓原因(&2)", "进仓原因(&1)", "进仓原因", "请选择“进仓原因”；", "cboQtjcdQtjcyy", "cboQtjcdCk", "cboQtjcdYwy",
     "新增《其他进仓单》", "修改《其他进仓单》", "浏览《其他进仓单》", "回顾《其他进仓单》",
     "不能删除该其他进仓单，详细原因如下：", "确认删除其他进仓单“%1”吗？", false, &qtjcdList},
    {"Qtccd", "Qtccyy", "出仓原因(&2)", "出仓原因(&1)", "出仓原因", "请选择“出仓原因”；", "cboQtccdQtccyy", "cboQtccdCk", "cboQtccdYwy",
     "新增《其他出仓单》", "修改《其他出仓单》", "浏览《其他出仓单》", "回顾《其他出仓单》",
     "不能删除该其他出仓单，详细原因如下：", "确认删除其他出仓单“%1”吗？", true, &qtccdList},
};
// clang-format on

// A made text kept for the life of the program: the rows hold plain pointers.
const char* keptOtherStockText(const QByteArray& text)
{
    static std::deque<QByteArray> texts;  // a deque never moves what it holds
    // An equal text is reused, so building a row again adds nothing. One reason combo already asks
    // for "QtjcyyId" twice, as column and as idColumn, and gets the same pointer.
    for (const QByteArray& t : texts)
        if (t == text) return t.constData();
    texts.push_back(text);
    // The pointer must come from the stored copy: the argument is often a temporary that is gone
    // once the caller's statement ends.
    return texts.back().constData();
}

// Derives the combo's database names from one stem. "Qtjcyy" gives control cboQtjcyy, table
// TQtjcyy, columns QtjcyyId and QtjcyyName, and "Order by QtjcyyName". The texts are kept, since
// the temporaries they are joined in end with the return statement.
DocHeaderField otherStockReasonCombo(const OtherStockTexts& t)
{
    const QByteArray stem(t.reasonStem);
    return {.kind = DocHK::Combo, .control = keptOtherStockText("cbo" + stem), .label = t.reasonLabel, .column = keptOtherStockText(stem + "Id"),
            .table = keptOtherStockText("T" + stem), .idColumn = keptOtherStockText(stem + "Id"), .textColumn = keptOtherStockText(stem + "Name"),
            .order = keptOtherStockText("Order by " + stem + "Name"), .remembered = t.reasonRemembered, .fault = t.reasonFault, .faultOrder = 4};
}
} // namespace

DocFormRow OtherStockFormRow(const char* code)
{
    // The search starts from the stock-in entry, so a code that matches neither entry yields the
    // stock-in row.
    const OtherStockTexts* tx = &kOtherStockTexts[0];
    for (const OtherStockTexts& t : kOtherStockTexts)
        if (qstrcmp(t.code, code) == 0) tx = &t;
    const OtherStockTexts& t = *tx;
    // From here on t.code is used instead of the argument, so the kind, fields and texts agree
    // even when the search fell back to the first entry.
    const DocKind& kind = RowDocKind(t.code);
    DocHeaderField ck = MasterCombo(DocMaster::Ck, t.code);
    ck.remembered = t.ckRemembered;
    DocHeaderField ywy = MasterCombo(DocMaster::Ywy, t.code, "业务员(&3)");
    ywy.remembered = t.ywyRemembered;
    // Ranks the salesman's fault after the reason's, which has 4.
    ywy.faultOrder = 5;
    // The cost price comes with the goods and is never typed; the stock beside it is
    // the goods' total over all warehouses.
    std::vector<DocLineColumn> columns =
        GoodsLineColumns(kind, {.stockFigures = true,
                                .widths = {{"SpNum", 1500}, {"Cbj", 960}, {"Kc", 1245}, {"PackageNote", 1635}, {"PackageLeftNote", 2640},
                                           {"PackageRightNote", 2625}, {"Id", 1395}}});
    // The price key carries the kind's line stem while the stock key is the bare "Kc", hence the
    // two different comparisons in the loop.
    const QByteArray priceKey = QByteArray(kind.lineStem) + "Cbj";
    // The loop variable is a reference, so the changes reach the columns that go into the row.
    for (DocLineColumn& c : columns) {
        if (priceKey == c.key) {
            c.header = "成本价";
            c.colClass = 15;
            c.entry = DocCellEntry::None;
        }
        if (qstrcmp(c.key, "Kc") == 0) c.header = "剩余库存";
    }
    // The goods criteria name the line's price its cost price.
    std::vector<DocListCriterion> criteria = DocCriteria(kind, true)
                                                 .Dates("日期(&J)", "Date")
                                                 .Text("单号(&B)", "Num")
                                                 .Master(DocMaster::Ck)
                                                 .Done();
    // One reason field serves both the header and the list criterion, so both use the same
    // control, table and id names.
    DocHeaderField reason = otherStockReasonCombo(t);
    // The criteria are built in two chains so that the reason can stand between the warehouse and
    // the remark. The column is qualified with the document's table: for the stock-in, "T" +
    // "Qtjcd" + "." + "Qtjcd" + "QtjcyyId" gives "TQtjcd.QtjcdQtjcyyId".
    criteria.push_back({.kind = DocCriterionKind::MasterId, .label = t.reasonListLabel, .control = reason.control, .compareCombo = "",
                        .column = keptOtherStockText(QByteArray("T") + t.code + "." + t.code + reason.column), .table = reason.table,
                        .idColumn = reason.idColumn, .textColumn = reason.textColumn, .order = reason.order});
    for (const DocListCriterion& c : DocCriteria(kind, true)
                                         .Text("备注(&2)", "Bz")
                                         .Master(DocMaster::Ywy, "业务员(&3)")
                                         .Figure("记录数(&4)", "Jls", "Jls")
                                         .Figure("数量和(&5)", "Slh", "Slh")
                                         .Figure("金额和(&6)", "Jeh", "Jeh")
                                         .Goods(false)
                                         .Done())
        criteria.push_back(c);
    // Has to run after the second chain is appended, because the goods criteria are added there.
    // Label, control and compare combo change together so that their names keep matching.
    for (DocListCriterion& c : criteria)
        if (qstrcmp(c.control, "txtDj") == 0) {
            c.label = "成本价(&Y)";
            c.control = "txtCbj";
            c.compareCombo = "cboCbj";
        }
    // Designated initializers must follow the declaration order of the engine's structs, so a new
    // member goes in its declared place. The totals are the engine's two count totals, then the
    // amount, which ties line key "Je" to header column "Jeh".
    return {
        .code = t.code,
        .header = {.fields = {BillNumberField(),
                              {.kind = DocHK::Date, .control = "dtpDate", .label = "日期(&R)", .column = "Date"},
                              ck, reason, ywy,
                              {.kind = DocHK::Remark, .control = "txtBz", .label = "备注(&1)", .column = "Bz"}},
                   .faults = {.deleteRefusal = t.deleteRefusal,
                              .deleteQuestion = t.deleteQuestion,
                              .editLeavesStockQuestion = "本单原来的“日期”晚于期初日期，通过修改后，“日期”早于期初日期，这种情况将不会更新商品的库存，确认要保存吗？"},
                   .captions = {.newForm = t.newCaption, .editForm = t.editCaption, .viewForm = t.viewCaption, .readForm = t.readCaption}},
        .lines = {.columns = columns,
                  .addBlankRow = KindBlankRow(t.code),
                  .otherTools = {{.tool = "tolMxBtnKcShortList", .caption = "库存短缺的商品", .form = "frmpop_KcShortList", .ck = DocToolCk::Doc},
                                 {.tool = "tolMxBtnKcOverList", .caption = "库存积压的商品", .form = "frmpop_KcOverList", .ck = DocToolCk::Doc}},
                  .autoSort = t.autoSort,
                  .costColumn = "",
                  .totals = {DocLineCountTotals()[0], DocLineCountTotals()[1],
                             {.box = "txtJeh", .label = "金额合计", .column = "Jeh", .lineKey = "Je"}}},
        .list = {.criteria = criteria,
                 .columns = t.listColumns(),
                 .totalColumn = "Jeh",
                 .totalBox = "txtResultJehhj",
                 .totalLabel = "金额和合计"},
    };
}

namespace {
// Runs before main and may be the first call that builds the row, so whatever the builder uses
// must work that early. The address stays valid because the row is a function-local static.
[[maybe_unused]] const bool kQtjcdRowRegistered = RegisterDocFormRow(&QtjcdFormRow(), TVRN_HERE);
}

// The first call builds the row and later calls return the same object, so callers may keep
// references to it.
const DocFormRow& QtjcdFormRow()
{
    static const DocFormRow row = OtherStockFormRow("Qtjcd");
    return row;
}

// Defines the stock-in's forms on the shared row; the stock-out's row is built here on request
// only.
TVRN_DOC_KIND_FORMS_DEFINE(Qtjcd, DocEditForm, QtjcdFormRow())
