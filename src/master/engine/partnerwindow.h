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
//
// The pages below the list always show the rows of the current record, read anew at
// every change of it: the further contacts (T<stem>lxr), the agreed prices (TKhSp /
// TGysSp, written through rules/agreedprices.h) and the trade history (the lines of
// the customer's wholesale sales or the supplier's purchase receipts, newest first).
#include "codedtree.h"
#include "masterlist.h"
#include "master/partnerforms.h"
#include "popups/pushtargets.h"
#include "rules/agreedprices.h"
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class ActiveBar;
class TabStrip;
class TreeNode;
class TreeView;
class VSFlexGrid;
namespace mastersearch {
class SearchWindow;
}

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

    // ---- the pages below the list ----
    std::vector<masterlist::ListColumn> lxrColumns;
    std::vector<masterlist::ListColumn> infoColumns;
    std::vector<masterlist::ListColumn> historyColumns;
    agreedprices::Side side = agreedprices::Side::Kh;
    QString infoTable;         // "TKhSp": its stem is the rest ("KhSp")
    QString infoLoadSql;       // the record's agreed prices: + the record's id
    QString infoRowSql;        // one agreed price with its goods: + the row's id
    QString defaultPrice;      // "SpPfj": the price of a push without one; its right "<column>_Gl"
    QString infoWord;          // "售价": the word of the delete messages
    QString historyHeadSql;    // the record's lines: + the record's id + historyTailSql
    QString historyTailSql;
    QString historyDate;       // "PfxsdDate": shown "yyyy-MM-dd HH:mm:ss"
};
const PartnerKind& KhWindowKind();
const PartnerKind& GysWindowKind();

// The text of a row's cell in the column of the key; empty without such a column.
QString CellText(const VSFlexGrid& g, int row, const QString& key);
// Runs a step that writes; a failure is told once (under the window's name) and gives false.
bool WriteStep(const PartnerKind& kind, const char* proc, const std::function<void()>& body);

// The limit refusal of a category: "同一个分类下不允许存在999个以上的<word>。"
QString LimitMessage(const PartnerKind& kind);

// The contact rows without a window.  Each runs in one main-database transaction and
// raises on a failure, leaving the database as it was.
// A new contact of the record (texts as given); its id.
double AddContact(const PartnerKind& kind, long lngPartnerId, const ContactTexts& texts);
// One text column of a contact (the column one of the kind's editable contact columns),
// stored trimmed; nothing else of the row changes.
void SetContactText(const PartnerKind& kind, double dblLxrId, const QString& strColumn, const QString& strText);
// Deletes a contact, its delete check run again inside the transaction under the row's
// lock; false with the refusal's text ("不能删除该联系人，详细原因如下：" and the
// reasons) when a rule finds a use.  Raises on a failure (reported).
bool DeleteContact(const PartnerKind& kind, double dblLxrId, QString& strRefusal);

// Changes a customer category's name, same-price flag and sale price kind in one
// transaction (the code, the parent and the audit columns stay); raises on a failure.
void UpdateKhCategory(long lngKhlbId, const QString& strName, bool blnKhPriceSameStep, long lngDefPrice);

class PartnerWindow : public QWidget, public SpAgreedPriceTarget {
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

    // The key of the node whose records the list shows (the root: records filed under
    // no stored category); empty after loading.
    QString mstrListedSybKey;

    // ---- frame ----
    void Form_Unload();
    void ExecTool(const QString& strToolName);
    void EnableBandTools(const QString& strBandName);
    // Whether the agreed-price page is offered (the operator holds its right).
    bool InfoOffered() const { return m_infoOffered; }

    // ---- tree ----
    // Reads the tree; the node selected before (or its nearest ancestor still stored,
    // else the root) is current and selected, so the tree tools work by keyboard.
    void LoadSybTree();
    // Reads the tree and the list of its selected node again (after a step under a
    // category another workstation deleted).
    void RefreshSybTree();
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
    // The list shows a category's records (not the root's unfiled ones).
    bool listsCategory() const;
    long CurrentRecordId() const;
    void ShowFind();
    mastersearch::SearchWindow* FindForm() const;

    // ---- the pages below the list ----
    // Each replaces its grid's rows by the record's (lngId).
    void FillLxr(long lngId);
    void FillInfo(long lngId);
    void FillHistory(long lngId);
    // Contacts: the dialog frmyw_Lxr adds one at the bottom; a delete asks first.
    void AddLxr();
    void DelLxr();
    // Agreed prices: the goods browser pushes goods through InitRowById.
    void OpenSpViewer4Info();
    void DelInfo();
    // Copies the current row's price (or every row's) to customers ticked in
    // frmpop_SellInfo_CopyTo, in one transaction; "同步完成。" after the commit.
    void CopyInfoTo(bool blnAll);
    // The catalogue and (suppliers) the history through their print builders.
    void PrintInfo(bool blnPreview);
    void PrintHistory(bool blnPreview);
    // The goods browser's call-back: an agreed price of the current record for the goods
    // item, as a new row below lngRow.  A goods item listed already, or holding a row in
    // the database, gets no second row.
    void InitRowById(long lngSpId, long lngRow, bool blnUseThisPrice, double dblPrice) override;

protected:
    // The three detail loaders, in the order a row change runs them.
    virtual void LoadLxr(long lngId) { FillLxr(lngId); }
    virtual void LoadInfo(long lngId) { FillInfo(lngId); }
    virtual void LoadHistory(long lngId) { FillHistory(lngId); }
    void closeEvent(QCloseEvent* event) override;

private:
    const PartnerKind& m_kind;
    bool m_unloaded = false;
    bool m_infoOffered = true;
    QPointer<mastersearch::SearchWindow> m_find;
    void build();
    void wirePages();
    void onLxrValidate(int row, int col, bool& cancel);
    void onInfoValidate(int row, int col, bool& cancel);
    QString infoStemCol(const char* suffix) const;  // <KhSp><suffix>
    void fillPageRow(VSFlexGrid& grd, int row, const QString& sql);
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
