#include "stock.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "roundnum.h"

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

QString GetRoundFunStringForSql(const QString& strExpression)
{
    const QString digits = QString::number(pintRoundDigits);
    if (plngArchitecture == 1)
        return QStringLiteral(" Round(CAST(") + strExpression + QStringLiteral(" AS NUMERIC), ") + digits + QStringLiteral(") ");
    return QStringLiteral(" Round(") + strExpression + QStringLiteral(", ") + digits + QStringLiteral(") ");
}

namespace {
QDateTime nowToSecond()
{
    QDateTime now = QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
}
} // namespace

void PostSpkcSl(Connection& c, long lngSpId, long lngCkId, double dblSl, long lngPcNum, double dblCzyId)
{
    InTransaction(c, [&] {
        const QDateTime now = nowToSecond();
        // The common case, an existing row: add in place (the row stays locked to the
        // end of the transaction, so the rounding below sees no one else's change).
        int n = c.Execute(QStringLiteral("UPDATE TSpkc SET SpkcSl=SpkcSl+?, SpkcEDate=?, SpkcECzyId=?, SpkcEPcNum=? "
                                         "WHERE SpkcSpId=? AND SpkcCkId=?"),
                          {dblSl, now, dblCzyId, static_cast<qlonglong>(lngPcNum), static_cast<qlonglong>(lngSpId),
                           static_cast<qlonglong>(lngCkId)});
        double newId = 0;
        if (n == 0) {
            // No row yet: insert, or add to the row another workstation has just made.
            RecordsetPtr g = c.OpenRecordset(QStringLiteral("SELECT MAX(SpkcIdGene) AS MaxGene FROM TSpkc WHERE SpkcNPcNum=?"),
                                             {static_cast<qlonglong>(lngPcNum)});
            double gene = g->RecordCount() ? NumberThroughText(g->Fields(0).Value()) + 1 : 1;
            newId = GetNewLongId(lngPcNum, gene);
            if (gene < 1 || newId == 0 || newId == -1)
                throw VbError(errnum::kBadId, QStringLiteral("无法为库存记录生成有效的编号（机号 %1）").arg(lngPcNum));
            c.Execute(QStringLiteral("INSERT INTO TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl, SpkcIdGene, SpkcNDate, SpkcNCzyId, "
                                     "SpkcNPcNum, SpkcEDate, SpkcECzyId, SpkcEPcNum) VALUES (?,?,?,?,?,?,?,?,?,?,?) "
                                     "ON CONFLICT (SpkcSpId, SpkcCkId) DO UPDATE SET SpkcSl=TSpkc.SpkcSl+excluded.SpkcSl, "
                                     "SpkcEDate=excluded.SpkcEDate, SpkcECzyId=excluded.SpkcECzyId, SpkcEPcNum=excluded.SpkcEPcNum"),
                      {newId, static_cast<qlonglong>(lngSpId), static_cast<qlonglong>(lngCkId), dblSl, gene, now, dblCzyId,
                       static_cast<qlonglong>(lngPcNum), now, dblCzyId, static_cast<qlonglong>(lngPcNum)});
        }
        RecordsetPtr rs = c.OpenRecordset(QStringLiteral("SELECT SpkcId, SpkcSl FROM TSpkc WHERE SpkcSpId=? AND SpkcCkId=?"),
                                          {static_cast<qlonglong>(lngSpId), static_cast<qlonglong>(lngCkId)});
        QVariant id = RequireValue(rs, QStringLiteral("SpkcId"));
        if (newId != 0 && conv::ToDouble(id) == newId) return;  // our new row: the quantity as passed
        QVariant stored = rs->Fields(QStringLiteral("SpkcSl")).Value();
        if (stored.isNull()) throw VbError(94, QStringLiteral("无效使用 Null"));
        const double sum = stored.toDouble();
        const double rounded = RoundNum(sum);
        if (rounded != sum)
            c.Execute(QStringLiteral("UPDATE TSpkc SET SpkcSl=? WHERE SpkcSpId=? AND SpkcCkId=?"),
                      {rounded, static_cast<qlonglong>(lngSpId), static_cast<qlonglong>(lngCkId)});
    });
}

void RecomputeSpKcJe(Connection& c, long lngSpId)
{
    InTransaction(c, [&] {
        const QVariantList sp{static_cast<qlonglong>(lngSpId)};
        // Take the goods row's lock first; the sum below is then a fresh read that
        // includes every posting committed before us.
        if (c.Execute(QStringLiteral("UPDATE TSp SET SpKc=SpKc WHERE SpId=?"), sp) == 0)
            throw VbError(errnum::kNoCurrentRecord,
                          QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前记录已被删除，所需的操作要求一个当前的记录。"));
        RecordsetPtr sum = c.OpenRecordset(QStringLiteral("SELECT SUM(SpkcSl) AS SumKc FROM TSpkc WHERE SpkcSpId=?"), sp);
        const double kc = RoundNum(sum->RecordCount() ? NumberThroughText(sum->Fields(0).Value()) : 0.0);
        const double cbj = RequireValue(c.OpenRecordset(QStringLiteral("SELECT SpCbj FROM TSp WHERE SpId=?"), sp),
                                        QStringLiteral("SpCbj"))
                               .toDouble();
        const double je = RoundNum(cbj * kc);
        c.Execute(QStringLiteral("UPDATE TSp SET SpKc=?, SpJe=? WHERE SpId=?"), {kc, je, static_cast<qlonglong>(lngSpId)});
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
