#pragma once
// The goods window frmyw_Sp_Syb ("商品管理"): the goods category tree tvwSyb, the goods
// of the selected category in grdSpList, and below it the tab strip tabSpProperty with
// one detail grid per page.  Every command is a tool of mnuMain (the menu bar bndMenu
// and the pop-up bands).  Codes of categories and goods change only through the coded
// tree engine (engine/codedtree.h); the window then brings tree and list up to date
// from the database.
#include "frmyw_Sp_Find.h"
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

class ActiveBar;
class QMimeData;
class TabStrip;
class TreeNode;
class TreeView;
class VSFlexGrid;

class frmyw_Sp_Syb : public QWidget, public SpLocateTarget {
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

    // The key of the node whose goods the list shows.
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
    void LoadSplbTree();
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
    virtual void LoadGrdPackage(long /*lngSpId*/) {}
    virtual void LoadGrdKcLimit(long /*lngSpId*/) {}
    virtual void LoadGrdSellInfo(long /*lngSpId*/) {}
    virtual void LoadGrdBuyInfo(long /*lngSpId*/) {}
    virtual void LoadGrdComponent(long /*lngSpId*/) {}
    virtual void LoadGrdKc(long /*lngSpId*/) {}
    virtual void LoadGrdYwyBonusRate(long /*lngSpId*/) {}
    virtual void LoadGrdPictures(long /*lngSpId*/) {}

    // Whether the goods list has a current data row.
    bool HasSpRow() const;
    long CurrentSpId() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_unloaded = false;
    bool m_sellInfoOffered = true;
    bool m_buyInfoOffered = true;
    void build();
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
