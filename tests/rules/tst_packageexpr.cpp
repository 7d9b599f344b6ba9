// Reading and writing a line's package expression without a window: the entries of an
// expression, the count of a package, and the expression and notes of counted rows.
#include "rules/package.h"
#include "data/globals.h"
#include "data/roundnum.h"
#include <QtTest>
#include "testsupport.h"

// Tests of pure text and number functions, so there is no database or window. The data slots pair
// with the slot of the same name without _data, and columns are fetched by the names given there.
class TestPackageExpr : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pintRoundDigits = 9; }  // the program's rounding of quantities

    void parse_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QList<double>>("ids");
        QTest::addColumn<QList<double>>("counts");
        // An entry is id*count and entries are joined by +, so 12*2+0*3 gives ids 12, 0 and counts
        // 2, 3. The two lists run in parallel.
        QTest::newRow("two entries") << "12*2+0*3" << QList<double>{12, 0} << QList<double>{2, 3};
        QTest::newRow("blank entry row") << "0*5.5" << QList<double>{0} << QList<double>{5.5};
        QTest::newRow("empty: no entry") << "" << QList<double>{} << QList<double>{};
        // 7 has no star and so makes no entry at all, not one with count 0; 0*2 is what remains.
        QTest::newRow("entry without star skipped") << "7+0*2" << QList<double>{0} << QList<double>{2};
        // Text behind a leading number is ignored: 3x reads as 3 and 2abc as 2. y has no leading
        // number and reads as 0.
        QTest::newRow("leading numbers only") << "3x*2abc+y*4" << QList<double>{3, 0} << QList<double>{2, 4};
        QTest::newRow("negative and decimal") << "1*-1.5" << QList<double>{1} << QList<double>{-1.5};
        QTest::newRow("count without number") << "1*" << QList<double>{1} << QList<double>{0};
    }
    void parse()
    {
        QFETCH(QString, expr);
        QFETCH(QList<double>, ids);
        QFETCH(QList<double>, counts);
        const SlPackageEntries e = ParseSlPackage(expr);
        // Copied into a QList because QCOMPARE needs the same type on both sides as the fetched
        // column.
        QCOMPARE(QList<double>(e.ids.begin(), e.ids.end()), ids);
        QCOMPARE(QList<double>(e.counts.begin(), e.counts.end()), counts);
    }

    void firstEqualIdWins()
    {
        // Id 5 occurs twice, with 2 and then 9. The count is the first one, not the sum 11, and an
        // id that does not occur counts as 0.
        const SlPackageEntries e = ParseSlPackage("5*2+0*1+5*9");
        QCOMPARE(SlPackageCountOf(e, 5), 2.0);
        QCOMPARE(SlPackageCountOf(e, 0), 1.0);
        QCOMPARE(SlPackageCountOf(e, 6), 0.0);
    }

    void rows_data()
    {
        QTest::addColumn<QList<double>>("counts");  // for the rows 箱 36, 支 1 (base), 半 0.5
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("note");
        // 2*36 + 3*1 + 0*0.5 = 75. The third row has count 0 and appears in none of the texts.
        QTest::newRow("cartons and pieces") << QList<double>{2, 3, 0} << 75.0 << "9*2+0*3" << "2箱+3支" << "1箱=36支"
                                            << "2箱+3支(1箱=36支)";
        // With nothing counted, the expression is still not empty: the base unit stands in with
        // count 0.
        QTest::newRow("all zero") << QList<double>{0, 0, 0} << 0.0 << "0*0" << "0支" << "" << "0支";
        QTest::newRow("base unit first, then a smaller pack")
            << QList<double>{0, 1, 3} << 2.5 << "0*1+4*3" << "1支+3半" << "1半=0.5支" << "1支+3半(1半=0.5支)";
        QTest::newRow("base unit alone") << QList<double>{0, 7, 0} << 7.0 << "0*7" << "7支" << "" << "7支";
        // 1e-10 * 0.5 = 5e-11, which is 0 at nine digits. The rounded product decides, not the
        // count, which is not zero here.
        QTest::newRow("a product rounding to 0 drops out")
            << QList<double>{0, 2, 1e-10} << 2.0 << "0*2" << "2支" << "" << "2支";
        QTest::newRow("negative counts") << QList<double>{-1, 0, 0} << -36.0 << "9*-1" << "-1箱" << "1箱=36支"
                                         << "-1箱(1箱=36支)";
    }
    void rows()
    {
        QFETCH(QList<double>, counts);
        // Each row is id, unit name and rate to the base unit; the id goes into the expression and
        // the name into the notes.
        std::vector<SlCalcRow> r = {{9, "箱", 36}, {0, "支", 1}, {4, "半", 0.5}};
        for (size_t i = 0; i < r.size(); ++i) {
            r[i].bs = counts[int(i)];
            // The row carries both its count and the rounded product, so both must be filled
            // before the rows are passed on.
            r[i].sl = RoundNum(r[i].bs * r[i].rate);
        }
        const SlPackageTexts t = SlPackageOfRows(r, "支");
        QTEST(SlCalcTotal(r), "total");
        QTEST(t.Package, "package");
        QTEST(t.PackageLeftNote, "left");
        QTEST(t.PackageRightNote, "right");
        QTEST(t.PackageNote, "note");
    }

    void rateNote() { QCOMPARE(SlPackageRateNote("箱", 36, "支"), QStringLiteral("1箱=36支")); }
};

// The class with Q_OBJECT lives in this .cpp, so the moc output has to be included after it.
TVRN_TEST_MAIN(TestPackageExpr)
#include "tst_packageexpr.moc"
