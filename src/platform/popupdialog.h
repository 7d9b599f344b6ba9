#pragma once
// The contract of every modal pop-up: the caller sets the dialog's typed public
// members, calls Init, shows it through ShowModal and reads the cancel flag and the
// results through the same C++ types.  Nothing is set or called by a member's name, so
// a misspelt or missing member fails to build instead of passing silently.
//
// A caller that may not include the dialog's header (a lower layer, or one that only
// knows the dialog by its registered name) asks CreatePopup for the small interface the
// dialog implements; a missing form or a dialog of another kind is refused plainly and
// is never read as a confirmation.
#include "platform/formregistry.h"
#include <QDialog>
#include <QString>
#include <memory>

class PopupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PopupDialog(QWidget* parent = nullptr);

    // Prepares the dialog from the members the caller set; called once before it shows.
    virtual void Init() {}

    // True until the operator confirms.  One flag under both names the dialogs use.
    bool mblnIsCancel = true;
    bool& blnIsCancel = mblnIsCancel;

    // The operator's confirmation: clears the cancel flag and closes with Accepted.
    void Confirm();

protected:
    // Called by Init once a read of what the dialog is for has failed (told where it
    // failed): ShowPopup then shows nothing, and the dialog stays cancelled.
    void NoteUnread() { m_unread = true; }

private:
    bool m_unread = false;
    friend bool ShowPopup(PopupDialog& dlg);
};

// Runs the contract on a dialog whose members are set: raises the cancel flag, calls
// Init, shows it through ShowModal (not when Init could not read what it is for).  True
// only when the operator confirmed.
bool ShowPopup(PopupDialog& dlg);

// The message that refuses a window which is not part of the program or not of the
// kind the caller needs: "窗口“<name>”不可用。" titled "提示信息".
void TellFormUnavailable(const QString& strFormName);

// A new instance of the registered form as the interface T (a PopupDialog subclass);
// nullptr, after TellFormUnavailable, when no form has that name or the form does not
// implement T.
template <class T>
std::unique_ptr<T> CreatePopup(const QString& strFormName)
{
    std::unique_ptr<QWidget> w(formregistry::Create(strFormName));
    if (auto* typed = qobject_cast<T*>(w.get())) {
        w.release();
        return std::unique_ptr<T>(typed);
    }
    TellFormUnavailable(strFormName);
    return nullptr;
}
