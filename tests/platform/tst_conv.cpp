#include "testsupport.h"
#include "platform/conv.h"
#include <cmath>
#include <limits>

class TestConv : public QObject {
    Q_OBJECT
private slots:
    void val_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("plain") << "15" << 15.0;
        QTest::newRow("half") << "7.5" << 7.5;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("leading blanks") << " \t\n 12abc" << 12.0;
        QTest::newRow("negative") << "-5" << -5.0;
        QTest::newRow("second point ends") << "1.2.3" << 1.2;
        QTest::newRow("exponent") << "1e3x" << 1000.0;
        QTest::newRow("dangling exponent") << "2e" << 2.0;
        QTest::newRow("blanks inside") << "1 2" << 12.0;
        QTest::newRow("sign then blanks") << " - 5" << -5.0;
        QTest::newRow("plus") << "+7kg" << 7.0;
        QTest::newRow("point first") << "-.5" << -0.5;
        QTest::newRow("point alone") << "." << 0.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("D exponent") << "1.5D2" << 150.0;
        QTest::newRow("negative exponent") << "25e-1" << 2.5;
        QTest::newRow("overflow reads 0") << "1e400" << 0.0;
        QTest::newRow("full-width digits are no digits") << QStringLiteral("１２") << 0.0;
    }
    void val()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        const double v = conv::Val(text);
        QCOMPARE(v, expected);
        QVERIFY(std::isfinite(v));
        // Never a negative zero: it would print as "-0".
        QVERIFY(!(v == 0.0 && std::signbit(v)));
    }

    // A figure the clerk typed reads whole or not at all: full-width digits, point,
    // comma, plus and minus are the ASCII ones; commas group thousands as the program
    // shows figures; no "NaN", infinity, hexadecimal, exponent, overflow or trailing word
    // (Val would read each as 0 or as the number it begins with).
    void typedFigure_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("figure");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "12" << true << 12.0;
        QTest::newRow("blanks around") << " 7.5 " << true << 7.5;
        QTest::newRow("full-width") << QStringLiteral("１２") << true << 12.0;
        QTest::newRow("full-width point") << QStringLiteral("１２．５") << true << 12.5;
        QTest::newRow("full-width minus") << QStringLiteral("　－１２．５　") << true << -12.5;
        QTest::newRow("full-width plus") << QStringLiteral("＋３") << true << 3.0;
        QTest::newRow("mixed widths") << QStringLiteral("1２.５") << true << 12.5;
        QTest::newRow("point first") << "-.5" << true << -0.5;
        QTest::newRow("point last") << "5." << true << 5.0;
        QTest::newRow("thousands") << "1,000" << true << 1000.0;
        QTest::newRow("thousands, decimals") << "-1,234,567.25" << true << -1234567.25;
        QTest::newRow("full-width thousands") << QStringLiteral("１，２３４．５") << true << 1234.5;
        QTest::newRow("minus zero") << "-0" << true << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("NaN") << "NaN" << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        QTest::newRow("-infinity") << "-infinity" << false << 0.0;
        QTest::newRow("overflow") << "1e309" << false << 0.0;
        QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
        QTest::newRow("trailing word") << QStringLiteral("12元") << false << 0.0;
        // No exponent: a clerk never means one, and one stray "e" is a figure a thousand
        // times too big.
        QTest::newRow("exponent") << "25e-1" << false << 0.0;
        QTest::newRow("exponent 1e3") << "1e3" << false << 0.0;
        QTest::newRow("full-width exponent") << QStringLiteral("１ｅ２") << false << 0.0;
        // Commas only as the program groups figures: three digits after each.
        QTest::newRow("decimal comma") << "1,5" << false << 0.0;
        QTest::newRow("comma between digits") << "1,2,3" << false << 0.0;
        QTest::newRow("group of four first") << "1234,567" << false << 0.0;
        QTest::newRow("group of four") << "1,2345" << false << 0.0;
        QTest::newRow("comma first") << ",123" << false << 0.0;
        QTest::newRow("comma last") << "1," << false << 0.0;
        QTest::newRow("comma after point") << "1.234,5" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("blanks inside") << "1 2" << false << 0.0;
        QTest::newRow("dangling exponent") << "2e" << false << 0.0;
        QTest::newRow("D exponent") << "1.5D2" << false << 0.0;
        QTest::newRow("sign alone") << "-" << false << 0.0;
        QTest::newRow("point alone") << "." << false << 0.0;
        QTest::newRow("Chinese point") << QStringLiteral("１２。５") << false << 0.0;
    }
    void typedFigure()
    {
        QFETCH(QString, text);
        QFETCH(bool, figure);
        QFETCH(double, value);
        double v = -1;
        QCOMPARE(conv::ReadTypedFigure(text, v), figure);
        if (!figure) return;
        QCOMPARE(v, value);
        QVERIFY(!(v == 0.0 && std::signbit(v)));
        // The text kept reads as the same figure through the stored texts' reading.
        QCOMPARE(conv::Val(conv::TypedFigureText(text)), value);
    }

    // The texts the program writes itself read as the general reading reads them, to
    // the last bit: whole numbers, ids, decimals, more digits than a double holds, and
    // the near forms that are no such text (a point at either end, a plus, blanks).
    void valOfWrittenNumbers_data()
    {
        QTest::addColumn<QString>("text");
        for (const char* t : {"0", "7", "-12", "007", "1000000000001", "9007199254740993", "0.1", "-0.25", "12.05", "2.675",
                              "0.000000001", "1.000000002", "123456789.123456789", "0.30000000000000004", "1234567890123456789012",
                              "5.", ".5", "+5", " 5", "5 ", "1.2.3"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void valOfWrittenNumbers()
    {
        QFETCH(QString, text);
        bool ok = false;
        const double general = QString(text).remove(u' ').remove(u'+').toDouble(&ok);
        const double v = conv::Val(text);
        if (ok) QVERIFY2(v == general, qPrintable(QString::number(v, 'g', 17) + u' ' + QString::number(general, 'g', 17)));
        else QCOMPARE(v, 1.2);  // "1.2.3": the second point ends the number
    }

    void valNeverNegativeZero()
    {
        for (const char* t : {"-0", "-0.0", "- 0", "-0e5"}) {
            const double v = conv::Val(QString::fromLatin1(t));
            QVERIFY2(v == 0.0 && !std::signbit(v), t);
            QCOMPARE(QString::number(v), QStringLiteral("0"));
        }
    }

    void readWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qlonglong>("expected");
        QTest::newRow("7.5 up to even") << "7.5" << 8LL;
        QTest::newRow("6.5 down to even") << "6.5" << 6LL;
        QTest::newRow("abc") << "abc" << 0LL;
        QTest::newRow("-2.5") << "-2.5" << -2LL;
        QTest::newRow("2.51") << "2.51" << 3LL;
        QTest::newRow("299.5") << "299.5" << 300LL;
        QTest::newRow("300.5") << "300.5" << 300LL;
    }
    void readWhole()
    {
        QFETCH(QString, text);
        QFETCH(qlonglong, expected);
        QCOMPARE(conv::ReadWhole(text), expected);
    }

    void numText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("13-digit id") << 7000000000001.0 << "7000000000001";
        QTest::newRow("short id") << 700000001.0 << "700000001";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("fraction") << 12.5 << "12.5";
        QTest::newRow("third") << (1.0 / 3.0) << "0.333333333333333";
        QTest::newRow("small") << 0.00001 << "0.00001";
        QTest::newRow("negative") << -123.45 << "-123.45";
        QTest::newRow("15 digits") << 1234567.123456789 << "1234567.12345679";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("tiny negative rounds to zero") << -1e-320 << "0";
        QTest::newRow("tiny") << 1e-20 << "0.00000000000000000001";
        QTest::newRow("sum noise") << (0.1 + 0.2) << "0.3";
        QTest::newRow("1e15") << 1e15 << "1000000000000000";
        QTest::newRow("1e17 whole") << 1e17 << "100000000000000000";
        QTest::newRow("1e20 whole") << 1e20 << "100000000000000000000";
        QTest::newRow("large with fraction") << 123456789012.5 << "123456789012.5";
        QTest::newRow("near a power of ten") << 99999.99999999999 << "100000";
        // Amounts of a few decimals, the usual ones: leading zeros, a minus sign, six
        // decimals and a seventh one.
        QTest::newRow("below one") << 0.05 << "0.05";
        QTest::newRow("negative below one") << -0.5 << "-0.5";
        QTest::newRow("cents") << 100.55 << "100.55";
        QTest::newRow("six decimals") << -12.345678 << "-12.345678";
        QTest::newRow("seven decimals") << 1.2345678 << "1.2345678";
        QTest::newRow("decimals past 15 digits") << 123456789012.345678 << "123456789012.346";
        QTest::newRow("negative whole") << -7000000000001.0 << "-7000000000001";
        // No number is never shown as "0" (a stock of NaN would read as empty).
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "#INF";
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "-#INF";
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "#NaN";
        QTest::newRow("overflow") << (1e308 + 1e308) << "#INF";
    }
    void numText()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(conv::NumText(value), expected);
    }

    void dates()
    {
        QDateTime d(QDate(2009, 1, 5), QTime(8, 3, 7));
        QCOMPARE(conv::DateText(d), QStringLiteral("2009-01-05"));
        QCOMPARE(conv::LongDateText(d), QStringLiteral("2009年01月05日"));
        QCOMPARE(conv::TimeText(d), QStringLiteral("08:03:07"));
        QCOMPARE(conv::DateTimeText(d), QStringLiteral("2009-01-05 08:03:07"));
        QCOMPARE(conv::ToDate(QStringLiteral("2009-01-05 08:03:07")), d);
        QCOMPARE(conv::ToDate(QStringLiteral("2009-1-5")), QDateTime(QDate(2009, 1, 5), QTime(0, 0)));
        QCOMPARE(conv::ToDate(QVariant()), conv::ZeroDate());
    }

    // A stored date-time text is read field by field at the places its layout gives:
    // each field alone out of its range, a year whose first two digits would make a
    // leap year of a common one, and a letter at each digit's place are told, so a
    // field read from its neighbour's place (or with its neighbour's width) is caught.
    void dateTimeTextFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("real");
        const int fields[][6] = {
            {2024, 2, 29, 23, 59, 59}, {2023, 2, 29, 12, 0, 0}, {2023, 2, 28, 12, 0, 0}, {1900, 2, 29, 0, 0, 0},
            {2000, 2, 29, 0, 0, 0},    {0, 1, 1, 0, 0, 0},      {2009, 0, 5, 8, 3, 7},   {2009, 13, 5, 8, 3, 7},
            {2009, 1, 0, 8, 3, 7},     {2009, 1, 32, 8, 3, 7},  {2009, 4, 31, 8, 3, 7},  {2009, 12, 31, 24, 3, 7},
            {2009, 12, 31, 8, 60, 7},  {2009, 12, 31, 8, 3, 60}, {2009, 12, 31, 0, 0, 0}, {9999, 12, 31, 23, 59, 59},
        };
        for (const auto& f : fields) {
            const QString t = QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", f[0], f[1], f[2], f[3], f[4], f[5]);
            QTest::newRow(qPrintable(t)) << t << (QDate::isValid(f[0], f[1], f[2]) && QTime::isValid(f[3], f[4], f[5]));
        }
        const QString good = QStringLiteral("2009-01-05 08:03:07");
        for (int i = 0; i < good.size(); ++i) {
            if (!good[i].isDigit()) continue;
            QString t = good;
            t[i] = u'x';
            QTest::newRow(qPrintable(t)) << t << false;
        }
        QTest::newRow("good") << good << true;
        QTest::newRow("slashes") << QStringLiteral("2009/01/05 08:03:07") << false;
        QTest::newRow("T") << QStringLiteral("2009-01-05T08:03:07") << false;
        QTest::newRow("short") << QStringLiteral("2009-1-5 08:03:07") << false;
        QTest::newRow("date only") << QStringLiteral("2009-01-05") << false;
    }
    void dateTimeTextFields()
    {
        QFETCH(QString, text);
        QFETCH(bool, real);
        QCOMPARE(conv::IsDateTimeText(text), real);
    }

    void variants()
    {
        QCOMPARE(conv::ToText(QVariant(qlonglong(1000000000001))), QStringLiteral("1000000000001"));
        QCOMPARE(conv::ToText(QVariant()), QString());
        QCOMPARE(conv::ToDouble(QVariant(QStringLiteral("3.5kg"))), 3.5);
        QVERIFY(conv::ToBool(QVariant(QStringLiteral("True"))));
        QVERIFY(!conv::ToBool(QVariant(0)));
        QVERIFY(conv::ToBool(QVariant(-1)));
        QCOMPARE(conv::ToLong(QVariant(2.5)), 2LL);
        QCOMPARE(conv::NumText(QVariant(true)), QStringLiteral("1"));
        QCOMPARE(conv::NumText(QVariant(false)), QStringLiteral("0"));
        QCOMPARE(conv::CLngRound(std::nan("")), 0LL);
    }
};

TVRN_TEST_MAIN(TestConv)
#include "tst_conv.moc"
