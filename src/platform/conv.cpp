/*
 * Converts between texts, numbers, dates and variants by one set of rules, so that a value written
 * by one routine is read alike by the others. Texts become numbers through Val, which tries a fast
 * exact reading before a lenient one, while typed figures go through the stricter ReadTypedFigure.
 * Whole-number results pass through RoundHalfEven and are clamped to the range of their type. The
 * variant functions pick a rule by the stored type and give a null a neutral value: 0, false,
 * empty text or the zero date. The functions keep no state between calls.
 */
#include "conv.h"
#include "err.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace conv {

namespace {
// The texts the program writes itself (NumText: "12", "-0.25"): an optional minus,
// digits and at most one point with digits after it, nothing else.  Read straight from
// the characters, correctly rounded as the general reading below is, without gathering
// a copy of the text first.  False for any other text, which the general reading takes.
bool plainNumber(const QString& text, double& value)
{
    const qsizetype n = text.size();
    // The limit matches `buf`, so the loop below cannot write past its end; longer texts are left
    // to the general reading.
    if (n == 0 || n > 40) return false;
    char buf[40];
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype i = 0;
    if (p[0] == u'-') buf[i++] = '-';
    const qsizetype first = i;
    qsizetype point = -1;
    for (; i < n; ++i) {
        const char16_t c = p[i];
        if (c >= u'0' && c <= u'9') {
            buf[i] = char(c);
        } else if (c == u'.' && point < 0 && i > first) {
            buf[i] = '.';
            point = i;
        } else {
            return false;
        }
    }
    // Turns away a lone "-" and a closing point such as "12.". Val still reads the latter as 12 by
    // its slower path.
    if (i == first || point == n - 1) return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(buf, buf + n, v);
    // An out-of-range result counts as not plain, so Val's general path decides what such a text
    // is worth.
    if (ec != std::errc() || end != buf + n) return false;
    value = v == 0.0 || !std::isfinite(v) ? 0.0 : v;  // "-0" reads as a plain 0
    return true;
}
} // namespace

double Val(const QString& text)
{
    if (double v; plainNumber(text, v)) return v;
    // Gather the characters that may form a number, skipping white space.
    QString s;
    s.reserve(text.size());
    int i = 0;
    const int n = text.size();
    auto skipWs = [&] {
        while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
            ++i;
    };
    skipWs();
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        s += text[i++];
        skipWs();
    }
    bool digits = false, dot = false;
    while (i < n) {
        // White space is skipped between digits too, so "1 234" reads as 1234. A second point ends
        // the number: "1.2.3" reads as 1.2.
        skipWs();
        if (i >= n) break;
        QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            s += c;
            digits = true;
            ++i;
        } else if (c == u'.' && !dot) {
            s += c;
            dot = true;
            ++i;
        } else {
            break;
        }
    }
    if (!digits) return 0.0;
    // Optional exponent, only when digits follow it.
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        int j = i + 1;
        QString e = QStringLiteral("e");
        if (j < n && (text[j] == u'-' || text[j] == u'+')) e += text[j++];
        bool expDigits = false;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            e += text[j++];
            expDigits = true;
        }
        if (expDigits) s += e;
    }
    bool ok = false;
    double v = s.toDouble(&ok);
    // "-0" reads as a plain 0, which prints as "0" and not "-0"; a number beyond a
    // double's range reads as 0, never as an infinity.
    if (!ok || v == 0.0 || !std::isfinite(v)) return 0.0;
    return v;
}

QString PlainFigureText(const QString& typed)
{
    QString s = typed.trimmed();
    for (QChar& ch : s) {
        const char16_t c = ch.unicode();
        // The full-width digits are consecutive, so the distance from the full-width zero gives
        // the ASCII digit.
        if (c >= u'\uFF10' && c <= u'\uFF19') ch = QChar(u'0' + (c - u'\uFF10'));
        else if (c == u'\uFF0E') ch = u'.';
        else if (c == u'\uFF0D' || c == u'\u2212') ch = u'-';
        else if (c == u'\uFF0B') ch = u'+';
        else if (c == u'\uFF0C') ch = u',';
        else if (c == u'\uFF45') ch = u'e';
        else if (c == u'\uFF25') ch = u'E';
    }
    return s;
}

bool ReadTypedFigure(const QString& typed, double& value)
{
    const QString s = PlainFigureText(typed);
    const qsizetype n = s.size();
    qsizetype i = 0;
    QByteArray text;
    text.reserve(n);
    if (i < n && (s[i] == u'-' || s[i] == u'+')) {
        // A plus is passed over without being copied, because std::from_chars accepts only a
        // minus.
        if (s[i] == u'-') text += '-';
        ++i;
    }
    // The whole part: digits, or grouped as the program shows figures ("1,234,567"):
    // one to three digits, then groups of three each after a comma.  "1,5" or "1,2,3"
    // is no grouping the program writes, and no figure.
    qsizetype digits = 0, group = 0;
    // `group` counts the digits since the last comma. In "1234,567" it is 4 at the comma, which
    // stops the loop there, and the leftover text then fails the `i != n` test.
    bool grouped = false;
    for (; i < n; ++i) {
        const QChar c = s[i];
        if (c >= u'0' && c <= u'9') {
            text += char(c.unicode());
            ++digits;
            ++group;
        } else if (c == u',' && group > 0 && (grouped ? group == 3 : group <= 3)) {
            grouped = true;
            group = 0;
        } else {
            break;
        }
    }
    // No comma follows the last group, so its length is checked here: "1,234" ends with 3 and
    // passes, "1,23" ends with 2 and fails.
    if (grouped && group != 3) return false;
    if (i < n && s[i] == u'.') {
        text += '.';
        // Digits on either side of the point count towards `digits`, so ".5" is a figure and "."
        // alone is not.
        for (++i; i < n && s[i] >= u'0' && s[i] <= u'9'; ++i) {
            text += char(s[i].unicode());
            ++digits;
        }
    }
    // No exponent: a clerk never means one, and one stray "e" makes a figure a thousand
    // times what he typed.
    if (digits == 0 || i != n) return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(text.constData(), text.constData() + text.size(), v);
    if (ec != std::errc() || end != text.constData() + text.size() || !std::isfinite(v)) return false;
    value = v == 0.0 ? 0.0 : v;  // "-0" is a plain 0
    return true;
}

QString TypedFigureText(const QString& typed)
{
    QString s = PlainFigureText(typed);
    // Commas are removed only when the whole text is a figure. "1,234.5" becomes "1234.5", where
    // Val would have stopped at the comma and read 1; "1,5" stays as typed.
    if (double v = 0; s.contains(u',') && ReadTypedFigure(s, v)) s.remove(u',');
    return s;
}

double RoundHalfEven(double value)
{
    if (!std::isfinite(value)) return value;
    double fl = std::floor(value);
    double diff = value - fl;
    if (diff > 0.5) return fl + 1.0;
    if (diff < 0.5) return fl;
    // Only an exact half gets here. Since floor goes downwards for negatives as well, -2.5 has
    // `fl` -3, which is odd, and gives -2; 2.5 has `fl` 2, which is even, and stays 2.
    return std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
}

qint64 CLngRound(double value)
{
    double r = RoundHalfEven(value);
    // NaN has to be caught first: it compares false with both limits below and would reach the
    // cast.
    if (std::isnan(r)) return 0;
    // The limits lie just inside the range of qint64 (about 9.22e18), because casting a double
    // outside that range is undefined. Infinities end up at the same extremes.
    if (r >= 9.2e18) return std::numeric_limits<qint64>::max();
    if (r <= -9.2e18) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(r);
}

int CIntRound(double value)
{
    // Rounding happens once, in 64 bits, and the result is then clamped, so a large value gives
    // the nearest int limit instead of wrapping round.
    qint64 v = CLngRound(value);
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

qint64 ReadWhole(const QString& text) { return CLngRound(Val(text)); }

namespace {
// "-12.05" for m -1205 and 2 decimals.
QString fixedPointText(qint64 m, int decimals)
{
    char16_t buf[32];
    char16_t* end = buf + 32;
    char16_t* p = end;
    // Negating in unsigned arithmetic also works for the lowest qint64, whose positive counterpart
    // does not fit in the signed type.
    quint64 u = m < 0 ? quint64(0) - quint64(m) : quint64(m);
    // Digits are written backwards from the end of the buffer. For m -5 and 2 decimals, the loop
    // writes "5", then "0" as padding; with `u` used up at the last decimal it adds the point and
    // a leading zero, and the sign makes "-0.05".
    for (int i = 0; i < decimals || u; ++i) {
        if (i == decimals) *--p = u'.';
        *--p = char16_t(u'0' + u % 10);
        u /= 10;
        if (i + 1 == decimals && !u) {
            *--p = u'.';
            *--p = u'0';
            break;
        }
    }
    if (m < 0) *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), end - p);
}
} // namespace

QString NumText(double value)
{
    if (std::isnan(value)) return QStringLiteral("#NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("#INF") : QStringLiteral("-#INF");
    if (value == 0.0) return QStringLiteral("0");
    double a = std::fabs(value);
    // Below 1e18 a whole value fits qint64 exactly, so every digit is kept and no decimals need
    // working out.
    if (std::floor(value) == value && a < 1e18) return QString::number(static_cast<qint64>(value));
    int intDigits = a >= 1.0 ? static_cast<int>(std::floor(std::log10(a))) + 1 : 0;
    int lead = 0;
    if (a < 1.0) lead = -static_cast<int>(std::floor(std::log10(a))) - 1; // zeros after the point
    // Leaves 15 significant digits: 1234.5 has 4 whole digits and gets 11 decimals, while 0.00123
    // has 2 zeros after the point and gets 17.
    int decimals = 15 - intDigits + lead;
    if (decimals < 0) decimals = 0;
    if (decimals > 300) decimals = 300;
    // Most amounts have a few decimals: when `value` is the double nearest to m / 10^k
    // for a small k, its text rounded to `decimals` places is m with k decimals (its
    // distance to m / 10^k, half a unit of its last bit at most, stays far below half
    // of the last place shown).  Written straight, without the general formatting.
    {
        double scale = 1;
        // The smallest k that fits wins, so no closing zeros appear: 1234.5 matches at k = 1 with
        // m = 12345. The sum 0.1 + 0.2 is not the double nearest to 0.3, so it matches no k and is
        // rounded to "0.3" by the general formatting below.
        for (int k = 1; k <= std::min(decimals, 6); ++k) {
            scale *= 10;
            const double m = std::round(value * scale);
            if (std::fabs(m) < 9e15 && m / scale == value) return fixedPointText(static_cast<qint64>(m), k);
        }
    }
    QString s = QString::number(value, 'f', decimals);
    // Zeros may be cut only behind a point; without this test 1e18, formatted with no decimals,
    // would shrink to "1".
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    // A tiny negative value can round to nothing but zeros at the capped number of decimals, which
    // leaves "-0" after trimming.
    if (s == QStringLiteral("-0")) s = QStringLiteral("0");
    return s;
}

QString NumText(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return QString();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return NumText(value.toDouble());
    case QMetaType::Bool:  // booleans are stored and compared as 1 and 0
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        // Text is normalised by way of its number: "12.50" gives "12.5", and text without a number
        // gives "0", not empty text.
        return NumText(Val(value.toString()));
    }
}

void RaiseNotFinite()
{
    throw VbError(errnum::kOverflow, QStringLiteral("数量或金额不是有效的数字。"));
}

void RequireFinite(double value)
{
    if (!std::isfinite(value)) RaiseNotFinite();
}

QString DateText(const QDateTime& dt) { return dt.toString(kDateFormat); }
QString LongDateText(const QDateTime& dt) { return dt.toString(kLongDateFormat); }
QString TimeText(const QDateTime& dt) { return dt.toString(kTimeFormat); }
QString DateTimeText(const QDateTime& dt) { return dt.toString(kDateTimeFormat); }

bool IsDateTimeText(const QString& s)
{
    // The length is tested first, which keeps the fixed positions read here and below within the
    // text.
    if (s.size() != 19 || s[4] != u'-' || s[7] != u'-' || s[10] != u' ' || s[13] != u':' || s[16] != u':') return false;
    int v[6] = {};
    const int from[6] = {0, 5, 8, 11, 14, 17}, len[6] = {4, 2, 2, 2, 2, 2};
    for (int k = 0; k < 6; ++k)
        for (int i = from[k]; i < from[k] + len[k]; ++i) {
            if (s[i] < u'0' || s[i] > u'9') return false;
            v[k] = v[k] * 10 + (s[i].unicode() - u'0');
        }
    // Digits in the right places are not enough: "2024-02-30 12:00:00" has the right shape but
    // names no real day.
    return QDate::isValid(v[0], v[1], v[2]) && QTime::isValid(v[3], v[4], v[5]);
}

double ToDouble(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return 0.0;
    switch (v.typeId()) {
    case QMetaType::QString:
        return Val(v.toString());
    case QMetaType::Bool:
        return v.toBool() ? 1.0 : 0.0;
    default:
        return v.toDouble();
    }
}

qint64 ToLong(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return 0;
    switch (v.typeId()) {
    // Integer types skip the double path, where whole numbers above 2^53 could lose their last
    // digits.
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return v.toLongLong();
    default:
        return CLngRound(ToDouble(v));
    }
}

QString ToText(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QString();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return NumText(v);
    case QMetaType::Bool:
        // ToBool reads these words back. Val does not, and would give 0 for both; NumText writes a
        // boolean as 1 or 0 instead.
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime: {
        QDateTime d = v.toDateTime();
        // A time of exactly midnight is taken as a date without a time, so the time part is left
        // out of the text.
        return d.time() == QTime(0, 0) ? DateText(d) : DateTimeText(d);
    }
    case QMetaType::QDate:
        return v.toDate().toString(kDateFormat);
    default:
        return v.toString();
    }
}

bool ToBool(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return false;
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        if (s.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return true;
        if (s.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) return false;
        // Other texts count by their leading number: "2" is true, while "0.0", an empty text and a
        // word such as "yes" are false.
        return Val(s) != 0.0;
    }
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    return v.toDouble() != 0.0;
}

QDateTime ZeroDate() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

QDateTime ToDate(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return ZeroDate();
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        QDateTime d = v.toDateTime();
        // Keep the wall-clock value the database holds.
        return QDateTime(d.date(), d.time());
    }
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QString: {
        QString s = v.toString().trimmed();
        // A format has to match the whole text, and the first that does is used. The padded forms
        // come first; "2024-3-5" fails them and is read by "yyyy-M-d".
        for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
                              "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd", "yyyy-M-d H:m:s", "yyyy-M-d",
                              "yyyy/M/d H:m:s", "yyyy/M/d", "yyyy'年'M'月'd'日'"}) {
            QDateTime d = QDateTime::fromString(s, QString::fromLatin1(f));
            if (d.isValid()) return d;
        }
        // Text that cannot be read gives the same value as a null, so a caller cannot tell the two
        // apart from the result.
        return ZeroDate();
    }
    default:
        return ZeroDate();
    }
}

QString StorableText(const QString& text)
{
    const qsizetype n = text.size();
    const QChar* u = text.constData();
    qsizetype i = 0;
    // The common case, a text without such a unit, is only read.
    for (; i < n; ++i) {
        const char16_t c = u[i].unicode();
        // Stops at the first unit that needs changing; `i` then marks the end of the part that can
        // be kept as it is.
        if (c == 0 || c == 0xFFFF) break;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(u[i + 1].unicode())) {
                ++i;
                continue;
            }
            break;
        }
        if (QChar::isLowSurrogate(c)) break;
    }
    if (i == n) return text;
    QString out;
    out.reserve(n);
    // The clean start is copied in one go and the loop goes on from the same `i`. For "ab", a NUL
    // and "c", it copies "ab", skips the NUL and appends "c".
    out.append(u, i);
    for (; i < n; ++i) {
        const char16_t c = u[i].unicode();
        if (c == 0) continue;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(u[i + 1].unicode())) {
            out.append(u[i]);
            // Moving past the second half here keeps it from being taken for a lone surrogate on
            // the next round.
            out.append(u[++i]);
        } else if (QChar::isSurrogate(c) || c == 0xFFFF) {
            out.append(QChar(QChar::ReplacementCharacter));
        } else {
            out.append(u[i]);
        }
    }
    return out;
}

} // namespace conv
