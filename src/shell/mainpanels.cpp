#include "mainpanels.h"
#include "querypage.h"
#include "reportpanel.h"
#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>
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

void AddPageKeys(QWidget& host, QTabWidget& pages, std::function<void(int)> select)
{
    // Shortcuts, not key presses: the frame's window area takes Ctrl+Tab from every key
    // press inside it (to the next window), and a tab strip inside a page (the owed
    // lists') would take it before the page's own.  X gives Shift+Tab as Backtab; the
    // shortcut map finds Ctrl+Shift+Tab for it.
    const std::pair<QKeyCombination, int> keys[] = {{Qt::CTRL | Qt::Key_Tab, 1},
                                                    {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
                                                    {Qt::CTRL | Qt::Key_PageDown, 1},
                                                    {Qt::CTRL | Qt::Key_PageUp, -1}};
    for (const auto& [key, step] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), &host);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &host, [&pages, select, step = step] {
            const int n = pages.count();
            int at = pages.currentIndex();
            for (int pass = 0; pass < n; ++pass) {
                at = ((at + step) % n + n) % n;
                if (pages.isTabEnabled(at)) break;
            }
            // The page's controls take the focus along (the page stack moves it in).
            if (at != pages.currentIndex()) select(at);
        });
    }
}
