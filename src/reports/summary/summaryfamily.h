#pragma once
// The period summaries by master: the document headers of a period, from one or more
// header tables, summed per record of a grouping master (warehouse, customer,
// salesman ...), one result row per record, with count and totals.  A row of the
// family (SummaryDef) names the sources, the master, the totals, the accepted
// contexts of a chosen-master form and the print; BuildSummaryQuery makes every
// form's statement from its row and the criteria, without a window.
#include "printing/statbuild.h"
#include "reports/engine/rptchosen.h"
#include "reports/engine/rptframe.h"
#include "reports/engine/rptperiodframe.h"
#include "reports/engine/rptperiod.h"
#include <QDateTime>

struct DocKind;

// One document kind of a summary: its headers of the period count with their amount
// (and cost and profit) under the sign.  The kind gives the table, the date and the
// links (TPfxsd, PfxsdDate, Pfxsd<M>Id); the columns are suffixes of its header stem.
struct SumSource {
    const DocKind* kind = nullptr;
    QString amount;  // "Zje", "Ys"
    QString cost;    // "Cbhj"; empty for a kind without cost and profit
    QString profit;  // "Zlr"
    int sign = 1;    // -1: the source's amounts are subtracted (returns in net purchases)

    QString Stem() const;
};

struct SummaryDef : ReportDef {
    std::vector<SumSource> sources;
    QString master;           // the grouping master's stem: "Kh" (TKh, KhId, KhNum, KhName)
    bool costProfit = true;   // CbSum and LrSum beside JeSum
    QString titleHead;        // a chosen-master title: head + kind word + tail
    QString titleTail;
};

// The criteria of one run.
struct SummaryCriteria : RptPeriodCriteria {};

// The union of the sources (RptUnionSql: each filtered by the inclusive period and the
// chosen record, summed per master) joined to the master and grouped by the link,
// inside the null-guarded outer list "as TResult", then the sort, the direction and
// the row limit.
RptQuery BuildSummaryQuery(const SummaryDef& def, const SummaryCriteria& c);

// The report names and captions a row prints under: its own name, or one per accepted
// context for a chosen-master row (by the builder's scheme).
std::vector<TjReportName> SummaryReportNames(const SummaryDef& def);

// The title of a chosen-master row for a kind word.
QString SummaryChosenTitle(const SummaryDef& def, const QString& strKindWord);

class SummaryRptFrame : public RptPeriodFrame {
    Q_OBJECT
public:
    explicit SummaryRptFrame(const SummaryDef& def, QWidget* parent = nullptr);

    const SummaryDef& Row() const { return m_row; }
    // The criteria shown, as values (no restriction while nothing is picked).
    SummaryCriteria Criteria() const;
    TjPrintArgs PrintArgs() const override;

protected:
    QString ChosenTitle(const QString& word) const override;
    RptQuery PeriodQuery(const RptLimitSort& ls) const override;

private:
    const SummaryDef& m_row;
};
