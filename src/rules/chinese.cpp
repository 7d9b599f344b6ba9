/*
 * Turns amounts into Chinese capital numerals, texts into codes of pinyin initials, and GB18030
 * bytes into text. An amount is fixed to two decimals, written as digits with one-letter unit
 * marks, shortened by ordered replacements and only then mapped to Chinese characters. For pinyin
 * each character is encoded first; its code gives the initial directly or the built-in table is
 * searched.
 */
#include "chinese.h"

#include "platform/conv.h"
#include "platform/msgbox.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>

// The table made at build time from the Unihan readings (gen_pinyin).
namespace pinyintable {
// Must be in ascending order, since GetPYInitial searches it by halving; kInitials holds the
// letter at the same index.
extern const uint32_t kCodePoints[];
extern const char kInitials[];
extern const size_t kCount;
} // namespace pinyintable

namespace {

// ---- capital numerals ----

// The amount written with exactly two decimals, halves away from zero, without sign.
// A plain decimal text is rounded on its digits, so no digit is lost to binary
// fractions; anything else is read by the program's lenient number reading.
QString fixTwoDecimals(const QString& text)
{
    // The pattern also accepts an empty text and a lone point; the digit test beside it sends
    // those to conv::Val.
    static const QRegularExpression plain(QStringLiteral("^[0-9]*(\\.[0-9]*)?$"));
    QString s = text;
    if (!plain.match(s).hasMatch() || !s.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        s = QString::number(std::fabs(conv::Val(text)), 'f', QLocale::FloatingPointShortest);
    const int dot = s.indexOf(QLatin1Char('.'));
    QString ip = dot < 0 ? s : s.left(dot);
    QString fp = dot < 0 ? QString() : s.mid(dot + 1);
    // The third decimal alone decides: "1.005" goes up to 1.01, "1.0049" stays 1.00.
    bool up = fp.size() > 2 && fp.at(2) >= QLatin1Char('5');
    fp = (fp + QStringLiteral("00")).left(2);
    QString digits = ip + fp;
    if (digits.isEmpty()) digits = QStringLiteral("000");
    // Adds one to the last digit and carries through nines: "9.995" has the digits 999, which
    // become 000 and then 1000, read as 10.00.
    if (up) {
        int i = digits.size() - 1;
        while (i >= 0) {
            if (digits[i] == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
                --i;
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        if (i < 0) digits.prepend(QLatin1Char('1'));
    }
    ip = digits.left(digits.size() - 2);
    fp = digits.right(2);
    while (ip.size() > 1 && ip.startsWith(QLatin1Char('0'))) ip.remove(0, 1);
    // ".5" has no digit before the point and comes out as "0.50". Callers can count on at least
    // one whole digit and no needless leading zeros.
    if (ip.isEmpty()) ip = QStringLiteral("0");
    return ip + QLatin1Char('.') + fp;
}

void tooLarge()
{
    MsgBox(QStringLiteral("数目太大，无法换算！请输入一亿亿以下的数字"), vb::vbOKOnly + vb::vbInformation,
           QStringLiteral("错误提示"));
}

// ---- pinyin ----

struct Boundary {
    unsigned code;
    char letter;
};
// First characters of each initial in GB2312 level 1, which is ordered by pinyin.
const Boundary kLevel1[] = {
    {0xB0A1, 'A'}, {0xB0C5, 'B'}, {0xB2C1, 'C'}, {0xB4EE, 'D'}, {0xB6EA, 'E'}, {0xB7A2, 'F'},
    {0xB8C1, 'G'}, {0xB9FE, 'H'}, {0xBBF7, 'J'}, {0xBFA6, 'K'}, {0xC0AC, 'L'}, {0xC2E8, 'M'},
    {0xC4C3, 'N'}, {0xC5B6, 'O'}, {0xC5BE, 'P'}, {0xC6DA, 'Q'}, {0xC8BB, 'R'}, {0xC8F6, 'S'},
    {0xCBFA, 'T'}, {0xCDDA, 'W'}, {0xCEF4, 'X'}, {0xD1B9, 'Y'}, {0xD4D1, 'Z'}};

// The last boundary not above the code wins, which needs kLevel1 in ascending order; a code below
// the first boundary gives 0.
char level1Initial(unsigned code)
{
    char letter = 0;
    for (const auto& b : kLevel1)
        if (code >= b.code) letter = b.letter;
    return letter;
}

// Holds one converter for its lifetime, so a whole text is encoded without reopening it. If it
// could not be opened, Encode returns empty for every character.
class GbkEncoder {
public:
    GbkEncoder() : m_cd(iconv_open("GB18030", "UTF-8")) {}
    ~GbkEncoder()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
    }
    // The character's bytes in GB18030 (1, 2 or 4), empty when it has none.
    QByteArray Encode(char32_t ch)
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1)) return {};
        QByteArray in = QString::fromUcs4(&ch, 1).toUtf8();
        char out[8];
        char* pin = in.data();
        size_t inLeft = size_t(in.size());
        char* pout = out;
        size_t outLeft = sizeof out;
        // Puts the converter back into its initial state, so that a character that failed does not
        // affect the next.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(m_cd, &pin, &inLeft, &pout, &outLeft) == size_t(-1) || inLeft != 0) return {};
        return QByteArray(out, int(sizeof out - outLeft));
    }

private:
    iconv_t m_cd;
};

} // namespace

QString CnvrtJeToChsCapital(const QString& strJe)
{
    QString s = strJe.trimmed();
    s.remove(QLatin1Char(','));  // grouping separators of a formatted totals box
    bool negative = false;
    if (s.startsWith(QLatin1Char('-'))) {
        negative = true;
        s = s.mid(1).trimmed();
    } else if (s.startsWith(QLatin1Char('+'))) {
        s = s.mid(1).trimmed();
    }
    const int dot = s.indexOf(QLatin1Char('.'));
    if ((dot < 0 ? s.size() : dot) > 16) {
        tooLarge();
        return {};
    }
    const QString f = fixTwoDecimals(s);
    const QString ip = f.left(f.size() - 3);
    if (ip.size() > 16) {  // rounding carried into a seventeenth digit
        tooLarge();
        return {};
    }
    // Indexed by distance from the point. Its 16 marks are the reason for the limit of 16 whole
    // digits.
    static const QString units = QStringLiteral(".sbqwsbqysbqwsbq");
    QString code;
    for (int i = 0; i < ip.size(); ++i) {
        code += ip[i];
        code += units[ip.size() - 1 - i];
    }
    if (f.endsWith(QLatin1String(".00"))) {
        code += QLatin1Char('z');
    } else {
        code += f[f.size() - 2];
        code += QLatin1Char('j');
        code += f[f.size() - 1];
        code += QLatin1Char('f');
    }
    // The order matters: zeros first lose their own unit, then runs shrink to one, and only then
    // is a zero before y or w dropped, keeping that mark. 10000 goes from "1w0q0b0s0.z" over
    // "1w0000.z" and "1w0.z" to "1w.z", 壹萬圆整; 1050 ends as "1q05s.z", 壹仟零伍拾圆整.
    code.replace(QLatin1String("0q"), QLatin1String("0"));
    code.replace(QLatin1String("0b"), QLatin1String("0"));
    code.replace(QLatin1String("0s"), QLatin1String("0"));
    while (code.contains(QLatin1String("00"))) code.replace(QLatin1String("00"), QLatin1String("0"));
    code.replace(QLatin1String("0y"), QLatin1String("y"));
    code.replace(QLatin1String("0w"), QLatin1String("w"));
    // A 萬 group of zeros right after 億 writes no 萬: 壹億圆整, 壹億零壹圆整.
    code.replace(QLatin1String("yw"), QLatin1String("y"));
    // Five characters mean two whole digits, so 10 to 19 drop the leading one: 12 reads 拾贰圆整.
    if (code.startsWith(QLatin1Char('1')) && f.size() == 5) code.remove(0, 1);
    // Below 1 the 圆 goes together with the zero, so 0.50 reads 伍角零分; in longer amounts only the
    // zero goes, so 20 reads 贰拾圆整.
    if (f.size() == 4)
        code.remove(QLatin1String("0."));
    else
        code.replace(QLatin1String("0."), QLatin1String("."));

    // The two texts run in parallel: a mark's position in `from` is that of its character in `to`.
    static const QString from = QStringLiteral("0123456789sbqwy.zjf");
    static const QString to = QStringLiteral("零壹贰叁肆伍陆柒捌玖拾佰仟萬億圆整角分");
    QString result;
    result.reserve(code.size());
    for (QChar c : code) {
        const int i = from.indexOf(c);
        result += i >= 0 ? to[i] : c;
    }
    // An amount that rounds to zero, such as -0.001, gets no minus word.
    if (negative && f != QLatin1String("0.00")) result.prepend(QStringLiteral("负"));
    return result;
}

char GetPYInitial(char32_t ch)
{
    const uint32_t* begin = pinyintable::kCodePoints;
    const uint32_t* end = begin + pinyintable::kCount;
    const uint32_t* it = std::lower_bound(begin, end, uint32_t(ch));
    if (it == end || *it != uint32_t(ch)) return 0;
    return pinyintable::kInitials[it - begin];
}

QString GetPYCode(const QString& strText, bool blnKeepLetters, bool blnKeepDigits)
{
    GbkEncoder gbk;
    QString result;
    for (char32_t ch : strText.toUcs4()) {
        const QByteArray code = gbk.Encode(ch);
        if (code.size() == 1) {
            const char c = code[0];
            if (((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && blnKeepLetters) result += QLatin1Char(c);
            else if (c >= '0' && c <= '9' && blnKeepDigits) result += QLatin1Char(c);
            continue;
        }
        if (code.size() == 2) {
            const unsigned lead = uchar(code[0]), trail = uchar(code[1]);
            // GBK also places characters with a trail byte below 0xA1 under these lead bytes,
            // outside the pinyin order. 0xB140 lies within the range but must go on to the table.
            const unsigned gb = lead * 256 + trail;
            // GB2312 level 1 is ordered by pinyin: its letter follows from the code.
            if (gb >= 0xB0A1 && gb <= 0xD7F9 && trail >= 0xA1) {
                result += QLatin1Char(level1Initial(gb));
                continue;
            }
        }
        // Every other Chinese character (level 2, the GBK extensions, characters beyond
        // GBK) takes the initial of its Mandarin reading; symbols have none.
        if (const char letter = GetPYInitial(ch)) result += QLatin1Char(letter);
    }
    return result;
}

QString Gb18030ToText(const QByteArray& bytes)
{
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    // Without a converter the bytes are read as UTF-8.
    if (cd == reinterpret_cast<iconv_t>(-1)) return QString::fromUtf8(bytes);
    QByteArray in = bytes;
    QByteArray out(in.size() * 2 + 16, Qt::Uninitialized);
    char* pin = in.data();
    size_t inLeft = size_t(in.size());
    char* pout = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &pin, &inLeft, &pout, &outLeft) != size_t(-1)) break;
        // The output is full: it is doubled and the loop goes on where iconv stopped. The offset
        // is taken first because resizing may move the buffer. Other errors, a character cut off
        // at the end included, take the branch below one byte at a time.
        if (errno == E2BIG) {
            const qsizetype used = pout - out.data();
            out.resize(out.size() * 2);
            pout = out.data() + used;
            outLeft = size_t(out.size() - used);
        } else {
            // A byte that is no GB18030 character becomes U+FFFD; the rest is read on.
            ++pin;
            --inLeft;
            static const char repl[] = "\xEF\xBF\xBD";
            if (outLeft < 3) {
                const qsizetype used = pout - out.data();
                out.resize(out.size() * 2);
                pout = out.data() + used;
                outLeft = size_t(out.size() - used);
            }
            memcpy(pout, repl, 3);
            pout += 3;
            outLeft -= 3;
        }
    }
    iconv_close(cd);
    // Cuts off the part of the buffer that was never written.
    out.truncate(pout - out.data());
    return QString::fromUtf8(out);
}
