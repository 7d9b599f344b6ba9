#pragma once
// The variety form of the wholesale sales (frmtj_Sphz_Pfxsd): its criteria piece, the
// document and goods filters that replace the period, and the form.  The form keeps
// its criteria open after a run, sets itself up on its first opening only (reopened,
// it is only brought forward) and prints the rows it shows under its own name.
#include "reports/goodssum/goodssumfamily.h"

class TextBox;

class GoodsSumFilterPanel : public QObject {
    Q_OBJECT
public:
    // Places the fourteen criteria rows on the criteria grid from `row` on.
    GoodsSumFilterPanel(QWidget* panel, QGridLayout* grid, int row);

    // The five record lists filled from their tables (emptied first), none chosen.
    void FillLists();
    // The reset: dates today 00:00:00 and 30 days later, no operator or record chosen,
    // the texts empty.
    void Clear();
    // The criteria shown, as values.
    GoodsSumFilter Filter() const;

    ComboBox *cboKh = nullptr, *cboCk = nullptr, *cboYwy = nullptr, *cboJsfs = nullptr, *cboYhfs = nullptr;
    ComboBox *cboDateA = nullptr, *cboDateB = nullptr, *cboJsqxA = nullptr, *cboJsqxB = nullptr;
    DatePicker *dtpDateA = nullptr, *dtpDateB = nullptr, *dtpJsqxA = nullptr, *dtpJsqxB = nullptr;
    TextBox *txtJsbz = nullptr, *txtBz = nullptr, *txtShdz = nullptr;
    TextBox *txtCode = nullptr, *txtTm = nullptr, *txtNum = nullptr, *txtName = nullptr;
};

class frmtj_Sphz_Pfxsd : public RptFrame {
    Q_OBJECT
public:
    explicit frmtj_Sphz_Pfxsd(QWidget* parent = nullptr);

    const GoodsSumDef& Row() const { return m_row; }
    // The first opening sets the form up (lists filled, criteria cleared, nothing to
    // print); a later one changes nothing.
    void Ready() override;
    GoodsSumCriteria Criteria() const;

    GoodsSumFilterPanel* filter = nullptr;

protected:
    bool BuildQuery(const RptLimitSort& ls, RptQuery& q) override;
    void ClearCriteria() override;
    void AddPrintValues(RptPrintValues& v) const override;

private:
    const GoodsSumDef& m_row;
    bool m_ready = false;
};
