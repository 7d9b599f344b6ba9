#pragma once
// 新增《盘点汇总单》: the five-step wizard of a stock-take summary.  1 the warehouse, 2 the
// open zone stock-takes of it, 3 their per-goods sum, 4 the goods nobody counted, 5 the
// result (book, counted, difference; the cost price open to typing); saving sets the
// warehouse's stock to the count and closes the zones (pdhzdcalc, SaveNewDocument).  The
// pages change only by the step buttons.  Opened by tolPdhzdNew and tolPtpddNew.
#include "forms/docroles.h"
#include "popups/pushtargets.h"
#include "pdhzdcalc.h"
#include <QWidget>

class ActiveBar;
class ComboBox;
class DatePicker;
class DocLineGrid;
class NumberBox;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TextBox;
class VSFlexGrid;

class frmyw_Pdhzd_New : public QWidget, public SpLineTarget, public ZoneStockTakeTarget {
    Q_OBJECT
public:
    explicit frmyw_Pdhzd_New(QWidget* parent = nullptr);
    ~frmyw_Pdhzd_New() override;

    void ReadyForNew();
    // Adds zone stock-take dblFqpddId to the list at row lngRow (one past the last
    // appends); false, after its box, when it is listed already or cannot be read.
    bool InitRowById_grdFqpdd(double dblFqpddId, long lngRow) override;
    // Adds a missed goods (the goods browser and the missed-goods list push here).
    bool InitRowById(long lngSpId, long lngRow) override;
    // Many missed goods pushed at once are read at once, as a document's lines are.
    void ReadGoodsAhead(const std::vector<long>& spIds) override;
    void DropGoodsAhead() override;
    void NextStep();
    void PrevStep();
    void btnSave_Click();
    void btnDelFqpdd_Click();
    void btnDelMissMx_Click();
    void btnViewFqpdd_Click();
    void btnViewMissSp_Click();
    void btnSpViewer_Click();
    void btnRefreshNum_Click();
    void btnEditBz_Click();
    void btnPrint_Click();
    void btnPreview_Click();
    void btnExit_Click();
    void CheckNum();
    // The main tool bar's tools (补充数据, 修改数据, 快捷功能, 相关设置).
    void ToolClick(const QString& strTool);
    // "修改商品": the goods of the current row of the step's grid, in every grid.
    void EditSp();
    // The result's cost price typed on row `row`: its amounts and the totals follow.
    void CostEdited(int row);

    // What the wizard holds now, as the save takes it.
    PdhzdInput Input() const;
    bool SpIsInMissList(long lngSpId) const;
    bool SpIsInSumList(long lngSpId) const;

    long mlngStep = 0;
    double mdblPdhzdId = 0;

    TextBox* txtNum = nullptr;
    QToolButton* btnRefreshNum = nullptr;
    DatePicker* dtpDate = nullptr;
    ComboBox* cboYwy = nullptr;
    ComboBox* cboCk = nullptr;
    TextBox* txtBz = nullptr;
    QToolButton* btnEditBz = nullptr;
    QLabel* lblCzy = nullptr;
    QFrame* picTop = nullptr;
    QFrame* picMx = nullptr;
    QStackedWidget* tabMain = nullptr;
    QLabel* lblCaption[5] = {};
    VSFlexGrid* grdFqpdd = nullptr;
    VSFlexGrid* grdFqpddMx = nullptr;
    VSFlexGrid* grdFqpddMxSum = nullptr;
    VSFlexGrid* grdMissMx = nullptr;
    VSFlexGrid* grdMx = nullptr;
    NumberBox* txtFqpddJls = nullptr;
    NumberBox* txtFqpddMxSumJls = nullptr;
    NumberBox* txtFqpddMxSumSlh = nullptr;
    NumberBox* txtMissJls = nullptr;
    NumberBox* txtMissSlh = nullptr;
    NumberBox* txtFinal[7] = {};  // txtFinalJls, Zmslh, Pdslh, Ykslh, Zmjeh, Pdjeh, Ykjeh
    QPushButton* btnViewFqpdd = nullptr;
    QPushButton* btnDelFqpdd = nullptr;
    QPushButton* btnSpViewer = nullptr;
    QPushButton* btnViewMissSp = nullptr;
    QPushButton* btnDelMissMx = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnForward = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnExit = nullptr;
    ActiveBar* mnuMain = nullptr;
    ActiveBar* abrPopMenu = nullptr;

private:
    DocLineGrid* m_miss = nullptr;
    std::vector<PdhzdLine> m_result;  // the result as grdMx shows it
    void buildMenus();
    void goTo(long step);
    void showFqpddMx();
    void calcFqpdd();
    void sumFqpddMx();
    void buildGrdMx();
    void showResult();
    void showTotals();
    std::vector<double> fqpddIds() const;
};
