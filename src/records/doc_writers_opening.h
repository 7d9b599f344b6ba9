#pragma once
// Record writers of the period opening: the opening itself (a short id, always made
// the current opening), its stock rows and its money items.  None of the three tables
// is rewritten later.  The writers raise on a failure.
#include <QDateTime>
#include <QString>
#include <vector>

// The caller clears the flag of the previous current opening first.
long TSzqc_Addnew(const QDateTime& SzqcDate, double SzqcPreId);
double TSzqcMx_Addnew(double SzqcMxSzqcId, long SzqcMxCkId, long SzqcMxSpId, double SzqcMxSl, double SzqcMxCbj,
                      double SzqcMxJe);
double TSzqcCw_Addnew(double SzqcCwSzqcId, const QString& SzqcCwItemNum, const QString& SzqcCwItemName,
                      double SzqcCwItemValue);

// One stock row of an opening: a warehouse's stock of a goods item, or with the
// warehouse -2 the goods' total.
struct SzqcMxRow {
    long ckId = 0;
    long spId = 0;
    double sl = 0, cbj = 0, je = 0;
};
// The stock rows of an opening as TSzqcMx_Addnew would add them one by one, in one
// statement (or as few as the bound-value limit allows); the new ids in row order.
std::vector<double> TSzqcMxs_Addnew(double SzqcMxSzqcId, const std::vector<SzqcMxRow>& rows);
// The money items of an opening likewise: (item number, name, value) in their order.
struct SzqcCwRow {
    QString num, name;
    double value = 0;
};
std::vector<double> TSzqcCws_Addnew(double SzqcCwSzqcId, const std::vector<SzqcCwRow>& rows);
