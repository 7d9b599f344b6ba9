#pragma once
// The period lists: the goods lines of one document kind, the document headers of one
// kind (or of wholesale and retail sales together), and the other income and expense
// documents of a period, every row as it is stored, with the names of its masters.
// A row of the family (PeriodListDef) names its source, the restriction of a
// chosen-master form and the print; BuildPeriodListQuery makes every form's statement
// from its row and the criteria, without a window.
#include "printing/statbuild.h"
#include "reports/engine/rptperiodframe.h"
#include <QDateTime>

struct DocKind;

enum class ListSource {
    Lines,  // the goods lines of `kinds[0]`, with their header, partner and goods
    Heads,  // the headers of `kinds[0]`, or of every kind in `kinds` as one table, with the customer
    Qtszd,  // the other income and expense documents with their item, salesman and operator
};

struct PeriodListDef : ReportDef {
    // Sorting by a cost column would tell the order of the costs: without the right its
    // entries are not offered.
    PeriodListDef() { sortsFollowRights = true; }

    ListSource source = ListSource::Lines;
    std::vector<const DocKind*> kinds;
    // Heads of several kinds: the stem of the common names ("PfLs": PfLsDate, PfLsNum ...)
    // and, per kind, the constant of "BillType" and the header column of the amount.
    QString unionStem;
    std::vector<QString> billTypes;
    std::vector<QString> amounts;  // "Zje", "Ys": the suffix read as the amount
    QString dateColumn;            // the result column of the document date ("PfxsdDate")
    // A chosen-master title: head + kind word + tail ("《批发销售单统计-指定时段指定", "罗列商品明细》").
    QString titleHead;
    QString titleTail;
};

// The criteria of one run.
struct PeriodListCriteria : RptPeriodCriteria {
    long szxmId = 0;  // the income and expense item; 0: every item ("全部")
};

// The source rows of the inclusive period, the picked record's condition and the item
// condition, "as TResult", ordered by a result column, the direction and the row limit.
RptQuery BuildPeriodListQuery(const PeriodListDef& def, const PeriodListCriteria& c);

// The report names and captions a row prints under, as every period report's.
inline std::vector<TjReportName> PeriodListReportNames(const PeriodListDef& def) { return RptPeriodReportNames(def); }
QString PeriodListChosenTitle(const PeriodListDef& def, const QString& strKindWord);

// The frame of the lists: the period frame with the item list of the income and
// expense list, the print of the rows shown with their cost columns by right.
class PeriodListRptFrame : public RptPeriodFrame {
    Q_OBJECT
public:
    explicit PeriodListRptFrame(const PeriodListDef& def, QWidget* parent = nullptr);

    const PeriodListDef& Row() const { return m_row; }
    // The criteria shown, as values (no restriction while nothing is picked).
    PeriodListCriteria Criteria() const;
    TjPrintArgs PrintArgs() const override;

    ComboBox* cboSzxm = nullptr;  // the income and expense list only
    QLabel* lblSzxm = nullptr;

protected:
    QString ChosenTitle(const QString& word) const override;
    void FillCriteriaLists() override;
    RptQuery PeriodQuery(const RptLimitSort& ls) const override;
    void AfterFill() override;
    void AddPrintValues(RptPrintValues& v) const override;

private:
    const PeriodListDef& m_row;
};
