#pragma once
// The function tree: every right an operator can be given, grouped for the role
// editor, kept in TFunction and rewritten from the fixed list below at every start.
#include "platform/recordset.h"
#include "platform/registryfaults.h"
#include <QStringList>
#include <QString>
#include <vector>

struct FunctionNode {
    long id;
    long parentId;  // 0 for a top-level node
    const char* name;     // the right key
    const char* caption;  // UTF-8
    long index;     // position among the siblings
    bool isFunction;  // a right that can be granted; false for a group
    // The line the row is written on, which the build's check of the rows names: given
    // by its builder (TreeRow, registryfaults::Placed).
    registryfaults::Where where = {};
};

// The right that shows cost prices and the costs and profits made from them: a kind's
// kept cost, the report columns and the prints ask for it by this one name.
inline constexpr char kCostPriceRight[] = "SpCbj_Gl";
inline QString CostPriceRight() { return QString::fromLatin1(kCostPriceRight); }

// The 241 nodes, in tree order: each group followed at once by its children.
const std::vector<FunctionNode>& FunctionTreeNodes();

// Whether `name` is a right of the tree (a row that can be granted), letter case aside
// as the rights are checked: a figure or report column behind a name no row has is
// hidden from every operator but the administrator, and nothing else says so.
bool IsFunctionRight(const QString& name);

// What of the rows disagrees with the tree they make: a name or a right's caption of
// another row, a parent that is not the group the row is written under, an index that
// is not its place among its group's rows, rows written out of the order of their
// indexes, an id that is not its group's and place's.  One text a fault, naming the
// row's line and the mend; no mend gives a row that keeps its place another id or
// index.  The build, the start and every test program run it over FunctionTreeNodes()
// (registryfaults).
QStringList FunctionTreeFaults(const std::vector<FunctionNode>& nodes);

// Rewrites TFunction from the list and removes the role rights (TJsqx) of nodes
// that are no longer in it, all in one transaction: when any statement or any node
// fails (already reported), everything is rolled back, so the rights granted to
// roles are never lost by a failed start.  True when the tree was written.
bool RefreshTFunction();
// Counts the re-seeds of the rights tree (RefreshTFunction), so that rights kept
// from before one are known to be out of date.
int RightsTreeGeneration();

// Writes one node into the open recordset of the whole TFunction table: the first
// row with the key is kept (further rows with it are deleted) or a row is added.
// Raises VbError when a row cannot be written.
void SaveTFunctionRow(Recordset& rs, long FunctionId, long FunctionParentId, const QString& FunctionName,
                      const QString& FunctionCaption, long FunctionIndex, bool FunctionIsFunction);
