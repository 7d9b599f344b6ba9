#pragma once
// The generic core of the document record writers.  Every insert and update writer of
// a document table is a thin routine that lists its columns, in the order they are
// set, and hands them here; the table's definition (FindMainTable) tells the id kind
// and how the table spells its audit columns.
//
// Insert: new sequence and id for the workstation, a new row with the id first, then
// the listed columns, then the audit block (NDate, EDate, NCzyId, ECzyId, NPcNum,
// EPcNum, IdGene).  A sequence below 1 or an id of 0 or -1 raises before any row is
// stored, as does any failure of the store.
//
// Update: the row found by its id, the listed columns, then EDate, ECzyId, EPcNum.  A
// failure (no such row included) is reported under "mdlTableUpdate" and the writer's
// name and the result is false; nothing of the row is stored then.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

struct DocCol {
    QString name;
    QVariant value;
    // Update only: when set, the stored value is RoundNum(value - <this stored column>),
    // the open amount of a paid/owed pair worked out from the amount already settled.
    QString minusStored;

    static DocCol Owed(const QString& owedColumn, double total, const QString& settledColumn)
    {
        return DocCol{owedColumn, QVariant(total), settledColumn};
    }
};
using DocCols = std::vector<DocCol>;

// The value a writer argument is stored as.
// A text is never stored as a missing value: a null text is stored as an empty one.
inline QVariant DocValue(const QString& v) { return v.isNull() ? QVariant(QStringLiteral("")) : QVariant(v); }
inline QVariant DocValue(double v) { return QVariant(v); }
inline QVariant DocValue(long v) { return QVariant(static_cast<qlonglong>(v)); }
inline QVariant DocValue(int v) { return QVariant(static_cast<qlonglong>(v)); }
inline QVariant DocValue(short v) { return QVariant(static_cast<int>(v)); }
inline QVariant DocValue(const QDateTime& v) { return v.isValid() ? QVariant(v) : QVariant(); }

// A column set from the writer argument of the same name.
#define DOC_COL(arg) DocCol{QStringLiteral(#arg), DocValue(arg), QString()}

// Inserts one row into the document table `strTableName`; returns the new id (a long
// id as a double, or a short id).  Raises VbError on every failure.
double DocAddnew(const QString& strTableName, const DocCols& cols);

// Rewrites the row of `strTableName` whose id is `dblId`; true once stored.  On a
// failure reports through ErrHandle("mdlTableUpdate", strProcName, "", "") and
// returns false.
[[nodiscard]] bool DocUpdate(const QString& strTableName, const QString& strProcName, double dblId, const DocCols& cols);
