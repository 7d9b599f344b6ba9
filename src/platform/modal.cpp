#include "modal.h"
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <vector>

namespace {
ModalRunner& runner()
{
    static ModalRunner r;
    return r;
}
// Where the keyboard focus was when a dialog came up: the control, then its ancestors
// in its window, nearest first.  A control the window takes away while the dialog is
// up (a grid's cell editor, closed once the dialog has refused its text) leaves its
// nearest ancestor that takes the focus (the grid) in its place.
class FocusHome {
public:
    explicit FocusHome(QWidget* focus)
    {
        for (QWidget* w = focus; w; w = w->parentWidget()) {
            m_chain.emplace_back(w);
            if (w->isWindow()) break;
        }
    }
    QWidget* Window() const { return m_chain.empty() ? nullptr : m_chain.back().data(); }
    QWidget* Target() const
    {
        for (const QPointer<QWidget>& w : m_chain)
            if (w && !w->isWindow() && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) return w;
        return nullptr;
    }

private:
    std::vector<QPointer<QWidget>> m_chain;
};

// Whether a window has lost its focus: none, or on a control no longer shown or enabled.
bool focusLost(const QWidget& window)
{
    const QWidget* f = window.focusWidget();
    return !f || !f->isVisible() || !f->isEnabled() || f->window() != &window;
}

// Gives the window its focus back when the window system activates it again after a
// dialog.  A window made active with its focus lost hands the focus to its first
// control, which in the frame is the desktop's: the work area would then bring the
// desktop up over the form that raised the dialog.  A focus the form has put
// somewhere itself meanwhile (where a refusal points) stays.
class FocusReturn : public QObject {
public:
    FocusReturn(QWidget& window, FocusHome home) : QObject(&window), m_home(std::move(home)) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::WindowActivate) return false;
        auto* window = static_cast<QWidget*>(watched);
        window->removeEventFilter(this);
        if (focusLost(*window))
            if (QWidget* w = m_home.Target()) w->setFocus(Qt::ActiveWindowFocusReason);
        deleteLater();
        return false;
    }

private:
    FocusHome m_home;
};
} // namespace

QWidget* ModalOwner()
{
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (QWidget* w = QApplication::activeWindow()) return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return w;
    return nullptr;
}

int ShowModal(QDialog& dlg)
{
    QPointer<QWidget> back = QApplication::activeWindow();
    if (!back || back == &dlg) back = dlg.parentWidget() ? dlg.parentWidget()->window() : ModalOwner();
    FocusHome home(QApplication::focusWidget() ? QApplication::focusWidget() : back ? back->focusWidget() : nullptr);
    const int result = runner() ? runner()(dlg) : dlg.exec();
    QWidget* window = home.Window();
    if (window && window != &dlg && window->isVisible()) {
        if (!window->isActiveWindow()) new FocusReturn(*window, home);
        else if (focusLost(*window))
            if (QWidget* w = home.Target()) w->setFocus(Qt::ActiveWindowFocusReason);
    }
    if (back && back != &dlg && back->isVisible() && !back->isActiveWindow()) back->activateWindow();
    return result;
}

void SetModalRunner(ModalRunner r) { runner() = std::move(r); }
