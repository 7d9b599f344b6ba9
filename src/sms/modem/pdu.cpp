/*
 * Checks a phone number, then writes numbers and a UCS2 text as the hexadecimal text a modem takes
 * in PDU mode. The digits and type that CheckTelphone gives feed BuildSubmitPdu, which does not
 * check them again, so both numbers must have passed before it is called. No state is kept between
 * calls.
 */
#include "pdu.h"
#include <QRegularExpression>

QString HexPad(quint16 value, int width)
{
    QString s = QString::number(value, 16).toUpper();
    if (s.size() < width) s.prepend(QString(width - s.size(), u'0'));
    return s;
}

QString SwapSemiOctets(const QString& digits)
{
    // "12345" gives "2143F5". The result has an even length, so half of it is a whole number of
    // octets.
    QString out;
    out.reserve(digits.size() + 1);
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        if (i + 1 < digits.size()) {
            out += digits[i + 1];
            out += digits[i];
        } else {
            out += u'F';
            out += digits[i];
        }
    }
    return out;
}

QString EncodeUcs2(const QString& text)
{
    QString out;
    out.reserve(text.size() * 4);
    for (QChar c : text) out += HexPad(c.unicode(), 4);
    return out;
}

namespace {
bool allDigits(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}
bool isMobile(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^1[3-9][0-9]{9}$"));
    return re.match(s).hasMatch();
}
bool startsAsMobile(const QString& s)
{
    return s.size() >= 2 && s[0] == u'1' && s[1] >= u'3' && s[1] <= u'9';
}
} // namespace

QString CheckTelphone(const QString& strTelphone, const QString& strLabel, QString& strErrMsg, PhoneAddress* address)
{
    // A failure also empties `address`, so the caller cannot go on with digits left from an
    // earlier check.
    auto fail = [&](const QString& why) {
        strErrMsg = strLabel + why;
        if (address) *address = {};
        return QString();
    };
    auto pass = [&](const QString& digits, const QString& type) {
        strErrMsg.clear();
        if (address) *address = {digits, type};
        return digits;
    };
    const QString& n = strTelphone;
    if (n.size() < 7) return fail(QStringLiteral("号码长度必须大于或等于7。"));
    // Tested first, so a ten-digit number that starts like a mobile fails here instead of passing
    // the plain all-digits rule below.
    if (startsAsMobile(n)) {
        if (!isMobile(n)) return fail(QStringLiteral("(当前为手机)号码[") + n + QStringLiteral("]必须由11位数字组成."));
        return pass(QStringLiteral("86") + n, pdu::kInternational);
    }
    if (n.startsWith(u'+')) {
        const QString rest = n.mid(1);
        if (!allDigits(rest)) return fail(QStringLiteral("号码[") + n + QStringLiteral("]必须由11或12位数字组成."));
        return pass(rest, pdu::kInternational);
    }
    if (!allDigits(n)) return fail(QStringLiteral("号码[") + n + QStringLiteral("]必须由11或12位数字组成."));
    if (n.startsWith(QStringLiteral("86")) && isMobile(n.mid(2))) return pass(n, pdu::kInternational);
    return pass(n, pdu::kUnknown);
}

bool BuildSubmitPdu(const PhoneAddress& centre, const PhoneAddress& recipient, const QString& text, SubmitPdu& out,
                    const QString& validity)
{
    if (text.size() > pdu::kMaxChars) return false;
    const QString sc = SwapSemiOctets(centre.digits);
    SubmitPdu p;
    // This length counts octets and includes the type: 13 digits swap to 14 characters, 7 octets,
    // plus 1 gives "08".
    p.smsc = HexPad(quint16(sc.size() / 2 + 1), 2) + centre.type + sc;
    // The recipient's length counts digits without the "F" filler (13 gives "0D"), the text's
    // length counts octets (70 units give "8C").
    p.tpdu = QStringLiteral("1100") + HexPad(quint16(recipient.digits.size()), 2) + recipient.type +
             SwapSemiOctets(recipient.digits) + QStringLiteral("0008") + validity + HexPad(quint16(text.size() * 2), 2) +
             EncodeUcs2(text);
    // The centre field stays out of this count.
    p.tpduOctets = int(p.tpdu.size() / 2);
    out = p;
    return true;
}
