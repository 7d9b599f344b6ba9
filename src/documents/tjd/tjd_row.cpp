/*
 * Describes the price adjustment to the document engine and supplies the steps that put its new
 * prices on the goods. makeRow() gathers the columns, criteria, totals and save hooks into one
 * row, which TjdFormRow() builds once and hands out. While a line is typed, lineWorked() keeps its
 * stock value and adjustment current. At the save TjdNumericFaults() checks the typed prices,
 * TjdReadGoodsAgain() locks the goods and refreshes lines and totals, and TjdWriteGoods() updates
 * TSp from those refreshed lines, so it depends on the earlier step. The price table's order ties
 * the steps together.
 */
#include "tjd_row.h"
#include "tjd_forms.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/roundnum.h"
#include "documents/engine/docblocks.h"
#include "documents/engine/doclinegrid.h"
#include "grids/newrow.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/recordset.h"
#include "platform/vsgrid.h"
#include "records/docdraft.h"
#include "records/writer.h"
#include "platform/shopclock.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace {
using DocHK = DocHeaderKind;
using DocCE = DocCellEntry;

const DocKind& kind() { return RowDocKind("Tjd"); }

// The eight prices a line adjusts: the goods column and the pair's line columns.  The
// right that shows each pair is the kind's (DocKind::figureRights); the cost pair goes
// with the stock values under the cost right.
struct TjdPrice {
    const char* goods;  // "SpPfj"
    // The old key holds the price the line was filled with, which TjdReadGoodsAgain() compares
    // with the stored one; the new key holds the price to be written.
    const char* oldKey;
    const char* newKey;
};
// The order matters: the position in this table is the index into heldPrices() and TjdKeys, and it
// fixes the column positions in the select of TjdReadGoodsAgain(). The cost pair has to stay last,
// because that step takes the last entry as the cost right.
const TjdPrice kPrices[] = {
    {"SpPfj", "TjdMxSpPfjOld", "TjdMxSpPfjNew"},   {"SpPfj2", "TjdMxSpPfj2Old", "TjdMxSpPfj2New"},
    {"SpPfj3", "TjdMxSpPfj3Old", "TjdMxSpPfj3New"}, {"SpPfj4", "TjdMxSpPfj4Old", "TjdMxSpPfj4New"},
    {"SpPfj5", "TjdMxSpPfj5Old", "TjdMxSpPfj5New"}, {"SpLsj", "TjdMxSpLsjOld", "TjdMxSpLsjNew"},
    {"SpJhj", "TjdMxSpJhjOld", "TjdMxSpJhjNew"},    {"SpCbj", "TjdMxSpCbjOld", "TjdMxSpCbjNew"},
};

constexpr size_t kPriceCount = std::size(kPrices);  // the cost pair last

// clang-format off
const DocLineColumn kLineColumns[] = {
    {"Fix", "", 300, 30},
    {"SpCode", "类别码", 1005, 15, false, false, DocCE::Button},
    {"SpPicture", "图片", 960, 15, false, false, DocCE::Button},
    {"SpTm", "条形码", 1620, 0, false, false, DocCE::TypedButton},
    {"SpNum", "自编号", 1290, 0, false, false, DocCE::TypedButton},
    {"SpName", "名称", 2535, 15, false, false, DocCE::Button},
    {"SpGgxh", "规格型号", 960, 15},
    {"SpJldw", "单位", 1020, 15},
    {.key = "TjdMxSpPfjOld", .header = "原批发价1", .width = 1155, .colClass = 15, .numeric = true, .goods = "SpPfj"},
    {.key = "TjdMxSpPfjNew", .header = "现批发价1", .width = 1305, .colClass = 0, .numeric = true, .entry = DocCE::Typed, .goods = "SpPfj"},
    {.key = "TjdMxSpPfj2Old", .header = "原批发价2", .width = 1125, .colClass = 15, .numeric = true, .goods = "SpPfj2"},
    {.key = "TjdMxSpPfj2New", .header = "现批发价2", .width = 1185, .colClass = 0, .numeric = true, .entry = DocCE::Typed, .goods = "SpPfj2"},
    {.key = "TjdMxSpPfj3Old", .header = "原批发价3", .width = 1215, .colClass = 15, .numeric = true, .goods = "SpPfj3"},
    {.key = "TjdMxSpPfj3New", .header = "现批发价3", .width = 1200, .colClass = 0, .numeric = true, .entry = DocCE::Typed, .goods = "SpPfj3"},
    {.key = "TjdMxSpPfj4Old", .header = "原批发价4", .width = 1215, .colClass = 15, .numeric = true, .goods = "SpPfj4"},
    {.key = "TjdMxSpPfj4New", .header = "现批发价4", .width = 1200, .colClass = 0, .numeric = true, .entry = DocCE::Typed, .goods = "SpPfj4"},
    {.key = "TjdMxSpPfj5Old", .header = "原批发价5", .width = 1155, .colClass = 15, .numeric = true, .goods = "SpPfj5"},
    {.key = "TjdMxSpPfj5New", .header = "现批发价5", .width = 1290, .colClass = 0, .numeric = true, .entry = DocCE::Typed, .goods = "SpPfj5"},
    {.key = "TjdMxSpLsjOld", .header = "原零售价", .width = 960, .colClass = 15, .numeric = true, .goods = "SpLsj"},
    {.key = "TjdMxSpLsjNew", .header = "现零售价", .width = 960, .colClass = 0, .numeric = true, .entry = DocCE::Typed, .goods = "SpLsj"},
    {.key = "TjdMxSpJhjOld", .header = "原进货价", .width = 960, .colClass = 15, .numeric = true, .goods = "SpJhj"},
    {.key = "TjdMxSpJhjNew", .header = "现进货价", .width = 960, .colClass = 0, .numeric = true, .entry = DocCE::Typed, .goods = "SpJhj"},
    {.key = "TjdMxSpKc", .header = "库存数量", .width = 1005, .colClass = 15, .numeric = true, .goods = "SpKc"},
    {.key = "TjdMxSpCbjOld", .header = "原成本价", .width = 1005, .colClass = 15, .numeric = true, .goods = "SpCbj"},
    {.key = "TjdMxSpJeOld", .header = "原库存金额", .width = 1170, .colClass = 15, .numeric = true, .goods = "SpJe"},
    {.key = "TjdMxSpCbjNew", .header = "现成本价", .width = 960, .colClass = 0, .numeric = true, .entry = DocCE::Typed,
     .goods = "SpCbj", .lineOnly = true},
    {.key = "TjdMxSpJeNew", .header = "现库存金额", .width = 1170, .colClass = 15, .numeric = true, .goods = "SpJe"},
    {.key = "TjdMxTzje", .header = "调整金额", .width = 960, .colClass = 15, .numeric = true},
    {.key = "TjdMxSpTjDateOld", .header = "原价格生效日期", .width = 1950, .colClass = 15, .format = "yyyy年MM月dd日 HH时mm分ss秒",
     .goods = "SpTjDate"},
    {"SpId", "SpId", 555, 30, true},
    {"RowState", "RowState", 960, 30, true},
};

const DocLineColumn kListColumns[] = {
    {"Fix", "", 300, 30},                 {"TjdNum", "单号", 1410, 15},        {"TjyyName", "调价原因", 1065, 15},
    {"TjdDate", "日期", 1890, 15, false, false, DocCE::None, DocColumnUse::All, "yyyy-MM-dd HH:mm:ss"},
    {"YwyName", "业务员", 975, 15},       {"CzyName", "操作员", 960, 15},      {"TjdBz", "备注", 1935, 15},
    {"TjdJls", "记录数", 930, 15, false, true},
    {.key = "TjdYkcjehj", .header = "原库存金额合计", .width = 1410, .colClass = 15, .numeric = true},
    {.key = "TjdXkcjehj", .header = "现库存金额合计", .width = 1410, .colClass = 15, .numeric = true},
    {.key = "TjdTzjehj", .header = "调整金额合计", .width = 1290, .colClass = 15, .numeric = true},
    {"TjdId", "TjdId", 930, 30, true},    {"RowState", "RowState", 960, 30, true},
};
// clang-format on

// The column of a line key, for its caption.
const DocLineColumn* lineColumn(const char* key)
{
    // The keys are compared with their case. TjdNumericFaults() uses the result without testing
    // it, so each new-price key in kPrices needs a column in kLineColumns.
    for (const DocLineColumn& c : kLineColumns)
        if (qstrcmp(c.key, key) == 0) return &c;
    return nullptr;
}

// A goods fill shows no adjustment yet; a new cost price works out the stock value.
bool lineWorked(DocLineGrid& g, int row, const QString& key)
{
    // An empty key means that the whole line was just filled from a goods, not that one cell was
    // typed.
    if (key.isEmpty()) {
        g.SetCell(row, QStringLiteral("TjdMxTzje"), QStringLiteral("0"));
        return true;
    }
    // The other prices have no effect on the stock value, so for them the line is reported as not
    // worked out and its cells stay as they are.
    if (key.compare(QLatin1String("TjdMxSpCbjNew"), Qt::CaseInsensitive) != 0) return false;
    VSFlexGrid& grd = *g.Grid();
    // Takes stock, new cost and old value from the grid cells, so the figures shown follow the
    // stock at the time of the fill; TjdReadGoodsAgain() works them out afresh at the save.
    const TjdLineFigures f = TjdWorkOutLine(grd.ValueMatrix(row, g.Col(QStringLiteral("TjdMxSpKc"))),
                                            grd.ValueMatrix(row, g.Col(QStringLiteral("TjdMxSpCbjNew"))),
                                            grd.ValueMatrix(row, g.Col(QStringLiteral("TjdMxSpJeOld"))));
    g.SetCell(row, QStringLiteral("TjdMxSpJeNew"), conv::NumText(f.jeNew));
    g.SetCell(row, QStringLiteral("TjdMxTzje"), conv::NumText(f.tzje));
    return true;
}

// Puts the criteria together first, because the row below copies the finished list, and sets the
// save hooks last on the otherwise complete row.
DocFormRow makeRow()
{
    const DocHeaderField tjyy{.kind = DocHK::Combo, .control = "cboTjyy", .label = "调价原因(&1)", .column = "TjyyId", .table = "TTjyy",
                              .idColumn = "TjyyId", .textColumn = "TjyyName", .order = "Order by TjyyName", .remembered = "cboTjdTjyy",
                              .fault = "请选择“调价原因”；", .faultOrder = 2, .editFaultOrder = 7};
    // The list's reason: the header's combo as a criterion.
    const DocListCriterion tjyyCriterion{.kind = DocCriterionKind::MasterId, .label = "调价原因(&Z)", .control = "cboTjyy", .compareCombo = "",
                                         .column = "TTjd.TjdTjyyId", .table = "TTjyy", .idColumn = "TjyyId", .textColumn = "TjyyName",
                                         .order = "Order by TjyyName"};
    // The order of the pushes is the order of the list: dates, number, reason, salesman, remark,
    // record count, then the goods. The reason is built by hand and pushed between two builder
    // runs to get its place.
    std::vector<DocListCriterion> criteria = DocCriteria(kind(), true).Dates("日期(&J)", "Date").Text("单号(&B)", "Num").Done();
    criteria.push_back(tjyyCriterion);
    for (const DocListCriterion& c : DocCriteria(kind(), true)
                                         .Master(DocMaster::Ywy, "业务员(&2)", "Ywyid")
                                         .Text("备注(&1)", "Bz")
                                         .Figure("记录数(&3)", "Jls", "Jls")
                                         .Done())
        criteria.push_back(c);
    // The goods themselves: a price adjustment's lines have no quantity, price or amount to compare.
    for (const DocListCriterion& c : GoodsCriteria(kind(), false, -1))
        if (QByteArray(c.column).startsWith("TSp.")) criteria.push_back(c);

    DocFormRow r{
        .code = "Tjd",
        // The faults in the order the save reports them: number, reason, salesman, lines.
        .header = {.fields = {BillNumberField(),
                              {.kind = DocHK::Date, .control = "dtpDate", .label = "生效日期", .column = "Date"},
                              tjyy,
                              MasterCombo(DocMaster::Ywy, "Tjd", "业务员(&3)"),
                              {.kind = DocHK::Remark, .control = "txtBz", .label = "备注(&2)", .column = "Bz"}},
                   .captions = {.newForm = "新增《调价单》", .editForm = "修改《调价单》",
                                .viewForm = "浏览《调价单》", .readForm = "回顾《调价单》",
                                .opAutoTool = "操作自动化"}},
        .lines = {.columns = {std::begin(kLineColumns), std::end(kLineColumns)},
                  .addBlankRow = &AddNewRow4Tjd,
                  .otherTools = {{.tool = "tolMxBtnSpNeedTj", .caption = "浏览定价不合理的商品", .form = "frmpop_SpListNeedTj", .closesWithForm = true}},
                  .priceField = "",
                  .costColumn = "",
                  .mergeCaption = "",
                  .packages = false,
                  .stockFigures = false,
                  .quantity = false,
                  .uniqueGoods = {.newForm = "该商品已经存在于明细列表中,请检查,重新输入!"},
                  .totals = {{.box = "txtJls", .label = "记录数", .column = "Jls", .count = true},
                             {.box = "txtYkcjehj", .label = "原库存金额合计", .column = "Ykcjehj", .lineKey = "SpJeOld"},
                             {.box = "txtXkcjehj", .label = "现库存金额合计", .column = "Xkcjehj", .lineKey = "SpJeNew"},
                             {.box = "txtTzjehj", .label = "调整金额合计", .column = "Tzjehj", .lineKey = "Tzje"}},
                  .lineWorked = &lineWorked},
        .list = {.criteria = criteria, .columns = {std::begin(kListColumns), std::end(kListColumns)}, .totalColumn = "", .noDelete = true},
        // The Edit form changes the header alone (the Edit asks the salesman before the
        // reason); the lines took effect when the document was saved.
        .headerEdit = {.form = "frmyw_Tjd_Edit", .caption = "修改《调价单》", .columns = {"Num", "Date", "TjyyId", "Ywyid", "Bz"},
                       .lineIndex = false, .goodsTools = true},
    };
    // Prices take effect when saved; no stock moves, so the opening date decides nothing.
    r.save.inTransaction = &TjdWriteGoods;
    // Runs on a draft it may change: it puts the current stock, values and totals on it.
    // TjdWriteGoods() later writes the stock value found on the lines, so without this step it
    // would store the figure worked out on the form.
    r.save.beforeWrite = &TjdReadGoodsAgain;
    // Adds one message for each bad price cell to the faults of the save; an empty list means
    // there is nothing to report.
    r.save.extraFaults = &TjdNumericFaults;
    r.save.openingDateRule = false;
    r.save.positiveLineQty = false;
    return r;
}

// Stays below the column tables: initialisation inside one source file runs from top to bottom,
// and the call to TjdFormRow() here copies those tables into the row.
[[maybe_unused]] const bool kRegistered = RegisterDocFormRow(&TjdFormRow(), TVRN_HERE);

// The cell keys the steps read and write on every line, made once: a save of many
// lines looks each of them up several times per line.
struct TjdKeys {
    // Both arrays run parallel to kPrices, so index k names the same price in all three.
    std::array<QString, kPriceCount> oldKey, newKey;
    QString spId = QStringLiteral("SpId"), spName = QStringLiteral("SpName"), kc = QStringLiteral("TjdMxSpKc"),
            jeOld = QStringLiteral("TjdMxSpJeOld"), jeNew = QStringLiteral("TjdMxSpJeNew"), tzje = QStringLiteral("TjdMxTzje"),
            cbjOld = QStringLiteral("TjdMxSpCbjOld"), cbjNew = QStringLiteral("TjdMxSpCbjNew");
    TjdKeys()
    {
        for (size_t k = 0; k < kPriceCount; ++k) {
            oldKey[k] = QString::fromLatin1(kPrices[k].oldKey);
            newKey[k] = QString::fromLatin1(kPrices[k].newKey);
        }
    }
};
const TjdKeys& keys()
{
    // Built on the first call and shared afterwards; callers hold a reference, and the object
    // lives until the program ends.
    static const TjdKeys k;
    return k;
}
double lineNum(const DocDraftLine& l, const QString& key) { return l.Num(key); }
// Cells hold text, so a figure goes in through conv::NumText and comes back through Num().
// Comparisons of such figures therefore round the difference first.
void setLineNum(DocDraftLine& l, const QString& key, double v) { l.cells.insert(key, conv::NumText(v)); }
// Which of the eight pairs the operator may see, asked once per step.
std::array<bool, kPriceCount> heldPrices()
{
    // The right is asked for the old key and the answer is used for both columns of the pair. The
    // checks, the refresh and the update each take this array, so a hidden price is neither
    // checked nor written.
    std::array<bool, kPriceCount> see{};
    for (size_t k = 0; k < kPriceCount; ++k) see[k] = !DocHidesFigure(kind(), QString::fromLatin1(kPrices[k].oldKey));
    return see;
}
} // namespace

const DocFormRow& TjdFormRow()
{
    // The row is built on the first call, which may come from the registration above or from a
    // form; later calls return the same object.
    static const DocFormRow row = makeRow();
    return row;
}

TjdLineFigures TjdWorkOutLine(double dblKc, double dblCbjNew, double dblJeOld)
{
    // The adjustment is taken from the rounded new value, so that old value plus adjustment gives
    // the new value shown. With stock 10, new cost 2.5 and old value 20, the new value is 25 and
    // the adjustment 5; with a new cost of 1.5 they are 15 and -5.
    TjdLineFigures f;
    f.jeNew = RoundNum(dblKc * dblCbjNew);
    f.tzje = RoundNum(f.jeNew - dblJeOld);
    return f;
}

// Walks all lines and all visible prices without stopping at the first fault, so the operator sees
// the bad cells together. Lines are numbered from 1 in the messages.
QStringList TjdNumericFaults(const DocDraft& draft)
{
    const std::array<bool, kPriceCount> see = heldPrices();
    QStringList faults;
    for (size_t i = 0; i < draft.lines.size(); ++i) {
        const DocDraftLine& l = draft.lines[i];
        for (size_t k = 0; k < kPriceCount; ++k) {
            const TjdPrice& p = kPrices[k];
            if (!see[k]) continue;  // not shown, not typed: the stored price stays
            bool ok = false;
            const double v = l.Text(keys().newKey[k]).trimmed().toDouble(&ok);
            if (ok && std::isfinite(v) && v >= 0) continue;
            // The name and the caption go in through one arg call, which replaces both at once;
            // with separate calls a "%3" inside a goods name would be taken for the caption's
            // place.
            faults << QStringLiteral("第%1行商品“%2”的“%3”必须是不小于0的数字；")
                          .arg(i + 1)
                          .arg(l.Text(keys().spName), QString::fromUtf8(lineColumn(p.newKey)->header));
        }
    }
    return faults;
}

// Returns an empty string when the save may go on, or the message that refuses it. A missing
// connection or a failed read throws instead, with the number for an error already reported.
QString TjdReadGoodsAgain(DocDraft& draft)
{
    // Only new lines are read again: a stored line took effect when it was saved.
    const bool anyNew = std::any_of(draft.lines.begin(), draft.lines.end(), [](const DocDraftLine& l) { return l.rowState == 2; });
    // A draft without new lines, an empty one included, leaves here unchanged, so its stored
    // totals are not worked out again.
    if (!anyNew) return {};
    Connection* conn = GetMainConn();
    if (!conn) throw VbError(errnum::kAlreadyReported, QStringLiteral("TjdReadGoodsAgain"));
    const TjdKeys& key = keys();
    std::vector<qlonglong> ids;
    ids.reserve(draft.lines.size());
    // One id is kept for each line, in line order, so that ids[i] still belongs to draft.lines[i]
    // in the second loop.
    for (const DocDraftLine& l : draft.lines) ids.push_back(qlonglong(lineNum(l, key.spId)));
    // The statements read and lock every goods row of the lines until the save ends
    // (as many as the engine's limit on bound values asks for): the eight prices in
    // their order, then the stock and its value.
    QString cols;
    // Each name brings its own leading comma, since the list follows "select SpId". The result has
    // SpId at field 0, the eight prices at 1 to 8, SpKc at 9 and SpJe at 10.
    for (const TjdPrice& p : kPrices) cols += QStringLiteral(", ") + QString::fromLatin1(p.goods);
    struct Stored {
        std::array<double, kPriceCount> price{};
        double kc = 0, je = 0;
    };
    // Keyed by goods id because the select has no order of its own, and the rows may come back in
    // another order than the lines.
    QHash<qlonglong, Stored> stored;
    stored.reserve(qsizetype(ids.size()));
    const size_t per = RowsPerStatement(conn->Engine(), 1);
    for (size_t at = 0; at < ids.size(); at += per) {
        // The last slice may be shorter: with 2500 ids and 1000 per statement the slices are 1000,
        // 1000 and 500. A slice has at least one id here, so the repeat count of n - 1 below
        // cannot be negative; three ids give "(?,?,?)".
        const size_t n = std::min(per, ids.size() - at);
        const QVariantList slice(ids.begin() + qsizetype(at), ids.begin() + qsizetype(at + n));
        RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select SpId") + cols + QStringLiteral(", SpKc, SpJe from TSp where SpId in (?") +
                                                          QStringLiteral(",?").repeated(qsizetype(n) - 1) + QLatin1Char(')') + SqlForUpdate(),
                                                      slice);
        if (!rs) throw VbError(errnum::kAlreadyReported, QStringLiteral("TjdReadGoodsAgain"));
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            Stored v;
            // The offset of 1 skips SpId; the two reads after this loop continue directly behind
            // the last price.
            for (size_t k = 0; k < kPriceCount; ++k) v.price[k] = conv::ToDouble(rs->Fields(int(k) + 1).Value());
            v.kc = conv::ToDouble(rs->Fields(int(kPriceCount) + 1).Value());
            v.je = conv::ToDouble(rs->Fields(int(kPriceCount) + 2).Value());
            stored.insert(conv::ToLong(rs->Fields(0).Value()), v);
        }
    }
    const std::array<bool, kPriceCount> see = heldPrices();
    // The last pair in kPrices is the cost, and its right also decides whether the stock value may
    // change below.
    const bool seeCost = see[kPriceCount - 1];
    double ykc = 0, xkc = 0, tz = 0;
    for (size_t i = 0; i < draft.lines.size(); ++i) {
        DocDraftLine& l = draft.lines[i];
        const auto it = stored.constFind(ids[i]);
        // A goods that is no longer in TSp counts as moved. Starting with true also keeps the loop
        // below from running, which would otherwise read through the end iterator.
        bool moved = it == stored.constEnd();
        // Compares only the pairs the operator can see, and rounds the difference so that a trace
        // left by the conversion to text and back does not count as a change by someone else.
        for (size_t k = 0; k < kPriceCount && !moved; ++k)
            if (see[k] && RoundNum(lineNum(l, key.oldKey[k]) - it->price[k]) != 0) moved = true;
        // The first such line ends the step, before the header totals are set.
        if (moved)
            return QStringLiteral("第%1行商品“%2”的价格已经被其他用户修改，请删除该行后重新输入。").arg(i + 1).arg(l.Text(key.spName));
        // A pair the operator may not see stays as stored, on the goods and on the line.
        for (size_t k = 0; k < kPriceCount; ++k)
            if (!see[k]) {
                // Both cells get the stored price, so the document records no change for a pair
                // the operator could not see, even if that price moved since the line was filled.
                setLineNum(l, key.oldKey[k], it->price[k]);
                setLineNum(l, key.newKey[k], it->price[k]);
            }
        const double kc = it->kc, je = it->je;
        // With an unchanged cost the stored value is kept and not worked out again, because it
        // need not equal stock times cost: stock 3 at 3.33 with a stored value of 10 stays 10,
        // where a product would give 9.99 and an adjustment nobody asked for.
        const double cbjNew = lineNum(l, key.cbjNew);
        // The stock value follows a changed cost at the stock as it is now.
        const double jeNew = seeCost && RoundNum(cbjNew - lineNum(l, key.cbjOld)) != 0 ? RoundNum(kc * cbjNew) : je;
        // Replaces the stock and value from the time of the fill, which may have changed while the
        // document was open, so that the saved line agrees with the locked goods row.
        setLineNum(l, key.kc, kc);
        setLineNum(l, key.jeOld, je);
        setLineNum(l, key.jeNew, jeNew);
        setLineNum(l, key.tzje, RoundNum(jeNew - je));
        // Rounding after each addition keeps small binary errors from building up over many lines.
        ykc = RoundNum(ykc + je);
        xkc = RoundNum(xkc + jeNew);
        tz = RoundNum(tz + RoundNum(jeNew - je));
    }
    // Count and totals replace those in the draft's header, so the header agrees with the lines
    // just refreshed.
    draft.header.insert(QStringLiteral("Jls"), qlonglong(draft.lines.size()));
    draft.header.insert(QStringLiteral("Ykcjehj"), ykc);
    draft.header.insert(QStringLiteral("Xkcjehj"), xkc);
    draft.header.insert(QStringLiteral("Tzjehj"), tz);
    return {};
}

// Returns an empty string on success or the message for a goods that is gone; a missing connection
// throws. The second argument is not used, as a price adjustment needs only the draft.
QString TjdWriteGoods(const DocDraft& draft, double)
{
    Connection* conn = GetMainConn();
    if (!conn) throw VbError(errnum::kAlreadyReported, QStringLiteral("TjdWriteGoods"));
    // The prices take effect now, whatever the document's effective date says.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(ShopNowMSecs() / 1000);
    const std::array<bool, kPriceCount> see = heldPrices();
    const TjdKeys& key = keys();
    // One UPDATE … FROM (VALUES …) for every new line (a stored line took effect when
    // it was saved): the goods, the prices the operator may set, the new stock value.
    std::vector<ColType> types{ColType::ShortId};
    // The types, the SET list and the bound values of a line have to keep one order: id, visible
    // prices, stock value.
    QStringList sets;
    for (size_t k = 0; k < kPriceCount; ++k)
        if (see[k]) {
            // The type is pushed first, so types.size() is already the number of the new column,
            // counted from 1 with the id as column1. If only the first two prices are visible,
            // SpPfj is column2, SpPfj2 column3 and SpJe column4.
            types.push_back(ColType::Double);
            sets << QString::fromLatin1(kPrices[k].goods) + QStringLiteral("=v.column") + QString::number(types.size());
        }
    // The stock value is written even when the cost is hidden; TjdReadGoodsAgain() has then set it
    // to the stored value, so the goods keeps what it had.
    types.push_back(ColType::Double);
    sets << QStringLiteral("SpJe=v.column") + QString::number(types.size()) << QStringLiteral("SpTjDate=?");
    // Points into draft.lines, without copying. The draft is const here, so the pointers stay
    // valid, and the message at the end gets the line number from them.
    std::vector<const DocDraftLine*> lines;
    for (const DocDraftLine& l : draft.lines)
        if (l.rowState == 2) lines.push_back(&l);
    // The last argument allows for the one bound value outside the rows, the date in the SET list.
    const size_t per = RowsPerStatement(conn->Engine(), types.size(), 1);
    const QString head = QStringLiteral("update TSp set ") + sets.join(u',') + QStringLiteral(" from (values ");
    const QString tail = QStringLiteral(") as v where TSp.SpId=v.column1");
    int written = 0;
    for (size_t at = 0; at < lines.size(); at += per) {
        const size_t n = std::min(per, lines.size() - at);
        QVariantList params;
        params.reserve(qsizetype(1 + n * types.size()));
        // The date is bound first because its placeholder stands in the SET list, ahead of the
        // VALUES rows.
        params << now;
        for (size_t i = at; i < at + n; ++i) {
            const DocDraftLine& l = *lines[i];
            params << qlonglong(lineNum(l, key.spId));
            // Has to skip the same pairs as the loop that built the SET list, or the values would
            // slip into the wrong columns.
            for (size_t k = 0; k < kPriceCount; ++k)
                if (see[k]) params << lineNum(l, key.newKey[k]);
            params << lineNum(l, key.jeNew);
        }
        // Adds up the updated rows over all slices for the check below; without new lines no
        // statement runs and both counts are 0.
        written += conn->Execute(head + ValuesRowsSql(types, n, conn->Engine()) + tail, params);
    }
    // A goods row gone meanwhile (the save locks them first, so only a caller without
    // that lock meets one): the first line whose goods is missing.
    auto missing = [&](const DocDraftLine& l) {
        // Asks for one goods at a time, which is acceptable because it runs only after the counts
        // have differed.
        RecordsetPtr rs = conn->OpenRecordset(QStringLiteral("select count(*) from TSp where SpId=?"), {qlonglong(lineNum(l, key.spId))});
        rs->MoveFirst();
        return conv::ToLong(rs->Fields(0).Value()) == 0;
    };
    if (written != int(lines.size()))
        for (const DocDraftLine* l : lines)
            if (missing(*l))
                return QStringLiteral("第%1行商品“%2”已经不存在，请删除该行后重新输入。").arg(l - draft.lines.data() + 1).arg(l->Text(key.spName));
    return {};
}

// Gives the forms declared in tjd_forms.h the same row object that is registered above.
TVRN_DOC_KIND_FORMS_DEFINE(Tjd, DocHeaderEditForm, TjdFormRow())
