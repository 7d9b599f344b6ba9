#pragma once
// The parts of a report that need no window: the row limit and sort around a form's
// inner query, the totals over the result, the print's parameter set and its detail
// rows.  Forms call them; tests call them directly on both engines.
#include "platform/recordset.h"
#include "reports/engine/reportdef.h"
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

// The row limit, sort and direction the operator chose.
struct RptLimitSort {
    bool allRows = false;   // "所有行"; otherwise the first topRows
    long topRows = 10;      // a whole number from 1
    int sortIndex = 0;      // into ReportDef::sorts
    int orderIndex = 0;     // 0 "由大到小" (DESC), 1 "由小到大" (ASC)
    bool oneCk = false;     // the sort column of one warehouse where it differs
};

// A query whose inner rows are grouped per master record, as parts: its grouped rows
// for a range of the masters' ids, and the whole statement reading those rows from a
// table instead.  RunRptQuery reads the parts side by side where the engine would read
// the whole on one core.
struct RptParts {
    std::function<QString(qint64 idFrom, qint64 idTo)> rows;  // the grouped rows of masters idFrom..idTo
    QStringList columns;  // their columns, in order: the master's id, then its sums
    // The whole query with the grouped rows read from the table RptPartsTable(columns).
    QString sqlOnParts;
    QString masterTable;  // the masters ("TKh") and their id column ("KhId")
    QString masterId;
    QStringList tables;  // the tables the grouped rows are read from
};
// The temporary table a query in parts reads its grouped rows from.
QString RptPartsTable(const QStringList& columns);

// A query as it ran: its text, the values bound to its "?" in order, and the notes
// the print repeats.
struct RptQuery {
    QString sql;
    QVariantList params;  // what the operator gave, never pasted into sql
    QString showNote;  // "所有行" or "前<N>行"
    QString condNote;  // the form's own condition note (stock condition or query note)
    // The same rows in parts, where the query has them; sql stays the whole statement
    // (what a print or an export runs again).
    std::shared_ptr<const RptParts> parts;
};

// "select " + the outer column list ("*" unless given) + " from (" inner ") as TResult"
// + the outer condition (may be empty) + the sort clause and direction + "LIMIT n" for
// the first n, so that the limit takes the first n rows after the condition and the
// sort.  Fills sql and showNote.  strThenBy, when given, orders rows of an equal sort
// value in the same direction (an id, so that the first n are always the same rows).
void WrapRptQuery(const ReportDef& def, const QString& strInner, const QString& strOuterWhere, const RptLimitSort& ls,
                  RptQuery& q, const QString& strOuterList = QStringLiteral("*"), const QString& strThenBy = QString());

// The text of a criterion not used ("无指定条件"): the stock condition's first item and
// its note, and the printed barcode and category when empty.
inline const QString kRptNoCondition = QStringLiteral("无指定条件");

// The direction words of cboOrder and the clause of each.
inline const QString kOrderDesc = QStringLiteral("由大到小");
inline const QString kOrderAsc = QStringLiteral("由小到大");

// The result of a query: the recordset, or null after a failure that the data layer
// has already reported.
RecordsetPtr RunRptQuery(const RptQuery& q);

// The totals of the row's boxes over every record, in the row's order, each rounded
// with RoundNum after every addition.
std::vector<double> SumRptTotals(const ReportDef& def, Recordset& rs);

// Whether the operator may see a column or total's values: no right named, or held.
using RptRightCheck = std::function<bool(const QString& strRight)>;
bool RptMaySee(const QString& strRight, const RptRightCheck& can);

// What a print needs of the form besides the row.
struct RptPrintValues {
    double jls = 0;
    QHash<QString, double> totals;  // by box name
    QString showNote;
    QString sortText;
    QString orderText;
    QString ckText;
    QString condNote;
    QString tmText;
    QString codeText;
    QDateTime begin;  // the period of a period report; invalid: none printed
    QDateTime end;
    QHash<QString, QVariant> own;  // RptParaSource::Own values by parameter name
    RecordsetPtr linkedRow;        // the row of ReportDef::linkedList's records
};

// The head of a statistics print (the values AddTjHeadParas takes).  -999999999 and
// 1900-01-01 leave a value out.
struct RptTjHead {
    double jls = 0;
    double slhj = -999999999;
    double jehj = -999999999;
    QString showNote;
    QString sortNote;
    QString orderNote;
    QDateTime begin;  // invalid: left out
    QDateTime end;
};
RptTjHead RptHeadOf(const ReportDef& def, const RptPrintValues& v, const RptRightCheck& can);

// Appends the statistics head to a parameter set (AddTjHeadParas of the statistics
// print builders; the period only where the head has one).
void AddRptTjHeadParas(Recordset& rsPara, const RptTjHead& head);

// The parameter set: the company rows, the statistics head, then the row's own
// parameters in its order; a parameter whose right is missing is Null.
RecordsetPtr BuildRptParaSet(const ReportDef& def, const RptPrintValues& v, const RptRightCheck& can);

// The detail rows: a copy of the result the form shows, in its order, every price
// column the operator may not see (the goods' price columns, SpJe, and the row's
// columns with a right) Null.
RecordsetPtr BuildRptDetailRows(const ReportDef& def, Recordset& rsShown, const RptRightCheck& can);
