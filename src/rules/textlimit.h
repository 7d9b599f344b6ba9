#pragma once
// The bound of typed texts that a table indexes: bill numbers, the numbers of the
// masters and operators, barcodes.  An index holds keys of a bounded size only
// (PostgreSQL refuses a key past about 2,700 bytes with a raw error), so such a text is
// bounded in its box and again among its save's faults, whoever made the save.
#include <QString>

constexpr int kIndexedTextMaxLength = 50;

// The save's fault of a text longer than `maxLength` characters:
// "“<word>”不能超过<maxLength>个字符；"; empty when it is not longer.
QString TextLengthFault(const QString& word, const QString& text, int maxLength = kIndexedTextMaxLength);
// The bill number's: TextLengthFault("单号", strNum).
QString BillNumLengthFault(const QString& strNum);
