/*
 * Adds and removes favourite reports in two places, the configuration store and the report tree.
 * The two entry points each call a store step and then a tree step for the same key. Adding works
 * with the plain report key, while removing starts from the prefixed key of the tree entry, which
 * only the store step has to shorten.
 */
#include "favourites.h"
#include "reportcatalogue.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "platform/imagelist.h"
#include "platform/treeview.h"

namespace {
// The report key reaches SQL only as a bound value.
const QString kFavouriteRowsSql =
    QStringLiteral("Select * From tblPara Where ParaName='FavoriteRpt' and ParaValue=?");
} // namespace

void AddFavoritRpt(const QString& strRptKey, TreeView& tvwList)
{
    AddFavoritRptToCfgDb(strRptKey);
    AddFavoritRptNode(strRptKey, tvwList);
}

void RemoveFavoritRpt(const QString& strMyRptKey, TreeView& tvwList)
{
    RemoveFavoritRptFromCfgDb(strMyRptKey);
    RemoveNodeByKey(strMyRptKey, tvwList);
}

bool AddFavoritRptToCfgDb(const QString& strOldRptKey)
{
    RecordsetPtr rs = GetRecordSetFromCfgDBBound(kFavouriteRowsSql, {strOldRptKey});
    if (!rs) return false;
    try {
        // The query matches the value itself, so a found row already holds this key. Only a new
        // row needs its ParaName; writing the value and Update serve both cases.
        if (rs->RecordCount() == 0) {
            rs->AddNew();
            rs->Fields(QStringLiteral("ParaName")) = QStringLiteral("FavoriteRpt");
        } else {
            rs->MoveFirst();
        }
        rs->Fields(QStringLiteral("ParaValue")) = strOldRptKey;
        rs->Update();
        return true;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(QStringLiteral("mdlDAL"), QStringLiteral("AddFavoritRptToCfgDb"), QStringLiteral("strOldRptKey"), strOldRptKey);
        return false;
    }
}

bool RemoveFavoritRptFromCfgDb(const QString& strMyRptKey)
{
    // The store holds keys without the prefix: "MyRpt_Sales-1" loses six characters and is looked
    // up as "Sales-1".
    const QString rptKey = strMyRptKey.mid(kMyRptPrefix.size());
    RecordsetPtr rs = GetRecordSetFromCfgDBBound(kFavouriteRowsSql, {rptKey});
    if (!rs) return false;
    try {
        if (rs->RecordCount() > 0) rs->MoveFirst();
        while (!rs->IsEOF()) {
            rs->Delete();
            rs->MoveFirst();
        }
        return true;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(QStringLiteral("mdlDAL"), QStringLiteral("RemoveFavoritRptFromCfgDb"), QStringLiteral("strMyRptKey"), strMyRptKey);
        return false;
    }
}

void AddFavoritRptNode(const QString& strRptKey, TreeView& tvwList)
{
    // The report's own node must exist, because the entry takes its text and tag from it.
    if (!NodeKeyExists(strRptKey, tvwList)) return;
    const TreeNode* report = tvwList.Nodes().Item(strRptKey);
    const QString text = report->Text(), tag = report->Tag();
    // When called through AddFavoritRpt the store row is written by now, so a repeated add ends
    // with this message and an unchanged tree.
    if (NodeKeyExists(kMyRptPrefix + strRptKey, tvwList)) {
        MsgBox(QStringLiteral("该报表已经在“我常用的报表”中。"), vb::vbOKOnly, QStringLiteral("提示信息"));
        return;
    }
    TreeNode* n = tvwList.Nodes().Add(QStringLiteral("FavoriteRpt"), tvw::Child, kMyRptPrefix + strRptKey, text,
                                      QStringLiteral("CrRpt"), QStringLiteral("CrRpt"));
    n->SetTag(tag);
}

void RemoveNodeByKey(const QString& strKey, TreeView& tvwList) { tvwList.Nodes().Remove(strKey); }
