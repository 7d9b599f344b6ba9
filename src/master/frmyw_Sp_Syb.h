#pragma once
// The goods window frmyw_Sp_Syb ("商品管理"): the goods category tree tvwSyb, the goods
// of the selected category in grdSpList, and below it the tab strip tabSpProperty with
// one detail grid per page.  Every command is a tool of mnuMain (the menu bar bndMenu
// and the pop-up bands).  Codes of categories and goods change only through the coded
// tree engine (engine/codedtree.h); the window then brings tree and list up to date
// from the database.
#include "frmyw_Sp_Find.h"
#include "popups/pushtargets.h"
#include <QPointer>
#include <functional>
#include <QString>
#include <QWidget>
#include <vector>

class ActiveBar;
class QMimeData;
class TabStrip;
class TreeNode;
class TreeView;
class VSFlexGrid;

class frmyw_Sp_Syb : public QWidget, public SpLocateTarget, public SpRecipeTarget, public YwyBonusRateTarget {
    Q_OBJECT
public:
    explicit frmyw_Sp_Syb(QWidget* parent = nullptr);
    ~frmyw_Sp_Syb() override;

    // ---- controls ----
    ActiveBar* mnuMain = nullptr;
    TreeView* tvwSyb = nullptr;
    VSFlexGrid* grdSpList = nullptr;
    TabStrip* tabSpProperty = nullptr;
    VSFlexGrid* grdPackage = nullptr;
    VSFlexGrid* grdKcLimit = nullptr;
    VSFlexGrid* grdSellInfo = nullptr;
    VSFlexGrid* grdBuyInfo = nullptr;
    VSFlexGrid* grdComponent = nullptr;
    VSFlexGrid* grdKc = nullptr;
    VSFlexGrid* grdYwyBonusRate = nullptr;
    VSFlexGrid* grdPictures = nullptr;
    QPointer<frmyw_Sp_Find> frmFind;

    // The key of the node whose goods the list shows (the root: goods filed under no
    // stored category).
    QString mstrListedSybKey;

    // ---- frame ----
    void Form_Unload();
    QString GetMainGysComboList();
    void ExecTool(const QString& strToolName);
    // Enables the tools of a band of mnuMain for the present tree node and rows.
    void EnableBandTools(const QString& strBandName);
    // Whether a detail page is offered (pages withheld by a missing right are not).
    bool PageOffered(const QString& strKey) const;

    // ---- tree ----
    // Reads the tree; the node selected before (or its nearest ancestor still stored,
    // else the root) is current and selected, so the tree tools work by keyboard.
    void LoadSplbTree();
    // Reads the tree and the list of its selected node again (after a step under a
    // category another workstation deleted).
    void RefreshSplbTree();
    bool InsertSplb(bool blnIsChild);
    bool RenameSelectedSplb();
    void ShowSplbKey();
    void DelSybNode();
    void tvwSyb_NodeClick(TreeNode* node);
    // A drop of grid rows on a node: refused (false) without a target, on the listed
    // node and on the root; otherwise asks and moves the list's selection.
    bool tvwSyb_OLEDragDrop(TreeNode* node);

    // ---- goods ----
    bool AddnewSp(bool blnIsCopy);
    void EditSelectedSp();
    void DeleteSelectedSp();
    void MoveSpUp();
    void MoveSpDown();
    void ChangeSpLb();
    void MoveSpToLb(long lngSplbIdNew, const QString& strLbCodeOld, const QString& strLbCodeNew);
    long GetSpCountOfLb(long lngSplbId);
    void ShowSp(long lngSpId) override;
    void InsertRowById(long lngSpId, int lngRow);
    void ShowSpFind();

    // ---- the detail pages' loaders, in the order a row change runs them ----
    // Each replaces the rows of its grid by those of the goods item.
    virtual void ShowPackageBySpId(long lngSpId);
    virtual void ShowKcLimitBySpId(long lngSpId);
    virtual void ShowSellInfoBySpId(long lngSpId);
    virtual void ShowBuyInfoBySpId(long lngSpId);
    virtual void ShowComponentBySpId(long lngSpId);
    virtual void ShowKcBySpId(long lngSpId);
    virtual void ShowYwyBonusRateBySpId(long lngSpId);
    virtual void ShowPicturesBySpId(long lngSpId);

    // ---- the detail pages' commands ----
    // The tools of the detail bands; false when the tool is none of theirs.
    bool ExecDetailTool(const QString& strToolName);
    bool AddnewPackage();
    void DelPackage();
    bool AddnewKcLimit();
    void DeleteKcLimit();
    bool AddnewSellInfo();
    void DeleteSellInfo();
    bool AddnewBuyInfo();
    void DeleteBuyInfo();
    void ShowSpViewer4Component();
    void DeleteComponent();
    void ShowYwyViewer4BonusRate();
    void DeleteYwyBonusRate();
    bool AddnewPicture();
    bool DeletePicture();
    bool MovePictureUp();
    bool MovePictureDown();
    // The goods browser's call-back: a part of the current goods item's recipe.
    bool InitRowById(long lngSpId, long lngRow) override;
    // The salesman browser's call-back: a commission row of the current goods item.
    void AddnewYwyBonusRateByYwyId(long lngYwyId) override;

    QString GetCkIdListOfKcLimit() const;
    QString GetGysIdListOfBuyInfo() const;
    QString GetKhIdListOfSellInfo() const;

    // Whether the goods list has a current data row.
    bool HasSpRow() const;
    // The list shows a category's records (not the root's unfiled ones).
    bool listsCategory() const;
    long CurrentSpId() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_unloaded = false;
    bool m_sellInfoOffered = true;
    bool m_buyInfoOffered = true;
    void build();
    void buildDetailPages();
    void loadDetailPage(const QString& strKey, long lngSpId);
    // Appends the row of the page read by its id; false when none was read.
    bool appendDetailRow(const QString& strKey, double dblId);
    // The page table's delete pattern; true when the row was deleted.
    bool deleteDetailRow(const QString& strKey);
    bool showDetailPage(const QString& strKey, VSFlexGrid* grd);
    void writeKcLimitSums(bool blnMax, bool blnMin);
    void onDetailValidate(VSFlexGrid* grd, int row, int col, bool& cancel);
    void onPackageValidate(int row, int col, bool& cancel);
    void onSellInfoValidate(int row, int col, bool& cancel);
    bool swapPictures(int row, int other);
    void buildBands();
    void Form_Load();
    std::vector<VSFlexGrid*> layoutGrids() const;
    std::vector<VSFlexGrid*> detailGrids() const;
    long selectedLbId() const;
    void reloadSpList(long lngCurrentSpId, int intFallbackRow = -1);
    void onSpRowChanged(int oldRow, int newRow);
    void onSpListValidate(int row, int col, bool& cancel);
    int rowOfSpId(long lngSpId) const;
};

// Tests: called before each renumbering statement of the picture commands with the
// grid row it writes; a raise there fails the command midway.
void SetPictureStepHookForTests(std::function<void(int)> hook);
