#pragma once
// The frame's idle timer: ticks once a second while enabled and raises OnIdle on
// every tick while no keyboard or mouse input has reached the program's windows for
// at least SecondsForIdle seconds.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

class FrameIdleTimer : public QObject {
    Q_OBJECT
public:
    explicit FrameIdleTimer(QObject* parent = nullptr);
    ~FrameIdleTimer() override;
    long SecondsForIdle() const { return m_seconds; }
    void SetSecondsForIdle(long seconds) { m_seconds = seconds; }
    bool Enabled() const { return m_timer.isActive(); }
    void SetEnabled(bool on);
    // Seconds since the last input, a half rounded to the even neighbour.
    long IdleSeconds() const;
    // One tick, as the timer runs it.
    void Tick();
    // Tests put in their own idle time in milliseconds.
    static void SetIdleSource(std::function<qint64()> source);

signals:
    void OnIdle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    long m_seconds = 300;
    QTimer m_timer;
};
