#pragma once
// The look of the shell's own dialogs: caption, login picture, fixed frame.  They are
// shown, like every dialog, through ShowModal.
#include "platform/modal.h"
#include <QString>

class QDialog;
class QWidget;

// Caption made of the product name and the program's version: "<name> V<major>.<minor>.<patch>".
QString ProgramCaption();
// The program's version as shown: "V<major>.<minor>.<patch>".
QString ProgramVersionText();

class QLabel;
// The left-hand picture of the login windows: the picture file when it exists, a
// built-in one otherwise.
QLabel* MakeLoginLeftPicture(QWidget* parent);
// Window flags of a fixed dialog without a control box.
void MakeFixedDialog(QDialog* dlg);
