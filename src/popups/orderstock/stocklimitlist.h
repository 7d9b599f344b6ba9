#pragma once
// The short and over stock lists frmpop_KcShortList ("短缺商品") and frmpop_KcOverList
// ("积压商品"): one push browser over a row.  They list the goods at or below their lower
// stock limit (at or above their upper one), over all warehouses ("[总仓]") or in one,
// and push the chosen goods as new lines into the document that opened them (an
// SpLineTarget).  The short list has a second view: the short goods of one supplier,
// and the suppliers of the goods in the current row.
#include "popups/orderstock/browserkit.h"
#include "rules/stock.h"
#include <QString>

class ComboBox;
class QPushButton;
class TabStrip;
class VSFlexGrid;

// The statements, windowless.  The goods over the limit condition (StockLimitCondition),
// with the stock compared as Kc and the limit as KcMin or KcMax; with lngGysId >= 0
// only the goods that supplier supplies (TGysSp).  By goods code, then id.
QString StockLimitListSql(StockLimitSide side, long lngCkId, long lngGysId = -1);
// The suppliers of at least one goods item short in the warehouse, by name, then id.
QString ShortStockSuppliersSql(long lngCkId);
// The suppliers of one goods item with their item number and price, by name, then id.
QString GoodsSuppliersSql(long lngSpId);

struct StockLimitListRow {
    const char* formName;    // "frmpop_KcShortList"
    const char* caption;     // "短缺商品"
    StockLimitSide side;
    bool supplierView;       // the second tab and the supplier grid
};
const StockLimitListRow& KcShortListRow();
const StockLimitListRow& KcOverListRow();

class StockLimitList : public orderstock::ListBrowser {
    Q_OBJECT
public:
    explicit StockLimitList(const StockLimitListRow& row, QWidget* parent = nullptr);

    // Inputs, set at every opening: the warehouse (a TCk id, -2 "[总仓]", -1 none) and,
    // for the short list's second view, the supplier (-1 none).
    long mlngCkId = -2;
    long mlngGysId = -1;
    void SetCallerInputs(const PushCallerInputs& in) override;
    void LoadForFirstCaller() override;
    void InitForCaller() override { Init(); }
    void Init();

    void ShowGrdSpList1();
    void ShowGrdBuyInfo();
    void FillCboGys();
    void ShowGrdSpList2();
    // "插入(&I)", Enter and double click off the picture: the current tab's list.
    void InsertSelectedSp();

    TabStrip* tabMain = nullptr;     // the short list only
    ComboBox* cboCk1;                // cboCk on the over list
    VSFlexGrid* grdSpList1;          // grdSpList on the over list
    VSFlexGrid* grdBuyInfo = nullptr;
    ComboBox* cboCk2 = nullptr;
    ComboBox* cboGys = nullptr;
    VSFlexGrid* grdSpList2 = nullptr;
    QPushButton* btnInsert;

private:
    const StockLimitListRow& m_row;
    void showGoods(VSFlexGrid& grd, ComboBox& ck, long gysId, bool needsGys);
    static long chosen(const ComboBox& c);
};
