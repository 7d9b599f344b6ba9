#include "idletimer.h"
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

std::atomic<bool> g_tracking{false};
std::atomic<quint32> g_lastInput{0};

class InputTracker : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
            g_lastInput = idle::TickCount();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

namespace idle {
quint32 TickCount() { return static_cast<quint32>(programClock().elapsed() & 0xFFFFFFFFu); }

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
