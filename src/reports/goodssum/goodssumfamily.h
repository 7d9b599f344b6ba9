#pragma once
// The period summaries by goods: the document lines of one or more kinds whose headers
// pass the criteria (a period, one chosen master record, or the variety form's
// document filters), summed per goods item: amount, quantity, average price and, for
// kinds that keep cost, cost, average cost, profit and average profit per unit.  A row
// of the family (GoodsSumDef) names the line sources, the result names its print
// templates bind, the goods texts it returns, the accepted contexts and the print;
// BuildGoodsSumQuery makes every form's statement from its row and the criteria,
// without a window.
#include "printing/statbuild.h"
#include "reports/engine/rptchosen.h"
#include "reports/engine/rptframe.h"
#include "reports/engine/rptperiodframe.h"
#include "reports/engine/rptperiod.h"
#include "reports/engine/rptunion.h"
#include <QDateTime>

// What a result column holds: a sum over the lines or an average per unit of it.
enum class GoodsSumValue { Je, Sl, Pj, Cb, PjCb, Lr, PjLr };

struct GoodsSumColumn {
    GoodsSumValue value;
    QString name;  // the result name, which the print templates bind ("PfxsdMxJeSum")
};

// The result's shape.
enum class GoodsSumShape {
    Sum,    // one row per goods item with its goods texts and the summed values
    Net,    // signed sources netted per goods item with every goods column; an item
            // whose net quantity and amount are both 0 is left out
};

struct GoodsSumDef : ReportDef {
    std::vector<RptUnionSource> sources;  // the kinds whose lines are summed, with their signs
    std::vector<GoodsSumColumn> values;  // in result order
    GoodsSumShape shape = GoodsSumShape::Sum;
    QString goodsSuffix;    // of the goods columns' result names ("Min": SpIdMin)
    bool ggxh = false;      // the goods' model SpGgxh among the texts
    bool prices = false;    // the goods prices SpJhj ... SpPfj5, for the print
    bool filter = false;    // the variety form's document and goods filters replace the period
    QString titleHead;      // a chosen-master title: head + kind word + tail
    QString titleTail;

    bool CostProfit() const;
    // The result name of a value; empty when the row has none.
    QString NameOf(GoodsSumValue v) const;
};

// The variety form's criteria: a list or operator without a choice and a text empty
// after trimming set no condition.  Operators are the lists' fixed entries (">", ">=",
// "=", "<", "<="); any other text sets none.
struct GoodsSumFilter {
    long khId = 0, ckId = 0, ywyId = 0, jsfsId = 0, yhfsId = 0;  // 0: any
    QString dateAOp, dateBOp, jsqxAOp, jsqxBOp;
    QDateTime dateA, dateB, jsqxA, jsqxB;
    QString jsbz, bz, shdz;           // document texts, matched anywhere
    QString code, tm, num, name;      // goods texts, matched anywhere
};

// The criteria of one run.
struct GoodsSumCriteria : RptPeriodCriteria {
    GoodsSumFilter filter;  // the variety form only
};

// The signed union of the sources' lines (RptUnionSql), inner-joined to the goods and
// grouped per item, inside the null-guarded outer list "as TResult", then the sort,
// the direction and the row limit.
RptQuery BuildGoodsSumQuery(const GoodsSumDef& def, const GoodsSumCriteria& c);

// The SQL operator of an operator list's entry; empty for any other text.
QString GoodsSumOperator(const QString& strEntry);

// The report names and captions a row prints under, as every period report's.
inline std::vector<TjReportName> GoodsSumReportNames(const GoodsSumDef& def) { return RptPeriodReportNames(def); }
QString GoodsSumChosenTitle(const GoodsSumDef& def, const QString& strKindWord);
// The detail columns the print blanks without "SpCbj_Gl".
std::vector<QString> GoodsSumCostColumns(const GoodsSumDef& def);

// The frame of the twelve period forms: period panel, the chosen-master piece on the
// chosen rows, and the print through the row's statistics builder.
class GoodsSumRptFrame : public RptPeriodFrame {
    Q_OBJECT
public:
    explicit GoodsSumRptFrame(const GoodsSumDef& def, QWidget* parent = nullptr);

    const GoodsSumDef& Row() const { return m_row; }
    GoodsSumCriteria Criteria() const;
    TjPrintArgs PrintArgs() const override;

protected:
    QString ChosenTitle(const QString& word) const override;
    RptQuery PeriodQuery(const RptLimitSort& ls) const override;

private:
    const GoodsSumDef& m_row;
};
