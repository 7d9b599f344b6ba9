#pragma once
// Roles and their rights: the list window frmyw_Js_View and the dialogs frmyw_Js_New
// and frmyw_Js_Edit with the rights tree tvwFunc over the function tree TFunction.
// The role row and one rights row per ticked node are written in one transaction.
#include "engine/masterentry.h"
#include "engine/masterlist.h"
#include <functional>
#include <vector>

class ImageList;
class TreeNode;
class TreeView;

// One node of the rights tree as the save sees it: the function id (0 for the root)
// and its tick.
struct JsqxNode {
    long functionId = 0;
    bool ticked = false;
};
// Writes the rights of a role, one SetJsqx per node, inside the caller's transaction:
// afterwards the role has a row for every ticked node and none for an unticked one.
// `yield` runs after each node.  Raises on a failure.
void SaveJsqxNodes(long lngJsId, const std::vector<JsqxNode>& nodes, const std::function<void()>& yield = {});
// The function ids of the role's rights rows.
std::vector<long> ReadJsqxFunctionIds(long lngJsId);

masterentry::EntryDef JsEntryDef(masterentry::EntryMode mode);
masterlist::ListDef JsListDef();

class frmyw_Js_Dialog : public masterentry::EntryDialog {
    Q_OBJECT
public:
    frmyw_Js_Dialog(masterentry::EntryMode mode, QWidget* parent);

    TreeView* tvwFunc = nullptr;
    ImageList* imlIcons = nullptr;

    // Builds the rights tree from TFunction with nothing ticked.
    void LoadFunctionTree();
    // Ticks the nodes of the role's rights rows (nothing propagates).
    void LoadJsqx(long lngJsId);
    // Gives every node below the node its state (the user's own tick).
    void CheckChildNodes(TreeNode* node, bool state);
    // Every node of the tree, the root first, then in the order they were added.
    std::vector<JsqxNode> TreeTicks() const;

protected:
    void InitExtra() override;
    void SaveExtra(long id) override;

private:
    std::vector<TreeNode*> m_order;
    bool m_treeLoaded = false;
};

class frmyw_Js_New : public frmyw_Js_Dialog {
    Q_OBJECT
public:
    explicit frmyw_Js_New(QWidget* parent = nullptr);
};

class frmyw_Js_Edit : public frmyw_Js_Dialog {
    Q_OBJECT
public:
    explicit frmyw_Js_Edit(QWidget* parent = nullptr);
};

class frmyw_Js_View : public masterlist::MasterListDialog {
    Q_OBJECT
public:
    explicit frmyw_Js_View(QWidget* parent = nullptr);
};
