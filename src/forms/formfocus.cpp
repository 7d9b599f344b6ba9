#include "forms/formfocus.h"
#include <QWidget>

namespace {
bool CanTakeFocus(const QWidget& form, const QWidget* w)
{
    return w && form.isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(&form) &&
           (w->focusPolicy() & Qt::TabFocus) != 0;
}

bool HoldsFocus(const QWidget& form, const QWidget* w)
{
    // A control that takes the focus by a click only (a grid's editor, a read-only
    // box) still holds it well: the form keeps the keys.
    return w && form.isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(&form);
}
} // namespace

void KeepFocusInForm(QWidget& form, QWidget* home)
{
    if (HoldsFocus(form, form.window()->focusWidget())) return;
    QWidget* target = CanTakeFocus(form, home) ? home : nullptr;
    for (QWidget* w = form.nextInFocusChain(); !target && w && w != &form; w = w->nextInFocusChain())
        if (CanTakeFocus(form, w)) target = w;
    if (target) target->setFocus(Qt::OtherFocusReason);
}
