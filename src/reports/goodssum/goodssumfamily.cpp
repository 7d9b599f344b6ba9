/*
 * Builds the SQL of the goods summaries in layers: a union of document lines, a grouping per item
 * joined to TSp, and an outer select wrapped by WrapRptQuery. Values for the "?" marks collect in
 * one list, so the steps must run in the order in which their marks stand in the finished text.
 * The row decides the shape, the result names and whether cost is read; the criteria supply either
 * a period or the document and goods filters. The frame at the end feeds its period into the
 * builder and passes the shown totals to the print.
 */
#include "reports/goodssum/goodssumfamily.h"
#include "data/functiontree.h"
#include "data/dialect.h"
#include "platform/conv.h"
#include "platform/widgets.h"
#include "records/dockinds.h"
#include <QLabel>

namespace {

bool isCostValue(GoodsSumValue v)
{
    return v == GoodsSumValue::Cb || v == GoodsSumValue::PjCb || v == GoodsSumValue::Lr || v == GoodsSumValue::PjLr;
}

// The value of a column over the grouped lines of TMx.
QString valueExpr(GoodsSumValue v)
{
    // Averages are quotients of the sums, not means of the line prices: 2 units for 20 and 8 units
    // for 40 give 60 / 10 = 6, where the mean of the prices 10 and 5 would be 7.5.
    const QString je = QStringLiteral("sum(TMx.MxJe)"), sl = QStringLiteral("sum(TMx.MxSl)");
    const QString cb = QStringLiteral("sum(TMx.MxCb)"), lr = QStringLiteral("sum(TMx.MxLr)");
    switch (v) {
    case GoodsSumValue::Je: return je;
    case GoodsSumValue::Sl: return sl;
    case GoodsSumValue::Pj: return SqlAvg(je, sl);
    case GoodsSumValue::Cb: return cb;
    case GoodsSumValue::PjCb: return SqlAvg(cb, sl);
    case GoodsSumValue::Lr: return lr;
    case GoodsSumValue::PjLr: return SqlAvg(lr, sl);
    }
    return QString();
}

// The goods texts of a row, in result order, and its goods prices.
QStringList goodsTexts(const GoodsSumDef& def)
{
    // The inner and the outer select both walk this list, so a text added here appears in both
    // under the same name.
    QStringList t = {QStringLiteral("SpCode"), QStringLiteral("SpNum"), QStringLiteral("SpTm"), QStringLiteral("SpName")};
    if (def.ggxh) t << QStringLiteral("SpGgxh");
    t << QStringLiteral("SpJldw");
    return t;
}
const QStringList kGoodsPrices = {QStringLiteral("SpJhj"), QStringLiteral("SpCbj"),  QStringLiteral("SpLsj"),
                                  QStringLiteral("SpPfj"), QStringLiteral("SpPfj2"), QStringLiteral("SpPfj3"),
                                  QStringLiteral("SpPfj4"), QStringLiteral("SpPfj5")};

// The variety form's document conditions on the wholesale sale header.
void filterHead(const GoodsSumFilter& f, const DocKind& kind, QStringList& cond, QVariantList& params)
{
    const QString hs = QString::fromLatin1(kind.headStem);
    // A bound needs both an operator and a valid date. The date is written into the SQL as a
    // literal, so it adds no parameter.
    auto bound = [&](const char* column, const QString& op, const QDateTime& d) {
        const QString sqlOp = GoodsSumOperator(op);
        if (!sqlOp.isEmpty() && d.isValid())
            cond << hs + QString::fromLatin1(column) + u' ' + sqlOp + u' ' + CnvrtDateForSql(d);
    };
    // Each "?" and its value are appended in the same step; adding one without the other would
    // shift every later parameter.
    auto text = [&](const char* column, const QString& t) {
        const QString v = TrimBlanks(t);
        if (v.isEmpty()) return;
        cond << SqlLike(hs + QString::fromLatin1(column), QStringLiteral("?"));
        params << QVariant(LikeContains(v));
    };
    // Ids come from the lists' item data, as whole numbers.
    auto id = [&](const char* column, long v) {
        if (v != 0) cond << hs + QString::fromLatin1(column) + QStringLiteral(" = ") + conv::NumText(double(v));
    };
    // Both bounds go on the same column as separate conditions, so either can be set without the
    // other.
    bound("Date", f.dateAOp, f.dateA);
    bound("Date", f.dateBOp, f.dateB);
    bound("Jsqx", f.jsqxAOp, f.jsqxA);
    bound("Jsqx", f.jsqxBOp, f.jsqxB);
    text("Shdz", f.shdz);
    id("KhId", f.khId);
    id("CkId", f.ckId);
    id("YhfsId", f.yhfsId);
    id("JsfsId", f.jsfsId);
    id("YwyId", f.ywyId);
    text("Bz", f.bz);
    text("Jsbz", f.jsbz);
}

} // namespace

// One cost or profit value is enough: the builder then reads both MxCb and MxLr, and the print
// takes both totals.
bool GoodsSumDef::CostProfit() const
{
    for (const GoodsSumColumn& c : values)
        if (isCostValue(c.value)) return true;
    return false;
}

// The Net shape puts the names of Je, Sl and Pj into its SQL unchecked, so a row of that shape
// must have all three.
QString GoodsSumDef::NameOf(GoodsSumValue v) const
{
    for (const GoodsSumColumn& c : values)
        if (c.value == v) return c.name;
    return QString();
}

QString GoodsSumOperator(const QString& strEntry)
{
    // The lists hold these entries only; the statement gets the operator of the table,
    // never the list's text.
    static const char* const ops[] = {">", ">=", "=", "<", "<="};
    for (const char* o : ops)
        if (strEntry == QLatin1String(o)) return QString::fromLatin1(o);
    return QString();
}

RptQuery BuildGoodsSumQuery(const GoodsSumDef& def, const GoodsSumCriteria& c)
{
    RptQuery q;
    RptUnion u;
    u.rows = RptUnionRows::Lines;
    u.sources = def.sources;
    // The first name of each pair is what the statement around the union reads, as in TMx.MxJe;
    // valueExpr and the Net select depend on these spellings.
    u.columns = {{QStringLiteral("MxSpId"), QStringLiteral("SpId")},
                 {QStringLiteral("MxJe"), QStringLiteral("Je"), true},
                 {QStringLiteral("MxSl"), QStringLiteral("Sl"), true}};
    // Kinds that keep no cost have no such columns on their lines, so these are requested only
    // when the row shows a cost value.
    if (def.CostProfit()) {
        u.columns.push_back({QStringLiteral("MxCb"), QStringLiteral("Cb"), true});
        u.columns.push_back({QStringLiteral("MxLr"), QStringLiteral("Lr"), true});
    }
    if (def.filter) {
        // The lambda holds its own copy of the filter and so does not depend on the lifetime of
        // the criteria.
        const GoodsSumFilter f = c.filter;
        u.filter.headConditions = [f](const DocKind& k, QStringList& cond, QVariantList& p) { filterHead(f, k, cond, p); };
    } else {
        u.filter = RptPeriodUnionFilter(c);
    }
    // This must run before the goods filters below add their values: the union is a subquery ahead
    // of their where clause, so its parameters come first.
    const QString lines = RptUnionSql(u, q.params);

    // Returns come in under a negative sign. With 3 sold for 30 and 3 returned for 25, the net is
    // quantity 0 and amount 5, and the item stays; 0 and 0 is dropped. TSp.* keeps the goods
    // columns' own names, so this shape uses neither the suffix nor the outer list.
    if (def.shape == GoodsSumShape::Net) {
        const QString je = def.NameOf(GoodsSumValue::Je), sl = def.NameOf(GoodsSumValue::Sl);
        const QString pj = def.NameOf(GoodsSumValue::Pj);
        // An item whose returns cancel its sales in quantity but not in money is kept:
        // its money is part of the net sales.
        const QString inner = QStringLiteral("select TLssxMx.MxSpId, TLssxMx.") + je + QStringLiteral(", TLssxMx.") + sl +
                              QStringLiteral(", TSp.*, ") + SqlAvg(QStringLiteral("TLssxMx.") + je, QStringLiteral("TLssxMx.") + sl) +
                              QStringLiteral(" as ") + pj + QStringLiteral(" from (select MxSpId, sum(MxJe) as ") + je +
                              QStringLiteral(", sum(MxSl) as ") + sl + QStringLiteral(" from (") + lines +
                              QStringLiteral(") as TLssxMxPreA group by MxSpId) as TLssxMx inner join TSp on TLssxMx.MxSpId = TSp.SpId"
                                             " where (") +
                              GetRoundFunStringForSql(QStringLiteral("TLssxMx.") + sl) + QStringLiteral("<> 0 or ") +
                              GetRoundFunStringForSql(QStringLiteral("TLssxMx.") + je) + QStringLiteral("<> 0)");
        WrapRptQuery(def, inner, QString(), c.ls, q);
        return q;
    }

    const QString sfx = def.goodsSuffix;
    QStringList inner, outer;
    auto zero = [](const QString& f) { return GetIsNullZeroFunStringForSql(f) + QStringLiteral(" as ") + f; };
    auto text = [](const QString& f) {
        return SqlCaseless(GetIsNullEmptystringFunStringForSql(f)) + QStringLiteral(" as ") + f;
    };
    // Only MxSpId is grouped by, so the goods columns need an aggregate; with one TSp row per
    // SpId, min simply returns that row's value. The suffix "Min" makes SpCode come out as
    // SpCodeMin.
    auto goods = [&](const QString& col) {
        inner << QStringLiteral("min(TSp.") + col + QStringLiteral(") as ") + col + sfx;
    };
    goods(QStringLiteral("SpId"));
    outer << zero(QStringLiteral("SpId") + sfx);
    for (const QString& t : goodsTexts(def)) {
        goods(t);
        outer << text(t + sfx);
    }
    if (def.prices)
        for (const QString& p : kGoodsPrices) {
            goods(p);
            outer << zero(p + sfx);
        }
    for (const GoodsSumColumn& v : def.values) {
        inner << valueExpr(v.value) + QStringLiteral(" as ") + v.name;
        outer << zero(v.name);
    }
    QString sql = QStringLiteral("select ") + inner.join(QStringLiteral(", ")) + QStringLiteral(" from (") + lines +
                  QStringLiteral(") as TMx inner join TSp on TMx.MxSpId = TSp.SpId");
    // These conditions test the goods record rather than the document header, so they belong here,
    // after the join and before the group by.
    if (def.filter) {
        QStringList goodsCond;
        auto like = [&](const char* col, const QString& t) {
            const QString v = TrimBlanks(t);
            if (v.isEmpty()) return;
            goodsCond << SqlLike(QStringLiteral("TSp.") + QString::fromLatin1(col), QStringLiteral("?"));
            q.params << QVariant(LikeContains(v));
        };
        like("SpCode", c.filter.code);
        like("SpTm", c.filter.tm);
        like("SpNum", c.filter.num);
        like("SpName", c.filter.name);
        if (!goodsCond.isEmpty()) sql += QStringLiteral(" where ") + goodsCond.join(QStringLiteral(" and "));
    }
    sql += QStringLiteral(" group by TMx.MxSpId");
    // The outer list refers to the inner aliases and replaces nulls with zero or an empty text, so
    // each name must match its alias exactly.
    WrapRptQuery(def, sql, QString(), c.ls, q, outer.join(QStringLiteral(", ")));
    // A form without a sort list lists its items in the order of their ids, the same on
    // both engines.
    if (def.sorts.empty()) q.sql += QStringLiteral(" order by SpId") + sfx;
    return q;
}

QString GoodsSumChosenTitle(const GoodsSumDef& def, const QString& strKindWord)
{
    return def.titleHead + strKindWord + def.titleTail;
}

std::vector<QString> GoodsSumCostColumns(const GoodsSumDef& def)
{
    // Columns are picked by the right they carry, not by their value, so a column added with that
    // right is covered too.
    std::vector<QString> out;
    for (const RptColumn& c : def.columns)
        if (c.right == QLatin1String(kCostPriceRight)) out.push_back(c.key);
    return out;
}

// The frame keeps a reference to the row, which must therefore outlive it; the family's rows sit
// in a static vector.
GoodsSumRptFrame::GoodsSumRptFrame(const GoodsSumDef& def, QWidget* parent) : RptPeriodFrame(def, parent), m_row(def) {}

QString GoodsSumRptFrame::ChosenTitle(const QString& word) const { return GoodsSumChosenTitle(m_row, word); }

GoodsSumCriteria GoodsSumRptFrame::Criteria() const
{
    // Only the period part is filled; the filter keeps its defaults, and the limit and sort are
    // set by PeriodQuery.
    GoodsSumCriteria c;
    PeriodCriteria(c);
    return c;
}

RptQuery GoodsSumRptFrame::PeriodQuery(const RptLimitSort& ls) const
{
    GoodsSumCriteria c = Criteria();
    c.ls = ls;
    return BuildGoodsSumQuery(m_row, c);
}

TjPrintArgs GoodsSumRptFrame::PrintArgs() const
{
    // The base arguments are extended only with totals the row has: the quantity when its box
    // exists, cost and profit when the row carries them.
    TjPrintArgs a = RptPeriodFrame::PrintArgs();
    if (TotalBox(QStringLiteral("txtSlhj"))) a.dblSlhj = ShownTotal(QStringLiteral("txtSlhj"));
    if (m_row.CostProfit()) {
        a.dblCbhj = ShownTotal(QStringLiteral("txtCbhj"));
        a.dblLrhj = ShownTotal(QStringLiteral("txtLrhj"));
    }
    a.costColumns = GoodsSumCostColumns(m_row);
    return a;
}
