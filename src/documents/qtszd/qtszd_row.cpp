/*
 * Describes other income and expense to the document engine as a document made of a header alone:
 * an amount against an item, with date, salesman and remark. makeRow puts together the fields,
 * texts, list columns and criteria, and QtszdFormRow keeps the result for the registration and the
 * forms. The item box in the header and the item criterion in the list open the same picker.
 */
#include "qtszd_row.h"
#include "qtszd_forms.h"
#include "documents/engine/docblocks.h"
#include "popups/masterpickers.h"
#include "popups/popupprotocol.h"

namespace {
using DocHK = DocHeaderKind;

const DocKind& kind() { return RowDocKind("Qtszd"); }

// The item picker beside the item box: the current item and the typed text go in.
bool pickSzxm(long current, const QString& typed, long& chosen)
{
    // The callbacks capture this call's arguments by reference, so they must not be kept after it
    // returns.
    return RunModalPopup<frmpop_SzxmViewer>(
        QStringLiteral("frmpop_SzxmViewer"),
        [&](frmpop_SzxmViewer& p) {
            // The same popup member carries the current item in and the chosen one out.
            p.mlngSzxmId = current;
            p.mstrSzxmName = typed;
        },
        [&](frmpop_SzxmViewer& p) { chosen = p.mlngSzxmId; });
}

// clang-format off
const DocLineColumn kListColumns[] = {
    {"Fix", "", 300, 30},                  {"QtszdNum", "单号", 1410, 15},  {"QtszdDate", "日期", 1890, 15},
    {"SzxmName", "收支项目", 1020, 15},    {"QtszdJe", "金额", 960, 15, false, true},
    {"YwyName", "业务员", 975, 15},        {"CzyName", "操作员", 960, 15},  {"QtszdBz", "备注", 1935, 15},
    {"QtszdSzxmId", "QtszdSzxmId", 1410, 30, true}, {"QtszdId", "QtszdId", 930, 30, true}, {"RowState", "RowState", 960, 30, true},
};
// clang-format on

DocFormRow makeRow()
{
    DocHeaderField num = BillNumberField();
    num.label = "单号(&1)";
    DocHeaderField szxm = MasterCombo(DocMaster::Szxm, "Qtszd");
    // Picker and button name are set as a pair, the same pair the list's item criterion passes to
    // Picker.
    szxm.picker = &pickSzxm;
    szxm.pickerButton = "btnFindSzxm";
    DocFormRow r{
        .code = "Qtszd",
        // The faults in the order the save reports them: number, item, salesman.
        .header = {.fields = {num,
                              szxm,
                              {.kind = DocHK::Amount, .control = "txtJe", .label = "金额(&3)", .column = "Je"},
                              {.kind = DocHK::Date, .control = "dtpDate", .label = "日期(&R)", .column = "Date"},
                              MasterCombo(DocMaster::Ywy, "Qtszd", "业务员(&4)"),
                              {.kind = DocHK::Remark, .control = "txtBz", .label = "备注(&F)", .column = "Bz"}},
                   .faults = {.deleteRefusal = "不能删除该其他收支单，详细原因如下：",
                              .deleteQuestion = "确认删除其他收支单“%1”吗？"},
                   .captions = {.newForm = "新增《其他收支》", .editForm = "修改《其他收支》",
                                .viewForm = "浏览《其他收支单》", .readForm = "回顾《其他收支》"}},
        .list = {.criteria = DocCriteria(kind(), true)
                                 .Dates("日期(&J)", "Date")
                                 .Text("单号(&B)", "Num")
                                 .Master(DocMaster::Szxm, "收支项目(&G)").Picker(&pickSzxm, "btnFindSzxm")
                                 .Master(DocMaster::Ywy, "业务员(&3)")
                                 .Text("备注(&2)", "Bz")
                                 .Figure("金额(&6)", "Je", "Je")
                                 .Done(),
                 .columns = {std::begin(kListColumns), std::end(kListColumns)},
                 .totalColumn = "Je",
                 .totalBox = "txtResultJehj",
                 .totalLabel = "金额和"},
    };
    // One signed sum, no lines, no stock; its cash (DocKind::cash) is the opening's when
    // dated at or before it, which the opening rule follows.
    r.save.hasLines = false;
    return r;
}

// Must stay below kListColumns: variables at namespace scope in one file are initialized from top
// to bottom, and this call can build the row, which copies that array.
[[maybe_unused]] const bool kRegistered = RegisterDocFormRow(&QtszdFormRow(), TVRN_HERE);
} // namespace

const DocFormRow& QtszdFormRow()
{
    // Built on the first call and shared afterwards, so the registered address and the forms'
    // references mean one object.
    static const DocFormRow row = makeRow();
    return row;
}

TVRN_DOC_KIND_FORMS_DEFINE(Qtszd, DocEditForm, QtszdFormRow())
