#pragma once
// The statistics report catalogue and the report tree of both main windows.  The tree
// shows the root "统计报表", the favourites folder "我常用的报表" and, below the root,
// every folder and report of the catalogue; the node keys and tags are what the
// favourites, the report opener and the sample display work on:
//   root "Root", favourites "FavoriteRpt", folders "Knd_…"      tag "Knd"
//   report "<form name>-<context name>"                         tag "Rpt_<context name>"
//   favourite entry "MyRpt_<report key>"                        tag of its report
// Keys are unique in a tree, compared without regard to case.
#include "platform/registryfaults.h"
#include <QString>
#include <span>
#include <vector>

struct ReportDef;

class TreeView;

// One row of the catalogue, in the order the tree lists them: a folder (caption, key,
// parent key) or a report (form name, context name, parent key, caption), one for each
// place its row names (ReportDef::tree).  A report's caption is made by the caption
// rule (RptCaptionByRule), else it is the row's print caption.
struct RptCatalogueRow {
    bool folder = false;
    QString caption;
    QString key;          // folder key; for a report its node key "<form>-<context>"
    QString parentKey;
    QString formName;     // reports only
    QString contextName;  // reports only: "enmTjZdxx_Null" or a chosen-master name
};

// A folder of the report tree as its line writes it (kRptCatalogueFolders in
// reportcatalogue.cpp): caption, key, parent key and the line.  A folder whose key
// names its caption (RptCaptionOfKey) is written CatKey and has none of its own, so
// that a line copied from its neighbour keeps none of that one's words; the others
// are written CatKnd with their caption.
struct RptCatalogueFolder {
    const char* caption;  // nullptr for a CatKey folder
    const char* key;
    const char* parent;
    registryfaults::Where where;
};
constexpr RptCatalogueFolder CatKnd(const char* caption, const char* key, const char* parent,
                                    registryfaults::Where where = registryfaults::Where::Here())
{
    return {caption, key, parent, where};
}
constexpr RptCatalogueFolder CatKey(const char* key, const char* parent, registryfaults::Where where = registryfaults::Where::Here())
{
    return {nullptr, key, parent, where};
}
// The caption the last part of a folder key names: a period folder's ("Zdsd" 指定时段,
// "ZdsdZdsp" 指定时段指定商品, "Zdsd" and a chosen master's part, "ZdsdZdkh" 指定时段指定
// 客户, by TjZdxxPart), a document kind's statistics ("Pfxsdtj" 批发销售单统计, by the
// kind's bill name).  Empty for a part that names none ("Xsbb", "Pflstj").
QString RptCaptionOfKey(const QString& key);
// A folder's caption: its own, or the one its key names.
QString RptFolderCaption(const RptCatalogueFolder& folder);
// What the tree could not show as written, one text each with the line to mend and how:
// a folder key written twice (case ignored), a folder whose parent is not listed before
// it or whose key is not its parent's and a part of its own, a caption written where
// the key names it, a CatKey folder whose key names none, a row's leaf in a folder the
// tree lacks, in a context its row does not take (or none, for a chosen-master row), or
// twice in one place.  The start and the build's folder maker stop on the program's
// (registryfaults); a test gives its own.
QStringList RptCatalogueFaults(std::span<const RptCatalogueFolder> folders, const std::vector<const ReportDef*>& rows);
// The folders of the program's tree, in its order.
std::span<const RptCatalogueFolder> RptCatalogueFolders();

// The whole catalogue below the root, every caption filled in.
const std::vector<RptCatalogueRow>& RptCatalogue();

// The caption of a report under a folder of the catalogue that the catalogue does not
// write out: the document folder's caption (the folder directly under "销售报表" or
// "采购报表"), "-", the period folder's caption when the report lies in one (a folder
// whose caption begins "指定时段"), and the words of the form name's ending
// ("AkhHz" 按客户汇总 …).  Empty when the form name has none of the known endings.
QString RptCaptionByRule(const QString& strFormName, const QString& strParentKey);

// Empties the tree and builds root, favourites folder, catalogue and the stored
// favourite entries; only root and favourites folder are expanded.
void LoadRptTree(TreeView& tvwList);
// Adds one folder node (tag "Knd", pictures "FolderClosed"/"FolderOpened", collapsed)
// as the last child of the parent, unless a node has the key.
void AddKndNode(const QString& strCaption, const QString& strKey, const QString& strParentKey, TreeView& tvwList);
// Adds one report node "<form>-<context>" (tag "Rpt_<context>", pictures "CrRpt") as
// the last child of the parent, unless a node has the key.
void AddRptNode(const QString& strCaption, const QString& strFormName, const QString& strParentKey,
                const QString& strContextName, TreeView& tvwList);
// True when some node of the tree has the key, compared without regard to case.
bool NodeKeyExists(const QString& strKey, const TreeView& tvwList);
