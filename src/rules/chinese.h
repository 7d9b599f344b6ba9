#pragma once
// Numbers, names and moments written as the Chinese texts the program prints, stores
// and shows: capital money words and pinyin initials here; the date-time texts and
// file stamps, which lower layers write too, come from the platform layer.
#include "platform/datetexts.h"
#include <QString>

// A money amount (as text) in capital numerals: "壹佰零壹圆整", "零角伍分".  A negative
// amount is "负" followed by the words of its absolute value.  An integer part of
// more than 16 digits is refused with a message and gives an empty text.
QString CnvrtJeToChsCapital(const QString& strJe);

// Text stored in GB18030 (which holds GBK and GB2312), such as older template files.
QString Gb18030ToText(const QByteArray& bytes);

// Pinyin initials of a text, one upper-case letter per Chinese character; ASCII
// letters and digits are kept (unchanged) when their flag is set, everything else is
// dropped.
QString GetPYCode(const QString& strText, bool blnKeepLetters, bool blnKeepDigits);
// The upper-case pinyin initial of one character, or 0 when it has none.
char GetPYInitial(char32_t ch);
