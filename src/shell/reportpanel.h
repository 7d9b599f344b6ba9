#pragma once
// The report panel of both main windows (their page "统计分析"): the report tree
// tvwList with the favourites, the sample picture PicRptDemo and note rtbRptNote of
// the node clicked last, the button btnShowReport "显示报表", and the pop-up band
// popRptList with the favourite tools.  The main window places the panel on its page,
// calls LoadTree when it loads and Unload when it unloads; the pop-up band goes into
// the window's own abrPopMenu when the window hands it over.
#include <QWidget>

class ActiveBar;
class ImageList;
class QLabel;
class QPushButton;
class QTextBrowser;
class TreeNode;
class TreeView;

class RptPanel : public QWidget {
    Q_OBJECT
public:
    // `abrPopMenu`: the host window's pop-up holder (nullptr: the panel makes its own).
    explicit RptPanel(QWidget* parent = nullptr, ActiveBar* abrPopMenu = nullptr);

    QLabel* lblRptList;
    TreeView* tvwList;
    QLabel* lblRptDemo;
    QLabel* PicRptDemo;
    QTextBrowser* rtbRptNote;
    QPushButton* btnShowReport;
    ImageList* imlIcons;
    ActiveBar* abrPopMenu;

    // At the window's load: fills the tree and shows the empty sample ("Null" files).
    void LoadTree();
    // At the window's unload: clears the tree.
    void Unload();
    // Selects the node of the key, makes it visible and shows its sample; false when
    // no node has the key (nothing changes then).
    bool PointToNode(const QString& strNodeKey);

    // The handlers of the panel.
    void tvwList_NodeClick(TreeNode* node);
    void tvwList_MouseUp(int button, int shift, int x, int y);
    void btnShowReport_Click();
    void PicRptDemo_DblClick();
    void abrPopMenu_BandOpen(const QString& bandName);
    void abrPopMenu_ToolClick(const QString& toolName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ExpandNodePath(TreeNode* node);
    bool selectedIsReport() const;
};
