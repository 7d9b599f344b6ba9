#include "prices.h"
#include "records/dockinds.h"
#include "records/master_writers.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "stock.h"
#include "rulesdetail.h"

using namespace rulesdetail;

namespace {
qlonglong L(long v) { return static_cast<qlonglong>(v); }

QDateTime nowToSecond()
{
    QDateTime now = QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
}

RecordsetPtr query(const QString& sql, const QVariantList& params)
{
    return RequireRecordset(MainConnOrRaise().OpenRecordset(sql, params));
}

double spPrice(long lngSpId, const QString& column)
{
    // The goods row is read with all its list prices; only those names are valid.
    RecordsetPtr rs = query(QStringLiteral("select SpJhj, SpPfj, SpPfj2, SpPfj3, SpPfj4, SpPfj5, SpLsj from TSp where SpId=?"), {L(lngSpId)});
    return RequireValue(rs, column).toDouble();
}

// A new agreed-price row through the table's own insert writer (empty remark and
// item number), which stamps the creation date and every audit column.
double addAgreedPrice(const QString& table, const QString& partnerColumn, long lngSpId, long lngPartnerId, double dblDj)
{
    Q_UNUSED(partnerColumn);
    if (table.compare(QStringLiteral("TKhSp"), Qt::CaseInsensitive) == 0)
        return TKhSp_Addnew(lngSpId, lngPartnerId, dblDj, QString(), QString());
    return TGysSp_Addnew(lngSpId, lngPartnerId, dblDj, QString(), QString());
}

void saveAgreedPrice(const QString& table, const QString& partnerColumn, long lngSpId, long lngPartnerId, double dblDj)
{
    const QString s = table.mid(1);
    RecordsetPtr rs = query(QStringLiteral("select %1Id from %2 where %1SpId=? and %3=? order by %1Id").arg(s, table, partnerColumn),
                            {L(lngSpId), L(lngPartnerId)});
    if (rs->RecordCount() == 0) {
        addAgreedPrice(table, partnerColumn, lngSpId, lngPartnerId, dblDj);
        return;
    }
    rs->MoveFirst();
    const QVariant id = rs->Fields(0).Value();
    int n = MainConnOrRaise().Execute(
        QStringLiteral("update %1 set %2Dj=?, %2EDate=?, %2ECzyId=?, %2EPcNum=? where %2Id=?").arg(table, s),
        {dblDj, nowToSecond(), pdblCurrentCzyId, L(plngPcNum), id});
    if (n == 0) throw VbError(errnum::kDatabase, QStringLiteral("无法为更新定位行。一些值可能已在最后一次读取后已更改。"));
}

// A boolean column of a partner's row: a missing row fails, a null reads as false.
bool flagOf(const QString& table, const QString& idColumn, const QString& flagColumn, long id)
{
    RecordsetPtr rs = query(QStringLiteral("select %1 from %2 where %3=?").arg(flagColumn, table, idColumn), {L(id)});
    if (rs->RecordCount() == 0)
        throw VbError(errnum::kNoCurrentRecord,
                      QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前记录已被删除，所需的操作要求一个当前的记录。"));
    rs->MoveFirst();
    return conv::ToBool(rs->Fields(0).Value());
}
} // namespace

double GetDefJhjByGys(long lngSpId, long lngGysId)
{
    double price = spPrice(lngSpId, QStringLiteral("SpJhj"));
    RecordsetPtr rs = query(QStringLiteral("select GysSpDj from TGysSp inner join TGys on TGysSp.GysSpGysId = TGys.GysId "
                                           "where GysDefUseGysSpDj = %1 and GysSpSpId=? and GysSpGysId=? order by GysSpId")
                                .arg(GetBolAsInt(true)),
                            {L(lngSpId), L(lngGysId)});
    if (rs->RecordCount() > 0) price = RequireValue(rs, QStringLiteral("GysSpDj")).toDouble();
    return price;
}

double GetDefDjByKh(long lngSpId, long lngKhId, const QString& strPriceColumn)
{
    RecordsetPtr lb = query(QStringLiteral("select KhlbDefPrice from TKh inner join TKhlb on TKh.KhKhlbId = TKhlb.KhlbId where KhId=?"),
                            {L(lngKhId)});
    const qint64 rule = conv::ToLong(RequireValue(lb, QStringLiteral("KhlbDefPrice")));
    static const char* const kRuleColumns[] = {nullptr, "SpPfj", "SpPfj2", "SpPfj3", "SpPfj4", "SpPfj5", "SpLsj"};
    if (rule >= 1 && rule <= 6) return spPrice(lngSpId, QLatin1String(kRuleColumns[rule]));
    if (rule != 0) return 0;
    const QString column = strPriceColumn.trimmed().isEmpty() ? QStringLiteral("SpPfj") : strPriceColumn.trimmed();
    double price = spPrice(lngSpId, column);
    RecordsetPtr rs = query(QStringLiteral("select KhSpDj from TKhSp inner join TKh on TKhSp.KhSpKhId = TKh.KhId "
                                           "where KhDefUseKhSpDj = %1 and KhSpSpId=? and KhSpKhId=? order by KhSpId")
                                .arg(GetBolAsInt(true)),
                            {L(lngSpId), L(lngKhId)});
    if (rs->RecordCount() > 0) price = RequireValue(rs, QStringLiteral("KhSpDj")).toDouble();
    return price;
}

double LastPartnerPrice(const DocKind& k, long lngSpId, long lngPartnerId)
{
    double price = spPrice(lngSpId, QString::fromLatin1(k.priceColumn));
    if (k.partner == DocPartner::None) return price;
    // Every name comes from the kind's row, never from input.
    const QString h = QString::fromLatin1(k.headStem), mx = k.LineStem();
    const QString partner = h + (k.partner == DocPartner::Customer ? QStringLiteral("KhId") : QStringLiteral("GysId"));
    RecordsetPtr rs = query(QStringLiteral("select %1.%2%3 as Price from %1 inner join %4 on %1.%2%5Id = %4.%5Id "
                                           "where %1.%2SpId=? and %4.%6=? order by %4.%5Date desc, %4.%5Id desc limit 1")
                                .arg(QString::fromLatin1(k.lineTable), mx, QString::fromLatin1(k.linePriceField), k.HeadTable(), h, partner),
                            {L(lngSpId), L(lngPartnerId)});
    if (rs->RecordCount() > 0) price = RequireValue(rs, QStringLiteral("Price")).toDouble();
    return price;
}

double GetLastPfjOfKh(long lngSpId, long lngKhId)
{
    return LastPartnerPrice(*FindDocKind(QStringLiteral("Pfxsd")), lngSpId, lngKhId);
}

double GetLastLsjOfKh(long lngSpId, long lngKhId)
{
    return LastPartnerPrice(*FindDocKind(QStringLiteral("Lsxsd")), lngSpId, lngKhId);
}

double GetLastJhjOfGys(long lngSpId, long lngGysId)
{
    return LastPartnerPrice(*FindDocKind(QStringLiteral("Cgjhd")), lngSpId, lngGysId);
}

void SaveKhSpDj(long lngSpId, long lngKhId, double dblDj)
{
    saveAgreedPrice(QStringLiteral("TKhSp"), QStringLiteral("KhSpKhId"), lngSpId, lngKhId, dblDj);
}

void SaveGysSpDj(long lngSpId, long lngGysId, double dblDj)
{
    saveAgreedPrice(QStringLiteral("TGysSp"), QStringLiteral("GysSpGysId"), lngSpId, lngGysId, dblDj);
}

bool GetKhAutoUpdateKhSpDj(long lngKhId)
{
    return flagOf(QStringLiteral("TKh"), QStringLiteral("KhId"), QStringLiteral("KhAutoUpdateKhSpDj"), lngKhId);
}

bool GetGysAutoUpdateGysSpDj(long lngGysId)
{
    return flagOf(QStringLiteral("TGys"), QStringLiteral("GysId"), QStringLiteral("GysAutoUpdateGysSpDj"), lngGysId);
}

void SyncKhSpDjInKhlb(long lngKhId, long lngSpId, double dblDj)
{
    const QVariant khlb = RequireValue(query(QStringLiteral("select KhKhlbId from TKh where KhId=?"), {L(lngKhId)}),
                                       QStringLiteral("KhKhlbId"));
    RecordsetPtr lb = query(QStringLiteral("select KhlbKhPriceSameStep from TKhlb where KhlbId=?"), {khlb});
    if (lb->RecordCount() == 0)
        throw VbError(errnum::kNoCurrentRecord,
                      QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前记录已被删除，所需的操作要求一个当前的记录。"));
    lb->MoveFirst();
    if (!conv::ToBool(lb->Fields(0).Value())) return;
    Connection& c = MainConnOrRaise();
    InTransaction(c, "SyncKhSpDjInKhlb", [&] {
        // The rewritten rows are stamped like every other change of a price list, so
        // the audit columns tell when and by whom the price was last set.
        c.Execute(QStringLiteral("update TKhSp set KhSpDj=?, KhSpEDate=?, KhSpECzyId=?, KhSpEPcNum=? where KhSpSpId=? and "
                                 "KhSpKhId<>? and KhSpKhId in (select KhId from TKh where KhKhlbId=?)"),
                  {dblDj, nowToSecond(), pdblCurrentCzyId, L(plngPcNum), L(lngSpId), L(lngKhId), khlb});
        RecordsetPtr others = query(QStringLiteral("select KhId from TKh where KhKhlbId=? and KhId<>? and not exists "
                                                   "(select 1 from TKhSp where TKhSp.KhSpKhId = TKh.KhId and TKhSp.KhSpSpId=?) "
                                                   "order by KhId"),
                                    {khlb, L(lngKhId), L(lngSpId)});
        for (others->MoveFirst(); !others->IsEOF(); others->MoveNext())
            addAgreedPrice(QStringLiteral("TKhSp"), QStringLiteral("KhSpKhId"), lngSpId,
                           static_cast<long>(conv::ToLong(others->Fields(0).Value())), dblDj);
    });
}
