#pragma once
// Record writers of the other income and expense document, a single row whose signed
// amount is an income (positive) or an expense (negative).  The insert writer returns
// the new row's id and raises on a failure; the update writer returns true once the
// row is stored and false after the failure has been reported.
#include <QDateTime>
#include <QString>

double TQtszd_Addnew(const QString& QtszdNum, long QtszdSzxmId, const QDateTime& QtszdDate, long QtszdYwyid,
                     const QString& QtszdBz, double QtszdJe);
[[nodiscard]] bool TQtszd_Update(const QString& QtszdNum, long QtszdSzxmId, const QDateTime& QtszdDate, long QtszdYwyid,
                                 const QString& QtszdBz, double QtszdJe, double QtszdId);
