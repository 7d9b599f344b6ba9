#include "forms/framehost.h"
#include <QApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QPointer>
#include <QShortcut>
#include <QWidget>
#include <utility>

namespace {
// Guarded, so that a frame destroyed without withdrawing is never handed out.
QPointer<QWidget> g_frame;
QPointer<QMdiArea> g_area;
std::function<void()> g_showOpeningDate;
} // namespace

QWidget* MainFrameWidget() { return g_frame.data(); }

QMdiArea* MainMdiArea() { return g_frame ? g_area.data() : nullptr; }

void SetMainFrame(QWidget* frame, QMdiArea* area)
{
    g_frame = frame;
    g_area = area;
}

void ShowOpeningDateOnFrame()
{
    if (g_frame && g_showOpeningDate) g_showOpeningDate();
}

void SetFrameOpeningDateShow(std::function<void()> show) { g_showOpeningDate = std::move(show); }

void AddWindowRoundKeys(QWidget& window)
{
    // Shortcuts of the window, answered at the press from any of its controls (on the
    // frame, from any control of any of its windows: the desktop, whose page keys are
    // Ctrl+PageDown and Ctrl+PageUp, among them).  The work area's own Ctrl+Tab only
    // lights a window while Ctrl is held and knows no Ctrl+F6: one answer for both keys.
    // X gives Shift+Tab as Backtab; the shortcut map finds Ctrl+Shift+Tab for it.
    const std::pair<QKeyCombination, bool> keys[] = {{Qt::CTRL | Qt::Key_F6, true},
                                                     {Qt::CTRL | Qt::Key_Tab, true},
                                                     {Qt::CTRL | Qt::SHIFT | Qt::Key_F6, false},
                                                     {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, false}};
    for (const auto& [key, next] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), &window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &window, [next = next] {
            QMdiArea* area = MainMdiArea();
            QWidget* frame = MainFrameWidget();
            if (!area || !frame || QApplication::activeModalWidget()) return;
            if (next) area->activateNextSubWindow();
            else area->activatePreviousSubWindow();
            // From a window over the frame the keys go on in the window they reached.
            if (!frame->isActiveWindow()) frame->activateWindow();
        });
    }
}
