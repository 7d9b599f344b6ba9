/*
 * Words the fault of a text over its limit, counted in UTF-16 units; a limit of zero or less means
 * none.
 */
#include "textlimit.h"

QString TextLengthFault(const QString& word, const QString& text, int maxLength)
{
    if (maxLength <= 0 || text.size() <= maxLength) return QString();
    return QStringLiteral("“") + word + QStringLiteral("”不能超过") + QString::number(maxLength) + QStringLiteral("个字符；");
}

QString BillNumLengthFault(const QString& strNum) { return TextLengthFault(QStringLiteral("单号"), strNum); }
