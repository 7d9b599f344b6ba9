#include "shopclock.h"
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>

namespace {
// The shop's clock is the steady clock plus this while `g_steady` holds; this
// computer's own clock otherwise.  One value, so that a reader never sees half of a
// reading being stored.
std::atomic<qint64> g_steadyOffset{0};
std::atomic<bool> g_steady{false};
std::atomic<qint64> g_skewForTests{0};

// The clocks' readings are whole milliseconds: each of the four may be off by one.
constexpr qint64 kReadingGrain = 2;
} // namespace

qint64 ComputerNowMSecs() { return QDateTime::currentMSecsSinceEpoch() + g_skewForTests.load(std::memory_order_relaxed); }

qint64 SteadyMSecs()
{
    // CLOCK_BOOTTIME, not CLOCK_MONOTONIC: a laptop closed overnight with the program
    // open must not wake up hours behind the server.  Neither moves with a setting of
    // the computer's clock.
    timespec t{};
    ::clock_gettime(CLOCK_BOOTTIME, &t);
    return qint64(t.tv_sec) * 1000 + qint64(t.tv_nsec) / 1000000;
}

qint64 ShopNowMSecs()
{
    if (g_steady.load(std::memory_order_acquire)) return SteadyMSecs() + g_steadyOffset.load(std::memory_order_relaxed);
    return ComputerNowMSecs();
}

QDateTime ShopNow() { return QDateTime::fromMSecsSinceEpoch(ShopNowMSecs()); }

QDate ShopToday() { return ShopNow().date(); }

qint64 ShopClockOffset()
{
    if (!g_steady.load(std::memory_order_acquire)) return 0;
    return ShopNowMSecs() - ComputerNowMSecs();
}

void SetShopClockOffset(qint64 milliseconds)
{
    ClockReading r;
    r.offset = milliseconds;
    r.steadyOffset = ComputerNowMSecs() - SteadyMSecs() + milliseconds;
    SetShopClock(r);
}

void SetShopClock(const ClockReading& reading)
{
    g_steadyOffset.store(reading.steadyOffset, std::memory_order_relaxed);
    g_steady.store(true, std::memory_order_release);
}

void ShopClockFollowsComputer() { g_steady.store(false, std::memory_order_release); }

ClockReading ReadClockOffset(qint64 sentAt, qint64 serverFirst, qint64 serverLast, qint64 answeredAt, qint64 computerMinusSteady)
{
    ClockReading r;
    r.network = std::max<qint64>(0, (answeredAt - sentAt) - std::max<qint64>(0, serverLast - serverFirst));
    // The server's first reading, at this computer's clock, lies between the sending and
    // the sending plus the network's part.
    const qint64 middle = serverFirst - (sentAt + computerMinusSteady + r.network / 2);
    r.offset = std::llabs(middle) <= r.network / 2 + kReadingGrain ? 0 : middle;
    r.steadyOffset = computerMinusSteady + r.offset;
    return r;
}

void SetComputerClockSkewForTests(qint64 milliseconds) { g_skewForTests.store(milliseconds, std::memory_order_relaxed); }
