#pragma once
// The purchase and sales orders the order and stock list tests read, on top of the
// document fixture (suppliers 301 and 302, customers 401 to 404, goods 11 to 13,
// warehouses 1 and 2), and the stock limits of the short and over stock lists.
#include "../documents/cgjhdfixture.h"
#include "popups/popupprotocol.h"

namespace orderfx {

using testsupport::Exec;

inline QDateTime At(int d, int h = 9) { return QDateTime(QDate(2026, 4, d), QTime(h, 0)); }

inline void Order(const char* stem, double id, const QString& num, long partner, long ddzt, int day, long ywy = 1)
{
    const QString s = QString::fromLatin1(stem), partnerCol = s == QLatin1String("Cgdd") ? QStringLiteral("GysId") : QStringLiteral("KhId");
    Exec(QStringLiteral("insert into T%1 (%1Id, %1Num, %1%2, %1YhfsId, %1DdztId, %1Date, %1Jhrq, %1Ywyid, %1Bz, %1Jhdz, %1Jls, "
                        "%1Slh, %1Jeh, %1Qtfy, %1Zje, %1ECzyId) values (?,?,?,1,?,?,?,?,'备注','北京路1号',0,0,0,0,0,1)")
             .arg(s, partnerCol),
         {id, num, qlonglong(partner), qlonglong(ddzt), At(day), At(day + 10, 14), qlonglong(ywy)});
}

inline void OrderLine(const char* stem, double id, double order, long sp, double dj, double sl, int index)
{
    const QString s = QString::fromLatin1(stem);
    Exec(QStringLiteral("insert into T%1Mx (%1MxId, %1Mx%1Id, %1MxSpId, %1MxDj, %1MxSl, %1MxJe, %1MxPackage, %1MxPackageNote, "
                        "%1MxPackageLeftNote, %1MxPackageRightNote, %1MxIndex) values (?,?,?,?,?,?,'0*1',?,?,'',?)")
             .arg(s),
         {id, order, qlonglong(sp), dj, sl, dj * sl, QStringLiteral("%1瓶").arg(sl), QStringLiteral("%1瓶").arg(sl), index});
}

// Purchase orders: 50 of supplier 301 open (lines 501 goods 12, 502 goods 11), 51 of
// 301 stopped (511 goods 11), 52 of 302 open with a salesman that no longer exists (521
// goods 11).  Sales orders: 60 and 61 of customer 401 open (601 goods 11 and 602 goods
// 13; 611 goods 11), 62 of 402 complete (621 goods 11).
inline void FillOrders()
{
    // The order states as a new database holds them.
    if (testsupport::Num("select count(*) from TDdzt") == 0)
        Exec("insert into TDdzt (DdztId, DdztNum, DdztName) values (1, '1', '正在执行'), (2, '2', '中止执行'), (3, '3', '执行完毕')");
    Order("Cgdd", 50, "CD-50", 301, 1, 2);
    OrderLine("Cgdd", 501, 50, 12, 1.25, 12, 1);
    OrderLine("Cgdd", 502, 50, 11, 2, 3, 2);
    Order("Cgdd", 51, "CD-51", 301, 2, 1);
    OrderLine("Cgdd", 511, 51, 11, 2, 5, 1);
    Order("Cgdd", 52, "CD-52", 302, 1, 3, 99);
    OrderLine("Cgdd", 521, 52, 11, 1.9, 7, 1);
    Order("Xsdd", 60, "XD-60", 401, 1, 2);
    OrderLine("Xsdd", 601, 60, 11, 2.5, 4, 1);
    OrderLine("Xsdd", 602, 60, 13, 3, 2, 2);
    Order("Xsdd", 61, "XD-61", 401, 1, 1);
    OrderLine("Xsdd", 611, 61, 11, 2.4, 6, 1);
    Order("Xsdd", 62, "XD-62", 402, 3, 4);
    OrderLine("Xsdd", 621, 62, 11, 2.4, 1, 1);
}

inline QStringList Column(const VSFlexGrid& g, const char* key)
{
    QStringList out;
    const int c = g.ColIndex(QString::fromLatin1(key));
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out << g.TextMatrix(r, c);
    return out;
}

inline void Pick(VSFlexGrid& g, std::initializer_list<int> rows)
{
    g.SetRow(*rows.begin());
    for (int r = g.FixedRows(); r < g.Rows(); ++r) g.SetIsSelected(r, false);
    for (int r : rows) g.SetIsSelected(r, true);
}

} // namespace orderfx
