#include "settlementsave.h"
#include "data/sessionoperator.h"
#include "rules/permissions.h"
#include "documents/engine/docrow.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "data/serverloss.h"
#include "data/roundnum.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "records/docdraft.h"
#include "records/dockinds.h"
#include "records/writer.h"
#include "rules/billnum.h"
#include "rules/textlimit.h"
#include "rules/codes.h"
#include "rules/doclock.h"
#include "rules/money.h"
#include "rules/refcheck.h"
#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace docsaves;

namespace settlesave {
namespace {

const QString kModule = QStringLiteral("mdlSettlementSave");

QString col(const DocKind& k, const char* suffix) { return QString::fromLatin1(k.headStem) + QString::fromLatin1(suffix); }
QString idCol(const DocKind& k) { return col(k, "Id"); }
QString partnerSuffix(const DocKind& k) { return k.partner == DocPartner::Customer ? QStringLiteral("KhId") : QStringLiteral("GysId"); }
// The line column naming the settled document: <lineStem><settledStem>Id.
QString lineDocCol(const DocKind& s, const DocKind& d) { return s.LineStem() + idCol(d); }
QString lineCol(const DocKind& s, const char* suffix) { return s.LineStem() + QString::fromLatin1(suffix); }

DocSaveOutcome savedAs(double id)
{
    DocSaveOutcome out;
    out.saved = true;
    out.id = id;
    return out;
}
DocSaveOutcome faultsRefused(const QStringList& faults)
{
    DocSaveOutcome out;
    out.refusal = DocFaultsRefusal(faults);
    return out;
}

void reportFailure(const char* routine, const DocKind& k) { ReportCaughtSaveFailure(kModule, routine, k.code); }

const DocKind& settledOf(const DocKind& s)
{
    const DocKind* d = SettledKindOf(s);
    if (!d) throw VbError(errnum::kInvalidUse, QStringLiteral("没有这种结算单：") + QString::fromLatin1(s.code));
    return *d;
}

// One settled document as stored now.
struct StoredDoc {
    QString num;
    double open = 0;
    long partnerId = -1;
    QVariant paidAsStored, owedAsStored;  // for the move of the amounts
};
// The documents by id, read in one statement per 400 (after their locks).
std::map<double, StoredDoc> readDocs(const DocKind& d, const std::vector<double>& ids)
{
    std::map<double, StoredDoc> out;
    for (size_t from = 0; from < ids.size(); from += 400) {
        const size_t n = std::min<size_t>(400, ids.size() - from);
        QStringList marks;
        QVariantList params;
        for (size_t i = 0; i < n; ++i) {
            marks << QStringLiteral("?");
            params << ids[from + i];
        }
        RecordsetPtr rs = mustRead(QStringLiteral("select %1, %2, %3, %4, %5 from %6 where %1 in (%7)")
                                       .arg(idCol(d), col(d, "Num"), col(d, d.owed), QString::fromLatin1(d.headStem) + partnerSuffix(d),
                                            col(d, d.paid), d.HeadTable(), marks.join(u',')),
                                   params, "readDocs");
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            out[conv::ToDouble(rs->Fields(0).Value())] = {conv::ToText(rs->Fields(1).Value()), conv::ToDouble(rs->Fields(2).Value()),
                                                          long(conv::ToLong(rs->Fields(3).Value())), rs->Fields(4).Value(),
                                                          rs->Fields(2).Value()};
    }
    return out;
}

std::vector<double> ascendingUnique(std::vector<double> ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// The input faults a draft has before anything is read.
QStringList inputFaults(const DocKind& s, const SettlementDraft& d, bool withPartner)
{
    QStringList f;
    if (d.header.num.trimmed().isEmpty()) f << QStringLiteral("“单号”不能空；");
    if (const QString n = BillNumLengthFault(d.header.num); !n.isEmpty()) f << n;
    if (withPartner && d.header.partnerId < 0) f << QStringLiteral("请选择“") + SettlementPartnerLabel(s) + QStringLiteral("”；");
    if (d.header.wayId < 0) f << QStringLiteral("请选择“支付方式”；");
    if (d.header.ywyId < 0) f << QStringLiteral("请选择“业务员”；");
    if (d.lines.empty()) f << QStringLiteral("“结算明细列表”中至少要包含一张要结算的单据；");
    for (const SettlementLine& l : d.lines)
        if (!std::isfinite(l.amount)) {
            f << QStringLiteral("“本次结算”必须是一个数；");
            break;
        }
    return f;
}

// The masters the header names, still there, read in one statement and held against
// their delete until the commit (GoneMasterFaults): a delete of one either waits and
// then finds this settlement, or goes first and the settlement is refused.
QStringList mastersGone(const DocKind& s, long partnerId, const SettlementDraft& d)
{
    const bool kh = s.partner == DocPartner::Customer;
    std::vector<NamedMaster> masters{
        {kh ? QStringLiteral("TKh") : QStringLiteral("TGys"), kh ? QStringLiteral("KhId") : QStringLiteral("GysId"), partnerId,
         SettlementPartnerLabel(s)},
        {QStringLiteral("TZffs"), QStringLiteral("ZffsId"), d.header.wayId, QStringLiteral("支付方式")},
        {QStringLiteral("TYwy"), QStringLiteral("YwyId"), d.header.ywyId, QStringLiteral("业务员")}};
    return GoneMasterFaults(masters);
}

// The checks of every line against the documents as they are now: `moves[i]` says
// whether line i moves its amount (a new line, or one whose amount the edit changed).
QStringList lineFaults(const DocKind& s, const DocKind& d, long partnerId, const SettlementDraft& draft, const std::vector<bool>& moves,
                       const std::map<double, StoredDoc>& docs)
{
    QStringList f;
    std::map<double, int> firstLine;
    for (size_t i = 0; i < draft.lines.size(); ++i) {
        const SettlementLine& l = draft.lines[i];
        const int n = int(i + 1);
        const auto it = docs.find(l.docId);
        const QString num = it != docs.end() ? it->second.num : (l.docNum.isEmpty() ? conv::NumText(l.docId) : l.docNum);
        if (it == docs.end() || it->second.partnerId != partnerId) {
            f << kSettleStaleFault.arg(n).arg(num, SettlementPartnerLabel(s));
            continue;
        }
        const auto [first, fresh] = firstLine.emplace(l.docId, n);
        if (!fresh) {
            f << kSettleDuplicateFault.arg(n).arg(num).arg(first->second);
            continue;
        }
        if (moves[i]) {
            const QString a = SettlementAmountFault(n, num, it->second.open, l.amount);
            if (!a.isEmpty()) f << a;
        }
    }
    Q_UNUSED(d);
    return f;
}

DocDraft headerDraft(const DocKind& s, const SettlementDraft& d, long partnerId)
{
    DocDraft h;
    h.header.insert(QStringLiteral("Num"), d.header.num);
    h.header.insert(partnerSuffix(s), qlonglong(partnerId));
    h.header.insert(QStringLiteral("ZffsId"), qlonglong(d.header.wayId));
    h.header.insert(QStringLiteral("YwyId"), qlonglong(d.header.ywyId));
    h.header.insert(QStringLiteral("Date"), d.header.date);
    h.header.insert(QStringLiteral("Bz"), d.header.bz);
    double sum = 0;
    for (const SettlementLine& l : d.lines) sum = RoundNum(sum + l.amount);
    h.header.insert(QStringLiteral("Jls"), qlonglong(d.lines.size()));
    h.header.insert(QStringLiteral("Bcjshj"), sum);
    return h;
}

DocDraftLine lineDraft(const DocKind& s, const DocKind& d, const SettlementLine& l)
{
    DocDraftLine x;
    x.cells.insert(lineDocCol(s, d), conv::NumText(l.docId));
    x.cells.insert(lineCol(s, "Jsje"), conv::NumText(l.amount));
    x.rowState = l.rowState;
    return x;
}

using Moves = std::vector<std::pair<double, double>>;  // (document, amount)
// `docs`: the documents as read under their locks, nothing moved since.
void moveAll(const DocKind& d, const Moves& moves, const std::map<double, StoredDoc>* docs = nullptr)
{
    Connection* c = GetMainConn();
    if (!c) throw VbError(errnum::kAlreadyReported, QStringLiteral("MoveSettledAmounts"));
    SettledAmounts stored;
    if (docs)
        for (const auto& [id, doc] : *docs) stored.insert(qint64(id), {doc.paidAsStored, doc.owedAsStored});
    MoveSettledAmounts(*c, QString::fromLatin1(d.headStem), moves, docs ? &stored : nullptr);
}

// The draft with its date as the tables keep it (to the second).
SettlementDraft toSecond(const SettlementDraft& given)
{
    SettlementDraft d = given;
    d.header.date = DocDateToSecond(d.header.date);
    return d;
}

// A settlement's money is the cash of the period it is dated in: one dated at or before
// the opening as stored under the gate would lower what is owed while the cash the
// opening froze stays as it was, and the asset summary would lose it.  So only a date
// after the opening is taken; the documents of before it are settled by a date after it.
QString openingFault(const QDateTime& date, const MainTransaction& t)
{
    const QDateTime opening = DocStoredOpening(t);
    return date > opening ? QString() : DocNotAfterOpeningFault(kSettleNotAfterOpening, date, opening);
}

// The one-line checks of a pay-now, in the order its dialog has always reported them.
DocSaveOutcome oneLineRefusal(const DocKind& d, const SettlementDraft& draft, const std::map<double, StoredDoc>& docs)
{
    const SettlementLine& l = draft.lines.front();
    const auto it = docs.find(l.docId);
    if (it == docs.end()) return refused(DocRefusalKind::Gone, kDocGone, vb::vbInformation);
    const double open = it->second.open;
    if (!(l.amount > 0) || RoundNum(open - l.amount) < 0) return faultsRefused({kPayNowAmountFault});
    // The document was given another partner elsewhere after the dialog was opened.
    if (d.partner != DocPartner::None && it->second.partnerId != draft.header.partnerId)
        return refused(DocRefusalKind::ChangedElsewhere, kDocChangedElsewhere, vb::vbCritical);
    return {};
}

} // namespace
} // namespace settlesave

using namespace settlesave;

QString SettlementMasterGoneFault(const QString& label) { return DocMasterGoneFault(label); }

QString SettlementPartnerLabel(const DocKind& settlement)
{
    return settlement.partner == DocPartner::Customer ? QStringLiteral("客户") : QStringLiteral("供应商");
}

QString SettlementAmountFault(int line, const QString& docNum, double open, double amount)
{
    const double o = RoundNum(open);
    if (o == 0) return kSettleClearedFault.arg(line).arg(docNum);
    if (o > 0) {
        if (amount > 0 && RoundNum(o - amount) >= 0) return {};
        return kSettleAboveZeroFault.arg(line).arg(docNum, conv::NumText(o));
    }
    if (amount < 0 && RoundNum(amount - o) >= 0) return {};
    return kSettleBelowZeroFault.arg(line).arg(docNum, conv::NumText(o));
}

namespace {
DocSaveOutcome saveSettlementOnce(const DocKind& settlement, const SettlementDraft& given)
{
    try {
        const DocKind& d = settledOf(settlement);
        const SettlementDraft draft = toSecond(given);
        if (const QStringList f = inputFaults(settlement, draft, true); !f.isEmpty()) return faultsRefused(f);
        ReadAtBegin right(RightHeldRead(settlement.Code() + QStringLiteral("_New")));
        MainTransaction t(MainTransaction::Work::Document);
        if (!t.Active()) return failed();
        if (!RightHeldIn(right.Value())) return rightLost(settlement, false);
        // Begun before another workstation's opening and dated at or before it: the
        // clearing that follows an opening would take it with the old documents.
        if (DocRefusal r = DocOpeningMovedRefusal(pdatSzqcDate, t.SzqcDate(), {draft.header.date}, false)) {
            DocSaveOutcome out;
            out.refusal = r;
            return out;
        }
        if (const QString f = openingFault(draft.header.date, t); !f.isEmpty()) return faultsRefused({f});
        std::vector<double> ids;
        for (const SettlementLine& l : draft.lines) ids.push_back(l.docId);
        ids = ascendingUnique(ids);
        // The bill number's lock after the documents', in the same statement.
        lockDocuments(d, ids, {BillNumLockKey(settlement.Code())});
        QString taken;
        if (!BillNumIsUnique(settlement.Code(), draft.header.num, 0, taken, true))
            return numberRefused(taken);
        const std::map<double, StoredDoc> docs = readDocs(d, ids);
        if (draft.oneLine) {
            if (DocSaveOutcome r = oneLineRefusal(d, draft, docs); r.refusal) return r;
        }
        QStringList faults = mastersGone(settlement, draft.header.partnerId, draft);
        if (!draft.oneLine)
            faults << lineFaults(settlement, d, draft.header.partnerId, draft, std::vector<bool>(draft.lines.size(), true), docs);
        if (!faults.isEmpty()) return faultsRefused(faults);
        // The header's and the lines' sequences in one read.
        ReadSequences({settlement.HeadTable(), QString::fromLatin1(settlement.lineTable)});
        const double id = WriteDocHeader(settlement, headerDraft(settlement, draft, draft.header.partnerId));
        Moves moves;
        // The lines in one statement, whatever their number.
        std::vector<DocDraftLine> lines;
        lines.reserve(draft.lines.size());
        for (const SettlementLine& l : draft.lines) lines.push_back(lineDraft(settlement, d, l));
        std::vector<DocPlacedLine> placed;
        for (size_t i = 0; i < lines.size(); ++i) {
            placed.push_back({&lines[i], long(i + 1)});
            moves.push_back({draft.lines[i].docId, draft.lines[i].amount});
        }
        WriteDocLines(settlement, id, placed);
        moveAll(d, moves, &docs);
        // A commit whose answer never came: the settlement is looked up by its id.
        DocSaveOutcome committed = commitNewOrLookUp(t, settlement, id);
        if (!committed.saved) return committed;
        return savedAs(id);
    } catch (...) {
        reportFailure("SaveSettlement", settlement);
    }
    return failed();
}
} // namespace

namespace settlesave {
namespace {
// The stored lines of settlement `id` in their order (`ok` false after a reported
// failed read).
std::vector<SettlementLine> readLines(const DocKind& settlement, const DocKind& d, double id, bool& ok)
{
    std::vector<SettlementLine> out;
    RecordsetPtr rs = GetRecordSetFromMainDBBound(
        QStringLiteral("select %1, %2, %3 from %4 where %5=? order by %6")
            .arg(lineCol(settlement, "Id"), lineDocCol(settlement, d), lineCol(settlement, "Jsje"), QString::fromLatin1(settlement.lineTable),
                 settlement.LineStem() + idCol(settlement), lineCol(settlement, "Index")),
        {id});
    ok = rs != nullptr;
    if (!rs) return out;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        SettlementLine l;
        l.lineId = conv::ToDouble(rs->Fields(0).Value());
        l.docId = conv::ToDouble(rs->Fields(1).Value());
        l.amount = conv::ToDouble(rs->Fields(2).Value());
        l.rowState = 0;
        out.push_back(l);
    }
    return out;
}
} // namespace
} // namespace settlesave

SettlementBasis ReadSettlementBasis(const DocKind& settlement, double id)
{
    SettlementBasis b;
    const DocKind* d = SettledKindOf(settlement);
    if (!d) return b;
    RecordsetPtr h = GetRecordSetFromMainDBBound(
        QStringLiteral("select %1, %4 from %2 where %3=?").arg(col(settlement, "Ver"), settlement.HeadTable(), idCol(settlement), col(settlement, "Date")),
        {id});
    if (!h || h->RecordCount() == 0) return b;
    h->MoveFirst();
    b.id = id;
    b.version = conv::ToLong(h->Fields(0).Value());
    b.date = conv::ToDate(h->Fields(1).Value());
    bool ok = false;
    b.loaded = readLines(settlement, *d, id, ok);
    if (!ok) return {};
    return b;
}

namespace {
DocSaveOutcome saveEditedSettlementOnce(const DocKind& settlement, const SettlementDraft& given, const SettlementBasis& basis)
{
    try {
        const DocKind& d = settledOf(settlement);
        const SettlementDraft draft = toSecond(given);
        // The partner is the stored one: an edit does not move a settlement to another.
        if (const QStringList f = inputFaults(settlement, draft, false); !f.isEmpty()) return faultsRefused(f);
        ReadAtBegin right(RightHeldRead(settlement.Code() + QStringLiteral("_Edit")));
        MainTransaction t(MainTransaction::Work::Document);
        if (!t.Active()) return failed();
        if (!RightHeldIn(right.Value())) return rightLost(settlement, false);
        if (DocRefusal r = DocOpeningMovedRefusal(pdatSzqcDate, t.SzqcDate(), {draft.header.date}, false)) {
            DocSaveOutcome out;
            out.refusal = r;
            return out;
        }
        lockDocument(settlement, basis.id);
        RecordsetPtr h = mustRead(QStringLiteral("select %1, %2, %5 from %3 where %4=?")
                                      .arg(col(settlement, "Ver"), QString::fromLatin1(settlement.headStem) + partnerSuffix(settlement),
                                           settlement.HeadTable(), idCol(settlement), col(settlement, "Date")),
                                  {basis.id}, "SaveEditedSettlement");
        if (h->RecordCount() != 1) return refused(DocRefusalKind::ChangedElsewhere, kDocChangedElsewhere, vb::vbCritical);
        h->MoveFirst();
        if (conv::ToLong(h->Fields(0).Value()) != basis.version)
            return refused(DocRefusalKind::ChangedElsewhere, kDocChangedElsewhere, vb::vbCritical);
        const long partnerId = long(conv::ToLong(h->Fields(1).Value()));
        // A settlement the opening's cash holds keeps its date and its amounts (checked
        // once the net moves are known); any other one takes only a date after the opening.
        const QDateTime storedDate = conv::ToDate(h->Fields(2).Value());
        const bool frozen = DocMoneyFrozen(settlement, storedDate, DocStoredOpening(t));
        if (frozen && draft.header.date != storedDate) return faultsRefused({DocFrozenEditFault(storedDate, DocStoredOpening(t))});
        if (!frozen)
            if (const QString f = openingFault(draft.header.date, t); !f.isEmpty()) return faultsRefused({f});
        // The stored lines, as they are now (the counter just read says they are the
        // loaded ones).
        SettlementBasis stored;
        bool read = false;
        stored.loaded = readLines(settlement, d, basis.id, read);
        if (!read) throw VbError(errnum::kAlreadyReported, QStringLiteral("ReadSettlementBasis"));
        std::vector<double> ids;
        for (const SettlementLine& l : draft.lines) ids.push_back(l.docId);
        for (const SettlementLine& l : stored.loaded) ids.push_back(l.docId);
        ids = ascendingUnique(ids);
        lockDocuments(d, ids, {BillNumLockKey(settlement.Code())});
        QString taken;
        if (!BillNumIsUnique(settlement.Code(), draft.header.num, basis.id, taken, true))
            return numberRefused(taken);
        // Which stored line each draft line keeps, and whether it moves.
        std::map<double, const SettlementLine*> byId;
        for (const SettlementLine& l : stored.loaded) byId[l.lineId] = &l;
        std::vector<const SettlementLine*> kept(draft.lines.size(), nullptr);
        std::vector<bool> moves(draft.lines.size(), true);
        std::set<double> keptIds;
        for (size_t i = 0; i < draft.lines.size(); ++i) {
            const SettlementLine& l = draft.lines[i];
            const auto it = l.lineId != 0 ? byId.find(l.lineId) : byId.end();
            if (it == byId.end() || !keptIds.insert(l.lineId).second) continue;
            kept[i] = it->second;
            moves[i] = it->second->docId != l.docId || RoundNum(it->second->amount - l.amount) != 0;
        }
        // 1. Every stored line the draft removes or changes gives its stored amount back,
        // and every line that moves takes its new amount: per document, one net amount.
        // Nothing is moved before the checks, and each document moves once (its change
        // counter by one), or not at all where the amounts it is given cancel out.
        std::map<double, double> net;
        for (const SettlementLine& s : stored.loaded) {
            bool same = false;
            for (size_t i = 0; i < draft.lines.size() && !same; ++i) same = kept[i] == &s && !moves[i];
            if (!same) net[s.docId] = RoundNum(net[s.docId] - s.amount);
        }
        if (frozen) {
            // What each document would be moved by: nothing, for a settlement the opening holds.
            std::map<double, double> moved = net;
            for (size_t i = 0; i < draft.lines.size(); ++i)
                if (moves[i]) moved[draft.lines[i].docId] = RoundNum(moved[draft.lines[i].docId] + draft.lines[i].amount);
            for (const auto& [docId, amount] : moved)
                if (amount != 0) return faultsRefused({DocFrozenEditFault(storedDate, DocStoredOpening(t))});
        }
        // 2. The checks against the open amounts as the given-back amounts leave them.
        std::map<double, StoredDoc> docs = readDocs(d, ids);
        for (auto& [docId, doc] : docs)
            if (const auto back = net.find(docId); back != net.end()) doc.open = RoundNum(doc.open - back->second);
        QStringList faults = mastersGone(settlement, partnerId, draft);
        faults << lineFaults(settlement, d, partnerId, draft, moves, docs);
        if (!faults.isEmpty()) return faultsRefused(faults);
        // 3. The header at the version loaded, the lines, the new amounts.
        const VersionedUpdate head = UpdateDocHeader(settlement, headerDraft(settlement, draft, partnerId), basis.id, basis.version);
        if (head == VersionedUpdate::Changed) return refused(DocRefusalKind::ChangedElsewhere, kDocChangedElsewhere, vb::vbCritical);
        RequireStep(head == VersionedUpdate::Stored, QStringLiteral("UpdateDocHeader"));
        const QString lt = QString::fromLatin1(settlement.lineTable), lid = lineCol(settlement, "Id");
        // One statement for each way a line goes: removed, new, rewritten, renumbered.
        Connection* conn = GetMainConn();
        if (!conn) return failed();
        QVariantList gone;
        for (const SettlementLine& s : stored.loaded)
            if (!keptIds.count(s.lineId)) gone << s.lineId;
        const size_t per = RowsPerStatement(conn->Engine(), 2, 0);
        for (qsizetype at = 0; at < gone.size(); at += qsizetype(per)) {
            const QVariantList ids = gone.mid(at, qsizetype(per));
            mustExec(QStringLiteral("delete from %1 where %2 in (?%3)").arg(lt, lid, QStringLiteral(",?").repeated(ids.size() - 1)), ids,
                     "SaveEditedSettlement");
        }
        std::vector<DocDraftLine> lines;
        lines.reserve(draft.lines.size());
        for (const SettlementLine& l : draft.lines) lines.push_back(lineDraft(settlement, d, l));
        std::vector<DocPlacedLine> added, changed;
        std::vector<std::pair<double, long>> renumbered;
        for (size_t i = 0; i < draft.lines.size(); ++i) {
            const SettlementLine& l = draft.lines[i];
            const long n = long(i + 1);
            if (!kept[i]) added.push_back({&lines[i], n});
            else if (moves[i] || l.rowState == 1) changed.push_back({&lines[i], n, l.lineId});
            else renumbered.push_back({l.lineId, n});
            if (moves[i]) net[l.docId] = RoundNum(net[l.docId] + l.amount);
        }
        WriteDocLines(settlement, basis.id, added);
        RequireStep(UpdateDocLines(settlement, basis.id, changed), QStringLiteral("UpdateDocLine"));
        static const std::vector<ColType> indexTypes{ColType::LongId, ColType::Long};
        for (size_t at = 0; at < renumbered.size(); at += per) {
            const size_t n = std::min(per, renumbered.size() - at);
            QVariantList v;
            for (size_t i = at; i < at + n; ++i) v << renumbered[i].first << qlonglong(renumbered[i].second);
            mustExec(QStringLiteral("update %1 set %2=v.column2 from (values %3) as v where %1.%4=v.column1")
                         .arg(lt, lineCol(settlement, "Index"), ValuesRowsSql(indexTypes, n, conn->Engine()), lid),
                     v, "SaveEditedSettlement");
        }
        Moves once;
        for (const auto& [docId, amount] : net)
            if (amount != 0) once.push_back({docId, amount});
        // The amounts as read under the locks above (only the open amounts the checks
        // used were worked on): nothing has moved them since.
        moveAll(d, once, &docs);
        // A commit whose answer never came: looked up by the settlement's change counter.
        if (DocSaveOutcome committed = commitEditOrLookUp(t, settlement, basis.id, basis.version); !committed.saved) return committed;
        return savedAs(basis.id);
    } catch (...) {
        reportFailure("SaveEditedSettlement", settlement);
    }
    return failed();
}
} // namespace

namespace {
DocSaveOutcome deleteSettlementOnce(const DocKind& settlement, double id, qint64 seenVersion)
{
    try {
        const DocKind& d = settledOf(settlement);
        // The opening read under the gate: what it froze is not deleted.
        ReadAtBegin right(RightHeldRead(settlement.Code() + QStringLiteral("_Delete")));
        MainTransaction t(MainTransaction::Work::Document);
        if (!t.Active()) return failed();
        if (!RightHeldIn(right.Value())) return rightLost(settlement, true);
        lockDocument(settlement, id);
        const SettlementBasis stored = ReadSettlementBasis(settlement, id);
        if (stored.id == 0) return refused(DocRefusalKind::Gone, kDocGone, vb::vbInformation);
        if (seenVersion >= 0 && stored.version != seenVersion)
            return refused(DocRefusalKind::ChangedElsewhere, kDocChangedElsewhere, vb::vbCritical);
        if (DocRefusal r = DocOpeningMovedRefusal(pdatSzqcDate, t.SzqcDate(), {stored.date}, false, true)) {
            DocSaveOutcome out;
            out.refusal = r;
            return out;
        }
        // Its amounts in the opening's cash: given back, the documents would owe them
        // again while the opening's 现金 keeps them.
        if (DocMoneyFrozen(settlement, stored.date, DocStoredOpening(t))) {
            DocSaveOutcome out;
            out.refusal = DocFrozenDeleteRefusal(stored.date, DocStoredOpening(t));
            return out;
        }
        std::vector<double> ids;
        for (const SettlementLine& l : stored.loaded) ids.push_back(l.docId);
        lockDocuments(d, ids);
        Moves back;
        for (const SettlementLine& l : stored.loaded) back.push_back({l.docId, -l.amount});
        moveAll(d, back);
        mustExec(QStringLiteral("delete from %1 where %2=?").arg(QString::fromLatin1(settlement.lineTable), settlement.LineStem() + idCol(settlement)),
                 {id}, "DeleteSettlement");
        Connection* conn = GetMainConn();
        if (!conn) return failed();
        if (conn->Execute(QStringLiteral("delete from %1 where %2=? and %3=?").arg(settlement.HeadTable(), idCol(settlement), col(settlement, "Ver")),
                          {id, qlonglong(stored.version)}) != 1)
            return refused(DocRefusalKind::ChangedElsewhere, kDocChangedElsewhere, vb::vbCritical);
        // A commit whose answer never came: the delete is stored when the header is gone.
        if (DocSaveOutcome committed = commitDeleteOrLookUp(t, settlement, id); !committed.saved) return committed;
        return savedAs(id);
    } catch (...) {
        reportFailure("DeleteSettlement", settlement);
    }
    return failed();
}
} // namespace

// A save whose statements kept on the server no longer fit a table another
// workstation changed runs once more from its start (errlog.h).
namespace {
bool stored(const DocSaveOutcome& out) { return out.saved; }
} // namespace

DocSaveOutcome SaveSettlement(const DocKind& settlement, const SettlementDraft& draft)
{
    MainDbOperation operation;  // a server out of reach is told once
    return RunAgainIfPlansChanged([&] { return saveSettlementOnce(settlement, draft); }, stored);
}

DocSaveOutcome SaveEditedSettlement(const DocKind& settlement, const SettlementDraft& draft, const SettlementBasis& basis)
{
    MainDbOperation operation;  // a server out of reach is told once
    return RunAgainIfPlansChanged([&] { return saveEditedSettlementOnce(settlement, draft, basis); }, stored);
}

DocSaveOutcome DeleteSettlement(const DocKind& settlement, double id, qint64 seenVersion)
{
    MainDbOperation operation;  // a server out of reach is told once
    StoreWorkScope deleting(StoreWork::Delete);  // its failures are told as a delete's
    return RunAgainIfPlansChanged([&] { return deleteSettlementOnce(settlement, id, seenVersion); }, stored);
}

QString SettlementDraftFingerprint(const SettlementDraft& d)
{
    const SettlementHeader& h = d.header;
    QString out = QStringList{h.num, QString::number(h.partnerId), QString::number(h.wayId), QString::number(h.ywyId),
                              h.date.toString(Qt::ISODate), h.bz}
                      .join(u'\x1f');
    for (const SettlementLine& l : d.lines)
        out += u'\x1e' + QStringList{conv::NumText(l.docId), conv::NumText(l.amount), QString::number(l.rowState),
                                     conv::NumText(l.lineId)}
                             .join(u'\x1f');
    return out;
}

SettlementDraft OneLineSettlement(const DocPayNowDraft& pay)
{
    SettlementDraft d;
    d.oneLine = true;
    d.header.num = pay.num;
    d.header.partnerId = pay.partnerId;
    d.header.wayId = pay.wayId;
    d.header.ywyId = pay.ywyId;
    d.header.date = pay.date;
    d.header.bz = pay.bz;
    SettlementLine l;
    l.docId = pay.docId;
    l.amount = pay.amount;
    d.lines.push_back(l);
    return d;
}

QString ProposedPayNowNum(const DocPayNowRow& pay, long lngPcNum)
{
    const DocKind* s = FindDocKind(QString::fromLatin1(pay.settlementCode));
    const double seq = s ? GetNewIdGene(lngPcNum, s->HeadTable()) : 1;
    return pay.NumPrefix() + conv::NumText(double(lngPcNum)) + QLatin1Char('-') + conv::NumText(seq);
}
