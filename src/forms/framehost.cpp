#include "forms/framehost.h"
#include <QMdiArea>
#include <QPointer>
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
