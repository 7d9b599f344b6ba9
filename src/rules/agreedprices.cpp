/*
 * Keeps the prices agreed with a partner for an article, customers' rows in TKhSp and suppliers'
 * rows in TGysSp. The two tables name their columns alike behind different stems, so the shared
 * statements are built from the names of the side. A write runs in its own main transaction: a
 * failed step raises, and leaving without the commit undoes what went before. A customer's new or
 * changed price also goes through SyncKhSpDjInKhlb, SaveKhSpDj or SaveKhSpDjs in that same
 * transaction, so both stand or fall together.
 */
#include "agreedprices.h"
#include "refcheck.h"
#include "data/commitoutcome.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "prices.h"
#include "records/master_writers.h"
#include "records/writer.h"
#include "permissions.h"
#include "platform/recordset.h"
#include "rulesdetail.h"
#include <functional>
#include <optional>

using namespace rulesdetail;

namespace agreedprices {
namespace {
// QVariant has no constructor for a plain long, which would be ambiguous in a parameter list.
qlonglong L(long v) { return static_cast<qlonglong>(v); }

// Columns are made as stem plus suffix, so KhSp gives KhSpId, KhSpSpId and KhSpDj. The partner's
// column differs in its suffix too (KhSpKhId, GysSpGysId) and is therefore held whole.
struct SideNames {
    QString table, stem, partnerColumn, partnerTable, partnerId;
};
SideNames names(Side s)
{
    if (s == Side::Kh)
        return {QStringLiteral("TKhSp"), QStringLiteral("KhSp"), QStringLiteral("KhSpKhId"), QStringLiteral("TKh"), QStringLiteral("KhId")};
    return {QStringLiteral("TGysSp"), QStringLiteral("GysSp"), QStringLiteral("GysSpGysId"), QStringLiteral("TGys"), QStringLiteral("GysId")};
}

// `describe`, when given, tells the look-up of a COMMIT whose answer is lost.
template <class F>
void inOwnTransaction(const char* routine, F&& body, const std::function<WriteLookUp()>& describe = {})
{
    // Declared first and so destroyed last: an exception from the body or from a step passes
    // through it uncommitted. A body that returns early still reaches the commit below.
    MainTransaction t;
    RequireStep(t.Active(), QString::fromLatin1(routine));
    body();
    // Made after the body, so that a look-up capturing a new row's id by reference finds it
    // already assigned.
    std::optional<CommitOutcomeWatch> watch;
    if (describe) watch.emplace(describe);
    RequireStep(t.Commit(), QString::fromLatin1(routine));
}

// One agreed-price row as that look-up sees it: `count` over the row `id` and `extra`.
WriteLookUp priceLookUp(Side side, const QString& count, double id, const QString& extra, const QVariantList& extraParams,
                        const QString& done)
{
    const SideNames n = names(side);
    const bool kh = side == Side::Kh;
    // The id is bound before the extra parameters because the extra condition follows the id's
    // placeholder. The callers choose the count so that 1 means the write is in place: count(*)
    // finds the saved row, and 1 - count(*) gives 1 - 0 = 1 once a deleted row is gone.
    return WriteLookUp{QStringLiteral("select %1 from %2 where %3Id=?").arg(count, n.table, n.stem) + extra,
                       QVariantList{id} + extraParams, kh ? QStringLiteral("这一行售价目录") : QStringLiteral("这一行进价目录"), done,
                       kh ? QStringLiteral("客户管理窗口的“售价目录”页") : QStringLiteral("供应商管理窗口的“进价目录”页")};
}

// Rewrites columns of one row with the change stamp: date, operator, workstation.
void stampedUpdate(const SideNames& n, double dblRowId, const QString& setList, QVariantList params, const char* routine)
{
    // The caller's values come first, as the set list stands before the stamp, and the row id
    // last. A customer's price gives "set KhSpDj=?, KhSpEDate=?, KhSpECzyId=?, KhSpEPcNum=? where
    // KhSpId=?", five values in that order.
    params << WriterClock() << pdblCurrentCzyId << L(plngPcNum) << dblRowId;
    UpdateRowOrRefuse(QStringLiteral("update %1 set %2, %3EDate=?, %3ECzyId=?, %3EPcNum=? where %3Id=?").arg(n.table, setList, n.stem),
                      params, QString::fromLatin1(routine), QStringLiteral("约定价格"));
}

// One hook for the whole process, empty until set, so callers test it before calling. CopyKhSpDjTo
// and PushXsbjdPrices share it.
std::function<void(long, long)>& copyStepHook()
{
    static std::function<void(long, long)> hook;
    return hook;
}

std::vector<long> ids(const QString& sql, const QVariantList& params)
{
    RecordsetPtr rs = RequireRecordset(MainConnOrRaise().OpenRecordset(sql, params));
    std::vector<long> out;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) out.push_back(long(conv::ToLong(rs->Fields(0).Value())));
    return out;
}
} // namespace

// Adds without looking for an existing row of the same partner and article; AddAgreedPriceOnce is
// the one that looks first. The price is checked before the transaction opens.
double AddAgreedPrice(Side side, long lngSpId, long lngPartnerId, double dblDj, const QString& strBz, const QString& strDfhh)
{
    conv::RequireFinite(dblDj);
    double id = 0;
    inOwnTransaction(
        "AddAgreedPrice",
        [&] {
            if (side == Side::Kh) {
                id = TKhSp_Addnew(lngSpId, lngPartnerId, dblDj, strBz, strDfhh);
                // The partner comes before the article here, the reverse of the Addnew call. Both
                // are long, so the compiler would not notice a swap.
                SyncKhSpDjInKhlb(lngPartnerId, lngSpId, dblDj);
            } else {
                id = TGysSp_Addnew(lngSpId, lngPartnerId, dblDj, strBz, strDfhh);
            }
        },
        [&] { return priceLookUp(side, QStringLiteral("count(*)"), id, QString(), {}, QStringLiteral("保存")); });
    return id;
}

// Gives the lowest row id when several rows match, and 0 when there is none, so 0 must not be a
// real row id.
double FindAgreedPrice(Side side, long lngSpId, long lngPartnerId)
{
    const SideNames n = names(side);
    RecordsetPtr rs = RequireRecordset(MainConnOrRaise().OpenRecordset(
        QStringLiteral("select %1Id from %2 where %1SpId=? and %3=? order by %1Id").arg(n.stem, n.table, n.partnerColumn),
        {L(lngSpId), L(lngPartnerId)}));
    if (rs->RecordCount() == 0) return 0;
    rs->MoveFirst();
    return conv::ToDouble(rs->Fields(0).Value());
}

double AddAgreedPriceOnce(Side side, long lngSpId, long lngPartnerId, double dblDj, bool& blnAdded)
{
    conv::RequireFinite(dblDj);
    const SideNames n = names(side);
    blnAdded = false;
    double id = 0;
    inOwnTransaction("AddAgreedPriceOnce", [&] {
        // The look-up and the insert must be one step, or two callers could both find nothing and
        // both add. The key is per partner, as in TKhSp_12, so adds for different articles of one
        // partner wait too. An empty statement means there is no lock to run.
        const QString lock = SqlXactLock(n.table + u'_' + QString::number(lngPartnerId));
        if (!lock.isEmpty()) RequireRecordset(MainConnOrRaise().OpenRecordset(lock, {}));
        id = FindAgreedPrice(side, lngSpId, lngPartnerId);
        // Leaves the body, not the function: the transaction still commits, the existing id is
        // returned with its price untouched, and blnAdded stays false.
        if (id != 0) return;
        if (side == Side::Kh) {
            id = TKhSp_Addnew(lngSpId, lngPartnerId, dblDj, QString(), QString());
            SyncKhSpDjInKhlb(lngPartnerId, lngSpId, dblDj);
        } else {
            id = TGysSp_Addnew(lngSpId, lngPartnerId, dblDj, QString(), QString());
        }
        blnAdded = true;
    });
    return id;
}

// Saves each price for each customer in one transaction: 3 customers and 4 prices make 12 saves,
// and an exception at the twelfth undoes the eleven before it. The prices are checked beforehand,
// so a bad one stops the copy before it starts.
void CopyKhSpDjTo(const std::vector<long>& khIds, const std::vector<SpPrice>& prices)
{
    for (const SpPrice& p : prices) conv::RequireFinite(p.dj);
    inOwnTransaction("CopyKhSpDjTo", [&] {
        for (long kh : khIds) {
            for (const SpPrice& p : prices) {
                if (copyStepHook()) copyStepHook()(kh, p.spId);
                SaveKhSpDj(p.spId, kh, p.dj);
            }
        }
    });
}

void SetCopyStepHookForTests(std::function<void(long, long)> hook) { copyStepHook() = std::move(hook); }

XsbjdPush PushXsbjdPrices(double dblXsbjdId)
{
    // Asked at every push, as the price page asks at every change.
    if (!CanUseFunction(QString::fromLatin1(kXsbjdPushRight))) return XsbjdPush::NoRight;
    XsbjdPush out = XsbjdPush::Pushed;
    inOwnTransaction("PushXsbjdPrices", [&] {
        // The key the document saves lock a quotation under: an edit or a delete waits.
        const QString lock = SqlXactLock(QStringLiteral("TXsbjd:") + conv::NumText(dblXsbjdId));
        if (!lock.isEmpty()) RequireStep(ExecSql4MainDB(lock), QStringLiteral("PushXsbjdPrices"));
        RecordsetPtr h = GetRecordSetFromMainDBBound(QStringLiteral("select XsbjdKhId from TXsbjd where XsbjdId=?"), {dblXsbjdId});
        // A null recordset is a failed read and raises; an empty one means that the quotation no
        // longer exists, which is an answer (Gone) and commits with nothing written.
        RequireStep(h != nullptr, QStringLiteral("PushXsbjdPrices"));
        if (h->RecordCount() == 0) {
            out = XsbjdPush::Gone;
            return;
        }
        h->MoveFirst();
        const long kh = long(conv::ToLong(h->Fields(0).Value()));
        // The line order matters when an article stands on several lines, since the prices are
        // handed on in this sequence.
        RecordsetPtr l = GetRecordSetFromMainDBBound(
            QStringLiteral("select XsbjdMxSpId, XsbjdMxDj from TXsbjdMx where XsbjdMxXsbjdId=? order by XsbjdMxIndex, XsbjdMxId"), {dblXsbjdId});
        RequireStep(l != nullptr, QStringLiteral("PushXsbjdPrices"));
        std::vector<AgreedPrice> prices;
        for (l->MoveFirst(); !l->IsEOF(); l->MoveNext()) {
            const long sp = long(conv::ToLong(l->Fields(0).Value()));
            const double dj = conv::ToDouble(l->Fields(1).Value());
            // Checked while collecting, so a bad price on a late line raises before SaveKhSpDjs
            // has run.
            conv::RequireFinite(dj);
            if (copyStepHook()) copyStepHook()(kh, sp);
            prices.push_back({sp, dj});
        }
        // The customer's rows and its category's in a few statements whatever the
        // number of lines, as line after line would leave them.
        SaveKhSpDjs(kh, prices);
    });
    return out;
}

void SetAgreedPriceText(Side side, double dblRowId, const QString& strColumnStem, const QString& strText)
{
    const SideNames n = names(side);
    // Only the two text columns are written here; anything else is a caller's fault.
    const bool known = strColumnStem.compare(QStringLiteral("Dfhh"), Qt::CaseInsensitive) == 0 ||
                       strColumnStem.compare(QStringLiteral("Bz"), Qt::CaseInsensitive) == 0;
    // The column stem becomes part of the statement's text, where it cannot be bound, so this test
    // must come before its use. The text itself is bound.
    if (!known) throw VbError(errnum::kInvalidUse, QStringLiteral("无效的过程调用或参数"));
    inOwnTransaction(
        "SetAgreedPriceText",
        [&] { stampedUpdate(n, dblRowId, n.stem + strColumnStem + QStringLiteral("=?"), {TrimBlanks(strText)}, "SetAgreedPriceText"); },
        [&] {
            // Compares with the trimmed text, as that is what the update stored; the raw text
            // would miss a row saved without its outer blanks.
            return priceLookUp(side, QStringLiteral("count(*)"), dblRowId, QStringLiteral(" and ") + n.stem + strColumnStem + QStringLiteral("=?"),
                               {TrimBlanks(strText)}, QStringLiteral("修改"));
        });
}

// The row id alone selects the row to change. The partner and article serve the customer's sync,
// so they must be those of that row; for a supplier they go unused.
void SetAgreedPrice(Side side, double dblRowId, long lngPartnerId, long lngSpId, double dblDj)
{
    conv::RequireFinite(dblDj);
    const SideNames n = names(side);
    inOwnTransaction(
        "SetAgreedPrice",
        [&] {
            stampedUpdate(n, dblRowId, n.stem + QStringLiteral("Dj=?"), {dblDj}, "SetAgreedPrice");
            if (side == Side::Kh) SyncKhSpDjInKhlb(lngPartnerId, lngSpId, dblDj);
        },
        [&] {
            return priceLookUp(side, QStringLiteral("count(*)"), dblRowId, QStringLiteral(" and ") + n.stem + QStringLiteral("Dj=?"), {dblDj},
                               QStringLiteral("修改"));
        });
}

bool DeleteAgreedPrice(Side side, double dblRowId, QString& strReasons)
{
    const SideNames n = names(side);
    // Does not use inOwnTransaction, which commits whenever its body returns, while a refusal here
    // has to leave without a commit.
    MainTransaction t;
    RequireStep(t.Active(), QStringLiteral("DeleteAgreedPrice"));
    // Checked again under the row's lock: the answer may have changed while the
    // question was open.  A refusal rolls back.
    if (!LockAndCheckBeforeDel(dblRowId, n.table, n.stem + QStringLiteral("Id"), strReasons)) return false;
    RequireStep(ExecSql4MainDBBound(QStringLiteral("delete from %1 where %2Id=?").arg(n.table, n.stem), {dblRowId}),
                QStringLiteral("DeleteAgreedPrice"));
    CommitOutcomeWatch watch([&] { return priceLookUp(side, QStringLiteral("1 - count(*)"), dblRowId, QString(), {}, QStringLiteral("删除")); });
    RequireStep(t.Commit(), QStringLiteral("DeleteAgreedPrice"));
    return true;
}

std::vector<long> PartnersWithAgreedPrice(Side side, long lngSpId)
{
    const SideNames n = names(side);
    // A partner may hold several rows for the article, hence the distinct.
    return ids(QStringLiteral("select distinct %1 from %2 where %3SpId=? order by %1").arg(n.partnerColumn, n.table, n.stem), {L(lngSpId)});
}

// The other customers of the same category when that category keeps one price. If customers 3, 5
// and 8 share such a category, asking for 5 gives 3 and 8.
std::vector<long> CustomersSharingPrice(long lngKhId)
{
    RecordsetPtr rs = RequireRecordset(MainConnOrRaise().OpenRecordset(
        QStringLiteral("select TKh.KhKhlbId, TKhlb.KhlbKhPriceSameStep from TKh left join TKhlb on TKh.KhKhlbId=TKhlb.KhlbId "
                       "where TKh.KhId=?"),
        {L(lngKhId)}));
    // The left join keeps a customer without a category, so no row here means that the customer
    // itself does not exist.
    if (rs->RecordCount() == 0) return {};
    rs->MoveFirst();
    if (!conv::ToBool(rs->Fields(1).Value())) return {};
    return ids(QStringLiteral("select KhId from TKh where KhKhlbId=? and KhId<>? order by KhId"), {rs->Fields(0).Value(), L(lngKhId)});
}

} // namespace agreedprices
