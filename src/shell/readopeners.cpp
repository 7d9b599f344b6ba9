/*
 * Opens a bill for reading by its id: each of the four openers hands its right, form name and
 * refusal text to showRead, which checks the right before it opens the window.
 */
#include "readopeners.h"
#include "openform.h"
#include "rules/permissions.h"

namespace {
void showRead(const QString& right, const QString& formName, const QString& refusal, double id)
{
    // Without the right the call ends here, so no form is opened for the id.
    if (!CanUseFunctionOrTell(right, refusal)) return;
    OpenForm(formName, id);
}
} // namespace

void ShowPfxsdRead(double dblId)
{
    showRead(QStringLiteral("Pfxsd_Read"), QStringLiteral("frmyw_Pfxsd_Read"), QStringLiteral("你没有回顾批发销售单的权限；"), dblId);
}

void ShowPfthdRead(double dblId)
{
    showRead(QStringLiteral("Pfthd_Read"), QStringLiteral("frmyw_Pfthd_Read"), QStringLiteral("你没有回顾批发退货单的权限；"), dblId);
}

void ShowCgthdRead(double dblId)
{
    showRead(QStringLiteral("Cgthd_Read"), QStringLiteral("frmyw_Cgthd_Read"), QStringLiteral("你没有回顾采购退货单的权限；"), dblId);
}

void ShowCgjhdRead(double dblId)
{
    showRead(QStringLiteral("Cgjhd_Read"), QStringLiteral("frmyw_Cgjhd_Read"), QStringLiteral("你没有回顾采购进货单的权限；"), dblId);
}
