#include "openform.h"
#include "forms/framehost.h"
#include "forms/formfocus.h"
#include "forms/docroles.h"
#include "data/dal.h"
#include "data/serverloss.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/popupdialog.h"
#include <QApplication>
#include <QMdiArea>
#include <QEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <memory>

namespace {
QMdiSubWindow* openChild(QMdiArea& area, const QString& name)
{
    for (QMdiSubWindow* sub : area.subWindowList())
        if (sub->widget() && sub->widget()->objectName().compare(name, Qt::CaseInsensitive) == 0) return sub;
    return nullptr;
}

// Gives the activation back to the window that opened a child (a list, after the
// document opened from it) when the child closes and that window is still open; the
// frame would otherwise choose the desktop.
class ReturnToOpener : public QObject {
public:
    explicit ReturnToOpener(QMdiSubWindow& child) : QObject(&child), m_child(&child) { child.installEventFilter(this); }
    QPointer<QMdiSubWindow> opener;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close && opener) {
            const QPointer<QMdiSubWindow> back = opener, closed = m_child;
            QTimer::singleShot(0, back, [back, closed] {
                if (!back || (closed && closed->isVisible())) return;  // gone, or the close was refused
                if (QMdiArea* area = back->mdiArea()) area->setActiveSubWindow(back);
            });
        }
        return false;
    }

private:
    QPointer<QMdiSubWindow> m_child;
};

// A child window activated again has the focus where the operator left it: on the
// control that opened another window (修改, or the grid row), or the one last used.
// Each time another child is shown maximised, the work area hides the one before for
// a moment, and Qt then moves its focus on to the next control: on a list that is 删除
// beside 修改, and the next Enter pressed it.  A click that activates the window keeps
// its own control.
class KeepFocus : public QObject {
public:
    explicit KeepFocus(QMdiSubWindow& sub) : QObject(&sub), m_sub(&sub)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { focusMoved(old, now); });
    }

private:
    bool inside(const QWidget* w) const { return w && m_sub && m_sub->isAncestorOf(w); }

    void focusMoved(QWidget* old, QWidget* now)
    {
        // A window hidden for a moment while the work area changes which child is shown
        // maximised passes its focus on to the next control: not the operator's choice.
        if (!inside(now) || !now->isVisible()) return;
        // A move within the window, or a click into it: the operator's own choice.
        if (inside(old) || QApplication::mouseButtons() != Qt::NoButton || !m_last) {
            m_last = now;
            return;
        }
        // The window entered by a key or by the work area: back to where it was left,
        // once the work area's own steps are done.
        const QPointer<QWidget> want = m_last;
        QTimer::singleShot(0, this, [this, want] {
            QWidget* focus = QApplication::focusWidget();
            if (!want || !inside(want) || !inside(focus) || focus == want || !want->isEnabled() || !want->isVisibleTo(m_sub)) return;
            want->setFocus(Qt::OtherFocusReason);
        });
    }

    QPointer<QMdiSubWindow> m_sub;
    QPointer<QWidget> m_last;
};

// Whether the program's end is closing the frame's windows (CloseAllFormWindows).
bool closingAll = false;

// A close of a window that goes only with the frame, refused at any other time: from a
// key, a window manager or code alike.
class CloseWithFrameOnly : public QObject {
public:
    explicit CloseWithFrameOnly(QMdiSubWindow& sub) : QObject(&sub) { sub.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && !closingAll) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Puts the focus inside `sub` where it is not: on the control the form last had it on,
// when that can still take it, else on the form's first control in the tab order, else
// on the window itself, so that its keys (its letters, the arrows) work at once.
void takeKeys(QMdiSubWindow& sub)
{
    const auto inside = [&sub](const QWidget* w) { return w && (w == &sub || sub.isAncestorOf(w)); };
    if (inside(QApplication::focusWidget()) || !sub.isVisible()) return;
    QWidget* form = sub.widget();
    const auto usable = [&](QWidget* w) {
        return inside(w) && w->isEnabled() && w->isVisibleTo(&sub) && w->focusPolicy() != Qt::NoFocus;
    };
    QWidget* target = form ? form->focusWidget() : nullptr;
    if (!usable(target)) target = form ? FirstTabStop(*form) : nullptr;
    if (!usable(target)) target = &sub;
    target->setFocus(Qt::OtherFocusReason);
}

void bringToFront(QMdiArea& area, QMdiSubWindow& sub, QMdiSubWindow* opener)
{
    if (opener && opener != &sub) {
        ReturnToOpener* back = nullptr;
        for (QObject* c : sub.children())
            if (!back) back = dynamic_cast<ReturnToOpener*>(c);
        if (!back) back = new ReturnToOpener(sub);
        back->opener = opener;
    }
    if (sub.isMinimized()) sub.showNormal();
    else sub.show();
    // The frame takes the activation first where no window has it (after a box the
    // window system gave it to no one): activated later, it would bring up the child
    // it activated last, the desktop, instead of this one.
    if (QWidget* frame = area.window(); frame->isVisible() && !frame->isActiveWindow()) frame->activateWindow();
    area.setActiveSubWindow(&sub);
    // The work area gives a new child the first control of its focus chain that has a
    // focus policy, shown or not: in a report whose first such control is hidden (the
    // receipts summary's sort boxes) or disabled, that took nothing, and the keys stayed
    // in the desktop behind it until a click.  A window opened by a key takes the keys.
    takeKeys(sub);
}

// Adds a new form as a child window of the work area.
QMdiSubWindow* addChild(QMdiArea& area, QWidget* form)
{
    QMdiSubWindow* sub = area.addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    KeepFocusOnReturn(*sub);
    return sub;
}

// A new form of that name, made as the registry makes it, or null.  A form whose
// reads failed as it was made (told where they failed), or whose read the clerk
// stopped, would show nothing or half of what it is for: it is dropped, null returned,
// and `unread` set, so that nothing more is told.
std::unique_ptr<QWidget> makeForm(const QString& name, bool& unread)
{
    const unsigned failedBefore = MainDbReadsFailed();
    std::unique_ptr<QWidget> made(formregistry::Create(name));
    unread = made && (WaitStoppedInOperation() || MainDbReadsFailed() != failedBefore);
    if (unread) made.reset();
    return made;
}

std::vector<DocumentOpeningReads>& openingReads()
{
    static std::vector<DocumentOpeningReads> reads;
    return reads;
}

QWidget* open(const QString& name, const double* documentId)
{
    QMdiArea* area = MainMdiArea();
    if (!area) {
        TellFormUnavailable(name);
        return nullptr;
    }
    QMdiSubWindow* const opener = area->activeSubWindow();
    QMdiSubWindow* sub = openChild(*area, name);
    std::unique_ptr<QWidget> made;
    QWidget* form = sub ? sub->widget() : nullptr;
    if (!form) {
        // The reads the new window will open the document with, on their way while it is made.
        if (documentId) SendRecordSetsAheadOnMainDB(DocumentOpeningReadsOf(name, *documentId));
        bool unread = false;
        made = makeForm(name, unread);
        if (unread) return nullptr;
        form = made.get();
    }
    if (!form || dynamic_cast<CallerBoundForm*>(form)) {
        TellFormUnavailable(name);
        return nullptr;
    }
    if (documentId) {
        auto* doc = dynamic_cast<DocumentWindow*>(form);
        if (!doc) {
            TellFormUnavailable(name);
            return nullptr;
        }
        // An open window with unsaved changes of another document keeps them unless the
        // operator lets them go; either way it is brought up.
        const bool keepsChanges = !made && doc->DocumentId() != *documentId && doc->HasUnsavedChanges() && !ConfirmDropUnsavedChanges();
        // An open window that keeps its document (it said why) is still brought up.
        if (!keepsChanges && !doc->SetDocumentId(*documentId) && made) return nullptr;
    }
    if (made) sub = addChild(*area, made.release());
    bringToFront(*area, *sub, opener);
    return form;
}
} // namespace

bool AddDocumentOpeningReads(DocumentOpeningReads reads)
{
    openingReads().push_back(std::move(reads));
    return true;
}

std::vector<Connection::Query> DocumentOpeningReadsOf(const QString& formName, double dblDocumentId)
{
    for (const DocumentOpeningReads& reads : openingReads())
        if (std::vector<Connection::Query> queries = reads(formName, dblDocumentId); !queries.empty()) return queries;
    return {};
}

QWidget* OpenForm(const QString& strFormName) { return open(strFormName, nullptr); }

QWidget* OpenForm(const QString& strFormName, double dblDocumentId) { return open(strFormName, &dblDocumentId); }

QWidget* OpenForm(const QString& strFormName, const std::function<bool(QWidget&)>& prepare)
{
    QMdiArea* area = MainMdiArea();
    if (!area) {
        TellFormUnavailable(strFormName);
        return nullptr;
    }
    QMdiSubWindow* const opener = area->activeSubWindow();
    QMdiSubWindow* sub = openChild(*area, strFormName);
    std::unique_ptr<QWidget> made;
    QWidget* form = sub ? sub->widget() : nullptr;
    if (!form) {
        bool unread = false;
        made = makeForm(strFormName, unread);
        if (unread) return nullptr;
        form = made.get();
    }
    if (!form || dynamic_cast<CallerBoundForm*>(form)) {
        TellFormUnavailable(strFormName);
        return nullptr;
    }
    if (prepare && !prepare(*form)) return nullptr;
    if (made) sub = addChild(*area, made.release());
    bringToFront(*area, *sub, opener);
    return form;
}

bool ConfirmDropUnsavedChanges()
{
    return MsgBox(QStringLiteral("当前窗口中的单据已经修改但还没有保存，打开另一张单据将放弃这些修改，确认要继续吗？"),
                  vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, QStringLiteral("请确认")) == vb::vbYes;
}

void KeepFocusOnReturn(QMdiSubWindow& sub) { new KeepFocus(sub); }

void CloseOnlyWithTheFrame(QMdiSubWindow& sub)
{
    // No control box: no close, minimise or maximise button and no system menu, whose
    // Close (Ctrl+F4) would close it too.  The caption stays.
    sub.setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    new CloseWithFrameOnly(sub);
}

void CloseAllFormWindows()
{
    QMdiArea* area = MainMdiArea();
    if (!area) return;
    const QScopedValueRollback<bool> ending(closingAll, true);
    // The windows on top first, as the operator sees them.
    const QList<QMdiSubWindow*> subs = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        const QPointer<QMdiSubWindow> sub = *it;
        if (!sub || !sub->close()) continue;
        delete sub.data();
    }
}
