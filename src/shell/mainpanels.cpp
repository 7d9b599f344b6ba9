#include "mainpanels.h"
#include "querypage.h"
#include "reportpanel.h"
#include "forms/formfocus.h"
#include "platform/formkeys.h"
#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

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
    // Each page is a desktop of its own: the letters of one not shown are no one's (the
    // report tree's 选择报表(&N) stays on 统计分析; Alt+N elsewhere is 内部管理's).
    formkeys::ScreensOfTheirOwn(pages);
    // Shortcuts, not key presses: a tab strip inside a page (the owed lists') would take
    // the key before the page's own.  Ctrl+Tab belongs to the frame: it goes round the
    // windows, the desktop among them.  The keys are the host's window's (in the frame:
    // its sub-window's, where Qt gives them only while the focus is inside it): a click on
    // a page's tab or a module's picture, which take no focus, leaves the focus on the
    // sub-window itself, outside the host, where keys of the host and its children were
    // lost until the clerk clicked into a page.
    const std::pair<QKeyCombination, int> keys[] = {{Qt::CTRL | Qt::Key_PageDown, 1}, {Qt::CTRL | Qt::Key_PageUp, -1}};
    for (const auto& [key, step] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), &host);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &host, [&pages, select, step = step] {
            const int n = pages.count();
            int at = pages.currentIndex();
            for (int pass = 0; pass < n; ++pass) {
                at = ((at + step) % n + n) % n;
                if (pages.isTabEnabled(at)) break;
            }
            if (at != pages.currentIndex()) select(at);
            // The page stack hands the focus to the control the page had last, or to
            // the page itself, where no key works (the report tree of 统计分析 took no
            // arrow); from the page strip it moves none.  The page's work starts at its
            // first control; a page of icons alone has none and keeps what the stack gave.
            if (QWidget* page = pages.currentWidget())
                if (QWidget* first = FirstTabStop(*page)) first->setFocus(Qt::ShortcutFocusReason);
        });
    }
}
