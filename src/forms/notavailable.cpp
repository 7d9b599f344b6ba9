/*
 * Looks a form name up in the registry; on a miss the message is shown before false is returned.
 */
#include "forms/notavailable.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"

void ShowFunctionNotAvailable()
{
    MsgBox(QStringLiteral("该功能尚未提供，暂时不能使用。"), vb::vbInformation, QStringLiteral("提示信息"));
}

bool FormIsAvailable(const QString& strFormName)
{
    if (formregistry::IsRegistered(strFormName))
        return true;
    ShowFunctionNotAvailable();
    return false;
}
