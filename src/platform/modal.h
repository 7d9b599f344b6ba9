#pragma once
// How every layer shows its modal windows.  The program shows them as usual; tests put
// in a runner that drives a dialog by its controls without an event loop.  No dialog
// calls exec() itself, so that a test can answer every one of them.
#include <functional>

class QDialog;

using ModalRunner = std::function<int(QDialog&)>;
// Shows a dialog modally and returns its result.
int ShowModal(QDialog& dlg);
// Replaces the way dialogs are shown; an empty runner restores QDialog::exec.
void SetModalRunner(ModalRunner runner);
