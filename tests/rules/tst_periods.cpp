/*
 * Runs GetSdBounds over a table of fixed days and period positions and compares the two ends it
 * returns. Each table row holds a day standing for today, a position from 0 to 27 and the expected
 * first and last day. The bounds slot turns these days into a start at 00:00:00 and an end at
 * 23:59:59. Since today is passed in, the results do not depend on the clock. A separate slot
 * covers positions outside the list.
 */
#include "testsupport.h"
#include "rules/periods.h"

// Every named period against fixed days: a Wednesday in mid-year, the week's ends,
// January (last month is last year's December), leap and common Februaries, and the
// last day of a year.
class TestPeriods : public QObject {
    Q_OBJECT

    static QDate d(int y, int m, int day) { return QDate(y, m, day); }

private slots:
    // The first 28 rows take positions 0 to 27 in order for the same Wednesday; the later rows
    // repeat single positions on days where month, year or week borders matter. A new position
    // needs a row here and a new upper limit in outsideTheList.
    void bounds_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("pos");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // A plain struct lets the table be written as brace lists; the loop at the end hands its
        // fields to Qt in the order of the columns.
        struct Row {
            const char* name;
            QDate today;
            int pos;
            QDate first, last;
        };
        const QDate wed = d(2009, 6, 17);  // a Wednesday
        // Position 0 starts 30 days before today: 17 June back to 18 May, or 1 March 2012 back
        // over the leap February to 31 January. Thirds are days 1 to 10, 11 to 20 and 21 to the
        // month's end, so the last one has 8 days in a common February and 11 in May. Ends are not
        // cut off at today: on 17 June this month runs to the 30th, and Q3 lies wholly ahead.
        const std::vector<Row> rows = {
            {"any period", wed, 0, d(2009, 5, 18), wed},
            {"today", wed, 1, wed, wed},
            {"yesterday", wed, 2, d(2009, 6, 16), d(2009, 6, 16)},
            {"day before", wed, 3, d(2009, 6, 15), d(2009, 6, 15)},
            {"this week", wed, 4, d(2009, 6, 14), d(2009, 6, 20)},
            {"last week", wed, 5, d(2009, 6, 7), d(2009, 6, 13)},
            {"this month", wed, 6, d(2009, 6, 1), d(2009, 6, 30)},
            {"first third", wed, 7, d(2009, 6, 1), d(2009, 6, 10)},
            {"middle third", wed, 8, d(2009, 6, 11), d(2009, 6, 20)},
            {"last third", wed, 9, d(2009, 6, 21), d(2009, 6, 30)},
            {"last month", wed, 10, d(2009, 5, 1), d(2009, 5, 31)},
            {"last month 1st third", wed, 11, d(2009, 5, 1), d(2009, 5, 10)},
            {"last month 2nd third", wed, 12, d(2009, 5, 11), d(2009, 5, 20)},
            {"last month 3rd third", wed, 13, d(2009, 5, 21), d(2009, 5, 31)},
            {"this year", wed, 14, d(2009, 1, 1), d(2009, 12, 31)},
            {"Q1", wed, 15, d(2009, 1, 1), d(2009, 3, 31)},
            {"Q2", wed, 16, d(2009, 4, 1), d(2009, 6, 30)},
            {"Q3", wed, 17, d(2009, 7, 1), d(2009, 9, 30)},
            {"Q4", wed, 18, d(2009, 10, 1), d(2009, 12, 31)},
            {"H1", wed, 19, d(2009, 1, 1), d(2009, 6, 30)},
            {"H2", wed, 20, d(2009, 7, 1), d(2009, 12, 31)},
            {"last year", wed, 21, d(2008, 1, 1), d(2008, 12, 31)},
            {"last year Q1 (leap)", wed, 22, d(2008, 1, 1), d(2008, 3, 31)},
            {"last year Q2", wed, 23, d(2008, 4, 1), d(2008, 6, 30)},
            {"last year Q3", wed, 24, d(2008, 7, 1), d(2008, 9, 30)},
            {"last year Q4", wed, 25, d(2008, 10, 1), d(2008, 12, 31)},
            {"last year H1", wed, 26, d(2008, 1, 1), d(2008, 6, 30)},
            {"last year H2", wed, 27, d(2008, 7, 1), d(2008, 12, 31)},
            // Week ends: Sunday starts the week, Saturday ends it.
            {"week on a Sunday", d(2009, 6, 14), 4, d(2009, 6, 14), d(2009, 6, 20)},
            {"week on a Saturday", d(2009, 6, 20), 4, d(2009, 6, 14), d(2009, 6, 20)},
            {"last week on a Sunday", d(2009, 6, 14), 5, d(2009, 6, 7), d(2009, 6, 13)},
            {"week across the year", d(2010, 1, 1), 4, d(2009, 12, 27), d(2010, 1, 2)},
            // January: last month is December of the year before.
            {"Jan last month", d(2010, 1, 15), 10, d(2009, 12, 1), d(2009, 12, 31)},
            {"Jan last month 3rd third", d(2010, 1, 15), 13, d(2009, 12, 21), d(2009, 12, 31)},
            {"Jan any period", d(2010, 1, 15), 0, d(2009, 12, 16), d(2010, 1, 15)},
            // February, leap and not; March looking back at February.
            {"Feb leap month", d(2008, 2, 10), 6, d(2008, 2, 1), d(2008, 2, 29)},
            {"Feb leap 3rd third", d(2008, 2, 10), 9, d(2008, 2, 21), d(2008, 2, 29)},
            {"Feb common month", d(2009, 2, 10), 6, d(2009, 2, 1), d(2009, 2, 28)},
            {"Feb 2100 not leap", d(2100, 2, 1), 9, d(2100, 2, 21), d(2100, 2, 28)},
            {"Feb 2000 leap", d(2000, 2, 1), 9, d(2000, 2, 21), d(2000, 2, 29)},
            {"Mar last month leap", d(2012, 3, 1), 10, d(2012, 2, 1), d(2012, 2, 29)},
            {"Mar 1st any period", d(2012, 3, 1), 0, d(2012, 1, 31), d(2012, 3, 1)},
            {"leap day yesterday", d(2012, 3, 1), 2, d(2012, 2, 29), d(2012, 2, 29)},
            // The last day of a year.
            {"Dec 31 month", d(2009, 12, 31), 6, d(2009, 12, 1), d(2009, 12, 31)},
            {"Dec 31 Q4", d(2009, 12, 31), 18, d(2009, 10, 1), d(2009, 12, 31)},
            {"Dec 31 H2", d(2009, 12, 31), 20, d(2009, 7, 1), d(2009, 12, 31)},
            {"Dec 31 week", d(2009, 12, 31), 4, d(2009, 12, 27), d(2010, 1, 2)},
            {"Jan 1 last year", d(2010, 1, 1), 21, d(2009, 1, 1), d(2009, 12, 31)},
            {"Jan 1 day before", d(2010, 1, 1), 3, d(2009, 12, 30), d(2009, 12, 30)},
        };
        // The values must follow the order and types of the addColumn calls, because QTest checks
        // each streamed value against its column when the test runs.
        for (const auto& r : rows) QTest::newRow(r.name) << r.today << r.pos << r.first << r.last;
    }
    void bounds()
    {
        QFETCH(QDate, today);
        QFETCH(int, pos);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        // Both start out invalid, so the comparisons below pass only if the call has set both.
        QDateTime a, b;
        QVERIFY(GetSdBounds(pos, today, a, b));
        QCOMPARE(a, QDateTime(first, QTime(0, 0, 0)));
        // The end is the last second of the last day, not midnight of the next, so a range built
        // from it has to include its upper end.
        QCOMPARE(b, QDateTime(last, QTime(23, 59, 59)));
    }

    void outsideTheList()
    {
        // A recognisable time shows whether a refused call writes to its output. The positions
        // tried, -1 and 28, lie directly on either side of the valid 0 to 27.
        QDateTime a(QDate(2001, 1, 1), QTime(1, 2, 3)), b = a;
        QVERIFY(!GetSdBounds(-1, QDate(2009, 6, 17), a, b));
        QVERIFY(!GetSdBounds(28, QDate(2009, 6, 17), a, b));
        QCOMPARE(a, QDateTime(QDate(2001, 1, 1), QTime(1, 2, 3)));
    }
};

TVRN_TEST_MAIN(TestPeriods)
#include "tst_periods.moc"
