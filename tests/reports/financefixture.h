/*
 * Builds sales, returns, purchase receipts, purchase returns and settlements for tests of
 * financial figures. Masters comes first, since it selects the database and yields the ids the
 * other functions take. Each document function writes a header, then goods lines carrying the
 * header's id, and returns that id, which Settle needs to book an amount against the document.
 */
#pragma once
// The documents the financial report tests list, on the report fixture's masters:
// written by the record writers, settled through the money rules, in one transaction
// per call.  The period is March 2026, to the second.
#include "reportfixture.h"
#include "data/roundnum.h"
#include "rules/money.h"

namespace finfx {

using reportfx::ReportFixtureIds;

inline const QDateTime kA(QDate(2026, 3, 1), QTime(0, 0, 0));
inline const QDateTime kB(QDate(2026, 3, 31), QTime(23, 59, 59));
// d runs from 1 to 31 and h from 0 to 23; beyond these Qt makes an invalid date or time.
inline QDateTime Day(int d, int h = 10) { return QDateTime(QDate(2026, 3, d), QTime(h, 0, 0)); }

// A goods line: goods index (1-5 of the fixture), quantity, price.
struct Line {
    int sp;
    double sl;
    double dj;
};

// Rounds each product as the line amounts are rounded, so the header total agrees with its lines.
// Lines of 3 at 20 and 1 at 5.5 give 60, then 65.5; an empty list gives 0.
inline double lineTotal(const std::vector<Line>& lines)
{
    double t = 0;
    for (const Line& l : lines) t = RoundNum(t + RoundNum(l.sl * l.dj));
    return t;
}

// A wholesale sale of its lines (its total their sum), settlement way jsfs (an id; 99
// names none).
inline double Sale(const ReportFixtureIds& m, const QString& num, long kh, const QDateTime& date, std::vector<Line> lines,
                   long jsfs = -1)
{
    return testsupport::Saved([&] {
        const double zje = lineTotal(lines);
        // A negative jsfs selects m.jsfs[1]; other values, 0 included, pass through. The header
        // comes first because its lines need the id.
        const double id = TPfxsd_Addnew(num, QString(), kh, m.ck[1], m.yhfs[1], jsfs < 0 ? m.jsfs[1] : jsfs, date, date,
                                        m.ywy[1], QString(), QString(), long(lines.size()), 0, zje, 0, zje, 0, zje, zje);
        int i = 0;
        // The unit cost is fixed at 1, so 3 at 20 gives amount 60, cost 3 and profit 57.
        for (const Line& l : lines)
            TPfxsdMx_Addnew(id, m.sp[size_t(l.sp)], l.dj, l.sl, RoundNum(l.sl * l.dj), 1, l.sl, RoundNum(l.sl * l.dj) - l.sl,
                            QString(), QString(), ++i, QString(), QString());
        return id;
    });
}

// Quantities and amounts are passed as given, not negated; the table written is what makes this a
// return.
inline double Return(const ReportFixtureIds& m, const QString& num, long kh, const QDateTime& date, std::vector<Line> lines,
                     long jsfs = -1)
{
    return testsupport::Saved([&] {
        const double zje = lineTotal(lines);
        const double id = TPfthd_Addnew(num, kh, m.ck[1], m.yhfs[1], jsfs < 0 ? m.jsfs[1] : jsfs, date, date, m.ywy[1],
                                        QString(), QString(), long(lines.size()), 0, zje, 0, zje);
        int i = 0;
        for (const Line& l : lines)
            TPfthdMx_Addnew(id, m.sp[size_t(l.sp)], l.dj, l.sl, RoundNum(l.sl * l.dj), QString(), QString(), ++i, QString(),
                            QString());
        return id;
    });
}

// One line of quantity 1 at price zje, so header and line amounts agree without rounding.
inline double Receipt(const ReportFixtureIds& m, const QString& num, long gys, const QDateTime& date, double zje,
                      long jsfs = -1)
{
    return testsupport::Saved([&] {
        const double id = TCgjhd_Addnew(num, QStringLiteral("LH") + num, gys, m.ck[1], m.yhfs[1], jsfs < 0 ? m.jsfs[1] : jsfs,
                                        date, date, m.ywy[1], QString(), QString(), 1, 1, zje, 0, zje);
        TCgjhdMx_Addnew(id, m.sp[1], zje, 1, zje, QString(), QString(), 1, QString(), QString());
        return id;
    });
}

inline double PurchaseReturn(const ReportFixtureIds& m, const QString& num, long gys, const QDateTime& date, double zje)
{
    return testsupport::Saved([&] {
        const double id = TCgthd_Addnew(num, gys, m.ck[1], m.yhfs[1], m.jsfs[1], date, date, m.ywy[1], QString(), QString(), 1,
                                        1, zje, 0, zje);
        TCgthdMx_Addnew(id, m.sp[1], zje, 1, zje, QString(), QString(), 1, QString(), QString());
        return id;
    });
}

// One settlement line of `amount` on a document of the kind, moving its open amount.
inline void Settle(const ReportFixtureIds& m, const char* kind, double docId, double amount, const QDateTime& date)
{
    testsupport::Saved([&] {
        const QString k = QString::fromLatin1(kind);
        // Document 123456 gives JS-23456- and the date in seconds, so two settlements of one
        // document need different dates to get different numbers.
        const QString num = QStringLiteral("JS-") + QString::number(qint64(docId) % 100000) + u'-' +
                            QString::number(date.toSecsSinceEpoch());
        // The settlement is booked under kh[1] here, or gys[1] for purchases, without looking at
        // the document's own partner.
        if (k == QLatin1String("Pfxsd")) {
            const double j = TPfxsjsd_Addnew(num, m.zffs[1], m.kh[1], date, m.ywy[1], QString(), 1, amount);
            TPfxsjsdMx_Addnew(j, docId, amount, 1);
            AddPfxsdYs(docId, amount);
        } else if (k == QLatin1String("Pfthd")) {
            const double j = TPfthjsd_Addnew(num, m.zffs[1], m.kh[1], date, m.ywy[1], QString(), 1, amount);
            TPfthjsdMx_Addnew(j, docId, amount, 1);
            AddPfthdYf(docId, amount);
        } else if (k == QLatin1String("Cgjhd")) {
            const double j = TCgjhjsd_Addnew(num, m.zffs[1], m.gys[1], date, m.ywy[1], QString(), 1, amount);
            TCgjhjsdMx_Addnew(j, docId, amount, 1);
            AddCgjhdYf(docId, amount);
        } else {
            // Any kind other than the three tested above ends here.
            const double j = TCgthjsd_Addnew(num, m.zffs[1], m.gys[1], date, m.ywy[1], QString(), 1, amount);
            TCgthjsdMx_Addnew(j, docId, amount, 1);
            AddCgthdYs(docId, amount);
        }
        return 0;
    });
}

// The report fixture's masters on a fresh database, no documents.
inline ReportFixtureIds Masters(DbEngine e)
{
    testsupport::UseMainDatabase(e);
    ReportFixtureIds m = reportfx::AddFixtureMasters();
    // A global that outlasts this call. It is set last, so this date, well before March 2026,
    // stands whatever the calls above did.
    pdatSzqcDate = QDateTime(QDate(1900, 1, 1), QTime(0, 0, 0));
    return m;
}

} // namespace finfx
