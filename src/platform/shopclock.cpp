#include "shopclock.h"
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>

namespace {
// The shop's clock is the steady clock plus this many nanoseconds while `g_steady`
// holds; this computer's own clock otherwise.  One value, so that a reader never sees
// half of a reading being stored.  Nanoseconds, so that a shop's clock that is the
// computer's (a server on the same clock) reads as the computer's to the millisecond,
// not one ahead across a second's turn.
std::atomic<qint64> g_steadyOffsetNs{0};
std::atomic<bool> g_steady{false};
std::atomic<qint64> g_skewForTests{0};

// The clocks' readings are whole milliseconds: each of the four may be off by one.
constexpr qint64 kReadingGrain = 2;
} // namespace

namespace {
constexpr qint64 kNsPerMs = 1000000;

qint64 nanoseconds(clockid_t clock)
{
    timespec t{};
    ::clock_gettime(clock, &t);
    return qint64(t.tv_sec) * 1000 * kNsPerMs + qint64(t.tv_nsec);
}

// CLOCK_BOOTTIME, not CLOCK_MONOTONIC: a laptop closed overnight with the program open
// must not wake up hours behind the server.  Neither moves with a setting of the
// computer's clock; both run at the rate the time service gives the computer's.
qint64 steadyNs() { return nanoseconds(CLOCK_BOOTTIME); }

// Milliseconds from nanoseconds, rounded down (also before 1970).
qint64 floorMs(qint64 ns) { return ns >= 0 ? ns / kNsPerMs : -((-ns + kNsPerMs - 1) / kNsPerMs); }
} // namespace

qint64 ComputerNowMSecs() { return QDateTime::currentMSecsSinceEpoch() + g_skewForTests.load(std::memory_order_relaxed); }

qint64 SteadyMSecs() { return floorMs(steadyNs()); }

qint64 ComputerMinusSteadyNSecs()
{
    // The computer's clock first: the difference comes out a few nanoseconds small, so
    // the shop's clock made of it is never ahead of the computer's it was read from.
    const qint64 computer = nanoseconds(CLOCK_REALTIME) + g_skewForTests.load(std::memory_order_relaxed) * kNsPerMs;
    return computer - steadyNs();
}

qint64 ShopNowMSecs()
{
    if (g_steady.load(std::memory_order_acquire)) return floorMs(steadyNs() + g_steadyOffsetNs.load(std::memory_order_relaxed));
    return ComputerNowMSecs();
}

QDateTime ShopNow() { return QDateTime::fromMSecsSinceEpoch(ShopNowMSecs()); }

QDate ShopToday() { return ShopNow().date(); }

qint64 ShopClockOffset()
{
    if (!g_steady.load(std::memory_order_acquire)) return 0;
    return ShopNowMSecs() - ComputerNowMSecs();
}

void SetShopClockOffset(qint64 milliseconds) { SetShopClock(milliseconds, ComputerMinusSteadyNSecs()); }

void SetShopClock(qint64 offset, qint64 computerMinusSteadyNs)
{
    g_steadyOffsetNs.store(computerMinusSteadyNs + offset * kNsPerMs, std::memory_order_relaxed);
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
    return r;
}

void SetComputerClockSkewForTests(qint64 milliseconds) { g_skewForTests.store(milliseconds, std::memory_order_relaxed); }
