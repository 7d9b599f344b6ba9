#pragma once
// The partner windows: the customer window frmyw_Kh_Syb ("客户管理") and the supplier
// window frmyw_Gys_Syb ("供应商管理") are one window over a PartnerKind row.
//
// The window: the category tree tvwSyb on the left, the records of the selected
// category in the list grid (grdKhList / grdGysList) and below it the tab strip tabMain
// with the contacts, the agreed prices and the trade history of the current record.
// Every command is a tool of mnuMain (the menu bar bndMenu and the pop-up bands
// bndSyb, bnd<Stem>List, bndLxr, the agreed-price and the history band).
//
// Categories, places, moves and deletes change codes only through the coded-tree
// engine (engine/codedtree.h), each in one transaction under the code locks; the
// window then shows what was stored: a failed step leaves database, tree and list as
// they were.  In-grid edits are written at once, each in a transaction of its own.
#include "codedtree.h"
#include "masterlist.h"
#include <QString>
#include <QWidget>
#include <vector>

class ActiveBar;
class TabStrip;
class TreeNode;
class TreeView;
class VSFlexGrid;

namespace partnerwin {

// One kind of partner window.
struct PartnerKind {
    QString formName;            // "frmyw_Kh_Syb": also the layout key
    QString caption;             // "客户管理"
    QString stem;                // "Kh": T<stem>, <stem>Id, <stem>Code ...
    QString word;                // "客户": the word of the messages
    const codedtree::TreeKind* tree = nullptr;
    QString listGrid;            // "grdKhList"
    std::vector<masterlist::ListColumn> columns;
    QString tabCaptions;         // "其它联系人&1|售价目录&2|销售历史&3"
    QString infoStem;            // "SellInfo": grd<stem>, bnd<stem>, tol<stem>...
    QString historyStem;         // "SellHistory"
    QString listMenuCaption;     // "客户(&G)"
    QString infoMenuCaption;     // "售价目录(&B)"
    QString historyMenuCaption;  // "销售历史(&H)"
    QString listBandCaption;     // "客户右键菜单"
    QString infoBandCaption;     // "销售信息右键菜单"
    QString historyBandCaption;  // "销售历史右键菜单"
    QString infoRight;           // "KhSjml_Gl": the agreed-price page
    QString findForm;            // "frmyw_Kh_Find"
    QString newForm;             // "frmyw_Kh_New"
    bool priceKinds = false;     // categories carry a sale price kind (frmyw_Kh_Lb, pictures)
    bool hasCredit = false;      // the creditworthiness column <stem>Xyd
    bool infoCopyTools = false;  // the two copy tools of the agreed-price band
    bool historyPrintTools = false;  // preview and print on the history band
};
const PartnerKind& KhWindowKind();
const PartnerKind& GysWindowKind();

// The limit refusal of a category: "同一个分类下不允许存在999个以上的<word>。"
QString LimitMessage(const PartnerKind& kind);

// Changes a customer category's name, same-price flag and sale price kind in one
// transaction (the code, the parent and the audit columns stay); raises on a failure.
void UpdateKhCategory(long lngKhlbId, const QString& strName, bool blnKhPriceSameStep, long lngDefPrice);

class PartnerWindow : public QWidget {
    Q_OBJECT
public:
    PartnerWindow(const PartnerKind& kind, QWidget* parent = nullptr);
    ~PartnerWindow() override;

    const PartnerKind& Kind() const { return m_kind; }

    // ---- controls ----
    ActiveBar* mnuMain = nullptr;
    TreeView* tvwSyb = nullptr;
    VSFlexGrid* grdList = nullptr;     // grdKhList / grdGysList
    TabStrip* tabMain = nullptr;
    VSFlexGrid* grdLxr = nullptr;
    VSFlexGrid* grdInfo = nullptr;     // grdSellInfo / grdBuyInfo
    VSFlexGrid* grdHistory = nullptr;  // grdSellHistory / grdBuyHistory

    // The key of the node whose records the list shows; empty after loading.
    QString mstrListedSybKey;

    // ---- frame ----
    void Form_Unload();
    void ExecTool(const QString& strToolName);
    void EnableBandTools(const QString& strBandName);
    // Whether the agreed-price page is offered (the operator holds its right).
    bool InfoOffered() const { return m_infoOffered; }

    // ---- tree ----
    void LoadSybTree();
    bool InsertSybNode(bool blnIsChild);
    bool EditSybNode();
    void DelSybNode();
    void tvwSyb_NodeClick(TreeNode* node);
    // A drop of list rows on a node: refused (false) without a node, on the listed
    // category and on the root; otherwise asks and moves the list's selection.
    bool tvwSyb_OLEDragDrop(TreeNode* node);

    // ---- records ----
    bool ListInsert();
    void ListEdit();
    void ListDel();
    void ListMoveUp();
    void ListMoveDown();
    void ListChange2Lb();
    void MoveToLb(long lngLbIdNew, const QString& strLbCodeOld, const QString& strLbCodeNew);
    long GetCountOfLb(long lngLbId);
    void ShowRecord(long lngId);
    void InsertRecordRow(long lngId, int lngRow);

    bool HasListRow() const;
    long CurrentRecordId() const;

protected:
    // The three detail loaders, in the order a row change runs them.
    virtual void LoadLxr(long /*lngId*/) {}
    virtual void LoadInfo(long /*lngId*/) {}
    virtual void LoadHistory(long /*lngId*/) {}
    void closeEvent(QCloseEvent* event) override;

private:
    const PartnerKind& m_kind;
    bool m_unloaded = false;
    bool m_infoOffered = true;
    void build();
    void buildBands();
    void Form_Load();
    std::vector<VSFlexGrid*> layoutGrids() const;
    QString col(const char* suffix) const;  // <stem><suffix>
    TreeNode* listedNode() const;
    void setNodePicture(TreeNode* node, long lngDefPrice, bool blnSameStep);
    void reloadList(long lngCurrentId, int intFallbackRow = -1);
    int rowOfId(long lngId) const;
    void onRowChanged(int oldRow, int newRow);
    void onValidateEdit(int row, int col, bool& cancel);
};

} // namespace partnerwin
