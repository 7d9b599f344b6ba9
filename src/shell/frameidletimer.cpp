/*
 * Raises a signal once the program has gone without input for long enough. An application-wide
 * event filter restarts a clock on input, and a one-second timer compares its reading with the
 * limit. Clock and replacement source are static, so they are shared by all instances.
 */
#include "frameidletimer.h"
#include "platform/conv.h"
#include <QCoreApplication>
#include <QEvent>

namespace {
QElapsedTimer& lastInput()
{
    static QElapsedTimer t;
    if (!t.isValid()) t.start();
    return t;
}
std::function<qint64()>& idleSource()
{
    static std::function<qint64()> s;
    return s;
}
} // namespace

FrameIdleTimer::FrameIdleTimer(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &FrameIdleTimer::Tick);
    // Starts the clock if it is not running, so idle time counts even before any input.
    lastInput();
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

FrameIdleTimer::~FrameIdleTimer()
{
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void FrameIdleTimer::SetEnabled(bool on)
{
    if (on) m_timer.start();
    else m_timer.stop();
}

void FrameIdleTimer::SetIdleSource(std::function<qint64()> source) { idleSource() = std::move(source); }

long FrameIdleTimer::IdleSeconds() const
{
    const qint64 ms = idleSource() ? idleSource()() : lastInput().elapsed();
    // 299500 ms is 299.5 s and rounds to 300, which already meets the default limit.
    return static_cast<long>(conv::CLngRound(static_cast<double>(ms) / 1000.0));
}

void FrameIdleTimer::Tick()
{
    if (IdleSeconds() >= m_seconds) emit OnIdle();
}

bool FrameIdleTimer::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        lastInput().restart();
        break;
    default:
        break;
    }
    // The base filter returns false, so the input still reaches its window.
    return QObject::eventFilter(watched, event);
}
