#pragma once
// The text of an SMS-SUBMIT in PDU mode (3GPP TS 23.040, UCS2 text of TS 23.038) and
// the number rules, as pure functions.
#include <QString>

namespace pdu {
// The type-of-address octets: international (the country code leads) and unknown
// (the number as the network at hand reads it), both in the telephony numbering plan.
inline const QString kInternational = QStringLiteral("91");
inline const QString kUnknown = QStringLiteral("81");
// The longest text, in UTF-16 units: 140 octets of user data.
constexpr int kMaxChars = 70;
} // namespace pdu

// The hexadecimal text (upper case) of a 16-bit value, left-padded with "0" to
// `width` digits; a longer text is not cut.
QString HexPad(quint16 value, int width);
// The digits in swapped pairs; an odd last digit goes out as "F" and the digit.
QString SwapSemiOctets(const QString& digits);
// Each UTF-16 unit as four upper-case hexadecimal digits, big-endian.
QString EncodeUcs2(const QString& text);

// A number as it goes into the PDU: its digits and its type of address.
struct PhoneAddress {
    QString digits;
    QString type;
};
// Checks and normalises a number (the label starts each failure text):
//  - shorter than 7 characters: the length text;
//  - 11 digits "1[3-9]…": a mobile, "86" + the number, international;
//    any other number starting "1[3-9]": the mobile text;
//  - a leading "+", or "86" before such a mobile: international, sent as given
//    without the "+";
//  - other numbers of digits go unchanged, type unknown; anything else: the
//    all-digits text.
// The normalised digits, or empty text on failure; `strErrMsg` gets the reason (empty
// on success); `address`, when given, the digits and their type.
QString CheckTelphone(const QString& strTelphone, const QString& strLabel, QString& strErrMsg,
                      PhoneAddress* address = nullptr);

// The two parts that the modem takes after "AT+CMGS=": the service centre field and
// the TPDU, with the TPDU's length in octets (the figure for "AT+CMGS=").
struct SubmitPdu {
    QString smsc;
    QString tpdu;
    int tpduOctets = 0;
    QString Text() const { return smsc + tpdu; }
};
// Builds the SMS-SUBMIT: first octet "11" (relative validity), reference "00",
// protocol "00", UCS2 ("08").  `validity` is the relative validity octet ("00": five
// minutes).  False (and nothing built) when the text is over 70 units.
bool BuildSubmitPdu(const PhoneAddress& centre, const PhoneAddress& recipient, const QString& text, SubmitPdu& out,
                    const QString& validity = QStringLiteral("00"));
