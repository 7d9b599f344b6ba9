#include "docsave.h"
#include "rules/pictures.h"
#include "docrow.h"
#include "docsaveparts.h"
#include "data/dal.h"
#include "data/commitoutcome.h"
#include "data/errlog.h"
#include "data/serverloss.h"
#include "data/globals.h"
#include "platform/connfailure.h"
#include "platform/conv.h"
#include "platform/datetexts.h"
#include "platform/err.h"
#include "rules/billnum.h"
#include "rules/textlimit.h"
#include "rules/codes.h"
#include "rules/prices.h"
#include "rules/stock.h"
#include "rules/stockmoves.h"
#include "data/dialect.h"
#include "data/roundnum.h"
#include "platform/msgbox.h"  // the icons of the refusals; the forms show them
#include "records/tabledef.h"
#include "records/writer.h"
#include "rules/money.h"
#include "rules/amountrange.h"
#include "rules/refcheck.h"
#include "data/deletecheckrules.h"
#include "records/master_writers.h"
#include "rules/doclock.h"
#include "rules/permissions.h"
#include "data/sessionoperator.h"
#include <algorithm>

using namespace docsaveparts;

namespace docsaves {
DocSaveOutcome refused(DocRefusalKind kind, const QString& text, int icon)
{
    DocSaveOutcome out;
    out.refusal.kind = kind;
    out.refusal.text = text;
    out.refusal.icon = icon;
    return out;
}
// A failure the error reporter (or the data layer below it) has logged and shown.
DocSaveOutcome failed() { return refused(DocRefusalKind::Failed, QString(), 0); }
DocSaveOutcome rightLost(const DocKind& kind, bool deleting)
{
    return refused(DocRefusalKind::NoRight,
                   QStringLiteral("你没有") +
                       (deleting ? QStringLiteral("删除") : QStringLiteral("保存")) + QString::fromUtf8(kind.cnName) +
                       QStringLiteral("的权限（打开这个窗口以后被取消了），") + (deleting ? QStringLiteral("这张单据没有删除。") : QStringLiteral("这张单据没有保存。")),
                   vb::vbExclamation);
}
DocSaveOutcome numberRefused(const QString& taken)
{
    return taken.isEmpty() ? failed() : refused(DocRefusalKind::NumberTaken, taken, vb::vbExclamation);
}
RecordsetPtr mustRead(const QString& sql, const QVariantList& params, const char* routine)
{
    RecordsetPtr rs = GetRecordSetFromMainDBBound(sql, params);
    if (!rs) throw VbError(errnum::kAlreadyReported, QString::fromLatin1(routine));
    return rs;
}
DocSaveOutcome commitOrLookUp(MainTransaction& t, double id, const QString& countSql, const QVariantList& params, StoreWork work)
{
    CommitOutcomeWatch watch;
    auto done = [id] {
        DocSaveOutcome out;
        out.saved = true;
        out.id = id;
        return out;
    };
    if (t.Commit()) return done();
    if (!watch.Unknown()) return failed();  // CommitTrans4MainDB has told why
    const std::optional<bool> stored =
        countSql.isEmpty() ? std::nullopt : StoredAfterLostCommit(watch.LostSession(), countSql, params);
    if (stored && *stored) return done();
    const bool deleting = work == StoreWork::Delete;
    if (stored)
        return refused(DocRefusalKind::Lost,
                       deleting ? QStringLiteral("删除时与服务器“") + pstrServer +
                                      QStringLiteral("”的连接断开了。重新连接后查明这次删除没有完成，该单据没有删除。请检查网络和服务器，然后重新删除。")
                                : QStringLiteral("保存时与服务器“") + pstrServer +
                                      QStringLiteral("”的连接断开了。重新连接后查明这次保存没有完成，没有保存任何内容（单据仍在窗口中）。请检查网络和服务器，然后重新保存。"),
                       vb::vbCritical);
    DocSaveOutcome unknown =
        refused(DocRefusalKind::Lost,
                deleting ? QStringLiteral("删除时与服务器“") + pstrServer +
                               QStringLiteral("”的连接断开了，无法确定这次删除是否已经完成。请先刷新单据列表，查看该单据是否还在，然后再决定是否重新删除。")
                         : FailureInOwnWords(errnum::kCommitUnknown, QString()),
                vb::vbCritical);
    unknown.id = id;
    unknown.lostSession = watch.LostSession();
    return unknown;
}

DocSaveOutcome commitNewOrLookUp(MainTransaction& t, const DocKind& kind, double id) { return commitOrLookUp(t, id, headerCountSql(kind), {id}); }

DocSaveOutcome commitEditOrLookUp(MainTransaction& t, const DocKind& kind, double id, qint64 loadedVersion)
{
    QString sql;
    QVariantList params;
    if (!DocEditStoredCount(kind, id, loadedVersion, sql, params)) return commitOrLookUp(t, id, QString(), {});
    return commitOrLookUp(t, id, sql, params);
}

DocSaveOutcome commitDeleteOrLookUp(MainTransaction& t, const DocKind& kind, double id)
{
    // The header is the last row a delete removes: gone, the whole delete is stored.
    return commitOrLookUp(t, id, QStringLiteral("select 1-count(*) from %1 where %2Id=?").arg(kind.HeadTable(), QString::fromLatin1(kind.headStem)),
                          {id}, StoreWork::Delete);
}

DocSaveOutcome uncommitted(DocSaveOutcome out, const DocSaveOutcome& committed)
{
    out.saved = false;
    out.postedStock = false;
    out.refusal = committed.refusal;
    out.id = committed.id;
    out.lostSession = committed.lostSession;
    return out;
}

void mustExec(const QString& sql, const QVariantList& params, const char* routine)
{
    RequireStep(ExecSql4MainDBBound(sql, params), QString::fromLatin1(routine));
}
} // namespace docsaves
using namespace docsaves;

namespace {
const QString kDocSaveModule = QStringLiteral("mdlDocSave");

QString lineKey(const DocKind& k, const char* suffix) { return k.LineStem() + QString::fromLatin1(suffix); }
// Whether a document of the row's kind dated `date` posts (posted) stock: always for a
// kind without the opening-date rule (DocSaveSteps::openingDateRule).
bool postsAt(const DocFormRow& row, const QDateTime& date, const QDateTime& opening)
{
    return !row.save.openingDateRule || DocPostsStock(date, opening);
}
// The kind's own step inside the transaction; a text it returns refuses the save.
DocRefusal stepRefusal(const DocFormRow& row, const DocDraft& draft, double id)
{
    DocRefusal r;
    if (!row.save.inTransaction) return r;
    const QString text = row.save.inTransaction(draft, id);
    if (text.isEmpty()) return r;
    r.kind = DocRefusalKind::StepRefused;
    r.text = text;
    r.icon = vb::vbCritical;
    return r;
}

// The kind's step before the header; a text it returns refuses the save.
DocRefusal beforeWriteRefusal(const DocFormRow& row, DocDraft& draft)
{
    DocRefusal r;
    if (!row.save.beforeWrite) return r;
    const QString text = row.save.beforeWrite(draft);
    if (text.isEmpty()) return r;
    r.kind = DocRefusalKind::StepRefused;
    r.text = text;
    r.icon = vb::vbCritical;
    return r;
}


void reportSaveFailure(const char* routine, const DocFormRow& row) { ReportCaughtSaveFailure(kDocSaveModule, routine, row.code); }

// Each slice of `items` that one statement of `width` values a row can bind, in order
// (one value more beside them).
template <typename T, typename Each>
void eachSliceOf(const Connection& c, const std::vector<T>& items, size_t width, Each each)
{
    const size_t per = RowsPerStatement(c.Engine(), width, 1);
    for (size_t at = 0; at < items.size(); at += per) each(at, std::min(per, items.size() - at));
}
QString marks(size_t n) { return n ? QStringLiteral("?") + QStringLiteral(",?").repeated(qsizetype(n) - 1) : QString(); }

} // namespace

QString DocLineGoodsGoneFault(int line) { return QStringLiteral("第%1行的商品已经被删除，请删除该行后重试；").arg(line); }
QString DocMasterGoneFault(const QString& label) { return MasterGoneFault(label); }

namespace {
// A field's label as a fault names it: "供应商(&Z)" gives "供应商".
QString plainLabel(const char* label)
{
    QString t = QString::fromUtf8(label);
    const qsizetype key = t.indexOf(QStringLiteral("(&"));
    if (key >= 0) t = t.left(key);
    t = t.trimmed();
    while (t.endsWith(u'：') || t.endsWith(u':')) t.chop(1);
    return t;
}

// Whether the kind's lines name goods (<lineStem>SpId).
bool linesNameGoods(const DocFormRow& row)
{
    const DocKind& k = row.Kind();
    if (!row.save.hasLines || !*k.lineTable) return false;
    const TableDef* def = FindMainTable(QString::fromLatin1(k.lineTable));
    return def && def->Column(k.LineStem() + QStringLiteral("SpId"));
}

// The masters other than locked goods that a save of `draft` names, by the delete
// rules of the kind's header and line tables: the header's by their values (a field's
// label names it where the form has one), the lines' by their cells (goods locked by
// LockGoodsRows are left out); the operator stamp is the session's, not a pick.  With
// `only`, the header's columns among those suffixes (a header-only edit).
std::vector<NamedMaster> namedMasters(const DocFormRow& row, const DocDraft& draft, const std::vector<const char*>* only = nullptr)
{
    const DocKind& kind = row.Kind();
    std::vector<NamedMaster> out;
    std::vector<size_t> places;  // each header master's field
    auto add = [&](const GuardedColumn& g, long id, const QString& label) {
        out.push_back({g.table, g.idColumn, id, label.isEmpty() ? MasterThingWord(g.table) : label});
    };
    // A header value as its text (an id, or a package text naming ids).
    auto headerText = [&](const QString& suffix) -> QString {
        for (auto i = draft.header.cbegin(); i != draft.header.cend(); ++i)
            if (i.key().compare(suffix, Qt::CaseInsensitive) == 0) return conv::ToText(i.value());
        return QString();
    };
    const QString headStem = QString::fromLatin1(kind.headStem);
    for (const GuardedColumn& g : GuardedColumns(kind.HeadTable())) {
        if (g.audit) continue;
        const QString suffix = g.column.mid(headStem.size());
        // The state a new document starts in is the save's own, one of the fixed rows.
        if (row.save.state.Active() && suffix.compare(QLatin1String(row.save.state.column), Qt::CaseInsensitive) == 0) continue;
        if (only && std::none_of(only->begin(), only->end(), [&](const char* c) { return suffix.compare(QLatin1String(c), Qt::CaseInsensitive) == 0; }))
            continue;
        const bool lockedLeg = std::any_of(kind.StockLegs().begin(), kind.StockLegs().end(), [&](const DocStockLeg& leg) {
            return leg.source == DocLegSource::Header && suffix.compare(QLatin1String(leg.spColumn), Qt::CaseInsensitive) == 0;
        });
        if (lockedLeg) continue;
        const std::vector<long> ids = GuardedIds(g, headerText(suffix));
        if (ids.empty()) continue;
        QString label;
        size_t at = row.header.fields.size();
        for (size_t i = 0; i < row.header.fields.size() && label.isEmpty(); ++i) {
            const DocHeaderField& f = row.header.fields[i];
            if (f.kind == DocHeaderKind::Combo && suffix.compare(QLatin1String(f.column), Qt::CaseInsensitive) == 0) {
                label = plainLabel(f.label);
                at = i;
            }
        }
        for (const long id : ids) {
            add(g, id, label);
            places.push_back(at);
        }
    }
    // The header's faults in the form's order of its fields.
    std::vector<size_t> order(out.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return places[a] < places[b]; });
    std::vector<NamedMaster> sorted;
    for (const size_t i : order) sorted.push_back(out[i]);
    out = std::move(sorted);
    const TableDef* lines = !only && row.save.hasLines && *kind.lineTable ? FindMainTable(QString::fromLatin1(kind.lineTable)) : nullptr;
    if (lines)
        for (const GuardedColumn& g : GuardedColumns(lines->name)) {
            if (g.audit) continue;
            const ColumnDef* c = lines->Column(g.column);
            if (!c || c->name.compare(kind.LineStem() + QStringLiteral("SpId"), Qt::CaseInsensitive) == 0) continue;
            for (const DocDraftLine& l : draft.lines)
                for (const long id : GuardedIds(g, l.Text(c->name))) add(g, id, QString());
        }
    return out;
}

// The goods and header masters the save names, still there: the goods rows of the
// lines, of the header's legs and of `alsoGoods` (what the stored document posted)
// locked in one statement in ascending id order, held to the commit, so that nobody
// deletes one under the save and the stock posting finds them locked; the header's
// other masters (namedMasters) read again and held in one statement.  A fault per line
// whose goods is gone and per master gone; none when all are there.
// With `autoPrices` the same statement reads whether the kind's partner has its
// remembered prices updated by a save (GysAutoUpdateGysSpDj / KhAutoUpdateKhSpDj),
// and for a customer the category its prices may be shared with (`category`).
// The sequences of `sequenceTables` are read in that statement too (ReadSequences).
QStringList goneFaults(const DocFormRow& row, const DocDraft& draft, const std::vector<StockLine>& alsoGoods, LockedGoods& locked,
                       const QStringList& sequenceTables, bool* autoPrices = nullptr, KhCategory* category = nullptr)
{
    const DocKind& kind = row.Kind();
    Connection* conn = GetMainConn();
    if (!conn) throw VbError(errnum::kNoConnection, QStringLiteral("连接未打开"));
    const bool lineGoods = linesNameGoods(row);
    std::vector<long> ids;
    if (lineGoods)
        for (const DocDraftLine& l : draft.lines)
            if (const long sp = long(l.Num(QStringLiteral("SpId"))); sp > 0) ids.push_back(sp);
    std::vector<const DocStockLeg*> headerGoods;
    for (const DocStockLeg& leg : kind.StockLegs())
        if (leg.source == DocLegSource::Header && draft.Id(leg.spColumn) > 0) {
            ids.push_back(draft.Id(leg.spColumn));
            headerGoods.push_back(&leg);
        }
    for (const StockLine& l : alsoGoods)
        if (l.spId > 0) ids.push_back(l.spId);
    QStringList faults;
    if (!ids.empty()) {
        locked = LockGoodsRows(*conn, ids);
        if (!locked.missing.empty()) {
            auto gone = [&](long sp) { return std::binary_search(locked.missing.begin(), locked.missing.end(), sp); };
            for (size_t i = 0; lineGoods && i < draft.lines.size(); ++i)
                if (gone(long(draft.lines[i].Num(QStringLiteral("SpId"))))) faults << DocLineGoodsGoneFault(int(i + 1));
            for (const DocStockLeg* leg : headerGoods)
                if (gone(draft.Id(leg->spColumn))) {
                    faults << DocMasterGoneFault(QStringLiteral("商品"));
                    break;
                }
        }
    }
    // The masters a deletion may take away under an open form: every one the delete
    // rules guard among the header's and lines' columns, held against their delete
    // until the commit (HeldRowRead), so that a delete either waits and then finds this
    // document, or goes first and this save finds the master gone.
    std::vector<NamedMaster> masters;
    QStringList reads;
    QVariantList params;
    AddHeldMasterReads(namedMasters(row, draft), masters, reads, params);
    const bool supplier = kind.partner == DocPartner::Supplier;
    const long partner = autoPrices ? draft.Id(supplier ? "GysId" : "KhId") : 0;
    if (autoPrices) {
        *autoPrices = false;
        if (partner > 0) {
            reads << (supplier ? QStringLiteral("(SELECT GysAutoUpdateGysSpDj FROM TGys WHERE GysId=?)")
                               : QStringLiteral("(SELECT KhAutoUpdateKhSpDj FROM TKh WHERE KhId=?)"));
            params << qlonglong(partner);
            if (!supplier && category)
                for (const QString& r : KhCategoryReads()) {
                    reads << r;
                    params << qlonglong(partner);
                }
        }
    }
    const QVariantList read = ReadSequences(sequenceTables, reads, params);
    if (!reads.isEmpty()) {
        faults << GoneMasterFaultsOf(masters, read.mid(0, qsizetype(masters.size())));
        if (autoPrices && partner > 0) {
            *autoPrices = conv::ToBool(read.value(int(masters.size())));
            if (!supplier && category) *category = KhCategoryFrom(read.mid(int(masters.size()) + 1));
        }
    }
    return faults;
}
} // namespace

DocRefusal DocFaultsRefusal(const QStringList& faults)
{
    DocRefusal r;
    r.kind = DocRefusalKind::Faults;
    r.text = DocFaultMessage(faults);
    r.icon = vb::vbCritical;
    return r;
}

namespace {
// The input faults of a draft (GatherDocFaults); `edit` orders the header's by their
// Edit form's order (DocHeaderField::editFaultOrder) where it differs.
QString editDateFault(const DocFormRow& row, const DocDraft& draft, const DocEditBasis& basis, const QDateTime& datOpening);

QStringList gatherFaults(const DocFormRow& row, const DocDraft& draft, const QDateTime& datOpening, double dblSelfId,
                         const DocEditBasis* basis)
{
    const bool edit = basis != nullptr;
    const DocKind& kind = row.Kind();
    std::vector<const DocHeaderField*> checked;
    for (const DocHeaderField& f : row.header.fields)
        if (f.faultOrder > 0) checked.push_back(&f);
    auto order = [edit](const DocHeaderField* f) { return edit && f->editFaultOrder > 0 ? f->editFaultOrder : f->faultOrder; };
    std::stable_sort(checked.begin(), checked.end(), [&](const DocHeaderField* a, const DocHeaderField* b) { return order(a) < order(b); });
    QStringList faults;
    for (const DocHeaderField* f : checked) {
        const bool missing = f->kind == DocHeaderKind::Combo ? draft.Id(f->column) < 0
                                                             : draft.Text(f->column).trimmed().isEmpty();
        if (missing) faults << QString::fromUtf8(f->fault);
    }
    if (row.save.extraFaults) faults << row.save.extraFaults(draft);
    if (row.save.hasLines && draft.lines.empty()) faults << QString::fromUtf8(row.header.faults.noLines);
    if (*row.save.lineQtyAtLeastZero) {
        // A count: 0 is one, below 0 is not.
        const QString q = lineKey(kind, row.save.lineQtyAtLeastZero);
        for (size_t i = 0; i < draft.lines.size(); ++i)
            if (draft.lines[i].Num(q) < 0)
                faults << QString::fromUtf8(row.header.faults.negativeLineQty)
                              .arg(QString::number(i + 1), draft.lines[i].Text(QStringLiteral("SpName")));
    } else {
        // The quantity the kind's line legs post (Sl, unless the kind says otherwise).
        const QString sl = loadedQtyColumn(kind);
        for (size_t i = 0; i < draft.lines.size() && row.save.positiveLineQty && row.lines.quantity; ++i)
            if (!(draft.lines[i].Num(sl) > 0))
                faults << QStringLiteral("商品数量要求大于0,但是第") + QString::number(i + 1) + QStringLiteral("行商品“") +
                              draft.lines[i].Text(QStringLiteral("SpName")) + QStringLiteral("”的数量不符合要求；");
    }
    faults << DocRangeFaults(kind, draft);
    if (const QString f = basis ? editDateFault(row, draft, *basis, datOpening) : DocOpeningDateFault(row, draft.Date("Date"), datOpening);
        !f.isEmpty())
        faults << f;
    if (faults.isEmpty() && row.save.secondStageFaults) faults << row.save.secondStageFaults(draft);
    if (faults.isEmpty()) {
        const QString num = draft.Text("Num").trimmed();
        const QString numCol = QString::fromLatin1(kind.headStem) + QStringLiteral("Num");
        const bool taken = dblSelfId != 0 ? ValueIsExistInMainDB4Edit(kind.HeadTable(), numCol, num, QString::fromLatin1(kind.headStem) + QStringLiteral("Id"), dblSelfId)
                                          : ValueIsExistInMainDB(kind.HeadTable(), numCol, num);
        if (!num.isEmpty() && taken)
            faults << QStringLiteral("“单号”已经被占用；");
    }
    return faults;
}
} // namespace

QStringList GatherDocFaults(const DocFormRow& row, const DocDraft& draft, const QDateTime& datOpening, double dblSelfId)
{
    return gatherFaults(row, draft, datOpening, dblSelfId, nullptr);
}

QString DocFaultMessage(const QStringList& faults)
{
    QString text = QStringLiteral("由于以下原因，未能成功保存，请修正后重试：");
    for (const QString& f : faults) text += QStringLiteral("\r\n    ") + f;
    return text;
}

bool DocDatedBeforeOpening(const DocDraft& draft, const QDateTime& datOpening) { return draft.Date("Date") < datOpening; }

QString DocOpeningDateFault(const DocFormRow& row, const QDateTime& datDate, const QDateTime& datOpening)
{
    // A kind holding cash takes only the period after the opening, whatever the row's
    // rule: what is dated at or before it is the opening's cash, taken before this document.
    if (row.save.openingDateRule.mode == DocOpeningRule::AfterOnly || row.Kind().HoldsCash())
        return datDate > datOpening ? QString() : DocNotAfterOpeningFault(row.header.faults.notAfterOpening, datDate, datOpening);
    if (!row.save.openingDateRule) return {};
    if (datDate == datOpening) return QString::fromUtf8(row.header.faults.openingDate);
    return {};
}

QString DocNotAfterOpeningFault(const char* text, const QDateTime& datDate, const QDateTime& datOpening)
{
    return QString::fromUtf8(text).arg(GetChsDateTimeString(datDate), GetChsDateTimeString(datOpening));
}

bool DocMoneyFrozen(const DocKind& kind, const QDateTime& datDate, const QDateTime& datOpening)
{
    return kind.HoldsCash() && datDate.isValid() && !(datDate > datOpening);
}

QString DocFrozenEditFault(const QDateTime& datDate, const QDateTime& datOpening)
{
    return QStringLiteral("本单的“日期”（") + GetChsDateTimeString(datDate) + QStringLiteral("）不晚于期初日期（") +
           GetChsDateTimeString(datOpening) +
           QStringLiteral("），它的金额已经计入期初的现金，修改时只能保持它的日期、金额和往来单位不变；");
}

DocRefusal DocFrozenDeleteRefusal(const QDateTime& datDate, const QDateTime& datOpening)
{
    DocRefusal r;
    r.kind = DocRefusalKind::Frozen;
    r.icon = vb::vbExclamation;
    r.text = QStringLiteral("该单据的“日期”（") + GetChsDateTimeString(datDate) + QStringLiteral("）不晚于期初日期（") +
             GetChsDateTimeString(datOpening) +
             QStringLiteral("），它的金额已经计入期初的现金，删除它会使资产总表的现金与单据不符，所以不能删除。");
    return r;
}

QDateTime DocDateToSecond(const QDateTime& datDate)
{
    if (!datDate.isValid() || datDate.time().msec() == 0) return datDate;
    return datDate.addMSecs(-datDate.time().msec());
}

namespace {
// The draft's date as the tables keep it, to the second: a date handed in with its
// milliseconds would otherwise be compared with the opening finer than it is stored,
// and one in the opening's own second, after it by milliseconds, stored on it, in no
// period's figures.
void cutDateToSecond(DocDraft& draft)
{
    const auto it = draft.header.find(QStringLiteral("Date"));
    if (it == draft.header.end() || it->typeId() != QMetaType::QDateTime) return;
    *it = DocDateToSecond(it->toDateTime());
}

} // namespace

QDateTime DocStoredOpening(const MainTransaction& t) { return t.SzqcDate().isValid() ? t.SzqcDate() : pdatSzqcDate; }

DocRefusal DocOpeningMovedRefusal(const QDateTime& known, const QDateTime& current, std::initializer_list<QDateTime> dates,
                                  bool stockByOpening, bool deleting)
{
    DocRefusal r;
    if (!current.isValid() || current == known) return r;
    bool moved = false;
    for (const QDateTime& d : dates) {
        // At or before the new opening it belongs to what the opening froze; on the
        // other side of it from the known one, its stock would be posted by the wrong rule.
        if (!d.isValid()) continue;
        if (d <= current || (stockByOpening && DocPostsStock(d, known) != DocPostsStock(d, current))) moved = true;
    }
    // Whatever the outcome, this workstation works with the opening as stored from now on.
    pdatSzqcDate = current;
    if (!moved) return r;
    r.kind = DocRefusalKind::OpeningMoved;
    r.icon = vb::vbExclamation;
    const QString head = QStringLiteral("另一台电脑刚刚设置了新的期初（期初时间：") + GetChsDateTimeString(current) + QStringLiteral("）。");
    if (deleting) {
        r.text = head + QStringLiteral("这张单据的库存和金额要按新的期初重新核对，这次没有删除它。请刷新单据列表后重新删除。");
        return r;
    }
    // The words name the date that decided, and say of it what is true: the new date
    // may lie after the new opening where the stored one (an edit's) does not.
    r.text = head;
    if (const QDateTime d = *dates.begin(); d.isValid() && d <= current)
        r.text += QStringLiteral("这张单据的日期（") + GetChsDateTimeString(d) + QStringLiteral("）不在新的期初之后。");
    else if (dates.size() > 1 && dates.begin()[1].isValid() && dates.begin()[1] <= current)
        r.text += QStringLiteral("这张单据原来的日期（") + GetChsDateTimeString(dates.begin()[1]) + QStringLiteral("）不在新的期初之后。");
    else
        r.text += QStringLiteral("这张单据的库存要按新的期初重新核对。");
    r.text += QStringLiteral("这次没有保存任何内容，单据仍在窗口中。请核对单据日期，然后重新保存。");
    return r;
}

namespace {
// The tables the save may insert into, whose sequences it reads in one statement.
QStringList sequenceTables(const DocFormRow& row, bool header, bool posts)
{
    const DocKind& kind = row.Kind();
    QStringList tables;
    if (header) tables << kind.HeadTable();
    if (row.save.hasLines && *kind.lineTable) tables << QString::fromLatin1(kind.lineTable);
    if (posts) tables << QStringLiteral("TSpkc");
    for (const char* t : row.save.inTransactionTables) tables << QString::fromLatin1(t);
    if (header && kind.remembersPartnerPrices && kind.partner != DocPartner::None)
        tables << (kind.partner == DocPartner::Customer ? QStringLiteral("TKhSp") : QStringLiteral("TGysSp"));
    return tables;
}
// The partner's remembered prices of the lines to insert, all in a few statements
// whatever their number (rules/prices.h): of two lines of one goods the lower one's
// price is what stays.
// `autoUpdate`: the partner's flag as the save read it under its locks; `category`: a
// customer's category as the save read it with them.
void rememberPrices(const DocKind& kind, const DocDraft& draft, bool autoUpdate, const KhCategory& category)
{
    if (!kind.remembersPartnerPrices || !autoUpdate) return;
    const bool supplier = kind.partner == DocPartner::Supplier;
    if (!supplier && kind.partner != DocPartner::Customer) return;
    const long partner = draft.Id(supplier ? "GysId" : "KhId");
    const QString price = lineKey(kind, kind.linePriceField);
    std::vector<AgreedPrice> prices;
    for (const DocDraftLine& l : draft.lines)
        if (l.rowState == 2) prices.push_back({long(l.Num(QStringLiteral("SpId"))), l.Num(price)});
    if (supplier) SaveGysSpDjs(partner, prices);
    else SaveKhSpDjs(partner, prices, &category);
}

DocSaveOutcome saveNewOnce(const DocFormRow& row, DocDraft given, bool blnPostStock);
DocSaveOutcome saveEditedOnce(const DocFormRow& row, DocDraft given, const DocEditBasis& basis, const QDateTime& datOpening,
                              bool blnGiveBackStock);
DocSaveOutcome deleteStoredOnce(const DocFormRow& row, double dblId, const QDateTime& datOpening, qint64 seenVersion);
DocSaveOutcome saveHeaderEditOnce(const DocFormRow& row, const DocDraft& draft, double dblId, qint64 version,
                                  const std::vector<DocLineOrder>& orders);
bool stored(const DocSaveOutcome& out) { return out.saved; }
} // namespace

// A save whose statements kept on the server no longer fit a table another
// workstation changed runs once more from its start (errlog.h), from the draft as it
// was given: a run rewrites its own draft in place.  Only the server keeps statements.
DocSaveOutcome SaveNewDocument(const DocFormRow& row, DocDraft given, bool blnPostStock)
{
    MainDbOperation operation;  // a server out of reach is told once, whichever step meets it first
    if (MainEngine() != DbEngine::PostgreSQL) return saveNewOnce(row, std::move(given), blnPostStock);
    return RunAgainIfPlansChanged([&] { return saveNewOnce(row, given, blnPostStock); }, stored);
}

DocSaveOutcome SaveEditedDocument(const DocFormRow& row, DocDraft given, const DocEditBasis& basis, const QDateTime& datOpening,
                                  bool blnGiveBackStock)
{
    MainDbOperation operation;
    if (MainEngine() != DbEngine::PostgreSQL) return saveEditedOnce(row, std::move(given), basis, datOpening, blnGiveBackStock);
    return RunAgainIfPlansChanged([&] { return saveEditedOnce(row, given, basis, datOpening, blnGiveBackStock); }, stored);
}

DocSaveOutcome DeleteStoredDocument(const DocFormRow& row, double dblId, const QDateTime& datOpening, qint64 seenVersion)
{
    MainDbOperation operation;
    StoreWorkScope deleting(StoreWork::Delete);  // its failures are told as a delete's
    return RunAgainIfPlansChanged([&] { return deleteStoredOnce(row, dblId, datOpening, seenVersion); }, stored);
}

DocSaveOutcome SaveDocHeaderEdit(const DocFormRow& row, const DocDraft& draft, double dblId, qint64 version,
                                 const std::vector<DocLineOrder>& orders)
{
    MainDbOperation operation;
    return RunAgainIfPlansChanged([&] { return saveHeaderEditOnce(row, draft, dblId, version, orders); }, stored);
}

namespace {
DocSaveOutcome saveNewOnce(const DocFormRow& row, DocDraft given, bool blnPostStock)
{
    DocSaveOutcome out;
    try {
        // The draft is the outcome's from here on: a step before the header rewrites
        // it in place, and no second copy of its lines is made (a shared copy would be
        // copied again, cell by cell, at the step's first rewrite of a line).
        out.written = std::move(given);
        DocDraft& draft = out.written;
        const DocKind& kind = row.Kind();
        // A draft past the range is never stored, whoever made it.
        if (const QStringList range = DocRangeFaults(kind, draft); !range.isEmpty()) {
            out.refusal = DocFaultsRefusal(range);
            return out;
        }
        cutDateToSecond(draft);
        ReadAtBegin right(RightHeldRead(row.Right("New")));
        MainTransaction t(MainTransaction::Work::Document);
        if (!t.Active()) return failed();  // BeginTrans4MainDB has told why
        if (!RightHeldIn(right.Value())) return rightLost(row.Kind(), false);
        // The opening as stored now, which none can move before this commits.
        if (DocRefusal r = DocOpeningMovedRefusal(pdatSzqcDate, t.SzqcDate(), {draft.Date("Date")},
                                                  row.save.openingDateRule && kind.PostsStock())) {
            out.refusal = r;
            return out;
        }
        // The kind's date rule against that opening too: the form checked the one it
        // knew, and a caller without a form checked none.
        if (const QString f = DocOpeningDateFault(row, draft.Date("Date"), DocStoredOpening(t)); !f.isEmpty()) {
            out.refusal = DocFaultsRefusal({f});
            return out;
        }
        // 1. The number, read again under the kind's lock: another workstation may have
        //    taken it since the form checked.
        QString taken;
        if (!BillNumIsUnique(kind.Code(), draft.Text("Num"), 0, taken)) return numberRefused(taken);
        // The goods and masters it names, still there (and the goods locked).
        LockedGoods goods;
        const bool remembers = kind.remembersPartnerPrices && kind.partner != DocPartner::None;
        bool autoPrices = false;
        KhCategory category;
        if (const QStringList gone = goneFaults(row, draft, {}, goods, sequenceTables(row, true, blnPostStock && kind.PostsStock()),
                                                remembers ? &autoPrices : nullptr, remembers ? &category : nullptr);
            !gone.isEmpty()) {
            out.refusal = DocFaultsRefusal(gone);
            return out;
        }
        // The kind's own reads and rewrites before anything is written.
        if (DocRefusal r = beforeWriteRefusal(row, draft)) {
            out.refusal = r;
            return out;
        }
        // 2. The header.
        const double id = WriteDocHeader(kind, draft);
        // 3. The lines to insert, numbered in grid order, in one statement.
        std::vector<DocPlacedLine> placed;
        for (size_t i = 0; i < draft.lines.size() && row.save.hasLines; ++i)
            if (draft.lines[i].rowState == 2) placed.push_back({&draft.lines[i], long(i + 1)});
        WriteDocLines(kind, id, placed);
        // 4. Stock, by the kind's legs.
        if (blnPostStock && kind.PostsStock()) {
            const std::vector<StockLine> moves = DraftStockLines(kind, draft);
            AddStockLines(moves, &goods);
            out.postedStock = !moves.empty();
        }
        // 5. The partner's remembered prices: of two lines of one goods the lower
        //    one's price is what stays.
        rememberPrices(kind, draft, autoPrices, category);
        // 6. The kind's own step; its refusal rolls everything back.
        if (DocRefusal r = stepRefusal(row, draft, id)) {
            out.postedStock = false;
            out.refusal = r;
            return out;
        }
        // A commit whose answer never came: the document is looked up by its id.
        if (const DocSaveOutcome committed = commitNewOrLookUp(t, kind, id); !committed.saved)
            return uncommitted(std::move(out), committed);
        out.saved = true;
        out.id = id;
        return out;
    } catch (...) {
        reportSaveFailure("SaveNewDocument", row);
    }
    return failed();
}
} // namespace

// ---------------------------------------------------------------- stored documents

namespace {
// Whether the document is open by the kind's state guard, as stored now (under the
// caller's lock); a kind without a guard is always open, a vanished document too (the
// caller's own checks tell it is gone).
bool stateOpen(const DocFormRow& row, double id)
{
    if (!row.save.state.Active()) return true;
    const DocKind& k = row.Kind();
    RecordsetPtr rs = mustRead(QStringLiteral("select ") + headCol(k, row.save.state.column) + QStringLiteral(" from ") + k.HeadTable() +
                                   QStringLiteral(" where ") + headId(k) + QStringLiteral("=?"),
                               {id}, "stateOpen");
    if (rs->RecordCount() == 0) return true;
    rs->MoveFirst();
    return conv::ToLong(rs->Fields(0).Value()) == row.save.state.openValue;
}

// The settlement lines that name the document, and its paid amount as stored.
struct DocSettled {
    long lines = 0;
    double paid = 0;
};
DocSettled readSettled(const DocKind& k, double id)
{
    DocSettled s;
    const DocKind* settle = *k.settlement ? FindDocKind(QString::fromLatin1(k.settlement)) : nullptr;
    if (!settle) return s;
    RecordsetPtr rs = mustRead(QStringLiteral("select count(*) from ") + QString::fromLatin1(settle->lineTable) + QStringLiteral(" where ") +
                                   settle->LineStem() + headId(k) + QStringLiteral("=?"),
                               {id}, "readSettled");
    rs->MoveFirst();
    s.lines = long(conv::ToLong(rs->Fields(0).Value()));
    if (s.lines > 0 && k.HasMoneyPair()) {
        RecordsetPtr p = mustRead(QStringLiteral("select ") + headCol(k, k.paid) + QStringLiteral(" from ") + k.HeadTable() +
                                      QStringLiteral(" where ") + headId(k) + QStringLiteral("=?"),
                                  {id}, "readSettled");
        if (p->RecordCount() > 0) {
            p->MoveFirst();
            s.paid = conv::ToDouble(p->Fields(0).Value());
        }
    }
    return s;
}

QStringList settledFaults(const DocFormRow& row, const DocDraft& draft, const DocEditBasis& basis, const DocSettled& s)
{
    QStringList faults;
    if (s.lines == 0) return faults;
    const DocKind& k = row.Kind();
    const QString partner = partnerSuffix(k);
    if (!partner.isEmpty() && draft.Id(partner.toLatin1().constData()) != basis.oldPartnerId)
        faults << QString::fromUtf8(row.header.faults.settledPartner);
    if (RoundNum(draft.Num("Zje") - s.paid) < 0) faults << QString::fromUtf8(row.header.faults.settledTotal);
    return faults;
}

} // namespace

// Strictly after: a document dated on the opening date (an older store may hold one)
// has its stock in the opening itself, so neither its edit nor its delete moves stock.
bool DocPostsStock(const QDateTime& datDate, const QDateTime& datOpening) { return datDate > datOpening; }

QStringList GatherEditFaults(const DocFormRow& row, const DocDraft& draft, const DocEditBasis& basis, const QDateTime& datOpening)
{
    QStringList faults = gatherFaults(row, draft, datOpening, basis.id, &basis);
    try {
        faults << settledFaults(row, draft, basis, readSettled(row.Kind(), basis.id));
    } catch (...) {
        reportSaveFailure("GatherEditFaults", row);
        faults << QStringLiteral("无法读取本单的结算情况，请稍后再试。");
    }
    return faults;
}

QString DocEditCrossingFault(const DocFormRow& row, const DocDraft& draft, const DocEditBasis& basis, const QDateTime& datOpening)
{
    // A kind holding cash crosses nothing: its date rule keeps a document the opening
    // holds where it is (editDateFault) and takes no new date at or before it.
    if (row.Kind().HoldsCash()) return {};
    if (!row.save.openingDateRule || !row.Kind().PostsStock()) return {};  // nothing posted, nothing to cross
    const bool posted = DocPostsStock(basis.oldDate, datOpening);
    const bool posts = DocPostsStock(draft.Date("Date"), datOpening);
    if (posted && !posts && !*row.header.faults.editLeavesStockQuestion) return QString::fromUtf8(row.header.faults.editLeavesStock);
    if (!posted && posts) return QString::fromUtf8(row.header.faults.editEntersStock);
    return {};
}

bool DocEditLeavesStock(const DocDraft& draft, const DocEditBasis& basis, const QDateTime& datOpening)
{
    return DocPostsStock(basis.oldDate, datOpening) && !DocPostsStock(draft.Date("Date"), datOpening);
}

namespace {
// The date fault of an edit.  A document whose cash the opening holds (dated at or
// before it) keeps what the opening counted: its date, its cash and its partner; moved
// after the opening it would be counted there and again after it, its cash changed the
// opening's 现金 would no longer be the documents' own.  Any other edit of it (a remark,
// a salesman) is taken.  Every other document's new date meets the kind's rule.
QString editDateFault(const DocFormRow& row, const DocDraft& draft, const DocEditBasis& basis, const QDateTime& datOpening)
{
    const DocKind& k = row.Kind();
    if (!DocMoneyFrozen(k, basis.oldDate, datOpening)) return DocOpeningDateFault(row, draft.Date("Date"), datOpening);
    const QString partner = partnerSuffix(k);
    const bool kept = DocDateToSecond(draft.Date("Date")) == basis.oldDate &&
                      (partner.isEmpty() || draft.Id(partner.toLatin1().constData()) == basis.oldPartnerId) &&
                      RoundNum(draft.Num(k.cash) - basis.oldCash) == 0;
    return kept ? QString() : DocFrozenEditFault(basis.oldDate, datOpening);
}
} // namespace

namespace {
DocSaveOutcome saveEditedOnce(const DocFormRow& row, DocDraft given, const DocEditBasis& basis, const QDateTime& datOpening,
                              bool blnGiveBackStock)
{
    DocSaveOutcome out;
    try {
        out.written = std::move(given);  // as in SaveNewDocument
        DocDraft& draft = out.written;
        const DocKind& kind = row.Kind();
        if (const QStringList range = DocRangeFaults(kind, draft); !range.isEmpty()) {
            out.refusal = DocFaultsRefusal(range);
            return out;
        }
        cutDateToSecond(draft);
        ReadAtBegin right(RightHeldRead(row.Right("Edit")));
        MainTransaction t(MainTransaction::Work::Document);
        if (!t.Active()) return failed();
        if (!RightHeldIn(right.Value())) return rightLost(row.Kind(), false);
        if (DocRefusal r = DocOpeningMovedRefusal(datOpening, t.SzqcDate(), {draft.Date("Date"), basis.oldDate},
                                                  row.save.openingDateRule && kind.PostsStock())) {
            out.refusal = r;
            return out;
        }
        if (const QString f = editDateFault(row, draft, basis, DocStoredOpening(t)); !f.isEmpty()) {
            out.refusal = DocFaultsRefusal({f});
            return out;
        }
        // The document's lock, then the kind's number lock the check below needs, in
        // one statement.
        lockDocuments(kind, {basis.id}, {BillNumLockKey(kind.Code())});
        // A document closed meanwhile (its closing counts as a change, but the operator
        // is told why) stays as it is.
        if (!stateOpen(row, basis.id)) return refused(DocRefusalKind::Closed, QString::fromUtf8(row.save.state.editRefusal), vb::vbExclamation);
        // 1. Still the document that was loaded: every change of a document (its lines
        //    go with its header) moves the header's counter, also two within one second.
        RecordsetPtr h = mustRead(QStringLiteral("select ") + headCol(kind, "Ver") + QStringLiteral(" from ") + kind.HeadTable() +
                                      QStringLiteral(" where ") + headId(kind) + QStringLiteral("=?"),
                                  {basis.id}, "SaveEditedDocument");
        bool same = h->RecordCount() == 1;
        if (same) {
            h->MoveFirst();
            same = conv::ToLong(h->Fields(0).Value()) == basis.version;
        }
        if (!same) return refused(DocRefusalKind::ChangedElsewhere, kDocChangedElsewhere, vb::vbCritical);
        // 2. The number, and the settled rules against what is stored now.
        QString taken;
        if (!BillNumIsUnique(kind.Code(), draft.Text("Num"), basis.id, taken, true)) return numberRefused(taken);
        const QStringList settled = settledFaults(row, draft, basis, readSettled(kind, basis.id));
        if (!settled.isEmpty()) return refused(DocRefusalKind::Settled, DocFaultMessage(settled), vb::vbCritical);
        // The crossings the form refuses stay refused here; the one the kind asks about
        // needs the operator's Yes.
        const QString crossing = DocEditCrossingFault(row, draft, basis, datOpening);
        if (!crossing.isEmpty()) return refused(DocRefusalKind::Crossing, crossing, vb::vbInformation);
        if (*row.header.faults.editLeavesStockQuestion && row.save.openingDateRule && kind.PostsStock() &&
            DocEditLeavesStock(draft, basis, datOpening) && !blnGiveBackStock)
            return refused(DocRefusalKind::Crossing, QString::fromUtf8(row.header.faults.editLeavesStockQuestion), vb::vbInformation);
        // 3. What the document posted, read by its legs before anything is written.
        const bool posted = kind.PostsStock() && postsAt(row, basis.oldDate, datOpening);
        const bool posts = kind.PostsStock() && postsAt(row, draft.Date("Date"), datOpening);
        std::vector<StockLine> moves = posted ? Negated(StoredDocStockLines(kind, basis.id)) : std::vector<StockLine>{};
        // The goods and masters it names, still there; the goods of what it posted
        // locked with them.
        LockedGoods goods;
        if (const QStringList gone = goneFaults(row, draft, moves, goods, sequenceTables(row, false, posted || posts)); !gone.isEmpty()) {
            out.refusal = DocFaultsRefusal(gone);
            return out;
        }
        if (DocRefusal r = beforeWriteRefusal(row, draft)) {
            out.refusal = r;
            return out;
        }
        // 4. The header.
        //    At the version loaded, the first write: refused, nothing is written.
        const VersionedUpdate head = UpdateDocHeader(kind, draft, basis.id, basis.version);
        if (head == VersionedUpdate::Changed) return refused(DocRefusalKind::ChangedElsewhere, kDocChangedElsewhere, vb::vbCritical);
        RequireStep(head == VersionedUpdate::Stored, QStringLiteral("UpdateDocHeader"));
        // 5. The lines.
        //    One statement for each way a line goes: the removed ones deleted, the new
        //    ones inserted, the changed ones rewritten, the others renumbered.
        const QString lt = QString::fromLatin1(kind.lineTable), lid = kind.LineStem() + QStringLiteral("Id");
        Connection* conn = GetMainConn();
        if (!conn) return failed();
        eachSliceOf(*conn, basis.delMxIds, 1, [&](size_t at, size_t n) {
            QVariantList ids;
            for (size_t i = at; i < at + n; ++i) ids << basis.delMxIds[i];
            mustExec(QStringLiteral("delete from %1 where %2 in (%3)").arg(lt, lid, marks(n)), ids, "SaveEditedDocument");
        });
        std::vector<DocPlacedLine> added, changed, kept;
        for (size_t i = 0; i < draft.lines.size() && row.save.hasLines; ++i) {
            const DocDraftLine& l = draft.lines[i];
            const DocPlacedLine p{&l, long(i + 1), l.Num(lid)};
            if (l.rowState == 2) added.push_back(p);
            else if (l.rowState == 1) changed.push_back(p);
            else if (l.rowState == 0) kept.push_back(p);
        }
        WriteDocLines(kind, basis.id, added);
        RequireStep(UpdateDocLines(kind, basis.id, changed), QStringLiteral("UpdateDocLine"));
        static const std::vector<ColType> indexTypes{ColType::LongId, ColType::Long};
        eachSliceOf(*conn, kept, indexTypes.size(), [&](size_t at, size_t n) {
            QVariantList v;
            for (size_t i = at; i < at + n; ++i) v << kept[i].lineId << qlonglong(kept[i].index);
            mustExec(QStringLiteral("update %1 set %2Index=v.column2 from (values %3) as v where %1.%4=v.column1")
                         .arg(lt, kind.LineStem(), ValuesRowsSql(indexTypes, n, conn->Engine()), lid),
                     v, "SaveEditedDocument");
        });
        // 6. The stock: the stored document's postings go back and the draft's are
        //    taken, in one batch; what cancels out moves nothing.
        if (posts) {
            const std::vector<StockLine> now = DraftStockLines(kind, draft);
            moves.insert(moves.end(), now.begin(), now.end());
        }
        moves = NetStockLines(moves);
        AddStockLines(moves, &goods);
        // 7. The kind's own step; its refusal rolls everything back.
        if (DocRefusal r = stepRefusal(row, draft, basis.id)) {
            out.refusal = r;
            return out;
        }
        // A commit whose answer never came: the edit is stored when the document's
        // change counter stands one above the one it was loaded at.
        if (const DocSaveOutcome committed = commitEditOrLookUp(t, kind, basis.id, basis.version); !committed.saved)
            return uncommitted(std::move(out), committed);
        out.saved = true;
        out.id = basis.id;
        out.postedStock = !moves.empty();
        return out;
    } catch (...) {
        reportSaveFailure("SaveEditedDocument", row);
    }
    return failed();
}
} // namespace

bool DocMayBeDeleted(const DocFormRow& row, double dblId, QString& strMsg)
{
    const DocKind& k = row.Kind();
    QString reasons;
    if (CheckBeforeDel(dblId, k.HeadTable(), headId(k), reasons)) return true;
    // The check could not run because the server is out of reach, which the operation
    // has told: the refusal adds no box of its own.
    strMsg = ServerLossTold() ? QString() : QString::fromUtf8(row.header.faults.deleteRefusal) + reasons;
    return false;
}

namespace {
DocSaveOutcome deleteStoredOnce(const DocFormRow& row, double dblId, const QDateTime& datOpening, qint64 seenVersion)
{
    if (row.save.deleteStored) return row.save.deleteStored(row, dblId, seenVersion);
    DocSaveOutcome out;
    try {
        const DocKind& kind = row.Kind();
        ReadAtBegin right(RightHeldRead(row.Right("Delete")));
        MainTransaction t(MainTransaction::Work::Document);
        if (!t.Active()) return failed();
        if (!RightHeldIn(right.Value())) return rightLost(row.Kind(), true);
        lockDocument(kind, dblId);
        if (!stateOpen(row, dblId)) return refused(DocRefusalKind::Closed, QString::fromUtf8(row.save.state.deleteRefusal), vb::vbExclamation);
        QString msg;
        if (!DocMayBeDeleted(row, dblId, msg)) {
            out = refused(DocRefusalKind::Referenced, msg, 0);
            out.refusal.title.clear();
            return out;
        }
        RecordsetPtr h = mustRead(QStringLiteral("select ") + headCol(kind, "Date") + QStringLiteral(", ") + headCol(kind, "Ver") +
                                      QStringLiteral(" from ") + kind.HeadTable() + QStringLiteral(" where ") + headId(kind) +
                                      QStringLiteral("=?"),
                                  {dblId}, "DeleteStoredDocument");
        if (h->RecordCount() == 0) return refused(DocRefusalKind::Gone, kDocGone, vb::vbInformation);
        h->MoveFirst();
        // Changed since the operator saw it: what is deleted would not be what was shown.
        const qint64 version = conv::ToLong(h->Fields(1).Value());
        if (seenVersion >= 0 && version != seenVersion) return refused(DocRefusalKind::ChangedElsewhere, kDocChangedElsewhere, vb::vbCritical);
        // What the document posted is told by the opening as stored now.
        if (DocRefusal r = DocOpeningMovedRefusal(datOpening, t.SzqcDate(), {conv::ToDate(h->Fields(0).Value())},
                                                  row.save.openingDateRule && kind.PostsStock(), true)) {
            out.refusal = r;
            return out;
        }
        // Its cash in the opening's: deleted, the opening's 现金 would keep what no document holds.
        if (const QDateTime stored = conv::ToDate(h->Fields(0).Value()); DocMoneyFrozen(kind, stored, DocStoredOpening(t))) {
            out.refusal = DocFrozenDeleteRefusal(stored, DocStoredOpening(t));
            return out;
        }
        if (kind.PostsStock() && postsAt(row, conv::ToDate(h->Fields(0).Value()), datOpening)) {
            const std::vector<StockLine> moves = Negated(StoredDocStockLines(kind, dblId));
            AddStockLines(moves);
            out.postedStock = !moves.empty();
        }
        if (*kind.lineTable)
            mustExec(QStringLiteral("delete from %1 where %2=?").arg(QString::fromLatin1(kind.lineTable), lineDocId(kind)), {dblId},
                     "DeleteStoredDocument");
        // The header at the version read (the transaction rolls back what went before).
        Connection* conn = GetMainConn();
        if (!conn) return failed();
        if (conn->Execute(QStringLiteral("delete from %1 where %2=? and %3=?").arg(kind.HeadTable(), headId(kind), headCol(kind, "Ver")),
                          {dblId, qlonglong(version)}) != 1)
            return refused(DocRefusalKind::ChangedElsewhere, kDocChangedElsewhere, vb::vbCritical);
        // A commit whose answer never came: the delete is stored when the header is gone.
        if (const DocSaveOutcome committed = commitDeleteOrLookUp(t, kind, dblId); !committed.saved)
            return uncommitted(std::move(out), committed);
        out.saved = true;
        out.id = dblId;
        return out;
    } catch (...) {
        reportSaveFailure("DeleteStoredDocument", row);
    }
    return failed();
}
} // namespace

QStringList GatherHeaderEditFaults(const DocFormRow& row, const DocDraft& draft, double dblId)
{
    const DocKind& kind = row.Kind();
    std::vector<const DocHeaderField*> checked;
    for (const DocHeaderField& f : row.header.fields)
        if (f.faultOrder > 0 && row.headerEdit.IsEditable(f.column)) checked.push_back(&f);
    auto order = [](const DocHeaderField* f) { return f->editFaultOrder > 0 ? f->editFaultOrder : f->faultOrder; };
    std::stable_sort(checked.begin(), checked.end(), [&](const DocHeaderField* a, const DocHeaderField* b) { return order(a) < order(b); });
    QStringList faults;
    for (const DocHeaderField* f : checked) {
        const bool missing = f->kind == DocHeaderKind::Combo ? draft.Id(f->column) < 0 : draft.Text(f->column).trimmed().isEmpty();
        if (missing) faults << QString::fromUtf8(f->fault);
    }
    if (row.headerEdit.IsEditable("Num"))
        if (const QString f = BillNumLengthFault(draft.Text("Num")); !f.isEmpty()) faults << f;
    if (faults.isEmpty() && row.headerEdit.IsEditable("Num")) {
        const QString num = draft.Text("Num").trimmed();
        if (!num.isEmpty() && ValueIsExistInMainDB4Edit(kind.HeadTable(), headCol(kind, "Num"), num, headId(kind), dblId))
            faults << QStringLiteral("“单号”已经被占用；");
    }
    return faults;
}

namespace {
DocSaveOutcome saveHeaderEditOnce(const DocFormRow& row, const DocDraft& draft, double dblId, qint64 version,
                                  const std::vector<DocLineOrder>& orders)
{
    DocSaveOutcome out;
    try {
        const DocKind& kind = row.Kind();
        if (row.headerEdit.IsEditable("Num"))
            if (const QString f = BillNumLengthFault(draft.Text("Num")); !f.isEmpty()) {
                out.refusal = DocFaultsRefusal({f});
                return out;
            }
        ReadAtBegin right(RightHeldRead(row.Right("Edit")));
        MainTransaction t;
        if (!t.Active()) return failed();
        if (!RightHeldIn(right.Value())) return rightLost(row.Kind(), false);
        lockDocument(kind, dblId);
        // The masters the editable columns name, held against their delete, read with the
        // document's change counter (the others are as stored, which a delete counts).
        std::vector<NamedMaster> masters;
        QStringList reads;
        QVariantList params;
        AddHeldMasterReads(namedMasters(row, draft, &row.headerEdit.columns), masters, reads, params);
        params << dblId;
        RecordsetPtr h = mustRead(QStringLiteral("select ") + headCol(kind, "Ver") + (reads.isEmpty() ? QString() : QStringLiteral(", ")) +
                                      reads.join(QStringLiteral(", ")) + QStringLiteral(" from ") + kind.HeadTable() +
                                      QStringLiteral(" where ") + headId(kind) + QStringLiteral("=?"),
                                  params, "SaveDocHeaderEdit");
        if (h->RecordCount() == 0) return refused(DocRefusalKind::Gone, kDocGone, vb::vbInformation);
        h->MoveFirst();
        if (conv::ToLong(h->Fields(0).Value()) != version) return refused(DocRefusalKind::ChangedElsewhere, kDocChangedElsewhere, vb::vbCritical);
        QVariantList counts;
        for (int i = 0; i < int(masters.size()); ++i) counts << h->Fields(i + 1).Value();
        if (const QStringList gone = GoneMasterFaultsOf(masters, counts); !gone.isEmpty()) {
            out.refusal = DocFaultsRefusal(gone);
            return out;
        }
        if (row.headerEdit.IsEditable("Num")) {
            QString taken;
            if (!BillNumIsUnique(kind.Code(), draft.Text("Num"), dblId, taken)) return numberRefused(taken);
        }
        QStringList columns;
        for (const char* c : row.headerEdit.columns) columns << QString::fromLatin1(c);
        const VersionedUpdate head = UpdateDocHeaderColumns(kind, draft, dblId, version, columns);
        if (head == VersionedUpdate::Changed) return refused(DocRefusalKind::ChangedElsewhere, kDocChangedElsewhere, vb::vbCritical);
        RequireStep(head == VersionedUpdate::Stored, QStringLiteral("UpdateDocHeaderColumns"));
        Connection* conn = GetMainConn();
        if (!conn) return failed();
        static const std::vector<ColType> orderTypes{ColType::LongId, ColType::Long};
        for (const DocLineOrder& o : orders) {
            int moved = 0;
            eachSliceOf(*conn, o.ids, orderTypes.size(), [&](size_t at, size_t n) {
                QVariantList v;
                for (size_t i = at; i < at + n; ++i) v << o.ids[i] << qlonglong(i + 1);
                v << dblId;
                moved += conn->Execute(QStringLiteral("update %1 set %2=v.column2 from (values %5) as v where %1.%4=? and %1.%3=v.column1")
                                           .arg(o.table, o.indexColumn, o.idColumn, o.docColumn, ValuesRowsSql(orderTypes, n, conn->Engine())),
                                       v);
            });
            // A line gone meanwhile would leave the order half written.
            if (moved != int(o.ids.size())) return refused(DocRefusalKind::ChangedElsewhere, kDocChangedElsewhere, vb::vbCritical);
        }
        // A commit whose answer never came: looked up by the change counter, as an edit.
        if (const DocSaveOutcome committed = commitEditOrLookUp(t, kind, dblId, version); !committed.saved) return committed;
        out.saved = true;
        out.id = dblId;
        return out;
    } catch (...) {
        reportSaveFailure("SaveDocHeaderEdit", row);
    }
    return failed();
}
} // namespace

void ReportCaughtSaveFailure(const QString& module, const char* routine, const char* billCode)
{
    try {
        throw;
    } catch (const VbError& e) {
        if (e.Number() == errnum::kAlreadyReported) return;
        CaptureCurrentError();
    } catch (...) {
        CaptureCurrentError();
    }
    ErrHandle(module, QString::fromLatin1(routine), QStringLiteral("strBillCode"), QString::fromLatin1(billCode));
}
