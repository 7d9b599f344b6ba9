#include "idletimer.h"
#include "platform/clerkinput.h"
#include "platform/conv.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <atomic>

namespace {
QElapsedTimer& programClock()
{
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t;
}

std::function<quint32()>& tickForTests()
{
    static std::function<quint32()> f;
    return f;
}

std::atomic<bool> g_tracking{false};
std::atomic<quint32> g_lastInput{0};

class InputTracker : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The one list of the clerk's input: a committed input method text (Chinese is
        // typed through one, its keys going to the input method), a drop, a touch's end
        // or a pen are his work as much as a key or a click.
        if (event && ShowsTheClerkAtWork(*event)) g_lastInput = idle::TickCount();
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

namespace idle {
quint32 TickCount()
{
    if (tickForTests()) return tickForTests()();
    return static_cast<quint32>(programClock().elapsed() & 0xFFFFFFFFu);
}

void SetTickCountForTests(std::function<quint32()> tick) { tickForTests() = std::move(tick); }

std::optional<quint32> LastInputTick()
{
    if (!g_tracking) return std::nullopt;
    return g_lastInput.load();
}

void InstallInputTracker()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || g_tracking.exchange(true)) return;
    g_lastInput = TickCount();
    app->installEventFilter(new InputTracker(app));
}

long IdleSeconds(quint32 now, std::optional<quint32> last)
{
    if (!last) return 0;
    const quint32 ms = now - *last;  // unsigned: modulo 2^32
    return static_cast<long>(conv::RoundHalfEven(ms / 1000.0));
}
} // namespace idle

IdleTimer::IdleTimer(QObject* parent) : QObject(parent), m_now(&idle::TickCount), m_lastInput(&idle::LastInputTick)
{
    Timer1.stop();
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &IdleTimer::Tick);
    idle::InstallInputTracker();
}

void IdleTimer::SetEnabled(bool on)
{
    if (on) Timer1.start();
    else Timer1.stop();
}

void IdleTimer::SetClock(std::function<quint32()> now, std::function<std::optional<quint32>()> lastInput)
{
    m_now = std::move(now);
    m_lastInput = std::move(lastInput);
}

long IdleTimer::GetIdleSeconds() const { return idle::IdleSeconds(m_now(), m_lastInput()); }

void IdleTimer::Tick()
{
    if (!Timer1.isActive()) return;  // switched off: no further event
    if (GetIdleSeconds() >= m_secondsForIdle) emit OnIdle();
}
