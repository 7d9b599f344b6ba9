/*
 * ShowPopup judges the outcome by the cancel flag, which Confirm lowers, and ignores what
 * ShowModal returns.
 */
#include "popupdialog.h"
#include "modal.h"
#include "msgbox.h"

PopupDialog::PopupDialog(QWidget* parent) : QDialog(parent) {}

void PopupDialog::Confirm()
{
    mblnIsCancel = false;
    accept();
}

bool ShowPopup(PopupDialog& dlg)
{
    dlg.mblnIsCancel = true;
    // Cleared before Init, which may raise it, so an earlier failed read cannot block a reused
    // dialog.
    dlg.m_unread = false;
    dlg.Init();
    if (dlg.m_unread) return false;
    ShowModal(dlg);
    return !dlg.mblnIsCancel;
}

void TellFormUnavailable(const QString& strFormName)
{
    MsgBox(QStringLiteral("窗口“") + strFormName + QStringLiteral("”不可用。"), vb::vbExclamation | vb::vbOKOnly,
           QStringLiteral("提示信息"));
}
