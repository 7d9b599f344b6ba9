#include "stock.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "roundnum.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace rulesdetail {

Connection& MainConnOrRaise()
{
    Connection* c = GetMainConn();
    if (!c) throw VbError(errnum::kNoConnection, QStringLiteral("无法连接主数据库"));
    return *c;
}

RecordsetPtr RequireRecordset(const RecordsetPtr& rs)
{
    if (!rs) throw VbError(91, QStringLiteral("对象变量或 With 块变量未设置"));
    return rs;
}

QVariant RequireValue(const RecordsetPtr& rs, const QString& field)
{
    RequireRecordset(rs);
    if (rs->RecordCount() == 0)
        throw VbError(errnum::kNoCurrentRecord,
                      QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前记录已被删除，所需的操作要求一个当前的记录。"));
    rs->MoveFirst();
    QVariant v = rs->Fields(field).Value();
    if (v.isNull()) throw VbError(94, QStringLiteral("无效使用 Null"));
    return v;
}

double NumberThroughText(const QVariant& v) { return conv::Val(conv::ToText(v)); }

} // namespace rulesdetail

using namespace rulesdetail;

namespace {
qlonglong L(long v) { return static_cast<qlonglong>(v); }

// The first row a statement gives back (an UPDATE or INSERT with RETURNING, or a
// SELECT).  Postings run this for every document line, so it stays on QSqlQuery
// without building a recordset; failures raise like Connection::Execute.
struct FirstRow {
    bool has = false;
    std::vector<QVariant> values;
};

FirstRow run(Connection& c, const QString& sql, const QVariantList& params)
{
    QSqlQuery& q = c.Prepared(sql);
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, Connection::BindValue(params[i]));
    if (!q.exec()) {
        const QSqlError e = q.lastError();
        const QString db = e.databaseText().trimmed(), drv = e.driverText().trimmed();
        q.finish();
        throw VbError(errnum::kDatabase, db.isEmpty() ? drv : drv.isEmpty() ? db : db + QStringLiteral(" (") + drv + u')');
    }
    FirstRow r;
    if (q.isSelect() && q.next()) {
        r.has = true;
        const int n = q.record().count();
        for (int i = 0; i < n; ++i) r.values.push_back(q.value(i));
        while (q.next()) {
        }
    }
    q.finish();
    return r;
}

// The goods row is read with a row lock on PostgreSQL; on SQLite the posting's own
// write already holds the file.  (Decided by the connection, which need not be the
// main one.)
QString forUpdate(Connection& c) { return c.Engine() == DbEngine::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString(); }

[[noreturn]] void raiseNoRow()
{
    throw VbError(errnum::kNoCurrentRecord,
                  QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前记录已被删除，所需的操作要求一个当前的记录。"));
}
} // namespace

void PostSpkcSl(Connection& c, long lngSpId, long lngCkId, double dblSl, long lngPcNum, double dblCzyId)
{
    InTransaction(c, "PostSpkcSl", [&] {
        const QString now = conv::DateTimeText(QDateTime::currentDateTime());
        // The common case, an existing row: add in place.  The row stays locked to the
        // end of the transaction, so the rounding below sees no one else's change.
        FirstRow row = run(c, QStringLiteral("UPDATE TSpkc SET SpkcSl=SpkcSl+?, SpkcEDate=?, SpkcECzyId=?, SpkcEPcNum=? "
                                             "WHERE SpkcSpId=? AND SpkcCkId=? RETURNING SpkcSl"),
                           {dblSl, now, dblCzyId, L(lngPcNum), L(lngSpId), L(lngCkId)});
        if (!row.has) {
            // No row yet: insert, or add to the row another workstation has just made.
            FirstRow g = run(c, QStringLiteral("SELECT MAX(SpkcIdGene) FROM TSpkc WHERE SpkcNPcNum=?"), {L(lngPcNum)});
            const double gene = (g.has ? NumberThroughText(g.values[0]) : 0) + 1;
            const double newId = GetNewLongId(lngPcNum, gene);
            if (gene < 1 || newId == 0 || newId == -1)
                throw VbError(errnum::kBadId, QStringLiteral("无法为库存记录生成有效的编号（机号 %1）").arg(lngPcNum));
            FirstRow ins = run(c, QStringLiteral("INSERT INTO TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl, SpkcIdGene, SpkcNDate, SpkcNCzyId, "
                                                 "SpkcNPcNum, SpkcEDate, SpkcECzyId, SpkcEPcNum) VALUES (?,?,?,?,?,?,?,?,?,?,?) "
                                                 "ON CONFLICT (SpkcSpId, SpkcCkId) DO UPDATE SET SpkcSl=TSpkc.SpkcSl+excluded.SpkcSl, "
                                                 "SpkcEDate=excluded.SpkcEDate, SpkcECzyId=excluded.SpkcECzyId, "
                                                 "SpkcEPcNum=excluded.SpkcEPcNum RETURNING SpkcId, SpkcSl"),
                               {newId, L(lngSpId), L(lngCkId), dblSl, gene, now, dblCzyId, L(lngPcNum), now, dblCzyId, L(lngPcNum)});
            if (!ins.has) raiseNoRow();
            if (conv::ToDouble(ins.values[0]) == newId) return;  // our new row: the quantity as passed
            row.has = true;
            row.values = {ins.values[1]};
        }
        if (row.values[0].isNull()) throw VbError(94, QStringLiteral("无效使用 Null"));
        const double sum = row.values[0].toDouble();
        const double rounded = RoundNum(sum);
        if (rounded != sum)
            run(c, QStringLiteral("UPDATE TSpkc SET SpkcSl=? WHERE SpkcSpId=? AND SpkcCkId=?"), {rounded, L(lngSpId), L(lngCkId)});
    });
}

void RecomputeSpKcJe(Connection& c, long lngSpId)
{
    InTransaction(c, "RecomputeSpKcJe", [&] {
        const QVariantList sp{L(lngSpId)};
        // Take the goods row's lock first; the sum below is then a fresh read that
        // includes every posting committed before us.
        FirstRow goods = run(c, QStringLiteral("SELECT SpCbj FROM TSp WHERE SpId=?") + forUpdate(c), sp);
        if (!goods.has) raiseNoRow();
        if (goods.values[0].isNull()) throw VbError(94, QStringLiteral("无效使用 Null"));
        FirstRow sum = run(c, QStringLiteral("SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=?"), sp);
        const double kc = RoundNum(sum.has ? NumberThroughText(sum.values[0]) : 0.0);
        const double je = RoundNum(goods.values[0].toDouble() * kc);
        run(c, QStringLiteral("UPDATE TSp SET SpKc=?, SpJe=? WHERE SpId=?"), {kc, je, L(lngSpId)});
    });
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

double GetCgddWillInSl(long lngSpId)
{
    return readOut(QStringLiteral("select sum(CgddMxSl) as CgddMxSlSum from TCgddMx inner join TCgdd on "
                                  "TCgddMx.CgddMxCgddId = TCgdd.CgddId where CgddMxSpId=? and TCgdd.CgddDdztId = 1"),
                   {static_cast<qlonglong>(lngSpId)});
}

double GetXsddWillOutSl(long lngSpId)
{
    return readOut(QStringLiteral("select sum(XsddMxSl) as XsddMxSlSum from TXsddMx inner join TXsdd on "
                                  "TXsddMx.XsddMxXsddId = TXsdd.XsddId where XsddMxSpId=? and TXsdd.XsddDdztId = 1"),
                   {static_cast<qlonglong>(lngSpId)});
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
