#pragma once
// The master-record filters of the report forms that narrow a period's documents to
// one warehouse, customer, salesman or way: one editable combo per master, listing
// its records by name with their ids.  Only an entry picked from the list counts;
// typing over the text or clearing it leaves that master unfiltered.  A picked entry
// gives a bound "<stem><master>Id = ?" on every document table the form reads, and a
// piece of the condition note ("仓库 等于 “甲仓”；").
#include "reports/engine/rptfragment.h"
#include <QObject>
#include <QString>
#include <vector>

class ComboBox;
class QGridLayout;
class QLabel;
class QWidget;

// One filter as a form places it: its combo's name ("cboCk"), its label ("仓库(&6)"),
// the master's table stem ("Ck": TCk, CkId, CkName) and the word of the note ("仓库").
struct RptMasterFilterSpec {
    QString combo;
    QString label;
    QString stem;
    QString word;
};

// A picked filter, as the query builders take it (no window needed).
struct RptMasterPick {
    QString stem;  // "Ck"
    QString word;  // "仓库"
    long id = 0;
    QString name;  // the text shown
};

// The condition on one document table of the picks, in their order, joined by " and ":
// strDocStem + stem + "Id = ?", the ids bound.  Empty without picks.
RptSqlFragment RptMasterPicksFragment(const std::vector<RptMasterPick>& picks, const QString& strDocStem);
// The note of the picks: word + " 等于 “" + name + "”；" each; empty without picks.
QString RptMasterPicksNote(const std::vector<RptMasterPick>& picks);

class RptMasterFilters : public QObject {
    Q_OBJECT
public:
    // Places the filters on the criteria grid from row `row` on, `perRow` label and
    // combo pairs a row, in the order given (which is also the order of the note).
    RptMasterFilters(QWidget* panel, QGridLayout* grid, int row, std::vector<RptMasterFilterSpec> specs, int perRow = 3);

    // Ready: every list refilled from its table ordered by name, none picked, the text
    // empty; a list without records is disabled.
    void Ready();
    int Count() const { return int(m_specs.size()); }
    const RptMasterFilterSpec& Spec(int i) const { return m_specs[size_t(i)]; }
    ComboBox* Combo(int i) const { return m_combos[size_t(i)]; }
    ComboBox* Combo(const QString& strName) const;  // nullptr when the form has none
    // Whether an entry of the list is picked (and not typed over since).
    bool Picked(int i) const;
    // The picked filters, in the order of the specs.
    std::vector<RptMasterPick> Picks() const;

private:
    std::vector<RptMasterFilterSpec> m_specs;
    std::vector<ComboBox*> m_combos;
    std::vector<QLabel*> m_labels;
    std::vector<bool> m_typed;
};
