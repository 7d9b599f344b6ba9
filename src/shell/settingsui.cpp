#include "settingsui.h"
#include "data/globals.h"
#include "platform/formregistry.h"
#include <QLabel>
#include <QLineEdit>

CompanyLineHolder::~CompanyLineHolder() = default;

QLabel* MakeTitleBanner(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("lblTitle"));
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 5);
    f.setBold(true);
    l->setFont(f);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("QLabel#lblTitle { background: white; color: #1d3f7a; padding: 8px 12px; "
                                    "border-bottom: 1px solid #b8c4d6; }"));
    l->setMinimumHeight(44);
    return l;
}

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
    if (auto* edit = main->findChild<QLineEdit*>(QStringLiteral("txtGsName"))) edit->setText(text);
    else if (auto* label = main->findChild<QLabel*>(QStringLiteral("txtGsName"))) label->setText(text);
}
