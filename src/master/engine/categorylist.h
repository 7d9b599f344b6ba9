#pragma once
// What the goods, customer and supplier windows share around their category tree and
// record list: the list of a category refilled with the current record kept, the row
// of a record, the question before list rows dropped on a node move, and the delete of
// the selected category with the tree brought up to what was committed.
#include "codedtree.h"
#include <QString>
#include <functional>

class TreeNode;
class TreeView;
class VSFlexGrid;

namespace categorylist {

// Refills the tree through `load` and makes a node current and selected, so that the
// tree tools work by keyboard before any click: the node that was selected when it is
// still there, else its nearest ancestor that is, else the root (a tree just opened).
// Gives that node; nullptr when the tree is empty.
TreeNode* ReloadTreeKeepingNode(TreeView& tvw, const std::function<void()>& load);

// The list of a node's records: those of its category in code order, or for the root
// those filed under no stored category (so that they can be moved into one); empty
// (no rows) for no node.
QString ListSqlOfNode(const codedtree::TreeKind& kind, const QString& strNodeKey);

// After a failed step under category lngLbId: whether the category is no longer
// stored (deleted at another workstation), so that the window reads its tree again.
// A read that fails (reported where it failed) gives false.
bool LbGone(const codedtree::TreeKind& kind, long lngLbId);

// Runs a step that writes; a failure is told once (under the module) and gives false.
bool ReportedStep(const QString& strModule, const char* proc, const std::function<void()>& body);

// The row whose idKey cell holds lngId; -1 when none.
int RowOfId(const VSFlexGrid& grd, const QString& idKey, long lngId);

// Refills the list from `sql` (empty: no rows; a query that fails leaves no rows) and
// makes the row of lngCurrentId current, else the row intFallbackRow (kept inside the
// list) when it is not -1.  `rowChanged(old, new)` runs for the current row also when
// its index stays, since another record may now stand on it.
void ReloadList(VSFlexGrid& grd, const QString& sql, const QString& idKey, long lngCurrentId, int intFallbackRow,
                const std::function<void(int, int)>& rowChanged);

// A drop of list rows on `node`: false without a node, on the selected node, on the
// root, without selected rows, or when the operator declines the question
// "确认转移所选中的<word>到分类“<node>”下？".
bool ConfirmDropOnNode(TreeView& tvw, const VSFlexGrid& list, TreeNode* node, const QString& word);

// Deletes the selected category (not the root) of the kind's tree: the delete check,
// the question, the delete in one transaction (a refusal found there told; the
// caller holds the operation, so that a check cut short by a lost server adds no box
// to the one that told it); the tree
// then loses the node, its later siblings show their new codes and the parent becomes
// selected.  strListedKey is cleared when it named the deleted node.
void DeleteSelectedCategory(TreeView& tvw, const codedtree::TreeKind& kind, const QString& strModule, QString& strListedKey);

} // namespace categorylist
