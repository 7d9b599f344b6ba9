#pragma once
// The figures of a stock-take summary, callable without a window: the per-goods sum of
// the zone stock-takes taken in (one grouped statement), the result lines with their
// book stock and cost price (one statement for every goods), each line's difference and
// amounts and the totals, and the draft the save takes.  The wizard, the save's own
// check inside its transaction and the benchmark all work through these.
#include "platform/recordset.h"
#include "records/docdraft.h"
#include <QDateTime>
#include <QString>
#include <vector>

// The per-goods sum of the lines of the zone stock-takes `fqpddIds`: each goods once
// with the columns the sums' list shows (SpId, SpCode, SpTm, SpNum, SpName, SpGgxh,
// SpJldw) and FqpddMxSumSl, in the order of SpCode.  No ids: no statement
// and an empty set.  nullptr after a reported failure.
RecordsetPtr SumFqpddMx(const std::vector<double>& fqpddIds);

// One counted goods: its counted quantity.
struct PdhzdCount {
    long spId = 0;
    double sl = 0;
};
// The same sums as pairs (the save compares them with what step 3 showed); raises on a
// failed read.
std::vector<PdhzdCount> SumFqpddMxCounts(const std::vector<double>& fqpddIds);

// One result line.
struct PdhzdLine {
    long spId = 0;
    QString code, tm, num, name, ggxh, jldw;
    double cbj = 0;   // cost price: the goods' SpCbj, or as the operator typed it
    double zmsl = 0;  // book quantity in the warehouse
    double pdsl = 0;  // counted quantity
    double yksl = 0;  // counted less book
    double zmje = 0, pdje = 0, ykje = 0;
};
// The difference and the three amounts of a line from its book and counted quantity and
// cost price, each rounded as it is worked out; the difference amount from the two
// rounded amounts.
void CalcPdhzdLine(PdhzdLine& l);

// The result lines of `counts` (zone sums first, then the missed goods, as given) with
// their goods' columns, cost price and book stock in warehouse `ck` (0 without a stock
// row).  A goods that no longer exists is left out and its id put into `gone`.  Raises
// on a failed read.
std::vector<PdhzdLine> BuildPdhzdResult(long ck, const std::vector<PdhzdCount>& counts, std::vector<long>* gone = nullptr);
// The book stock of the goods in warehouse `ck` by goods id (missing: none).  Raises on a
// failed read.
std::vector<std::pair<long, double>> PdhzdBookStock(long ck, const std::vector<long>& spIds);

struct PdhzdTotals {
    long jls = 0;
    double zmslh = 0, pdslh = 0, ykslh = 0, zmjeh = 0, pdjeh = 0, ykjeh = 0;
};
// The seven totals of the result lines: running totals, rounded at each step.
PdhzdTotals PdhzdResultTotals(const std::vector<PdhzdLine>& lines);

// ---------------------------------------------------------------- the draft

// A missed goods line as entered on step 4.
struct PdhzdMissLine {
    long spId = 0;
    double sl = 0;
    QString package, packageNote, packageLeftNote, packageRightNote;
};
// Everything a summary saves, as the wizard holds it.
struct PdhzdInput {
    QString num;
    long ck = -1, ywy = -1;
    QDateTime date;
    QString bz;
    std::vector<std::pair<double, QString>> zones;  // the zone stock-takes taken in: id and number
    std::vector<PdhzdCount> zoneSums;               // step 3's per-goods sums
    std::vector<PdhzdMissLine> missed;
    std::vector<PdhzdLine> result;
};
// The sub-lists of the draft, by name.
inline const QString kPdhzdZones = QStringLiteral("Fqpdd");
inline const QString kPdhzdZoneSums = QStringLiteral("FqpddMxSum");
inline const QString kPdhzdMissed = QStringLiteral("Miss");
// The draft the save takes: the header with its totals (the result's, the sums' and the
// missed goods' counts and quantities), the result as its lines, and the three sub-lists.
DocDraft PdhzdDraft(const PdhzdInput& in);
// The result lines of a draft back as lines (after the save rewrote them).
std::vector<PdhzdLine> PdhzdDraftLines(const DocDraft& d);

// ---------------------------------------------------------------- the save's own steps

// Before the header, under the locks of the zone stock-takes and of the stock: the zone
// lines summed again must still be step 3's sums (else its refusal), and every result
// line's book stock is read again, its difference and amounts and the totals worked out
// anew (the typed cost price kept), so that stock ends at the count.
QString PdhzdBeforeWrite(DocDraft& d);
// After the lines and the stock: the zone stock-takes taken in listed and each closed
// (1 to 2 in the summary's warehouse, one row each, else the refusal naming it), and
// the missed goods written.
QString PdhzdInTransaction(const DocDraft& d, double id);
// The fault of a summary whose result is empty.
inline const QString kPdhzdNoLines = QStringLiteral("汇总盘点结果的“货物明细列表”中至少要包含一种商品；");
inline const QString kPdhzdZoneClosed = QStringLiteral("分区盘点单“%1”已经汇总生效或已被修改，请返回第2步重新导入。");
inline const QString kPdhzdZoneLinesChanged = QStringLiteral("分区盘点单的货物明细在导入后已被修改，请返回第3步重新汇总。");
// A zone stock-take deleted after step 2 imported it: it is still in step 2's list,
// and step 3's sums still count it.
inline const QString kPdhzdZoneDeleted = QStringLiteral("分区盘点单“%1”在导入后已被删除，请返回第2步把它从列表中删除，然后在第3步重新汇总。");
