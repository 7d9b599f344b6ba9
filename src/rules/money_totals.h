#pragma once
// The money figures of the business as a whole: opening cash, money received and paid
// since the current opening, other income and expense, amounts owed by and to
// partners, stock value, and their combinations.  Every figure is one aggregate query
// on the main database (a null sum counts as 0); a failed query is reported by the
// data access and then raises VbError, so no caller stores a failure as a 0.
// Period figures count rows dated strictly after pdatSzqcDate and, where `datUpTo` is
// given, no later than it: the opening takes its cash as of its moment, as it takes its
// stock, so that a document dated after it (typed ahead, or saved by a workstation whose
// clock ran ahead) is in the period after it and is counted there once, not in the
// opening and again after it.  Without it every row after the opening counts.
#include <QDateTime>

double GetQcxj();      // "期初现金": cash item 'Xj' of the opening flagged last

// The opening flagged last as stored: its moment and its cash, read in one statement
// (1900-01-01 and 0 when there is none).
struct StoredOpeningCash {
    QDateTime date;
    double cash = 0;
};
StoredOpeningCash GetStoredOpeningCash();

// pdatSzqcDate for the period figures while it lives, the program's value back on every
// exit: the figures that start from a stored opening's cash count from that opening's
// moment, which another workstation may have set after this one read its opening date.
class CashFiguresFrom {
public:
    explicit CashFiguresFrom(const QDateTime& datFrom);
    ~CashFiguresFrom();
    CashFiguresFrom(const CashFiguresFrom&) = delete;
    CashFiguresFrom& operator=(const CashFiguresFrom&) = delete;

private:
    QDateTime m_saved;
};
double GetPfxsYsk(const QDateTime& datUpTo = {});   // "批发销售已收款"
double GetCgthYsk(const QDateTime& datUpTo = {});   // "采购退货已收款"
double GetLsxsJe(const QDateTime& datUpTo = {});    // "零售销售金额"
double GetPfthYfk(const QDateTime& datUpTo = {});   // "批发退货已付款"
double GetCgjhYfk(const QDateTime& datUpTo = {});   // "采购进货已付款"
double GetLsthJe(const QDateTime& datUpTo = {});    // "零售退货金额"
double GetQtszSum(const QDateTime& datUpTo = {});   // "期间其他收支合计"
double GetCgjhQfk();   // "采购进货欠付款", any date
double GetPfthQfk();   // "批发退货欠付款", any date
double GetCgthQsk();   // "采购退货欠收款", any date
double GetPfxsQsk();   // "批发销售欠收款", any date
double GetKcje();      // "库存金额"
double GetSkSum(const QDateTime& datUpTo = {});     // "期间收款" = PfxsYsk + CgthYsk + LsxsJe, rounded
double GetFkSum(const QDateTime& datUpTo = {});     // "期间付款" = PfthYfk + CgjhYfk + LsthJe, rounded
double GetXj(const QDateTime& datUpTo = {});        // "现金" = Qcxj + QtszSum + SkSum - FkSum, rounded once

double CalcSum3(double a, double b, double c);              // RoundNum(a + b + c)
double CalcSum3Less(double a, double b, double c, double d); // RoundNum(a + b + c - d)
double CalcSum2(double a, double b);                         // RoundNum(a + b)
