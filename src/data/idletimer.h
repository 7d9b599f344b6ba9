#pragma once
// IdleTimer tells its form when the operator has not touched the keyboard or the
// mouse for SecondsForIdle seconds: while Enabled, it looks once a second and raises
// OnIdle on every tick that finds the operator idle long enough.
//
// Idle time is measured over the program's own windows: an event filter on the
// application notes the tick of the clerk's last input (the one list of it,
// platform/clerkinput.h: keys, the mouse, an input method's text, touch, a pen).  Ticks are
// milliseconds in 32 bits, so the difference is taken modulo 2^32 and survives the
// counter's wrap.  The clock can be replaced for tests.
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

namespace idle {
// The present tick: milliseconds since the program started, in 32 bits.
quint32 TickCount();
// Makes TickCount read `tick` instead of the program's clock (an empty function: the
// program's clock again), so that a test says when the clerk's input came.
void SetTickCountForTests(std::function<quint32()> tick);
// The tick of the clerk's last input to the program's windows (the
// program's start before any input); empty when no input tracking runs.
std::optional<quint32> LastInputTick();
// Starts watching the application's input (done by the first IdleTimer).
void InstallInputTracker();
// Idle seconds from two ticks: (now - last) modulo 2^32, in seconds, rounded to the
// nearest whole second with an exact half to the even neighbour; 0 without `last`.
long IdleSeconds(quint32 now, std::optional<quint32> last);
} // namespace idle

class IdleTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(long SecondsForIdle READ SecondsForIdle WRITE SetSecondsForIdle)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
public:
    explicit IdleTimer(QObject* parent = nullptr);

    long SecondsForIdle() const { return m_secondsForIdle; }
    void SetSecondsForIdle(long value) { m_secondsForIdle = value; }  // any value is taken
    bool Enabled() const { return Timer1.isActive(); }
    void SetEnabled(bool on);

    // Replaces the clock: the present tick and the last-input tick (empty: the
    // query failed, which reads as not idle).
    void SetClock(std::function<quint32()> now, std::function<std::optional<quint32>()> lastInput);
    // One tick of the inner timer (the timer calls it every 1000 ms while Enabled).
    void Tick();
    long GetIdleSeconds() const;

    QTimer Timer1;

signals:
    void OnIdle();

private:
    long m_secondsForIdle = 300;
    std::function<quint32()> m_now;
    std::function<std::optional<quint32>()> m_lastInput;
};
