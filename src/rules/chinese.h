#pragma once
// Numbers, names and moments written as the Chinese texts the program prints, stores
// and shows: capital money words, pinyin initials, date-time texts and file stamps.
#include <QDateTime>
#include <QString>

// A money amount (as text) in capital numerals: "壹佰零壹圆整", "零角伍分".  A negative
// amount is "负" followed by the words of its absolute value.  An integer part of
// more than 16 digits is refused with a message and gives an empty text.
QString CnvrtJeToChsCapital(const QString& strJe);

// Pinyin initials of a text, one upper-case letter per Chinese character; ASCII
// letters and digits are kept (unchanged) when their flag is set, everything else is
// dropped.
QString GetPYCode(const QString& strText, bool blnKeepLetters, bool blnKeepDigits);
// The upper-case pinyin initial of one character, or 0 when it has none.
char GetPYInitial(char32_t ch);

// "2008年03月05日07时08分09秒"
QString GetChsDateTimeString(const QDateTime& datDateTime);
// "20080305070809": the current moment, or the given one.
QString GetNowStamp();
QString GetDateTimeStamp(const QDateTime& datDateTime);
