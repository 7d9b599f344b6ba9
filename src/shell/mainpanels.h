#pragma once
// The two panels that both main windows host: the report panel (page "统计分析") and
// the query page (page "常用查询", the lists of money still owed).  The windows reach
// them only through these calls, so the panels are placed in one spot for both.
#include <QString>
#include <functional>

class ActiveBar;
class QTabWidget;
class QWidget;

// The report panel on `page`, its pop-up band in the host's abrPopMenu.
QWidget* MakeReportPanel(const QString& hostFormName, QWidget* page, ActiveBar* abrPopMenu);
// The query page on `page`, its grid layouts under the host's name.
QWidget* MakeQueryPage(const QString& hostFormName, QWidget* page, ActiveBar* abrPopMenu);

// At the host's load: the report tree and empty sample; the grid layouts and the day
// counts of the query page.
void LoadHostedPanels(QWidget* reportPanel, QWidget* queryPage);
// At the host's unload: the tree cleared, the grid layouts saved.
void UnloadHostedPanels(QWidget* reportPanel, QWidget* queryPage);
// Reads the list of the query page's current tab again.
void RefreshQueryPage(QWidget* queryPage);
// Selects the report node of the key; false when no node has it.
bool PointReportPanelToNode(QWidget* reportPanel, const QString& strNodeKey);
// A tool of the host's abrPopMenu that belongs to one of the panels (the panels
// connect to the host's abrPopMenu themselves: nothing is left to pass on).
void HostedPanelsToolClick(QWidget* reportPanel, QWidget* queryPage, const QString& toolName);

// The page keys of a main window: Ctrl+PageDown shows the next page of `pages`,
// Ctrl+PageUp the one before, round past the ends, from any control of the window (a
// control that claims such a key for itself keeps it), and puts the focus on the first
// control of the page shown.  `select` shows a page as the window's own chooser does.
// The pages are desktops of their own: a caption's letter on a page not shown goes
// nowhere, and no letter brings such a page forward.
// (Ctrl+Tab and Ctrl+F6 are the frame's: they go round its windows.)
void AddPageKeys(QWidget& host, QTabWidget& pages, std::function<void(int)> select);
