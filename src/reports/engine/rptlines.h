#pragma once
// The document lines a report sums: the lines of one or more document kinds whose
// header passes the report's conditions (a period of the header date, one chosen
// master record, conditions of a family's own), as one signed set ready to be grouped.
// The kind row gives every name: header table and stem, line table and stem, the
// header link (<lineStem><headStem>Id) and the goods link (<lineStem>SpId).
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

struct DocKind;

// One kind's lines, counted under the sign (-1: returns taken off sales).
struct RptLineSource {
    const DocKind* kind = nullptr;
    int sign = 1;
};

// A line column the set carries: its alias and the suffix of the kind's line stem
// ("Je": PfxsdMxJe).  A signed column enters negated for a source of sign -1.
struct RptLineColumn {
    QString alias;
    QString suffix;
    bool signedValue = true;
};

// Which headers count.  Every text comes from code; operator values reach the
// statement as whole numbers or through the bound values.
struct RptLineFilter {
    QDateTime dateA;  // the first instant counted; invalid: no lower bound
    QDateTime dateB;  // the last instant counted; invalid: no upper bound
    // The chosen record: "<headStem><stem>Id = id".  A kind whose header names no
    // supplier takes the supplier context as the goods' main supplier instead.
    QString chosenStem;
    long chosenId = 0;
    // A family's own header conditions for a kind, each "and"-joined, with the values
    // bound to their "?" in order.
    std::function<void(const DocKind& kind, QStringList& conditions, QVariantList& params)> headConditions;
};

// Whether the kind's header carries the chosen record's column (<headStem><stem>Id).
bool RptLineHeadHas(const DocKind& kind, const QString& strStem);

// "select <lineStem>SpId as MxSpId, <columns> from <lineTable> where <link> in (the
// headers that count)" per source, joined by " union all "; the values the conditions
// bind are appended to `params` in the statement's order.
QString RptLineUnion(const std::vector<RptLineSource>& sources, const std::vector<RptLineColumn>& columns,
                     const RptLineFilter& filter, QVariantList& params);
