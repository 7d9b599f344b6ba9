#pragma once
// The query of a document kind's list, without a window: the kind's criteria rows
// (DocFormRow::listCriteria) with the values the operator set, into one statement over
// the header joined with its master records, the goods criteria meeting on one line
// through the line subquery.  Typed texts are trimmed and bound, dates written by the
// dialect helper, figures bound, ids as plain decimal text, comparisons from a fixed list.
#include "docrow.h"
#include "platform/recordset.h"
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <vector>

// The value of one criterion, in the order of the kind's criteria rows.
struct DocListValue {
    QString op;            // DateFrom / DateTo / Number: the chosen comparison, "" when off
    QDateTime date;
    double number = 0;
    QString text;          // Contains: as typed (trimmed here); Category: the code shown
    long id = -1;          // MasterId: the chosen record, -1 when none; Category: the category
    bool subKinds = false; // Category: its subcategories count too
};

struct DocListQuery {
    QString sql;
    QVariantList params;
};

// The comparisons a criterion offers, in its combo's order.
QStringList DocListComparisons(DocCriterionKind kind);

DocListQuery BuildDocListQuery(const DocFormRow& row, const std::vector<DocListValue>& values);
// The ORDER BY of a kind's document list: by date, then number, then id (the columns
// the header has of these), the same on both engines.
QString DocListOrder(const DocFormRow& row);

struct DocListResult {
    RecordsetPtr rs;     // nullptr after a reported failure
    long count = 0;
    double total = 0;    // the column the list sums (DocFormRow::ListTotalColumn) over the documents, with RoundNum
    double cost = 0;     // their cost totals and total profits (kinds that keep cost)
    double profit = 0;
};
DocListResult RunDocList(const DocFormRow& row, const std::vector<DocListValue>& values);

// The list's row of one document (the joined statement by its id); empty when it no
// longer exists or its master rows are gone.
RecordsetPtr ReadDocListRow(const DocFormRow& row, double dblId);
