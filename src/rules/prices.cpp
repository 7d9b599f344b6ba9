/*
 * Works out the unit price proposed for a goods item and partner, and stores the prices agreed
 * with customers and suppliers. A proposal starts from a list price of the goods, which an agreed
 * price or the partner's last price may replace. The same decision exists twice: as single reads
 * (GetDefJhjByGys, GetDefDjByKh, LastPartnerPrice), and as ProposedPriceColumns, whose columns
 * travel with a caller's goods read and are judged by ProposedPriceOfRow; a change of a rule
 * belongs in both. Saving rewrites the first row of a goods and partner pair or adds one. For a
 * customer whose category shares its prices, syncCategory then carries them to the category's
 * other customers.
 */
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
#include "records/writer.h"
#include "records/tabledef.h"
#include "platform/shopclock.h"
#include <algorithm>
#include <map>
#include <set>

using namespace rulesdetail;

namespace {
// QVariant has no constructor of its own for long, so ids are widened before they are bound.
qlonglong L(long v) { return static_cast<qlonglong>(v); }

// The customer's category rule, 0 when the customer's category is not stored; the
// customer's id follows kCategoryRuleFrom.
const QString kCategoryRule = QStringLiteral("case when TKhlb.KhlbId is null then 0 else TKhlb.KhlbDefPrice end");
// The left join keeps the customer's row when the category is missing, which lets the case above
// answer 0. Only a missing customer gives no row, and a stored category with a null rule stays
// null.
const QString kCategoryRuleFrom = QStringLiteral(" from TKh left join TKhlb on TKh.KhKhlbId = TKhlb.KhlbId where TKh.KhId=");

QDateTime nowToSecond()
{
    // 10:15:30.250 becomes 10:15:30, so the stamps are written in whole seconds.
    QDateTime now = ShopNow();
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
    // No default is given here: the row and value are asked for through RequireValue, where
    // ProposedPriceOfRow answers with an empty optional instead.
    return RequireValue(rs, column).toDouble();
}

// A new agreed-price row through the table's own insert writer (empty remark and
// item number), which stamps the creation date and every audit column.
double addAgreedPrice(const QString& table, const QString& partnerColumn, long lngSpId, long lngPartnerId, double dblDj)
{
    Q_UNUSED(partnerColumn);
    // The table name alone picks the writer, and any name but TKhSp goes to the supplier list.
    if (table.compare(QStringLiteral("TKhSp"), Qt::CaseInsensitive) == 0)
        return TKhSp_Addnew(lngSpId, lngPartnerId, dblDj, QString(), QString());
    return TGysSp_Addnew(lngSpId, lngPartnerId, dblDj, QString(), QString());
}

void saveAgreedPrice(const QString& table, const QString& partnerColumn, long lngSpId, long lngPartnerId, double dblDj)
{
    // The table name without its T is the stem of its columns: TKhSp gives KhSp, and so KhSpId,
    // KhSpSpId and KhSpDj.
    const QString s = table.mid(1);
    // Should a pair have several rows, the one with the lowest id is rewritten, the same row the
    // agreed-price reads take first. The names are set into the text and the ids are bound, so the
    // names must come from code.
    RecordsetPtr rs = query(QStringLiteral("select %1Id from %2 where %1SpId=? and %3=? order by %1Id").arg(s, table, partnerColumn),
                            {L(lngSpId), L(lngPartnerId)});
    if (rs->RecordCount() == 0) {
        addAgreedPrice(table, partnerColumn, lngSpId, lngPartnerId, dblDj);
        return;
    }
    rs->MoveFirst();
    const QVariant id = rs->Fields(0).Value();
    // Only the price and the edit stamps change; the creation columns keep their values.
    int n = MainConnOrRaise().Execute(
        QStringLiteral("update %1 set %2Dj=?, %2EDate=?, %2ECzyId=?, %2EPcNum=? where %2Id=?").arg(table, s),
        {dblDj, nowToSecond(), pdblCurrentCzyId, L(plngPcNum), id});
    // The row was there a moment ago, so no row updated means it was deleted in between. Raising
    // keeps the new price from being lost unnoticed.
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
    // The supplier's flag is part of the condition, so "flag off" and "no agreed price" both give
    // no row and leave the list price. With SpJhj 10 and an agreed 9.5 the answer is 9.5 when the
    // flag is on, 10 when it is off.
    RecordsetPtr rs = query(QStringLiteral("select GysSpDj from TGysSp inner join TGys on TGysSp.GysSpGysId = TGys.GysId "
                                           "where GysDefUseGysSpDj = %1 and GysSpSpId=? and GysSpGysId=? order by GysSpId")
                                .arg(GetBolAsInt(true)),
                            {L(lngSpId), L(lngGysId)});
    if (rs->RecordCount() > 0) price = RequireValue(rs, QStringLiteral("GysSpDj")).toDouble();
    return price;
}

double GetDefDjByKh(long lngSpId, long lngKhId, const QString& strPriceColumn)
{
    // A customer filed under no stored category (deleted at another workstation, or
    // from an older file) follows no category rule: kind 0.
    RecordsetPtr lb = query(QStringLiteral("select ") + kCategoryRule + QStringLiteral(" as KhlbDefPrice") + kCategoryRuleFrom +
                                QStringLiteral("?"),
                            {L(lngKhId)});
    const qint64 rule = conv::ToLong(RequireValue(lb, QStringLiteral("KhlbDefPrice")));
    // Indexed by the rule number itself, hence the unused first entry. ProposedPriceOfRow has the
    // same table, and the two must agree.
    static const char* const kRuleColumns[] = {nullptr, "SpPfj", "SpPfj2", "SpPfj3", "SpPfj4", "SpPfj5", "SpLsj"};
    // Rules 1 to 6 name a list price outright, and the customer's agreed price is not looked at:
    // rule 3 gives SpPfj3 even when an agreed price exists.
    if (rule >= 1 && rule <= 6) return spPrice(lngSpId, QLatin1String(kRuleColumns[rule]));
    // A rule outside 0 to 6 proposes 0, not the list price.
    if (rule != 0) return 0;
    const QString column = strPriceColumn.trimmed().isEmpty() ? QStringLiteral("SpPfj") : strPriceColumn.trimmed();
    // Rule 0: the list price of the caller's column (SpPfj when blank) is the starting value,
    // replaced by the agreed price only if the customer's flag allows it.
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
    // The fallback is read first, so goods without a row are met here, before the documents are
    // searched.
    double price = spPrice(lngSpId, QString::fromLatin1(k.priceColumn));
    if (k.partner == DocPartner::None) return price;
    // Every name comes from the kind's row, never from input.
    const QString h = QString::fromLatin1(k.headStem), mx = k.LineStem();
    const QString partner = h + (k.partner == DocPartner::Customer ? QStringLiteral("KhId") : QStringLiteral("GysId"));
    // The latest document wins by date, and among documents of the same date the one with the
    // higher id. The arguments go in through one arg call, so an inserted name is not searched for
    // place markers again.
    RecordsetPtr rs = query(QStringLiteral("select %1.%2%3 as Price from %1 inner join %4 on %1.%2%5Id = %4.%5Id "
                                           "where %1.%2SpId=? and %4.%6=? order by %4.%5Date desc, %4.%5Id desc limit 1")
                                .arg(QString::fromLatin1(k.lineTable), mx, QString::fromLatin1(k.linePriceField), k.HeadTable(), h, partner),
                            {L(lngSpId), L(lngPartnerId)});
    if (rs->RecordCount() > 0) price = RequireValue(rs, QStringLiteral("Price")).toDouble();
    return price;
}

namespace {
// The source kind of a PartnerLastPrice rule; nullptr without one.
const DocKind* lastPriceSource(const DocKind& kind)
{
    // nullptr also when the kind named as source is not found; both callers test for it.
    return kind.priceRule == DocPriceRule::PartnerLastPrice ? FindDocKind(QString::fromLatin1(kind.lastPriceKind)) : nullptr;
}

// A value and whether its row was there, as two columns of one read.
QString valueAndRows(const QString& select, const QString& fromWhere, const QString& order, const QString& name)
{
    // The count is needed because a null value alone does not tell a missing row from a row with a
    // null price. ProposedPriceOfRow treats them differently: the first leaves the list price, the
    // second gives no proposal. The text starts with a comma, to follow an existing select list.
    return QStringLiteral(", (select ") + select + fromWhere + QStringLiteral(" order by ") + order + QStringLiteral(" limit 1) as ") + name +
           QStringLiteral(", (select count(*)") + fromWhere + QStringLiteral(") as ") + name + QStringLiteral("Rows");
}

// A row's value by name as the single reads take it: none when null.
std::optional<double> numberOf(Recordset& rs, const QString& name)
{
    const QVariant v = rs.Value(name);
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
}
// The "Rows" ending must match the one valueAndRows gives its second column.
bool hasRows(Recordset& rs, const QString& name) { return conv::ToLong(rs.Value(name + QStringLiteral("Rows"))) > 0; }
} // namespace

QString ProposedPriceColumns(const DocKind& kind, long lngPartnerId, const QString& spId)
{
    // A negative id stands for no partner: nothing is added, and ProposedPriceOfRow then reads the
    // list price alone.
    if (lngPartnerId < 0) return {};
    // Partner and flag go into the text as numbers, so the caller's statement gets no further
    // parameters to bind.
    const QString partner = conv::NumText(double(lngPartnerId)), yes = QString::number(GetBolAsInt(true));
    switch (kind.priceRule) {
    case DocPriceRule::None: return {};
    case DocPriceRule::SupplierDefault:
        return valueAndRows(QStringLiteral("GysSpDj"),
                            QStringLiteral(" from TGysSp inner join TGys on TGysSp.GysSpGysId = TGys.GysId where GysDefUseGysSpDj = ") + yes +
                                QStringLiteral(" and GysSpSpId=") + spId + QStringLiteral(" and GysSpGysId=") + partner,
                            QStringLiteral("GysSpId"), QStringLiteral("ProposedAgreed"));
    case DocPriceRule::CustomerCategory:
        // Rule and agreed price are both fetched, because which one counts is known only once the
        // row is read.
        return valueAndRows(kCategoryRule, kCategoryRuleFrom + partner, QStringLiteral("TKh.KhId"), QStringLiteral("ProposedRule")) +
               valueAndRows(QStringLiteral("KhSpDj"),
                            QStringLiteral(" from TKhSp inner join TKh on TKhSp.KhSpKhId = TKh.KhId where KhDefUseKhSpDj = ") + yes +
                                QStringLiteral(" and KhSpSpId=") + spId + QStringLiteral(" and KhSpKhId=") + partner,
                            QStringLiteral("KhSpId"), QStringLiteral("ProposedAgreed"));
    case DocPriceRule::PartnerLastPrice: {
        const DocKind* k = lastPriceSource(kind);
        // Without a source kind, or with one that has no partner, there is no last price to look
        // for, and the list price in the goods row is enough.
        if (!k || k->partner == DocPartner::None) return {};
        const QString h = QString::fromLatin1(k->headStem), mx = k->LineStem(), line = QString::fromLatin1(k->lineTable);
        const QString p = h + (k->partner == DocPartner::Customer ? QStringLiteral("KhId") : QStringLiteral("GysId"));
        const QString from = QStringLiteral(" from %1 inner join %2 on %1.%3%4Id = %2.%4Id where %1.%3SpId=%5 and %2.%6=%7")
                                 .arg(line, k->HeadTable(), mx, h, spId, p, partner);
        // The same order as in LastPartnerPrice, so both ways find the same document.
        return valueAndRows(QStringLiteral("%1.%2%3").arg(line, mx, QString::fromLatin1(k->linePriceField)), from,
                            QStringLiteral("%1.%2Date desc, %1.%2Id desc").arg(k->HeadTable(), h), QStringLiteral("ProposedLast"));
    }
    }
    return {};
}

// The row must hold the goods' list prices and the columns ProposedPriceColumns gave for the same
// kind and partner. An empty result means no price can be proposed, where the single reads go
// through RequireValue.
std::optional<double> ProposedPriceOfRow(const DocKind& kind, long lngPartnerId, Recordset& rs)
{
    const QString own = QString::fromLatin1(kind.priceColumn);
    if (lngPartnerId < 0 || kind.priceRule == DocPriceRule::None) return conv::ToDouble(rs.Value(own));
    switch (kind.priceRule) {
    case DocPriceRule::None: break;
    case DocPriceRule::SupplierDefault: {
        const std::optional<double> price = numberOf(rs, QStringLiteral("SpJhj"));
        // The list price is judged first, as GetDefJhjByGys reads it first: when it is null there
        // is no proposal, even if an agreed price exists. With SpJhj 10, no agreed row gives 10,
        // an agreed 9.5 gives 9.5, and an agreed row with a null price gives none.
        if (!price || !hasRows(rs, QStringLiteral("ProposedAgreed"))) return price;
        return numberOf(rs, QStringLiteral("ProposedAgreed"));
    }
    case DocPriceRule::CustomerCategory: {
        // No row here means the customer is missing, since a customer without a stored category
        // still has rule 0. A null rule of a stored category ends here too.
        if (!hasRows(rs, QStringLiteral("ProposedRule")) || rs.Value(QStringLiteral("ProposedRule")).isNull()) return std::nullopt;
        const qint64 rule = conv::ToLong(rs.Value(QStringLiteral("ProposedRule")));
        static const char* const kRuleColumns[] = {nullptr, "SpPfj", "SpPfj2", "SpPfj3", "SpPfj4", "SpPfj5", "SpLsj"};
        if (rule >= 1 && rule <= 6) return numberOf(rs, QLatin1String(kRuleColumns[rule]));
        // As in GetDefDjByKh, an unknown rule proposes 0, which differs from having no proposal.
        if (rule != 0) return 0.0;
        const QString column = own.trimmed().isEmpty() ? QStringLiteral("SpPfj") : own.trimmed();
        const std::optional<double> price = numberOf(rs, column);
        if (!price || !hasRows(rs, QStringLiteral("ProposedAgreed"))) return price;
        return numberOf(rs, QStringLiteral("ProposedAgreed"));
    }
    case DocPriceRule::PartnerLastPrice: {
        const DocKind* k = lastPriceSource(kind);
        if (!k) return conv::ToDouble(rs.Value(own));
        // The list price is that of the source kind, not of the kind being priced, as in
        // LastPartnerPrice.
        const std::optional<double> price = numberOf(rs, QString::fromLatin1(k->priceColumn));
        // The partner test has to stand before hasRows: for a source without a partner,
        // ProposedPriceColumns adds no ProposedLast columns to ask for.
        if (!price || k->partner == DocPartner::None || !hasRows(rs, QStringLiteral("ProposedLast"))) return price;
        return numberOf(rs, QStringLiteral("ProposedLast"));
    }
    }
    return conv::ToDouble(rs.Value(own));
}

// This and the next two differ only in the document kind they name: its row supplies the tables,
// the price field, the fallback list price and whether the partner is a customer or a supplier.
double GetLastPfjOfKh(long lngSpId, long lngKhId)
{
    return LastPartnerPrice(RowDocKind("Pfxsd"), lngSpId, lngKhId);
}

double GetLastLsjOfKh(long lngSpId, long lngKhId)
{
    return LastPartnerPrice(RowDocKind("Lsxsd"), lngSpId, lngKhId);
}

double GetLastJhjOfGys(long lngSpId, long lngGysId)
{
    return LastPartnerPrice(RowDocKind("Cgjhd"), lngSpId, lngGysId);
}

// Writes this customer's row only. Carrying the price to the rest of the category is a separate
// call, SyncKhSpDjInKhlb, whereas SaveKhSpDjs does both.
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

namespace {
// Declared ahead because SyncKhSpDjInKhlb uses it before its body. The default argument may stand
// only here; the definition must not repeat it.
void syncCategory(long lngKhId, const std::vector<AgreedPrice>& prices, const KhCategory* category = nullptr);
}

// Four subselects, each with one place for the same customer id, so the id is bound once per
// entry. KhCategoryFrom reads the values by position: entries added or moved here must be matched
// there.
QStringList KhCategoryReads()
{
    // The counts tell a missing customer or category row from a null column, which the value alone
    // would not.
    return {QStringLiteral("(select count(*) from TKh where KhId=?)"), QStringLiteral("(select KhKhlbId from TKh where KhId=?)"),
            QStringLiteral("(select count(*) from TKhlb where KhlbId=(select KhKhlbId from TKh where KhId=?))"),
            QStringLiteral("(select KhlbKhPriceSameStep from TKhlb where KhlbId=(select KhKhlbId from TKh where KhId=?))")};
}

KhCategory KhCategoryFrom(const QVariantList& values)
{
    KhCategory k;
    // Too short a list gives a KhCategory as it is first built, so no position past the end is
    // read.
    if (values.size() < 4) return k;
    k.customerFound = conv::ToLong(values[0]) > 0;
    k.khlbId = values[1];
    k.categoryFound = conv::ToLong(values[2]) > 0;
    k.sharesPrices = values[3];
    return k;
}

void SyncKhSpDjInKhlb(long lngKhId, long lngSpId, double dblDj)
{
    // No category is passed, so syncCategory reads it itself.
    syncCategory(lngKhId, {{lngSpId, dblDj}});
}

namespace {
// The prices by goods item, the later of two for one goods kept, in the order the
// goods first come.
std::vector<AgreedPrice> lastPerGoods(const std::vector<AgreedPrice>& prices)
{
    std::vector<AgreedPrice> out;
    // Goods id to its position in `out`. (5, 10), (7, 3), (5, 12) become (5, 12), (7, 3). The
    // statements that follow need one price per goods: an update joined with two rows for the same
    // target uses only one of them, and goods without a row would be added twice.
    std::map<long, size_t> at;
    for (const AgreedPrice& p : prices) {
        const auto [it, fresh] = at.emplace(p.spId, out.size());
        if (fresh) out.push_back(p);
        else out[it->second].dj = p.dj;
    }
    return out;
}

// The partner's own rows: each goods item's first row rewritten (stamped as every
// change of a row) in the statement that finds it, a row added for the goods that
// have none.
void saveAgreedPrices(bool customers, long partnerId, const std::vector<AgreedPrice>& prices)
{
    // An empty list would leave the values clause without rows, which is not valid SQL.
    if (prices.empty()) return;
    Connection& c = MainConnOrRaise();
    const QString table = customers ? QStringLiteral("TKhSp") : QStringLiteral("TGysSp"), s = table.mid(1);
    const QString partnerColumn = s + (customers ? QStringLiteral("KhId") : QStringLiteral("GysId"));
    const TableDef* def = FindMainTable(table);
    QStringList sets{s + QStringLiteral("Dj=v.column2")};
    const QStringList audit = EditAuditColumns(table);
    // Each audit column takes one bound value. They stand first in the statement, so
    // EditAuditColumns has to name them in the order clock, operator, workstation used below.
    for (const QString& a : audit) sets << a + QStringLiteral("=?");
    // A table with a change counter has it raised by one with each rewrite; without a definition
    // or counter the part is left out.
    if (const QString ver = def ? def->ChangeCounter() : QString(); !ver.isEmpty()) sets << ver + u'=' + ver + QStringLiteral("+1");
    static const std::vector<ColType> types{ColType::ShortId, ColType::Double};
    // Goods ids the update reports back through its returning clause, that is, those whose row was
    // found.
    std::set<long> rewritten;
    // Each price takes two parameters. The fixed ones are the audit values plus one for the
    // partner id: three audit columns make four.
    const size_t per = RowsPerStatement(c.Engine(), types.size(), size_t(audit.size()) + 1);
    for (size_t at = 0; at < prices.size(); at += per) {
        const size_t n = std::min(per, prices.size() - at);
        // The parameters follow the places in the text: audit values, then the goods and price
        // pairs, then the partner id.
        QVariantList v{WriterClock(), pdblCurrentCzyId, L(plngPcNum)};
        for (size_t i = at; i < at + n; ++i) v << L(prices[i].spId) << prices[i].dj;
        v << L(partnerId);
        // On Connection::Run: the same text save after save stays prepared.
        StatementResult rs = c.Run(QStringLiteral("update %1 set %2 from (values ").arg(table, sets.join(u',')) + ValuesRowsSql(types, n, c.Engine()) +
                                       QStringLiteral(") as v where %1.%2Id = (select min(x.%2Id) from %1 x where x.%3=? and x.%2SpId=v.column1) "
                                                      "returning %2SpId")
                                           .arg(table, s, partnerColumn),
                                   v);
        while (rs.isSelect() && rs.next()) rewritten.insert(long(conv::ToLong(rs.value(0))));
    }
    // What the update did not report has no row yet. With prices for goods 5 and 7 and only 5
    // reported, one row is added for 7.
    std::vector<AgreedPriceRow> fresh;
    for (const AgreedPrice& p : prices)
        if (!rewritten.count(p.spId)) fresh.push_back({p.spId, partnerId, p.dj});
    AgreedPrices_Addnew(customers, fresh);
}
} // namespace

// The supplier's own rows are all there is to save; no category step follows as it does for
// customers.
void SaveGysSpDjs(long lngGysId, const std::vector<AgreedPrice>& prices) { saveAgreedPrices(false, lngGysId, lastPerGoods(prices)); }

void SaveKhSpDjs(long lngKhId, const std::vector<AgreedPrice>& given, const KhCategory* category)
{
    const std::vector<AgreedPrice> prices = lastPerGoods(given);
    if (prices.empty()) return;
    // The customer's own rows are saved before the category's: they hold the goods while the
    // copies are made. A category already read by the caller spares syncCategory its query.
    saveAgreedPrices(true, lngKhId, prices);
    syncCategory(lngKhId, prices, category);
}

namespace {
// When the customer's category gives one customer's prices to all its customers: the
// other customers' rows of the goods rewritten in one statement, and a row added in one
// statement for each other customer of the category that has none.
// The other customers a category's price is copied to are held against their delete
// in the read that lists them (FOR KEY SHARE on PostgreSQL), until the commit: a delete
// either waits and then finds the copied row, or went first and the customer is not
// listed; the goods are held by the chosen customer's own row.
QString heldCustomers()
{
    // An empty text means the database in use has no such clause, and nothing may follow it then.
    // "OF TKh" limits the hold to the customer rows, leaving out the values list they are joined
    // with.
    const QString hold = SqlForKeyShare();
    return hold.isEmpty() ? hold : hold + QStringLiteral(" OF TKh");
}

// `prices` must name each goods item once: SaveKhSpDjs passes its list through lastPerGoods first,
// and SyncKhSpDjInKhlb gives a single pair.
void syncCategory(long lngKhId, const std::vector<AgreedPrice>& prices, const KhCategory* given)
{
    // The customer's category and its flag in one read, unless the caller has read them:
    // a missing customer, a null category and a missing category row each fail as their
    // own read would.
    KhCategory read;
    if (!given) {
        QVariantList ids;
        // One customer id for each subselect, four in all.
        for (int i = 0; i < KhCategoryReads().size(); ++i) ids << L(lngKhId);
        RecordsetPtr lb = RequireRecordset(query(QStringLiteral("select ") + KhCategoryReads().join(u','), ids));
        lb->MoveFirst();
        QVariantList values;
        for (int i = 0; i < lb->FieldCount(); ++i) values << lb->Fields(i).Value();
        read = KhCategoryFrom(values);
        // From here on both cases read through `given`; `read` lives until the function ends, so
        // the pointer stays valid.
        given = &read;
    }
    const auto noRecord = [] {
        return VbError(errnum::kNoCurrentRecord,
                       QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前记录已被删除，所需的操作要求一个当前的记录。"));
    };
    // The order of these checks matters. A missing customer also gives a null category, and a null
    // category also gives a category count of 0, so each test must come before the one it would be
    // mistaken for.
    if (!given->customerFound) throw noRecord();
    if (given->khlbId.isNull()) throw VbError(errnum::kInvalidUseOfNull, QStringLiteral("无效使用 Null"));
    const QVariant khlb = given->khlbId;
    if (!given->categoryFound) throw noRecord();
    // The category does not share its prices, so the customer's own row is all that changes.
    if (!conv::ToBool(given->sharesPrices)) return;
    Connection& c = MainConnOrRaise();
    // Updates and inserts form one unit: a failure midway must not leave some customers of the
    // category with the new price and others with the old.
    InTransaction(c, "SyncKhSpDjInKhlb", [&] {
        static const std::vector<ColType> types{ColType::ShortId, ColType::Double};
        // Five fixed parameters for the update: three stamps, the customer and the category. The
        // select below has only two, so the same batch size fits it.
        const size_t per = RowsPerStatement(c.Engine(), types.size(), 5);
        std::vector<AgreedPriceRow> fresh;
        for (size_t at = 0; at < prices.size(); at += per) {
            const size_t n = std::min(per, prices.size() - at);
            QVariantList v{nowToSecond(), pdblCurrentCzyId, L(plngPcNum)};
            for (size_t i = at; i < at + n; ++i) v << L(prices[i].spId) << prices[i].dj;
            // The chosen customer is left out by the first value, and the second limits the update
            // to his category.
            v << L(lngKhId) << khlb;
            // The rewritten rows are stamped like every other change of a price list;
            // a row that already holds the price is no change and keeps its stamps.
            c.Execute(QStringLiteral("update TKhSp set KhSpDj=v.column2, KhSpEDate=?, KhSpECzyId=?, KhSpEPcNum=? from (values ") +
                          ValuesRowsSql(types, n, c.Engine()) +
                          QStringLiteral(") as v where TKhSp.KhSpSpId=v.column1 and TKhSp.KhSpKhId<>? and TKhSp.KhSpKhId in "
                                         "(select KhId from TKh where KhKhlbId=?) and (TKhSp.KhSpDj is null or TKhSp.KhSpDj<>v.column2)"),
                      v);
            QVariantList w;
            // The second column carries the price's position in `prices`, not the price: the rows
            // come back in that order, and the price is then taken from memory unchanged. The
            // position counts through all batches, so it stays right after the first one.
            for (size_t i = at; i < at + n; ++i) w << L(prices[i].spId) << qlonglong(i);
            // Category first and customer second, the reverse of the update above, because the
            // places in the text are in that order.
            w << khlb << L(lngKhId);
            static const std::vector<ColType> goodsTypes{ColType::ShortId, ColType::Long};
            // Lists each other customer of the category with each goods item he has no price row
            // for. If customer 1 saves a price and of customers 2 and 3 only 2 has a row, the
            // update served 2 and this names 3.
            StatementResult others = c.Run(QStringLiteral("select TKh.KhId, v.column1, v.column2 from TKh, (values ") +
                                               ValuesRowsSql(goodsTypes, n, c.Engine()) +
                                               QStringLiteral(") as v where TKh.KhKhlbId=? and TKh.KhId<>? and not exists (select 1 from TKhSp "
                                                              "where TKhSp.KhSpKhId = TKh.KhId and TKhSp.KhSpSpId=v.column1) "
                                                              "order by v.column2, TKh.KhId") +
                                               heldCustomers(),
                                           w);
            while (others.isSelect() && others.next())
                fresh.push_back({long(conv::ToLong(others.value(1))), long(conv::ToLong(others.value(0))),
                                 prices[size_t(conv::ToLong(others.value(2)))].dj});
        }
        // The rows of all batches are added together, still inside the transaction, while the
        // customers listed above are held.
        AgreedPrices_Addnew(true, fresh);
        NoteHeldRows(QStringLiteral("TKhSp"));
    });
}
} // namespace
