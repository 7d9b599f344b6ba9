#pragma once
// The money figures of the business as a whole: opening cash, money received and paid
// since the current opening, other income and expense, amounts owed by and to
// partners, stock value, and their combinations.  Every figure is one aggregate query
// on the main database (a null sum counts as 0); a failed query is reported by the
// data access and then raises VbError, so no caller stores a failure as a 0.
// Period figures count rows dated strictly after pdatSzqcDate, and no later than the
// moment a MoneyFiguresUpTo in scope names.
#include <QDateTime>

// The period figures as of a moment: while it lives, a row dated after `datUpTo` is
// not counted.  The opening takes its cash so, as it takes its stock: a document dated
// after its moment (typed ahead, or saved by a workstation whose clock ran ahead) is in
// the period after it and is counted there once, not in the opening and again after it.
class MoneyFiguresUpTo {
public:
    explicit MoneyFiguresUpTo(const QDateTime& datUpTo);
    ~MoneyFiguresUpTo();
    MoneyFiguresUpTo(const MoneyFiguresUpTo&) = delete;
    MoneyFiguresUpTo& operator=(const MoneyFiguresUpTo&) = delete;

private:
    QDateTime m_saved;
};

double GetQcxj();      // "期初现金": cash item 'Xj' of the opening flagged last
double GetPfxsYsk();   // "批发销售已收款"
double GetCgthYsk();   // "采购退货已收款"
double GetLsxsJe();    // "零售销售金额"
double GetPfthYfk();   // "批发退货已付款"
double GetCgjhYfk();   // "采购进货已付款"
double GetLsthJe();    // "零售退货金额"
double GetQtszSum();   // "期间其他收支合计"
double GetCgjhQfk();   // "采购进货欠付款", any date
double GetPfthQfk();   // "批发退货欠付款", any date
double GetCgthQsk();   // "采购退货欠收款", any date
double GetPfxsQsk();   // "批发销售欠收款", any date
double GetKcje();      // "库存金额"
double GetSkSum();     // "期间收款" = PfxsYsk + CgthYsk + LsxsJe, rounded
double GetFkSum();     // "期间付款" = PfthYfk + CgjhYfk + LsthJe, rounded
double GetXj();        // "现金" = Qcxj + QtszSum + SkSum - FkSum, rounded once

double CalcSum3(double a, double b, double c);              // RoundNum(a + b + c)
double CalcSum3Less(double a, double b, double c, double d); // RoundNum(a + b + c - d)
double CalcSum2(double a, double b);                         // RoundNum(a + b)
