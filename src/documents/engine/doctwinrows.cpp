#include "doctwinrows.h"
#include "grids/newrow.h"
#include <deque>

namespace {
using DocHK = DocHeaderKind;
using TF = DocTwinField;

// A kind's key: its code and a suffix ("CgddNum").
const char* keyOf(const char* code, const char* suffix) { return DocKeptText(QByteArray(code) + suffix); }

const char* const kTwinDateTime = "yyyy-MM-dd HH:mm:ss";

// The partner's list column and word.
struct TwinPartner {
    const char* nameColumn;  // "GysName"
    const char* word;        // "供应商"
};
TwinPartner twinPartner(DocMaster partner)
{
    return partner == DocMaster::Gys ? TwinPartner{"GysName", "供应商"} : TwinPartner{"KhName", "客户"};
}
// The twins' partner is the kind's.
DocMaster twinMaster(const DocKind& kind) { return kind.partner == DocPartner::Supplier ? DocMaster::Gys : DocMaster::Kh; }

// The header of a twin kind: each field as the twins state it; an order's shipping way
// takes its own access key.
std::vector<DocHeaderField> twinHeader(const char* code, DocMaster partner, const std::vector<DocTwinField>& fields, bool order,
                                       int deliveryDaysAfter)
{
    std::vector<DocHeaderField> out;
    for (DocTwinField f : fields) switch (f) {
        case TF::Number: out.push_back(BillNumberField()); break;
        case TF::Partner: out.push_back(MasterCombo(partner, code)); break;
        case TF::Date: out.push_back({.kind = DocHK::Date, .control = "dtpDate", .label = "日期(&R)", .column = "Date"}); break;
        case TF::Ck: out.push_back(MasterCombo(DocMaster::Ck, code)); break;
        case TF::Ywy: out.push_back(MasterCombo(DocMaster::Ywy, code)); break;
        case TF::Yhfs: out.push_back(MasterCombo(DocMaster::Yhfs, code, order ? "运货方式(&1)" : nullptr)); break;
        case TF::Jsfs: out.push_back(MasterCombo(DocMaster::Jsfs, code)); break;
        case TF::Ddzt: {
            // Nothing remembers a state, so the reset falls back on state 1, the open one,
            // rather than refusing every new order.
            DocHeaderField d = MasterCombo(DocMaster::Ddzt, code);
            d.fallbackId = 1;
            out.push_back(d);
            break;
        }
        case TF::Jsqx:
            out.push_back({.kind = DocHK::Date, .control = "dtpJsqx", .label = "结算期限(&2)", .column = "Jsqx", .daysAfter = 30});
            break;
        case TF::Jsbz: out.push_back({.kind = DocHK::Text, .control = "txtJsbz", .label = "结算备注(&3)", .column = "Jsbz"}); break;
        case TF::Jhrq:
            out.push_back({.kind = DocHK::Date, .control = "dtpJhrq", .label = "交货日期(&2)", .column = "Jhrq",
                           .daysAfter = deliveryDaysAfter});
            break;
        case TF::Jhdz:
            out.push_back({.kind = DocHK::Text, .control = "txtJhdz", .label = "交货地址(&7)", .column = "Jhdz", .maxLength = 50});
            break;
        case TF::Bz: out.push_back({.kind = DocHK::Remark, .control = "txtBz", .label = "备注(&4)", .column = "Bz"}); break;
        }
    return out;
}

// "新增《…》", "修改《…》", "浏览《…》", "回顾《…》" and the delete's refusal and question.
void twinTexts(DocEntrySpec& header, const QByteArray& word)
{
    header.captions.newForm = DocKeptText("新增《" + word + "》");
    header.captions.editForm = DocKeptText("修改《" + word + "》");
    header.captions.viewForm = DocKeptText("浏览《" + word + "》");
    header.captions.readForm = DocKeptText("回顾《" + word + "》");
    header.faults.deleteRefusal = DocKeptText("不能删除该" + word + "，详细原因如下：");
    header.faults.deleteQuestion = DocKeptText("确认删除" + word + "“%1”吗？");
    header.faults.editSaved = "成功保存！";
}
} // namespace

DocFormRow DocOrderRow(const DocOrderParts& p, registryfaults::Where where)
{
    const DocKind& kind = RowDocKind(p.code, where);
    const DocMaster partner = twinMaster(kind);
    const TwinPartner pw = twinPartner(partner);
    const bool cost = kind.KeepsCost();
    const char* c = p.code;
    DocFormRow row{
        .code = c,
        .header = {.fields = twinHeader(c, partner, p.fields, true, p.deliveryDaysAfter)},
        .lines = {.columns = GoodsLineColumns(kind, {.cost = cost, .stockFigures = true, .openOrders = true}),
                  .addBlankRow = KindBlankRow(c),
                  .totals = GoodsDocTotals(cost)},
        // The header's criteria in statement order, then the line's (one line meets them all).
        .list = {.criteria = DocCriteria(kind, true)
                                 .Dates("日期(&J)", "Date").Dates("交货日期(&2)", "Jhrq")
                                 .Text("单号(&B)", "Num")
                                 .Master(partner).Master(DocMaster::Ddzt, "执行状态(&G)")
                                 .Master(DocMaster::Yhfs, "运货方式(&1)").Master(DocMaster::Ywy)
                                 .Text("备注(&4)", "Bz").Text("交货地址(&3)", "Jhdz")
                                 .Figure("记录数(&6)", "Jls", "Jls").Figure("数量合计(&7)", "Slhj", "Slh")
                                 .Figure("金额合计(&8)", "Jehj", "Jeh").Figure("其他费用(&9)", "Qtfy", "Qtfy")
                                 .Figure("总金额", "Zje", "Zje")
                                 .Goods(false)
                                 .Done(),
                 .columns = {
                     {"Fix", "", 300, 30},
                     {keyOf(c, "Num"), "单号", 1410, 15},
                     {pw.nameColumn, pw.word, 1440, 15},
                     {.key = keyOf(c, "Date"), .header = "日期", .width = 1890, .colClass = 15, .format = kTwinDateTime},
                     {keyOf(c, "Jeh"), "金额和", 960, 15, false, true},
                     {keyOf(c, "Qtfy"), "其他费用", 960, 15, false, true},
                     {keyOf(c, "Zje"), "总金额", 960, 15, false, true},
                     {"DdztName", "执行状态", 1035, 15},
                     {"YhfsName", "运货方式", 1065, 15},
                     {.key = keyOf(c, "Jhrq"), .header = "交货日期", .width = 2205, .colClass = 15, .format = kTwinDateTime},
                     {keyOf(c, "Jhdz"), "交货地址", 2010, 15},
                     {"YwyName", "业务员", 975, 15},
                     {"CzyName", "操作员", 960, 15},
                     {keyOf(c, "Bz"), "备注", 1935, 15},
                     {keyOf(c, "Jls"), "记录数", 930, 15, false, true},
                     {keyOf(c, "Slh"), "数量和", 960, 15, false, true},
                     {keyOf(c, "Id"), keyOf(c, "Id"), 1110, 30, true},
                     {"RowState", "RowState", 960, 30, true},
                 }},
        .where = where,
    };
    twinTexts(row.header, kind.cnName);
    return row;
}

DocFormRow DocReturnRow(const DocReturnParts& p, registryfaults::Where where)
{
    const DocKind& kind = RowDocKind(p.code, where);
    const DocMaster partner = twinMaster(kind);
    const TwinPartner pw = twinPartner(partner);
    const char* c = p.code;
    const DocReturnListWidths& w = p.listWidths;

    std::vector<DocLineColumn> list = {
        {"Fix", "", 300, 30},
        {keyOf(c, "Num"), "单号", 1410, 15},
        {pw.nameColumn, pw.word, 1440, 15},
        {keyOf(c, "Date"), "日期", 1890, 15},
        {keyOf(c, "Jeh"), "金额和", 960, 15, false, true},
        {keyOf(c, "Qtfy"), "其他费用", 960, 15, false, true},
        {keyOf(c, "Zje"), "总金额", 960, 15, false, true},
        {"JsfsName", "结算方式", w.jsfs, 15},
        {keyOf(c, "Jsqx"), "结算期限", w.jsqx, 15},
        {keyOf(c, "Jsbz"), "结算备注", 2010, 15},
        {"CkName", "仓库", w.ck, 15},
        {"YwyName", "业务员", 975, 15},
        {"YhfsName", "运货方式", 1065, 15},
    };
    if (p.listDeliveryAddress)
        list.push_back({.key = keyOf(c, "Shdz"), .header = "送货地址", .width = 2655, .colClass = 15, .unstored = true});
    for (const DocLineColumn& l : std::initializer_list<DocLineColumn>{
             {"CzyName", "操作员", 960, 15},
             {keyOf(c, "Bz"), "备注", w.bz, 15},
             {keyOf(c, "Jls"), "记录数", w.jls, 15, false, true},
             {keyOf(c, "Slh"), "数量和", 960, 15, false, true},
             {keyOf(c, "CkId"), keyOf(c, "CkId"), w.ckId, 30, true},
             {keyOf(c, "Id"), keyOf(c, "Id"), w.id, 30, true},
             {"RowState", "RowState", 960, 30, true}})
        list.push_back(l);

    // The partner is paid back at once, or pays back: a return settlement of one line.
    static std::deque<DocPayNowRow> payNows;  // the rows hold plain pointers; a deque never moves what it holds
    DocPayNowRow pay{
        .form = DocKeptText(QByteArray("frmyw_") + c + "_Js"),
        .settlementCode = kind.settlement,
    };
    payNows.push_back(pay);

    DocFormRow row{
        .code = c,
        .header = {.fields = twinHeader(c, partner, p.fields, false, 0),
                   .faults = {.editLeavesStock = "本单原来的“日期”晚于期初日期，通过修改后，“日期”早于期初日期，这是不允许的。",
                              .settledPartner = DocKeptText(QByteArray("该单据已经发生结算业务，不能更换“") + pw.word + "”；"),
                              .settledTotal = "“总金额”不能小于已经结算的金额；"}},
        // Neither stock figures nor cost: a return is priced from the partner's earlier documents.
        .lines = {.columns = GoodsLineColumns(kind, p.lineOpts),
                  .addBlankRow = KindBlankRow(c),
                  .stockFigures = false,
                  .totals = GoodsDocTotals(false)},
        // The header's criteria in statement order, then the goods line's.
        .list = {.criteria = DocCriteria(kind)
                                 .Dates("日期(&J)", "Date").Dates("结算期限(&2)", "Jsqx")
                                 .Text("单号(&B)", "Num")
                                 .Master(partner).Master(DocMaster::Ck).Master(DocMaster::Yhfs)
                                 .Master(DocMaster::Jsfs).Master(DocMaster::Ywy)
                                 .Text("备注(&4)", "Bz").Text("结算备注(&3)", "Jsbz")
                                 .Figure("记录数(&7)", "Jls", "Jls").Figure("数量合计(&8)", "Slhj", "Slh")
                                 .Figure("金额合计(&9)", "Jehj", "Jeh").Figure("其他费用", "Qtfy", "Qtfy").Figure("总金额", "Zje", "Zje")
                                 .Goods(false)
                                 .Done(),
                 .columns = std::move(list)},
        .payNow = &payNows.back(),
        .where = where,
    };
    twinTexts(row.header, kind.cnName);
    return row;
}
