#pragma once
// The keyboard focus of a form that disables the panels it was typed in (a saved
// document or settlement, a report after 统计, a form locked while it works).
//
// Qt gives the focus of a control that is disabled with its panel to no one, and that
// of a button disabled itself to the next enabled control of the moment (退出, often).
// When the frame is inactive at that moment (the "saved" box has just closed), the
// frame, made active again, hands a lost focus to its first control, the desktop's, and
// the work area brings the desktop up over the form; while the frame is active the form
// keeps the activation but nothing in it takes a key, and Ctrl+Tab does nothing until a
// click.  So every such form, once its panels are set, puts the focus on the control it
// names for the new state.
#include <QPointer>

class QWidget;

// The same holds for a form made ready again (下一单): the button pressed disables
// itself while it has the focus, and Qt hands that to the next control of the moment,
// 退出, which the next Enter presses.  The form names where the new entry starts.
//
// Made before a form locks its controls (it remembers the one with the focus); Keep,
// once they are set, gives the focus to `home` (打印 of a saved document, the result
// grid of a report), or to the form's first control in the tab order that can take it
// when `home` cannot, unless the control that had it is still enabled in the form:
// a focus the lock did not touch stays where the operator left it.
class FocusAcrossLock {
public:
    explicit FocusAcrossLock(QWidget& form);
    void Keep(QWidget* home);

private:
    QWidget& m_form;
    QPointer<QWidget> m_before;
};

// The first control of `panel`, in the tab order, that takes the focus by Tab and is
// enabled: where an entry form's work starts (the first header field), null when none.
QWidget* FirstTabStop(QWidget& panel);

// Gives `target` the focus, and keeps it there from the menu bar: after a command run
// from a menu (客户 → 插入, its dialog saved by Alt+S), the window, active again, gave
// the focus back to the menu bar that had it as the dialog came up, and the list the
// command put it on took no key (Down and Shift+F10 did nothing).  Once the focus goes
// to another control of the window, or the menu bar has a menu lit (the clerk's own
// Alt), nothing more.
void FocusAfterCommand(QWidget& target);
