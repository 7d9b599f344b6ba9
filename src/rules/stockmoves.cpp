/*
 * Turns documents into stock movements by two routes: SQL text that selects them from the stored
 * tables, and lists of StockLine held in memory. StockLegMovesSql writes the select of one leg;
 * StockMovesSql joins these with their values in the text, while StoredDocStockLines joins one
 * kind's legs with bound values and runs the statement. DraftStockLines works out such lines from
 * a draft, so that Negated and NetStockLines can turn both lists into a difference. Selects are
 * joined and read by column position, so their column order must stay the same.
 */
#include "rules/stockmoves.h"
#include "data/dal.h"
#include "data/roundnum.h"
#include "data/dialect.h"
#include "platform/conv.h"
#include "records/writer.h"
#include <map>

namespace {

QString mvHead(const DocKind& k, const char* suffix) { return QString::fromLatin1(k.headStem) + QString::fromLatin1(suffix); }
QString mvLine(const DocKind& k, const char* suffix) { return QString::fromLatin1(k.lineStem) + QString::fromLatin1(suffix); }

// Only a negative sign changes the text: -1 with column T.Q gives (0 - T.Q). DraftStockLines
// multiplies by the sign instead, so the two agree only for signs 1 and -1.
QString mvSignedQty(const QString& column, int sign) { return sign < 0 ? QStringLiteral("(0 - ") + column + u')' : column; }

} // namespace

const std::vector<StockMoveLeg>& StockMoveLegs()
{
    static const std::vector<StockMoveLeg> all = [] {
        std::vector<StockMoveLeg> v;
        for (const DocKind& k : DocKinds())
            for (int i = 0; i < k.stockLegCount; ++i) v.push_back({&k, i});
        return v;
    }();
    return all;
}

QString StockLegMovesSql(const StockMoveLeg& leg, const StockMoveWindow& w, QVariantList* params)
{
    // A value goes into the text, or as a mark bound from `params` when it is given.
    const auto value = [params](const QString& text, const QVariant& bound) {
        if (!params) return text;
        *params << bound;
        // Marks are matched by position, so `value` must be called in the order in which its
        // results stand in the text.
        return QStringLiteral("?");
    };
    const DocKind& k = *leg.kind;
    const DocStockLeg& l = leg.Leg();
    const QString h = k.HeadTable();
    const bool lines = l.source == DocLegSource::Lines;
    const QString sp = lines ? QString::fromLatin1(k.lineTable) + u'.' + mvLine(k, l.spColumn) : h + u'.' + mvHead(k, l.spColumn);
    const QString qty = lines ? QString::fromLatin1(k.lineTable) + u'.' + mvLine(k, l.qtyColumn) : h + u'.' + mvHead(k, l.qtyColumn);
    const QString ck = h + u'.' + mvHead(k, l.ckColumn);
    const QString date = h + u'.' + mvHead(k, l.dateColumn);
    QString sql = QStringLiteral("select ") + sp + QStringLiteral(" as MoveSpId, ") + ck + QStringLiteral(" as MoveCkId, ") +
                  date + QStringLiteral(" as MoveDate, ") + mvSignedQty(qty, l.sign) + QStringLiteral(" as MoveSl, '") +
                  k.Code() + QStringLiteral("' as MoveKind, ") + QString::number(leg.leg) + QStringLiteral(" as MoveLeg");
    // These columns come after the six common ones, whose positions stay the same. Opening rows
    // have only the six, so they can be joined by union only with selects made without this flag.
    if (w.withDocument)
        sql += QStringLiteral(", ") + h + u'.' + mvHead(k, "Id") + QStringLiteral(" as MoveDocId, ") + h + u'.' + mvHead(k, "Num") +
               QStringLiteral(" as MoveNum, ") +
               (lines ? QString::fromLatin1(k.lineTable) + u'.' + mvLine(k, "Index") : QStringLiteral("0")) +
               QStringLiteral(" as MoveIndex");
    sql += QStringLiteral(" from ");
    // The line's link to its header is named line stem, head stem, Id, the pattern of SzqcMxSzqcId
    // in the opening's tables.
    if (lines)
        sql += QString::fromLatin1(k.lineTable) + QStringLiteral(" inner join ") + h + QStringLiteral(" on ") +
               QString::fromLatin1(k.lineTable) + u'.' + mvLine(k, "") + mvHead(k, "Id") + QStringLiteral(" = ") + h + u'.' +
               mvHead(k, "Id");
    else
        sql += h;
    // This condition is always written, so the later ones can start with "and"; a caller who wants
    // every date passes a very early one.
    sql += QStringLiteral(" where ") + date + QStringLiteral(" > ") + value(CnvrtDateForSql(w.after), w.after);
    if (w.upTo.isValid()) sql += QStringLiteral(" and ") + date + QStringLiteral(" <= ") + value(CnvrtDateForSql(w.upTo), w.upTo);
    if (w.ckId != -2)
        sql += QStringLiteral(" and ") + ck + QStringLiteral(" = ") + value(conv::NumText(double(w.ckId)), qlonglong(w.ckId));
    if (w.spId != 0)
        sql += QStringLiteral(" and ") + sp + QStringLiteral(" = ") + value(conv::NumText(double(w.spId)), qlonglong(w.spId));
    if (w.docId != 0)
        sql += QStringLiteral(" and ") + h + u'.' + mvHead(k, "Id") + QStringLiteral(" = ") + value(conv::NumText(w.docId), w.docId);
    return sql;
}

QString StockMovesSql(const StockMoveWindow& w)
{
    QStringList parts;
    for (const StockMoveLeg& leg : StockMoveLegs()) parts << StockLegMovesSql(leg, w);
    // With a plain union, two equal rows would become one: two lines of 5 of the same goods in one
    // document would count as 5, not 10.
    return parts.join(QStringLiteral(" union all "));
}

QString StockOpeningMovesSql(const StockOpeningPick& p)
{
    QString sql = QStringLiteral("select TSzqcMx.SzqcMxSpId as MoveSpId, TSzqcMx.SzqcMxCkId as MoveCkId, TSzqc.SzqcDate as "
                                 "MoveDate, TSzqcMx.SzqcMxSl as MoveSl, '") +
                  kStockMoveOpening +
                  QStringLiteral("' as MoveKind, 0 as MoveLeg from TSzqcMx inner join TSzqc on TSzqcMx.SzqcMxSzqcId = "
                                 "TSzqc.SzqcId where ");
    sql += p.szqcId != 0 ? QStringLiteral("TSzqc.SzqcId = ") + conv::NumText(double(p.szqcId))
                         : QStringLiteral("TSzqc.SzqcLast = ") + QString::number(GetBolAsInt(true));
    // Total rows repeat the warehouse rows: with 6 and 4 in two warehouses the total row holds 10,
    // and reading both sorts would give 20.
    if (p.ckId != -2)
        sql += QStringLiteral(" and TSzqcMx.SzqcMxCkId = ") + conv::NumText(double(p.ckId));
    else
        sql += p.totalRows ? QStringLiteral(" and TSzqcMx.SzqcMxCkId = -2") : QStringLiteral(" and TSzqcMx.SzqcMxCkId <> -2");
    return sql;
}

std::vector<StockLine> StoredDocStockLines(const DocKind& kind, double dblDocId)
{
    std::vector<StockLine> out;
    StockMoveWindow w;
    w.after = QDateTime(QDate(1000, 1, 1), QTime(0, 0));
    w.docId = dblDocId;
    // Bound, so that the statement's text is the same for every document and stays prepared.
    QStringList parts;
    QVariantList params;
    // One list collects the values of all legs in turn: two legs give date, id, date, id, matching
    // the marks of the joined text.
    for (int i = 0; i < kind.stockLegCount; ++i) parts << StockLegMovesSql({&kind, i}, w, &params);
    if (parts.isEmpty()) return out;
    RecordsetPtr rs = GetRecordSetFromMainDBBound(parts.join(QStringLiteral(" union all ")), params);
    RequireStep(rs != nullptr, QStringLiteral("StoredDocStockLines"));
    if (rs->RecordCount() == 0) return out;
    // MoveSpId, MoveCkId, MoveDate, MoveSl: the first columns of every leg's select.
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        out.push_back({long(rs->Fields(0).Lng()), long(rs->Fields(1).Lng()), rs->Fields(3).Dbl()});
    return out;
}

std::vector<StockLine> DraftStockLines(const DocKind& kind, const DocDraft& draft)
{
    std::vector<StockLine> out;
    for (const DocStockLeg& leg : kind.StockLegs()) {
        const long ckId = draft.Id(leg.ckColumn);
        if (leg.source == DocLegSource::Header) {
            out.push_back({draft.Id(leg.spColumn), ckId, leg.sign * draft.Num(leg.qtyColumn)});
            continue;
        }
        // The goods cell is looked up by the bare column name, the quantity cell with the line
        // stem before it.
        const QString sp = QString::fromLatin1(leg.spColumn), qty = mvLine(kind, leg.qtyColumn);
        for (const DocDraftLine& l : draft.lines)
            if (l.rowState >= 0 && l.rowState <= 2) out.push_back({long(l.Num(sp)), ckId, leg.sign * l.Num(qty)});
    }
    return out;
}

std::vector<StockLine> Negated(std::vector<StockLine> lines)
{
    for (StockLine& l : lines) l.qty = -l.qty;
    return lines;
}

std::vector<StockLine> NetStockLines(const std::vector<StockLine>& lines)
{
    std::map<std::pair<long, long>, double> merged;
    for (const StockLine& l : lines) {
        double& q = merged[{l.spId, l.ckId}];
        // A stored -10 and a saved 12 give 2, which is kept; -10 and 10 give 0. The exact test
        // against 0 below relies on this rounding.
        q = RoundNum(q + l.qty);
    }
    std::vector<StockLine> out;
    for (const auto& [key, qty] : merged)
        if (qty != 0) out.push_back({key.first, key.second, qty});
    return out;
}
