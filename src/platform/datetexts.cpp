/*
 * Builds both texts from the moment's own date and time parts, padding each field but the year, so
 * stamps of four-digit years sort in time order.
 */
#include "datetexts.h"
#include "shopclock.h"

namespace {
// Pads with a leading zero: 5 gives "05", 12 stays "12".
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
} // namespace

QString GetChsDateTimeString(const QDateTime& d)
{
    const QDate dd = d.date();
    const QTime t = d.time();
    return QString::number(dd.year()) + QStringLiteral("年") + two(dd.month()) + QStringLiteral("月") + two(dd.day()) +
           QStringLiteral("日") + two(t.hour()) + QStringLiteral("时") + two(t.minute()) + QStringLiteral("分") +
           two(t.second()) + QStringLiteral("秒");
}

QString GetDateTimeStamp(const QDateTime& d)
{
    const QDate dd = d.date();
    const QTime t = d.time();
    // Milliseconds are dropped: two moments within one second share a stamp.
    return QString::number(dd.year()) + two(dd.month()) + two(dd.day()) + two(t.hour()) + two(t.minute()) +
           two(t.second());
}

QString GetNowStamp() { return GetDateTimeStamp(ShopNow()); }
