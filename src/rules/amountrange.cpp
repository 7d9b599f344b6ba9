/*
 * Checks the numbers of a document draft before they are stored. AmountInRange tests one value,
 * LineInRange builds on it for a line and the totals it joins, and DocRangeFaults walks a draft's
 * header and lines with both. The line walk carries running totals, so the lines are tested in
 * order. Nothing is changed here; the result is a list of fault texts, empty when none was found.
 */
#include "amountrange.h"
#include "roundnum.h"
#include "textlimit.h"
#include "platform/conv.h"
#include "records/docdraft.h"
#include "records/dockinds.h"
#include "records/tabledef.h"
#include <QSet>
#include <cmath>

bool AmountInRange(double v) { return std::isfinite(v) && std::fabs(v) <= kDocAmountLimit; }

bool LineInRange(double sl, double price, double cost, double othersAmount, double othersCost)
{
    for (double v : {sl, price, cost, othersAmount, othersCost})
        if (!AmountInRange(v)) return false;
    // The products before rounding: RoundNum of a huge value need not stay huge.
    if (!AmountInRange(sl * price) || !AmountInRange(sl * cost)) return false;
    const double je = RoundNum(sl * price), cb = RoundNum(sl * cost);
    // The totals are tested with this line added: others of 999999999999999 and a line amount of 1
    // are refused although each is in range alone.
    for (double v : {je, cb, je - cb, othersAmount + je, othersCost + cb})
        if (!AmountInRange(v)) return false;
    return true;
}

QStringList DocRangeFaults(const DocKind& kind, const DocDraft& draft)
{
    QStringList out;
    bool outside = false;
    for (auto it = draft.header.cbegin(); it != draft.header.cend(); ++it) {
        const int t = it->typeId();
        if ((t == QMetaType::Double || t == QMetaType::Float) && !AmountInRange(it->toDouble())) outside = true;
    }
    const TableDef* lines = *kind.lineTable ? FindMainTable(QString::fromLatin1(kind.lineTable)) : nullptr;
    const QString s = kind.LineStem();
    const QString slKey = s + QStringLiteral("Sl"), jeKey = s + QStringLiteral("Je");
    const QString priceKey = *kind.linePriceField ? s + QString::fromLatin1(kind.linePriceField) : QString();
    const QString costKey = kind.KeepsCost() ? s + QStringLiteral("Cbj") : QString();
    const bool hasAmount = lines && !priceKey.isEmpty() && lines->Column(jeKey) && lines->Column(priceKey);
    // The line table's number columns, looked up once per cell of a line.
    QSet<QString> numbers;
    if (lines)
        for (const ColumnDef& c : lines->columns)
            if (c.type == ColType::Double) numbers.insert(c.name);
    double jeh = 0, cbh = 0;
    for (size_t i = 0; i < draft.lines.size(); ++i) {
        const DocDraftLine& l = draft.lines[i];
        for (const DocCells::Cell& cell : l.cells)
            if (numbers.contains(cell.key) && !AmountInRange(conv::Val(cell.value))) outside = true;
        if (!hasAmount) continue;
        const double sl = l.Num(slKey), price = l.Num(priceKey), cost = costKey.isEmpty() ? 0 : l.Num(costKey);
        // A line that fails here is left out of the running totals, so later lines are measured
        // against the lines that passed, and its stored amount is not compared either.
        if (!LineInRange(sl, price, cost, jeh, cbh)) {
            outside = true;
            continue;
        }
        const double je = RoundNum(sl * price);
        // Rounding after each addition keeps binary fraction errors from piling up over many
        // lines.
        jeh = RoundNum(jeh + je);
        cbh = RoundNum(cbh + RoundNum(sl * cost));
        // A line whose quantity is refused already has its own fault.
        if (sl > 0 && l.cells.contains(jeKey) && RoundNum(l.Num(jeKey)) != je)
            out << QStringLiteral("第") + QString::number(i + 1) + QStringLiteral("行商品“") + l.Text(QStringLiteral("SpName")) +
                       QStringLiteral("”的金额不等于数量乘以单价；");
    }
    // Both texts are prepended, so the one handled last, the bill number's, ends up first.
    if (outside) out.prepend(kAmountRangeFault);
    if (const QString f = BillNumLengthFault(draft.Text("Num")); !f.isEmpty()) out.prepend(f);
    return out;
}
