#include "shopclock.h"
#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace {
std::atomic<qint64> g_offset{0};
std::atomic<qint64> g_skewForTests{0};

// The clocks' readings are whole milliseconds: each of the four may be off by one.
constexpr qint64 kReadingGrain = 2;
} // namespace

qint64 ComputerNowMSecs() { return QDateTime::currentMSecsSinceEpoch() + g_skewForTests.load(std::memory_order_relaxed); }

qint64 ShopNowMSecs() { return ComputerNowMSecs() + g_offset.load(std::memory_order_relaxed); }

QDateTime ShopNow() { return QDateTime::fromMSecsSinceEpoch(ShopNowMSecs()); }

QDate ShopToday() { return ShopNow().date(); }

qint64 ShopClockOffset() { return g_offset.load(std::memory_order_relaxed); }

void SetShopClockOffset(qint64 milliseconds) { g_offset.store(milliseconds, std::memory_order_relaxed); }

ClockReading ReadClockOffset(qint64 sentAt, qint64 serverFirst, qint64 serverLast, qint64 answeredAt)
{
    ClockReading r;
    r.network = std::max<qint64>(0, (answeredAt - sentAt) - std::max<qint64>(0, serverLast - serverFirst));
    // The server's first reading, at this computer's clock, lies between the sending and
    // the sending plus the network's part.
    const qint64 middle = serverFirst - (sentAt + r.network / 2);
    r.offset = std::llabs(middle) <= r.network / 2 + kReadingGrain ? 0 : middle;
    return r;
}

void SetComputerClockSkewForTests(qint64 milliseconds) { g_skewForTests.store(milliseconds, std::memory_order_relaxed); }
