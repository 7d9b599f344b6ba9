/*
 * Checks that rounding sends an exact decimal half to the even neighbour, by table rows at nine
 * digits and by direct calls at zero and two.
 */
#include "testsupport.h"
#include "data/globals.h"
#include "rules/roundnum.h"

class TestRoundNum : public QObject {
    Q_OBJECT
private slots:
    void roundNum_data()
    {
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        QTest::newRow("half down to even") << 0.0000000005 << 0.0;
        QTest::newRow("half up to even") << 0.0000000015 << 0.000000002;
        QTest::newRow("above half") << 0.00000000051 << 0.000000001;
        QTest::newRow("sum drift") << (0.1 + 0.2) << 0.3;
        QTest::newRow("negative half") << -1.0000000025 << -1.000000002;
        // Halfway between 9.999999999 and 10.000000000: the even last digit is 0, so the carry
        // runs through to the whole part.
        QTest::newRow("carry") << 9.9999999995 << 10.0;
        QTest::newRow("whole") << 123456789.0 << 123456789.0;
        QTest::newRow("short") << 12.5 << 12.5;
        QTest::newRow("tiny") << 1e-12 << 0.0;
        QTest::newRow("price times qty") << (19.99 * 3) << 59.97;
    }
    void roundNum()
    {
        QFETCH(double, in);
        QFETCH(double, out);
        // The expected values hold for nine digits only, and RoundNum is passed no digit count.
        pintRoundDigits = 9;
        QCOMPARE(RoundNum(in), out);
    }
    void otherDigits()
    {
        QCOMPARE(RoundTo(2.5, 0), 2.0);
        QCOMPARE(RoundTo(3.5, 0), 4.0);
        QCOMPARE(RoundTo(2.675, 2), 2.68);  // as written, not as the binary value
        // Halfway between 1.00 and 1.01, the even 0 wins, whereas 2.675 goes up to the even 8.
        QCOMPARE(RoundTo(1.005, 2), 1.0);
    }
};

TVRN_TEST_MAIN(TestRoundNum)
#include "tst_roundnum.moc"
