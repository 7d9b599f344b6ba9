/*
 * Keeps the settled and open amounts of documents in step, and writes out the settlements made on
 * them as text. kindOf turns a document stem into the column suffixes and settlement tables the
 * SQL is built from, so the same code serves each kind with such a pair. The histories only read;
 * the moves add to one amount what they take from the other and write both back in one
 * transaction, along with the change counter if the table has one. The batch form does this for
 * many documents with few statements.
 */
#include "money.h"
#include "records/writer.h"
#include "data/dal.h"
#include "records/tabledef.h"
#include "records/dockinds.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "roundnum.h"
#include "stock.h"
#include "rulesdetail.h"
#include <QHash>
#include <algorithm>
#include <cmath>

using namespace rulesdetail;

namespace {
// The documents with a paid/owed pair, as their kinds describe them.
struct MoneyKind {
    QString stem;
    // Appended to the stem: "Cgjhd" and "Yf" make the column CgjhdYf.
    QString settled;  // column suffix of the settled amount
    QString open;     // column suffix of the open amount
    // Its header table is "T" + jsd, and its lines are in the table of the same name with "Mx"
    // added.
    QString jsd;      // settlement document stem
    QString verb;     // how the history names a settlement: paid out or received
};

const MoneyKind& kindOf(const QString& stem)
{
    // Built at the first call and then kept, so the returned reference stays valid.
    static const std::vector<MoneyKind> kinds = [] {
        std::vector<MoneyKind> v;
        for (const DocKind& k : DocKinds()) {
            if (!k.HasMoneyPair()) continue;
            const QString settled = QLatin1String(k.paid);
            v.push_back({QLatin1String(k.headStem), settled, QLatin1String(k.owed), QLatin1String(k.settlement),
                         settled == QLatin1String("Yf") ? QStringLiteral("付款 ") : QStringLiteral("收款 ")});
        }
        return v;
    }();
    // Case is ignored in the match, but callers go on with the stem of the kind, so the SQL has
    // its spelling.
    for (const auto& k : kinds)
        if (stem.compare(k.stem, Qt::CaseInsensitive) == 0) return k;
    throw VbError(errnum::kInvalidUse, QStringLiteral("无效的过程调用或参数"));
}

// The settlement lines of the documents the condition picks, each with its document,
// ordered by document, then by settlement date, settlement and line (two lines of one
// settlement on one document keep one order whichever way they are read).
QString historySql(const MoneyKind& k, const QString& condition)
{
    // The condition is text placed after the document column, such as "= ?" or "in (...)". All
    // four places are filled in one pass, so a percent sign inside the condition is left alone.
    const QString jsd = k.jsd;
    const QString mx = jsd + QStringLiteral("Mx");
    return QStringLiteral("select T%2.%2%3Id as DocId, T%1.%1Date as JsDate, T%2.%2Jsje as Jsje from T%2 inner join T%1 on "
                          "T%2.%2%1Id = T%1.%1Id where T%2.%2%3Id %4 order by T%2.%2%3Id, T%1.%1Date, T%1.%1Id, T%2.%2Id")
        .arg(jsd, mx, k.stem, condition);
}

// One entry of a history: "<date>付款 <amount>元；", the time of day when not midnight.
QString historyEntry(const MoneyKind& k, Recordset& rs)
{
    // A settlement without a date raises instead of giving an entry with a gap.
    QVariant d = rs.Fields(QStringLiteral("JsDate")).Value();
    if (d.isNull()) throw VbError(errnum::kInvalidUseOfNull, QStringLiteral("无效使用 Null"));
    // The day and the time of day as stored, each read once: a statement lists many.
    const QDateTime dt = d.typeId() == QMetaType::QDateTime ? d.toDateTime() : conv::ToDate(d);
    const QDate day = dt.date();
    const QTime time = dt.time();
    QString out = day.toString(conv::kDateFormat);
    if (time != QTime(0, 0)) out += u' ' + time.toString(conv::kTimeFormat);
    return out + k.verb + conv::NumText(rs.Fields(QStringLiteral("Jsje")).Value()) + QStringLiteral("元；");
}

QString history(const QString& stem, double id)
{
    const MoneyKind& k = kindOf(stem);
    RecordsetPtr rs = RequireRecordset(MainConnOrRaise().OpenRecordset(historySql(k, QStringLiteral("= ?")), {id}));
    // The text starts with a space, so a document without settlements gives " " and not an empty
    // text.
    QString out = QStringLiteral(" ");
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) out += historyEntry(k, *rs);
    return out;
}
} // namespace

std::optional<QHash<qint64, QString>> GetJsHistories(const QString& stem, const QString& strIdSql, const QVariantList& params)
{
    // An unknown stem raises here, while a failed query gives nullopt.
    const MoneyKind& k = kindOf(stem);
    RecordsetPtr rs = GetRecordSetFromMainDBBound(historySql(k, QStringLiteral("in (") + strIdSql + u')'), params);
    if (!rs) return std::nullopt;
    QHash<qint64, QString> out;
    const int doc = rs->FieldIndex(QStringLiteral("DocId"));
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        // The first row of a document creates its entry, which then starts with a space as in
        // history(). A document without settlements gets no entry, so callers must expect a
        // missing id.
        QString& text = out[qint64(conv::ToDouble(rs->Fields(doc).Value()))];
        if (text.isEmpty()) text = QStringLiteral(" ");
        text += historyEntry(k, *rs);
    }
    return out;
}

void MoveSettledAmount(Connection& c, const QString& stem, double dblId, double dblAmount)
{
    const MoneyKind& k = kindOf(stem);
    const QString s = k.stem;
    const QString settled = s + k.settled, open = s + k.open, idCol = s + QStringLiteral("Id");
    // All steps share one transaction, since the row lock taken by the first UPDATE has to last
    // until the second.
    InTransaction(c, "MoveSettledAmount", [&] {
        conv::RequireFinite(dblAmount);  // before the header is touched
        // Lock the header first so the amounts read below are the ones we overwrite.
        if (c.Execute(QStringLiteral("UPDATE T%1 SET %2=%2 WHERE %3=?").arg(s, settled, idCol), {dblId}) == 0)
            throw VbError(errnum::kNoCurrentRecord,
                          QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前记录已被删除，所需的操作要求一个当前的记录。"));
        RecordsetPtr rs = c.OpenRecordset(QStringLiteral("SELECT %1, %2 FROM T%3 WHERE %4=?").arg(settled, open, s, idCol), {dblId});
        const double oldSettled = RequireValue(rs, settled).toDouble();
        const double oldOpen = RequireValue(rs, open).toDouble();
        // Apart from rounding, the sum of both stays the same: settled 100 and open 400 moved by
        // 150 become 250 and 250, and a move of -150 undoes it.
        const double newSettled = RoundNum(oldSettled + dblAmount), newOpen = RoundNum(oldOpen - dblAmount);
        // An overflow, or a no-number stored before: refused, the amounts stay.
        conv::RequireFinite(newSettled);
        conv::RequireFinite(newOpen);
        // A settled document has changed: its counter moves in the same statement, so an
        // edit loaded before the settlement is refused.
        const TableDef* def = FindMainTable(QStringLiteral("T") + s);
        const QString ver = def ? def->ChangeCounter() : QString();
        // Without a counter column this piece is empty and the UPDATE writes the amounts alone.
        const QString bump = ver.isEmpty() ? QString() : QStringLiteral(", %1=%1+1").arg(ver);
        c.Execute(QStringLiteral("UPDATE T%1 SET %2=?, %3=?%5 WHERE %4=?").arg(s, settled, open, idCol, bump), {newSettled, newOpen, dblId});
    });
}

void MoveSettledAmounts(Connection& c, const QString& stem, const std::vector<std::pair<double, double>>& moves,
                        const SettledAmounts* stored)
{
    // Without moves nothing is done; not even the stem is checked.
    if (moves.empty()) return;
    const MoneyKind& k = kindOf(stem);
    const QString s = k.stem;
    const QString settled = s + k.settled, open = s + k.open, idCol = s + QStringLiteral("Id");
    InTransaction(c, "MoveSettledAmounts", [&] {
        for (const auto& m : moves) conv::RequireFinite(m.second);  // before a document is touched
        // The amounts as stored, in first-named order.
        std::vector<double> order;
        QHash<qint64, std::pair<double, double>> now;  // id -> (settled, open)
        for (const auto& m : moves)
            if (!now.contains(qint64(m.first))) {
                // NaN marks a document whose amounts have not been read, which a zero could not
                // do.
                now.insert(qint64(m.first), {qQNaN(), qQNaN()});
                order.push_back(m.first);
            }
        auto take = [&](qint64 id, const QVariant& a, const QVariant& b) {
            if (a.isNull() || b.isNull()) throw VbError(errnum::kInvalidUseOfNull, QStringLiteral("无效使用 Null"));
            now[id] = {conv::ToDouble(a), conv::ToDouble(b)};
        };
        // The caller's amounts are used only when they cover every document; one missing id sends
        // all of them to the database. The new amounts are worked out from them and overwrite the
        // stored ones, so they must still match the rows.
        bool known = stored != nullptr;
        for (size_t i = 0; known && i < order.size(); ++i) known = stored->contains(qint64(order[i]));
        if (known)
            for (double id : order) {
                const auto& [a, b] = stored->value(qint64(id));
                take(qint64(id), a, b);
            }
        const size_t perRead = RowsPerStatement(c.Engine(), 1);
        for (size_t from = 0; !known && from < order.size(); from += perRead) {
            const size_t n = std::min(perRead, order.size() - from);
            QStringList marks;
            QVariantList params;
            for (size_t i = 0; i < n; ++i) {
                marks << QStringLiteral("?");
                params << order[from + i];
            }
            RecordsetPtr rs = RequireRecordset(c.OpenRecordset(QStringLiteral("SELECT %1, %2, %3 FROM T%4 WHERE %1 IN (%5)").arg(idCol, settled, open, s, marks.join(u',')),
                                                               params));
            // A document without a row does not turn up here and keeps its NaN, which makes the
            // next loop raise.
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
                take(qint64(conv::ToDouble(rs->Fields(0).Value())), rs->Fields(1).Value(), rs->Fields(2).Value());
        }
        for (const auto& m : moves) {
            // A document named twice builds on its own result: settled 100 and open 400 with moves
            // of 150 and 50 go to 250 and 250, then to 300 and 200. Nothing has been written yet,
            // so a refusal here leaves all the documents as they were.
            auto& v = now[qint64(m.first)];
            if (std::isnan(v.first))
                throw VbError(errnum::kNoCurrentRecord,
                              QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前记录已被删除，所需的操作要求一个当前的记录。"));
            v = {RoundNum(v.first + m.second), RoundNum(v.second - m.second)};
            conv::RequireFinite(v.first);
            conv::RequireFinite(v.second);
        }
        const TableDef* def = FindMainTable(QStringLiteral("T") + s);
        const QString ver = def ? def->ChangeCounter() : QString();
        // Each document has one row in the VALUES list, so its counter goes up by one even after
        // several moves.
        const QString bump = ver.isEmpty() ? QString() : QStringLiteral(", %1=%1+1").arg(ver);
        // Every document's amounts in one UPDATE … FROM (VALUES …), whatever their number.
        static const std::vector<ColType> types{ColType::LongId, ColType::Double, ColType::Double};
        const size_t per = RowsPerStatement(c.Engine(), types.size());
        for (size_t from = 0; from < order.size(); from += per) {
            const size_t n = std::min(per, order.size() - from);
            QVariantList v;
            for (size_t i = from; i < from + n; ++i) {
                const auto& amounts = now[qint64(order[i])];
                v << order[i] << amounts.first << amounts.second;
            }
            // column1 to column3 are the names the database itself gives the columns of a VALUES
            // list; they follow the order in which id, settled and open were added to v.
            c.Execute(QStringLiteral("UPDATE T%1 SET %2=v.column2, %3=v.column3%5 FROM (VALUES %6) AS v WHERE T%1.%4=v.column1")
                          .arg(s, settled, open, idCol, bump, ValuesRowsSql(types, n, c.Engine())),
                      v);
        }
    });
}

// These four fix the stem and use the main connection; a negative amount takes a settlement back.
void AddCgjhdYf(double dblCgjhdId, double dblAmount) { MoveSettledAmount(MainConnOrRaise(), QStringLiteral("Cgjhd"), dblCgjhdId, dblAmount); }
void AddCgthdYs(double dblCgthdId, double dblAmount) { MoveSettledAmount(MainConnOrRaise(), QStringLiteral("Cgthd"), dblCgthdId, dblAmount); }
void AddPfxsdYs(double dblPfxsdId, double dblAmount) { MoveSettledAmount(MainConnOrRaise(), QStringLiteral("Pfxsd"), dblPfxsdId, dblAmount); }
void AddPfthdYf(double dblPfthdId, double dblAmount) { MoveSettledAmount(MainConnOrRaise(), QStringLiteral("Pfthd"), dblPfthdId, dblAmount); }

QString GetCgjhdJsHistory(double dblCgjhdId) { return history(QStringLiteral("Cgjhd"), dblCgjhdId); }
QString GetCgthdJsHistory(double dblCgthdId) { return history(QStringLiteral("Cgthd"), dblCgthdId); }
QString GetPfxsdJsHistory(double dblPfxsdId) { return history(QStringLiteral("Pfxsd"), dblPfxsdId); }
QString GetPfthdJsHistory(double dblPfthdId) { return history(QStringLiteral("Pfthd"), dblPfthdId); }
