#pragma once
// The salesman browser: a push browser beside the goods window's commission page.  Its
// list is read once, when it is loaded; every salesman the operator inserts is handed
// to the target through YwyBonusRateTarget (popups/pushtargets.h).  It is unloaded
// with the forms that showed it (ShowPushBrowser) and when the goods window closes.
#include "popups/popupprotocol.h"

class ActiveBar;
class QLabel;
class QPushButton;
class VSFlexGrid;

class frmpop_YwyViewer : public PushBrowser {
    Q_OBJECT
public:
    explicit frmpop_YwyViewer(QWidget* parent = nullptr);
    ~frmpop_YwyViewer() override;  // the unload: saves the list layout

    // Places the window near the lower right of the main window.
    void LoadForFirstCaller() override;
    // Pushes the selected salesmen, in the order of the selection.
    void btnInsert_Click();

    QLabel* lblBanner;
    QPushButton* btnInsert;
    QPushButton* btnExit;
    VSFlexGrid* grdView;
    ActiveBar* abrPopMenu;
};

// The goods window's side: shows the browser for frmTarget (a YwyBonusRateTarget) and
// its commission grid; returns it, or nullptr when it is not available.
PushBrowser* ShowYwyViewer(QWidget* frmTarget, VSFlexGrid* grdTarget);
void UnloadYwyViewer();
