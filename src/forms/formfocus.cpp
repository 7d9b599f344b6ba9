#include "forms/formfocus.h"
#include <QApplication>
#include <QMenuBar>
#include <QWidget>

namespace {
// A control of the form that is enabled and shown (a grid's editor or a read-only box
// that takes the focus by a click only still holds it well: the form keeps the keys).
bool Usable(const QWidget& form, const QWidget* w)
{
    return w && form.isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(&form);
}

bool CanTakeFocus(const QWidget& form, const QWidget* w)
{
    return Usable(form, w) && (w->focusPolicy() & Qt::TabFocus) != 0;
}
} // namespace

FocusAcrossLock::FocusAcrossLock(QWidget& form) : m_form(form), m_before(form.window()->focusWidget()) {}

void FocusAcrossLock::Keep(QWidget* home)
{
    QWidget* now = m_form.window()->focusWidget();
    if (m_before && m_before == now && Usable(m_form, now)) return;
    QWidget* target = CanTakeFocus(m_form, home) ? home : nullptr;
    for (QWidget* w = m_form.nextInFocusChain(); !target && w && w != &m_form; w = w->nextInFocusChain())
        if (CanTakeFocus(m_form, w)) target = w;
    if (target) target->setFocus(Qt::OtherFocusReason);
}

QWidget* FirstTabStop(QWidget& panel)
{
    for (QWidget* w = panel.nextInFocusChain(); w && w != &panel; w = w->nextInFocusChain())
        if (CanTakeFocus(panel, w)) return w;
    return nullptr;
}

void FocusAfterCommand(QWidget& target)
{
    target.setFocus(Qt::OtherFocusReason);
    // Watched until the clerk's focus is elsewhere in the window: the menu bar may take it
    // back only as the window is active again, after the command's dialog has gone.
    auto* watch = new QObject(&target);
    QObject::connect(qApp, &QApplication::focusChanged, watch, [watch, t = &target](QWidget*, QWidget* now) {
        if (!now || now->window() != t->window() || now == t) return;
        auto* bar = qobject_cast<QMenuBar*>(now);
        // A menu bar with a menu lit is the clerk's own Alt or letter: it stays.
        if (bar && !bar->activeAction() && t->isEnabled() && t->isVisible()) t->setFocus(Qt::OtherFocusReason);
        watch->deleteLater();
    });
}
