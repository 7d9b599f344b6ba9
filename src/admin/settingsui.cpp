/*
 * Puts a changed company name on the open main desktop, through its CompanyLineHolder interface
 * when it has one, otherwise into a child control found by name.
 */
#include "settingsui.h"
#include "data/globals.h"
#include "platform/formregistry.h"
#include <QLabel>
#include <QLineEdit>

CompanyLineHolder::~CompanyLineHolder() = default;

void RefreshCompanyLine(const QString& strGsName)
{
    if (pstrMainFormName.compare(QStringLiteral("frmxt_Main_Vanta"), Qt::CaseInsensitive) == 0) return;
    QWidget* main = formregistry::FindLoaded(QStringLiteral("frmxt_Main"));
    if (!main) return;
    const QString text = QStringLiteral("公司名称:") + strGsName;
    if (auto* holder = dynamic_cast<CompanyLineHolder*>(main)) {
        holder->SetCompanyLine(text);
        return;
    }
    // findChild matches the type as well as the name, so each kind needs its own search.
    if (auto* edit = main->findChild<QLineEdit*>(QStringLiteral("txtGsName"))) edit->setText(text);
    else if (auto* label = main->findChild<QLabel*>(QStringLiteral("txtGsName"))) label->setText(text);
}
