/*
 * Builds the aggregate queries behind the cash, debt and stock figures and combines them into
 * rounded totals. cashSum finds table and cash column through the document kind, owedSum is given
 * them, and both end in sumOf, which turns the answer into a number. Period figures take their
 * lower bound from the global pdatSzqcDate, which CashFiguresFrom replaces for a scope. The
 * opening cash comes from the stored row instead, so GetXj is consistent only when both belong to
 * the same opening.
 */
#include "money_totals.h"

#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "rules/stock.h"
#include "records/dockinds.h"
#include "platform/err.h"
#include "rules/rulesdetail.h"
#include "platform/conv.h"
#include "rules/roundnum.h"

namespace {

RecordsetPtr query(const QString& strSQL) { return rulesdetail::RequireRecordset(GetRecordSetFromMainDB(strSQL)); }

double sumOf(const QString& strSQL, const QString& strColumn)
{
    RecordsetPtr rs = query(strSQL);
    if (rs->RecordCount() == 0) return 0;
    rs->MoveFirst();
    const QVariant v = rs->Value(strColumn);
    // A sum over no matching rows is one row holding null, so an empty period ends here and not at
    // the row count test.
    return v.isNull() ? 0.0 : conv::ToDouble(v);
}

// The cash of `code`'s documents (DocKind::cash) dated after the opening date (and at
// or before `upTo`, where one is given).
double cashSum(const char* code, const QString& strResult, const QDateTime& upTo)
{
    const DocKind* k = FindDocKind(QString::fromLatin1(code));
    // Raising keeps a wrong code from passing as a cash figure of 0, which MakeSzqc would store.
    if (!k || !k->HoldsCash()) throw VbError(errnum::kInvalidUse, QStringLiteral("没有现金的单据种类：") + QString::fromLatin1(code));
    const QString stem = QString::fromLatin1(k->headStem), date = stem + QStringLiteral("Date");
    // Open at the start and closed at the end, so adjoining periods share no document: one dated
    // exactly 10:00 counts up to an opening at 10:00, not after it.
    QString sql = QStringLiteral("select sum(%1) as %2 from %3 where %4 > %5")
                      .arg(stem + QString::fromLatin1(k->cash), strResult, k->HeadTable(), date, CnvrtDateForSql(pdatSzqcDate));
    if (upTo.isValid()) sql += QStringLiteral(" and %1 <= %2").arg(date, CnvrtDateForSql(upTo));
    return sumOf(sql, strResult);
}

// Sum of an owed column over the rows where it is not 0, of any date.
double owedSum(const QString& strTable, const QString& strColumn, const QString& strResult)
{
    return sumOf(QStringLiteral("select sum(%1) as %2 from %3 where %1 <> 0").arg(strColumn, strResult, strTable),
                 strResult);
}

} // namespace

double GetQcxj() { return GetStoredOpeningCash().cash; }

StoredOpeningCash GetStoredOpeningCash()
{
    StoredOpeningCash out{QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 0};
    // The item test belongs in the join condition: in the where clause it would drop an opening
    // without an 'Xj' row, and its date with it.
    RecordsetPtr rs = query(
        QStringLiteral("select SzqcDate, SzqcCwItemValue from TSzqc left join TSzqcCw on SzqcCwSzqcId = SzqcId "
                       "and SzqcCwItemNum = 'Xj' where SzqcLast = %1")
            .arg(GetBolAsInt(true)));
    if (rs->RecordCount() == 0) return out;
    rs->MoveFirst();
    const QVariant date = rs->Fields(QStringLiteral("SzqcDate")).Value();
    if (!date.isNull()) out.date = conv::ToDate(date);
    out.cash = rs->Fields(QStringLiteral("SzqcCwItemValue")).Dbl();
    return out;
}

// The old date is saved before the body overwrites it; nested objects must end in reverse order.
CashFiguresFrom::CashFiguresFrom(const QDateTime& datFrom) : m_saved(pdatSzqcDate) { pdatSzqcDate = datFrom; }
CashFiguresFrom::~CashFiguresFrom() { pdatSzqcDate = m_saved; }

double GetPfxsYsk(const QDateTime& datUpTo) { return cashSum("Pfxsjsd", "PfxsYskSum", datUpTo); }
double GetCgthYsk(const QDateTime& datUpTo) { return cashSum("Cgthjsd", "CgthYskSum", datUpTo); }
double GetLsxsJe(const QDateTime& datUpTo) { return cashSum("Lsxsd", "LsxsJeSum", datUpTo); }
double GetPfthYfk(const QDateTime& datUpTo) { return cashSum("Pfthjsd", "PfthYfkSum", datUpTo); }
double GetCgjhYfk(const QDateTime& datUpTo) { return cashSum("Cgjhjsd", "CgjhYfkSum", datUpTo); }
double GetLsthJe(const QDateTime& datUpTo) { return cashSum("Lsthd", "LsthJeSum", datUpTo); }
double GetQtszSum(const QDateTime& datUpTo) { return cashSum("Qtszd", "QtszJeSum", datUpTo); }
double GetCgjhQfk() { return owedSum("TCgjhd", "CgjhdQf", "CgjhdQfkSum"); }
double GetPfthQfk() { return owedSum("TPfthd", "PfthdQf", "PfthdQfkSum"); }
double GetCgthQsk() { return owedSum("TCgthd", "CgthdQs", "CgthdQskSum"); }
double GetPfxsQsk() { return owedSum("TPfxsd", "PfxsdQs", "PfxsdQskSum"); }
double GetKcje() { return sumOf(QStringLiteral("select sum(SpJe) as KcjeSum from TSp"), QStringLiteral("KcjeSum")); }

double GetSkSum(const QDateTime& datUpTo) { return RoundNum(GetPfxsYsk(datUpTo) + GetCgthYsk(datUpTo) + GetLsxsJe(datUpTo)); }
double GetFkSum(const QDateTime& datUpTo) { return RoundNum(GetPfthYfk(datUpTo) + GetCgjhYfk(datUpTo) + GetLsthJe(datUpTo)); }
// GetQcxj needs the old opening still flagged, so MakeSzqc calls this before clearing SzqcLast.
// Opening cash 100, other income 20, received 50 and paid 30 give 140.
double GetXj(const QDateTime& datUpTo) { return RoundNum(GetQcxj() + GetQtszSum(datUpTo) + GetSkSum(datUpTo) - GetFkSum(datUpTo)); }

double CalcSum3(double a, double b, double c) { return RoundNum(a + b + c); }
// GetSzqcAssetRows passes the debts as d: cash 100, receivables 50, stock 200 and debts 80 give
// 270.
double CalcSum3Less(double a, double b, double c, double d) { return RoundNum(a + b + c - d); }
double CalcSum2(double a, double b) { return RoundNum(a + b); }
