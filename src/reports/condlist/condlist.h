#pragma once
// The condition-list purchase summaries: purchase receipt lines, return lines or net
// purchases (receipts less returns) per goods item, over the documents that meet the
// operator's list of conditions (supplier, date, settlement way, all holding
// together).  A row of the family (CondListDef) names the member, its result names
// and the condition items it offers; BuildCondListQuery makes the statement from the
// row and the conditions, without a window.
#include "reports/engine/rptcondition.h"
#include "printing/statbuild.h"
#include "reports/engine/rptforms.h"
#include "reports/engine/rptframe.h"

enum class CondMember { Receipts, Returns, Net };

struct CondListDef : ReportDef {
    CondMember member = CondMember::Receipts;
    QString jeKey;   // "CgjhdMxJeSum", "CgthdMxJeSum", "JeSum"
    QString slKey;   // "CgjhdMxSlSum" ...
    QString avgKey;  // "Pjjhj", "PjDj"
    // The items the operator's conditions may name: a column of the member's header
    // (or, for the net window, the stem both headers share).
    std::vector<ConditionItem> items;
};

// The statement of a row over the conditions, in their order, with the condition
// description (the shown captions, joined by "；并且，") as its note.  A condition over
// an item the row does not offer, or with a relation its kind does not offer, is
// refused: false, with the reason in strError.  An empty list sums every document.
bool BuildCondListQuery(const CondListDef& def, const ConditionModel& conditions, const RptLimitSort& ls, RptQuery& q,
                        QString* strError = nullptr);

const std::vector<const CondListDef*>& CondListDefs();
const CondListDef* FindCondListDef(const QString& strFormName);

class CondListRptFrame : public RptFrame {
    Q_OBJECT
public:
    explicit CondListRptFrame(const CondListDef& def, QWidget* parent = nullptr);

    const CondListDef& Row() const { return m_row; }
    // What the print hands to the row's builder.
    TjPrintArgs PrintArgs() const;
    void PrintRpt(bool blnPreview) override;

    RptConditionList* conditions = nullptr;
    VSFlexGrid* grdCondition = nullptr;
    QLabel* lblCaption = nullptr;

protected:
    bool BuildQuery(const RptLimitSort& ls, RptQuery& q) override;

private:
    const CondListDef& m_row;
};
