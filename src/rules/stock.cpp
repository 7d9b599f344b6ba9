#include "stock.h"
#include "rulesdetail.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "roundnum.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

using namespace rulesdetail;

namespace {
qlonglong L(long v) { return static_cast<qlonglong>(v); }

// The first row a statement gives back (an UPDATE or INSERT with RETURNING, or a
// SELECT).  Postings run this for every document line, so it stays on
// Connection::Run without building a recordset.
struct FirstRow {
    bool has = false;
    std::vector<QVariant> values;
};

FirstRow run(Connection& c, const QString& sql, const QVariantList& params)
{
    StatementResult q = c.Run(sql, params);
    FirstRow r;
    if (q.isSelect() && q.next()) {
        r.has = true;
        const int n = q.columnCount();
        for (int i = 0; i < n; ++i) r.values.push_back(q.value(i));
    }
    return r;
}

// The stamp of a posting, as text: made once per second, not once per line (making a
// local date-time costs more than the posting's own statement).
QString nowText()
{
    static qint64 second = -1;
    static QString text;
    const qint64 s = QDateTime::currentMSecsSinceEpoch() / 1000;
    if (s != second) {
        text = conv::DateTimeText(QDateTime::fromSecsSinceEpoch(s));
        second = s;
    }
    return text;
}

// The totals of a goods item: the sum as the database gave it (read without text, so
// a no-number is not read as 0) and the two rounded totals.
void requireFiniteTotals(const QVariant& sum, double kc, double je)
{
    if (!sum.isNull()) conv::RequireFinite(sum.toDouble());
    conv::RequireFinite(kc);
    conv::RequireFinite(je);
}

[[noreturn]] void raiseNoRow()
{
    throw VbError(errnum::kNoCurrentRecord,
                  QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前记录已被删除，所需的操作要求一个当前的记录。"));
}
} // namespace

namespace {
// A posting's bound on the stock it adds to: |old| <= max - |qty|, worked out here so
// that the database never sums past its range (PostgreSQL would refuse with its own
// error); a stored no-number or null fails the test too.
double roomFor(double dblSl) { return std::numeric_limits<double>::max() - std::fabs(dblSl); }

// SQLite: adds the quantity in place to the pair's row when it has one the quantity
// can be added to; whether it had.  SQLite runs an UPDATE … RETURNING under a
// statement journal of its own, which costs more than the update; its file lock is
// held from the first write on, so the sum read back after a plain update is the one
// written.
bool addInPlaceSqlite(Connection& c, long lngSpId, long lngCkId, double dblSl, const QString& now, long lngPcNum, double dblCzyId)
{
    return c.Execute(QStringLiteral("UPDATE TSpkc SET SpkcSl=SpkcSl+?, SpkcEDate=?, SpkcECzyId=?, SpkcEPcNum=? "
                                    "WHERE SpkcSpId=? AND SpkcCkId=? AND ABS(SpkcSl)<=?"),
                     {dblSl, now, dblCzyId, L(lngPcNum), L(lngSpId), L(lngCkId), roomFor(dblSl)}) > 0;
}

// A posting whose pair had no row the quantity was added to: inserts the row, or adds
// to the row another workstation has just made.  False when the row is our new one
// (it holds the quantity as passed: nothing to round); else `row` is the stored sum.
bool insertOrAddToNew(Connection& c, long lngSpId, long lngCkId, double dblSl, const QString& now, long lngPcNum, double dblCzyId,
                      FirstRow& row)
{
    FirstRow g = run(c, QStringLiteral("SELECT MAX(SpkcIdGene) FROM TSpkc WHERE SpkcNPcNum=?"), {L(lngPcNum)});
    const double gene = (g.has ? NumberThroughText(g.values[0]) : 0) + 1;
    const double newId = GetNewLongId(lngPcNum, gene);
    if (gene < 1 || newId == 0 || newId == -1)
        throw VbError(errnum::kBadId, QStringLiteral("无法为库存记录生成有效的编号（机号 %1）").arg(lngPcNum));
    FirstRow ins = run(c, QStringLiteral("INSERT INTO TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl, SpkcIdGene, SpkcNDate, SpkcNCzyId, "
                                         "SpkcNPcNum, SpkcEDate, SpkcECzyId, SpkcEPcNum) VALUES (?,?,?,?,?,?,?,?,?,?,?) "
                                         "ON CONFLICT (SpkcSpId, SpkcCkId) DO UPDATE SET SpkcSl=TSpkc.SpkcSl+excluded.SpkcSl, "
                                         "SpkcEDate=excluded.SpkcEDate, SpkcECzyId=excluded.SpkcECzyId, "
                                         "SpkcEPcNum=excluded.SpkcEPcNum WHERE ABS(TSpkc.SpkcSl)<=? RETURNING SpkcId, SpkcSl"),
                       {newId, L(lngSpId), L(lngCkId), dblSl, gene, now, dblCzyId, L(lngPcNum), now, dblCzyId, L(lngPcNum),
                        roomFor(dblSl)});
    if (!ins.has) {
        // The pair's row is there but was not added to: its stock is null, no
        // number, or would overflow.  Nothing was written.
        const FirstRow kept = run(c, QStringLiteral("SELECT SpkcSl FROM TSpkc WHERE SpkcSpId=? AND SpkcCkId=?"), {L(lngSpId), L(lngCkId)});
        if (!kept.has) raiseNoRow();
        if (kept.values[0].isNull()) throw VbError(94, QStringLiteral("无效使用 Null"));
        conv::RaiseNotFinite();
    }
    if (conv::ToDouble(ins.values[0]) == newId) return false;  // our new row: the quantity as passed
    row.has = true;
    row.values = {ins.values[1]};
    return true;
}

// The stored sum of a posting, rounded as every stored quantity: written again when
// the rounding changes it.  An overflow of the sum (1e308 + 1e308), a no-number or a
// null already stored raises, and the save rolls back with the row's change.
void roundStoredSum(Connection& c, long lngSpId, long lngCkId, const QVariant& stored)
{
    if (stored.isNull()) throw VbError(94, QStringLiteral("无效使用 Null"));
    const double sum = stored.toDouble();
    const double rounded = RoundNum(sum);
    conv::RequireFinite(sum);
    conv::RequireFinite(rounded);
    if (rounded != sum)
        run(c, QStringLiteral("UPDATE TSpkc SET SpkcSl=? WHERE SpkcSpId=? AND SpkcCkId=?"), {rounded, L(lngSpId), L(lngCkId)});
}

// SQLite: the goods totals from the goods' cost price and the sum of its stock rows
// as read: SpKc = RoundNum(sum), SpJe = RoundNum(SpCbj * SpKc).
void storeTotalsSqlite(Connection& c, long lngSpId, const QVariant& cbj, const QVariant& sum)
{
    if (cbj.isNull()) throw VbError(94, QStringLiteral("无效使用 Null"));
    const double kc = RoundNum(NumberThroughText(sum));
    const double je = RoundNum(cbj.toDouble() * kc);
    requireFiniteTotals(sum, kc, je);
    run(c, QStringLiteral("UPDATE TSp SET SpKc=?, SpJe=? WHERE SpId=?"), {kc, je, L(lngSpId)});
}

// Runs `select` ("… in (%1)") over `ids` a slice at a time, each slice bound as the
// values of one of three kept statements (8, 64 or 512 places; a short slice repeats
// its last id), and hands every row to `take`.  A batch reads its rows this way
// instead of one statement per row.
template <typename Take>
void eachRowOfIds(Connection& c, const QString& select, const std::vector<long>& ids, Take take)
{
    for (size_t at = 0; at < ids.size();) {
        const size_t left = ids.size() - at;
        const int places = left <= 8 ? 8 : left <= 64 ? 64 : 512;
        QString marks = QStringLiteral("?");
        marks.reserve(places * 2);
        for (int i = 1; i < places; ++i) marks += QStringLiteral(",?");
        const size_t n = std::min(left, size_t(places));
        QVariantList bound;
        bound.reserve(places);
        for (int i = 0; i < places; ++i) bound << L(ids[at + std::min(size_t(i), n - 1)]);
        StatementResult q = c.Run(select.arg(marks), bound);
        while (q.next()) take(q);
        at += n;
    }
}

// A batch on SQLite: each pair added in place (a pair without a row it could be added
// to posts as PostSpkcSl does), then the sums just written read back together and
// rounded, then each goods item's totals from one read of every goods' cost price and
// stock sum: two statements a line, as a posting by hand would run, where posting line
// by line reads each row and each goods item back on its own.
void postBatchSqlite(Connection& c, const std::map<std::pair<long, long>, double>& merged, long lngPcNum, double dblCzyId)
{
    const QString now = nowText();
    std::vector<std::pair<long, long>> added;  // the pairs added in place, in posting order
    added.reserve(merged.size());
    std::vector<long> goods;  // each goods item once, in goods order
    goods.reserve(merged.size());
    for (const auto& [key, qty] : merged) {
        if (goods.empty() || goods.back() != key.first) goods.push_back(key.first);
        if (addInPlaceSqlite(c, key.first, key.second, qty, now, lngPcNum, dblCzyId)) {
            added.push_back(key);
            continue;
        }
        FirstRow row;
        if (insertOrAddToNew(c, key.first, key.second, qty, now, lngPcNum, dblCzyId, row))
            roundStoredSum(c, key.first, key.second, row.values[0]);
    }
    if (!added.empty()) {
        std::map<std::pair<long, long>, QVariant> stored;
        std::vector<long> addedGoods;
        for (const auto& key : added)
            if (addedGoods.empty() || addedGoods.back() != key.first) addedGoods.push_back(key.first);
        eachRowOfIds(c, QStringLiteral("SELECT SpkcSpId, SpkcCkId, SpkcSl FROM TSpkc WHERE SpkcSpId IN (%1)"), addedGoods,
                     [&](StatementResult& q) {
                         const std::pair<long, long> key{long(q.value(0).toLongLong()), long(q.value(1).toLongLong())};
                         if (merged.count(key)) stored[key] = q.value(2);
                     });
        for (const auto& key : added) {
            const auto it = stored.find(key);
            if (it == stored.end()) raiseNoRow();
            roundStoredSum(c, key.first, key.second, it->second);
        }
    }
    std::map<long, std::pair<QVariant, QVariant>> totals;  // goods: its cost price and stock sum
    eachRowOfIds(c,
                 QStringLiteral("SELECT SpId, SpCbj, (SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=TSp.SpId) FROM TSp WHERE SpId IN (%1)"),
                 goods, [&](StatementResult& q) { totals[long(q.value(0).toLongLong())] = {q.value(1), q.value(2)}; });
    for (long sp : goods) {
        const auto it = totals.find(sp);
        if (it == totals.end()) raiseNoRow();  // a goods item without its row fails the posting
        storeTotalsSqlite(c, sp, it->second.first, it->second.second);
    }
}
} // namespace

void PostSpkcSl(Connection& c, long lngSpId, long lngCkId, double dblSl, long lngPcNum, double dblCzyId)
{
    InTransaction(c, "PostSpkcSl", [&] {
        conv::RequireFinite(dblSl);  // before anything is written
        const QString now = nowText();
        // The common case, an existing row: add in place.  The row stays locked to the
        // end of the transaction, so the rounding below sees no one else's change.
        // Only a stock the quantity cannot overflow is added to (roomFor).  A row the
        // test leaves alone is told apart by insertOrAddToNew.
        FirstRow row;
        if (c.Engine() == DbEngine::SQLite) {
            if (addInPlaceSqlite(c, lngSpId, lngCkId, dblSl, now, lngPcNum, dblCzyId))
                row = run(c, QStringLiteral("SELECT SpkcSl FROM TSpkc WHERE SpkcSpId=? AND SpkcCkId=?"), {L(lngSpId), L(lngCkId)});
        } else {
            row = run(c, QStringLiteral("UPDATE TSpkc SET SpkcSl=SpkcSl+?, SpkcEDate=?, SpkcECzyId=?, SpkcEPcNum=? "
                                        "WHERE SpkcSpId=? AND SpkcCkId=? AND ABS(SpkcSl)<=? RETURNING SpkcSl"),
                      {dblSl, now, dblCzyId, L(lngPcNum), L(lngSpId), L(lngCkId), roomFor(dblSl)});
        }
        if (!row.has && !insertOrAddToNew(c, lngSpId, lngCkId, dblSl, now, lngPcNum, dblCzyId, row)) return;
        roundStoredSum(c, lngSpId, lngCkId, row.values[0]);
    });
}

void RecomputeSpKcJe(Connection& c, long lngSpId)
{
    InTransaction(c, "RecomputeSpKcJe", [&] {
        if (c.Engine() == DbEngine::PostgreSQL) {
            // Take the goods row's lock first; the statement after it then reads
            // afresh, so its sum includes every posting committed before us (a sum
            // read in the locking statement itself would be as old as its start).
            const FirstRow goods = run(c, QStringLiteral("SELECT SpCbj FROM TSp WHERE SpId=? FOR UPDATE"), {L(lngSpId)});
            if (!goods.has) raiseNoRow();
            if (goods.values[0].isNull()) throw VbError(94, QStringLiteral("无效使用 Null"));
            // The totals are written rounded by the database and handed back with the
            // sum they came from; where the database's rounding differs from RoundNum
            // (a half, or the last of the digits), RoundNum's values are written over.
            const QString kcSql = QStringLiteral("ROUND(CAST(COALESCE(s.t, 0) AS NUMERIC), %1)").arg(pintRoundDigits);
            const QString update =
                QStringLiteral("UPDATE TSp SET SpKc=%1, SpJe=ROUND(CAST(SpCbj AS NUMERIC) * %1, %2) "
                               "FROM (SELECT SUM(SpkcSl) AS t FROM TSpkc WHERE SpkcSpId=?) s WHERE SpId=? RETURNING SpKc, SpJe, s.t")
                    .arg(kcSql)
                    .arg(pintRoundDigits);
            const FirstRow done = run(c, update, {L(lngSpId), L(lngSpId)});
            if (!done.has) raiseNoRow();
            const double kc = RoundNum(NumberThroughText(done.values[2]));
            const double je = RoundNum(goods.values[0].toDouble() * kc);
            requireFiniteTotals(done.values[2], kc, je);
            if (done.values[0].toDouble() != kc || done.values[1].toDouble() != je)
                run(c, QStringLiteral("UPDATE TSp SET SpKc=?, SpJe=? WHERE SpId=?"), {kc, je, L(lngSpId)});
            return;
        }
        // On SQLite the posting's own write already holds the file: one read.
        const FirstRow goods = run(c, QStringLiteral("SELECT SpCbj, (SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=?) FROM TSp WHERE SpId=?"),
                                   {L(lngSpId), L(lngSpId)});
        if (!goods.has) raiseNoRow();
        storeTotalsSqlite(c, lngSpId, goods.values[0], goods.values[1]);
    });
}

void PostStockLines(Connection& c, const std::vector<StockLine>& lines, long lngPcNum, double dblCzyId)
{
    InTransaction(c, "PostStockLines", [&] {
        // Every quantity and every merged sum is checked before the first write.
        std::map<std::pair<long, long>, double> merged;  // (goods, warehouse), in that order
        for (const StockLine& l : lines) {
            conv::RequireFinite(l.qty);
            double& q = merged[{l.spId, l.ckId}];
            // Rounded at each step like every stored quantity: a pair without a stock
            // row yet stores the sum as it comes, and 0.1 + 0.2 must not become
            // 0.30000000000000004 there.
            q = RoundNum(q + l.qty);
            conv::RequireFinite(q);
        }
        // Stock rows in (goods, warehouse) order, then the goods rows in goods order:
        // two saves take the rows they share in the same order, so neither waits for
        // a row the other holds while holding one it waits for.
        if (c.Engine() == DbEngine::SQLite) return postBatchSqlite(c, merged, lngPcNum, dblCzyId);
        for (const auto& [key, qty] : merged) PostSpkcSl(c, key.first, key.second, qty, lngPcNum, dblCzyId);
        long last = 0;
        bool any = false;
        for (const auto& [key, qty] : merged) {
            if (any && key.first == last) continue;
            RecomputeSpKcJe(c, key.first);
            last = key.first;
            any = true;
        }
    });
}

void AddStockLines(const std::vector<StockLine>& lines)
{
    PostStockLines(MainConnOrRaise(), lines, plngPcNum, pdblCurrentCzyId);
}

void AddSpkcSl(long lngSpId, long lngCkId, double dblSl)
{
    PostSpkcSl(MainConnOrRaise(), lngSpId, lngCkId, dblSl, plngPcNum, pdblCurrentCzyId);
}

void UpdateSpKcJe(long lngSpId, double /*dblSl*/) { RecomputeSpKcJe(MainConnOrRaise(), lngSpId); }

namespace {
double readOut(const QString& sql, const QVariantList& params)
{
    RecordsetPtr rs = GetRecordSetFromMainDBBound(sql, params);
    if (!rs || rs->RecordCount() == 0) return 0;
    rs->MoveFirst();
    return NumberThroughText(rs->Fields(0).Value());
}
} // namespace

double GetSpKc(long lngSpId)
{
    return readOut(QStringLiteral("select sum(SpkcSl) as SumKc from TSpkc where SpkcSpId=?"), {static_cast<qlonglong>(lngSpId)});
}

double GetSpkcSl(long lngSpId, long lngCkId)
{
    return readOut(QStringLiteral("select SpkcSl from TSpkc where SpkcSpId=? and SpkcCkId=?"),
                   {static_cast<qlonglong>(lngSpId), static_cast<qlonglong>(lngCkId)});
}

QString OpenOrderLinesFromWhere(const QString& strOrderStem)
{
    const QString h = u'T' + strOrderStem, l = h + QStringLiteral("Mx"), mx = strOrderStem + QStringLiteral("Mx");
    return QStringLiteral(" from ") + l + QStringLiteral(" inner join ") + h + QStringLiteral(" on ") + l + u'.' + mx +
           strOrderStem + QStringLiteral("Id = ") + h + u'.' + strOrderStem + QStringLiteral("Id where ") + l + u'.' + mx +
           QStringLiteral("SpId=? and ") + h + u'.' + strOrderStem + QStringLiteral("DdztId = 1");
}

double GetCgddWillInSl(long lngSpId)
{
    return readOut(QStringLiteral("select sum(CgddMxSl) as CgddMxSlSum") + OpenOrderLinesFromWhere(QStringLiteral("Cgdd")),
                   {static_cast<qlonglong>(lngSpId)});
}

double GetXsddWillOutSl(long lngSpId)
{
    return readOut(QStringLiteral("select sum(XsddMxSl) as XsddMxSlSum") + OpenOrderLinesFromWhere(QStringLiteral("Xsdd")),
                   {static_cast<qlonglong>(lngSpId)});
}

StockLimitSql StockLimitCondition(StockLimitSide side, long lngCkId)
{
    const bool lower = side == StockLimitSide::Lower;
    const QString cmp = lower ? QStringLiteral(" <= ") : QStringLiteral(" >= ");
    StockLimitSql q;
    if (lngCkId == -2) {
        q.kc = QStringLiteral("TSp.SpKc");
        q.limit = lower ? QStringLiteral("TSp.SpKcMin") : QStringLiteral("TSp.SpKcMax");
        q.from = QStringLiteral("TSp");
        q.where = q.kc + cmp + q.limit;
        return q;
    }
    const QString w = conv::NumText(double(lngCkId));
    q.kc = GetIsNullZeroFunStringForSql(QStringLiteral("TSpkc.SpkcSl"));
    q.limit = lower ? QStringLiteral("TSpKcLimit.SpKcLimitKcMin") : QStringLiteral("TSpKcLimit.SpKcLimitKcMax");
    q.from = QStringLiteral("(TSpKcLimit inner join TSp on TSpKcLimit.SpKcLimitSpId = TSp.SpId) left join TSpkc on "
                            "TSpkc.SpkcSpId = TSp.SpId and TSpkc.SpkcCkId = ") +
             w;
    q.where = QStringLiteral("TSpKcLimit.SpKcLimitCkId = ") + w + QStringLiteral(" and ") + q.kc + cmp + q.limit;
    return q;
}

QDateTime GetSzqcDate()
{
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from TSzqc where SzqcLast=") + QString::number(GetBolAsInt(true)));
    const QDateTime none(QDate(1900, 1, 1), QTime(0, 0));
    if (!rs || rs->RecordCount() == 0) return none;
    rs->MoveFirst();
    QVariant v = rs->Fields(QStringLiteral("SzqcDate")).Value();
    if (v.isNull()) return none;
    return conv::ToDate(v);
}

QDateTime GetSzqcDateById(long lngSzqcId)
{
    RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select SzqcDate from TSzqc where SzqcId=?"),
                                                  {static_cast<qlonglong>(lngSzqcId)});
    return conv::ToDate(RequireValue(rs, QStringLiteral("SzqcDate")));
}
