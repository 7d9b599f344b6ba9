#include "mainpanels.h"
#include <QLabel>
#include <QVBoxLayout>
#include <QVariant>

// Until the report panel and the query page are part of the program, their pages
// say so; the refreshes of the query page are counted ("refreshCount") so that the
// host's page switching can be followed.
QWidget* MakeReportPanel(const QString& hostFormName, QWidget* page, ActiveBar*)
{
    auto* panel = new QLabel(QStringLiteral("统计分析：报表面板尚未提供。"), page);
    panel->setObjectName(QStringLiteral("RptPanel"));
    panel->setProperty("host", hostFormName);
    panel->setAlignment(Qt::AlignCenter);
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(panel);
    return panel;
}

QWidget* MakeQueryPage(const QString& hostFormName, QWidget* page, ActiveBar*)
{
    auto* panel = new QLabel(QStringLiteral("常用查询：应收应付列表尚未提供。"), page);
    panel->setObjectName(QStringLiteral("QryPage"));
    panel->setProperty("host", hostFormName);
    panel->setProperty("refreshCount", 0);
    panel->setAlignment(Qt::AlignCenter);
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(panel);
    return panel;
}

void LoadHostedPanels(QWidget*, QWidget*) {}
void UnloadHostedPanels(QWidget*, QWidget*) {}

void RefreshQueryPage(QWidget* queryPage)
{
    if (queryPage) queryPage->setProperty("refreshCount", queryPage->property("refreshCount").toInt() + 1);
}

bool PointReportPanelToNode(QWidget*, const QString&) { return false; }
void HostedPanelsToolClick(QWidget*, QWidget*, const QString&) {}
