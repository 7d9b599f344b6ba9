#pragma once
// The keyboard focus of a form that disables the panels it was typed in (a saved
// document or settlement, a report after 统计, a form locked while it works).
//
// Qt gives the focus of a control that is disabled with its panel to no one.  When the
// frame is inactive at that moment (the "saved" box has just closed), the frame, made
// active again, hands the focus to its first control, the desktop's, and the work area
// brings the desktop up over the form; while the frame is active the form keeps the
// activation but nothing in it takes a key, and Ctrl+Tab does nothing until a click.
// So every such form, once its panels are set, keeps the focus on one of its own
// enabled controls.
class QWidget;

// When the focus of `form`'s window is not on an enabled, shown control of `form`,
// gives it to `home` (the control the form names for this state: 打印 of a saved
// document, the result grid of a report) if `home` can take it, else to the first
// control of `form` in the tab order that can.  A focus already on an enabled control
// of the form stays where it is.
void KeepFocusInForm(QWidget& form, QWidget* home);
