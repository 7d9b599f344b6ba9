/*
 * Describes the sales quotation to the document engine as data: header fields, goods lines, list,
 * save rule and one extra command. The row is built once, on the first call of XsbjdFormRow, and
 * that same object goes to the engine's registration and to the forms. The one procedure here is
 * the command's handler, which hands a saved quotation's id to the price push and turns the
 * outcome into a message.
 */
#include "xsbjd_row.h"
#include "xsbjd_forms.h"
#include "documents/engine/docblocks.h"
#include "documents/engine/docsave.h"
#include "grids/newrow.h"
#include "platform/msgbox.h"
#include "rules/agreedprices.h"
#include "rules/permissions.h"
#include "data/errlog.h"
#include "platform/err.h"

namespace {
using DocHK = DocHeaderKind;

// Looked up by code, so the line columns and the list criteria are built from one kind.
const DocKind& kind() { return RowDocKind("Xsbjd"); }

// clang-format off
const DocLineColumn kListColumns[] = {
    {"Fix", "", 300, 30},               {"XsbjdNum", "单号", 1410, 15},       {"KhName", "客户", 1440, 15},
    {.key = "XsbjdDate", .header = "日期", .width = 1890, .colClass = 15, .format = "yyyy-MM-dd HH:mm:ss"},
    {"YwyName", "业务员", 975, 15},     {"CzyName", "操作员", 960, 15},       {"XsbjdBz", "备注", 1935, 15},
    {"XsbjdJls", "记录数", 930, 15, false, true},
    {"XsbjdId", "XsbjdId", 1110, 30, true}, {"RowState", "RowState", 960, 30, true},
};
// clang-format on

DocFormRow makeRow()
{
    // Quantity is switched off twice, in the options of GoodsLineColumns and in the lines' own
    // flag; change the two together. The only total is therefore a count of lines in txtJls, not a
    // sum.
    return {
        .code = "Xsbjd",
        // The faults in the order the save reports them: number, customer, salesman, no lines.
        .header = {.fields = {BillNumberField(),
                              MasterCombo(DocMaster::Kh, "Xsbjd"),
                              MasterCombo(DocMaster::Ywy, "Xsbjd", "业务员(&2)"),
                              {.kind = DocHK::Date, .control = "dtpDate", .label = "日期(&R)", .column = "Date"},
                              {.kind = DocHK::Remark, .control = "txtBz", .label = "备注(&1)", .column = "Bz"}},
                   .faults = {.deleteRefusal = "不能删除该销售报价单，详细原因如下：",
                              .deleteQuestion = "确认删除销售报价单“%1”吗？"},
                   .captions = {.newForm = "新增《销售报价单》", .editForm = "修改《销售报价单》",
                                .viewForm = "浏览《销售报价单》", .readForm = "回顾《销售报价单》",
                                .opAutoTool = "操作自动化"}},
        .lines = {.columns = GoodsLineColumns(kind(), {.quantity = false, .widths = {{"SpName", 4155}}}),
                  .addBlankRow = &AddNewRow4Xsbjd,
                  .autoSort = true,
                  .quantity = false,
                  .uniqueGoods = {.newForm = "商品“%1”已经存在于商品明细列表中,不允许重复输入,请检查!",
                                  .editForm = "该商品已经存在于商品明细列表中,不允许重复输入,请检查,重新输入!"},
                  .totals = {{.box = "txtJls", .label = "记录数", .column = "Jls", .count = true}}},
        // The header's criteria in statement order, then the line's (one line meets them all).
        .list = {.criteria = DocCriteria(kind(), true)
                                 .Dates("日期(&J)", "Date")
                                 .Text("单号(&B)", "Num")
                                 .Master(DocMaster::Kh).Master(DocMaster::Ywy, "业务员(&2)")
                                 .Text("备注(&1)", "Bz")
                                 .Figure("记录数(&3)", "Jls", "Jls")
                                 .Goods(false, false)
                                 .Done(),
                 .columns = {std::begin(kListColumns), std::end(kListColumns)},
                 .totalColumn = ""},
        .quirks = {.opAutoOnEditOnly = true},
        // A quotation has no opening-date fault: it moves nothing.
        .save = {.openingDateRule = false},
        .savedCommands = {{"btnUpdateKhSpPrice", "更新客户价目(&N)", &UpdateKhSpPriceOfXsbjd}},
    };
}

// The initializer runs for its side effect: calling XsbjdFormRow here builds the row if nothing
// has asked for it yet, then registers it.
[[maybe_unused]] const bool kRegistered = RegisterDocFormRow(&XsbjdFormRow(), TVRN_HERE);
} // namespace

const DocFormRow& XsbjdFormRow()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference;
    // a call during static initialization still gets a finished row.
    static const DocFormRow row = makeRow();
    return row;
}

// Each outcome of the push gets its own message, and no exception leaves this function for the
// caller that ran the command. An error already reported to the operator ends silently, before
// anything is captured.
void UpdateKhSpPriceOfXsbjd(double dblXsbjdId)
{
    const QString title = QStringLiteral("提示信息");
    try {
        switch (agreedprices::PushXsbjdPrices(dblXsbjdId)) {
        case agreedprices::XsbjdPush::Pushed:
            MsgBox(QStringLiteral("成功更新客户价目！"), vb::vbOKOnly | vb::vbInformation, title);
            break;
        case agreedprices::XsbjdPush::NoRight: MsgBox(kNoRightMessage, vb::vbOKOnly, title); break;
        case agreedprices::XsbjdPush::Gone: MsgBox(kDocGone, vb::vbOKOnly | vb::vbInformation, title); break;
        }
    } catch (const VbError& e) {
        // Rolled back whole; told once.
        if (e.Number() == errnum::kAlreadyReported) return;
        // Captured first, while the exception is still being handled, because ErrHandle is given
        // only the form and procedure names, not the error itself.
        CaptureCurrentError();
        ErrHandle(QStringLiteral("frmyw_Xsbjd"), QStringLiteral("btnUpdateKhSpPrice_Click"), QString(), QString());
    } catch (...) {
        // Whatever is not a VbError, a standard exception for instance, takes the same path,
        // without the already-reported test.
        CaptureCurrentError();
        ErrHandle(QStringLiteral("frmyw_Xsbjd"), QStringLiteral("btnUpdateKhSpPrice_Click"), QString(), QString());
    }
}

// Counterpart of TVRN_DOC_KIND_FORMS in xsbjd_forms.h: the kind and the Edit base must match
// there.
TVRN_DOC_KIND_FORMS_DEFINE(Xsbjd, DocEditForm, XsbjdFormRow())
