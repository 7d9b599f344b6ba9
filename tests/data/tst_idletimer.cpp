#include "testsupport.h"
#include "typing.h"
#include "data/idletimer.h"
#include <QDropEvent>
#include <QMimeData>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QTabletEvent>
#include <QWidget>

namespace {
// What happens to the clerk's window: his work at it, or the program's own doing.
enum class Happening { Keys, InputMethod, Click, PenLifted, DragOver, Drop, Repaint, ClosedByProgram };

// A window that takes what is dragged over it, as a list that files are dropped on.
struct DropTarget : QWidget {
    DropTarget() { setAcceptDrops(true); }
    void dragEnterEvent(QDragEnterEvent* e) override { e->acceptProposedAction(); }
};

QMimeData& dragged()
{
    static QMimeData data;
    data.setText(QStringLiteral("货品"));
    return data;
}

void dragOver(QWidget& w)
{
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dragged(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &enter);
}

// What comes before: a drop ends a drag that came over the window first.
void before(QWidget& w, Happening what)
{
    if (what == Happening::Drop) dragOver(w);
}

void happen(QWidget& w, Happening what)
{
    switch (what) {
    case Happening::Keys: QTest::keyClick(&w, Qt::Key_A); break;
    // The keys go to the input method; the window gets the characters he chose.
    case Happening::InputMethod: testsupport::TypeText(&w, QStringLiteral("货品")); break;
    case Happening::Click: QTest::mouseClick(&w, Qt::LeftButton); break;
    case Happening::PenLifted: {
        const QPointF at(10, 10);
        QTabletEvent lift(QEvent::TabletRelease, QPointingDevice::primaryPointingDevice(), at, w.mapToGlobal(at), 0, 0, 0,
                          0, 0, 0, Qt::NoModifier, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::sendEvent(&w, &lift);
        break;
    }
    case Happening::DragOver: dragOver(w); break;
    case Happening::Drop: {
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dragged(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &drop);
        break;
    }
    case Happening::Repaint:
        w.update();
        QCoreApplication::processEvents();
        break;
    case Happening::ClosedByProgram: w.close(); break;
    }
}
} // namespace
Q_DECLARE_METATYPE(Happening)

// The idle timer: idle seconds from the last input, the comparison on each tick,
// and the input watch over the program's own windows.
class TestIdleTimer : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { idle::SetTickCountForTests({}); }

    void idleSeconds_data()
    {
        QTest::addColumn<quint32>("now");
        QTest::addColumn<quint32>("last");
        QTest::addColumn<long>("seconds");
        QTest::newRow("1.5 to 2") << 11500u << 10000u << 2L;
        QTest::newRow("2.5 to 2") << 12500u << 10000u << 2L;
        QTest::newRow("299.4") << 299400u << 0u << 299L;
        QTest::newRow("299.5 to 300") << 299500u << 0u << 300L;
        QTest::newRow("300.5 to 300") << 300500u << 0u << 300L;
        QTest::newRow("wrap of the counter") << 1000u << 0xFFFFFC18u << 2L;  // 1000 ms before the wrap
        QTest::newRow("no idle time") << 5000u << 5000u << 0L;
    }
    void idleSeconds()
    {
        QFETCH(quint32, now);
        QFETCH(quint32, last);
        QFETCH(long, seconds);
        QCOMPARE(idle::IdleSeconds(now, last), seconds);
        QCOMPARE(idle::IdleSeconds(now, std::nullopt), 0L);
    }

    void ticks_data()
    {
        QTest::addColumn<long>("threshold");
        QTest::addColumn<quint32>("idleMs");
        QTest::addColumn<bool>("queryFails");
        QTest::addColumn<bool>("raised");
        QTest::newRow("299.4 of 300") << 300L << 299400u << false << false;
        QTest::newRow("299.5 of 300") << 300L << 299500u << false << true;
        QTest::newRow("threshold 0") << 0L << 0u << false << true;
        QTest::newRow("negative threshold") << -5L << 0u << false << true;
        QTest::newRow("failed query, threshold 0") << 0L << 999999u << true << true;
        QTest::newRow("failed query, threshold 1") << 1L << 999999u << true << false;
    }
    void ticks()
    {
        QFETCH(long, threshold);
        QFETCH(quint32, idleMs);
        QFETCH(bool, queryFails);
        QFETCH(bool, raised);
        IdleTimer t;
        const quint32 last = 100;
        t.SetClock([&] { return last + idleMs; },
                   [&]() -> std::optional<quint32> { return queryFails ? std::nullopt : std::optional<quint32>(last); });
        t.SetSecondsForIdle(threshold);
        QSignalSpy spy(&t, &IdleTimer::OnIdle);
        t.SetEnabled(true);
        t.Tick();
        t.Tick();
        QCOMPARE(spy.count(), raised ? 2 : 0);  // no latch: every tick raises again
    }

    void createdOffAndSwitching()
    {
        IdleTimer t;
        QCOMPARE(t.SecondsForIdle(), 300L);
        QVERIFY(!t.Enabled());
        QCOMPARE(t.Timer1.interval(), 1000);
        quint32 now = 400000;
        t.SetClock([&] { return now; }, [] { return std::optional<quint32>(0); });
        QSignalSpy spy(&t, &IdleTimer::OnIdle);
        t.Tick();
        QCOMPARE(spy.count(), 0);  // off: nothing
        t.SetEnabled(true);
        QVERIFY(t.Enabled());
        QVERIFY(t.Timer1.isActive());
        t.Tick();
        QCOMPARE(spy.count(), 1);
        t.SetEnabled(false);
        t.Tick();
        QCOMPARE(spy.count(), 1);  // stops at once
        t.SetEnabled(true);        // idle time still counted from the last input
        t.Tick();
        QCOMPARE(spy.count(), 2);
        t.setProperty("SecondsForIdle", QVariant::fromValue(500L));
        QCOMPARE(t.SecondsForIdle(), 500L);
        t.Tick();
        QCOMPARE(spy.count(), 2);
    }

    void realTimerTicks()
    {
        IdleTimer t;
        t.SetSecondsForIdle(0);
        t.Timer1.setInterval(10);  // faster than the form's 1000 ms, same path
        QSignalSpy spy(&t, &IdleTimer::OnIdle);
        t.SetEnabled(true);
        QVERIFY(spy.wait(120000));  // returns at the first tick; the bound only guards a hang
    }

    // The clerk at work is not idle, whichever way he works: typing Chinese through an
    // input method (the window sees no key of it), a drop, a pen.  What the
    // program does by itself is no input.
    void clerksWorkCountsAsInput_data()
    {
        QTest::addColumn<Happening>("what");
        QTest::addColumn<bool>("input");
        QTest::newRow("keys") << Happening::Keys << true;
        QTest::newRow("Chinese through an input method") << Happening::InputMethod << true;
        QTest::newRow("a click") << Happening::Click << true;
        QTest::newRow("a pen lifted") << Happening::PenLifted << true;
        QTest::newRow("a drag from another program") << Happening::DragOver << true;
        QTest::newRow("a drop") << Happening::Drop << true;
        QTest::newRow("a repaint") << Happening::Repaint << false;
        QTest::newRow("a window closed by the program") << Happening::ClosedByProgram << false;
    }
    void clerksWorkCountsAsInput()
    {
        QFETCH(Happening, what);
        QFETCH(bool, input);
        IdleTimer t;  // installs the input watch
        DropTarget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        before(w, what);
        QCoreApplication::processEvents();
        const auto last = idle::LastInputTick();
        QVERIFY(last.has_value());
        const quint32 now = *last + 400000u;  // 400 s on
        idle::SetTickCountForTests([now] { return now; });
        t.SetSecondsForIdle(300);
        happen(w, what);
        QCOMPARE(*idle::LastInputTick(), input ? now : *last);
        QCOMPARE(t.GetIdleSeconds(), input ? 0L : 400L);
    }

    void inputToOwnWindowsCounts()
    {
        IdleTimer t;  // installs the input watch
        QWidget w;
        w.show();
        const auto before = idle::LastInputTick();
        QVERIFY(before.has_value());
        QTest::qWait(30);
        QTest::keyClick(&w, Qt::Key_A);
        const auto afterKey = idle::LastInputTick();
        QVERIFY(afterKey.has_value());
        QVERIFY(quint32(*afterKey - *before) >= 20u);
        QCOMPARE(t.GetIdleSeconds(), 0L);
        QTest::qWait(30);
        QTest::mouseClick(&w, Qt::LeftButton);
        QVERIFY(quint32(*idle::LastInputTick() - *afterKey) >= 20u);
        // Other events (a repaint) are not input.
        const auto afterMouse = idle::LastInputTick();
        QTest::qWait(30);
        w.update();
        QCoreApplication::processEvents();
        QCOMPARE(*idle::LastInputTick(), *afterMouse);
    }
};

TVRN_TEST_MAIN(TestIdleTimer)
#include "tst_idletimer.moc"
