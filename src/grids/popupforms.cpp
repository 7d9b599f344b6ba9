/*
 * Opens pop-ups by form name, sets their members before they are shown, and changes the caller's
 * text box only after ShowPopup returns true. When CreatePopup supplies no dialog, the routine
 * ends with nothing changed.
 */
#include "popupforms.h"
#include "platform/widgets.h"
#include "rules/billnum.h"
#include "platform/modal.h"

bool EditBillBz(const QString& strTargetFormName, const QString& strBillNum, TextBox& txtBz)
{
    auto dlg = CreatePopup<BillBzEditPopup>(QStringLiteral("frmpop_BillBz_Edit"));
    if (!dlg) return false;
    dlg->mstrBz = txtBz.Text();
    dlg->mstrTargetFormName = strTargetFormName;
    dlg->mstrBillNum = strBillNum;
    if (!ShowPopup(*dlg)) return false;
    txtBz.SetText(dlg->mstrBz);
    return true;
}

bool ShowBillBz(const QString& strBz)
{
    auto dlg = CreatePopup<BillBzReadPopup>(QStringLiteral("frmpop_BillBz_Read"));
    if (!dlg) return false;
    dlg->mstrBz = strBz;
    // The result is ignored because a reader has nothing to confirm; true means only that the
    // dialog was available.
    ShowPopup(*dlg);
    return true;
}

bool EditBillNumFormat(const QString& strBillCnName, const QString& strBillCode, TextBox& txtNum)
{
    auto dlg = CreatePopup<NumFormatPopup>(QStringLiteral("frmsys_NumFormat"));
    if (!dlg) return false;
    dlg->mstrBillCnName = strBillCnName;
    dlg->mstrBillEnName = strBillCode;
    if (!ShowPopup(*dlg)) return false;
    // Runs after the dialog has stored the rule, so the number follows the new one and replaces
    // whatever the box held.
    txtNum.SetText(GetNewBillNum(strBillCode));
    return true;
}

void ShowOperateSetting(QWidget* parent)
{
    // The settings dialog is the administration's: opened by its name.
    if (auto dlg = CreatePopup<QDialog>(QStringLiteral("frmsys_OperateSetting"))) {
        // Without the flags argument, setParent would clear the window flags and embed the dialog
        // inside parent.
        if (parent) dlg->setParent(parent, dlg->windowFlags());
        ShowModal(*dlg);
    }
}

bool ShowComboDefSetting(const QString& strUserFormName)
{
    auto dlg = CreatePopup<ComboDefSettingPopup>(QStringLiteral("frmsys_DefSetting"));
    if (!dlg) return false;
    dlg->strUserFormName = strUserFormName;
    return ShowPopup(*dlg);
}
