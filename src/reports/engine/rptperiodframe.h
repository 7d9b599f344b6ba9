#pragma once
// The frame of the period reports that are summed over one period, for everything or
// for one chosen master (a warehouse, customer, salesman ...): its period and chosen
// panels, their caption, the print values and the statistics print.  A family adds
// its own query and the totals only it prints.
#include "printing/statbuild.h"
#include "reports/engine/rptchosen.h"
#include "reports/engine/rptframe.h"
#include "reports/engine/rptperiod.h"

class RptPeriodFrame : public RptFrame {
    Q_OBJECT
public:
    RptPeriodFrame(const ReportDef& def, QWidget* parent);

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
    void FillCriteriaLists() override;
    void AddPrintValues(RptPrintValues& v) const override;
    // The period and the picked master (an empty stem while nothing is picked).
    void PeriodAndChosen(QDateTime& dateA, QDateTime& dateB, QString& chosenStem, long& chosenId) const;
};
