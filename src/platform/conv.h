#pragma once
// The implicit conversions between fields, texts, numbers and dates, kept in one place so every
// module reads numbers, rounds and writes numbers and dates the same way.
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace conv {

// Leading number of a text: white space is skipped, the number ends at the first
// character that cannot continue it; no number reads as 0.
double Val(const QString& text);

// A figure as the clerk typed it, in the program's own characters: the full-width
// digits, point, comma, plus and minus that a Chinese input method's full-width mode
// types ("１２．５", "－３") as their ASCII ones, the blanks at both ends (full-width ones
// too) dropped.  Any other character stays as it is.
QString PlainFigureText(const QString& typed);
// Whether `typed` (through PlainFigureText) reads whole as a figure: an optional sign,
// digits (plain, or grouped in threes by commas as the program shows figures:
// "1,234.5"), at most one point with digits; its value, a finite number, in `value`.
// Empty text, "NaN", "inf", "0x10", "1e3" (no exponent: a clerk never means one),
// "1,5", "1,2,3" and "12元" are none.  Val reads a stored text leniently; this is the
// reading of what a clerk types into a figure.
bool ReadTypedFigure(const QString& typed, double& value);
// A figure read by ReadTypedFigure as the program keeps it in a text: PlainFigureText
// without the grouping commas, so that Val reads it as the same figure.
QString TypedFigureText(const QString& typed);

// Whole number nearest to the value, an exact half to the even neighbour.
double RoundHalfEven(double value);
qint64 CLngRound(double value);      // RoundHalfEven as a whole number
int CIntRound(double value);
// The numeric reading rule of settings: Val, then half-to-even to a whole number.
qint64 ReadWhole(const QString& text);

// Number as text: whole numbers with every digit (ids of 13 digits never turn into
// an exponent), other values with up to 15 significant digits, no exponent.
// A value that is no number (NaN, +inf, -inf) gives "#NaN", "#INF" or "-#INF": shown
// as what it is, never as "0", and refused by both engines wherever the text enters a
// statement (as a literal, and, quoted, by PostgreSQL as a number).  It does not raise,
// since texts are made for screens and logs too, where a raise would end the program.
QString NumText(double value);
QString NumText(const QVariant& value);

// Raises VbError(errnum::kOverflow, "数量或金额不是有效的数字。") when `value` is NaN or
// infinite.  Every writer and posting checks its numbers with it before it writes.
void RequireFinite(double value);
// The same raise, for a check made elsewhere (by the database).
[[noreturn]] void RaiseNotFinite();

// Date formats of the program.
inline const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
inline const QString kLongDateFormat = QStringLiteral("yyyy'年'MM'月'dd'日'");
inline const QString kTimeFormat = QStringLiteral("HH:mm:ss");
inline const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString DateText(const QDateTime& dt);        // yyyy-MM-dd
QString LongDateText(const QDateTime& dt);    // yyyy年MM月dd日
QString TimeText(const QDateTime& dt);        // HH:mm:ss
QString DateTimeText(const QDateTime& dt);    // yyyy-MM-dd HH:mm:ss
// Whether `text` is a date-time as stored ("yyyy-MM-dd HH:mm:ss") naming a real date
// and time; read by hand, without making a local date-time (which asks the system for
// its time zone each time).
bool IsDateTimeText(const QString& text);

// Values read from a field or a typed text.
// A text as both engines store it: a NUL (pasted, never meant; PostgreSQL refuses it
// and SQLite cuts the text there) left out, and a unit no engine stores as it is (a
// surrogate without its pair, U+FFFF) replaced by U+FFFD, so that the characters
// around it stay as they were.  The text itself when it holds none (no copy).
QString StorableText(const QString& text);

double ToDouble(const QVariant& v);      // null gives 0, text by Val
qint64 ToLong(const QVariant& v);        // half-to-even
QString ToText(const QVariant& v);       // null gives empty text, numbers by NumText
bool ToBool(const QVariant& v);          // numbers: not 0; texts "True"/"False"/numbers
QDateTime ToDate(const QVariant& v);     // date-times and texts in the usual forms
QDateTime ZeroDate();                    // 1899-12-30 00:00:00, the empty date

} // namespace conv
