#pragma once
// Period openings (期初): making the present stock and money the new opening, what an
// opening stored (its stock lines and its asset table), and the clean-up that removes
// the old documents and the earlier openings once they lie before the current one.
// All of it runs without a window; the windows pass a call-back that advances their
// progress bar.  Every change runs in one main-database transaction: a failure rolls
// it back whole, is reported (ErrHandle) and gives the outcome Failed.
#include "platform/recordset.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <vector>

namespace opening {

// Called after each step that moves a progress bar by one.  It may raise VbError to
// stop the work, which is then rolled back like any other failure.
using ProgressStep = std::function<void()>;

// The SzqcId of the opening flagged current; 0 when none is.  Raises when the query fails.
long GetLastSzqcId();

// The rows an opening will write: stock rows with a quantity (a) and goods with a
// total stock (b).  The progress bar of an opening runs to a + b + 3.
struct SzqcRowCounts {
    long spkcRows = 0;
    long spRows = 0;
    long ProgressMax() const { return spkcRows + spRows + 3; }
};
SzqcRowCounts CountSzqcRows();  // raises when a count fails

// The five money items of an opening, in the order they are written.
struct SzqcCwItemDef {
    const char* key;      // SzqcCwItemNum
    const char* caption;  // SzqcCwItemName
};
std::span<const SzqcCwItemDef> SzqcCwItems();

enum class SzqcOutcome {
    Made,            // committed
    TakenMeanwhile,  // another workstation made an opening first: nothing written
    Failed,          // reported, nothing written
};
// The message of TakenMeanwhile (title "提示信息").
QString SzqcTakenMeanwhileText();

// Makes the opening at datQc (to the second): reads the current opening, works out the
// five money items as of that opening, clears its flag (it must still be current),
// writes the new opening pointing back to it (or to 0 when none was current), its
// stock lines per warehouse and per goods total, and its money items.  `step` runs
// after reading the current opening, after clearing its flag, after writing the new
// row, and once per stock line after the stock lines are written (all in one
// statement, or as few as the engine's bound-value limit allows).  pdatSzqcDate is left as it was: the caller sets it
// after a Made.  *newId gets the new SzqcId on Made.
SzqcOutcome MakeSzqc(const QDateTime& datQc, const ProgressStep& step, long* newId = nullptr);

// ---- what an opening stored ----

// The opening's lines of one warehouse, or of the goods totals (ckId -2), joined
// with their goods, in the order the database gives them.  Raises when the query fails.
RecordsetPtr GetSzqcMxRows(long szqcId, long ckId);
struct SzqcMxTotals {
    long count = 0;
    double sl = 0;  // running sums, each step rounded (RoundNum)
    double je = 0;
};
SzqcMxTotals SumSzqcMxRows(Recordset& rs);

// The nine rows of an opening's asset table, in order, each with its outline level.
struct SzqcAssetRow {
    QString key;
    QString caption;
    int level = 0;
    double value = 0;
};
// Raises when a query fails.  A missing money item counts as 0; debts are negative.
std::vector<SzqcAssetRow> GetSzqcAssetRows(long szqcId);

// ---- clearing the old documents ----

// One document kind of the clean-up, in the order of the check and of the deletion.
struct OldBillKind {
    QString name;        // the name in the messages ("采购订单")
    QString headTable;   // "TCgdd"
    QString idColumn;    // "CgddId"
    QString dateColumn;  // "CgddDate"
    QStringList tables;  // the tables emptied, in order
};
const std::vector<OldBillKind>& OldBillKinds();  // the 22 kinds
// The name of the earlier openings in the messages.
QString PastSzqcName();

struct OldBillCount {
    const OldBillKind* kind = nullptr;
    long count = 0;
};
// The kinds that hold documents dated after datQc, with their counts, in kind order.
// `step` runs after each kind.  Raises when a count fails, so an unfinished check
// never reads as passed.
std::vector<OldBillCount> CountBillsAfter(const QDateTime& datQc, const ProgressStep& step = {});
// The refusal box's text: "由于以下原因，未能成功清理旧帐，请修正后重试：" and one line per kind.
QString OldBillRefusalText(const std::vector<OldBillCount>& counts);

enum class ClearOutcome { Cleared, Refused, Failed };
// In one transaction: locks the header tables against other writers (PostgreSQL),
// checks again that no document lies after datQc (Refused, with the text in
// *message), empties the tables of every kind and deletes every opening but the
// current one (none when no opening is current).  `step` runs after each kind and
// after the openings.  Refused: *message is the refusal box's text.  Failed: the
// failure is reported, nothing is deleted, and when a deletion failed *message is
// the box that names its kind ("由于以下原因，未能完整清理旧帐……").
ClearOutcome ClearOldBills(const QDateTime& datQc, const ProgressStep& step, QString* message = nullptr);

} // namespace opening
