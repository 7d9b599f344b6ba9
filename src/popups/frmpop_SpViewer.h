#pragma once
// The goods browser frmpop_SpViewer ("商品浏览器"): a push browser that stays open
// beside the form that opened it and pushes the goods the operator inserts into that
// form through the call-backs of popups/pushtargets.h.  Four ways to find goods, one
// per tab: a category of the goods tree, a search of all goods by name, barcode or own
// number, a customer's agreed prices and a supplier's.  Callers show it through
// ShowSpViewer (popups/popupprotocol.h).
#include "popups/popupprotocol.h"
#include <QString>

class ActiveBar;
class ComboBox;
class ImageList;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class TabStrip;
class TextBox;
class TreeNode;
class TreeView;
class VSFlexGrid;

class frmpop_SpViewer : public PushBrowser {
    Q_OBJECT
public:
    explicit frmpop_SpViewer(QWidget* parent = nullptr);
    ~frmpop_SpViewer() override;  // the unload: saves the layouts and the size

    // Inputs: the customer and the supplier to preselect, -1 for none.
    long mlngKhId = -1;
    long mlngGysId = -1;

    // The load-time work: preselection, visible tabs by the target's name, size.
    void LoadForFirstCaller() override;

    // Operations of the browser.
    void LoadSplbTree();
    void SplbNodeClick(TreeNode* node);
    // lngRange: 1 barcode, 2 own number, 3 name.
    void ShowSearchList(long lngRange, const QString& strWhat);
    void ShowKhSpList();
    void ShowGysSpList();
    // The insertion into the target (btnInsert, Enter and double clicks in the lists).
    void btnInsert_Click();
    // The customer and supplier pickers (btnFindKh, btnFindGys; Enter in the combos).
    void FindKh();
    void FindGys();

    // Whether a tab is shown (the item tabs are shown only for their kinds of target).
    bool TabShown(int index) const;
    // The statement of the second tab's search, or empty when it runs none.
    QString SearchSql(long lngRange, const QString& strWhat) const;
    // The remembered category key ("" after loading).
    QString RememberedNodeKey() const { return m_nodeKey; }

    QLabel* lblTitle;
    TabStrip* tabMain;
    TreeView* tvwSyb;
    QCheckBox* chkOnlyVisible1;
    VSFlexGrid* grdSpList1;
    ComboBox* cboSearchWhere;
    TextBox* txtSearchWhat;
    QCheckBox* chkOnlyVisible2;
    VSFlexGrid* grdSpList2;
    ComboBox* cboKh;
    QPushButton* btnFindKh;
    TextBox* txtKhHh;
    QCheckBox* chkOnlyVisible3;
    VSFlexGrid* grdKhSp;
    ComboBox* cboGys;
    QPushButton* btnFindGys;
    TextBox* txtGysHh;
    QCheckBox* chkOnlyVisible4;
    VSFlexGrid* grdGysSp;
    QPushButton* btnInsert;
    QPushButton* btnExit;
    QProgressBar* pgbGoing;
    ActiveBar* abrPopMenu;
    ImageList* imlTree;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString m_nodeKey;
    bool m_filling = false;
    VSFlexGrid* currentList() const;
    void openOnFirstCategory();
    void setUpList(VSFlexGrid* grd, const QString& band, const QString& prefix);
    void setItemTabs(bool khShown, bool gysShown);
    void showItemList(bool kh);
    void findPartner(bool kh);
    bool atPictureCol(VSFlexGrid* grd) const;
    void onToolClick(const QString& tool);
    void moveItemRow(VSFlexGrid* grd, int step);
};
