#pragma once
// The stock family of the report forms: goods rows with their stock over all
// warehouses or in one, filtered by a stock condition, a category and goods texts.
// The query is a function of the row and the criteria values (BuildStockQuery) and
// runs without a window; StockRptFrame places the criteria pieces its row names.
#include "reports/engine/rptframe.h"
#include <QDateTime>
#include <array>

class DatePicker;
class QCheckBox;
class TextBox;

// The warehouse list of the stock family.
enum class RptCkList {
    None,
    AllFirst,  // "[总仓]" first, item data -2
    AllLast,   // "[总仓]" last, item data -1
};

// The stock condition of the stock family.
enum class RptKcCond {
    None,
    WithNoConditionItem,     // "无指定条件", ">", ... ; for one warehouse both quantities are tested
    WithoutNoConditionItem,  // ">", ... only; no selection means no condition; one quantity tested
};

// The text criteria of the stock family.
enum class RptTextCrit {
    None,
    ExactTm,    // an exact barcode
    LikeTexts,  // contained texts of barcode, number, name, model, unit, origin, remark
    LikeTm,     // a contained barcode
};

// The query shapes of the stock family.
enum class StockShape {
    Stock,      // stock statistics: quantity and three values
    Query,      // stock query: quantity and cost value, with the warehouse name
    LimitMin,   // at or below the lower limit
    LimitMax,   // at or above the upper limit
    History,    // the stock at a past moment, rebuilt from an opening and the documents
    Remaining,  // a supplier's goods stock attributed to their newest receipt lines
};

// A stock report's row: the frame's row and the criteria pieces and query shape of
// the family.
struct StockDef : ReportDef {
    StockShape shape = StockShape::Stock;
    RptCkList ckList = RptCkList::None;
    RptKcCond kcCond = RptKcCond::None;
    bool category = false;
    RptTextCrit text = RptTextCrit::None;
    bool supplier = false;  // the supplier chooser cboGys with its picker button
};

// The criteria values of a stock report, as the form's controls hold them.
struct StockCriteria {
    long ckId = -2;       // item data of the warehouse list: -2 or -1 all warehouses
    QString ckName;       // its text
    QString kcOp;         // ">", ">=", "=", "<=", "<"; empty: no stock condition
    double kcValue = 0;
    QString kcText;       // the number as the box shows it
    QString codeText;     // the category as shown ("<code> <name>"); empty: none
    long splbId = 0;
    bool includeSub = false;
    // Barcode, number, name, model, unit, origin, remark (the exact-barcode
    // form reads only the first).
    std::array<QString, 7> texts;
    RptLimitSort ls;
    long gysId = -1;      // the chosen supplier; -1 none
    // The history stock: the opening (0 none), its moment (exclusive; 1900-01-01
    // without one) and the end moment (inclusive).
    long szqcId = 0;
    QDateTime qcDate;
    QDateTime endDate;

    bool AllWarehouses() const { return ckId < 0; }
};

// The query of a stock report: its SQL text, row-limit note and condition note.
RptQuery BuildStockQuery(const StockDef& def, const StockCriteria& c);

class StockRptFrame : public RptFrame {
    Q_OBJECT
public:
    explicit StockRptFrame(const StockDef& def, QWidget* parent = nullptr);

    const StockDef& Row() const { return m_row; }

    // The criteria shown, as values.
    StockCriteria Criteria() const;

    void cboKc_Click();
    void btnFindCode_Click();
    // The supplier picker: seeded with the chosen supplier, or (none chosen) with the
    // text typed into cboGys as its search text; the choice is selected in cboGys.
    void btnFindGys_Click();

    ComboBox* cboCk = nullptr;
    ComboBox* cboKc = nullptr;
    NumberBox* txtKc = nullptr;
    TextBox* txtCode = nullptr;
    QPushButton* btnFindCode = nullptr;
    QCheckBox* chkIncludeSubKind = nullptr;
    // txtTm, txtNum, txtName, txtGgxh, txtJldw, txtCd, txtBz (only txtTm on the
    // exact-barcode form)
    std::array<TextBox*, 7> txtTexts{};
    TextBox* txtTm = nullptr;
    QLabel* lblCbjehj = nullptr;
    ComboBox* cboGys = nullptr;
    QPushButton* btnFindGys = nullptr;
    ComboBox* cboQc = nullptr;
    DatePicker* dtpDateEnd = nullptr;

protected:
    void FillCriteriaLists() override;
    bool BuildQuery(const RptLimitSort& ls, RptQuery& q) override;
    void ClearCriteria() override;
    void AddPrintValues(RptPrintValues& v) const override;
    bool OneCk() const override;
    RecordsetPtr RunQuery(const RptQuery& q) override;
    void AfterFill() override;

private:
    const StockDef& m_row;
    void fillCkList();
};
