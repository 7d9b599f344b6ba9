/*
 * Turns the criteria of a net sales report into its rows: sales against returns per goods item,
 * customer or goods category, returns alone, or a salesman's commission. NetSalesRptFrame lays out
 * the criteria rows that its NetSalesDef asks for and gathers them into a NetSalesCriteria.
 * BuildNetSalesQuery then picks the inner statement by the def's shape and has WrapRptQuery
 * complete it. The category shape has no statement: RunQuery has BuildNetCategoryResult make the
 * rows in memory and keeps their totals, which SumTotals hands out afterwards. Placeholders are
 * positional, so the helpers must add SQL text and bound values in the same order.
 */
#include "reports/netsales/netsalesfamily.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/roundnum.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/splist.h"
#include "forms/rptform.h"
#include "reports/engine/rptchosen.h"
#include "reports/engine/rptgoodsrow.h"
#include "reports/engine/rptperiod.h"
#include <QCloseEvent>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QSet>
#include <algorithm>
#include <functional>

namespace {

QString nsZero(const QString& f) { return GetIsNullZeroFunStringForSql(f); }
// The alias is the argument itself, so f must be a bare column name here; nsZero alone also takes
// an expression or a qualified name.
QString nsZeroAs(const QString& f) { return nsZero(f) + QStringLiteral(" as ") + f; }
QString nsTextAs(const QString& f) { return SqlCaseless(GetIsNullEmptystringFunStringForSql(f)) + QStringLiteral(" as ") + f; }

// An average that is 0 where its quantity is 0, rounded to 2 places by the database:
// no statement divides by zero on either engine.
QString nsAverage(const QString& zeroTest, const QString& je, const QString& sl)
{
    // The caller words zeroTest as SQL, so it can test something other than sl itself: the net
    // average passes "XsSl = ThSl" to guard a division by (XsSl - ThSl). 100 over 3 gives 33.33.
    return GetRoundFunStringForSql(SqlIIF(zeroTest, QStringLiteral("0"), je + QStringLiteral(" / ") + sl), 2);
}

// The documents of one stem in the period and the picked masters: the WHERE clause
// over its header columns, its values bound in order (the period's dates are the
// pickers' own, written by RptPeriodSql).
RptSqlFragment nsHeadWhere(const QString& stem, const NetSalesCriteria& c)
{
    // Column names are the stem plus a suffix, so both parts work for sales and returns alike. The
    // period part brings no bound values; the parameters come from the picks alone.
    return RptAnd({{RptPeriodSql(stem + QStringLiteral("Date"), c.dateA, c.dateB), {}}, RptMasterPicksFragment(c.picks, stem)});
}

// The ids of one stem's documents of the period and the picked masters.
RptSqlFragment nsIds(const QString& stem, const NetSalesCriteria& c)
{
    // The statement goes inside an "in (...)" of the line queries, so it must select exactly one
    // column. Filtering by id keeps the line queries free of a join to the headers.
    RptSqlFragment w = nsHeadWhere(stem, c);
    w.sql = QStringLiteral("select ") + stem + QStringLiteral("Id from T") + stem + QStringLiteral(" where ") + w.sql;
    return w;
}

// Text and values are added in one call so that the nth "?" keeps matching the nth parameter.
// Adding a fragment's sql without its params would shift the values after it.
void nsAppend(QString& sql, QVariantList& params, const QString& text, const RptSqlFragment& f)
{
    sql += text + f.sql;
    params += f.params;
}

// Sales against returns per goods item: both line sets in one UNION ALL, the other
// side's columns 0, grouped per goods, with the measures and every goods column.
void nsGoodsInner(const NetSalesDef& d, const NetSalesCriteria& c, QString& sql, QVariantList& params)
{
    const QString xs = d.xsStem, th = d.thStem;
    const QString xsMx = xs + QStringLiteral("Mx"), thMx = th + QStringLiteral("Mx");
    const QString m = d.measure;
    // The two halves of the union match by position, so both must list goods, XsJe, XsSl, ThJe,
    // ThSl in this order. It has to be "union all": a plain union would merge two lines with equal
    // goods, amount and quantity, and one would be lost from the sums.
    QString lines = QStringLiteral("select ") + xsMx + QStringLiteral("SpId as MxSpId, ") + nsZero(xsMx + QStringLiteral("Je")) +
                    QStringLiteral(" as XsJe, ") + nsZero(xsMx + QStringLiteral("Sl")) +
                    QStringLiteral(" as XsSl, 0 as ThJe, 0 as ThSl from T") + xsMx + QStringLiteral(" where ") + xsMx + xs +
                    QStringLiteral("Id in (");
    // Collects the values in text order, the sales picks before the returns picks, and joins the
    // caller's list once the statement is complete.
    QVariantList p;
    nsAppend(lines, p, QString(), nsIds(xs, c));
    lines += QStringLiteral(") union all select ") + thMx + QStringLiteral("SpId as MxSpId, 0 as XsJe, 0 as XsSl, ") +
             nsZero(thMx + QStringLiteral("Je")) + QStringLiteral(" as ThJe, ") + nsZero(thMx + QStringLiteral("Sl")) +
             QStringLiteral(" as ThSl from T") + thMx + QStringLiteral(" where ") + thMx + th + QStringLiteral("Id in (");
    nsAppend(lines, p, QString(), nsIds(th, c));
    lines += u')';
    // One row per goods item comes out even if it was only sold or only returned, since the
    // missing side adds zeros. An inner join of sales to returns would lose those goods.
    const QString grouped = QStringLiteral("select MxSpId, sum(XsJe) as XsJe, sum(XsSl) as XsSl, sum(ThJe) as ThJe, "
                                           "sum(ThSl) as ThSl from (") +
                            lines + QStringLiteral(") as TMx group by MxSpId");
    const QString xsName = m + QStringLiteral("xs"), thName = m + QStringLiteral("th"), sxName = m + QStringLiteral("sx");
    // With sales of 100 for 10 pieces and returns of 30 for 2, the averages are 10 and 15, and the
    // net is 70 for 8 pieces, average 8.75: the net average comes from the net sums, not from the
    // two averages. If the quantities are equal the net average is 0, even when the amounts
    // differ. Lines whose goods are not in TSp drop out by the inner join.
    sql = QStringLiteral("select TSx.MxSpId as MxSpId, XsJe as ") + xsName + QStringLiteral("JeSum, XsSl as ") + xsName +
          QStringLiteral("SlSum, ") + nsAverage(QStringLiteral("XsSl = 0"), QStringLiteral("XsJe"), QStringLiteral("XsSl")) +
          QStringLiteral(" as ") + xsName + QStringLiteral("Pjdj, ThJe as ") + thName + QStringLiteral("JeSum, ThSl as ") +
          thName + QStringLiteral("SlSum, ") +
          nsAverage(QStringLiteral("ThSl = 0"), QStringLiteral("ThJe"), QStringLiteral("ThSl")) + QStringLiteral(" as ") +
          thName + QStringLiteral("Pjdj, (XsJe - ThJe) as ") + sxName + QStringLiteral("JeSum, (XsSl - ThSl) as ") + sxName +
          QStringLiteral("SlSum, ") +
          nsAverage(QStringLiteral("XsSl = ThSl"), QStringLiteral("(XsJe - ThJe)"), QStringLiteral("(XsSl - ThSl)")) +
          QStringLiteral(" as ") + sxName + QStringLiteral("Pjdj, TSp.* from (") + grouped +
          QStringLiteral(") as TSx inner join TSp on TSx.MxSpId = TSp.SpId");
    params += p;
}

// The FROM and WHERE of a customer side: headers, or one goods item's lines with their
// headers.
void nsCustomerFrom(const QString& stem, const NetSalesCriteria& c, QString& sql, QVariantList& params)
{
    // Appends to sql, so the caller must have written its select list first. The headers are
    // joined even for one goods item, because the date and the picks are tested on header columns.
    const QString mx = stem + QStringLiteral("Mx");
    if (c.spId > 0)
        sql += QStringLiteral(" from T") + mx + QStringLiteral(" inner join T") + stem + QStringLiteral(" on T") + mx +
               QStringLiteral(".") + mx + stem + QStringLiteral("Id = T") + stem + QStringLiteral(".") + stem +
               QStringLiteral("Id");
    else
        sql += QStringLiteral(" from T") + stem;
    // The goods condition is added after the header conditions, so its id is bound after the
    // values of the picks.
    RptSqlFragment w = nsHeadWhere(stem, c);
    if (c.spId > 0) {
        RptSqlFragment sp;
        sp.sql = mx + QStringLiteral("SpId = ?");
        sp.params << qlonglong(c.spId);
        w = RptAnd({w, sp});
    }
    nsAppend(sql, params, QStringLiteral(" where "), w);
}

QString nsSelectSide(const QString& stem, const QString& headSl, const QString& headJe, const NetSalesCriteria& c,
                     const QString& cols)
{
    // Fills {Sl} and {Je} in the caller's column list. For one goods item the figures must come
    // from its lines, since the header totals also take in the document's other goods: a document
    // of 500 with 80 for the chosen item has to count 80. The test must stay the same as in
    // nsCustomerFrom, or the columns would name a table that is not in the FROM.
    const QString mx = stem + QStringLiteral("Mx");
    const bool lines = c.spId > 0;
    return QStringLiteral("select ") + stem + QStringLiteral("KhId as MxKhId, ") +
           QString(cols)
               .replace(QStringLiteral("{Sl}"), nsZero(lines ? mx + QStringLiteral("Sl") : headSl))
               .replace(QStringLiteral("{Je}"), nsZero(lines ? mx + QStringLiteral("Je") : headJe));
}

void nsCustomerInner(const NetSalesDef& d, const NetSalesCriteria& c, QString& sql, QVariantList& params)
{
    const QString xs = d.xsStem, th = d.thStem;
    // Built in a local string because the finished statement wraps it. The values go straight into
    // params: those of the sales side, then those of the returns side, as the two halves stand in
    // the text.
    QString lines = nsSelectSide(xs, xs + QStringLiteral("Slh"), d.xsHeadJe, c,
                                 QStringLiteral("{Sl} as XsSl, {Je} as XsJe, 0 as ThSl, 0 as ThJe"));
    nsCustomerFrom(xs, c, lines, params);
    // The zeros stand in the sales columns here, and the order XsSl, XsJe, ThSl, ThJe repeats that
    // of the first half, as the union needs.
    lines += QStringLiteral(" union all ") + nsSelectSide(th, th + QStringLiteral("Slh"), d.thHeadJe, c,
                                                            QStringLiteral("0 as XsSl, 0 as XsJe, {Sl} as ThSl, {Je} as ThJe"));
    nsCustomerFrom(th, c, lines, params);
    // A document whose customer is not in TKh is left out by the inner join.
    sql = QStringLiteral("select TKh.KhId as KhId, ") + SqlCaseless(QStringLiteral("TKh.KhNum")) + QStringLiteral(" as KhNum, ") +
          SqlCaseless(QStringLiteral("TKh.KhName")) +
          QStringLiteral(" as KhName, XsSl, XsJe, ThSl, ThJe, (XsSl - ThSl) as SxSl, (XsJe - ThJe) as SxJe from ("
                         "select MxKhId, sum(XsSl) as XsSl, sum(XsJe) as XsJe, sum(ThSl) as ThSl, sum(ThJe) as ThJe from (") +
          lines + QStringLiteral(") as TMx group by MxKhId) as TSx inner join TKh on TSx.MxKhId = TKh.KhId");
}

void nsReturnsInner(const NetSalesDef& d, const NetSalesCriteria& c, QString& sql, QVariantList& params)
{
    // Groups the returns by the header's customer id. The customer's columns are not in the group
    // by, so they need an aggregate; min() gives the customer's own value, as the join ties a
    // group to one customer id.
    const QString th = d.thStem, mx = th + QStringLiteral("Mx");
    const bool lines = c.spId > 0;
    sql = QStringLiteral("select min(TKh.KhId) as MinKhId, min(TKh.KhNum) as MinKhNum, min(TKh.KhName) as MinKhName, sum(") +
          nsZero(lines ? mx + QStringLiteral("Sl") : th + QStringLiteral("Slh")) + QStringLiteral(") as SlSum, sum(") +
          nsZero(lines ? mx + QStringLiteral("Je") : d.thHeadJe) + QStringLiteral(") as JeSum");
    nsCustomerFrom(th, c, sql, params);
    // A return whose customer is not in TKh drops out by the inner join.
    const int where = sql.indexOf(QStringLiteral(" where "));
    // nsCustomerFrom writes FROM and WHERE in one go, so the join is put in front of the first "
    // where ". The inserted text holds no "?", so the parameters keep their order.
    sql.insert(where, QStringLiteral(" inner join TKh on T") + th + QStringLiteral(".") + th + QStringLiteral("KhId = TKh.KhId"));
    sql += QStringLiteral(" group by ") + th + QStringLiteral("KhId");
}

// Serves both commission shapes: one row per goods item, or one row per document line. The inner
// join to the rates leaves out goods that have no rate for the salesman. Only the period and the
// salesman narrow the statement; the goods item and the picks of c are not read.
void nsCommissionInner(const NetSalesDef& d, const NetSalesCriteria& c, QString& sql, QVariantList& params)
{
    const QString xs = d.xsStem, mx = xs + QStringLiteral("Mx");
    const QString rate = nsZero(QStringLiteral("YwySpBonusRateBonusRate"));
    const QString join = QStringLiteral(" from T") + mx + QStringLiteral(" inner join TSp on T") + mx + QStringLiteral(".") + mx +
                         QStringLiteral("SpId = TSp.SpId inner join TYwySpBonusRate on TYwySpBonusRate.YwySpBonusRateSpId = "
                                        "TSp.SpId");
    if (d.shape == NetShape::Commission) {
        // The bonus is the summed amount times the rate: lines of 100 and 50 at a rate of 0.1 give
        // 15. The rate and the goods columns are not grouped, hence the min() around them.
        sql = QStringLiteral("select min(TSp.SpId) as SpId, min(SpCode) as SpCode, min(SpNum) as SpNum, min(SpTm) as SpTm, "
                             "min(SpName) as SpName, min(SpJldw) as SpJldw, min(") +
              rate + QStringLiteral(") as YwySpBonusRateBonusRate, sum(") + nsZero(mx + QStringLiteral("Je")) + QStringLiteral(") as ") +
              mx + QStringLiteral("JeSum, sum(") + nsZero(mx + QStringLiteral("Sl")) + QStringLiteral(") as ") + mx +
              QStringLiteral("SlSum, (sum(") + nsZero(mx + QStringLiteral("Je")) + QStringLiteral(") * min(") + rate +
              QStringLiteral(")) as Bonus") + join + QStringLiteral(" where YwySpBonusRateYwyId = ? and ") + mx + xs +
              QStringLiteral("Id in (select ") + xs + QStringLiteral("Id from T") + xs + QStringLiteral(" where ") + xs +
              QStringLiteral("YwyId = ? and ") + RptPeriodSql(xs + QStringLiteral("Date"), c.dateA, c.dateB) +
              QStringLiteral(") group by ") + mx + QStringLiteral("SpId");
        // The salesman is bound twice, once for the rate rows and once for the documents. Without
        // the first test a line would join the rates of other salesmen too and be counted once for
        // each.
        params << qlonglong(c.ywyId) << qlonglong(c.ywyId);
        return;
    }
    // Here each line keeps its own bonus, its amount times the rate, next to the full line,
    // header, goods and rate columns.
    sql = QStringLiteral("select T") + mx + QStringLiteral(".*, T") + xs + QStringLiteral(".*, TSp.*, TYwySpBonusRate.*, (") +
          nsZero(mx + QStringLiteral("Je")) + QStringLiteral(" * ") + rate + QStringLiteral(") as Bonus") + join +
          QStringLiteral(" inner join T") + xs + QStringLiteral(" on T") + mx + QStringLiteral(".") + mx + xs +
          QStringLiteral("Id = T") + xs + QStringLiteral(".") + xs + QStringLiteral("Id where ") +
          RptPeriodSql(xs + QStringLiteral("Date"), c.dateA, c.dateB) + QStringLiteral(" and ") + xs +
          QStringLiteral("YwyId = ? and YwySpBonusRateYwyId = ?");
    params << qlonglong(c.ywyId) << qlonglong(c.ywyId);
}

} // namespace

QString NetSalesNote(const NetSalesDef& def, const NetSalesCriteria& c)
{
    QString note;
    // The goods item is named only if the report has a goods row, so the note never mentions a
    // condition the statement did not use. With no condition at all the text says so instead of
    // staying empty.
    if (def.goodsRow && c.spId > 0) note = QStringLiteral("商品 等于 “") + c.spTm + u' ' + c.spName + QStringLiteral("”；");
    note += RptMasterPicksNote(c.picks);
    return note.isEmpty() ? QStringLiteral("无。") : note;
}

RptQuery BuildNetSalesQuery(const NetSalesDef& def, const NetSalesCriteria& c)
{
    NetSalesCriteria k = c;
    // The helpers go by spId alone to choose between headers and lines. Resetting it on a copy
    // keeps a report without a goods row on the header totals, whatever the caller passed.
    if (!def.goodsRow) k.spId = -1;
    QString inner;
    QVariantList params;
    QString outer = QStringLiteral("*");
    switch (def.shape) {
    case NetShape::Goods: nsGoodsInner(def, k, inner, params); break;
    case NetShape::Customer: nsCustomerInner(def, k, inner, params); break;
    case NetShape::Returns:
        nsReturnsInner(def, k, inner, params);
        // Gives the Min... columns of the grouped statement their final names, with nulls turned
        // into 0 or empty text.
        outer = GetIsNullZeroFunStringForSql(QStringLiteral("MinKhId")) + QStringLiteral(" as KhId, ") +
                SqlCaseless(GetIsNullEmptystringFunStringForSql(QStringLiteral("MinKhNum"))) + QStringLiteral(" as KhNum, ") +
                SqlCaseless(GetIsNullEmptystringFunStringForSql(QStringLiteral("MinKhName"))) + QStringLiteral(" as KhName, ") +
                nsZeroAs(QStringLiteral("SlSum")) + QStringLiteral(", ") + nsZeroAs(QStringLiteral("JeSum"));
        break;
    case NetShape::Commission: {
        nsCommissionInner(def, k, inner, params);
        const QString mx = def.xsStem + QStringLiteral("Mx");
        // Repeats the column names of the grouped commission statement, so a column added or
        // renamed in nsCommissionInner must be changed here as well.
        outer = QStringList{nsZeroAs(QStringLiteral("SpId")), nsTextAs(QStringLiteral("SpCode")), nsTextAs(QStringLiteral("SpNum")),
                            nsTextAs(QStringLiteral("SpTm")), nsTextAs(QStringLiteral("SpName")), nsTextAs(QStringLiteral("SpJldw")),
                            nsZeroAs(QStringLiteral("YwySpBonusRateBonusRate")), nsZeroAs(mx + QStringLiteral("JeSum")),
                            nsZeroAs(mx + QStringLiteral("SlSum")), nsZeroAs(QStringLiteral("Bonus"))}
                    .join(QStringLiteral(", "));
        break;
    }
    case NetShape::CommissionLines: nsCommissionInner(def, k, inner, params); break;
    case NetShape::Category: break;  // made in memory
    }
    RptQuery q;
    WrapRptQuery(def, inner, QString(), c.ls, q, outer);
    q.params = params;
    // The commission statements use neither goods item nor picks, so there is no condition to note
    // for them.
    if (def.shape != NetShape::Commission && def.shape != NetShape::CommissionLines) q.condNote = NetSalesNote(def, k);
    return q;
}

// ---------------------------------------------------------------- categories

namespace {

// Holds both sides of a category, so that two runs of nsCategorySums, one for sales and one for
// returns, can fill the same entry.
struct NsFigures {
    double xsJe = 0, xsSl = 0, thJe = 0, thSl = 0;
};

// The sums of one stem's lines per goods category of their goods.
bool nsCategorySums(const QString& stem, const NetSalesCriteria& c, QHash<qint64, NsFigures>& out, bool returns)
{
    // Adds to out without clearing it. A line counts for the category its goods have in TSp now,
    // and for that category alone; parent categories are handled by the caller.
    const QString mx = stem + QStringLiteral("Mx");
    QString sql = QStringLiteral("select TSp.SpSplbId as LbId, sum(") + nsZero(mx + QStringLiteral("Je")) +
                  QStringLiteral(") as Je, sum(") + nsZero(mx + QStringLiteral("Sl")) + QStringLiteral(") as Sl from T") + mx +
                  QStringLiteral(" inner join TSp on T") + mx + QStringLiteral(".") + mx + QStringLiteral("SpId = TSp.SpId where ") +
                  mx + stem + QStringLiteral("Id in (");
    QVariantList params;
    nsAppend(sql, params, QString(), nsIds(stem, c));
    sql += QStringLiteral(") group by TSp.SpSplbId");
    RecordsetPtr rs = GetRecordSetFromMainDBBound(sql, params);
    // No recordset means the query failed and is reported as false. An empty one is a valid
    // result: no documents in the period leaves the figures at 0.
    if (!rs) return false;
    if (rs->RecordCount() == 0) return true;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        // operator[] creates a zeroed entry when the category is new, so one with returns but no
        // sales keeps 0 on the sales side.
        NsFigures& f = out[rs->Fields(0).Lng()];
        (returns ? f.thJe : f.xsJe) = rs->Fields(1).Dbl();
        (returns ? f.thSl : f.xsSl) = rs->Fields(2).Dbl();
    }
    return true;
}

struct NsCategoryRow {
    qint64 id = 0;
    QString code, name;
    double v[9] = {};  // xsJe xsSl xsPj thJe thSl thPj sxJe sxSl sxPj
    QSet<qint64> tree;  // the category and every one below it
};

// The counterpart of nsAverage for rows made in memory. The test for exactly 0 relies on the
// callers passing sums that went through RoundNum.
double nsAvg(double je, double sl) { return sl == 0 ? 0.0 : RoundTo(je / sl, 2); }

} // namespace

// If one of the queries fails, the result goes back with no recordset, which tells a failure from
// a list without rows.
NetCategoryResult BuildNetCategoryResult(const NetSalesDef& def, const NetSalesCriteria& c)
{
    NetCategoryResult out;
    const QString m = def.measure;
    // The order is fixed by index further down: code and name at 0 and 1, the nine figures of
    // NsCategoryRow::v at 2 to 10, the id at 11.
    const QStringList fields = {QStringLiteral("SplbCode"),      QStringLiteral("SplbName"),      m + QStringLiteral("xsJeSum"),
                                m + QStringLiteral("xsSlSum"),   m + QStringLiteral("xsPjdj"),    m + QStringLiteral("thJeSum"),
                                m + QStringLiteral("thSlSum"),   m + QStringLiteral("thPjdj"),    m + QStringLiteral("sxJeSum"),
                                m + QStringLiteral("sxSlSum"),   m + QStringLiteral("sxPjdj"),    QStringLiteral("SplbId")};
    RecordsetPtr lbs = GetRecordSetFromMainDB(
        QStringLiteral("select SplbId, SplbParentId, SplbCode, SplbName from TSplb order by SplbCode"));
    if (!lbs) return out;
    // Figures of each category's own lines, without its sub-categories. They stay unchanged while
    // the rows are summed, since a category is read again for each of its ancestors and once more
    // for the totals.
    QHash<qint64, NsFigures> own;
    if (!nsCategorySums(def.xsStem, c, own, false) || !nsCategorySums(def.thStem, c, own, true)) return out;

    std::vector<NsCategoryRow> rows;
    QHash<qint64, QList<qint64>> children;
    if (lbs->RecordCount() > 0)
        for (lbs->MoveFirst(); !lbs->IsEOF(); lbs->MoveNext()) {
            NsCategoryRow r;
            r.id = lbs->Fields(0).Lng();
            r.code = lbs->Fields(2).Str();
            r.name = lbs->Fields(3).Str();
            children[lbs->Fields(1).Lng()].push_back(r.id);
            rows.push_back(std::move(r));
        }
    // Each row sums its sub-tree by the parent links, not by code prefixes: "0110"
    // does not take in "01100".  A link that loops back is followed once.
    for (NsCategoryRow& r : rows) {
        // Walks the tree with a list as stack instead of recursion. r.tree is also the record of
        // visited ids: if A is the parent of B and B of A, the walk from A takes A, then B, finds
        // A again and stops.
        QList<qint64> todo{r.id};
        while (!todo.isEmpty()) {
            const qint64 id = todo.takeLast();
            if (r.tree.contains(id)) continue;
            r.tree.insert(id);
            todo += children.value(id);
        }
        // A category without lines has no entry in own, and value() then gives zeros. Rounding
        // after each addition keeps binary residues from building up.
        NsFigures f;
        for (qint64 id : r.tree) {
            const NsFigures o = own.value(id);
            f.xsJe = RoundNum(f.xsJe + o.xsJe);
            f.xsSl = RoundNum(f.xsSl + o.xsSl);
            f.thJe = RoundNum(f.thJe + o.thJe);
            f.thSl = RoundNum(f.thSl + o.thSl);
        }
        const double sxJe = RoundNum(f.xsJe - f.thJe), sxSl = RoundNum(f.xsSl - f.thSl);
        const double v[9] = {f.xsJe, f.xsSl, nsAvg(f.xsJe, f.xsSl), f.thJe, f.thSl, nsAvg(f.thJe, f.thSl),
                             sxJe,   sxSl,   nsAvg(sxJe, sxSl)};
        std::copy(std::begin(v), std::end(v), std::begin(r.v));
    }
    // 0 is the code, 1 the name, and 2 to 10 are the figures v[0] to v[8]. An index outside this
    // range falls back to the code, so key - 2 stays within the array.
    const int key = c.ls.sortIndex >= 0 && c.ls.sortIndex <= 10 ? c.ls.sortIndex : 0;
    // Only order index 1 sorts upward; any other value, also an unset one, sorts downward.
    const bool desc = c.ls.orderIndex != 1;
    // Equal rows keep the code order of the query in both directions, because a tie returns false
    // either way and the sort is stable. Reversing an ascending list instead would turn the ties
    // round.
    std::stable_sort(rows.begin(), rows.end(), [&](const NsCategoryRow& a, const NsCategoryRow& b) {
        int cmp = 0;
        if (key == 0) cmp = a.code.compare(b.code, Qt::CaseInsensitive);
        else if (key == 1) cmp = a.name.compare(b.name, Qt::CaseInsensitive);
        else cmp = a.v[key - 2] < b.v[key - 2] ? -1 : (a.v[key - 2] > b.v[key - 2] ? 1 : 0);
        return desc ? cmp > 0 : cmp < 0;
    });
    size_t n = rows.size();
    // The cut comes after the sort, so the rows kept are the first by the chosen key. A negative
    // topRows counts as 0, since a cast to size_t would make it huge; 20 asked of 8 rows gives 8.
    if (def.rowLimit && !c.ls.allRows) n = std::min(n, size_t(std::max<long>(c.ls.topRows, 0)));
    out.rs = Recordset::CreateDisconnected(fields);
    // The totals take each category's own lines once, over the union of the listed
    // rows' sub-trees.
    QSet<qint64> counted;
    NsFigures t;
    for (size_t i = 0; i < n; ++i) {
        const NsCategoryRow& r = rows[i];
        out.rs->AddNew();
        out.rs->SetValue(fields[0], r.code);
        out.rs->SetValue(fields[1], r.name);
        for (int k = 0; k < 9; ++k) out.rs->SetValue(fields[2 + k], r.v[k]);
        out.rs->SetValue(fields[11], r.id);
        out.rs->Update();
        for (qint64 id : r.tree) {
            if (counted.contains(id)) continue;
            counted.insert(id);
            const NsFigures o = own.value(id);
            t.xsJe = RoundNum(t.xsJe + o.xsJe);
            t.xsSl = RoundNum(t.xsSl + o.xsSl);
            t.thJe = RoundNum(t.thJe + o.thJe);
            t.thSl = RoundNum(t.thSl + o.thSl);
        }
    }
    // Leaves the cursor on the first row for the reader; on an empty set there is no row to move
    // to.
    if (out.rs->RecordCount() > 0) out.rs->MoveFirst();
    // Amount and quantity of sales, returns and net, in the order of the figures but without the
    // averages, which cannot be added up.
    out.totals = {t.xsJe, t.xsSl, t.thJe, t.thSl, RoundNum(t.xsJe - t.thJe), RoundNum(t.xsSl - t.thSl)};
    return out;
}

// ---------------------------------------------------------------- frame

NetSalesRptFrame::NetSalesRptFrame(const NetSalesDef& def, QWidget* parent) : RptFrame(def, parent), m_row(def)
{
    lblCaption = lblTitle;
    // The row number advances only for controls that are created, so a report without a salesman
    // or goods row has no gap in its criteria grid.
    int row = 0;
    if (def.shape == NetShape::Commission || def.shape == NetShape::CommissionLines) {
        salesman = new RptChosenMaster(picCriteria, CriteriaGrid(), row++, {enmTjZdxx_Zdywy});
        cboYwy = salesman->cboXx;
        cboYwy->setObjectName(QStringLiteral("cboYwy"));
        salesman->lblXx->setObjectName(QStringLiteral("lblYwy"));
    }
    period = new RptPeriodPanel(picCriteria, CriteriaGrid(), row++);
    cboSdSelecter = period->cboSdSelecter;
    dtpDateA = period->dtpDateA;
    dtpDateB = period->dtpDateB;
    if (def.goodsRow) {
        goods = new RptGoodsRow(picCriteria, CriteriaGrid(), row++, RptGoodsRowPolicy{true, true}, QStringLiteral("商品(&4)"));
        goods->AttachMenu(*abrPopMenu);
        grdSp = goods->grdSp;
    }
    if (!def.filters.empty()) {
        filters = new RptMasterFilters(picCriteria, CriteriaGrid(), row, def.filters, 3);
        // Three filters share a grid row, so the count is rounded up: 3 filters take 1 row, 4 take
        // 2.
        row += (int(def.filters.size()) + 2) / 3;
        // The salesman row has precedence; the filter's combo is used only where that row does not
        // exist.
        if (!cboYwy) cboYwy = filters->Combo(QStringLiteral("cboYwy"));
    }
    FinishCriteria();
}

// Covers a frame destroyed without a close event; after a normal close the flag makes this do
// nothing.
NetSalesRptFrame::~NetSalesRptFrame() { saveGoodsLayout(); }

void NetSalesRptFrame::saveGoodsLayout()
{
    // The flag is set before saving, so the layout is written once however often this is called.
    // Reports without a goods row have no layout to save.
    if (m_goodsSaved || !goods) return;
    m_goodsSaved = true;
    goods->SaveLayout(m_row.formName);
}

void NetSalesRptFrame::closeEvent(QCloseEvent* e)
{
    RptFrame::closeEvent(e);  // grdView first, then grdSp
    saveGoodsLayout();
}

void NetSalesRptFrame::Ready()
{
    RptFrame::Ready();
    // The categories list upward by code on a fresh form.
    if (m_row.shape == NetShape::Category) cboOrder->SetListIndex(1);
}

void NetSalesRptFrame::FillCriteriaLists()
{
    // The optional parts exist only if the constructor made them for this def, hence the tests;
    // the period row is part of every shape.
    if (goods) {
        goods->LoadLayout(m_row.formName);
        goods->Ready();
    }
    if (salesman) {
        salesman->Ready(enmTjZdxx_Zdywy);
        salesman->lblXx->setText(QStringLiteral("指定业务员(&1)"));
    }
    if (filters) filters->Ready();
    period->Ready();
}

void NetSalesRptFrame::cboSdSelecter_Click() { period->cboSdSelecter_Click(); }

void NetSalesRptFrame::ClearGrdSp()
{
    if (goods) goods->ClearGrdSp();
}

bool NetSalesRptFrame::InitRowById_grdSp(long lngSpId, long lngRow)
{
    // Without a goods row the answer is false, the same as for a row that could not be filled.
    return goods && goods->InitRowById_grdSp(lngSpId, lngRow);
}

NetSalesCriteria NetSalesRptFrame::Criteria() const
{
    // Reads the controls as they stand now. Goods and salesman are copied only when something is
    // chosen; otherwise the defaults of NetSalesCriteria remain.
    NetSalesCriteria c;
    c.dateA = period->DateA();
    c.dateB = period->DateB();
    if (filters) c.picks = filters->Picks();
    if (goods && goods->Chosen()) {
        c.spId = goods->SpId();
        c.spTm = goods->SpTm();
        c.spName = goods->SpName();
    }
    if (salesman && salesman->Picked()) c.ywyId = salesman->PickedId();
    c.ls = LimitSort();
    return c;
}

bool NetSalesRptFrame::BuildQuery(const RptLimitSort& ls, RptQuery& q)
{
    // A commission report needs a salesman; returning false here ends the build before any
    // statement is made.
    if (salesman && !salesman->RequirePicked()) return false;
    NetSalesCriteria c = Criteria();
    // The limit and sort passed in take precedence over those Criteria() has just read from the
    // controls.
    c.ls = ls;
    if (m_row.shape == NetShape::Category) {
        // Still called without an inner statement, for what it sets in q besides the sql.
        WrapRptQuery(m_row, QString(), QString(), ls, q);
        q.sql.clear();  // the rows are made in memory; no statement is kept
        q.condNote = NetSalesNote(m_row, c);
        return true;
    }
    q = BuildNetSalesQuery(m_row, c);
    return true;
}

RecordsetPtr NetSalesRptFrame::RunQuery(const RptQuery& q)
{
    if (m_row.shape != NetShape::Category) return RptFrame::RunQuery(q);
    // q holds no statement for this shape, so the criteria, limit and sort included, are read from
    // the controls again. The totals are replaced only when the run succeeded.
    NetSalesCriteria c = Criteria();
    NetCategoryResult r = BuildNetCategoryResult(m_row, c);
    if (r.rs) m_categoryTotals = r.totals;
    return r.rs;
}

std::vector<double> NetSalesRptFrame::SumTotals(Recordset& rs)
{
    // Adding up the listed rows would count sub-categories again in each listed parent, so the
    // totals of the last RunQuery are returned; it must have run before.
    if (m_row.shape == NetShape::Category) return m_categoryTotals;
    return RptFrame::SumTotals(rs);
}

void NetSalesRptFrame::AfterFill()
{
    // The line shape selects the header columns as they are, so its date column is the one that
    // needs formatting in the grid.
    if (m_row.shape == NetShape::CommissionLines) FormatGrdDateTimeCol(*grdView, m_row.xsStem + QStringLiteral("Date"));
}

void NetSalesRptFrame::AfterReset()
{
    if (goods) goods->Reset();
}

void NetSalesRptFrame::AddPrintValues(RptPrintValues& v) const
{
    v.begin = period->DateA();
    v.end = period->DateB();
    // YwyName is supplied only by the commission shapes, the ones with a salesman row; a salesman
    // picked in the filters does not set it.
    if (salesman) v.own.insert(QStringLiteral("YwyName"), salesman->PickedName());
}
