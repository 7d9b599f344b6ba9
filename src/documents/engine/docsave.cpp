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
#include <algorithm>

namespace {
const QString kDocSaveModule = QStringLiteral("mdlDocSave");

QString lineKey(const DocKind& k, const char* suffix) { return k.LineStem() + QString::fromLatin1(suffix); }
} // namespace

double DocDraftLine::Num(const QString& key) const { return conv::Val(cells.value(key)); }

QString DocDraft::Text(const char* column) const { return conv::ToText(header.value(QString::fromLatin1(column))); }
double DocDraft::Num(const char* column) const { return conv::ToDouble(header.value(QString::fromLatin1(column))); }
long DocDraft::Id(const char* column) const
{
    const QVariant v = header.value(QString::fromLatin1(column));
    return v.isValid() ? long(conv::ToLong(v)) : -1;
}
QDateTime DocDraft::Date(const char* column) const { return conv::ToDate(header.value(QString::fromLatin1(column))); }

QStringList GatherDocFaults(const DocFormRow& row, const DocDraft& draft, const QDateTime& datOpening)
{
    const DocKind& kind = row.Kind();
    std::vector<const DocHeaderField*> checked;
    for (const DocHeaderField& f : row.header)
        if (f.faultOrder > 0) checked.push_back(&f);
    std::stable_sort(checked.begin(), checked.end(),
                     [](const DocHeaderField* a, const DocHeaderField* b) { return a->faultOrder < b->faultOrder; });
    QStringList faults;
    for (const DocHeaderField* f : checked) {
        const bool missing = f->kind == DocHeaderKind::Combo ? draft.Id(f->column) < 0
                                                             : draft.Text(f->column).trimmed().isEmpty();
        if (missing) faults << QString::fromUtf8(f->fault);
    }
    if (draft.lines.empty()) faults << QString::fromUtf8(row.noLinesFault);
    const QString sl = lineKey(kind, "Sl");
    for (size_t i = 0; i < draft.lines.size(); ++i)
        if (!(draft.lines[i].Num(sl) > 0))
            faults << QStringLiteral("商品数量要求大于0,但是第") + QString::number(i + 1) + QStringLiteral("行商品“") +
                          draft.lines[i].Text(QStringLiteral("SpName")) + QStringLiteral("”的数量不符合要求；");
    if (draft.Date("Date") == datOpening) faults << QString::fromUtf8(row.openingDateFault);
    if (faults.isEmpty()) {
        const QString num = draft.Text("Num").trimmed();
        if (!num.isEmpty() && ValueIsExistInMainDB(kind.HeadTable(), QString::fromLatin1(kind.headStem) + QStringLiteral("Num"), num))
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
        const double id = row.writeHeader(draft);
        // 3. The lines to insert, numbered in grid order.
        for (size_t i = 0; i < draft.lines.size(); ++i)
            if (draft.lines[i].rowState == 2) row.writeLine(id, draft.lines[i], long(i + 1));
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
