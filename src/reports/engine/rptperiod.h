#pragma once
// The period piece of the report forms: the list of named periods and the two pickers
// holding the first and the last instant of the period, to the second.  Choosing a
// named period sets both pickers; the operator may then change either by hand.
#include <QDateTime>
#include <QObject>

class ComboBox;
class DatePicker;
class QGridLayout;
class QWidget;

class RptPeriodPanel : public QObject {
    Q_OBJECT
public:
    // Places "时段选择(&1)", "起始日期(&2)" and "终止日期(&3)" with their controls on one row
    // of the criteria grid.
    RptPeriodPanel(QWidget* panel, QGridLayout* grid, int row);

    // Ready: the named periods filled (emptied first) and the first, "任意时段", chosen,
    // which sets the pickers to today 00:00:00 less 30 days and today 23:59:59.
    void Ready();
    // The chosen named period applied to the pickers.
    void cboSdSelecter_Click();

    QDateTime DateA() const;
    QDateTime DateB() const;

    ComboBox* cboSdSelecter = nullptr;
    DatePicker* dtpDateA = nullptr;
    DatePicker* dtpDateB = nullptr;
};

// The period on a date column as a statement's condition, both bounds counted, to the
// second (an invalid bound: none on that side).  A period that starts on an opening's
// moment starts after it: an opening takes every document dated at or before its
// moment into what it froze (its stock, its cash), and once it is made no document may
// be dated in that second, so what stands there was stored before the opening and is
// counted in it, never again in the period after it.  The openings are read by the
// statement itself, so another workstation's opening counts as soon as it is stored.
// The dates come from the pickers, never from typed text.
QString RptPeriodSql(const QString& dateColumn, const QDateTime& dateA, const QDateTime& dateB);

// The display format of the period pickers.
inline const QString kRptPeriodFormat = QStringLiteral("yyyy年MM月dd日HH时mm分ss秒");
