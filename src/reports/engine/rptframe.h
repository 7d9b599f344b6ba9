#pragma once
// The frame of every statistics form, built from its ReportDef row: title, criteria
// panel with the row limit and the sort, the result grid with its totals, the five
// buttons, the grid's pop-up menu and the main menu.  It keeps the two states
// (criteria and result), runs the query the family builds, sums the totals, loads the
// grid layout in Ready and saves it on unload, and hands the result to the print form.
// A family (a subclass) adds its criteria pieces and query shapes.
#include "reports/engine/reportdef.h"
#include "forms/rptform.h"
#include "reports/engine/rptquery.h"
#include <QHash>
#include <QWidget>

class ActiveBar;
class ComboBox;
class NumberBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class VSFlexGrid;

class RptFrame : public QWidget, public RptForm {
    Q_OBJECT
public:
    explicit RptFrame(const ReportDef& def, QWidget* parent = nullptr);
    ~RptFrame() override;

    const ReportDef& Def() const { return m_def; }

    // RptForm
    void Ready() override;
    void btnQry_Click() override;

    // The handlers of the frame.
    void btnReset_Click();
    void optFilter_Click(int Index);
    void btnPrint_Click();
    void btnPreview_Click();
    void btnExit_Click();
    // The grid's cell-button click: the picture list of a data row's goods.
    void grdView_CellButtonClick(int Row, int Col);
    // The grid's after-sort: the first selected row current, shown, rows recoloured.
    void grdView_AfterSort();
    // The main menu: "tolQuickPriceViewer" shows the quick price viewer.
    void mnuMain_ToolClick(const QString& strTool);

    // The print data of the result shown, built without a window: the parameter set
    // and the detail rows.  The print shows what the screen shows: the rows are those
    // of the result the grid was filled from, in its order, and the totals are theirs,
    // whatever has been saved since (the query is not run again).
    RecordsetPtr PrintParaSet();
    RecordsetPtr PrintDetailRows();
    // Hands the result to the print form under the row's name; a family whose reports
    // print through a statistics builder does that instead.
    virtual void PrintRpt(bool blnPreview);

    bool InResultState() const { return m_result; }
    QString KeptSql() const { return m_query.sql; }
    // The result the grid shows (null before the first run) and the total of a box
    // over its rows.
    RecordsetPtr ShownResult() const { return m_shown; }
    double ShownTotal(const QString& strBox) const;
    QString ShowNote() const { return m_query.showNote; }
    QString CondNote() const { return m_query.condNote; }
    NumberBox* TotalBox(const QString& strBox) const;

    QLabel* lblTitle = nullptr;
    QWidget* picCriteria = nullptr;  // "picTop" or "picWhere"
    QRadioButton* optFilter_0 = nullptr;
    QRadioButton* optFilter_1 = nullptr;
    NumberBox* txtTopRows = nullptr;
    ComboBox* cboSort = nullptr;
    ComboBox* cboOrder = nullptr;
    QWidget* picMx = nullptr;
    VSFlexGrid* grdView = nullptr;
    NumberBox* txtJls = nullptr;
    QPushButton* btnQry = nullptr;
    QPushButton* btnReset = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnExit = nullptr;
    ActiveBar* abrPopMenu = nullptr;
    ActiveBar* mnuMain = nullptr;

protected:
    // The grid of the criteria panel, where a family places its pieces from row 0 on;
    // the frame adds the row limit and the sort below them in FinishCriteria.
    QGridLayout* CriteriaGrid() const { return m_criteria; }
    void FinishCriteria();
    // Ready step 2: the family's own lists, emptied first.
    virtual void FillCriteriaLists() {}
    // The family's query from the criteria shown; false when it cannot be built.
    virtual bool BuildQuery(const RptLimitSort& ls, RptQuery& q) = 0;
    // The result of the query built: the statement run; a family whose result is made
    // in memory makes it here.  Null after a reported failure.
    virtual RecordsetPtr RunQuery(const RptQuery& q) { return RunRptQuery(q); }
    // After the grid is filled from the result (rows current, notes and pictures set).
    virtual void AfterFill() {}
    // The reset rule "clear the criteria".
    virtual void ClearCriteria() {}
    // The family's part of the print values.
    virtual void AddPrintValues(RptPrintValues& v) const { (void)v; }
    // The totals of the boxes over a result, in the row's order: each box the sum of its
    // field over the rows, unless the family counts otherwise.
    virtual std::vector<double> SumTotals(Recordset& rs) { return SumRptTotals(m_def, rs); }
    // After "重置(&R)" (and the reset that ends Ready): the family's own pieces reset.
    virtual void AfterReset() {}
    // Whether the sort takes the one-warehouse column.
    virtual bool OneCk() const { return false; }
    RptLimitSort LimitSort() const;
    RptRightCheck Rights() const;
    // Column classes and totals boxes by the operator's rights, after the layout.
    void ApplyRights();

    void closeEvent(QCloseEvent* e) override;

private:
    const ReportDef& m_def;
    QGridLayout* m_criteria = nullptr;
    QHash<QString, NumberBox*> m_totals;
    QHash<QString, QLabel*> m_totalLabels;
    RptQuery m_query;
    RecordsetPtr m_shown;
    std::vector<double> m_shownTotals;
    bool m_result = false;
    bool m_saved = false;

    void enterCriteriaState();
    void enterResultState();
    void showTotals(const std::vector<double>& sums, double count);
    void saveLayoutOnce();
};

// The report row's default template description (the default template of its
// report name), made from its columns and parameters.
struct DefTemplate;
DefTemplate RptDefTemplate(const ReportDef& def);
