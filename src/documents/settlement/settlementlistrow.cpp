#include "settlementlistrow.h"
#include "settlementsave.h"
#include "documents/engine/docblocks.h"
#include "documents/engine/docsave.h"
#include "platform/err.h"
#include "records/dockinds.h"
#include <QByteArray>

namespace {
const char* settleKey(const char* stem, const char* suffix) { return DocKeptText(QByteArray(stem) + suffix); }

// The list deletes a settlement as its own save does: every line's amount goes back to
// its document, under the documents' locks, with no opening date to ask about.  What
// still refers to the settlement keeps it, as for any document.
DocSaveOutcome deleteSettlementOfRow(const DocFormRow& row, double id, qint64 seenVersion)
{
    QString msg;
    if (!DocMayBeDeleted(row, id, msg)) {
        DocSaveOutcome out;
        out.refusal.kind = DocRefusalKind::Referenced;
        out.refusal.text = msg;
        out.refusal.title.clear();
        return out;
    }
    return DeleteSettlement(row.Kind(), id, seenVersion);
}
} // namespace

DocFormRow SettlementListRow(const SettlementKind& k)
{
    // A kind no row settles is a registration fault the start (and the build) names with
    // the kinds' rows; the list row is still made, of a blank kind, so that nothing stops
    // before the faults are told.
    const DocKind& s = k.Kind();
    const DocKind& d = k.Settled();
    const SettlementListFacts& f = k.list;
    const auto kept = [](const QString& text) { return DocKeptText(text.toUtf8()); };
    const bool customer = s.partner == DocPartner::Customer;
    const DocMaster partner = customer ? DocMaster::Kh : DocMaster::Gys;
    const char* docId = settleKey(d.headStem, "Id");
    const char* docTotal = settleKey(d.headStem, "Zje");
    // The Read grid's whole-amount total is the candidate grid's ("txtYfhj", "应付合计"),
    // its column the word before 合计 after 单据总 unless the row says otherwise.
    const SettlementTotal& whole = k.totals.whole;
    const QString wholeWord = QString::fromUtf8(whole.label).chopped(2);
    const char* docTotalHeader = *f.docTotalHeader ? f.docTotalHeader : kept(QStringLiteral("单据总") + wholeWord);

    // The Read grid: each settled document with its number, date, whole amount and the
    // amount this settlement settled on it.
    std::vector<DocLineColumn> lines = {
        {"Fix", "", 300, 30},
        {settleKey(d.headStem, "Num"), "单号", 1620, 15},
        {.key = settleKey(d.headStem, "Date"), .header = "日期", .width = 2130, .colClass = 15, .format = "yyyy-MM-dd HH:mm:ss"},
        {docTotal, docTotalHeader, f.docTotalWidth, 15, false, true},
        {settleKey(s.lineStem, "Jsje"), "本次结算", f.amountWidth, 15, false, true},
        {docId, docId, 1245, 30, true},
        {"RowState", "RowState", 960, 30, true},
    };
    // The stored count and settled total, and the sum of the settled documents' whole
    // amounts over the lines shown, which nothing stores.
    std::vector<DocTotal> totals = {
        {.box = "txtJls", .label = "记录数", .column = "Jls", .count = true},
        {.box = "txtBcjshj", .label = "本次结算合计", .column = "Bcjshj"},
        {.box = whole.box, .label = whole.label, .column = whole.box + 3, .shownSum = docTotal},
    };
    const char* headId = settleKey(s.headStem, "Id");
    std::vector<DocLineColumn> listColumns = {
        {"Fix", "", 300, 30},
        {settleKey(s.headStem, "Num"), "单号", 1410, 15},
        {customer ? "KhName" : "GysName", customer ? "客户" : "供应商", 1440, 15},
        {.key = settleKey(s.headStem, "Date"), .header = "日期", .width = 1890, .colClass = 15, .format = "yyyy-MM-dd HH:mm:ss"},
        {settleKey(s.headStem, "Bcjshj"), "本次结算合计", 1545, 15, false, true},
        {settleKey(s.headStem, "Jls"), "记录数", 960, 15, false, true},
        {"ZffsName", "支付方式", 1035, 15},
        {"YwyName", "业务员", 975, 15},
        {"CzyName", "操作员", 960, 15},
        {settleKey(s.headStem, "Bz"), "备注", 1935, 15},
        {headId, headId, 1230, 30, true},
        {"RowState", "RowState", 960, 30, true},
    };
    return {
        .code = s.code,
        .header = {.fields = {BillNumberField(),
                              MasterCombo(partner, s.code),
                              {.kind = DocHeaderKind::Date, .control = "dtpDate", .label = "日期(&R)", .column = "Date"},
                              MasterCombo(DocMaster::Zffs, s.code, "支付方式(&2)"),
                              MasterCombo(DocMaster::Ywy, s.code, "业务员(&3)"),
                              {.kind = DocHeaderKind::Remark, .control = "txtBz", .label = "备注(&1)", .column = "Bz"}},
                   .faults = {.deleteRefusal = kept(QStringLiteral("不能删除该") + s.CnName() + QStringLiteral("，详细原因如下：")),
                              .deleteQuestion = kept(QStringLiteral("确认删除") + s.CnName() + QStringLiteral("“%1”吗？"))},
                   .captions = {.viewForm = kept(k.Caption("浏览")), .readForm = kept(k.Caption("回顾")), .grid = "今次结算单据(&J)："}},
        .lines = {.columns = std::move(lines),
                  .mergeCaption = "",
                  .packages = false,
                  .stockFigures = false,
                  .quantity = false,
                  .totals = std::move(totals),
                  .lineJoin = {.table = d.headTable, .lineColumn = docId, .idColumn = docId}},
        // The header's criteria in statement order, then the lines': a settled
        // document's number and the amount settled on it, met on one line.
        .list = {.criteria = DocCriteria(s)
                                 .Page(0)
                                 .Dates("日期(&J)", "Date")
                                 .Text("单号(&B)", "Num")
                                 .Master(partner)
                                 .Master(DocMaster::Zffs)
                                 .Master(DocMaster::Ywy, "业务员(&2)")
                                 .Text("备注(&3)", "Bz")
                                 .Figure("记录数(&4)", "Jls", "Jls")
                                 .Figure(f.totalCriterion, "Bcjshj", "Bcjshj")
                                 .Page(1)
                                 .LineText(kept(d.CnName() + QStringLiteral("号(&A)")), settleKey("txt", settleKey(d.headStem, "Num")),
                                           DocKeptText(QByteArray(d.headTable) + '.' + d.headStem + "Num"))
                                 .LineFigure("结算金额(&M)", "MxJsje", "Jsje")
                                 .Done(),
                 .columns = std::move(listColumns),
                 .pages = {"单据主要信息(&W)", "结算明细(&X)"},
                 .totalColumn = "Bcjshj",
                 .totalBox = "txtResultJsjehj",
                 .totalLabel = "结算金额合计"},
        // A settlement moves money, not stock: no date of it is compared with the opening date.
        .save = {.openingDateRule = false, .deleteStored = &deleteSettlementOfRow},
        .where = k.where,
    };
}
