#include "docsave.h"
#include "docrow.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "rules/billnum.h"
#include "rules/codes.h"
#include "rules/prices.h"
#include "rules/stock.h"
#include "data/dialect.h"
#include "data/roundnum.h"
#include "platform/msgbox.h"
#include "records/writer.h"
#include "rules/money.h"
#include "rules/refcheck.h"
#include <algorithm>

namespace {
const QString kDocSaveModule = QStringLiteral("mdlDocSave");

QString lineKey(const DocKind& k, const char* suffix) { return k.LineStem() + QString::fromLatin1(suffix); }
} // namespace

QStringList GatherDocFaults(const DocFormRow& row, const DocDraft& draft, const QDateTime& datOpening, double dblSelfId)
{
    const DocKind& kind = row.Kind();
    std::vector<const DocHeaderField*> checked;
    for (const DocHeaderField& f : row.header.fields)
        if (f.faultOrder > 0) checked.push_back(&f);
    std::stable_sort(checked.begin(), checked.end(),
                     [](const DocHeaderField* a, const DocHeaderField* b) { return a->faultOrder < b->faultOrder; });
    QStringList faults;
    for (const DocHeaderField* f : checked) {
        const bool missing = f->kind == DocHeaderKind::Combo ? draft.Id(f->column) < 0
                                                             : draft.Text(f->column).trimmed().isEmpty();
        if (missing) faults << QString::fromUtf8(f->fault);
    }
    if (draft.lines.empty()) faults << QString::fromUtf8(row.header.faults.noLines);
    const QString sl = lineKey(kind, "Sl");
    for (size_t i = 0; i < draft.lines.size(); ++i)
        if (!(draft.lines[i].Num(sl) > 0))
            faults << QStringLiteral("商品数量要求大于0,但是第") + QString::number(i + 1) + QStringLiteral("行商品“") +
                          draft.lines[i].Text(QStringLiteral("SpName")) + QStringLiteral("”的数量不符合要求；");
    if (draft.Date("Date") == datOpening) faults << QString::fromUtf8(row.header.faults.openingDate);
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

QString DocFaultMessage(const QStringList& faults)
{
    QString text = QStringLiteral("由于以下原因，未能成功保存，请修正后重试：");
    for (const QString& f : faults) text += QStringLiteral("\r\n    ") + f;
    return text;
}

bool DocDatedBeforeOpening(const DocDraft& draft, const QDateTime& datOpening) { return draft.Date("Date") < datOpening; }

DocSaveOutcome SaveNewDocument(const DocFormRow& row, const DocDraft& draft, bool blnPostStock)
{
    DocSaveOutcome out;
    try {
        const DocKind& kind = row.Kind();
        MainTransaction t;
        if (!t.Active()) return out;  // BeginTrans4MainDB has told why
        // 1. The number, read again under the kind's lock: another workstation may have
        //    taken it since the form checked.
        if (!CheckBillNumIsUnique(kind.Code(), draft.Text("Num"), 0)) return out;
        // 2. The header.
        const double id = WriteDocHeader(kind, draft);
        // 3. The lines to insert, numbered in grid order.
        for (size_t i = 0; i < draft.lines.size(); ++i)
            if (draft.lines[i].rowState == 2) WriteDocLine(kind, id, draft.lines[i], long(i + 1));
        // 4. Stock, by the kind's legs.
        if (blnPostStock && kind.PostsStock()) {
            std::vector<StockLine> moves;
            for (const DocStockLeg& leg : kind.StockLegs()) {
                const long ckId = draft.Id(leg.ckColumn);
                if (leg.source == DocLegSource::Header) {
                    moves.push_back({draft.Id(leg.spColumn), ckId, leg.sign * draft.Num(leg.qtyColumn)});
                    continue;
                }
                const QString qty = lineKey(kind, leg.qtyColumn);
                for (const DocDraftLine& l : draft.lines)
                    if (l.rowState == 2) moves.push_back({long(l.Num(QStringLiteral("SpId"))), ckId, leg.sign * l.Num(qty)});
            }
            AddStockLines(moves);
            out.postedStock = !moves.empty();
        }
        // 5. The partner's remembered prices, line by line: of two lines of one goods
        //    the lower one's price is what stays.
        if (kind.remembersPartnerPrices && kind.partner == DocPartner::Supplier) {
            const long gysId = draft.Id("GysId");
            if (GetGysAutoUpdateGysSpDj(gysId)) {
                const QString price = lineKey(kind, kind.linePriceField);
                for (const DocDraftLine& l : draft.lines)
                    if (l.rowState == 2) SaveGysSpDj(long(l.Num(QStringLiteral("SpId"))), gysId, l.Num(price));
            }
        }
        if (kind.remembersPartnerPrices && kind.partner == DocPartner::Customer) {
            const long khId = draft.Id("KhId");
            if (GetKhAutoUpdateKhSpDj(khId)) {
                const QString price = lineKey(kind, kind.linePriceField);
                for (const DocDraftLine& l : draft.lines) {
                    if (l.rowState != 2) continue;
                    const long sp = long(l.Num(QStringLiteral("SpId")));
                    SaveKhSpDj(sp, khId, l.Num(price));
                    SyncKhSpDjInKhlb(khId, sp, l.Num(price));
                }
            }
        }
        if (!t.Commit()) return out;  // CommitTrans4MainDB has told why; the guard rolls back
        out.saved = true;
        out.id = id;
        return out;
    } catch (const VbError& e) {
        out = {};
        if (e.Number() == errnum::kAlreadyReported) return out;
        CaptureCurrentError();
        ErrHandle(kDocSaveModule, QStringLiteral("SaveNewDocument"), QStringLiteral("strBillCode"), QString::fromLatin1(row.code));
    } catch (...) {
        out = {};
        CaptureCurrentError();
        ErrHandle(kDocSaveModule, QStringLiteral("SaveNewDocument"), QStringLiteral("strBillCode"), QString::fromLatin1(row.code));
    }
    return out;
}

// ---------------------------------------------------------------- stored documents

namespace {
QString headCol(const DocKind& k, const char* suffix) { return QString::fromLatin1(k.headStem) + QString::fromLatin1(suffix); }
QString headCol(const DocKind& k, const QString& suffix) { return QString::fromLatin1(k.headStem) + suffix; }
QString headId(const DocKind& k) { return headCol(k, "Id"); }
// The line column that names the document: <lineStem><headStem>Id.
QString lineDocId(const DocKind& k) { return k.LineStem() + headId(k); }
QString partnerSuffix(const DocKind& k)
{
    return k.partner == DocPartner::Customer ? QStringLiteral("KhId") : k.partner == DocPartner::Supplier ? QStringLiteral("GysId") : QString();
}

// A read inside a transaction: a failure (already reported) raises, so the save rolls back.
RecordsetPtr mustRead(const QString& sql, const QVariantList& params, const char* routine)
{
    RecordsetPtr rs = GetRecordSetFromMainDBBound(sql, params);
    if (!rs) throw VbError(errnum::kAlreadyReported, QString::fromLatin1(routine));
    return rs;
}
void mustExec(const QString& sql, const QVariantList& params, const char* routine)
{
    RequireStep(ExecSql4MainDBBound(sql, params), QString::fromLatin1(routine));
}
// Holds the document's lock until the transaction ends (PostgreSQL; SQLite serialises
// its writers), so an edit, a delete and a pay-now of one document run one at a time.
void lockDocument(const DocKind& k, double id)
{
    const QString sql = SqlXactLock(k.HeadTable() + QLatin1Char(':') + conv::NumText(id));
    if (!sql.isEmpty()) RequireStep(ExecSql4MainDB(sql), QStringLiteral("lockDocument"));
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

void tellFaults(const QStringList& faults)
{
    MsgBox(DocFaultMessage(faults), vb::vbOKOnly | vb::vbCritical, QStringLiteral("提示信息"));
}

void reportSaveFailure(const char* routine, const DocFormRow& row)
{
    try {
        throw;
    } catch (const VbError& e) {
        if (e.Number() == errnum::kAlreadyReported) return;
        CaptureCurrentError();
    } catch (...) {
        CaptureCurrentError();
    }
    ErrHandle(kDocSaveModule, QString::fromLatin1(routine), QStringLiteral("strBillCode"), QString::fromLatin1(row.code));
}
} // namespace

QString DocHeaderJoinSql(const DocFormRow& row)
{
    const DocKind& k = row.Kind();
    const QString h = k.HeadTable();
    QString cols = h + QStringLiteral(".*");
    QString from = h;
    for (const DocHeaderField& f : row.header.fields) {
        if (f.kind != DocHeaderKind::Combo) continue;
        const QString t = QString::fromLatin1(f.table);
        cols += QStringLiteral(", ") + t + QLatin1Char('.') + QString::fromLatin1(f.textColumn);
        from += QStringLiteral(" inner join ") + t + QStringLiteral(" on ") + h + QLatin1Char('.') + headCol(k, f.column) +
                QLatin1Char('=') + t + QLatin1Char('.') + QString::fromLatin1(f.idColumn);
    }
    cols += QStringLiteral(", TCzy.CzyName");
    from += QStringLiteral(" inner join TCzy on ") + h + QLatin1Char('.') + headCol(k, "ECzyId") + QStringLiteral("=TCzy.CzyId");
    return QStringLiteral("select ") + cols + QStringLiteral(" from ") + from;
}

RecordsetPtr ReadDocHeader(const DocFormRow& row, double dblId)
{
    const DocKind& k = row.Kind();
    return GetRecordSetFromMainDBBound(DocHeaderJoinSql(row) + QStringLiteral(" where ") + k.HeadTable() + QLatin1Char('.') + headId(k) +
                                           QStringLiteral("=?"),
                                       {dblId});
}

RecordsetPtr ReadDocLines(const DocFormRow& row, double dblId)
{
    const DocKind& k = row.Kind();
    const QString l = QString::fromLatin1(k.lineTable), s = k.LineStem();
    return GetRecordSetFromMainDBBound(QStringLiteral("select %1.*, TSp.*, %1.%2Sl as %2SlOld, %1.%2Je as %2JeOld from %1 "
                                                      "inner join TSp on %1.%2SpId=TSp.SpId where %1.%3=? order by %1.%2Index")
                                           .arg(l, s, lineDocId(k)),
                                       {dblId});
}

DocEditBasis DocEditBasisOf(const DocFormRow& row, Recordset& header, Recordset& lines)
{
    const DocKind& k = row.Kind();
    DocEditBasis b;
    header.MoveFirst();
    b.id = conv::ToDouble(header.Value(headId(k)));
    b.oldCkId = long(conv::ToLong(header.Value(headCol(k, "CkId"))));
    b.oldDate = conv::ToDate(header.Value(headCol(k, "Date")));
    b.stampDate = conv::ToDate(header.Value(headCol(k, "EDate")));
    b.stampPcNum = long(conv::ToLong(header.Value(headCol(k, "EPcNum"))));
    const QString partner = partnerSuffix(k);
    if (!partner.isEmpty()) b.oldPartnerId = long(conv::ToLong(header.Value(headCol(k, partner))));
    const QString lid = k.LineStem() + QStringLiteral("Id"), sl = k.LineStem() + QStringLiteral("Sl");
    for (lines.MoveFirst(); !lines.IsEOF(); lines.MoveNext())
        b.loadedLines.emplace_back(conv::ToDouble(lines.Value(lid)), conv::ToDouble(lines.Value(sl)));
    if (lines.RecordCount() > 0) lines.MoveFirst();
    return b;
}

bool DocPostsStock(const QDateTime& datDate, const QDateTime& datOpening) { return !(datDate < datOpening); }

QStringList GatherEditFaults(const DocFormRow& row, const DocDraft& draft, const DocEditBasis& basis, const QDateTime& datOpening)
{
    QStringList faults = GatherDocFaults(row, draft, datOpening, basis.id);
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

DocSaveOutcome SaveEditedDocument(const DocFormRow& row, const DocDraft& draft, const DocEditBasis& basis, const QDateTime& datOpening)
{
    DocSaveOutcome out;
    try {
        const DocKind& kind = row.Kind();
        MainTransaction t;
        if (!t.Active()) return out;
        lockDocument(kind, basis.id);
        // 1. Still the document that was loaded: its stamp and its stored lines.
        RecordsetPtr h = mustRead(QStringLiteral("select ") + headCol(kind, "EDate") + QStringLiteral(", ") + headCol(kind, "EPcNum") +
                                      QStringLiteral(" from ") + kind.HeadTable() + QStringLiteral(" where ") + headId(kind) +
                                      QStringLiteral("=?"),
                                  {basis.id}, "SaveEditedDocument");
        bool same = h->RecordCount() == 1;
        if (same) {
            h->MoveFirst();
            same = conv::ToDate(h->Fields(0).Value()) == basis.stampDate && long(conv::ToLong(h->Fields(1).Value())) == basis.stampPcNum;
        }
        if (same) {
            const QString lid = kind.LineStem() + QStringLiteral("Id"), sl = kind.LineStem() + QStringLiteral("Sl");
            RecordsetPtr l = mustRead(QStringLiteral("select %1, %2 from %3 where %4=? order by %1").arg(lid, sl, QString::fromLatin1(kind.lineTable), lineDocId(kind)),
                                      {basis.id}, "SaveEditedDocument");
            std::vector<std::pair<double, double>> loaded = basis.loadedLines, stored;
            for (l->MoveFirst(); !l->IsEOF(); l->MoveNext()) stored.emplace_back(conv::ToDouble(l->Fields(0).Value()), conv::ToDouble(l->Fields(1).Value()));
            std::sort(loaded.begin(), loaded.end());
            same = loaded == stored;
        }
        if (!same) {
            MsgBox(kDocChangedElsewhere, vb::vbOKOnly | vb::vbCritical, QStringLiteral("提示信息"));
            return out;
        }
        // 2. The number, and the settled rules against what is stored now.
        if (!CheckBillNumIsUnique(kind.Code(), draft.Text("Num"), basis.id)) return out;
        const QStringList settled = settledFaults(row, draft, basis, readSettled(kind, basis.id));
        if (!settled.isEmpty()) {
            tellFaults(settled);
            return out;
        }
        // The crossings the form refuses stay refused here.
        if (!DocEditCrossingFault(row, draft, basis, datOpening).isEmpty()) {
            MsgBox(DocEditCrossingFault(row, draft, basis, datOpening), vb::vbOKOnly | vb::vbInformation, QStringLiteral("提示信息"));
            return out;
        }
        const bool leaves = kind.PostsStock() && DocEditLeavesStock(draft, basis, datOpening);
        const QString lt0 = QString::fromLatin1(kind.lineTable);
        std::vector<StockLine> reversal;
        if (leaves) {
            // The stock the document took goes back: every stored line's quantity, as
            // stored before any line changes, returns to the warehouse it left.
            int legSign = +1;
            for (const DocStockLeg& leg : kind.StockLegs()) legSign = leg.sign;
            RecordsetPtr st = mustRead(QStringLiteral("select %1SpId, %1Sl from %2 where %3=?").arg(kind.LineStem(), lt0, lineDocId(kind)),
                                       {basis.id}, "SaveEditedDocument");
            for (st->MoveFirst(); !st->IsEOF(); st->MoveNext())
                reversal.push_back({long(conv::ToLong(st->Fields(0).Value())), basis.oldCkId, -legSign * conv::ToDouble(st->Fields(1).Value())});
        }
        // 3. The header.
        RequireStep(UpdateDocHeader(kind, draft, basis.id), QStringLiteral("UpdateDocHeader"));
        // 4. The lines, and what each does to stock.
        const bool post = kind.PostsStock() && DocPostsStock(basis.oldDate, datOpening) && !leaves;
        const long newCk = draft.Id("CkId");
        const bool ckChanged = newCk != basis.oldCkId;
        const QString lt = QString::fromLatin1(kind.lineTable), lid = kind.LineStem() + QStringLiteral("Id");
        const QString sl = lineKey(kind, "Sl"), slOld = lineKey(kind, "SlOld");
        std::vector<StockLine> moves;
        int sign = +1;
        for (const DocStockLeg& leg : kind.StockLegs()) sign = leg.sign;
        for (double mxId : basis.delMxIds) {
            RecordsetPtr d = mustRead(QStringLiteral("select %1SpId, %1Sl from %2 where %3=?").arg(kind.LineStem(), lt, lid), {mxId}, "SaveEditedDocument");
            if (d->RecordCount() == 0) continue;
            d->MoveFirst();
            if (post) moves.push_back({long(conv::ToLong(d->Fields(0).Value())), basis.oldCkId, -sign * conv::ToDouble(d->Fields(1).Value())});
            mustExec(QStringLiteral("delete from %1 where %2=?").arg(lt, lid), {mxId}, "SaveEditedDocument");
        }
        for (size_t i = 0; i < draft.lines.size(); ++i) {
            const DocDraftLine& l = draft.lines[i];
            const long n = long(i + 1);
            const long sp = long(l.Num(QStringLiteral("SpId")));
            const double mx = l.Num(lid);
            switch (l.rowState) {
            case 2:
                WriteDocLine(kind, basis.id, l, n);
                if (post) moves.push_back({sp, newCk, sign * l.Num(sl)});
                break;
            case 1:
                if (post) {
                    moves.push_back({sp, basis.oldCkId, -sign * l.Num(slOld)});
                    moves.push_back({sp, newCk, sign * l.Num(sl)});
                }
                RequireStep(UpdateDocLine(kind, basis.id, l, n, mx), QStringLiteral("UpdateDocLine"));
                break;
            case 0:
                if (post && ckChanged) {
                    moves.push_back({sp, basis.oldCkId, -sign * l.Num(slOld)});
                    moves.push_back({sp, newCk, sign * l.Num(sl)});
                }
                mustExec(QStringLiteral("update %1 set %2Index=? where %3=?").arg(lt, kind.LineStem(), lid), {qlonglong(n), mx}, "SaveEditedDocument");
                break;
            default: break;
            }
        }
        moves.insert(moves.end(), reversal.begin(), reversal.end());
        AddStockLines(moves);
        if (!t.Commit()) return out;
        out.saved = true;
        out.id = basis.id;
        out.postedStock = !moves.empty();
        return out;
    } catch (...) {
        out = {};
        reportSaveFailure("SaveEditedDocument", row);
    }
    return out;
}

bool DocMayBeDeleted(const DocFormRow& row, double dblId, QString& strMsg)
{
    const DocKind& k = row.Kind();
    QString reasons;
    if (CheckBeforeDel(dblId, k.HeadTable(), headId(k), reasons)) return true;
    strMsg = QString::fromUtf8(row.header.faults.deleteRefusal) + reasons;
    return false;
}

bool DeleteStoredDocument(const DocFormRow& row, double dblId, const QDateTime& datOpening)
{
    try {
        const DocKind& kind = row.Kind();
        MainTransaction t;
        if (!t.Active()) return false;
        lockDocument(kind, dblId);
        QString msg;
        if (!DocMayBeDeleted(row, dblId, msg)) {
            MsgBox(msg, vb::vbOKOnly, QString());
            return false;
        }
        RecordsetPtr h = mustRead(QStringLiteral("select ") + headCol(kind, "Date") + QStringLiteral(", ") + headCol(kind, "CkId") +
                                      QStringLiteral(" from ") + kind.HeadTable() + QStringLiteral(" where ") + headId(kind) + QStringLiteral("=?"),
                                  {dblId}, "DeleteStoredDocument");
        if (h->RecordCount() == 0) {
            MsgBox(kDocGone, vb::vbOKOnly | vb::vbInformation, QStringLiteral("提示信息"));
            return false;
        }
        h->MoveFirst();
        const QString lt = QString::fromLatin1(kind.lineTable);
        if (kind.PostsStock() && DocPostsStock(conv::ToDate(h->Fields(0).Value()), datOpening)) {
            const long ck = long(conv::ToLong(h->Fields(1).Value()));
            int sign = +1;
            for (const DocStockLeg& leg : kind.StockLegs()) sign = leg.sign;
            RecordsetPtr l = mustRead(QStringLiteral("select %1SpId, %1Sl from %2 where %3=?").arg(kind.LineStem(), lt, lineDocId(kind)), {dblId},
                                      "DeleteStoredDocument");
            std::vector<StockLine> moves;
            for (l->MoveFirst(); !l->IsEOF(); l->MoveNext())
                moves.push_back({long(conv::ToLong(l->Fields(0).Value())), ck, -sign * conv::ToDouble(l->Fields(1).Value())});
            AddStockLines(moves);
        }
        mustExec(QStringLiteral("delete from %1 where %2=?").arg(lt, lineDocId(kind)), {dblId}, "DeleteStoredDocument");
        mustExec(QStringLiteral("delete from %1 where %2=?").arg(kind.HeadTable(), headId(kind)), {dblId}, "DeleteStoredDocument");
        return t.Commit();
    } catch (...) {
        reportSaveFailure("DeleteStoredDocument", row);
    }
    return false;
}

QString ProposedPayNowNum(const DocPayNowRow& pay, long lngPcNum)
{
    const DocKind* s = FindDocKind(QString::fromLatin1(pay.settlementCode));
    const double seq = s ? GetNewIdGene(lngPcNum, s->HeadTable()) : 1;
    return QString::fromLatin1(pay.numPrefix) + conv::NumText(double(lngPcNum)) + QLatin1Char('-') + conv::NumText(seq);
}

double SavePayNow(const DocFormRow& row, const DocPayNowDraft& draft)
{
    try {
        const DocKind& kind = row.Kind();
        MainTransaction t;
        if (!t.Active()) return 0;
        lockDocument(kind, draft.docId);
        if (!CheckBillNumIsUnique(QString::fromLatin1(row.payNow->settlementCode), draft.num, 0)) return 0;
        // What the document still owes, as stored now: another settlement may have come first.
        RecordsetPtr h = mustRead(QStringLiteral("select ") + headCol(kind, kind.owed) + QStringLiteral(" from ") + kind.HeadTable() +
                                      QStringLiteral(" where ") + headId(kind) + QStringLiteral("=?"),
                                  {draft.docId}, "SavePayNow");
        if (h->RecordCount() == 0) {
            MsgBox(kDocGone, vb::vbOKOnly | vb::vbInformation, QStringLiteral("提示信息"));
            return 0;
        }
        h->MoveFirst();
        const double owed = conv::ToDouble(h->Fields(0).Value());
        if (!(draft.amount > 0) || RoundNum(owed - draft.amount) < 0) {
            tellFaults({kPayNowAmountFault});
            return 0;
        }
        const double id = row.payNow->writeHeader(draft);
        row.payNow->writeLine(id, draft);
        MoveSettledAmount(*GetMainConn(), QString::fromLatin1(kind.headStem), draft.docId, draft.amount);
        if (!t.Commit()) return 0;
        return id;
    } catch (...) {
        reportSaveFailure("SavePayNow", row);
    }
    return 0;
}
