#pragma once
// The frame of the period reports that are summed over one period, for everything or
// for one chosen master (a warehouse, customer, salesman ...): its period and chosen
// panels, their caption, the print values and the statistics print.  A family adds
// its own query, the criteria only it places and the totals only it prints.
#include "printing/statbuild.h"
#include "reports/engine/rptchosen.h"
#include "reports/engine/rptframe.h"
#include "reports/engine/rptperiod.h"
#include "reports/engine/rptunion.h"

// The report names and captions a row prints under: its own (no builder), the
// builder's name for the row's codes, or one per accepted context of a chosen-master
// row (by the builder's scheme).
std::vector<TjReportName> RptPeriodReportNames(const ReportDef& def);

class RptPeriodFrame : public RptFrame {
    Q_OBJECT
public:
    // A family that places criteria of its own below the period and chosen pieces
    // passes finish = false, adds them and then calls FinishCriteria itself.
    RptPeriodFrame(const ReportDef& def, QWidget* parent, bool finish = true);

    // What the print hands to the row's builder: the period, the chosen master, the
    // notes and the rows shown with their count and amount; a family adds its totals.
    virtual TjPrintArgs PrintArgs() const;
    void PrintRpt(bool blnPreview) override;

    void cboSdSelecter_Click() { period->cboSdSelecter_Click(); }

    RptPeriodPanel* period = nullptr;
    RptChosenMaster* chosen = nullptr;  // chosen-master rows only
    ComboBox* cboSdSelecter = nullptr;
    DatePicker* dtpDateA = nullptr;
    DatePicker* dtpDateB = nullptr;
    ComboBox* cboXx = nullptr;
    QLabel* lblXx = nullptr;
    QLabel* lblCaption = nullptr;

protected:
    // The caption of a chosen-master row for the master's word ("xx" before one is known).
    virtual QString ChosenTitle(const QString& word) const = 0;
    // The statement of the criteria shown under the row limit and sort `ls`.
    virtual RptQuery PeriodQuery(const RptLimitSort& ls) const = 0;
    // A chosen-master row asks for its record first; then the family's statement.
    bool BuildQuery(const RptLimitSort& ls, RptQuery& q) override;
    void FillCriteriaLists() override;
    void AddPrintValues(RptPrintValues& v) const override;
    // The period, the picked master (an empty stem while nothing is picked) and the
    // row limit and sort shown.
    void PeriodCriteria(RptPeriodCriteria& c) const;
};
