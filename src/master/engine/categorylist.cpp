/*
 * Keeps a category tree and its record list in step with the database. A tree node's key carries
 * its category id, with id 0 for the root. That key becomes a query, the query refills the grid,
 * and the current record is found again by id, since row numbers shift between loads. A category
 * delete commits in codedtree first, and only then is the tree edited in place from the rows it
 * hands back.
 */
#include "categorylist.h"
#include "data/errlog.h"
#include "data/dal.h"
#include "data/serverloss.h"
#include "grids/gridfw.h"
#include "masterentry.h"
#include "platform/conv.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "popups/splist.h"
#include "rules/refcheck.h"
#include <algorithm>

namespace categorylist {

TreeNode* ReloadTreeKeepingNode(TreeView& tvw, const std::function<void()>& load)
{
    // Keys are copied out before load() runs, because the node pointers may not outlive the
    // refill.
    QStringList path;
    for (TreeNode* n = tvw.SelectedItem(); n; n = n->Parent()) path << n->Key();
    load();
    TreeNode* keep = nullptr;
    // The path runs from the selected node upwards, so the first key found is the nearest
    // survivor: for a deleted node 7K under 3K, 3K is kept.
    for (const QString& key : path)
        if ((keep = tvw.Nodes().Find(key))) break;
    if (!keep && tvw.topLevelItemCount() > 0) keep = static_cast<TreeNode*>(tvw.topLevelItem(0));
    if (!keep) return nullptr;
    for (TreeNode* p = keep->Parent(); p; p = p->Parent()) p->SetExpanded(true);
    tvw.SetSelectedItem(keep);
    tvw.scrollToItem(keep);
    return keep;
}

QString ListSqlOfNode(const codedtree::TreeKind& kind, const QString& strNodeKey)
{
    // For suppliers, a key with id 12 gives "select * from TGys where GysGyslbId=12 order by
    // GysCode".
    if (strNodeKey.isEmpty()) return QString();  // no node listed yet
    const long lb = NodeKeyId(strNodeKey);
    const QString where = lb == 0 ? codedtree::UnfiledCondition(kind) : kind.recLbColumn + u'=' + QString::number(lb);
    return QStringLiteral("select * from ") + kind.recTable + QStringLiteral(" where ") + where + QStringLiteral(" order by ") +
           kind.recStem + QStringLiteral("Code");
}

bool LbGone(const codedtree::TreeKind& kind, long lngLbId)
{
    try {
        return !codedtree::LbIsStored(kind, lngLbId);
    } catch (...) {
        return false;
    }
}

bool ReportedStep(const QString& strModule, const char* proc, const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (...) {
        // Runs inside the handler, while the caught exception is still the current one.
        masterentry::ReportEntryFailure(strModule, QString::fromLatin1(proc));
        return false;
    }
}

int RowOfId(const VSFlexGrid& grd, const QString& idKey, long lngId)
{
    const int c = grd.ColIndex(idKey);
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r)
        if (long(conv::Val(grd.TextMatrix(r, c))) == lngId) return r;
    return -1;
}

void ReloadList(VSFlexGrid& grd, const QString& sql, const QString& idKey, long lngCurrentId, int intFallbackRow,
                const std::function<void(int, int)>& rowChanged)
{
    grd.SetRedraw(false);
    // An empty sql and a failed query both leave rs null, so both end with the fixed rows alone.
    RecordsetPtr rs = sql.isEmpty() ? RecordsetPtr() : GetRecordSetFromMainDB(sql);
    if (rs) FillGrdFromRs(rs, grd, true);
    else grd.SetRows(grd.FixedRows());
    SetGrdRowsColor(grd, -1);
    int row = lngCurrentId ? RowOfId(grd, idKey, lngCurrentId) : -1;
    // With 4 rows, a fallback of 6 becomes row 3. In a list with only its one fixed row it becomes
    // 0, which fails the test below and counts as no row.
    if (row < 0 && intFallbackRow >= 0) row = std::min(intFallbackRow, grd.Rows() - 1);
    if (row >= grd.FixedRows()) {
        const bool sameIndex = grd.Row() == row;
        grd.SetRow(row);
        // The index did not change although the records did, so the callback is run by hand, with
        // -2 as an old row that matches no real one.
        if (sameIndex) rowChanged(-2, row);
        grd.SetIsSelected(row, true);
        grd.ShowCell(row, std::max(grd.Col(), grd.FixedCols()));
    } else {
        rowChanged(-2, grd.Row());
    }
    ShowRowIcons(grd);
    grd.SetRedraw(true);
}

bool ConfirmDropOnNode(TreeView& tvw, const VSFlexGrid& list, TreeNode* node, const QString& word)
{
    TreeNode* source = tvw.SelectedItem();
    if (!node || !source || node == source || NodeKeyId(node->Key()) == 0) return false;
    if (list.SelectedRows() == 0) return false;
    return MsgBox(QStringLiteral("确认转移所选中的") + word + QStringLiteral("到分类“") + node->Text() + QStringLiteral("”下？"),
                  vb::vbYesNo + vb::vbQuestion, QStringLiteral("确认转移？")) == vb::vbYes;
}

void DeleteSelectedCategory(TreeView& tvw, const codedtree::TreeKind& kind, const QString& strModule, QString& strListedKey)
{
    TreeNode* n = tvw.SelectedItem();
    if (!n || NodeKeyId(n->Key()) == 0) return;
    const long id = NodeKeyId(n->Key());
    const QString refusedHead = QStringLiteral("不能删除该") + kind.recWord + QStringLiteral("类别，详细原因如下：");
    QString reasons;
    // An early check, so that the question is not asked in vain. DeleteCategory checks again under
    // its locks, as data may change while the box is open.
    if (!CheckBeforeDel(double(id), kind.lbTable, kind.lbStem + QStringLiteral("Id"), reasons)) {
        // A check cut short by a lost server, which the operation has told, adds no box.
        if (!ServerLossTold()) MsgBox(refusedHead + reasons, vb::vbOKOnly, QStringLiteral("TVRN"));
        return;
    }
    if (MsgBox(QStringLiteral("确认删除") + kind.recWord + QStringLiteral("类别“") + n->Text() + QStringLiteral("”吗？"),
               vb::vbYesNo + vb::vbDefaultButton2 + vb::vbInformation, QStringLiteral("请确认")) != vb::vbYes)
        return;
    std::vector<codedtree::CodedRow> changed;
    QString refusal;
    bool deleted = false;
    // A node's text is its code, a blank and the name, and its tag is the code alone: tag "0102"
    // and text "0102 Tools" give "Tools".
    const QString name = n->Text().mid(n->Tag().size() + 1);
    StoreWorkScope deleting(StoreWork::Delete);  // its failures are told as a delete's
    // A thrown failure has been told here and leaves refusal empty, so the box below appears for a
    // refusal only. A category already gone counts as deleted, with changed empty.
    ReportedStep(strModule, "DelSybNode", [&] { deleted = codedtree::DeleteCategory(kind, id, refusal, changed, name); });
    if (!deleted && !refusal.isEmpty()) MsgBox(refusedHead + refusal, vb::vbOKOnly, QStringLiteral("TVRN"));
    if (!deleted) return;
    // The tree follows only what was committed.
    TreeNode* parent = n->Parent();
    // The key is compared before Remove takes the node away.
    if (n->Key().compare(strListedKey, Qt::CaseInsensitive) == 0) strListedKey.clear();
    tvw.Nodes().Remove(n->Key());
    // Later siblings move up one code with their sub-trees: once 0102 is deleted, 0103 becomes
    // 0102 and 010301 becomes 010201. Ids stay the same, so the keys still find the nodes.
    for (const codedtree::CodedRow& c : changed) {
        if (TreeNode* m = tvw.Nodes().Find(QString::number(c.id) + u'K')) {
            // The name is cut off with the old tag's length, so this must come before SetTag.
            const QString nodeName = m->Text().mid(m->Tag().size() + 1);
            m->SetText(c.code + u' ' + nodeName);
            m->SetTag(c.code);
        }
    }
    if (!tvw.SelectedItem() && parent) tvw.SetSelectedItem(parent);
}

} // namespace categorylist
