#include "openform.h"
#include "forms/framehost.h"
#include "forms/docroles.h"
#include "platform/formregistry.h"
#include "platform/popupdialog.h"
#include <QApplication>
#include <QMdiArea>
#include <QEvent>
#include <QMdiSubWindow>
#include <QPointer>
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
// frame would otherwise choose the desktop.  The focus goes back to the control that
// opened the child (修改, or the grid row): the window's own choice could be a
// control beside it, such as 删除, which the next Enter would press.
class ReturnToOpener : public QObject {
public:
    explicit ReturnToOpener(QMdiSubWindow& child) : QObject(&child), m_child(&child) { child.installEventFilter(this); }
    QPointer<QMdiSubWindow> opener;
    QPointer<QWidget> openerFocus;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close && opener) {
            const QPointer<QMdiSubWindow> back = opener, closed = m_child;
            const QPointer<QWidget> focus = openerFocus;
            QTimer::singleShot(0, back, [back, closed, focus] {
                if (!back || (closed && closed->isVisible())) return;  // gone, or the close was refused
                if (QMdiArea* area = back->mdiArea()) area->setActiveSubWindow(back);
                if (focus && back->isAncestorOf(focus) && focus->isEnabled() && focus->isVisibleTo(back))
                    focus->setFocus(Qt::OtherFocusReason);
            });
        }
        return false;
    }

private:
    QPointer<QMdiSubWindow> m_child;
};

// The control of `opener` that has the focus, or had it last.
QWidget* focusIn(QMdiSubWindow& opener)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && opener.isAncestorOf(focus)) return focus;
    return opener.widget() ? opener.widget()->focusWidget() : nullptr;
}

void bringToFront(QMdiArea& area, QMdiSubWindow& sub, QMdiSubWindow* opener)
{
    if (opener && opener != &sub) {
        ReturnToOpener* back = nullptr;
        for (QObject* c : sub.children())
            if (!back) back = dynamic_cast<ReturnToOpener*>(c);
        if (!back) back = new ReturnToOpener(sub);
        back->opener = opener;
        back->openerFocus = focusIn(*opener);
    }
    if (sub.isMinimized()) sub.showNormal();
    else sub.show();
    area.setActiveSubWindow(&sub);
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
        made.reset(formregistry::Create(name));
        form = made.get();
    }
    if (!form) {
        TellFormUnavailable(name);
        return nullptr;
    }
    if (documentId) {
        auto* doc = dynamic_cast<DocumentWindow*>(form);
        if (!doc) {
            TellFormUnavailable(name);
            return nullptr;
        }
        // An open window that keeps its document (it said why) is still brought up.
        if (!doc->SetDocumentId(*documentId) && made) return nullptr;
    }
    if (made) {
        sub = area->addSubWindow(made.release());
        sub->setAttribute(Qt::WA_DeleteOnClose);
    }
    bringToFront(*area, *sub, opener);
    return form;
}
} // namespace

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
        made.reset(formregistry::Create(strFormName));
        form = made.get();
    }
    if (!form) {
        TellFormUnavailable(strFormName);
        return nullptr;
    }
    if (prepare && !prepare(*form)) return nullptr;
    if (made) {
        sub = area->addSubWindow(made.release());
        sub->setAttribute(Qt::WA_DeleteOnClose);
    }
    bringToFront(*area, *sub, opener);
    return form;
}

void CloseAllFormWindows()
{
    QMdiArea* area = MainMdiArea();
    if (!area) return;
    // The windows on top first, as the operator sees them.
    const QList<QMdiSubWindow*> subs = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        const QPointer<QMdiSubWindow> sub = *it;
        if (!sub || !sub->close()) continue;
        delete sub.data();
    }
}
