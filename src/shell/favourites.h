#pragma once
// The favourite reports of a workstation: one row of tblPara in the configuration store
// per report (ParaName "FavoriteRpt", ParaValue the report key "<form>-<context>"),
// shown in the report tree as entries under "FavoriteRpt" with the key "MyRpt_" + the
// report key and the report node's text and tag.  The store is written first, then the
// tree; the tree changes even when the store could not be written (the failure has
// been reported), and is rebuilt from the store at the next load.
#include <QString>

class TreeView;

// Stores the report key and adds its entry to the tree.
void AddFavoritRpt(const QString& strRptKey, TreeView& tvwList);
// Deletes every stored row of the entry's report and removes the entry from the tree.
void RemoveFavoritRpt(const QString& strMyRptKey, TreeView& tvwList);
// One row for the report key (a key already stored is rewritten in place, never stored
// twice); false after a reported failure.
bool AddFavoritRptToCfgDb(const QString& strOldRptKey);
// Deletes every row of the entry key's report key (the key without its first six
// characters, "MyRpt_"); false after a reported failure.
bool RemoveFavoritRptFromCfgDb(const QString& strMyRptKey);
// Adds the favourite entry of a report node of the tree; nothing when the report is not
// in the tree; "该报表已经在“我常用的报表”中。" when the entry is there already.
void AddFavoritRptNode(const QString& strRptKey, TreeView& tvwList);
// Removes the node of the key, if there is one.
void RemoveNodeByKey(const QString& strKey, TreeView& tvwList);

// "MyRpt_", the prefix of a favourite entry's key.
inline const QString kMyRptPrefix = QStringLiteral("MyRpt_");
