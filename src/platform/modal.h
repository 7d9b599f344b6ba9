#pragma once
// How every layer shows its modal windows.  The program shows them as usual; tests put
// in a runner that drives a dialog by its controls without an event loop.  No dialog
// calls exec() itself, so that a test can answer every one of them.
#include <functional>

class QDialog;
class QWidget;

using ModalRunner = std::function<int(QDialog&)>;
// Shows a dialog modally and returns its result.  The window that was active before
// (else the dialog's owner) is made active again when it closes: the window system
// would otherwise leave the keyboard with no window of the program, and the frame,
// activated later, would bring up the window it activated last instead of the one
// the operator works in.
int ShowModal(QDialog& dlg);
// The window a message box or input box belongs to: the active modal dialog, else the
// active window, else the program's main window (a box shown before the frame was
// first activated would otherwise belong to no window, and so would every box after
// it, since none gives the activation back).  nullptr when no window is shown.
QWidget* ModalOwner();
// Replaces the way dialogs are shown; an empty runner restores QDialog::exec.
void SetModalRunner(ModalRunner runner);
