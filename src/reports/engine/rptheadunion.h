#pragma once
// The document headers of several kinds read as one derived table: each half selects
// its own header columns under the union's common names (wholesale and retail sales as
// "PfLs…"), a constant text that names the half's kind, and its own condition, so that
// the period and a chosen record restrict each kind on its own indexed columns before
// the halves meet.  The result is the text of a derived table "(… union all …)"; the
// family joins it to what it needs and names it.
#include <QString>
#include <QStringList>
#include <vector>

struct RptHeadHalf {
    QString table;        // "TPfxsd"
    QStringList columns;  // the half's column for each alias, in the aliases' order
    QString typeText;     // the constant of the type column ("批发销售单"); from code only
    QString where;        // the half's condition without "where"; empty: none
};

struct RptHeadUnion {
    QStringList aliases;  // "PfLsDate", "PfLsNum", ...
    QString typeAlias;    // "BillType"; empty: no type column
    std::vector<RptHeadHalf> halves;
};

// "(select c1 as a1, …, 'type' as BillType from T1 where w1 union all select … )",
// the halves in their order, every row of each kept (no duplicate removal).
QString RptHeadUnionSql(const RptHeadUnion& u);
