#pragma once
// How the shell shows its modal windows and common file dialogs.  The program shows
// them as usual; tests put in runners that drive a dialog by its controls, or answer
// a file dialog, without an event loop.
#include <QString>
#include <functional>

class QDialog;
class QWidget;

using ModalRunner = std::function<int(QDialog&)>;
// Shows a dialog modally and returns its result.
int ShowModal(QDialog& dlg);
// Replaces the way dialogs are shown; an empty runner restores QDialog::exec.
void SetModalRunner(ModalRunner runner);

struct FileChoice {
    bool save = false;       // a save dialog (else an open dialog)
    QString title;
    QString startPath;       // folder, or folder + default file name
    QString filter;          // in the form "QMB1文件|*.QMB1"
};
using FileChooser = std::function<QString(const FileChoice&)>;
// A common dialog whose question goes through ChooseFile.
#include "platform/commondialog.h"
class ShellFileDialog : public CommonDialog {
public:
    explicit ShellFileDialog(QWidget* parent = nullptr) : CommonDialog(parent), m_owner(parent) {}

protected:
    QString AskFileName(bool save) override;

private:
    QWidget* m_owner;
};
// Asks for a file; an empty text when the operator cancels.
QString ChooseFile(QWidget* parent, const FileChoice& choice);
void SetFileChooser(FileChooser chooser);

// Caption made of the product name and the program's version: "<name> V<major>.<minor>.<patch>".
QString ProgramCaption();

class QLabel;
// The left-hand picture of the login windows: the picture file when it exists, a
// built-in one otherwise.
QLabel* MakeLoginLeftPicture(QWidget* parent);
// Window flags of a fixed dialog without a control box.
void MakeFixedDialog(QDialog* dlg);
