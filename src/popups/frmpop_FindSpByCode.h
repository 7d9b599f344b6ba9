#pragma once
// Choosing one goods item by the category tree: categories on the left, the goods filed
// directly under the chosen category on the right.  A borderless modal pop-up: the
// caller sets mlngSpId (0 for the blank entry row) and mblnOnlyShowVisible, calls
// ShowDefault, shows it and reads mlngSpId when the operator confirmed
// (RunFindSpByCode).
#include "popups/sppopup.h"
#include <QString>

class ActiveBar;
class ImageList;
class QCheckBox;
class QPushButton;
class TreeNode;
class TreeView;
class VSFlexGrid;

class frmpop_FindSpByCode : public SpPopup {
    Q_OBJECT
public:
    explicit frmpop_FindSpByCode(QWidget* parent = nullptr);
    ~frmpop_FindSpByCode() override;

    long mlngSpId = 0;
    bool mblnOnlyShowVisible = true;

    // Applies the inputs: the on-sale box, and for a goods item its category selected
    // and listed with the item current.  An item whose category has no node preselects
    // nothing.
    void ShowDefault();
    // A node chosen: made visible, and its goods listed unless it is the node listed
    // last.
    void NodeClick(TreeNode* node);
    // The goods of a category (none for the root), the first row current.
    void ListSpOfSplb(long lngSplbId);
    void Ok();

    QCheckBox* chkOnlyVisible;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    TreeView* tvwSyb;
    ImageList* imlIcons;
    VSFlexGrid* grdSp;
    ActiveBar* abrPopMenu;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString m_listedKey;
    bool atPictureCol() const;
};

// The caller's side for a goods line: the picker below the current cell of grdLine;
// true, with the chosen goods in lngSpId, when the operator confirmed.
bool RunFindSpByCode(VSFlexGrid* grdLine, long& lngSpId, bool blnOnlyShowVisible = true);
