#pragma once
// The common key handling of the goods pop-ups: Escape anywhere in the window does
// what its close button does (OnEscape), and Enter never presses a default button of
// its own accord: each pop-up says what Enter does where.
#include "platform/popupdialog.h"
#include <QKeyEvent>

class SpPopup : public PopupDialog {
    Q_OBJECT
public:
    using PopupDialog::PopupDialog;

    // Cancelling: the cancel flag up, the window hidden (never unloaded).
    void Cancel()
    {
        mblnIsCancel = true;
        reject();
    }
    virtual void OnEscape() { Cancel(); }
    // Enter that reached the window itself (not consumed by a control).
    virtual void OnEnter() {}

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        switch (e->key()) {
        case Qt::Key_Escape: OnEscape(); return;
        case Qt::Key_Return:
        case Qt::Key_Enter: OnEnter(); return;
        default: PopupDialog::keyPressEvent(e);
        }
    }
    void reject() override { QDialog::reject(); }
};
