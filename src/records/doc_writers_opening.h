#pragma once
// Record writers of the period opening: the opening itself (a short id, always made
// the current opening), its stock rows and its money items.  None of the three tables
// is rewritten later.  The writers raise on a failure.
#include <QDateTime>
#include <QString>

// The caller clears the flag of the previous current opening first.
long TSzqc_Addnew(const QDateTime& SzqcDate, double SzqcPreId);
double TSzqcMx_Addnew(double SzqcMxSzqcId, long SzqcMxCkId, long SzqcMxSpId, double SzqcMxSl, double SzqcMxCbj,
                      double SzqcMxJe);
double TSzqcCw_Addnew(double SzqcCwSzqcId, const QString& SzqcCwItemNum, const QString& SzqcCwItemName,
                      double SzqcCwItemValue);
