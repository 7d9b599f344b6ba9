#include "money_totals.h"

#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "rules/stock.h"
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
    return v.isNull() ? 0.0 : conv::ToDouble(v);
}

// The last moment the period figures count, when a scope has set one (the opening
// being made: what is dated after its moment belongs to the period after it).
QDateTime& figuresUpTo()
{
    static QDateTime upTo;
    return upTo;
}

// Sum of a column over the rows dated after the opening date (and at or before the
// moment the figures are taken as of, where one is set).
double periodSum(const QString& strTable, const QString& strColumn, const QString& strDateColumn,
                 const QString& strResult)
{
    QString sql = QStringLiteral("select sum(%1) as %2 from %3 where %4 > %5")
                      .arg(strColumn, strResult, strTable, strDateColumn, CnvrtDateForSql(pdatSzqcDate));
    if (const QDateTime& upTo = figuresUpTo(); upTo.isValid())
        sql += QStringLiteral(" and %1 <= %2").arg(strDateColumn, CnvrtDateForSql(upTo));
    return sumOf(sql, strResult);
}

// Sum of an owed column over the rows where it is not 0, of any date.
double owedSum(const QString& strTable, const QString& strColumn, const QString& strResult)
{
    return sumOf(QStringLiteral("select sum(%1) as %2 from %3 where %1 <> 0").arg(strColumn, strResult, strTable),
                 strResult);
}

} // namespace

MoneyFiguresUpTo::MoneyFiguresUpTo(const QDateTime& datUpTo) : m_saved(figuresUpTo()) { figuresUpTo() = datUpTo; }
MoneyFiguresUpTo::~MoneyFiguresUpTo() { figuresUpTo() = m_saved; }

double GetQcxj()
{
    RecordsetPtr rs = query(
        QStringLiteral("select SzqcCwItemValue from TSzqcCw inner join TSzqc on SzqcCwSzqcId = SzqcId "
                       "where SzqcLast = %1 and SzqcCwItemNum = 'Xj'")
            .arg(GetBolAsInt(true)));
    if (rs->RecordCount() == 0) return 0;
    rs->MoveFirst();
    return rs->Fields(QStringLiteral("SzqcCwItemValue")).Dbl();
}

double GetPfxsYsk() { return periodSum("TPfxsjsd", "PfxsjsdBcjshj", "PfxsjsdDate", "PfxsYskSum"); }
double GetCgthYsk() { return periodSum("TCgthjsd", "CgthjsdBcjshj", "CgthjsdDate", "CgthYskSum"); }
double GetLsxsJe() { return periodSum("TLsxsd", "LsxsdYs", "LsxsdDate", "LsxsJeSum"); }
double GetPfthYfk() { return periodSum("TPfthjsd", "PfthjsdBcjshj", "PfthjsdDate", "PfthYfkSum"); }
double GetCgjhYfk() { return periodSum("TCgjhjsd", "CgjhjsdBcjshj", "CgjhjsdDate", "CgjhYfkSum"); }
double GetLsthJe() { return periodSum("TLsthd", "LsthdZje", "LsthdDate", "LsthJeSum"); }
double GetQtszSum() { return periodSum("TQtszd", "QtszdJe", "QtszdDate", "QtszJeSum"); }
double GetCgjhQfk() { return owedSum("TCgjhd", "CgjhdQf", "CgjhdQfkSum"); }
double GetPfthQfk() { return owedSum("TPfthd", "PfthdQf", "PfthdQfkSum"); }
double GetCgthQsk() { return owedSum("TCgthd", "CgthdQs", "CgthdQskSum"); }
double GetPfxsQsk() { return owedSum("TPfxsd", "PfxsdQs", "PfxsdQskSum"); }
double GetKcje() { return sumOf(QStringLiteral("select sum(SpJe) as KcjeSum from TSp"), QStringLiteral("KcjeSum")); }

double GetSkSum() { return RoundNum(GetPfxsYsk() + GetCgthYsk() + GetLsxsJe()); }
double GetFkSum() { return RoundNum(GetPfthYfk() + GetCgjhYfk() + GetLsthJe()); }
double GetXj() { return RoundNum(GetQcxj() + GetQtszSum() + GetSkSum() - GetFkSum()); }

double CalcSum3(double a, double b, double c) { return RoundNum(a + b + c); }
double CalcSum3Less(double a, double b, double c, double d) { return RoundNum(a + b + c - d); }
double CalcSum2(double a, double b) { return RoundNum(a + b); }
