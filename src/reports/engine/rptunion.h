#pragma once
// The one builder of a report's signed union: the rows of one or more document kinds
// (their headers, or the lines of the headers that count) under common names, each
// kind restricted on its own indexed columns before the halves meet, so that the
// period and a chosen record narrow every kind by its own index.  A family says as
// data which kinds and which of their tables, under which sign, which columns and
// which conditions; it joins the union to what it needs and names it.
// The kind row gives every name: header table and stem, line table and stem, the
// header link (<lineStem><headStem>Id) and the goods link (<lineStem>SpId).
#include "reports/engine/rptquery.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

struct DocKind;

// Which rows of a kind the union reads.
enum class RptUnionRows {
    Heads,  // the headers, the conditions on their own columns
    Lines,  // the lines of the headers that pass ("<link> in (select … where …)")
};

// A column every half gives: its alias and the suffix of the row stem ("Date":
// PfxsdDate for headers, "Je": PfxsdMxJe for lines).  A signed column enters negated
// for a source of sign -1.
struct RptUnionColumn {
    QString alias;
    QString suffix;
    bool signedValue = false;
};

// One kind, counted under the sign (-1: returns taken off sales).
struct RptUnionSource {
    const DocKind* kind = nullptr;
    int sign = 1;
    QString typeText;               // the type column's constant ("批发销售单"); from code only
    std::vector<QString> suffixes;  // the kind's own suffix of a column, in the columns' order
                                    // ("Ys" for the amount of retail sales); empty: the column's
};

// Which headers count.  Every text comes from code; operator values reach the
// statement as whole numbers or through the bound values.
struct RptUnionFilter {
    QDateTime dateA;  // the first instant counted; invalid: no lower bound
    QDateTime dateB;  // the last instant counted; invalid: no upper bound
    // The chosen record: "<headStem><stem>Id = id".  The lines of a kind whose header
    // names no supplier take the supplier context as the goods' main supplier instead.
    QString chosenStem;
    long chosenId = 0;
    // A family's own header conditions for a kind, each "and"-joined, with the values
    // bound to their "?" in order.
    std::function<void(const DocKind& kind, QStringList& conditions, QVariantList& params)> headConditions;
};

struct RptUnion {
    RptUnionRows rows = RptUnionRows::Heads;
    std::vector<RptUnionSource> sources;
    std::vector<RptUnionColumn> columns;
    QString typeAlias;  // "BillType": the sources' typeText as a caseless text; empty: none
    // Each half summed per its first column before the halves meet: the union and
    // what joins it see one row per key and kind, not one per document, and the half
    // reads its rows in the order of the key's index.  Every other column is summed.
    bool sumPerKey = false;
    // With sumPerKey: only the rows whose key is within keyFrom..keyTo (whole numbers,
    // both counted), a part of the masters for a summary read in parts.
    bool keyRange = false;
    qint64 keyFrom = 0;
    qint64 keyTo = 0;
    RptUnionFilter filter;
};

// The criteria every period report shares: the inclusive period, the chosen record
// (an empty stem while nothing is picked) and the row limit and sort.  A family's
// criteria add what only it reads.
struct RptPeriodCriteria {
    QDateTime dateA;     // first instant, counted
    QDateTime dateB;     // last instant, counted
    QString chosenStem;  // the chosen record's kind stem ("Ck"); empty: no restriction
    long chosenId = 0;
    RptLimitSort ls;
};

// The union's filter of those criteria: their period and chosen record.
RptUnionFilter RptPeriodUnionFilter(const RptPeriodCriteria& c);

// Whether the kind's header carries the chosen record's column (<headStem><stem>Id).
bool RptUnionHeadHas(const DocKind& kind, const QString& strStem);

// The halves joined by " union all " (every row of each kept), in the sources' order;
// the values the conditions bind are appended to `params` in the statement's order.
// The family puts it in parentheses and names it.
QString RptUnionSql(const RptUnion& u, QVariantList& params);
