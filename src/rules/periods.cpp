#include "periods.h"
#include "platform/shopclock.h"

namespace {

std::function<QDate()>& todayFn()
{
    static std::function<QDate()> fn;
    return fn;
}

// Date from year, month and day where month 0 is December of the year before and
// month 13 January of the year after.
QDate ymd(int y, int m, int d)
{
    while (m < 1) {
        m += 12;
        --y;
    }
    while (m > 12) {
        m -= 12;
        ++y;
    }
    return QDate(y, m, d);
}

QDate lastOfMonth(int y, int m) { return ymd(y, m + 1, 1).addDays(-1); }

} // namespace

const QStringList& SdSelecterNames()
{
    static const QStringList names = {
        QStringLiteral("任意时段"),     QStringLiteral("今天"),         QStringLiteral("昨天"),
        QStringLiteral("前天"),         QStringLiteral("今周"),         QStringLiteral("上一周"),
        QStringLiteral("今月"),         QStringLiteral("今月上旬"),     QStringLiteral("今月中旬"),
        QStringLiteral("今月下旬"),     QStringLiteral("上一月"),       QStringLiteral("上一月上旬"),
        QStringLiteral("上一月中旬"),   QStringLiteral("上一月下旬"),   QStringLiteral("今年"),
        QStringLiteral("今年第一季度"), QStringLiteral("今年第二季度"), QStringLiteral("今年第三季度"),
        QStringLiteral("今年第四季度"), QStringLiteral("今年上半年"),   QStringLiteral("今年下半年"),
        QStringLiteral("去年"),         QStringLiteral("去年第一季度"), QStringLiteral("去年第二季度"),
        QStringLiteral("去年第三季度"), QStringLiteral("去年第四季度"), QStringLiteral("去年上半年"),
        QStringLiteral("去年下半年")};
    return names;
}

bool GetSdBounds(int intPos, const QDate& today, QDateTime& datA, QDateTime& datB)
{
    if (intPos < 0 || intPos > 27 || !today.isValid()) return false;
    const int y = today.year(), m = today.month();
    // Weekday with Sunday as 1 ... Saturday as 7.
    const int weekday = today.dayOfWeek() % 7 + 1;
    const QDate sunday = today.addDays(1 - weekday);
    const QDate saturday = today.addDays(7 - weekday);
    QDate a, b;
    switch (intPos) {
    case 0: a = today.addDays(-30); b = today; break;
    case 1: a = b = today; break;
    case 2: a = b = today.addDays(-1); break;
    case 3: a = b = today.addDays(-2); break;
    case 4: a = sunday; b = saturday; break;
    case 5: a = sunday.addDays(-7); b = saturday.addDays(-7); break;
    case 6: a = ymd(y, m, 1); b = lastOfMonth(y, m); break;
    case 7: a = ymd(y, m, 1); b = ymd(y, m, 10); break;
    case 8: a = ymd(y, m, 11); b = ymd(y, m, 20); break;
    case 9: a = ymd(y, m, 21); b = lastOfMonth(y, m); break;
    case 10: a = ymd(y, m - 1, 1); b = lastOfMonth(y, m - 1); break;
    case 11: a = ymd(y, m - 1, 1); b = ymd(y, m - 1, 10); break;
    case 12: a = ymd(y, m - 1, 11); b = ymd(y, m - 1, 20); break;
    case 13: a = ymd(y, m - 1, 21); b = lastOfMonth(y, m - 1); break;
    default: {
        // Year periods: this year (14 to 20) or last year (21 to 27), each as whole,
        // four quarters, two halves.
        const int yy = intPos <= 20 ? y : y - 1;
        static const int firstMonth[] = {1, 1, 4, 7, 10, 1, 7};
        static const int lastMonth[] = {12, 3, 6, 9, 12, 6, 12};
        const int k = (intPos - 14) % 7;
        a = ymd(yy, firstMonth[k], 1);
        b = lastOfMonth(yy, lastMonth[k]);
        break;
    }
    }
    datA = QDateTime(a, QTime(0, 0, 0));
    datB = QDateTime(b, QTime(23, 59, 59));
    return true;
}

QDate SdToday()
{
    const auto& fn = todayFn();
    return fn ? fn() : ShopToday();
}

void SetSdToday(std::function<QDate()> fnToday) { todayFn() = std::move(fnToday); }
