#pragma once
// The stock report forms: stock statistics, goods to purchase and overstock (report
// tree, MDI children) and the stock query (a dialog of the tool key
// tolQtgnKcKccx, prepared when it is made).
#include "reports/engine/rptforms.h"
#include "reports/stock/stockfamily.h"
#include <QDialog>

// Their rows, and all of them (the tree orders their leaves by the places the rows
// name), and the row of a form name (case ignored).
const StockDef& KctjReportDef();
const StockDef& XycgdspReportDef();
const StockDef& KctddspReportDef();
const StockDef& SpkcReportDef();
const StockDef& HglskcReportDef();
const StockDef& GysDgspKctjReportDef();
const StockDef& GysDgspXstjReportDef();
const std::vector<const StockDef*>& StockDefs();
const StockDef* FindStockDef(const QString& strFormName);

// The other rows are their forms (RegisterRptForms): stock statistics, goods to
// purchase, overstock, and the supplier's own goods: 供应商独供商品库存统计, the stock of
// the goods whose main supplier is the one chosen, and 供应商独供商品销剩统计, which of
// those goods' receipts the remaining stock comes from.

// 回顾历史库存: the stock at a past moment, rebuilt from a period opening.
class frmtj_Kcbb_Hglskc : public StockRptFrame {
    Q_OBJECT
public:
    explicit frmtj_Kcbb_Hglskc(QWidget* parent = nullptr);
};

// 商品库存查询: the same frame in a dialog; it has no Ready of its own, it prepares
// itself when made, and its reset empties the criteria.
class frmtj_Spkc : public QDialog {
    Q_OBJECT
public:
    explicit frmtj_Spkc(QWidget* parent = nullptr);
    void btnQry_Click() { frame->btnQry_Click(); }
    StockRptFrame* frame;
};
