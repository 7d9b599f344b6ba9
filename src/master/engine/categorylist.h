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
// the question, the delete in one transaction (a refusal found there told); the tree
// then loses the node, its later siblings show their new codes and the parent becomes
// selected.  strListedKey is cleared when it named the deleted node.
void DeleteSelectedCategory(TreeView& tvw, const codedtree::TreeKind& kind, const QString& strModule, QString& strListedKey);

} // namespace categorylist
