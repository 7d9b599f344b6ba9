#include "opening.h"
#include <algorithm>

#include "data/dal.h"
#include "data/dialect.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/recordset.h"
#include "records/doc_writers_opening.h"
#include "records/dockinds.h"
#include "records/tabledef.h"
#include "records/writer.h"
#include "rules/money_totals.h"
#include "rules/roundnum.h"
#include "rules/rulesdetail.h"
#include "rules/stock.h"
#include "rules/stockmoves.h"
#include <map>
#include <set>

namespace opening {

namespace {

const QString kOpeningModule = QStringLiteral("mdlOpening");

RecordsetPtr openingQuery(const QString& strSQL)
{
    return rulesdetail::RequireRecordset(GetRecordSetFromMainDB(strSQL));
}

long openingCount(const QString& strSQL)
{
    RecordsetPtr rs = openingQuery(strSQL);
    if (rs->RecordCount() == 0) return 0;
    rs->MoveFirst();
    return static_cast<long>(conv::ToLong(rs->Fields(0).Value()));
}

// A statement of the transaction that must succeed; the data access has reported a
// refusal already.
void openingExec(const QString& strSQL, const char* routine)
{
    RequireStep(ExecSql4MainDB(strSQL), QString::fromLatin1(routine));
}

// Reports a failure caught around a transaction, unless it was reported already.
void reportOpeningFailure(const VbError& e, const char* proc)
{
    if (e.Number() == errnum::kAlreadyReported) return;
    CaptureError(e);
    ErrHandle(kOpeningModule, QString::fromLatin1(proc), QString(), QString());
}

void advanceOpening(const ProgressStep& step)
{
    if (step) step();
}

// The child tables of a kind's documents beyond its header and line tables, cleared
// with them.  Every kind is cleared; only these are written here.
struct OldBillKindSpec {
    const char* code;
    std::initializer_list<const char*> extraTables;
};
// The other-cost rows of the sale kinds go with their documents: ids start again once a
// table is empty, and new sales would take over orphaned rows.
const OldBillKindSpec kOldBillExtras[] = {
    {"Lsxsd", {"TLsxsdQtcb"}},
    {"Pdhzd", {"TPdhzdMissMx", "TPdhzdFqpddList"}},
    {"Pfxsd", {"TPfxsdQtcb"}},
    {"Xsdd", {"TXsddQtcb"}},
};

// Every document table of a kind (named after its header, "TPfxsd…") is its header,
// its lines or one of its extra tables: a table added to a kind and left out here would
// keep its rows while their documents are cleared.
[[maybe_unused]] const bool kOldBillKindsChecked = registryfaults::AddCheck(registryfaults::Cause::KindLists, [] {
    QStringList faults;
    const QString mend = QStringLiteral(" (kOldBillExtras, src/rules/opening.cpp).");
    for (const OldBillKindSpec& s : kOldBillExtras) {
        if (!FindDocKind(QString::fromLatin1(s.code)))
            faults << QStringLiteral("the old bills' extra tables name the kind \"%1\", which no kind has (DocKinds(), "
                                     "src/records/dockinds.cpp); give them a kind's code")
                              .arg(QLatin1String(s.code)) +
                          mend;
        for (const char* t : s.extraTables)
            if (const DocKind* k = FindDocKind(QString::fromLatin1(s.code));
                k && (!FindMainTable(QString::fromLatin1(t)) || !QString::fromLatin1(t).startsWith(k->HeadTable())))
                faults << QStringLiteral("the old bills' extra table \"%1\" of \"%2\" is no table of that kind's documents (one named after "
                                         "its header %3 in src/records/schema_*.cpp); name one")
                                  .arg(QLatin1String(t), k->Code(), k->HeadTable()) +
                              mend;
    }
    for (const OldBillKind& o : OldBillKinds())
        for (const TableDef& t : DocumentTableDefs()) {
            if (!t.name.startsWith(o.headTable) || o.tables.contains(t.name)) continue;
            // A longer kind's own tables ("TCgjhjsd" is no table of "TCgjh…").
            bool other = false;
            for (const OldBillKind& p : OldBillKinds())
                other |= p.headTable.size() > o.headTable.size() && t.name.startsWith(p.headTable);
            if (!other)
                faults << QStringLiteral("the table %1 of the kind \"%2\" is not cleared with its old bills; add it to its extra tables")
                                  .arg(t.name, o.name) +
                              mend;
        }
    return faults;
});

} // namespace

long GetLastSzqcId()
{
    RecordsetPtr rs = openingQuery(QStringLiteral("select SzqcId from TSzqc where SzqcLast=") + QString::number(GetBolAsInt(true)));
    if (rs->RecordCount() == 0) return 0;
    rs->MoveFirst();
    return static_cast<long>(rs->Fields(QStringLiteral("SzqcId")).Lng());
}

SzqcRowCounts CountSzqcRows()
{
    SzqcRowCounts c;
    c.spkcRows = openingCount(QStringLiteral("select count(SpkcId) as RecCount from TSpkc where SpkcSl<>0"));
    c.spRows = openingCount(QStringLiteral("select count(SpId) as RecCount from TSp where SpKc<>0"));
    return c;
}

std::span<const SzqcCwItemDef> SzqcCwItems()
{
    static constexpr SzqcCwItemDef items[] = {
        {"Xj", "现金"},
        {"CgjhQfk", "采购进货欠付款"},
        {"PfthQfk", "批发退货欠付款"},
        {"CgthQsk", "采购退货欠收款"},
        {"PfxsQsk", "批发销售欠收款"},
    };
    return items;
}

QString SzqcTakenMeanwhileText()
{
    return QStringLiteral("另一台电脑刚刚设置了新的期初，本次期初设置已经取消，请重新打开本窗口后再试。");
}

namespace {
// What the documents dated after the opening moved, per goods and warehouse: stored
// stock that the stock rebuild adds again on top of the opening.  Such documents exist
// where another workstation's clock runs ahead of this one's, or a date was typed
// ahead of the present; their stock is taken out of the opening, so that the opening
// and the documents after it add up to the stock stored.
std::map<std::pair<long, long>, double> movedAfter(const QDateTime& datQc)
{
    StockMoveWindow w;
    w.after = datQc;
    RecordsetPtr rs = openingQuery(QStringLiteral("select MoveSpId, MoveCkId, sum(MoveSl) as MovedSl from (") + StockMovesSql(w) +
                                   QStringLiteral(") m group by MoveSpId, MoveCkId"));
    std::map<std::pair<long, long>, double> out;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const double sl = rs->Fields(2).Dbl();
        if (sl != 0) out[{static_cast<long>(rs->Fields(0).Lng()), static_cast<long>(rs->Fields(1).Lng())}] = sl;
    }
    return out;
}

// " or <column> in (ids)" for the goods that moved after the opening: their rows are
// read also where the stock stored is 0 (the opening's quantity is not).
QString alsoMovedGoods(const QString& column, const std::map<std::pair<long, long>, double>& moved)
{
    if (moved.empty()) return QString();
    std::set<long> ids;
    for (const auto& [key, sl] : moved) ids.insert(key.first);
    QStringList list;
    for (long id : ids) list << QString::number(id);
    return QStringLiteral(" or ") + column + QStringLiteral(" in (") + list.join(u',') + u')';
}
} // namespace

SzqcOutcome MakeSzqc(const QDateTime& datQc, const ProgressStep& step, long* newId)
{
    const short t = GetBolAsInt(true), f = GetBolAsInt(false);
    try {
        // Its reads add up every document since the opening before: as long as a
        // report over that time, in its transaction.
        StatementPatience longWork(Patience::Long);
        // The whole database at one moment: every workstation's save waits for the
        // opening's short transaction (and the opening for the saves at work), so that
        // no document is in both the opening and the documents after it, or in
        // neither.  Their saves check the opening again in their own transaction.
        MainTransaction trans(MainTransaction::Work::WholeDatabase);
        if (!trans.Active()) return SzqcOutcome::Failed;
        Connection& conn = rulesdetail::MainConnOrRaise();

        long lngLastId = GetLastSzqcId();
        if (lngLastId == 0) {
            // No opening to take over: another workstation starting from none at the
            // same moment waits here, then finds the one made first.
            const QString lock = SqlXactLock(QStringLiteral("TSzqc.SzqcLast"));
            if (!lock.isEmpty()) {
                conn.OpenRecordset(lock);
                if (GetLastSzqcId() != 0) return SzqcOutcome::TakenMeanwhile;
            }
        }
        advanceOpening(step);

        // The money items from the opening being replaced up to this one's moment: the
        // cash of what is dated after it is the next period's (as its stock is, below).
        double values[5];
        {
            CashFiguresFrom asOf(lngLastId != 0 ? GetSzqcDateById(lngLastId) : QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
            values[0] = GetXj(datQc);
            values[1] = GetCgjhQfk();
            values[2] = GetPfthQfk();
            values[3] = GetCgthQsk();
            values[4] = GetPfxsQsk();
        }

        if (lngLastId != 0) {
            // The opening read as current must still be: when another workstation has
            // replaced it meanwhile, its row is no longer flagged and nothing changes.
            RequireMainTransaction(QStringLiteral("MakeSzqc"));
            const int changed = conn.Execute(QStringLiteral("update TSzqc set SzqcLast=%1 where SzqcId=%2 and SzqcLast=%3")
                                                 .arg(f)
                                                 .arg(lngLastId)
                                                 .arg(t));
            if (changed != 1) return SzqcOutcome::TakenMeanwhile;
        }
        // Any other row still flagged (left by an older program) is history too.
        openingExec(QStringLiteral("update TSzqc set SzqcLast=%1 where SzqcLast=%2").arg(f).arg(t), "MakeSzqc");
        advanceOpening(step);

        const long lngNewId = TSzqc_Addnew(datQc, static_cast<double>(lngLastId));
        advanceOpening(step);

        // The stock rows of every warehouse, then the goods totals (warehouse -2), read
        // first (each read one round trip, its rows in one answer) and written with one
        // multi-row INSERT, whose statements of at most the bound-value limit go
        // together in one round trip (Connection::ExecuteAll): over a network the
        // opening costs the same round trips whatever the number of goods (27 through
        // the latency proxy over 150,000 stock lines; 95 when each statement waited
        // for its own).
        std::map<std::pair<long, long>, double> moved = movedAfter(datQc);
        std::vector<SzqcMxRow> mx, totals;
        std::map<long, double> cbjOf;  // the goods read with their totals
        {
            RecordsetPtr rs = openingQuery(QStringLiteral("select SpId,SpKc,SpCbj,SpJe from TSp where SpKc<>0") +
                                           alsoMovedGoods(QStringLiteral("SpId"), moved));
            const int sp = rs->FieldIndex(QStringLiteral("SpId")), kc = rs->FieldIndex(QStringLiteral("SpKc")),
                      cbj = rs->FieldIndex(QStringLiteral("SpCbj")), je = rs->FieldIndex(QStringLiteral("SpJe"));
            std::map<long, double> movedTotal;
            for (const auto& [key, sl] : moved) movedTotal[key.first] = RoundNum(movedTotal[key.first] + sl);
            totals.reserve(size_t(rs->RecordCount()));
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
                SzqcMxRow row{-2, static_cast<long>(rs->Fields(sp).Lng()), rs->Fields(kc).Dbl(), rs->Fields(cbj).Dbl(), rs->Fields(je).Dbl()};
                cbjOf[row.spId] = row.cbj;
                if (const auto m = movedTotal.find(row.spId); m != movedTotal.end() && m->second != 0) {
                    // What moved after the opening, at the present cost price.
                    row.sl = RoundNum(row.sl - m->second);
                    row.je = RoundNum(row.je - RoundNum(m->second * row.cbj));
                }
                if (row.sl != 0) totals.push_back(row);
            }
        }
        {
            RecordsetPtr rs = openingQuery(QStringLiteral("select SpkcCkId,SpkcSpId,SpkcSl,SpCbj,(SpkcSl * SpCbj) as SpKcJe "
                                                          "from (TSpkc inner join TSp on TSpkc.SpkcSpId=TSp.SpId) where TSpkc.SpkcSl<>0") +
                                           alsoMovedGoods(QStringLiteral("TSpkc.SpkcSpId"), moved));
            const int ck = rs->FieldIndex(QStringLiteral("SpkcCkId")), sp = rs->FieldIndex(QStringLiteral("SpkcSpId")),
                      sl = rs->FieldIndex(QStringLiteral("SpkcSl")), cbj = rs->FieldIndex(QStringLiteral("SpCbj")),
                      je = rs->FieldIndex(QStringLiteral("SpKcJe"));
            mx.reserve(size_t(rs->RecordCount()) + totals.size());
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
                SzqcMxRow row{static_cast<long>(rs->Fields(ck).Lng()), static_cast<long>(rs->Fields(sp).Lng()), rs->Fields(sl).Dbl(),
                              rs->Fields(cbj).Dbl(), rs->Fields(je).Dbl()};
                if (const auto m = moved.find({row.spId, row.ckId}); m != moved.end()) {
                    row.sl = RoundNum(row.sl - m->second);
                    row.je = row.sl * row.cbj;
                    moved.erase(m);
                }
                if (row.sl != 0) mx.push_back(row);
            }
            // A movement into a warehouse that keeps no stock row for the goods.
            for (const auto& [key, sl] : moved) {
                const double cost = cbjOf.count(key.first) ? cbjOf[key.first] : 0.0;
                mx.push_back({key.second, key.first, RoundNum(-sl), cost, RoundNum(-sl) * cost});
            }
        }
        mx.insert(mx.end(), totals.begin(), totals.end());
        TSzqcMxs_Addnew(lngNewId, mx);
        // One step per stock row, as many as CountSzqcRows tells the progress bar.
        for (size_t r = 0; r < mx.size(); ++r) advanceOpening(step);

        std::vector<SzqcCwRow> cw;
        int i = 0;
        for (const SzqcCwItemDef& item : SzqcCwItems())
            cw.push_back({QString::fromLatin1(item.key), QString::fromUtf8(item.caption), values[i++]});
        TSzqcCws_Addnew(lngNewId, cw);

        if (!trans.Commit()) return SzqcOutcome::Failed;
        if (newId) *newId = lngNewId;
        return SzqcOutcome::Made;
    } catch (const VbError& e) {
        reportOpeningFailure(e, "SetNowAsQc");
        return SzqcOutcome::Failed;
    }
}

RecordsetPtr GetSzqcMxRows(long szqcId, long ckId)
{
    return openingQuery(QStringLiteral("select * from TSzqcMx inner join TSp on TSzqcMx.SzqcMxSpId=TSp.SpId ") +
                        QStringLiteral(" where TSzqcMx.SzqcMxSzqcId= ") + QString::number(szqcId) +
                        QStringLiteral(" and TSzqcMx.SzqcMxCkId= ") + QString::number(ckId) + QStringLiteral(" order by ") +
                        SqlOrderText(QStringLiteral("TSp.SpCode")) + QStringLiteral(", TSzqcMx.SzqcMxId"));
}

SzqcMxTotals SumSzqcMxRows(Recordset& rs)
{
    SzqcMxTotals t;
    t.count = rs.RecordCount();
    if (t.count == 0) return t;
    const int sl = rs.FieldIndex(QStringLiteral("SzqcMxSl")), je = rs.FieldIndex(QStringLiteral("SzqcMxJe"));
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        t.je = RoundNum(t.je + rs.Fields(je).Dbl());
        t.sl = RoundNum(t.sl + rs.Fields(sl).Dbl());
    }
    rs.MoveFirst();
    return t;
}

std::vector<SzqcAssetRow> GetSzqcAssetRows(long szqcId)
{
    double xj = 0, cgjhQfk = 0, pfthQfk = 0, cgthQsk = 0, pfxsQsk = 0;
    {
        RecordsetPtr rs = openingQuery(QStringLiteral("select * from TSzqcCw where TSzqcCw.SzqcCwSzqcId= ") + QString::number(szqcId));
        auto item = [&](const char* key) {
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
                if (rs->Fields(QStringLiteral("SzqcCwItemNum")).Str().compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
                    return rs->Fields(QStringLiteral("SzqcCwItemValue")).Dbl();
            return 0.0;
        };
        xj = item("Xj");
        cgjhQfk = item("CgjhQfk");
        pfthQfk = item("PfthQfk");
        cgthQsk = item("CgthQsk");
        pfxsQsk = item("PfxsQsk");
    }
    const double zw = CalcSum2(cgjhQfk, pfthQfk);
    const double zq = CalcSum2(cgthQsk, pfxsQsk);
    double kcje = 0;
    {
        RecordsetPtr rs = openingQuery(QStringLiteral("select sum(SzqcMxJe) as Kcje from TSzqcMx ") +
                                       QStringLiteral("where TSzqcMx.SzqcMxSzqcId= ") + QString::number(szqcId) +
                                       QStringLiteral(" and TSzqcMx.SzqcMxCkId= -2"));
        if (rs->RecordCount() > 0) {
            rs->MoveFirst();
            const QVariant v = rs->Fields(QStringLiteral("Kcje")).Value();
            if (!v.isNull()) kcje = conv::ToDouble(v);
        }
    }
    const double zcSum = CalcSum3Less(xj, zq, kcje, zw);
    return {
        {QStringLiteral("ZcSum"), QStringLiteral("资产总值"), 0, zcSum},
        {QStringLiteral("Xj"), QStringLiteral("现金"), 1, xj},
        {QStringLiteral("Zq"), QStringLiteral("债权"), 1, zq},
        {QStringLiteral("PfxsQsk"), QStringLiteral("批发销售欠收款"), 2, pfxsQsk},
        {QStringLiteral("CgthQsk"), QStringLiteral("采购退货欠收款"), 2, cgthQsk},
        {QStringLiteral("Zw"), QStringLiteral("债务"), 1, -zw},
        {QStringLiteral("CgjhQfk"), QStringLiteral("采购进货欠付款"), 2, -cgjhQfk},
        {QStringLiteral("PfthQfk"), QStringLiteral("批发退货欠付款"), 2, -pfthQfk},
        {QStringLiteral("Kcje"), QStringLiteral("库存金额"), 1, kcje},
    };
}

const std::vector<OldBillKind>& OldBillKinds()
{
    static const std::vector<OldBillKind> kinds = [] {
        // By their code, as the refusal lists them.
        std::vector<const DocKind*> byCode;
        for (const DocKind& k : DocKinds()) byCode.push_back(&k);
        std::sort(byCode.begin(), byCode.end(), [](const DocKind* a, const DocKind* b) { return qstrcmp(a->code, b->code) < 0; });
        std::vector<OldBillKind> out;
        for (const DocKind* kind : byCode) {
            const DocKind& k = *kind;
            OldBillKind o;
            o.name = k.CnName();
            o.headTable = k.HeadTable();
            const QString stem = QString::fromLatin1(k.headStem);
            o.idColumn = stem + QStringLiteral("Id");
            o.dateColumn = stem + QStringLiteral("Date");
            o.tables << o.headTable;
            if (*k.lineTable) o.tables << QString::fromLatin1(k.lineTable);
            for (const OldBillKindSpec& s : kOldBillExtras)
                if (qstricmp(s.code, k.code) == 0)
                    for (const char* extra : s.extraTables) o.tables << QString::fromLatin1(extra);
            out.push_back(o);
        }
        return out;
    }();
    return kinds;
}

QString PastSzqcName() { return QStringLiteral("过往各期期初数据"); }

std::vector<OldBillCount> CountBillsAfter(const QDateTime& datQc, const ProgressStep& step)
{
    std::vector<OldBillCount> out;
    for (const OldBillKind& k : OldBillKinds()) {
        const long n = openingCount(QStringLiteral("select count(%1) as RecCount from %2 where %3 > ")
                                        .arg(k.idColumn, k.headTable, k.dateColumn) +
                                    CnvrtDateForSql(datQc));
        if (n > 0) out.push_back({&k, n});
        advanceOpening(step);
    }
    return out;
}

QString OldBillRefusalText(const std::vector<OldBillCount>& counts)
{
    QString s = QStringLiteral("由于以下原因，未能成功清理旧帐，请修正后重试：");
    for (const OldBillCount& c : counts)
        s += QStringLiteral("\r\n    最后期初日期之后存在 ") + QString::number(c.count) + QStringLiteral(" 张“") + c.kind->name +
             QStringLiteral("”，不满足“清理旧帐”的前提条件。");
    return s;
}

ClearOutcome ClearOldBills(const QDateTime& datQc, const ProgressStep& step, QString* message)
{
    if (message) message->clear();
    const OldBillKind* failedKind = nullptr;
    bool failedOpenings = false;
    try {
        // Every old document goes in one statement per table, as long as the server
        // takes.  Each of them, the lock and the counts waits its own round trip: 78
        // statements, 77 round trips, whatever the number of documents (8 s through a
        // 50 ms link, against 0.2 s on the server itself), the whole database waiting.
        StatementPatience longWork(Patience::Long);
        // No workstation saves while the documents go: a save under way is waited for,
        // and the ones that come meanwhile wait until the clearing is over (and then
        // find the documents they settle gone).
        MainTransaction trans(MainTransaction::Work::WholeDatabase);
        if (!trans.Active()) return ClearOutcome::Failed;
        QStringList heads;
        for (const OldBillKind& k : OldBillKinds()) heads << k.headTable;
        const QString lock = SqlLockTablesForWrite(heads);
        if (!lock.isEmpty()) openingExec(lock, "DeleteOldBills");
        // The check once more, now that no document can be saved meanwhile.
        const std::vector<OldBillCount> counts = CountBillsAfter(datQc);
        if (!counts.empty()) {
            if (message) *message = OldBillRefusalText(counts);
            return ClearOutcome::Refused;
        }
        for (const OldBillKind& k : OldBillKinds()) {
            failedKind = &k;
            for (const QString& table : k.tables) openingExec(QStringLiteral("delete from ") + table, "DeleteOldBills");
            failedKind = nullptr;
            advanceOpening(step);
        }
        failedOpenings = true;
        const long lngLastId = GetLastSzqcId();
        if (lngLastId != 0) {
            const QString id = QString::number(lngLastId);
            openingExec(QStringLiteral("delete from TSzqc where SzqcId <> ") + id, "DeleteOldBills");
            openingExec(QStringLiteral("delete from TSzqcCw where SzqcCwSzqcId <> ") + id, "DeleteOldBills");
            openingExec(QStringLiteral("delete from TSzqcMx where SzqcMxSzqcId <> ") + id, "DeleteOldBills");
        }
        advanceOpening(step);
        failedOpenings = false;
        if (!trans.Commit()) return ClearOutcome::Failed;
        return ClearOutcome::Cleared;
    } catch (const VbError& e) {
        reportOpeningFailure(e, "DeleteOldBills");
        // The box that names what could not be deleted comes next; the transaction
        // has been rolled back, so nothing is gone.
        if (message && (failedKind || failedOpenings))
            *message = QStringLiteral("由于以下原因，未能完整清理旧帐，请联系软件厂商支持解决：") + QStringLiteral("\r\n     删除“") +
                       (failedKind ? failedKind->name : PastSzqcName()) + QStringLiteral("”时发生异常。");
        return ClearOutcome::Failed;
    }
}

} // namespace opening
