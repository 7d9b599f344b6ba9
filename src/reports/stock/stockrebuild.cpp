/*
 * Builds SQL and result rows that derive stock from opening balances and document movements
 * instead of trusting the stored figure. The history and check statements share one pattern: a
 * list of legs decides which movement sub-queries are read, these are summed per goods item, and
 * the sums are left-joined to TSp so that goods without movements stay in. The supplier's
 * remaining receipts work differently: two queries load goods and receipt lines, and the stock is
 * then spread over the lines, sorted and copied to a disconnected recordset in memory. The column
 * table and the movement builders are shared, so a change there reaches both the history and the
 * check.
 */
#include "reports/stock/stockrebuild.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/roundnum.h"
#include "platform/conv.h"
#include <algorithm>
#include <optional>
#include <unordered_map>

namespace {

// A sum computed in SQL, rounded there as the posting rounds and read back as a plain
// double on both engines (PostgreSQL's ROUND gives NUMERIC).
QString rbRounded(const QString& expr)
{
    return QStringLiteral("CAST(") + GetRoundFunStringForSql(expr) + QStringLiteral(" AS DOUBLE PRECISION)");
}

// Used here for ids put into statement text; callers convert the long to double first.
QString rbNum(double v) { return conv::NumText(v); }

// A column of a kind not read: 0 as a double on both engines.
const QString kRbZero = QStringLiteral("CAST(0 AS DOUBLE PRECISION)");

const QString kRbGoodsCols = QStringLiteral("TSp.SpId, TSp.SpCode, TSp.SpNum, TSp.SpTm, TSp.SpName, TSp.SpGgxh, TSp.SpJldw");

} // namespace

// Measured faster on both engines over a million document lines (bench_stockrebuild).
const HistoryShape kHistoryShape = HistoryShape::GroupedJoins;

QDateTime NoOpeningMoment() { return QDateTime(QDate(1900, 1, 1), QTime(0, 0, 0)); }

// The order here is the column order of the result, and each key becomes an SQL alias that the
// closing sum refers to, so keys must be unique and valid as bare identifiers. The kind and leg
// pair must match a stock leg, or the column is filled with 0. The table is built once and not
// changed afterwards, which lets other functions keep pointers to its entries and compare them by
// address.
const std::vector<HistoryColumn>& HistoryColumns()
{
    static const std::vector<HistoryColumn> all = {
        HistoryCol({"Szqc", 0, "SzqcMxSl", "期初库存"}),
        HistoryCol({"Cgjhd", 0, "CgjhSl", "采购进货"}),
        HistoryCol({"Cgthd", 0, "CgthSl", "采购退货"}),
        HistoryCol({"Pfxsd", 0, "PfxsSl", "批发销售"}),
        HistoryCol({"Pfthd", 0, "PfthSl", "批发退货"}),
        HistoryCol({"Lsxsd", 0, "LsxsSl", "零售销售"}),
        HistoryCol({"Lsthd", 0, "LsthSl", "零售退货"}),
        HistoryCol({"Qtjcd", 0, "QtjcSl", "其他进仓"}),
        HistoryCol({"Qtccd", 0, "QtccSl", "其他出仓"}),
        HistoryCol({"Spzzd", 0, "SpzzXh", "组装消耗"}),
        HistoryCol({"Spzzd", 1, "SpzzCc", "组装产出"}),
        HistoryCol({"Spcld", 0, "SpclXh", "拆零消耗"}),
        HistoryCol({"Spcld", 1, "SpclCc", "拆零产出"}),
        HistoryCol({"Dkd", 1, "DkjcSl", "调库进仓", true}),
        HistoryCol({"Dkd", 0, "DkccSl", "调库出仓", true}),
        HistoryCol({"Pdhzd", 0, "PdYk", "盘点盈亏"}),
    };
    return all;
}

// Matches on kind code and leg index together, since one kind can own two columns: Spzzd leg 0
// gives SpzzXh and leg 1 gives SpzzCc. A leg without a kind gives nullptr. The returned pointer
// refers to the static table and must not be deleted.
const HistoryColumn* HistoryColumnOfLeg(const StockMoveLeg& leg)
{
    for (const HistoryColumn& c : HistoryColumns())
        if (leg.kind && QLatin1String(c.kind) == QLatin1String(leg.kind->code) && c.leg == leg.leg) return &c;
    return nullptr;
}

namespace {

// The reverse of HistoryColumnOfLeg. The opening is told apart by rbIsOpening before this is
// asked, as it is read through its own statement.
const StockMoveLeg* rbLegOf(const HistoryColumn& c)
{
    for (const StockMoveLeg& l : StockMoveLegs())
        if (QLatin1String(c.kind) == QLatin1String(l.kind->code) && c.leg == l.leg) return &l;
    return nullptr;
}

bool rbIsOpening(const HistoryColumn& c) { return QLatin1String(c.kind) == kStockMoveOpening; }

// The columns whose documents are read: with all warehouses the transfers are not.
std::vector<const HistoryColumn*> rbReadColumns(const HistoryCriteria& c)
{
    std::vector<const HistoryColumn*> out;
    for (const HistoryColumn& h : HistoryColumns()) {
        if (h.transfer && c.ckId == -2) continue;
        // With no opening chosen there is nothing to read; the column still appears in the result,
        // as 0.
        if (rbIsOpening(h) && c.szqcId == 0) continue;
        // This check is what allows rbMovesOf to dereference rbLegOf without testing it.
        if (!rbIsOpening(h) && !rbLegOf(h)) continue;
        out.push_back(&h);
    }
    return out;
}

// Gives the movement rows of one column. It must be called with columns that rbReadColumns let
// through: any other column without a leg would dereference a null pointer.
QString rbMovesOf(const HistoryColumn& h, const HistoryCriteria& c)
{
    if (rbIsOpening(h)) {
        StockOpeningPick p;
        p.szqcId = c.szqcId;
        p.ckId = c.ckId;
        p.totalRows = true;  // for all warehouses the opening's own total rows
        return StockOpeningMovesSql(p);
    }
    StockMoveWindow w;
    w.after = c.from;
    w.upTo = c.upTo;
    w.ckId = c.ckId;
    return StockLegMovesSql(*rbLegOf(h), w);
}

} // namespace

// Both shapes put the same columns in the same order, with a typed zero for each column not read,
// so a caller can switch shape without touching how it reads the result.
QString HistoryStockSql(const HistoryCriteria& c, HistoryShape shape)
{
    const std::vector<const HistoryColumn*> read = rbReadColumns(c);
    // Compares addresses, so the loops below must walk HistoryColumns() by reference; a copied
    // entry would never be found and its column would turn into 0.
    auto isRead = [&](const HistoryColumn& h) { return std::find(read.begin(), read.end(), &h) != read.end(); };
    QString select = QStringLiteral("select ") + kRbGoodsCols;
    QString from;
    if (shape == HistoryShape::GroupedUnion) {
        QStringList parts, spread;
        for (const HistoryColumn* h : read) {
            parts << rbMovesOf(*h, c);
            // Turns grouped rows into columns. A row with MoveKind 'Spzzd', MoveLeg 1 and S 4 adds
            // 4 to SpzzCc and 0 to every other column.
            spread << QStringLiteral("sum(case when MoveKind = '") + QString::fromLatin1(h->kind) +
                          QStringLiteral("' and MoveLeg = ") + QString::number(h->leg) +
                          QStringLiteral(" then S else 0 end) as ") + QString::fromLatin1(h->key);
        }
        // Goods without a movement get NULL from the left join, hence the null-to-zero step before
        // rounding.
        for (const HistoryColumn& h : HistoryColumns()) {
            const QString key = QString::fromLatin1(h.key);
            select += QStringLiteral(", ") +
                      (isRead(h) ? rbRounded(GetIsNullZeroFunStringForSql(QStringLiteral("Tm.") + key)) : kRbZero) +
                      QStringLiteral(" as ") + key;
        }
        from = QStringLiteral(" from TSp");
        // With nothing to read, the join is left out altogether: an empty union would not be valid
        // SQL, and the select list then holds zeros and no reference to Tm.
        if (!parts.isEmpty())
            from += QStringLiteral(" left outer join (select MoveSpId, ") + spread.join(QStringLiteral(", ")) +
                    QStringLiteral(" from (select MoveSpId, MoveKind, MoveLeg, sum(MoveSl) as S from (") +
                    parts.join(QStringLiteral(" union all ")) +
                    QStringLiteral(") Tu group by MoveSpId, MoveKind, MoveLeg) Tg group by MoveSpId) Tm on TSp.SpId = "
                                   "Tm.MoveSpId");
    } else {
        from = QStringLiteral(" from TSp");
        int i = 0;
        for (const HistoryColumn& h : HistoryColumns()) {
            const QString key = QString::fromLatin1(h.key);
            if (!isRead(h)) {
                select += QStringLiteral(", ") + kRbZero + QStringLiteral(" as ") + key;
                continue;
            }
            // The number advances for read columns alone, so the aliases run T0, T1, T2 without
            // gaps and do not match positions in HistoryColumns().
            const QString alias = QStringLiteral("T") + QString::number(i++);
            select += QStringLiteral(", ") + rbRounded(GetIsNullZeroFunStringForSql(alias + QStringLiteral(".S"))) +
                      QStringLiteral(" as ") + key;
            // Each sub-query is grouped to one row per goods item before it is joined. Joining raw
            // movements would multiply rows: 3 receipts and 2 sales of one item would give 6 rows
            // and inflated sums.
            from += QStringLiteral(" left outer join (select MoveSpId, sum(MoveSl) as S from (") + rbMovesOf(h, c) +
                    QStringLiteral(") Tq group by MoveSpId) ") + alias + QStringLiteral(" on TSp.SpId = ") + alias +
                    QStringLiteral(".MoveSpId");
        }
    }
    QString where;
    // A barcode of blanks counts as no filter.
    const QString tm = c.tm.trimmed();
    if (!tm.isEmpty())
        where = QStringLiteral(" where ") +
                SqlLike(QStringLiteral("TSp.SpTm"), SqlText(LikeContains(tm)));
    QStringList keys;
    for (const HistoryColumn& h : HistoryColumns()) keys << QString::fromLatin1(h.key);
    // The outer select is needed because the total refers to the column aliases, which the inner
    // select list cannot use itself. Qmkc therefore adds the already rounded columns and agrees
    // with what the row shows.
    return QStringLiteral("select TRebuild.*, ") + rbRounded(keys.join(QStringLiteral(" + "))) +
           QStringLiteral(" as Qmkc from (") + select + from + where + QStringLiteral(") TRebuild");
}

namespace {

// The rebuilt stock's columns: the goods item's id and its sum.
const QStringList kCheckSums{QStringLiteral("ListSpIdMin"), QStringLiteral("ListSlSum")};

// Every movement the check adds: the current opening and every leg's documents after
// it.  For all warehouses a transfer's two legs cancel out, so they are not read (as
// in the history stock).  `tables` gets the tables whose rows are read.
QString checkMovesSql(const StockCheckCriteria& c, QStringList* tables = nullptr)
{
    StockOpeningPick p;
    p.ckId = c.ckId;
    StockMoveWindow w;
    w.after = c.opening;
    w.ckId = c.ckId;
    QStringList parts{StockOpeningMovesSql(p)};
    if (tables) *tables << QStringLiteral("TSzqcMx");
    for (const StockMoveLeg& leg : StockMoveLegs()) {
        const HistoryColumn* h = HistoryColumnOfLeg(leg);
        // A leg without a history column is still read, so the check covers legs the history stock
        // does not show.
        if (c.ckId == -2 && h && h->transfer) continue;
        parts << StockLegMovesSql(leg, w);
        if (tables) {
            // A leg takes its quantities either from the document's lines or from its head, and
            // the table named must be the one its rows come from.
            const QString t = leg.Leg().source == DocLegSource::Lines ? QString::fromLatin1(leg.kind->lineTable)
                                                                      : leg.kind->HeadTable();
            // Two legs can read the same table, which is listed once.
            if (!tables->contains(t)) *tables << t;
        }
    }
    return parts.join(QStringLiteral(" union all "));
}

// The movements summed per goods item; with a range, for the goods idFrom..idTo only.
QString checkSumsSql(const QString& moves, std::optional<std::pair<qint64, qint64>> range = std::nullopt)
{
    QString sql = QStringLiteral("select MoveSpId as ListSpIdMin, sum(MoveSl) as ListSlSum from (") + moves +
                  QStringLiteral(") Tu");
    // The unary plus keeps the range off the goods indexes: each leg is still read
    // by its date, as in the whole statement, and only filtered, so that a goods
    // item's movements are added in the same order (to the same sum) as there.
    if (range)
        sql += QStringLiteral(" where +MoveSpId between ") + QString::number(range->first) + QStringLiteral(" and ") +
               QString::number(range->second);
    return sql + QStringLiteral(" group by MoveSpId");
}

// The check over the rebuilt sums, read from `sums`: the grouped sub-query in
// parentheses, or a table holding its rows.
QString checkOverSums(const StockCheckCriteria& c, const QString& sums)
{
    // Goods without any movement have no row in Ta and count as 0, so a stored stock of 5 with no
    // documents shows up as a difference.
    const QString reCalc = GetIsNullZeroFunStringForSql(QStringLiteral("Ta.ListSlSum"));
    const bool all = c.ckId == -2;
    // For one warehouse the stored figure comes through a left join and may be NULL, which would
    // make every comparison below fail silently; it is turned into 0 first.
    const QString stored = all ? QStringLiteral("TSp.SpKc") : GetIsNullZeroFunStringForSql(QStringLiteral("TSpkcEx.SpkcSl"));
    QString sql = QStringLiteral("select TSp.*, ");
    if (all) {
        sql += QStringLiteral("TSp.SpKc as Kc, ");
    } else {
        sql += QStringLiteral("TSpkcEx.*, ") + stored + QStringLiteral(" as Kc, ");
    }
    sql += rbRounded(reCalc) + QStringLiteral(" as KcReCalc, Ta.ListSpIdMin, Ta.ListSlSum from TSp");
    // The warehouse is filtered inside the sub-query. In the outer where clause the condition
    // would drop goods that have no stock row there.
    if (!all)
        sql += QStringLiteral(" left outer join (select * from TSpkc where SpkcCkId = ") + rbNum(double(c.ckId)) +
               QStringLiteral(") TSpkcEx on TSp.SpId = TSpkcEx.SpkcSpId");
    sql += QStringLiteral(" left outer join ") + sums + QStringLiteral(" Ta on TSp.SpId = Ta.ListSpIdMin");
    // Callers must make sure at least one check is ticked, or the where clause would be empty. The
    // conditions are joined with "or", so a goods item meeting several is still one row.
    QStringList conds;
    // Both sides rounded to the digits the posting stores, so sums of fractional
    // quantities raise no false difference.
    if (c.calcError) conds << GetRoundFunStringForSql(stored) + QStringLiteral(" <> ") + GetRoundFunStringForSql(reCalc);
    if (c.lessThanZero) conds << stored + QStringLiteral(" < 0");
    if (c.isZero) conds << stored + QStringLiteral(" = 0");
    return sql + QStringLiteral(" where ") + conds.join(QStringLiteral(" or ")) + QStringLiteral(" order by ") +
           SqlOrderText(QStringLiteral("TSp.SpCode")) + QStringLiteral(", TSp.SpId");
}

} // namespace

QString StockCheckSql(const StockCheckCriteria& c)
{
    if (!c.calcError && !c.lessThanZero && !c.isZero) return QString();
    return checkOverSums(c, u'(' + checkSumsSql(checkMovesSql(c)) + u')');
}

RptQuery StockCheckQuery(const StockCheckCriteria& c)
{
    RptQuery q;
    // Nothing ticked gives a query with empty sql and no parts, matching the empty text of
    // StockCheckSql.
    if (!c.calcError && !c.lessThanZero && !c.isZero) return q;
    // The rebuild is summed per goods item, so a range of the goods is a part whose
    // sums are whole: over a million lines the embedded engine reads the parts side
    // by side, where the whole statement would sort every line on one core.
    auto parts = std::make_shared<RptParts>();
    parts->columns = kCheckSums;
    // One movement text serves the whole statement and the parts, so the two cannot drift apart;
    // the call also fills the table list.
    const QString moves = checkMovesSql(c, &parts->tables);
    q.sql = checkOverSums(c, u'(' + checkSumsSql(moves) + u')');  // StockCheckSql's text
    // Captures the text by value because the function outlives this call. Both ends of the range
    // are included, so neighbouring ranges must not share an id: 1 to 500 is followed by 501.
    parts->rows = [moves](qint64 idFrom, qint64 idTo) { return checkSumsSql(moves, std::pair{idFrom, idTo}); };
    // The same check over a table that already holds the sums, which works because its columns
    // carry the names in kCheckSums.
    parts->sqlOnParts = checkOverSums(c, QStringLiteral("temp.") + RptPartsTable(kCheckSums));
    parts->masterTable = QStringLiteral("TSp");
    parts->masterId = QStringLiteral("SpId");
    q.parts = std::move(parts);
    return q;
}

// ---------------------------------------------------------------- remaining receipts

std::vector<RemainRow> AttributeStockToReceipts(const std::vector<RemainGoods>& goods, const std::vector<RemainLine>& lines)
{
    // The lines of each goods item, in their order.
    std::unordered_map<long, std::vector<const RemainLine*>> byGoods;
    // Keeps pointers into `lines` and relies on the caller's order, newest first within a goods
    // item; nothing is sorted here.
    for (const RemainLine& l : lines) byGoods[l.spId].push_back(&l);
    std::vector<RemainRow> out;
    for (const RemainGoods& g : goods) {
        const auto it = byGoods.find(g.spId);
        if (it == byGoods.end()) continue;
        double left = g.kc;
        for (const RemainLine* l : it->second) {
            // With stock 12 and lines of 5, 10 and 8, the first line takes 5, the second takes the
            // remaining 7, and the third is not reached. With stock -3 the first line takes -3.
            const double take = l->sl < left ? l->sl : left;
            // Rounding removes the residue of binary fractions: 0.8 - 0.7 - 0.1 leaves about 1e-16
            // in doubles, which would otherwise count as stock left and add a row.
            left = RoundNum(left - take);
            // The row points into `goods`, so that vector must outlive the rows and must not be
            // resized while they are in use.
            out.push_back({l->num, l->date, &g, take, l->jhj, RoundNum(take * l->jhj)});
            // Tested after the row is added, which is why goods with zero or negative stock still
            // show their newest line.
            if (!(left > 0)) break;
        }
    }
    return out;
}

// A field's position here is the number that rbRemainValue and rbCompareRemain switch on;
// reordering the list means changing both.
const QStringList& RemainFields()
{
    static const QStringList f = {QStringLiteral("CgjhdNum"), QStringLiteral("CgjhdDate"), QStringLiteral("SpCode"),
                                  QStringLiteral("SpNum"),    QStringLiteral("SpTm"),      QStringLiteral("SpName"),
                                  QStringLiteral("SpGgxh"),   QStringLiteral("SpJldw"),    QStringLiteral("Xssl"),
                                  QStringLiteral("Jhdj"),     QStringLiteral("Je"),        QStringLiteral("SpId")};
    return f;
}

namespace {

QVariant rbRemainValue(const RemainRow& r, int field)
{
    switch (field) {
    case 0: return r.cgjhdNum;
    case 1: return r.cgjhdDate;
    case 2: return r.goods->code;
    case 3: return r.goods->num;
    case 4: return r.goods->tm;
    case 5: return r.goods->name;
    case 6: return r.goods->ggxh;
    case 7: return r.goods->jldw;
    case 8: return r.xssl;
    case 9: return r.jhdj;
    case 10: return r.je;
    default: return qlonglong(r.goods->spId);
    }
}

// Texts compare without regard to case, as the database orders them.
int rbCompareRemain(const RemainRow& a, const RemainRow& b, int field)
{
    // Dates and the numeric fields from 8 on are compared by value; as text, 10 would sort before
    // 9.
    if (field == 1) return a.cgjhdDate < b.cgjhdDate ? -1 : (b.cgjhdDate < a.cgjhdDate ? 1 : 0);
    if (field >= 8) {
        const double x = rbRemainValue(a, field).toDouble(), y = rbRemainValue(b, field).toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    return rbRemainValue(a, field).toString().compare(rbRemainValue(b, field).toString(), Qt::CaseInsensitive);
}

} // namespace

// A null result means a query failed, while a supplier without goods or receipts gets an empty
// recordset.
RecordsetPtr BuildRemainResult(long lngGysId, int sortIndex, int orderIndex)
{
    const QString gys = rbNum(double(lngGysId));
    RecordsetPtr rsSp = GetRecordSetFromMainDB(QStringLiteral("select SpId, SpKc, SpCode, SpNum, SpTm, SpName, SpGgxh, SpJldw "
                                                              "from TSp where SpMainGysId = ") +
                                               gys + QStringLiteral(" order by SpId"));
    if (!rsSp) return nullptr;
    // The filter is on the goods' main supplier, not on the receipt's, so receipts of these goods
    // count whoever delivered them. The descending date and id order is what makes the attribution
    // start at the newest receipt.
    RecordsetPtr rsMx = GetRecordSetFromMainDB(
        QStringLiteral("select TCgjhdMx.CgjhdMxSpId, TCgjhd.CgjhdNum, TCgjhd.CgjhdDate, TCgjhdMx.CgjhdMxSl, TCgjhdMx.CgjhdMxJhj "
                       "from (TCgjhdMx inner join TCgjhd on TCgjhdMx.CgjhdMxCgjhdId = TCgjhd.CgjhdId) inner join TSp on "
                       "TCgjhdMx.CgjhdMxSpId = TSp.SpId where TSp.SpMainGysId = ") +
        gys +
        QStringLiteral(" order by TCgjhdMx.CgjhdMxSpId, TCgjhd.CgjhdDate desc, TCgjhd.CgjhdId desc, TCgjhdMx.CgjhdMxIndex"));
    if (!rsMx) return nullptr;
    std::vector<RemainGoods> goods;
    goods.reserve(size_t(rsSp->RecordCount()));
    if (rsSp->RecordCount() > 0)
        for (rsSp->MoveFirst(); !rsSp->IsEOF(); rsSp->MoveNext())
            goods.push_back({long(rsSp->Fields(0).Lng()), rsSp->Fields(1).Dbl(), rsSp->Fields(2).Str(), rsSp->Fields(3).Str(),
                             rsSp->Fields(4).Str(), rsSp->Fields(5).Str(), rsSp->Fields(6).Str(), rsSp->Fields(7).Str()});
    std::vector<RemainLine> lines;
    lines.reserve(size_t(rsMx->RecordCount()));
    if (rsMx->RecordCount() > 0)
        for (rsMx->MoveFirst(); !rsMx->IsEOF(); rsMx->MoveNext())
            lines.push_back({long(rsMx->Fields(0).Lng()), rsMx->Fields(1).Str(), rsMx->Fields(2).Date(),
                             rsMx->Fields(3).Dbl(), rsMx->Fields(4).Dbl()});
    // `goods` is complete at this point and stays unchanged until the rows are copied out, which
    // keeps their pointers valid.
    std::vector<RemainRow> rows = AttributeStockToReceipts(goods, lines);
    // An index outside 0 to 10 falls back to the receipt number; SpId, field 11, cannot be sorted
    // on.
    const int field = sortIndex >= 0 && sortIndex <= 10 ? sortIndex : 0;
    const bool desc = orderIndex != 1;
    // Descending order swaps the test instead of reversing the result, so equal rows keep their
    // attribution order, by goods id and then newest receipt, in both directions.
    std::stable_sort(rows.begin(), rows.end(), [&](const RemainRow& a, const RemainRow& b) {
        const int c = rbCompareRemain(a, b, field);
        return desc ? c > 0 : c < 0;
    });
    RecordsetPtr rs = Recordset::CreateDisconnected(RemainFields());
    for (const RemainRow& r : rows) {
        rs->AddNew();
        for (int f = 0; f < RemainFields().size(); ++f) rs->SetValue(RemainFields()[f], rbRemainValue(r, f));
        rs->Update();
    }
    // Leaves the cursor on the first row for the reader, since adding rows moved it.
    if (rs->RecordCount() > 0) rs->MoveFirst();
    return rs;
}
