#include "mainpanels.h"
#include "querypage.h"
#include "reportpanel.h"
#include <QVBoxLayout>

namespace {
void mainPanelsFill(QWidget* page, QWidget* panel)
{
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(panel);
}
} // namespace

QWidget* MakeReportPanel(const QString&, QWidget* page, ActiveBar* abrPopMenu)
{
    auto* panel = new RptPanel(page, abrPopMenu);
    mainPanelsFill(page, panel);
    return panel;
}

QWidget* MakeQueryPage(const QString& hostFormName, QWidget* page, ActiveBar* abrPopMenu)
{
    auto* panel = new QryPage(hostFormName, page, abrPopMenu);
    mainPanelsFill(page, panel);
    return panel;
}

void LoadHostedPanels(QWidget* reportPanel, QWidget* queryPage)
{
    auto* qry = qobject_cast<QryPage*>(queryPage);
    if (qry) qry->LoadLayouts();  // grdYf, then grdYs
    if (auto* rpt = qobject_cast<RptPanel*>(reportPanel)) rpt->LoadTree();
    if (qry) qry->ShowDays();
}

void UnloadHostedPanels(QWidget* reportPanel, QWidget* queryPage)
{
    if (auto* rpt = qobject_cast<RptPanel*>(reportPanel)) rpt->Unload();
    if (auto* qry = qobject_cast<QryPage*>(queryPage)) qry->SaveLayouts();
}

void RefreshQueryPage(QWidget* queryPage)
{
    if (auto* qry = qobject_cast<QryPage*>(queryPage)) qry->RefreshCurrentTab();
}

bool PointReportPanelToNode(QWidget* reportPanel, const QString& strNodeKey)
{
    auto* rpt = qobject_cast<RptPanel*>(reportPanel);
    return rpt && rpt->PointToNode(strNodeKey);
}

// The panels take their own tools from the host's abrPopMenu (they connect to it when
// they are made); nothing is left for the host to pass on.
void HostedPanelsToolClick(QWidget*, QWidget*, const QString&) {}
