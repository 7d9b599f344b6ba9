#pragma once
// The net-sales reports: a period's wholesale or retail sales set against its returns
// per goods item, per customer (optionally for one goods item) or per goods category,
// with the net ("实销") figures and averages; a period's wholesale returns per
// customer; one salesman's commission on his retail sales, per goods item or per sale
// line.  A row of the family (NetSalesDef) names its shape, the document stems, the
// header amounts and the master filters; BuildNetSalesQuery makes every statement from
// the row and the criteria, without a window, and BuildNetCategoryResult makes the
// category rows in memory.
#include "reports/engine/rptframe.h"
#include "reports/engine/rptmasters.h"
#include <QDateTime>

class RptChosenMaster;
class RptGoodsRow;
class RptPeriodPanel;
class DatePicker;

enum class NetShape {
    Goods,            // sales against returns per goods item
    Customer,         // sales against returns per customer, or one goods item's lines
    Returns,          // wholesale returns per customer, or one goods item's lines
    Category,         // sales against returns per goods category and its sub-tree
    Commission,       // a salesman's retail lines per goods item, times his rate
    CommissionLines,  // the same, one row per line
};

struct NetSalesDef : ReportDef {
    NetShape shape = NetShape::Goods;
    QString xsStem;    // the sales stem: "Pfxsd" (TPfxsd, TPfxsdMx) or "Lsxsd"
    QString thStem;    // the returns stem: "Pfthd" or "Lsthd"
    QString xsHeadJe;  // the header amount of a sale without goods row: "PfxsdZje" or "LsxsdYs"
    QString thHeadJe;  // the same of a return: "PfthdZje", "LsthdZje"
    QString measure;   // the stem of the measures per goods or category: "Pf" (Pfxs, Pfth, Pfsx) or "Ls"
    // The master filters in the order the statement applies them (and the note lists).
    std::vector<RptMasterFilterSpec> filters;
    bool goodsRow = false;  // the goods filter row grdSp "商品(&4)"
};

// The criteria of one run.
struct NetSalesCriteria {
    QDateTime dateA;  // first instant, counted
    QDateTime dateB;  // last instant, counted
    std::vector<RptMasterPick> picks;
    long spId = -1;   // the goods row's item; -1: none (the header form)
    QString spTm;
    QString spName;
    long ywyId = 0;   // the salesman of a commission row
    RptLimitSort ls;
};

// The condition note: the goods piece first ("商品 等于 “<SpTm> <SpName>”；"), then the
// master pieces in the row's order; "无。" when nothing narrows the report.
QString NetSalesNote(const NetSalesDef& def, const NetSalesCriteria& c);

// The statement of a row (every shape but Category), its values bound, with the
// display note and the condition note.
RptQuery BuildNetSalesQuery(const NetSalesDef& def, const NetSalesCriteria& c);

// The category rows, made in memory: two statements (sales and returns per category
// of the goods), each category's row summing its sub-tree through the parent links,
// averages rounded, sorted and cut to the first N.  `totals` gets the six totals in
// the row's order, each line counted once however many listed rows take it in.
// Null after a reported failure.
struct NetCategoryResult {
    RecordsetPtr rs;
    std::vector<double> totals;
};
NetCategoryResult BuildNetCategoryResult(const NetSalesDef& def, const NetSalesCriteria& c);

class NetSalesRptFrame : public RptFrame {
    Q_OBJECT
public:
    explicit NetSalesRptFrame(const NetSalesDef& def, QWidget* parent = nullptr);
    ~NetSalesRptFrame() override;

    const NetSalesDef& Row() const { return m_row; }
    // The criteria shown, as values (only picked entries filter).
    NetSalesCriteria Criteria() const;

    void Ready() override;
    void cboSdSelecter_Click();
    // The goods row's members on the form (goods-row rows only).
    void ClearGrdSp() override;
    bool InitRowById_grdSp(long lngSpId, long lngRow) override;

    RptPeriodPanel* period = nullptr;
    RptMasterFilters* filters = nullptr;
    RptGoodsRow* goods = nullptr;       // goods-row rows only
    RptChosenMaster* salesman = nullptr;  // commission rows only
    ComboBox* cboSdSelecter = nullptr;
    DatePicker* dtpDateA = nullptr;
    DatePicker* dtpDateB = nullptr;
    ComboBox* cboYwy = nullptr;  // the commission rows' salesman, or the filter
    VSFlexGrid* grdSp = nullptr;
    QLabel* lblCaption = nullptr;

protected:
    void FillCriteriaLists() override;
    bool BuildQuery(const RptLimitSort& ls, RptQuery& q) override;
    RecordsetPtr RunQuery(const RptQuery& q) override;
    void AfterFill() override;
    std::vector<double> SumTotals(Recordset& rs) override;
    void AfterReset() override;
    void AddPrintValues(RptPrintValues& v) const override;
    void closeEvent(QCloseEvent* e) override;

private:
    const NetSalesDef& m_row;
    std::vector<double> m_categoryTotals;
    bool m_goodsSaved = false;
    void saveGoodsLayout();
};
