#pragma once
// The range every quantity, price and amount of a document keeps: what its totals hold
// (the number boxes of the forms show at most 999,999,999,999,999).  A value past it,
// or one that is no finite number, is refused where it is typed and again when the
// document is saved: stored, it would print a line amount the totals cannot add up.
#include <QString>
#include <QStringList>

struct DocKind;
struct DocDraft;

constexpr double kDocAmountLimit = 999999999999999.0;
// The refusal, in the cell and among a save's faults.
inline const QString kAmountRangeFault = QStringLiteral("数量或金额超出了允许的范围。");

// Finite and at most kDocAmountLimit either way.
bool AmountInRange(double v);
// A line of quantity `sl`, price `price` and cost price `cost` (0 for a kind without
// one): each in range, and so are its amount RoundNum(sl × price), its cost
// RoundNum(sl × cost), the profit between, and the totals they enter when the other
// lines hold `othersAmount` and `othersCost`.
bool LineInRange(double sl, double price, double cost, double othersAmount = 0, double othersCost = 0);

// The range faults of a draft of the kind: kAmountRangeFault once when any number of
// its header or of a line's number columns, or a line's amounts and the totals they
// make (LineInRange), leaves the range; and for each line whose stored amount is not its
// quantity × price as rounded, the line's fault; first of all, the bill number's length
// fault (BillNumLengthFault) when it is longer than its box takes.
QStringList DocRangeFaults(const DocKind& kind, const DocDraft& draft);
