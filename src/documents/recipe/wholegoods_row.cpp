/*
 * Builds what an assembly and a splitting share from one set of functions, with the kNames table
 * holding what differs between them. WholeGoodsFormRow puts together the form's header, part
 * lines, totals and list, and WholeGoodsGridSpec the one-row grid of the whole goods; both first
 * turn the code they get into a row of that table and work on with the row's own code. Labels are
 * written once for the assembly and pass through WholeGoodsText, which swaps in the kind's word.
 * Keys and labels put together at run time go through keptText, because the rows store bare char
 * pointers that must outlive the call.
 */
#include "wholegoods_row.h"
#include "documents/engine/docblocks.h"
#include "data/roundnum.h"
#include "grids/newrow.h"
#include "records/docdraft.h"
#include <QByteArray>
#include <QMutex>
#include <deque>
#include <map>

namespace {
using DocHK = DocHeaderKind;
using DocCE = DocCellEntry;

// The product's value at cost less its parts' (assembly); the parts' less the goods
// split (splitting).  Rounded like every stored amount.
double assemblyDifference(const DocTotalValues& v) { return RoundNum(v.Of("Je") - v.Of("Jeh")); }
// Je is the whole goods' amount and Jeh the sum of the parts. Goods worth 120 assembled from parts
// of 100 give 120 - 100 = 20, while goods of 120 split into parts of 130 give 130 - 120 = 10. In
// both kinds what the document yields comes first, so a positive figure means more value came out
// than went in.
double splittingDifference(const DocTotalValues& v) { return RoundNum(v.Of("Jeh") - v.Of("Je")); }

// The first row doubles as the fallback of WholeGoodsNamesOf, so the assembly must stay on top.
// The entries are literals and function addresses, so a pointer taken from here, such as the code,
// stays valid for the whole run.
const WholeGoodsNames kNames[] = {
    {"Spzzd", "组装", "grdZzsp", "组装商品(&1)", &AddNewRow4Zzsp, &assemblyDifference, true},
    {"Spcld", "拆零", "grdClsp", "拆零商品(&1)", &AddNewRow4Clsp, &splittingDifference, false},
};

// A made text kept for the life of the program: the rows hold plain pointers.
const char* keptText(const QByteArray& text)
{
    // Function statics are built on first use, so a row built while other globals are still being
    // initialised finds them ready.
    static QMutex guard;
    static std::deque<QByteArray> texts;  // a deque never moves what it holds
    QMutexLocker lock(&guard);
    // An equal text is reused, so building the same row again adds nothing. Entries are never
    // removed and the scan is linear, which suits a limited set of labels and keys but not texts
    // made from user data.
    for (const QByteArray& t : texts)
        if (t == text) return t.constData();
    texts.push_back(text);
    return texts.back().constData();
}
// The joined QByteArray dies at the end of the statement; only the copy inside keptText may be
// pointed to by a column or criterion.
const char* stemmed(const char* stem, const char* suffix) { return keptText(QByteArray(stem) + suffix); }

const DocKind& kindOf(const char* code) { return RowDocKind(code); }

// Two families of keys stand side by side: plain ones such as SpName describe the goods, while
// those with the head stem, such as its Sl, Je and SpId, belong to the document's header. A
// changed stem or ending would part the grid cell from its header value.
std::vector<DocLineColumn> wholeColumns(const char* code)
{
    // Columns and their order are the same for both kinds; this flag changes only the widths of
    // the picture and the name.
    const bool split = qstrcmp(code, "Spcld") == 0;
    const char* h = kindOf(code).headStem;
    const char* cbj = stemmed(h, "Cbj");
    return {
        {.key = "SpCode", .header = "类别码", .width = 1005, .colClass = 15, .entry = DocCE::Button},
        {.key = "SpPicture", .header = "图片", .width = split ? 960 : 765, .colClass = 15, .entry = DocCE::Button},
        {.key = "SpTm", .header = "条形码", .width = 1500, .colClass = 0, .entry = DocCE::TypedButton},
        {.key = "SpNum", .header = "自编号", .width = 1050, .colClass = 0, .entry = DocCE::TypedButton},
        {.key = "SpName", .header = "名称", .width = split ? 1845 : 1800, .colClass = 15, .entry = DocCE::Button},
        {.key = "SpGgxh", .header = "规格型号", .width = 960, .colClass = 15},
        {.key = "SpJldw", .header = "单位", .width = 585, .colClass = 15},
        {.key = cbj, .header = "成本价", .width = 960, .colClass = 15, .numeric = true},
        {.key = stemmed(h, "Sl"), .header = "数量", .width = 960, .colClass = 0, .numeric = true, .entry = DocCE::TypedButton},
        {.key = stemmed(h, "Je"), .header = "金额", .width = 960, .colClass = 15, .numeric = true},
        {.key = "Kc", .header = "剩余库存", .width = 960, .colClass = 15, .numeric = true, .entry = DocCE::Button, .use = DocColumnUse::NewOnly},
        {.key = "KcNote", .header = "库存说明", .width = 960, .colClass = 15, .use = DocColumnUse::NewOnly, .fit = true},
        {.key = stemmed(h, "PackageNote"), .header = "包装说明", .width = 960, .colClass = 15},
        {.key = stemmed(h, "Package"), .header = stemmed(h, "Package"), .width = 1470, .colClass = 30, .hidden = true},
        {.key = stemmed(h, "PackageLeftNote"), .header = stemmed(h, "PackageLeftNote"), .width = 2355, .colClass = 30, .hidden = true},
        {.key = stemmed(h, "PackageRightNote"), .header = stemmed(h, "PackageRightNote"), .width = 2430, .colClass = 30, .hidden = true},
        {.key = stemmed(h, "SpId"), .header = stemmed(h, "SpId"), .width = 1080, .colClass = 30, .hidden = true},
        {.key = "SpId", .header = "SpId", .width = 555, .colClass = 30, .hidden = true},
        {.key = "RowState", .header = "RowState", .width = 960, .colClass = 30, .hidden = true},
    };
}

// The values stand by position: key, header, width, class, then two flags. The first flag is set
// on the ids and RowState, the second on prices, amounts and counts, so a column that needs only
// the second has to spell out false before it.
std::vector<DocLineColumn> listColumns(const char* code)
{
    const char* h = kindOf(code).headStem;
    auto w = [code](const char* text) { return WholeGoodsText(code, text); };
    return {{"Fix", "", 300, 30},
            {stemmed(h, "Num"), "单号", 1410, 15},
            {stemmed(h, "Date"), "日期", 1890, 15},
            {stemmed(h, "Jeh"), "零件金额和", 1110, 15, false, true},
            {stemmed(h, "Jec"), "金额差", 960, 15, false, true},
            {"SpCode", w("组装商品类别码"), 1440, 15},
            {"SpTm", w("组装商品条码"), 1260, 15},
            {"SpNum", w("组装商品自编号"), 1440, 15},
            {"SpName", w("组装商品名称"), 1800, 15},
            {"SpJldw", w("组装商品单位"), 1260, 15},
            {stemmed(h, "Cbj"), w("组装商品成本价"), 1440, 15, false, true},
            {stemmed(h, "Sl"), w("组装商品数量"), 1260, 15, false, true},
            {stemmed(h, "Je"), w("组装商品金额"), 1260, 15, false, true},
            {stemmed(h, "PackageNote"), w("组装商品包装说明"), 1800, 15},
            {"CkName", "仓库", 1020, 15},
            {"YwyName", "业务员", 975, 15},
            {"CzyName", "操作员", 960, 15},
            {stemmed(h, "Bz"), "备注", 1935, 15},
            {stemmed(h, "Jls"), "记录数", 930, 15, false, true},
            {stemmed(h, "Slh"), "数量和", 960, 15, false, true},
            {stemmed(h, "SpId"), stemmed(h, "SpId"), 1080, 30, true},
            {stemmed(h, "CkId"), stemmed(h, "CkId"), 1170, 30, true},
            {stemmed(h, "Id"), stemmed(h, "Id"), 1035, 30, true},
            {"RowState", "RowState", 960, 30, true}};
}

// The list's criteria: the document, the whole goods (its goods row joined by the
// header), the parts' totals and difference, then the parts on their own page.
std::vector<DocListCriterion> listCriteria(const char* code)
{
    const DocKind& kind = kindOf(code);
    auto w = [code](const char* text) { return WholeGoodsText(code, text); };
    // This chain stops before the whole goods, whose criteria are pushed by hand, and a second
    // chain adds the rest. The order of pushing is the order of the returned list.
    std::vector<DocListCriterion> c = DocCriteria(kind, true)
                                          .Dates("日期(&J)", "Date")
                                          .Text("单号(&B)", "Num")
                                          .Master(DocMaster::Ck, "仓库(&G)")
                                          .Master(DocMaster::Ywy, "业务员")
                                          .Text("备注(&9)", "Bz")
                                          .Done();
    c.push_back({.kind = DocCriterionKind::CodeText, .label = w("组装商品类别码(&1)"), .control = "txtZjspCode", .compareCombo = "",
                 .column = "TSp.SpCode", .pickerButton = "btnFindZjspCode"});
    // Each pair holds a label and the ending shared by control and column: Tm makes the control
    // txtZjspTm and the column TSp.SpTm.
    const std::pair<const char*, const char*> texts[] = {{"组装商品条码(&2)", "Tm"}, {"组装商品自编号(&3)", "Num"},
                                                         {"组装商品名称(&4)", "Name"}, {"组装商品规格型号(&5)", "Ggxh"}};
    for (const auto& [label, field] : texts)
        c.push_back({.kind = DocCriterionKind::Contains, .label = w(label), .control = stemmed("txtZjsp", field), .compareCombo = "",
                     .column = stemmed("TSp.Sp", field)});
    // These figures are stored with the document, so their columns are made from the head table
    // and head stem instead of TSp. The control names do not depend on the kind: Cbj gives
    // txtZjspCbj and cboZjspCbj in both.
    const std::pair<const char*, const char*> figures[] = {{"组装商品成本价(&6)", "Cbj"}, {"组装商品数量(&7)", "Sl"}, {"组装商品金额(&8)", "Je"}};
    for (const auto& [label, field] : figures)
        c.push_back({.kind = DocCriterionKind::Number, .label = w(label), .control = stemmed("txtZjsp", field),
                     .compareCombo = stemmed("cboZjsp", field), .column = keptText(QByteArray(kind.headTable) + '.' + kind.headStem + field)});
    for (const DocListCriterion& x : DocCriteria(kind, true)
                                         .Figure("零件记录数", "Jls", "Jls")
                                         .Figure("零件数量和", "Slh", "Slh")
                                         .Figure("零件金额和", "Jeh", "Jeh")
                                         .Figure(w("组装金额差"), "Jec", "Jec")
                                         .Goods(false)
                                         .Done())
        c.push_back(x);
    // The parts' price is their cost price.
    for (DocListCriterion& x : c)
        if (qstrcmp(x.control, "txtDj") == 0) {
            // Label and control names change, while the column the criterion searches stays as it
            // was. The loop looks for txtDj in the finished list, so it must run after both chains
            // are in it.
            x.label = "成本价(&Y)";
            x.control = "txtCbj";
            x.compareCombo = "cboCbj";
        }
    return c;
}

std::vector<DocLineColumn> partColumns(const DocKind& kind)
{
    // The shared goods columns are taken over with a few widths of their own, and the loop below
    // then adjusts them by key, not by position, so a different order of columns does no harm.
    std::vector<DocLineColumn> columns =
        GoodsLineColumns(kind, {.stockFigures = true,
                                .widths = {{"SpNum", 1500}, {"Cbj", 960}, {"Kc", 1245}, {"PackageNote", 1635}, {"PackageLeftNote", 2640},
                                           {"PackageRightNote", 2625}, {"Id", 1395}}});
    // Each part is valued at its goods' cost price, which is never typed.
    const QByteArray priceKey = QByteArray(kind.lineStem) + "Cbj";
    for (DocLineColumn& c : columns) {
        // QByteArray's == compares the characters, where two char pointers would compare
        // addresses, hence qstrcmp for Kc. priceKey is a local: it may be compared here but never
        // stored in a column.
        if (priceKey == c.key) {
            c.header = "成本价";
            c.colClass = 15;
            c.entry = DocCellEntry::None;
        }
        if (qstrcmp(c.key, "Kc") == 0) c.header = "剩余库存";
    }
    return columns;
}
} // namespace

const WholeGoodsNames& WholeGoodsNamesOf(const char* code)
{
    // A code that matches no row, a null one included, falls through to the assembly. The
    // reference points into the static table, so it can be held for good.
    for (const WholeGoodsNames& n : kNames)
        if (qstrcmp(n.code, code) == 0) return n;
    return kNames[0];
}

const char* WholeGoodsText(const char* code, const char* assemblyText)
{
    // Each 组装 in the text is replaced: 组装商品数量(&7) becomes 拆零商品数量(&7) for a splitting and stays as
    // it is for an assembly. Placeholders such as %1 survive and must be filled in by the user of
    // the text, since a number put in before this call would be kept for the rest of the run.
    return keptText(QString::fromUtf8(assemblyText).replace(QStringLiteral("组装"), QString::fromUtf8(WholeGoodsNamesOf(code).word)).toUtf8());
}

QStringList WholeGoodsFaults(const char* code, const DocDraft& draft)
{
    QStringList f;
    // Both tests run, so a draft without goods and with quantity 0 gets two faults at once.
    if (draft.Id("SpId") < 0) f << QString::fromUtf8(WholeGoodsText(code, "请指定“组装商品”；"));
    // Written as not above 0, so a quantity that is no number is refused along with 0 and -1,
    // while 0.5 passes.
    if (!(draft.Num("Sl") > 0)) f << QString::fromUtf8(WholeGoodsText(code, "商品数量要求大于0,但是“组装商品”的数量不符合要求；"));
    return f;
}

const DocGridSpec& WholeGoodsGridSpec(const char* code)
{
    static QMutex guard;
    // A map leaves its elements in place as it grows, so the references returned earlier stay
    // valid when the other kind is added.
    static std::map<QByteArray, DocGridSpec> specs;
    // Held while the spec is built. wholeColumns takes the second lock inside keptText, which
    // never calls back here, so the two are taken in one order only.
    QMutexLocker lock(&guard);
    const WholeGoodsNames& n = WholeGoodsNamesOf(code);
    // Looked up by the table's code, not the caller's, so an unknown code shares the assembly's
    // entry.
    auto it = specs.find(QByteArray(n.code));
    if (it != specs.end()) return it->second;
    DocGridSpec s{.columns = wholeColumns(n.code), .addBlankRow = n.addRow, .costColumn = "", .mergeCaption = "", .oneRow = true};
    return specs.emplace(QByteArray(n.code), std::move(s)).first->second;
}

DocFormRow WholeGoodsFormRow(const char* code)
{
    const WholeGoodsNames& n = WholeGoodsNamesOf(code);
    const DocKind& kind = kindOf(n.code);
    auto w = [&n](const char* text) { return WholeGoodsText(n.code, text); };
    // Needed for captions that differ by more than the one word: swapping it in 修改《商品按方组装单》 would
    // leave 按方 in the title of the splitting.
    const bool split = qstrcmp(n.code, "Spcld") == 0;
    // Among the totals, Jeh adds up the part lines' Je, while Jec has no line key and is derived
    // by the kind's difference function.
    DocFormRow r{
        .code = n.code,
        .header = {.fields = {BillNumberField(),
                              {.kind = DocHK::Date, .control = "dtpDate", .label = "日期(&R)", .column = "Date"},
                              MasterCombo(DocMaster::Ck, n.code),
                              MasterCombo(DocMaster::Ywy, n.code, "业务员(&3)"),
                              {.kind = DocHK::Remark, .control = "txtBz", .label = "备注(&2)", .column = "Bz"}},
                   .goodsColumn = "SpId",
                   .faults = {.deleteRefusal = w("不能删除该商品组装单，详细原因如下："),
                              .deleteQuestion = w("确认删除商品组装单“%1”吗？"),
                              // Moved before the opening date: asked, and Yes gives back both legs.
                              .editLeavesStockQuestion = "本单原来的“日期”晚于期初日期，通过修改后，“日期”早于期初日期，这种情况将不会更新商品的库存，确认要保存吗？",
                              .editSaved = "成功保存！"},
                   .captions = {.newForm = w("新增《商品组装单》"),
                                .editForm = split ? "修改《商品拆零单》" : "修改《商品按方组装单》",
                                .viewForm = w("浏览《商品组装单》"),
                                .readForm = split ? "回顾《商品拆零单》" : "回顾《商品按方组装单》",
                                .readHeading = split ? "" : "回顾《商品组装单》",
                                // Both Edit forms head their header; the splitting one repeats its caption.
                                .editHeading = split ? "修改《商品拆零单》" : "修改《商品组装单》"}},
        .lines = {.columns = partColumns(kind),
                  .addBlankRow = KindBlankRow(n.code),
                  .autoSort = n.autoSort,
                  .costColumn = "",
                  .mergeCaption = "",  // no merge: a part is listed once
                  .totals = {DocLineCountTotals()[0], DocLineCountTotals()[1],
                             {.box = "txtJeh", .label = "金额合计", .column = "Jeh", .lineKey = "Je"},
                             {.box = "txtJec", .label = w("组装金额差"), .column = "Jec", .derive = n.difference}}},
        .list = {.criteria = listCriteria(n.code),
                 .columns = listColumns(n.code),
                 .totalColumn = "Jec",
                 .totalBox = "txtResultJechj",
                 .totalLabel = "金额差合计"},
    };
    // The lambda lives on in the returned row, so it copies the code pointer, which leads into
    // kNames. A reference to a local of this function would dangle.
    r.save.extraFaults = [c = n.code](const DocDraft& d) { return WholeGoodsFaults(c, d); };
    return r;
}
