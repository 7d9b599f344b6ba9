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
#include <set>
#include <tuple>
#include "records/writer.h"
#include "platform/shopclock.h"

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

// Each row a statement gives back, on Connection::Run: a batch statement of a posting
// has the same text save after save, so it stays prepared (kept on the server) instead
// of being parsed again for each posting, and no recordset is built for its rows.
template <typename Each>
void eachRow(Connection& c, const QString& sql, const QVariantList& params, Each each)
{
    StatementResult q = c.Run(sql, params);
    while (q.isSelect() && q.next()) each(q);
}

// The stamp of a posting, as text: made once per second, not once per line (making a
// local date-time costs more than the posting's own statement).
QString nowText()
{
    static qint64 second = -1;
    static QString text;
    const qint64 s = ShopNowMSecs() / 1000;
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
    // A row stored under its own read: a sequence the transaction kept for the table is stale.
    ForgetSequence(c, QStringLiteral("TSpkc"));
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
        if (kept.values[0].isNull()) throw VbError(errnum::kInvalidUseOfNull, QStringLiteral("无效使用 Null"));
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
    if (stored.isNull()) throw VbError(errnum::kInvalidUseOfNull, QStringLiteral("无效使用 Null"));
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
    if (cbj.isNull()) throw VbError(errnum::kInvalidUseOfNull, QStringLiteral("无效使用 Null"));
    const double kc = RoundNum(NumberThroughText(sum));
    const double je = RoundNum(cbj.toDouble() * kc);
    requireFiniteTotals(sum, kc, je);
    run(c, QStringLiteral("UPDATE TSp SET SpKc=?, SpJe=? WHERE SpId=?"), {kc, je, L(lngSpId)});
}

// Each slice of `items` that one statement of `width` values a row (beside `fixed`
// others) can bind, in order.
template <typename T, typename Each>
void eachSlice(const Connection& c, const std::vector<T>& items, size_t width, size_t fixed, Each each)
{
    const size_t per = RowsPerStatement(c.Engine(), width, fixed);
    for (size_t at = 0; at < items.size(); at += per) each(at, std::min(per, items.size() - at));
}

QString marks(size_t n)
{
    return n ? QStringLiteral("?") + QStringLiteral(",?").repeated(qsizetype(n) - 1) : QString();
}

using PairKey = std::pair<long, long>;

// The stock rows of the pairs added in place, in one statement per slice: the sums as
// stored now, by pair; a pair absent from the answer had no row the quantity could be
// added to (none, a null or no-number stock, or one the quantity would overflow).
std::map<PairKey, QVariant> addInPlace(Connection& c, const std::map<PairKey, double>& merged, const QString& now, long lngPcNum,
                                       double dblCzyId)
{
    std::map<PairKey, QVariant> stored;
    std::vector<std::pair<PairKey, double>> rows(merged.begin(), merged.end());
    // One warehouse for every pair (a stock-take, most documents): it is bound once per
    // statement, and each row carries a value less.
    const long ck = rows.empty() ? 0 : rows.front().first.second;
    if (std::all_of(rows.begin(), rows.end(), [ck](const auto& r) { return r.first.second == ck; })) {
        static const std::vector<ColType> one{ColType::ShortId, ColType::Double, ColType::Double};
        eachSlice(c, rows, one.size(), 4, [&](size_t at, size_t n) {
            QVariantList v{now, dblCzyId, L(lngPcNum)};
            for (size_t i = at; i < at + n; ++i) v << L(rows[i].first.first) << rows[i].second << roomFor(rows[i].second);
            v << L(ck);
            eachRow(c,
                    QStringLiteral("UPDATE TSpkc SET SpkcSl=SpkcSl+v.column2, SpkcEDate=?, SpkcECzyId=?, SpkcEPcNum=? FROM (VALUES ") +
                        ValuesRowsSql(one, n, c.Engine()) +
                        QStringLiteral(") AS v WHERE TSpkc.SpkcSpId=v.column1 AND TSpkc.SpkcCkId=? AND ABS(TSpkc.SpkcSl)<=v.column3 "
                                       "RETURNING SpkcSpId, SpkcCkId, SpkcSl"),
                    v, [&](const StatementResult& q) { stored[{long(conv::ToLong(q.value(0))), long(conv::ToLong(q.value(1)))}] = q.value(2); });
        });
        return stored;
    }
    static const std::vector<ColType> types{ColType::ShortId, ColType::ShortId, ColType::Double, ColType::Double};
    eachSlice(c, rows, types.size(), 3, [&](size_t at, size_t n) {
        QVariantList v{now, dblCzyId, L(lngPcNum)};
        for (size_t i = at; i < at + n; ++i) v << L(rows[i].first.first) << L(rows[i].first.second) << rows[i].second << roomFor(rows[i].second);
        eachRow(c,
                QStringLiteral("UPDATE TSpkc SET SpkcSl=SpkcSl+v.column3, SpkcEDate=?, SpkcECzyId=?, SpkcEPcNum=? FROM (VALUES ") +
                    ValuesRowsSql(types, n, c.Engine()) +
                    QStringLiteral(") AS v WHERE TSpkc.SpkcSpId=v.column1 AND TSpkc.SpkcCkId=v.column2 AND ABS(TSpkc.SpkcSl)<=v.column4 "
                                   "RETURNING SpkcSpId, SpkcCkId, SpkcSl"),
                v, [&](const StatementResult& q) { stored[{long(conv::ToLong(q.value(0))), long(conv::ToLong(q.value(1)))}] = q.value(2); });
    });
    return stored;
}

// The pairs without a row the quantity was added to: their rows inserted in one
// statement, or added to where another workstation has just made one.  A pair added
// to gives its stored sum into `stored`; a new row holds the quantity as passed.  A row
// that is there but takes no addition (a null, a no-number, an overflow) raises as
// PostSpkcSl does.
void insertMissing(Connection& c, const std::vector<std::pair<PairKey, double>>& missing, const QString& now, long lngPcNum,
                   double dblCzyId, std::map<PairKey, QVariant>& stored)
{
    if (missing.empty()) return;
    // The sequences are kept for the connection's transaction (records/writer.h); a
    // posting under another workstation's number reads its own.
    double gene;
    if (lngPcNum == plngPcNum) {
        gene = TakeSequences(c, QStringLiteral("TSpkc"), missing.size());
    } else {
        RecordsetPtr g = RequireRecordset(c.OpenRecordset(QStringLiteral("SELECT MAX(SpkcIdGene) FROM TSpkc WHERE SpkcNPcNum=?"), {L(lngPcNum)}));
        gene = (g->RecordCount() > 0 ? (g->MoveFirst(), NumberThroughText(g->Fields(0).Value())) : 0) + 1;
    }
    std::set<PairKey> answered;
    eachSlice(c, missing, 11, 0, [&](size_t at, size_t n) {
        QVariantList v;
        std::map<double, PairKey> ours;  // the new ids: a row under one of them is ours
        for (size_t i = at; i < at + n; ++i, ++gene) {
            const double newId = GetNewLongId(lngPcNum, gene);
            if (gene < 1 || newId == 0 || newId == -1)
                throw VbError(errnum::kBadId, QStringLiteral("无法为库存记录生成有效的编号（机号 %1）").arg(lngPcNum));
            ours[newId] = missing[i].first;
            v << newId << L(missing[i].first.first) << L(missing[i].first.second) << missing[i].second << gene << now << dblCzyId
              << L(lngPcNum) << now << dblCzyId << L(lngPcNum);
        }
        QString rows;
        for (size_t i = 0; i < n; ++i) rows += (i ? QStringLiteral(",") : QString()) + QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?)");
        RecordsetPtr rs;
        try {
            rs = RequireRecordset(c.OpenRecordset(
                QStringLiteral("INSERT INTO TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl, SpkcIdGene, SpkcNDate, SpkcNCzyId, SpkcNPcNum, "
                               "SpkcEDate, SpkcECzyId, SpkcEPcNum) VALUES ") +
                    rows +
                    QStringLiteral(" ON CONFLICT (SpkcSpId, SpkcCkId) DO UPDATE SET SpkcSl=TSpkc.SpkcSl+excluded.SpkcSl, "
                                   "SpkcEDate=excluded.SpkcEDate, SpkcECzyId=excluded.SpkcECzyId, SpkcEPcNum=excluded.SpkcEPcNum "
                                   "WHERE ABS(TSpkc.SpkcSl)<=1.7976931348623157e308-ABS(excluded.SpkcSl) "
                                   "RETURNING SpkcId, SpkcSpId, SpkcCkId, SpkcSl"),
                v));
        } catch (const VbError& e) {
            RaiseIfIdTaken(QStringLiteral("TSpkc"), e);
            throw;
        }
        if (rs->RecordCount() > 0)
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
                const PairKey key{long(conv::ToLong(rs->Fields(1).Value())), long(conv::ToLong(rs->Fields(2).Value()))};
                answered.insert(key);
                if (!ours.count(conv::ToDouble(rs->Fields(0).Value()))) stored[key] = rs->Fields(3).Value();
            }
    });
    for (const auto& [key, qty] : missing) {
        if (answered.count(key)) continue;
        // The pair's row is there but was not added to.  Nothing of it was written.
        const FirstRow kept = run(c, QStringLiteral("SELECT SpkcSl FROM TSpkc WHERE SpkcSpId=? AND SpkcCkId=?"), {L(key.first), L(key.second)});
        if (!kept.has) raiseNoRow();
        if (kept.values[0].isNull()) throw VbError(errnum::kInvalidUseOfNull, QStringLiteral("无效使用 Null"));
        conv::RaiseNotFinite();
    }
}

// The sums added to, rounded as every stored quantity: the few that the rounding
// changes written again in one statement.
void roundStoredSums(Connection& c, const std::map<PairKey, QVariant>& stored)
{
    std::vector<std::pair<PairKey, double>> rounded;
    for (const auto& [key, value] : stored) {
        if (value.isNull()) throw VbError(errnum::kInvalidUseOfNull, QStringLiteral("无效使用 Null"));
        const double sum = value.toDouble();
        const double r = RoundNum(sum);
        conv::RequireFinite(sum);
        conv::RequireFinite(r);
        if (r != sum) rounded.push_back({key, r});
    }
    static const std::vector<ColType> types{ColType::ShortId, ColType::ShortId, ColType::Double};
    eachSlice(c, rounded, types.size(), 0, [&](size_t at, size_t n) {
        QVariantList v;
        for (size_t i = at; i < at + n; ++i) v << L(rounded[i].first.first) << L(rounded[i].first.second) << rounded[i].second;
        c.Execute(QStringLiteral("UPDATE TSpkc SET SpkcSl=v.column3 FROM (VALUES ") + ValuesRowsSql(types, n, c.Engine()) +
                      QStringLiteral(") AS v WHERE TSpkc.SpkcSpId=v.column1 AND TSpkc.SpkcCkId=v.column2"),
                  v);
    });
}

// The goods totals of every goods item posted: the sums of their stock rows read in one
// statement, SpKc = RoundNum(sum) and SpJe = RoundNum(SpCbj * SpKc) worked out here
// and written in one UPDATE … FROM (VALUES …).
void storeTotals(Connection& c, const std::vector<long>& goods, const std::map<long, QVariant>& cbj)
{
    std::map<long, QVariant> sums;
    eachSlice(c, goods, 1, 0, [&](size_t at, size_t n) {
        QVariantList v;
        for (size_t i = at; i < at + n; ++i) v << L(goods[i]);
        eachRow(c, QStringLiteral("SELECT SpkcSpId, SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId IN (") + marks(n) + QStringLiteral(") GROUP BY SpkcSpId"),
                v, [&](const StatementResult& q) { sums[long(conv::ToLong(q.value(0)))] = q.value(1); });
    });
    std::vector<std::tuple<long, double, double>> totals;
    totals.reserve(goods.size());
    for (long sp : goods) {
        const auto price = cbj.find(sp);
        if (price == cbj.end()) raiseNoRow();
        if (price->second.isNull()) throw VbError(errnum::kInvalidUseOfNull, QStringLiteral("无效使用 Null"));
        const QVariant sum = sums.count(sp) ? sums[sp] : QVariant();
        const double kc = RoundNum(NumberThroughText(sum));
        const double je = RoundNum(price->second.toDouble() * kc);
        requireFiniteTotals(sum, kc, je);
        totals.emplace_back(sp, kc, je);
    }
    static const std::vector<ColType> types{ColType::ShortId, ColType::Double, ColType::Double};
    eachSlice(c, totals, types.size(), 0, [&](size_t at, size_t n) {
        QVariantList v;
        for (size_t i = at; i < at + n; ++i) v << L(std::get<0>(totals[i])) << std::get<1>(totals[i]) << std::get<2>(totals[i]);
        // A goods row whose totals stay as they are is not rewritten.
        c.Execute(QStringLiteral("UPDATE TSp SET SpKc=v.column2, SpJe=v.column3 FROM (VALUES ") + ValuesRowsSql(types, n, c.Engine()) +
                      QStringLiteral(") AS v WHERE TSp.SpId=v.column1 AND (TSp.SpKc IS NULL OR TSp.SpJe IS NULL OR TSp.SpKc<>v.column2 OR "
                                     "TSp.SpJe<>v.column3)"),
                  v);
    });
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
            if (goods.values[0].isNull()) throw VbError(errnum::kInvalidUseOfNull, QStringLiteral("无效使用 Null"));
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

LockedGoods LockGoodsRows(Connection& c, std::vector<long> ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    LockedGoods out;
    // Ascending ids, slice after slice: every save takes the goods rows it shares with
    // another in the same order, so neither holds one the other waits for.
    eachSlice(c, ids, 1, 0, [&](size_t at, size_t n) {
        QVariantList v;
        for (size_t i = at; i < at + n; ++i) v << L(ids[i]);
        eachRow(c,
                QStringLiteral("SELECT SpId, SpCbj, SpKc, SpJe FROM TSp WHERE SpId IN (") + marks(n) + QStringLiteral(") ORDER BY SpId") +
                    SqlForUpdate(),
                v, [&](const StatementResult& q) {
                    const long id = long(conv::ToLong(q.value(0)));
                    const QVariant cbj = q.value(1), kc = q.value(2), je = q.value(3);
                    out.cbj[id] = cbj;
                    if (!cbj.isNull() && !kc.isNull() && !je.isNull() && RoundNum(cbj.toDouble() * kc.toDouble()) == je.toDouble())
                        out.settled.insert(id);
                });
    });
    for (long id : ids)
        if (!out.cbj.count(id)) out.missing.push_back(id);
    return out;
}

void PostStockLines(Connection& c, const std::vector<StockLine>& lines, long lngPcNum, double dblCzyId, const LockedGoods* locked)
{
    InTransaction(c, "PostStockLines", [&] {
        // Every quantity and every merged sum is checked before the first write.
        std::map<PairKey, double> merged;  // (goods, warehouse), in that order
        for (const StockLine& l : lines) {
            conv::RequireFinite(l.qty);
            double& q = merged[{l.spId, l.ckId}];
            // Rounded at each step like every stored quantity: a pair without a stock
            // row yet stores the sum as it comes, and 0.1 + 0.2 must not become
            // 0.30000000000000004 there.
            q = RoundNum(q + l.qty);
            conv::RequireFinite(q);
        }
        if (merged.empty()) return;
        std::vector<long> goods;  // each goods item once, in goods order
        for (const auto& [key, qty] : merged)
            if (goods.empty() || goods.back() != key.first) goods.push_back(key.first);
        // The goods rows first, in ascending id order (the caller's lock where it took
        // one for these goods): whoever posts a goods item's stock holds its row, so
        // the stock rows need no order of their own, and the sums read below are final.
        std::vector<long> unlocked;
        for (long sp : goods)
            if (!locked || !locked->cbj.count(sp)) unlocked.push_back(sp);
        LockedGoods mine;
        if (!unlocked.empty()) mine = LockGoodsRows(c, unlocked);
        std::map<long, QVariant> cbj = mine.cbj;
        std::set<long> settled = mine.settled;
        if (locked)
            for (long sp : goods)
                if (const auto it = locked->cbj.find(sp); it != locked->cbj.end()) {
                    cbj[sp] = it->second;
                    if (locked->settled.count(sp)) settled.insert(sp);
                }
        // A goods item without its row fails the posting before anything is written.
        if (!mine.missing.empty()) raiseNoRow();
        const QString now = nowText();
        std::map<PairKey, QVariant> stored = addInPlace(c, merged, now, lngPcNum, dblCzyId);
        std::vector<std::pair<PairKey, double>> missing;
        for (const auto& [key, qty] : merged)
            if (!stored.count(key)) missing.push_back({key, qty});
        insertMissing(c, missing, now, lngPcNum, dblCzyId, stored);
        roundStoredSums(c, stored);
        // A goods item whose quantities add up to nothing (a transfer, a line an edit
        // leaves as it was) keeps its stock sum, so totals that were right stay right.
        std::map<long, double> net;
        for (const auto& [key, qty] : merged) {
            double& q = net[key.first];
            q = RoundNum(q + qty);
        }
        std::vector<long> changed;
        for (long sp : goods)
            if (net[sp] != 0 || !settled.count(sp)) changed.push_back(sp);
        if (!changed.empty()) storeTotals(c, changed, cbj);
    });
}

void AddStockLines(const std::vector<StockLine>& lines, const LockedGoods* locked)
{
    PostStockLines(MainConnOrRaise(), lines, plngPcNum, pdblCurrentCzyId, locked);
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

QString StockFiguresColumns(const QString& id)
{
    // The same sums as the single read-outs, one subquery each, correlated on the goods
    // row: a goods item is summed over exactly the rows its own read-out sums.
    const auto openSum = [&id](const QString& stem) {
        QString fw = OpenOrderLinesFromWhere(stem);
        fw.replace(QStringLiteral("SpId=?"), QStringLiteral("SpId=") + id);
        return QStringLiteral("(select sum(%1MxSl)").arg(stem) + fw + u')';
    };
    return QStringLiteral(", (select sum(SpkcSl) from TSpkc where SpkcSpId=") + id + QStringLiteral(") as StockFigureKc, ") +
           openSum(QStringLiteral("Cgdd")) + QStringLiteral(" as StockFigureCgddWillIn, ") + openSum(QStringLiteral("Xsdd")) +
           QStringLiteral(" as StockFigureXsddWillOut");
}

GoodsStockFigures StockFiguresOfRow(Recordset& rs)
{
    return {rulesdetail::NumberThroughText(rs.Value(QStringLiteral("StockFigureKc"))),
            rulesdetail::NumberThroughText(rs.Value(QStringLiteral("StockFigureCgddWillIn"))),
            rulesdetail::NumberThroughText(rs.Value(QStringLiteral("StockFigureXsddWillOut")))};
}

std::map<long, GoodsStockFigures> GetStockFiguresOf(const std::vector<long>& spIds)
{
    std::map<long, GoodsStockFigures> out;
    if (spIds.empty()) return out;
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select TSp.SpId") + StockFiguresColumns(QStringLiteral("TSp.SpId")) +
                                             QStringLiteral(" from TSp where ") + rulesdetail::GoodsIdFilter(QStringLiteral("TSp.SpId"), spIds));
    if (!rs) return out;
    const std::unordered_set<long> keep = rulesdetail::IdsOfLongList(spIds);
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const long sp = long(rs->Fields(0).Value().toLongLong());
        if (!keep.empty() && !keep.count(sp)) continue;
        out[sp] = StockFiguresOfRow(*rs);
    }
    return out;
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
