#pragma once
// How the shell shows its modal windows.  The program shows them as usual; tests put
// in a runner that drives a dialog by its controls without an event loop.
#include <QString>
#include <functional>

class QDialog;
class QWidget;

using ModalRunner = std::function<int(QDialog&)>;
// Shows a dialog modally and returns its result.
int ShowModal(QDialog& dlg);
// Replaces the way dialogs are shown; an empty runner restores QDialog::exec.
void SetModalRunner(ModalRunner runner);

// Caption made of the product name and the program's version: "<name> V<major>.<minor>.<patch>".
QString ProgramCaption();

class QLabel;
// The left-hand picture of the login windows: the picture file when it exists, a
// built-in one otherwise.
QLabel* MakeLoginLeftPicture(QWidget* parent);
// Window flags of a fixed dialog without a control box.
void MakeFixedDialog(QDialog* dlg);
