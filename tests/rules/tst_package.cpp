/*
 * Checks how a quantity is split into packages and rendered as text, with one table of cases
 * repeated for each engine. The data slot lists quantity, mode and four expected strings; the test
 * slot then inserts the same package rows for every case and compares the results. Expected splits
 * are written as id*count terms joined by plus signs, where id 0 stands for the base unit. Several
 * inserted packages exist only to be ignored, so a wrong filter shows up as a changed split.
 */
#include "fixture_rules.h"
#include "data/dialect.h"
#include "rules/package.h"

using namespace rulesfixture;

// Package texts of quantities in every split mode, on both engines.
class TestPackage : public QObject {
    Q_OBJECT
private:
    void addPackage(long sp, double id, const QString& name, double rate, bool visible = true)
    {
        // Name and rate go through one two-argument arg call, so a percent marker inside the name
        // is not taken for the rate's placeholder.
        Exec(QStringLiteral("insert into TSpPackage (SpPackageId, SpPackageSpId, SpPackageName, SpPackageRate, SpPackageVisible) "
                            "values (%1, %2, '%3', %4, %5)")
                 .arg(conv::NumText(id))
                 .arg(sp)
                 .arg(name, conv::NumText(rate))
                 .arg(GetBolAsInt(visible)));
    }

private slots:
    void texts_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<long>("sp");
        QTest::addColumn<double>("qty");
        QTest::addColumn<long>("mode");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("note");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e) + u' ';
            // The typed parameters turn plain literals into the exact column types, which QTest
            // requires of streamed data; an int streamed into a long column would fail.
            auto row = [&](const char* name, long sp, double q, long mode, const char* p, const char* l, const char* r, const char* n) {
                QTest::newRow(qPrintable(en + QString::fromUtf8(name)))
                    << int(e) << sp << q << mode << QString::fromUtf8(p) << QString::fromUtf8(l) << QString::fromUtf8(r) << QString::fromUtf8(n);
            };
            // Goods 1: 箱 24 (id 7), 盒 6 (id 8), and packages that take no part.
            row("63 all", 1, 63, 1, "7*2+8*2+0*3", "2箱+2盒+3个", "1箱=24个;1盒=6个", "2箱+2盒+3个(1箱=24个;1盒=6个)");
            // 50 leaves 2 after two 箱, too little for a 盒, so that package is absent from both the
            // split and the rate note.
            row("50 all", 1, 50, 1, "7*2+0*2", "2箱+2个", "1箱=24个", "2箱+2个(1箱=24个)");
            row("48 exact", 1, 48, 1, "7*2", "2箱", "1箱=24个", "2箱(1箱=24个)");
            // Mode 2 uses only the largest rate: 63 - 2*24 = 15 stays in base units although two 盒
            // would fit.
            row("63 largest", 1, 63, 2, "7*2+0*15", "2箱+15个", "1箱=24个", "2箱+15个(1箱=24个)");
            row("20 largest does not fit", 1, 20, 2, "0*20", "20个", "", "20个");
            row("20 all", 1, 20, 1, "8*3+0*2", "3盒+2个", "1盒=6个", "3盒+2个(1盒=6个)");
            row("50.5 fraction", 1, 50.5, 1, "7*2+0*2.5", "2箱+2.5个", "1箱=24个", "2箱+2.5个(1箱=24个)");
            row("50 base unit", 1, 50, 3, "0*50", "50个", "", "50个");
            row("-5 negative", 1, -5, 1, "0*-5", "-5个", "", "-5个");
            row("0 zero", 1, 0, 1, "0*0", "0个", "", "0个");
            row("5 below every rate", 1, 5, 1, "0*5", "5个", "", "5个");
            row("other mode as 1", 1, 63, 9, "7*2+8*2+0*3", "2箱+2盒+3个", "1箱=24个;1盒=6个", "2箱+2盒+3个(1箱=24个;1盒=6个)");
            // The remainder 0.1234567891 is expected with nine decimals.
            row("fraction rounded", 1, 24.1234567891, 1, "7*1+0*0.123456789", "1箱+0.123456789个", "1箱=24个", "1箱+0.123456789个(1箱=24个)");
            // Goods 2: no packages at all.
            row("no packages", 2, 30, 1, "0*30", "30个", "", "30个");
            // Goods 3: a fractional rate; 3.3 / 1.1 falls just short of 3 in binary.
            row("3.3 of 1.1", 3, 3.3, 1, "31*3", "3包", "1包=1.1个", "3包(1包=1.1个)");
            // Goods 4: two packages with the same rate: the first takes the split.
            row("equal rates", 4, 25, 1, "41*2+0*1", "2袋+1个", "1袋=12个", "2袋+1个(1袋=12个)");
        }
    }
    void texts()
    {
        QFETCH(long, sp);
        QFETCH(double, qty);
        QFETCH(long, mode);
        QFETCH(QString, package);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, note);
        testsupport::ProgramFolder pf;
        UseRulesDatabase(testsupport::CurrentEngine());
        addPackage(1, 7, "箱", 24);
        addPackage(1, 8, "盒", 6);
        addPackage(1, 9, "个装", 1);             // rate 1: never used
        addPackage(1, 10, "半", 0.5);            // below 1: never used
        addPackage(1, 11, "托", 12, false);      // not visible
        // If counted, this rate would take 12 of the 15 left from 63, giving 1托+3个 instead of
        // 2盒+3个.
        addPackage(1, 12, "其他商品的", 2);      // another goods item's package
        // Inserted under goods 1, then moved to goods 5; left there, its rate of 2 would split the
        // final 3 of 63 further.
        Exec("update TSpPackage set SpPackageSpId=5 where SpPackageId=12");
        addPackage(3, 31, "包", 1.1);
        addPackage(4, 41, "袋", 12);
        addPackage(4, 42, "包", 12);
        const SlPackageTexts t = GetSlPackage(sp, qty, QStringLiteral("个"), mode);
        QCOMPARE(t.Package, package);
        QCOMPARE(t.PackageLeftNote, left);
        QCOMPARE(t.PackageRightNote, right);
        QCOMPARE(t.PackageNote, note);
        // The note-only call must agree with the full result for the same arguments.
        QCOMPARE(GetSlPackageNote(sp, qty, QStringLiteral("个"), mode), note);
    }
};

TVRN_TEST_MAIN(TestPackage)
#include "tst_package.moc"
